// Reading a field's data from its definition entry, with base fields of other categories.
#include <kytdefs/DataArea.h>
#include <kytcheck/CheckContext.h>
#include <kytcheck/CheckMessageAccess.h>
#include <kytdefs/Field.h>
#include <kytdefs/FieldCategoryList.h>
#include <kytdefs/FieldScreenList.h>
#include <kytdefs/ScreenId.h>
#include <kytdefs/Subfield.h>

#include <kytprim/ClientRules.h>
#include <kytprim/Literals.h>
#include <kytprim/KytAPIFieldReference.h>
#include <kytprim/RuleText.h>

#include <kytprim/DRetype.h>
#include <kytprim/KytAPIMPMessageError.h>
#include <kytprim/KytAPIMessageManipulationReport.h>

namespace {

// Finds circular base fields. loadTable puts a category on this list while its table is read and
// enters it among the loaded ones only afterwards, so a second request during the read would not
// find it loaded. If A bases a field on B and B bases one on A, the read of B meets A here and
// stops instead of recursing without end.
bool isBeingLoaded(DClientRules& rules, const HString& category) {
  const HSequence<HString>& loading = rules.loadingFieldCategories();
  for (std::size_t i = 1; i <= loading.numberOfElements(); ++i)
    if (loading.elementAtPosition(i) == category) return true;
  return false;
}

// Compares the fourth to seventh characters of a message text with the number, so the number needs
// four digits. The text needs at least three characters, since substr throws when it starts beyond
// the end.
bool isMessage(const HString& text, int number) {
  return text.view().substr(3, 4) == std::to_string(number);
}

} // namespace

// A leading flag tells whether the field takes its data from a base field or carries its own. Its
// own data is read in table order: data areas, screens, then the required flag.
int CField::extractData(HString& text, int& position, HString& error, DClientRules& rules) {
  if (getBoolean(text, position)) return extractBaseField(text, position, error, rules);
  CDataAreaList* areas = nullptr;
  int read = extractSharedRule(areas, text, position, error, rules);
  // Attached before the result is tested, so the field holds whatever the read delivered even when
  // it failed.
  dataAreaList_.set(this, areas);
  if (!read) return 0;
  auto* screens = new CScreenIdList;
  screenIdList_.set(this, screens);
  if (!screens->extractData(text, position, error, rules)) return 0;
  dataRequired_.set(getBoolean(text, position));
  return 1;
}

// Loads the base category's table if needed, looks up the base field and shares its data. Where
// the key cannot be read, error is left alone, and CFieldList::get fills in its format message if
// error is empty.
int CField::extractBaseField(HString& text, int& position, HString& error, DClientRules& rules) {
  HString base = getLLString(text, position);
  // Has to come before loadTable, which does not test for a category still being read.
  if (isBeingLoaded(rules, base)) {
    error = getErrorMessage("kytmtg", kytmtg::baseCategoryLoading,
                            {rules.fieldCategory(), fieldName(), base});
    return 0;
  }
  DFieldKey baseKey;
  if (!baseKey.extractKeyLocally(text, position)) return 0;
  CFieldCategoryList* categories = rules.fieldCategories();
  if (!categories) {
    error = getErrorMessage("kytmtg", kytmtg::baseCategoryOpen,
                            {rules.fieldCategory(), fieldName(), base});
    return 0;
  }
  // This can read a whole further table, with base fields of its own, before it returns.
  if (!categories->loadTable(base, error, rules)) {
    // Only the message for a table that did not open is replaced, by one that names this field and
    // the base category. Other messages from the nested read pass through unchanged.
    if (isMessage(error, kytmtg::fieldTableOpen))
      error = getErrorMessage("kytmtg", kytmtg::baseCategoryOpen,
                              {rules.fieldCategory(), fieldName(), base});
    return 0;
  }
  // The lookup falls back to more general keys, so the base field found may have a blank message
  // type where baseKey names one.
  const CField* baseField = categories->getFieldDef(rules, base, baseKey.view());
  if (!baseField) {
    error = getErrorMessage("kytmtg", kytmtg::baseFieldMissing,
                            {rules.fieldCategory(), fieldName(), baseKey.fieldName, base});
    return 0;
  }
  addAlias(*baseField);
  return 1;
}

// The string is read only to move position past it, so that the next entry starts at the right
// place.
int CField::extractNonSharedAliasData(HString& text, int& position, HString&, DClientRules&) {
  getLLString(text, position);
  return 1;
}

// Takes over the other field's lists themselves and its required flag, while the key stays this
// field's own. The other field must already have its data, since later changes of its pointers do
// not reach this one.
void CField::addAlias(const CField& other) {
  dataRequired_.set(other.dataRequired());
  dataAreaList_.set(this, other.dataAreaList());
  screenIdList_.set(this, other.screenIdList());
}

int CField::getMaximumDataAreas() const {
  const CDataAreaList* areas = dataAreaList();
  return areas ? areas->getMaximumDataAreas() : 0;
}

int CField::hasAnOptionInAScreenDefinition() const {
  const CScreenIdList* screens = screenIdList();
  return screens ? screens->hasAnOptionInAScreenDefinition() : 0;
}

// A field without data areas has no subfield to check against, so the reference is reported as
// invalid.
int CField::checkControl(const KytAPIFieldReference& reference, int multiLine, int last,
                         const CheckContext& context, HString& error,
                         const KytAPIMessageManipulationReport& report, const HString& text) const {
  const CDataAreaList* areas = dataAreaList();
  if (!areas) {
    error = getErrorMessage("kytmp", kytmp::subfieldInvalid);
    return 0;
  }
  return areas->checkControl(reference, multiLine, last, context, error, report, text);
}

// Returns the screen list of the chosen definition, or null with error filled.
const CFieldScreenList* CField::screenDefinition(const HString& layoutId,
                                                 const KytAPIFieldReference& reference,
                                                 const CheckContext& context,
                                                 HString& error) const {
  const CScreenIdList* screens = screenIdList();
  const CScreenId* chosen =
      screens ? screens->getScreenDefinition(layoutId, reference, context, error) : nullptr;
  if (chosen && chosen->fieldScreenList()) return chosen->fieldScreenList();
  // Without a screen list nothing has written to error here, so text left from earlier is cleared.
  // Otherwise it would keep the message below from being set.
  if (!screens) error = HString();
  if (error.isEmpty())
    error = getErrorMessage("kytmp", kytmp::noScreenDefinition, {fieldName(), layoutId});
  return nullptr;
}

// Returns 0 only when the data area check does. Missing required data adds an error to the list
// but still returns 1.
int CField::checkField(KytAPIFieldReference& reference, KytAPIMPMessageErrorList& errors,
                       const CheckContext& context) const {
  const CDataAreaList* areas = dataAreaList();
  if (areas && !areas->checkField(reference, errors, context)) return 0;
  if (!dataRequired()) return 1;
  // The caller's reference is turned to the first data area and subfield 1, and it stays so after
  // the return. The error below carries this position.
  reference.setOption(0);
  reference.setDataArea(1);
  reference.setSubfield(HString('1'));
  KytAPIMessageManipulationReport report;
  context.access.queryItem(context.message, reference, report);
  if (report.lastDataArea() == 0)
    errors.add(
        KytAPIMPMessageError(reference, getErrorMessage("kytmp", kytmp::fieldDataRequired), 1));
  return 1;
}

void CField::buildRetypeDataList(const CheckContext& context, KytAPIFieldReference& reference,
                                 DRetypeList& retypes) const {
  if (const CDataAreaList* areas = dataAreaList())
    areas->buildRetypeDataList(context, reference, retypes);
}
