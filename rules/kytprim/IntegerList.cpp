// The integer list record and its copies into integer sequences.
#include <kytprim/Helpers.h>
#include <kytprim/IntegerList.h>
#include <kytprim/RuleText.h>

// Copies the record's elements, counted from 1, into text or into a caller's integer sequence.
HString CIntegerList::asString() const {
  std::vector<int> values;
  for (int i = 1; i <= count(); ++i) values.push_back(elementAtPosition(i).get());
  return ::asString(values);
}

void CIntegerList::concatenateToDIntegerList(HSequence<int>& values) const {
  for (int i = 1; i <= count(); ++i) values.add(elementAtPosition(i).get());
}

// Emptying first makes this replace the target's values, where concatenateToDIntegerList alone
// appends to them.
void CIntegerList::copyToDIntegerList(HSequence<int>& values) const {
  values.removeAll();
  concatenateToDIntegerList(values);
}
