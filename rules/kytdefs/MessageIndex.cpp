// The message index and its records.
#include <kytdefs/MessageIndex.h>

#include <kytprim/ClientRules.h>
#include <kytprim/Helpers.h>
#include <kytprim/RuleText.h>
#include <kytprim/ShortText.h>

#include <cstddef>
#include <cstdint>

int CDataKey::extractData(HString& text, int& position, HString&, DClientRules& rules) {
  if (!skipRecordCode<CDataKey>(text, position)) return 0;
  number_.set(getInteger(text, position));
  name_.set(this, rules.extractString(text, position));
  return 1;
}

int CDataKey::compare(int otherNumber, std::string_view otherName) const {
  if (number() != otherNumber) return number() < otherNumber ? -1 : 1;
  return kytprim::compareText(name_.view(this), otherName);
}

int CMessageIndexImbeddedInSequence::extractData(HString& text, int& position, HString&,
                                                 DClientRules&) {
  if (!skipRecordCode<CMessageIndexImbeddedInSequence>(text, position)) return 0;
  repeatable_.set(getBoolean(text, position));
  number_.set(getInteger(text, position));
  return 1;
}

void CMessageIndexImbeddedInSequence::buildRSNumbers(HSequence<int>& numbers) const {
  if (repeatable()) numbers.add(number());
}

void CMessageIndexImbeddedInSequenceList::buildRSNumbers(HSequence<int>& numbers) const {
  for (const CMessageIndexImbeddedInSequence& element : *this) element.buildRSNumbers(numbers);
}

int CMessageIndex::extractKey(HString& text, int& position, HString& error, DClientRules& rules) {
  if (!skipRecordCode<CMessageIndex>(text, position)) return 0;
  return CDataKey::extractData(text, position, error, rules);
}

int CMessageIndex::extractData(HString& text, int& position, HString& error, DClientRules& rules) {
  auto* list = new CMessageIndexImbeddedInSequenceList;
  sequence_.set(this, list);
  if (!list->extractData(text, position, error, rules)) return 0;
  position_.set(getInteger(text, position));
  return 1;
}

HSequence<int> CMessageIndex::getRSNumbers() const {
  HSequence<int> numbers;
  if (const CMessageIndexImbeddedInSequenceList* list = sequence()) list->buildRSNumbers(numbers);
  return numbers;
}

int CMessageIndexList::extractData(HString& text, int& position, HString& error,
                                   DClientRules& rules) {
  if (!skipRecordCode<CMessageIndexList>(text, position)) return 0;
  allocateElements(readRecordCount(text, position));
  for (CMessageIndex& entry : *this)
    if (!entry.extractKey(text, position, error, rules) ||
        !entry.extractData(text, position, error, rules))
      return 0;
  return 1;
}

namespace {

// The positions found last, per thread, by list, number and name. A walk asks for the same few
// entries again and again; a remembered position is used only when the entry there still has
// the key, so that a list loaded again at the same address cannot mislead it.
struct FoundPosition {
  const void* list = nullptr;
  int number = 0;
  int position = 0;
};
constexpr std::size_t rememberedPositions = 256;
thread_local FoundPosition foundPositions[rememberedPositions];

std::size_t slotOf(const void* list, int number, std::string_view name) {
  std::size_t h = reinterpret_cast<std::uintptr_t>(list) * 0x9E3779B97F4A7C15ull;
  h ^= static_cast<std::size_t>(static_cast<unsigned>(number)) * 0x100000001B3ull;
  h = (h ^ kytprim::hashText(name)) * 0x100000001B3ull;
  // A name's last character alone (SW50, SW52, ...) moves only the low bits here.
  return kytprim::mixedSlot(h, rememberedPositions);
}

} // namespace

const CMessageIndex* CMessageIndexList::elementWithKey(int number, std::string_view name) const {
  FoundPosition& remembered = foundPositions[slotOf(this, number, name)];
  if (remembered.list == this && remembered.number == number && remembered.position <= count()) {
    const CMessageIndex* entry = elementAtPosition(remembered.position);
    if (entry->compare(number, name) == 0) return entry;
  }
  KeyedSearchResult r =
      keyedSearch(count(), [&](int mid) { return -elementAtPosition(mid)->compare(number, name); });
  if (!r.found) return nullptr;
  remembered = {this, number, r.position};
  return elementAtPosition(r.position);
}
