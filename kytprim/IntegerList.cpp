// The integer list record and its copies into integer sequences.
#include <kytprim/Helpers.h>
#include <kytprim/IntegerList.h>
#include <kytprim/RuleText.h>

namespace {

constexpr const char* integerListCode = "013";

} // namespace

int CIntegerList::extractData(HString& text, int& position, HString&, DClientRules&) {
  if (fieldCharacters(text, position, 3) != integerListCode) return 0;
  position += 3;
  // A negative count holds no values; it is kept as none rather than as a count that lies.
  int n = std::max(getInteger(text, position), 0);
  allocateElements(n);
  for (int i = 1; i <= n; ++i) elementAtPosition(i).set(getInteger(text, position));
  return 1;
}

HString CIntegerList::asString() const {
  std::vector<int> values;
  for (int i = 1; i <= count(); ++i) values.push_back(elementAtPosition(i).get());
  return ::asString(values);
}

void CIntegerList::concatenateToDIntegerList(HSequence<int>& values) const {
  for (int i = 1; i <= count(); ++i) values.add(elementAtPosition(i).get());
}

void CIntegerList::copyToDIntegerList(HSequence<int>& values) const {
  values.removeAll();
  concatenateToDIntegerList(values);
}
