// Printing a message and its parts. The parts have no printout layout yet, so every print
// fails with its own error and nothing is ever reported as printed.
#include <kytproc/KytAPIMessageProcessing.h>

#include "FlatCall.h"
#include "MessageProcessingErrors.h"

int KytAPIMessageProcessing::printMessagePart(const HString& part, HString&, int, const HString&,
                                              HFrameWindow* window) {
  owningWindow_ = window;
  KytMAPI* facade = part == bodyPart          ? body_
                    : part == relatedDataPart ? relatedData_
                                              : envelopePartOf(part);
  if (!facade) kytmpap::raise(kytmpap::partNotHeld, {part}, kytmpap::callerError);
  kytmpap::raise(kytmpapi::printPartFailed, {part},
                 part == bodyPart ? kytmpap::callerError : kytmpap::workError);
}

int KytAPIMessageProcessing::printMessage(HString& printout, HString& error, int, int,
                                          const HString&, int, unsigned long, const HString&,
                                          const HString&, const HString&, const HString&,
                                          HFrameWindow* window) {
  owningWindow_ = window;
  error = kytmpap::text(kytmpapi::noPrintout);
  printout += "\r\n" + error + "\r\n";
  return 0;
}
