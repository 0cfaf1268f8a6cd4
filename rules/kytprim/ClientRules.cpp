// The loading context: context strings, collections, the string pool and the 24 address maps
// through which identical sub-rules of one load are built once.
#include <kytprim/CharacterSetCategory.h>
#include <kytprim/ClientRules.h>
#include <kytprim/RuleText.h>

#include <string_view>

namespace {

// The kind of a name, or null for a name that is no shareable kind.
const SharedKindInfo* kindOfName(const HString& name) {
  for (const SharedKindInfo& k : sharedKinds)
    if (k.name == name.view()) return &k;
  return nullptr;
}

} // namespace

// The reports and lists are kept as pointers. A report may be null, which means that it is not
// wanted, so code that fills one tests it first, as CCharacterSet::extractData does.
DClientRules::DClientRules(const HString& path, HSequence<HString>* errorGroups,
                           HSequence<HString>* errorGroupsCorrespondingFileName,
                           DSortedDataList* exitReport, DSortedDataList* overrideErrorMessageReport,
                           DSortedDataList* codewordUsageReport, DSortedDataList* fieldUnusedReport,
                           DSortedDataList* codewordUnusedReport,
                           DSortedDataList* defaultUnusedReport,
                           DSortedDataList* characterSetUnusedReport, CRules* rules)
    : path_(path),
      errorGroups_(errorGroups),
      errorGroupsCorrespondingFileName_(errorGroupsCorrespondingFileName),
      exitReport_(exitReport),
      overrideErrorMessageReport_(overrideErrorMessageReport),
      codewordUsageReport_(codewordUsageReport),
      fieldUnusedReport_(fieldUnusedReport),
      codewordUnusedReport_(codewordUnusedReport),
      defaultUnusedReport_(defaultUnusedReport),
      characterSetUnusedReport_(characterSetUnusedReport),
      rules_(rules) {}

DClientRules::~DClientRules() = default;

const DPreviousRuleList& DClientRules::addressMap(SharedKindName kind) const {
  return addressMaps_[static_cast<std::size_t>(sharedKindInfo(kind).map)];
}

// address() must arrive at the same key from the rule text: the length goes through dumpInteger on
// both sides and the characters follow it. A change to one side alone would keep registered rules
// from being found.
HString DClientRules::sharedRuleKey(const HString& ruleText, const HString& extra) {
  return dumpInteger(static_cast<int>(ruleText.length())) + ruleText + extra;
}

// Looks ahead at a shared rule, five digits of length and then that many characters, and searches
// for an object already built from the same characters. With 00012 at position 40, the characters
// 45 to 56 go into the key.
void* DClientRules::address(SharedKindName kind, HString& text, int& position,
                            const HString& extra) const {
  // The length is read as plain digits; a "-" among them never names a registered key.
  int length = readDecimal(text, position, 5);
  HString key = dumpInteger(length) + fieldCharacters(text, position + 5, length);
  if (kind == SharedKindName::messageMessageField) key += extra;
  void* object = addressMap(kind).address(key);
  // Only a hit steps over the rule, in the example from 40 to 57. On null position is unchanged,
  // so the caller can still read the rule from its length on.
  if (object) position += 5 + length;
  return object;
}

void DClientRules::setAddress(SharedKindName kind, const HString& ruleText, void* object,
                              const HString& extra) {
  if (kind == SharedKindName::messageMessageField) return;
  addressMaps_[static_cast<std::size_t>(sharedKindInfo(kind).map)].add(
      DPreviousRule(sharedRuleKey(ruleText, extra), object, HString()));
}

HString DClientRules::getDumpedRuleForAddress(SharedKindName kind, void* object) const {
  if (kind == SharedKindName::messageMessageField) return HString();
  return addressMap(kind).getDumpedRuleForAddress(object);
}

void* DClientRules::address(const HString& kind, HString& text, int& position,
                            const HString& extra) const {
  // A name that is no shareable kind counts as not found, and position stays where it was.
  const SharedKindInfo* k = kindOfName(kind);
  return k ? address(k->kind, text, position, extra) : nullptr;
}

void DClientRules::setAddress(const HString& kind, const HString& ruleText, void* object,
                              const HString& extra) {
  // An unknown name registers nothing and reports nothing, which fits the lookup by name returning
  // null for it.
  if (const SharedKindInfo* k = kindOfName(kind)) setAddress(k->kind, ruleText, object, extra);
}

HString DClientRules::getDumpedRuleForAddress(const HString& kind, void* object) const {
  const SharedKindInfo* k = kindOfName(kind);
  return k ? getDumpedRuleForAddress(k->kind, object) : HString();
}

// Moves position past the length only and returns a copy of the characters after it. Position is
// then at the rule's first character, so the rule can still be read from text itself, unlike after
// a hit in address().
HString takeSharedRuleText(HString& text, int& position) {
  int length = getInteger(text, position);
  return fieldCharacters(text, position, length);
}

// The two lists run in parallel: the file of a group stands at the group's own position, counted
// from 1. The parameter file is written only when the result is true.
bool DClientRules::errorGroupFile(const HString& group, HString& file) const {
  const HSequence<HString>* groups = errorGroups();
  const HSequence<HString>* files = errorGroupsCorrespondingFileName();
  if (!groups || !files) return false;
  for (std::size_t i = 1; i <= groups->numberOfElements(); ++i) {
    if (groups->elementAtPosition(i) != group) continue;
    // The first match decides. With three groups and two files, the third group ends here with
    // false.
    if (i > files->numberOfElements()) return false;
    file = files->elementAtPosition(i);
    return true;
  }
  return false;
}

const CCharacterSet* DClientRules::characterSet(const HString& key) {
  // Passing this makes the lookup count as a use, which takes the set out of the unused report.
  return characterSetCategories_ ? characterSetCategories_->getCharacterSetWithKey(key, this)
                                 : nullptr;
}
