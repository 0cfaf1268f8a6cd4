// The loading context of one build of the rules storage: table directory, the names being read,
// the loaded tables, the string pool, the shared-rule address maps and the reports. A heap
// object that lives as long as the build; what it points at in the arena outlives it.
#pragma once

#include <kytprim/Buffer.h>
#include <kytprim/PreviousRule.h>
#include <kytprim/SharedKind.h>
#include <kytprim/TableFile.h>

#include <halden/HSequence.h>
#include <halden/HString.h>
#include <kyt/Export.h>

#include <array>

class CCharacterSet;
class CCharacterSetCategoryList;
class CCodeWordTableCategoryList;
class CDefaultSettingCategoryList;
class CFieldCategoryList;
class CRules;
class DSortedDataList;

class KYT_EXPORT DClientRules {
public:
  static constexpr int addressMapCount = 24;

  DClientRules(const HString& path, HSequence<HString>* errorGroups,
               HSequence<HString>* errorGroupsCorrespondingFileName, DSortedDataList* exitReport,
               DSortedDataList* overrideErrorMessageReport, DSortedDataList* codewordUsageReport,
               DSortedDataList* fieldUnusedReport, DSortedDataList* codewordUnusedReport,
               DSortedDataList* defaultUnusedReport, DSortedDataList* characterSetUnusedReport,
               CRules* rules);
  DClientRules(const DClientRules&) = delete;
  DClientRules& operator=(const DClientRules&) = delete;
  virtual ~DClientRules();

  virtual HString application() const { return application_; }
  virtual void setApplication(const HString& s) { application_ = s; }
  virtual HString codeWordCategory() const { return codeWordCategory_; }
  virtual void setCodeWordCategory(const HString& s) { codeWordCategory_ = s; }
  virtual HString fieldCategory() const { return fieldCategory_; }
  virtual void setFieldCategory(const HString& s) { fieldCategory_ = s; }
  virtual HString messageCategory() const { return messageCategory_; }
  virtual void setMessageCategory(const HString& s) { messageCategory_ = s; }
  virtual HString messageType() const { return messageType_; }
  virtual void setMessageType(const HString& s) { messageType_ = s; }
  virtual HString version() const { return version_; }
  virtual void setVersion(const HString& s) { version_ = s; }
  virtual HString release() const { return release_; }
  virtual void setRelease(const HString& s) { release_ = s; }
  virtual HString fieldName() const { return fieldName_; }
  virtual void setFieldName(const HString& s) { fieldName_ = s; }
  virtual HString option() const { return option_; }
  virtual void setOption(const HString& s) { option_ = s; }
  virtual const HString& path() const { return path_; }
  virtual DSortedDataList* characterSetUnusedReport() const { return characterSetUnusedReport_; }
  virtual DSortedDataList* codewordUsageReport() const { return codewordUsageReport_; }
  virtual DSortedDataList* codewordUnusedReport() const { return codewordUnusedReport_; }
  virtual HSequence<HString>* errorGroups() const { return errorGroups_; }
  virtual HSequence<HString>* errorGroupsCorrespondingFileName() const {
    return errorGroupsCorrespondingFileName_;
  }
  // The message file of the named error group; false when the load knows no such group or no
  // file for it.
  bool errorGroupFile(const HString& group, HString& file) const;
  virtual DSortedDataList* exitReport() const { return exitReport_; }
  virtual DSortedDataList* defaultUnusedReport() const { return defaultUnusedReport_; }
  virtual DSortedDataList* fieldUnusedReport() const { return fieldUnusedReport_; }
  virtual DSortedDataList* overrideErrorMessageReport() const {
    return overrideErrorMessageReport_;
  }
  virtual CRules* rules() const { return rules_; }
  // The default setting groups of the rules being built, which the definitions name and validate
  // while they are read; null when the build keeps none (the names are then not checked).
  CDefaultSettingCategoryList* defaultSettingCategories() const {
    return defaultSettingCategories_;
  }
  void setDefaultSettingCategories(CDefaultSettingCategoryList* categories) {
    defaultSettingCategories_ = categories;
  }
  // The code word categories of the rules being built, which the checks and prompts load their
  // tables into while they are read; null when the build keeps none (the readers then refuse with
  // a text).
  CCodeWordTableCategoryList* codeWordCategories() const { return codeWordCategories_; }
  void setCodeWordCategories(CCodeWordTableCategoryList* categories) {
    codeWordCategories_ = categories;
  }
  // The field categories of the rules being built, where base fields and the fields a message
  // names load; null when the build keeps none.
  CFieldCategoryList* fieldCategories() const { return fieldCategories_; }
  void setFieldCategories(CFieldCategoryList* categories) { fieldCategories_ = categories; }
  // The character set categories of the rules being built, which the application table fills and
  // text edits and separations name; null before it is read and in a build that keeps none.
  const CCharacterSetCategoryList* characterSetCategories() const {
    return characterSetCategories_;
  }
  void setCharacterSetCategories(const CCharacterSetCategoryList* categories) {
    characterSetCategories_ = categories;
  }
  // The set of that key among them, noted as used; null when none has it.
  virtual const CCharacterSet* characterSet(const HString& key);
  virtual LoadedTableSet& loadedTables() { return loadedTables_; }
  virtual HSequence<HString>& loadingMessageCategories() { return loadingMessageCategories_; }
  virtual HSequence<HString>& loadingFieldCategories() { return loadingFieldCategories_; }

  // The object registered for the shared rule field at position, or null; when found, position
  // is moved past the field. The extra text is part of the key only for messageMessageField.
  void* address(SharedKindName kind, HString& text, int& position, const HString& extra) const;
  // Registers object as built from ruleText (plus extra); a key already present keeps its object.
  void setAddress(SharedKindName kind, const HString& ruleText, void* object, const HString& extra);
  // The key under which object was registered: five length digits, the rule text, the extra text.
  HString getDumpedRuleForAddress(SharedKindName kind, void* object) const;
  // The same by the kind's name, for names read at run time; a name that is no kind finds and
  // registers nothing.
  void* address(const HString& kind, HString& text, int& position, const HString& extra) const;
  void setAddress(const HString& kind, const HString& ruleText, void* object, const HString& extra);
  HString getDumpedRuleForAddress(const HString& kind, void* object) const;

  CBuffer* extractString(HString& text, int& position) {
    return pool_.extractString(text, position);
  }
  CBuffer* extractMultiLineString(HString& text, int& position) {
    return pool_.extractMultiLineString(text, position);
  }
  CBuffer* getString(const HString& value) { return pool_.getString(value); }

  // The shared rule key of a rule text: its length as an integer field, the text, the extra text.
  static HString sharedRuleKey(const HString& ruleText, const HString& extra);

private:
  const DPreviousRuleList& addressMap(SharedKindName kind) const;

  HString application_;
  HString messageCategory_;
  HString messageType_;
  HString version_;
  HString release_;
  HString fieldCategory_;
  HString fieldName_;
  HString option_;
  HString codeWordCategory_;
  std::array<DPreviousRuleList, addressMapCount> addressMaps_;
  LoadedTableSet loadedTables_;
  DBufferPointerList pool_;
  HSequence<HString> loadingMessageCategories_;
  HSequence<HString> loadingFieldCategories_;
  HString path_;
  HSequence<HString>* errorGroups_;
  HSequence<HString>* errorGroupsCorrespondingFileName_;
  DSortedDataList* exitReport_;
  DSortedDataList* overrideErrorMessageReport_;
  DSortedDataList* codewordUsageReport_;
  DSortedDataList* fieldUnusedReport_;
  DSortedDataList* codewordUnusedReport_;
  DSortedDataList* defaultUnusedReport_;
  DSortedDataList* characterSetUnusedReport_;
  CRules* rules_;
  CDefaultSettingCategoryList* defaultSettingCategories_ = nullptr;
  CCodeWordTableCategoryList* codeWordCategories_ = nullptr;
  CFieldCategoryList* fieldCategories_ = nullptr;
  const CCharacterSetCategoryList* characterSetCategories_ = nullptr;
};

// Reads the length of a shared rule field (position moves past it) and gives the rule text that
// follows, without moving past that.
KYT_EXPORT HString takeSharedRuleText(HString& text, int& position);

// The sharing protocol for a shared rule field of Kind, by default the kind the Rule class names:
// an object built earlier in this load from the same text is linked and the field skipped;
// otherwise a new Rule is made in the arena and registered before it reads its own record in
// place. rule is set either way; the result is 0 only when the new rule's record fails.
template <class Rule, SharedKindName Kind = SharedKind<Rule>::kind>
int extractSharedRule(Rule*& rule, HString& text, int& position, HString& error,
                      DClientRules& rules, const HString& extra = HString()) {
  if (void* found = rules.address(Kind, text, position, extra)) {
    rule = static_cast<Rule*>(found);
    return 1;
  }
  HString ruleText = takeSharedRuleText(text, position);
  // Nothing may be allocated between the header and the record's own slots.
  rule = new Rule;
  rules.setAddress(Kind, ruleText, rule, extra);
  return rule->extractData(text, position, error, rules);
}

// The same protocol under a kind named at run time (a name that is no kind shares nothing).
// Readers use the typed form above.
template <class Rule>
int extractSharedRule(Rule*& rule, const HString& kind, HString& text, int& position,
                      HString& error, DClientRules& rules, const HString& extra = HString()) {
  if (void* found = rules.address(kind, text, position, extra)) {
    rule = static_cast<Rule*>(found);
    return 1;
  }
  HString ruleText = takeSharedRuleText(text, position);
  rule = new Rule;
  rules.setAddress(kind, ruleText, rule, extra);
  return rule->extractData(text, position, error, rules);
}
