// The field entry of a message layout: resolving its definitions while the layout is read, and
// choosing the definition of an option.
#include <kytdefs/DataArea.h>
#include <kytdefs/DefaultSetting.h>
#include <kytcheck/CheckContext.h>
#include <kytcheck/CheckMessageAccess.h>
#include <kytdefs/Field.h>
#include <kytdefs/FieldCategoryList.h>
#include <kytdefs/MessageMessageField.h>
#include <kytdefs/ScreenId.h>
#include <kytdefs/Subfield.h>

#include <kytprim/BufferList.h>
#include <kytprim/BufferPair.h>
#include <kytprim/ClientRules.h>
#include <kytprim/Environment.h>
#include <kytprim/Literals.h>
#include <kytprim/KytAPIFieldReference.h>
#include <kytprim/RuleText.h>
#include <kytprim/RulesLoadCount.h>
#include <kytprim/ShortText.h>
#include <kytprim/RulesFoundSlots.h>
#include <kytprim/ThreadTable.h>

#include <kytprim/DRetype.h>
#include <kytprim/KytAPIMPMessageError.h>
#include <kytprim/KytAPIMessageManipulationReport.h>

#include <array>
#include <charconv>
#include <string>
#include <cstdint>

namespace {

HString addressText(const CField* field) {
  return dumpLLString(HString(std::to_string(reinterpret_cast<std::uintptr_t>(field))));
}

// The definition an address string names; false for a string that is no address.
bool fieldAt(const HString& digits, const CField*& field) {
  std::uintptr_t value = 0;
  std::string_view v = digits.view();
  auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), value);
  if (ec != std::errc() || end != v.data() + v.size()) return false;
  field = reinterpret_cast<const CField*>(value);
  return !field || SEnvironment().contains(field);
}

// Loads the field table of the category with the context naming the field, then clears both.
int loadFieldTable(const HString& category, const HString& fieldName, HString& error,
                   DClientRules& rules, CFieldCategoryList*& categories) {
  rules.setFieldCategory(category);
  rules.setFieldName(fieldName);
  categories = rules.fieldCategories();
  if (!categories) {
    error = getErrorMessage("kytmtg", kytmtg::fieldTableOpen,
                            {rules.messageCategory(), rules.messageType(), fieldName, category});
    return 0;
  }
  if (!categories->loadTable(category, error, rules)) return 0;
  rules.setFieldCategory(HString());
  rules.setFieldName(HString());
  return 1;
}

bool hasLayoutId(const CField* field, const HString& layoutId) {
  const CScreenIdList* screens = field ? field->screenIdList() : nullptr;
  if (!screens) return false;
  for (const CScreenId& id : *screens)
    if (id.layoutId() == layoutId) return true;
  return false;
}

// The definition of the option among the entry's, with the empty option's and the one without
// option as fallbacks.
const CField* definitionOfOption(const CMessageMessageField& entry,
                                 const CFieldRulePointerOptionList& list, std::string_view option) {
  if (!option.empty())
    if (const CFieldRulePointerOption* e = list.elementWithKey(option)) return e->fieldRule();
  const std::string_view empty = entry.emptyOptionView();
  if (!empty.empty())
    if (const CFieldRulePointerOption* e = list.elementWithKey(empty)) return e->fieldRule();
  return entry.fieldRule();
}

// The definitions this thread chose last, by entry and option letter: every read, query and
// write of a field with options asks for the definition of its letter again.
struct EntryLetter {
  const CMessageMessageField* entry = nullptr;
  int letter = 0; // the option's byte + 1, 0 for no option
  friend bool operator==(const EntryLetter&, const EntryLetter&) = default;
};
using ChosenDefinitions = kytprim::RulesFoundSlots<EntryLetter, const CField*, 64>;

// Out of line, so that a lookup finds the thread's table once.
[[gnu::noinline]] ChosenDefinitions& chosenDefinitionTable() {
  thread_local ChosenDefinitions* table = nullptr;
  return kytprim::threadTable(table);
}

} // namespace

const CFieldRulePointerOption* CFieldRulePointerOptionList::elementWithKey(
    std::string_view option) const {
  KeyedSearchResult r = keyedSearch(count(), [&](int mid) {
    return kytprim::compareText(option, elementAtPosition(mid)->key());
  });
  return r.found ? elementAtPosition(r.position) : nullptr;
}

int CMessageMessageField::getFieldAddresses(HString& text, int position, HString& error,
                                            DClientRules& rules, HString& addresses) {
  getInteger(text, position);
  if (!skipRecordCode<CMessageMessageField>(text, position)) return 0;
  HString category = getLLString(text, position);
  HString fieldName = getLLString(text, position);
  int variant = getInteger(text, position);
  int withoutOption = getBoolean(text, position);
  HString options = getLLString(text, position);
  CFieldCategoryList* categories = nullptr;
  if (!loadFieldTable(category, fieldName, error, rules, categories)) return 0;
  HString messageCategory = rules.messageCategory();
  HString messageType = rules.messageType();
  HString version = rules.version();
  HString release = rules.release();
  FieldKeyView key{fieldName.view(),   {},      messageCategory.view(),
                   messageType.view(), variant, version.view(),
                   release.view()};
  auto missing = [&](int number) {
    error = getErrorMessage("kytmtg", number, {messageCategory, messageType, fieldName, category});
    return 0;
  };
  addresses = HString();
  if (!withoutOption) {
    addresses += dumpLLString("0");
  } else {
    const CField* field = categories->getFieldDef(rules, category, key);
    if (!field) return missing(kytmtg::fieldDefinitionMissing);
    if (options.isEmpty() && field->hasAnOptionInAScreenDefinition())
      return missing(kytmtg::fieldOptionInScreen);
    addresses += addressText(field);
  }
  for (char letter : options.view()) {
    key.option = std::string_view(&letter, 1);
    const CField* field = categories->getFieldDef(rules, category, key);
    if (!field) return missing(kytmtg::fieldDefinitionMissing);
    addresses += addressText(field);
  }
  return 1;
}

int CMessageMessageField::extractData(HString& text, int& position, HString& error,
                                      DClientRules& rules, const HString& addresses) {
  if (!skipRecordCode<CMessageMessageField>(text, position)) return 0;
  HString category = getLLString(text, position);
  fieldName_.set(this, rules.extractString(text, position));
  position_.set(getInteger(text, position));
  withoutOptionAllowed_.set(getBoolean(text, position));
  optionList_.set(this, rules.extractString(text, position));
  emptyOption_.set(this, rules.extractString(text, position));
  getLLString(text, position); // not kept
  optional_.set(getBoolean(text, position));
  retype_.set(getBoolean(text, position));
  CBufferPairList* defaults = nullptr;
  int read = extractSharedRule(defaults, text, position, error, rules);
  defaultSettingRules_.set(this, defaults);
  if (!read) return 0;
  if (!loadDefaultSettingTables(*defaults, 2, this->position(), error, rules))
    return 0;
  automaticFillExit_.set(getInteger(text, position));
  automaticFillControlData_.set(this, rules.extractMultiLineString(text, position));
  getInteger(text, position); // not kept
  getBoolean(text, position); // not kept
  CFieldCategoryList* categories = nullptr;
  if (!loadFieldTable(category, fieldName(), error, rules, categories)) return 0;

  HString options = optionList();
  auto* list = new CFieldRulePointerOptionList;
  list->allocateElements(static_cast<int>(options.length()));
  fieldRuleList_.set(this, list);
  HString addressCopy = addresses;
  int at = 1;
  const CField* field = nullptr;
  // The addresses come from getFieldAddresses of this load; anything else is refused.
  if (!fieldAt(getLLString(addressCopy, at), field)) return 0;
  fieldRule_.set(this, field);
  for (int i = 1; i <= list->count(); ++i) {
    CFieldRulePointerOption* element = list->elementAtPosition(i);
    element->setOptionPointer(
        rules.getString(HString(options.view().substr(std::size_t(i - 1), 1))));
    if (!fieldAt(getLLString(addressCopy, at), field)) return 0;
    element->setFieldRule(field);
  }
  return 1;
}

const CField* CMessageMessageField::getFieldRule(const HString& option) const {
  const CFieldRulePointerOptionList* list = fieldRuleList();
  if (optionList_.view(this).empty() || !list) return fieldRule();
  const std::string_view asked = option.view();
  // Without a letter and an empty option there is nothing to look for.
  if (asked.empty() && emptyOption_.view(this).empty()) return fieldRule();
  // A message holds no option longer than a letter: nothing else is worth remembering.
  if (asked.size() > 1) return definitionOfOption(*this, *list, asked);
  const int letter = asked.empty() ? 0 : static_cast<unsigned char>(asked.front()) + 1;
  const EntryLetter key{this, letter};
  const std::size_t slot = ChosenDefinitions::slotOf(reinterpret_cast<std::uintptr_t>(this) ^
                                                     static_cast<std::uint64_t>(letter));
  const std::uint64_t loadCount = rulesLoadCount();
  ChosenDefinitions& chosen = chosenDefinitionTable();
  if (const CField* const* kept = chosen.find(slot, key, loadCount)) return *kept;
  const CField* field = definitionOfOption(*this, *list, asked);
  // An option without a definition is looked for again: nothing is remembered of it.
  if (field) chosen.keep(slot, key, field, loadCount);
  return field;
}

int CMessageMessageField::getMaximumDataAreas(const HString& option) const {
  int maximum = 0;
  getFieldRule(option, maximum);
  return maximum;
}

const CField* CMessageMessageField::getFieldRule(const HString& option,
                                                 int& maximumDataAreas) const {
  const CField* field = getFieldRule(option);
  maximumDataAreas = optionList_.view(this).size() > 1 && option.isEmpty() ? -1
                     : field                                              ? field->getMaximumDataAreas()
                                                                          : 0;
  return field;
}

int CMessageMessageField::validateFieldHasScreenDefinition(const HString& messageCategory,
                                                           const HString& messageType,
                                                           const HString& screenId,
                                                           const HString& layoutId,
                                                           HString& error) const {
  HString options = optionList();
  const CFieldRulePointerOptionList* list = fieldRuleList();
  if (options.isEmpty() || !list) {
    if (hasLayoutId(fieldRule(), layoutId)) return 1;
    error = getErrorMessage("kytmtg", kytmtg::fieldScreenMissing,
                            {messageCategory, messageType, screenId, fieldName(), layoutId});
    return 0;
  }
  // Every letter counts: a last letter without a screen would fail only when it is shown.
  for (const CFieldRulePointerOption& element : *list) {
    if (hasLayoutId(element.fieldRule(), layoutId)) continue;
    error = getErrorMessage(
        "kytmtg", kytmtg::fieldOptionScreenMissing,
        {messageCategory, messageType, screenId, fieldName(), element.option(), layoutId});
    return 0;
  }
  return 1;
}

int CMessageMessageField::checkOptionControl(const HString& value, HString& error) const {
  if (value.isEmpty() ? withoutOptionAllowed() != 0
                      : optionList().view().find(value.view()) != std::string_view::npos)
    return 1;
  error = getErrorMessage("kytmp", kytmp::optionNotAllowed, {optionList()});
  return 0;
}

int CMessageMessageField::subfieldOfAlias(const HString& option, int dataArea,
                                          const HString& alias) const {
  if (option.isEmpty()) return 0;
  const CField* field = getFieldRule(option);
  const CDataAreaList* areas = field ? field->dataAreaList() : nullptr;
  if (!areas || dataArea < 1 || dataArea > areas->getMaximumDataAreas()) return 0;
  const CDataArea* area = areas->definitionFor(dataArea);
  const CSubfieldList* subfields = area ? area->subfieldList() : nullptr;
  if (!subfields) return 0;
  for (int n = 1; n <= subfields->count(); ++n) {
    const CBufferList* aliases = subfields->elementAtPosition(n)->aliasList();
    for (int a = 1; aliases && a <= aliases->count(); ++a)
      if (aliases->elementAtPosition(a) == alias) return n;
  }
  return 0;
}

int CMessageMessageField::checkControl(const KytAPIFieldReference& reference, int multiLine,
                                       int last, const CheckContext& context, HString& error,
                                       const KytAPIMessageManipulationReport& report,
                                       const HString& text) const {
  if (reference.option() != 0) return checkOptionControl(text, error);
  const CField* field = getFieldRule(report.option());
  // A field whose option has no definition cannot hold valid data under it.
  if (!field) {
    error = getErrorMessage("kytmp", kytmp::optionNotAllowed, {optionList()});
    return 0;
  }
  return field->checkControl(reference, multiLine, last, context, error, report, text);
}

int CMessageMessageField::defaultSetting(int created, int skip,
                                         const KytAPIFieldReference& reference,
                                         const CheckContext& context, HString& error,
                                         const DefaultSettingService& service) const {
  const CBufferPairList* rules = defaultSettingRules();
  if (!rules || rules->count() == 0 || skip) return 1;
  KytAPIFieldReference field = reference;
  field.setName(fieldName());
  field.setPosition(position());
  if (!created) {
    if (optional()) return 1;
    KytAPIMessageManipulationReport report;
    context.access.queryItem(context.message, field, report);
    if (report.fieldPresent()) return 1;
  }
  if (!service) return 1;
  return service(*rules, field, error) ? 1 : 0;
}

int CMessageMessageField::convertSubfieldAlias(KytAPIFieldReference& reference,
                                               const CheckContext& context) const {
  KytAPIFieldReference letter = reference;
  letter.setOption(1);
  letter.setDataArea(0);
  letter.setSubfield(HString("0"));
  KytAPIMessageManipulationReport report;
  HString option;
  if (!context.access.readWithReport(context.message, letter, report, option) || option.isEmpty())
    return 0;
  const int number = subfieldOfAlias(option, reference.dataArea(), reference.subfield());
  if (number == 0) return 0;
  reference.setSubfield(HString(std::to_string(number)));
  return 1;
}

void CMessageMessageField::buildRetypeDataList(const CheckContext& context,
                                               KytAPIFieldReference& reference,
                                               DRetypeList& retypes) const {
  if (!retype()) return;
  reference.setName(fieldName());
  reference.setPosition(position());
  reference.setOption(1);
  reference.setDataArea(0);
  reference.setSubfield(HString("0"));
  KytAPIMessageManipulationReport report;
  HString option;
  context.access.readWithReport(context.message, reference, report, option);
  if (!report.fieldPresent()) return;
  if (const CField* field = getFieldRule(option))
    field->buildRetypeDataList(context, reference, retypes);
}

void CMessageMessageField::checkMessage(KytAPIFieldReference& reference,
                                        KytAPIMPMessageErrorList& errors,
                                        const CheckContext& context, int absenceAllowed) const {
  reference.setName(fieldName());
  reference.setPosition(position());
  reference.setOption(1);
  reference.setDataArea(0);
  reference.setSubfield(HString('0'));
  KytAPIMessageManipulationReport report;
  HString option;
  context.access.readWithReport(context.message, reference, report, option);
  if (!report.fieldPresent()) {
    if (!optional() && !absenceAllowed)
      errors.add(KytAPIMPMessageError(
          reference, getErrorMessage("kytmp", kytmp::mandatoryFieldMissing, {reference.name()}),
          0));
    return;
  }
  bool refused = option.isEmpty()
                     ? !withoutOptionAllowed()
                     : option.length() == 1 &&
                           optionList().view().find(option.view()) == std::string_view::npos;
  if (refused) {
    errors.add(KytAPIMPMessageError(
        reference, getErrorMessage("kytmp", kytmp::optionNotAllowed, {optionList()}), 1));
    return;
  }
  const CField* field = getFieldRule(option);
  // Data under an option without a definition cannot be checked: it counts as a refused option.
  if (!field) {
    errors.add(KytAPIMPMessageError(
        reference, getErrorMessage("kytmp", kytmp::optionNotAllowed, {optionList()}), 1));
    return;
  }
  field->checkField(reference, errors, context);
}
