#include <kytdata/DMessage.h>
#include <kytdata/DMessageCheckAccess.h>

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
  if (!message->query(returnCode, reference, report)) return 0;
  count = report.numberOfOccurrences();
  return 1;
}

int DMessageCheckAccess::read(const DMessage* message, const KytAPIFieldReference& reference,
                              int& returnCode, HString& data) {
  if (!message) return CheckMessageAccess::read(message, reference, returnCode, data);
  KytAPIFieldReference value = reference;
  value.setOption(0);
  KytAPIMessageManipulationReport report;
  return message->read(returnCode, value, report, data, 0, 0);
}
