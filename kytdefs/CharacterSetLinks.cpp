// The check records of the definition tables find their character sets in the categories that
// the definitions' loading context offers, so that a set is named once for both.
#include <kytdefs/DefinitionLinks.h>

#include <kytcheck/CheckCharacterSet.h>

#include <kytprim/CharacterSetCategory.h>

namespace {

const CCharacterSet* characterSetOfTheDefinitions(DClientRules& rules, const HString& key) {
  const CCharacterSetCategoryList* categories = definitionLinks().characterSetCategories(rules);
  return categories == nullptr ? nullptr : categories->getCharacterSetWithKey(key, &rules);
}

// Installed when the rules library is loaded; a caller may install another finder.
const bool installed = [] {
  setCharacterSetFinder(&characterSetOfTheDefinitions);
  return true;
}();

} // namespace
