// Reads and queries through the live processing object's access; the result and return code are
// left to the caller, who goes by the value or the report.
#include "MessageDataRead.h"

#include <kytprim/KytAPIFieldReference.h>
#include <kytprim/KytAPIMessageManipulationReport.h>
#include <kytproc/KytAPIProcessingAccess.h>

int readPartData(const KytAPIMessageProcessing& mp, const HString& partName,
                 KytAPIFieldReference& reference, HString& value) {
  KytAPIProcessingAccess* access = liveProcessingObjects().find(&mp);
  // On this path the value stays as the caller passed it, so a caller that goes by the value
  // should hand in an empty one.
  if (!access) return 0;
  int returnCode = 0;
  KytAPIMessageManipulationReport report;
  return access->readMessageData(returnCode, partName, reference, report, value);
}

int queryPartData(const KytAPIMessageProcessing& mp, const HString& partName,
                  KytAPIFieldReference& reference, KytAPIMessageManipulationReport& report) {
  // The report is not reset here; one reused from an earlier query would still show the old result
  // when the object is not live.
  KytAPIProcessingAccess* access = liveProcessingObjects().find(&mp);
  if (!access) return 0;
  int returnCode = 0;
  return access->queryMessageData(returnCode, partName, reference, report);
}

// The reference comes by value, so redirecting it to the pseudo field leaves the caller's own
// reference pointing where it did.
HString readMessageType(const KytAPIMessageProcessing& mp, const HString& partName,
                        KytAPIFieldReference reference) {
  reference.setName("message");
  reference.setPosition(0);
  reference.setOption(0);
  reference.setDataArea(0);
  reference.setSubfield("0");
  HString messageType;
  readPartData(mp, partName, reference, messageType);
  return messageType;
}

int partOperation(const KytAPIMessageProcessing& mp) {
  // The lookup is repeated at each call and no pointer is kept between calls.
  const KytAPIProcessingAccess* access = liveProcessingObjects().find(&mp);
  return access ? access->operation() : -1;
}
