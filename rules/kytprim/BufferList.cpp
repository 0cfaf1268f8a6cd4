// String lists, string pairs and pair lists: pooled strings linked from the arena.
#include <kytprim/BufferList.h>
#include <kytprim/BufferPair.h>
#include <kytprim/ClientRules.h>
#include <kytprim/RuleText.h>

// Loads string lists and string pairs from rule text and gives the list's strings back as values.
// Both readers return 0 when the record code does not match, before a member is set. The strings
// themselves come from the loading context, and only pointers to them are kept here.
int CBufferList::extractData(HString& text, int& position, HString&, DClientRules& rules) {
  if (!skipRecordCode<CBufferList>(text, position)) return 0;
  allocateElements(readRecordCount(text, position));
  for (int i = 1; i <= count(); ++i) setBufferPointer(rules.extractString(text, position), i);
  return 1;
}

HString CBufferList::elementAtPosition(int position) const {
  const CBuffer* buffer = bufferPointer(position);
  // A position without a buffer gives an empty string instead of a failure.
  return buffer ? HString(*buffer) : HString();
}

void CBufferList::concatenateToDIStringList(HSequence<HString>& strings) const {
  for (int i = 1; i <= count(); ++i) strings.add(elementAtPosition(i));
}

void CBufferList::copyToDIStringList(HSequence<HString>& strings) const {
  strings.removeAll();
  concatenateToDIStringList(strings);
}

int CBufferPair::extractData(HString& text, int& position, HString&, DClientRules& rules) {
  if (!skipRecordCode<CBufferPair>(text, position)) return 0;
  // Both calls read on from position, so their order decides which text becomes which string.
  setString1Pointer(rules.extractString(text, position));
  setString2Pointer(rules.extractString(text, position));
  return 1;
}
