// Reads through the live processing object's access; the result and return code are left to
// the caller, who goes by the value.
#include "MessageDataRead.h"

#include <kytproc/KytAPIFieldReference.h>
#include <kytproc/KytAPIMessageManipulationReport.h>
#include <kytproc/KytAPIProcessingAccess.h>

int readPartData(const KytAPIMessageProcessing& mp, const HString& partName,
                 KytAPIFieldReference& reference, HString& value) {
  KytAPIProcessingAccess* access = liveProcessingObjects().find(&mp);
  if (!access) return 0;
  int returnCode = 0;
  KytAPIMessageManipulationReport report;
  return access->readMessageData(returnCode, partName, reference, report, value);
}
