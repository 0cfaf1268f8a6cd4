/*
 * Adapts the data tree of a part to the interface through which the check rules read message data.
 * One static object is installed when the program starts. Its data methods hand a null message to
 * the CheckMessageAccess base version and send other calls to the DMessage. The processing object
 * and the part name come from the tree's owner instead, since the tree itself is only asked for
 * data.
 */
#include <kytdata/DMessage.h>
#include <kytdata/DMessageCheckAccess.h>
#include <kytdata/KytMAPI.h>

#include <kytproc/KytAPIMessageManipulationReport.h>

namespace {

// Must stay declared ahead of installed: statics of one source file are initialised in order, so
// the object is complete before its address is handed out.
DMessageCheckAccess dataTreeAccess;
// The check rules read the parts through the data tree from the start.
[[maybe_unused]] const bool installed = (setCheckMessageAccess(&dataTreeAccess), true);

} // namespace

void DMessageCheckAccess::getRSNumbers(const DMessage* message,
                                       const KytAPIFieldReference& reference,
                                       HSequence<int>& numbers) {
  if (!message) return CheckMessageAccess::getRSNumbers(message, reference, numbers);
  message->getRSNumbers(reference, numbers);
}

int DMessageCheckAccess::occurrences(const DMessage* message, const KytAPIFieldReference& reference,
                                     int& returnCode, int& count) {
  if (!message) return CheckMessageAccess::occurrences(message, reference, returnCode, count);
  KytAPIMessageManipulationReport report;
  // A failed query leaves count as the caller set it; only returnCode tells why.
  if (!message->query(returnCode, reference, report)) return 0;
  count = report.numberOfOccurrences();
  return 1;
}

int DMessageCheckAccess::read(const DMessage* message, const KytAPIFieldReference& reference,
                              int& returnCode, HString& data) {
  if (!message) return CheckMessageAccess::read(message, reference, returnCode, data);
  KytAPIFieldReference value = reference;
  // The option is cleared on a copy, because the caller's reference is const and may be used again
  // with its own option.
  value.setOption(0);
  KytAPIMessageManipulationReport report;
  return message->read(returnCode, value, report, data, 0, 0);
}

int DMessageCheckAccess::query(const DMessage* message, const KytAPIFieldReference& reference,
                               int& returnCode, KytAPIMessageManipulationReport& report) {
  if (!message) return CheckMessageAccess::query(message, reference, returnCode, report);
  // The report is reset first, so nothing from an earlier query can be taken for a result of this
  // one.
  report = KytAPIMessageManipulationReport();
  return message->query(returnCode, reference, report);
}

const CMessage* DMessageCheckAccess::messageRule(
    const DMessage* message, const KytAPIFieldReference::MessageLevelList& levels) {
  if (!message) return CheckMessageAccess::messageRule(message, levels);
  return message->messageRule(levels);
}

KytAPIMessageProcessing* DMessageCheckAccess::processing(const DMessage* message) {
  // Null for a null message and also for a tree without an owner, so callers must test the result.
  return message && message->owner() ? message->owner()->messageProcessing() : nullptr;
}

HString DMessageCheckAccess::partName(const DMessage* message) {
  return message && message->owner() ? message->owner()->partName() : HString();
}
