// The message index and its records.
#include <kytdefs/MessageIndex.h>

#include <kytprim/ClientRules.h>
#include <kytprim/Helpers.h>
#include <kytprim/RuleText.h>

int CDataKey::extractData(HString& text, int& position, HString&, DClientRules& rules) {
  if (!skipRecordCode<CDataKey>(text, position)) return 0;
  number_.set(getInteger(text, position));
  name_.set(this, rules.extractString(text, position));
  return 1;
}

// Orders by number, then by name. The string comparison may return any magnitude, so it is reduced
// to -1, 0 or 1. Number 5 with "B" comes before 5 with "C" and after 3 with "Z".
int CDataKey::compare(const DataKeyValue& other) const {
  if (number() != other.number) return number() < other.number ? -1 : 1;
  const int c = name_.view(this).compare(other.name.view());
  return c < 0 ? -1 : c > 0 ? 1 : 0;
}

int CMessageIndexImbeddedInSequence::extractData(HString& text, int& position, HString&,
                                                 DClientRules&) {
  if (!skipRecordCode<CMessageIndexImbeddedInSequence>(text, position)) return 0;
  repeatable_.set(getBoolean(text, position));
  number_.set(getInteger(text, position));
  return 1;
}

// Elements that are not repeatable add nothing: repeatable 4, plain 7 and repeatable 9 give the
// numbers 4 and 9, in list order.
void CMessageIndexImbeddedInSequence::buildRSNumbers(HSequence<int>& numbers) const {
  if (repeatable()) numbers.add(number());
}

void CMessageIndexImbeddedInSequenceList::buildRSNumbers(HSequence<int>& numbers) const {
  for (const CMessageIndexImbeddedInSequence& element : *this) element.buildRSNumbers(numbers);
}

// First half of reading an entry. extractData continues from the position left here, so the two
// must be called in this order.
int CMessageIndex::extractKey(HString& text, int& position, HString& error, DClientRules& rules) {
  if (!skipRecordCode<CMessageIndex>(text, position)) return 0;
  // The qualified name is needed: a plain extractData would pick this class's own, which reads the
  // part after the key.
  return CDataKey::extractData(text, position, error, rules);
}

int CMessageIndex::extractData(HString& text, int& position, HString& error, DClientRules& rules) {
  auto* list = new CMessageIndexImbeddedInSequenceList;
  // Linked before it is read, so a failed read leaves a partly filled list on the entry.
  sequence_.set(this, list);
  if (!list->extractData(text, position, error, rules)) return 0;
  position_.set(getInteger(text, position));
  return 1;
}

// An entry without a sequence list gives an empty result.
HSequence<int> CMessageIndex::getRSNumbers() const {
  HSequence<int> numbers;
  if (const CMessageIndexImbeddedInSequenceList* list = sequence()) list->buildRSNumbers(numbers);
  return numbers;
}

int CMessageIndexList::extractData(HString& text, int& position, HString& error,
                                   DClientRules& rules) {
  if (!skipRecordCode<CMessageIndexList>(text, position)) return 0;
  // The range loop below runs over the stored count, so the elements must be allocated first.
  allocateElements(readRecordCount(text, position));
  for (CMessageIndex& entry : *this)
    if (!entry.extractKey(text, position, error, rules) ||
        !entry.extractData(text, position, error, rules))
      return 0;
  return 1;
}

// A binary search, so the entries must be in the ascending order of compare. Loading does not test
// this. Null means that no entry has the key.
const CMessageIndex* CMessageIndexList::elementWithKey(const DataKeyValue& key) const {
  KeyedSearchResult r =
      keyedSearch(count(), [&](int mid) { return -elementAtPosition(mid)->compare(key); });
  return r.found ? elementAtPosition(r.position) : nullptr;
}
