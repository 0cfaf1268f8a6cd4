// Reading and key lookup of the related expansion controls.
#include <kytdefs/RelatedExpansionControl.h>

#include <kytprim/ClientRules.h>
#include <kytprim/RuleText.h>

#include <cstdio>

// Reads a control record as its record code, a skipped string, two key numbers and a screen
// offset, in that order. The two numbers are joined into one text key, and the list finds a
// control by searching on that text.
int CRelatedExpansionControl::extractKey(HString& text, int& position, HString&, DClientRules&) {
  if (!skipRecordCode<CRelatedExpansionControl>(text, position)) return 0;
  getLLString(text, position); // not used
  firstKey_.set(getInteger(text, position));
  secondKey_.set(getInteger(text, position));
  screenOffset_.set(getInteger(text, position));
  return 1;
}

HString CRelatedExpansionControl::getKey() const {
  char digits[32];
  // Padding to five digits makes text order match number order for keys from 0 to 99999: 12 and
  // 345 give "0001200345".
  std::snprintf(digits, sizeof digits, "%05d%05d", firstKey(), secondKey());
  return HString(digits);
}

// The search halves the list, so the elements must be in ascending order of getKey.
CRelatedExpansionControl* CRelatedExpansionControlList::elementWithKey(const HString& key) {
  KeyedSearchResult r = keyedSearch(count(), [&](int mid) {
    HString at = elementAtPosition(mid)->getKey();
    return key < at ? -1 : (at < key ? 1 : 0);
  });
  return r.found ? elementAtPosition(r.position) : nullptr;
}

const CRelatedExpansionControl* CRelatedExpansionControlList::elementWithKey(
    const HString& key) const {
  return const_cast<CRelatedExpansionControlList*>(this)->elementWithKey(key);
}
