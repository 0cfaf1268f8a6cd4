// The check records of the definition tables find their character sets in the categories that
// the definitions' loading context offers, so that a set is named once for both.
#include <kytcheck/CheckCharacterSet.h>

#include <kytprim/CharacterSetCategory.h>
#include <kytprim/ClientRules.h>

namespace {

const CCharacterSet* characterSetOfTheDefinitions(DClientRules& rules, const HString& key) {
  const CCharacterSetCategoryList* categories = rules.characterSetCategories();
  return categories == nullptr ? nullptr : categories->getCharacterSetWithKey(key, &rules);
}

// Installed when the rules library is loaded; a caller may install another finder.
const bool installed = [] {
  setCharacterSetFinder(&characterSetOfTheDefinitions);
  return true;
}();

} // namespace
