// The message layout entry of one field: its name, position, options with the definition of
// each, default setting rules and automatic fill exit. The definitions are resolved while the
// layout is read; the entry holds references to them, never their names.
#pragma once

#include <kytprim/ArenaList.h>
#include <kytprim/Buffer.h>
#include <kytprim/RecordKind.h>

#include <halden/HString.h>

#include <functional>
#include <string_view>

class CBufferPairList;
class CField;
class DClientRules;
struct CheckContext;
class KytAPIFieldReference;
class KytAPIMessageManipulationReport;
class DRetypeList;
class KytAPIMPMessageErrorList;

namespace kytmtg {
inline constexpr int fieldOptionInScreen = 9020;
inline constexpr int fieldDefinitionMissing = 9183;
inline constexpr int fieldScreenMissing = 9224;
inline constexpr int fieldOptionScreenMissing = 9225;
} // namespace kytmtg
namespace kytmp {
inline constexpr int optionNotAllowed = 2102;
inline constexpr int mandatoryFieldMissing = 2112;
} // namespace kytmp

class KYT_EXPORT CFieldRulePointerOption : public CArenaObject {
public:
  HString option() const { return option_.text(this); }
  HString getKey() const { return option(); }
  std::string_view key() const { return option_.view(this); }
  const CBuffer* optionPointer() const { return option_.get(this); }
  void setOptionPointer(const CBuffer* b) { option_.set(this, b); }
  CField* fieldRule() const { return fieldRule_.get(this); }
  void setFieldRule(const CField* field) { fieldRule_.set(this, field); }

  // The members, for the load-time check of an image (ArenaVerifier.h).
  auto arenaMembers() const { return std::tie(option_, fieldRule_); }

private:
  ArenaText option_;
  ArenaRef<CField> fieldRule_;
};

// In the order of the letters of the option list, which the tables keep ascending.
class KYT_EXPORT CFieldRulePointerOptionList : public CArenaList<CFieldRulePointerOption> {
public:
  const CFieldRulePointerOption* elementWithKey(std::string_view option) const;
  int containsElementWithKey(std::string_view option) const {
    return elementWithKey(option) != nullptr;
  }
};

class KYT_EXPORT CMessageMessageField : public CArenaObject {
public:
  static constexpr RecordCode recordCode{"511"};

  // From the layout item at position (its five-digit length): the addresses of the definitions,
  // without option first ("0" when not allowed), then per option letter. 1, or 0 with error set
  // by a missing definition or the table loader, or without text for another record code.
  static int getFieldAddresses(HString& text, int position, HString& error, DClientRules& rules,
                               HString& addresses);
  // Reads the record at position with the definitions the address text names: 1, or 0.
  int extractData(HString& text, int& position, HString& error, DClientRules& rules,
                  const HString& addresses);

  // The definition for the option, with the empty option's and the one without option as
  // fallbacks; null when none applies.
  const CField* getFieldRule(const HString& option) const;
  // -1 (unknown) for an empty option among several letters, else the definition's highest data
  // area number (0 without a definition).
  int getMaximumDataAreas(const HString& option) const;
  // Both at once: the definition, and the highest data area number into maximumDataAreas.
  const CField* getFieldRule(const HString& option, int& maximumDataAreas) const;
  // Every option's definition (or the one without option) has a screen id of the layout id:
  // 1, or 0 with 9224 / 9225.
  int validateFieldHasScreenDefinition(const HString& messageCategory, const HString& messageType,
                                       const HString& screenId, const HString& layoutId,
                                       HString& error) const;
  // The option control's text: empty passes only without options being required, a letter only
  // when the option list holds it; else 0 with 2102.
  int checkOptionControl(const HString& value, HString& error) const;
  // The number of the subfield of the data area that the alias names under the field's option
  // (the first subfield with that alias), 0 when none: a field without option, a data area out
  // of range, or no definition.
  int subfieldOfAlias(const HString& option, int dataArea, const HString& alias) const;
  // The text of a control of the field: the option control (reference option nonzero) by the
  // option list, a data control by the definition of the option the report recorded; no
  // definition for that option gives 2102.
  int checkControl(const KytAPIFieldReference& reference, int multiLine, int last,
                   const CheckContext& context, HString& error,
                   const KytAPIMessageManipulationReport& report, const HString& text) const;
  // Checks the field in the message: a missing mandatory field (2112), a missing or refused option
  // letter (2102), else its data by the definition of its option; errors go to the list.
  void checkMessage(KytAPIFieldReference& reference, KytAPIMPMessageErrorList& errors,
                    const CheckContext& context, int absenceAllowed) const;
  // Applies default setting pairs at a field reference: 1, or 0 with the error text set.
  using DefaultSettingService =
      std::function<int(const CBufferPairList&, const KytAPIFieldReference&, HString& error)>;
  // The field's default setting rules at the field, unless skip is set or there are none. A
  // field that was not just created gets defaults only when it is mandatory and absent.
  // 1 done or nothing to do, 0 with the error text set.
  int defaultSetting(int created, int skip, const KytAPIFieldReference& reference,
                     const CheckContext& context, HString& error,
                     const DefaultSettingService& service) const;
  // Turns the subfield alias of the reference into the subfield's number under the field's
  // stored option: 1 converted, 0 not (no option, no such data area or alias).
  int convertSubfieldAlias(KytAPIFieldReference& reference, const CheckContext& context) const;
  // The retype items of the field when it takes part in retype verification and exists.
  void buildRetypeDataList(const CheckContext& context, KytAPIFieldReference& reference,
                           DRetypeList& retypes) const;
  int controlType() const { return 0; }

  HString fieldName() const { return fieldName_.text(this); }
  HString optionList() const { return optionList_.text(this); }
  std::string_view optionListView() const { return optionList_.view(this); }
  HString emptyOption() const { return emptyOption_.text(this); }
  std::string_view emptyOptionView() const { return emptyOption_.view(this); }
  HString automaticFillForCreateExitControlData() const {
    return automaticFillControlData_.text(this);
  }
  const CBuffer* fieldNamePointer() const { return fieldName_.get(this); }
  void setFieldNamePointer(const CBuffer* b) { fieldName_.set(this, b); }
  const CBuffer* optionListPointer() const { return optionList_.get(this); }
  void setOptionListPointer(const CBuffer* b) { optionList_.set(this, b); }
  const CBuffer* emptyOptionPointer() const { return emptyOption_.get(this); }
  void setEmptyOptionPointer(const CBuffer* b) { emptyOption_.set(this, b); }
  const CBuffer* automaticFillForCreateExitControlDataPointer() const {
    return automaticFillControlData_.get(this);
  }
  void setAutomaticFillForCreateExitControlDataPointer(const CBuffer* b) {
    automaticFillControlData_.set(this, b);
  }
  CField* fieldRule() const { return fieldRule_.get(this); }
  void setFieldRule(const CField* field) { fieldRule_.set(this, field); }
  CFieldRulePointerOptionList* fieldRuleList() const { return fieldRuleList_.get(this); }
  void setFieldRuleList(const CFieldRulePointerOptionList* list) { fieldRuleList_.set(this, list); }
  CBufferPairList* defaultSettingRules() const { return defaultSettingRules_.get(this); }
  void setDefaultSettingRules(const CBufferPairList* rules) {
    defaultSettingRules_.set(this, rules);
  }
  int optional() const { return optional_.get(); }
  int position() const { return position_.get(); }
  int withoutOptionAllowed() const { return withoutOptionAllowed_.get(); }
  void setWithoutOptionAllowed(int flag) { withoutOptionAllowed_.set(flag ? 1 : 0); }
  int retype() const { return retype_.get(); }
  int automaticFillForCreateExitNumber() const { return automaticFillExit_.get(); }

  // The members, for the load-time check of an image (ArenaVerifier.h).
  auto arenaMembers() const {
    return std::tie(fieldName_, optional_, position_, withoutOptionAllowed_, optionList_,
                    emptyOption_, retype_, fieldRule_, fieldRuleList_, defaultSettingRules_,
                    automaticFillExit_, automaticFillControlData_);
  }

private:
  ArenaText fieldName_;
  ArenaSigned optional_;
  ArenaSigned position_;
  ArenaSigned withoutOptionAllowed_;
  ArenaText optionList_;
  ArenaText emptyOption_;
  ArenaSigned retype_;
  ArenaRef<CField> fieldRule_;
  ArenaRef<CFieldRulePointerOptionList> fieldRuleList_;
  ArenaRef<CBufferPairList> defaultSettingRules_;
  ArenaSigned automaticFillExit_;
  ArenaText automaticFillControlData_;
};

static_assert(sizeof(CFieldRulePointerOption) == 8 && alignof(CFieldRulePointerOption) == 1);
static_assert(sizeof(CMessageMessageField) == 48 && alignof(CMessageMessageField) == 1);
