// The character set categories named by the application list: each category's table is loaded
// as its name is read; keys must not repeat across categories.
#include <kytprim/CharacterSetCategory.h>
#include <kytprim/ClientRules.h>
#include <kytprim/Literals.h>
#include <kytprim/RuleText.h>
#include <kytprim/SortedData.h>

namespace {

// The first key of category i that a later category holds too, or null.
const CCharacterSet* keyRepeatedLater(const CCharacterSetCategoryList& categories, int i) {
  const CCharacterSetList* sets = categories.elementAtPosition(i)->characterSetList();
  // Without a list of sets the category has no keys that could repeat.
  if (!sets) return nullptr;
  for (int s = 1; s <= sets->count(); ++s) {
    const CCharacterSet* set = sets->elementAtPosition(s);
    HString key = set->key();
    // Each pair of categories is met once: of three, category 1 is compared with 2 and 3, and
    // category 2 with 3 only.
    for (int k = i + 1; k <= categories.count(); ++k) {
      const CCharacterSetList* later = categories.elementAtPosition(k)->characterSetList();
      if (later && later->getCharacterSetWithKey(key)) return set;
    }
  }
  return nullptr;
}

} // namespace

int CCharacterSetCategoryPointer::extractData(HString& text, int& position, HString& error,
                                              DClientRules& rules) {
  HString category = getLLString(text, position);
  CCharacterSetList* list = new CCharacterSetList;
  // Attached before the table is read, so the entry already points to its list if loadTable
  // returns 0 with error filled.
  setCharacterSetList(list);
  return list->loadTable(category, error, rules);
}

int CCharacterSetCategoryList::extractData(HString& text, int& position, HString& error,
                                           DClientRules& rules) {
  // Read only to move position past the number; its value is not used.
  getInteger(text, position);
  if (!readListRecord(*this, text, position, error, rules)) return 0;
  // The last category has no later one to compare with, so with one category or none the loop does
  // not run.
  for (int i = 1; i < count(); ++i) {
    if (const CCharacterSet* repeated = keyRepeatedLater(*this, i)) {
      error = getErrorMessage("kytmtg", kytmtg::characterSetDuplicateKey, {repeated->key()});
      return 0;
    }
  }
  return 1;
}

const CCharacterSet* CCharacterSetCategoryList::getCharacterSetWithKey(const HString& key,
                                                                       DClientRules* rules) const {
  const CCharacterSet* found = nullptr;
  for (int i = 1; i <= count() && !found; ++i) {
    const CCharacterSetList* sets = elementAtPosition(i)->characterSetList();
    if (sets) found = sets->getCharacterSetWithKey(key);
  }
  // Without a loading context this is a plain lookup that leaves the report alone.
  if (!found || !rules) return found;
  DSortedDataList* unusedReport = rules->characterSetUnusedReport();
  if (!unusedReport) return found;
  // The line is built from the same key and description as the one CCharacterSetList::get added.
  // Removing it marks the set as used, so the sets that stay in the report are those not looked up
  // this way.
  DSortedData line(0);
  line.setKey1(found->key());
  line.setData1(found->description());
  unusedReport->remove(line);
  return found;
}
