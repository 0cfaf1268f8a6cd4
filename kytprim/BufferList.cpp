// String lists, string pairs and pair lists: pooled strings linked from the arena.
#include <kytprim/BufferList.h>
#include <kytprim/BufferPair.h>
#include <kytprim/ClientRules.h>
#include <kytprim/RuleText.h>

#include <algorithm>

namespace {

// Reads three kinds of record, each opened by its three-character code, and hands their strings
// out as HString copies. A reader that meets another code returns 0 and leaves the position where
// it was; otherwise it steps over the code and reads its parts in order. The strings come from the
// load's pool through the rules object, so the elements hold references and equal texts share one
// buffer.
constexpr const char* stringListCode = "015";
constexpr const char* stringPairCode = "018";
constexpr const char* stringPairListCode = "019";

HString textOf(const CBuffer* buffer) { return buffer ? HString(*buffer) : HString(); }

} // namespace

int CBufferList::extractData(HString& text, int& position, HString&, DClientRules& rules) {
  if (fieldCharacters(text, position, 3) != stringListCode) return 0;
  position += 3;
  // A negative count is read as an empty list.
  int n = std::max(getInteger(text, position), 0);
  allocateElements(n);
  // Elements are numbered from 1, and each call moves the position on to the next string.
  for (int i = 1; i <= n; ++i) setBufferPointer(rules.extractString(text, position), i);
  return 1;
}

HString CBufferList::elementAtPosition(int position) const { return textOf(bufferPointer(position)); }

void CBufferList::concatenateToDIStringList(HSequence<HString>& strings) const {
  for (int i = 1; i <= count(); ++i) strings.add(elementAtPosition(i));
}

void CBufferList::copyToDIStringList(HSequence<HString>& strings) const {
  strings.removeAll();
  concatenateToDIStringList(strings);
}

CBufferPair::CBufferPair() {
  string1_.clear();
  string2_.clear();
}

int CBufferPair::extractData(HString& text, int& position, HString&, DClientRules& rules) {
  if (fieldCharacters(text, position, 3) != stringPairCode) return 0;
  position += 3;
  // The two strings follow each other in the text, so the first must be read before the second.
  setString1Pointer(rules.extractString(text, position));
  setString2Pointer(rules.extractString(text, position));
  return 1;
}

HString CBufferPair::string1() const { return textOf(string1Pointer()); }
HString CBufferPair::string2() const { return textOf(string2Pointer()); }

int CBufferPairList::extractData(HString& text, int& position, HString& error, DClientRules& rules) {
  if (fieldCharacters(text, position, 3) != stringPairListCode) return 0;
  position += 3;
  int n = std::max(getInteger(text, position), 0);
  allocateElements(n);
  // The first pair that cannot be read ends the list with 0.
  for (int i = 1; i <= n; ++i)
    if (!elementAtPosition(i)->extractData(text, position, error, rules)) return 0;
  return 1;
}
