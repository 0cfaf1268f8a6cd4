// The loading context: context strings, collections, the string pool and the 24 address maps
// through which identical sub-rules of one load are built once.
#include <kytprim/ClientRules.h>
#include <kytprim/RuleText.h>

#include <string_view>

namespace {

// Lets the readers of one load find an object already built from the same rule text instead of
// building it again. A kind name selects one of the address maps, and within it the key is the
// rule text with its length in front. A reader first asks address(); on a miss it takes the text
// with takeSharedRuleText(), registers its new object with setAddress() and reads the record into
// it. Kinds without a map are never shared.
constexpr std::string_view messageMessageField = "IdMessageMessageField";

// Kind names by the map they select. Lists of strings are named two ways by the readers; both
// names select the same map, so such lists are shared whichever name a reader uses.
struct KindMap {
  std::string_view kind;
  int map;
};

// The numbers index addressMaps_, so they must stay within its bounds. Two kinds with the same
// number find each other's objects.
constexpr KindMap kindMaps[] = {
    {"IdBufferPairList", 1},
    {"IdCheck", 2},
    {"IdCheckList", 3},
    {"IdCrossCheckRuleList", 4},
    {"IdDataArea", 5},
    {"IdDataAreaList", 6},
    {"IdDataAreaNet", 7},
    {"IdDataStringExpressionList", 8},
    {"IdExpression", 9},
    {"IdExpressionList", 10},
    {"IdFieldScreen", 11},
    {"IdFieldScreenList", 12},
    {"IdIntegerList", 13},
    {"IdMessageControl", 14},
    {messageMessageField, 14},
    {"IdMessageLevelList", 15},
    {"IdNetworkIdList", 16},
    {"IdPromptList", 17},
    {"IdRelatedExpansionControlList", 18},
    {"IdSeparation", 19},
    {"IdSeparationList", 20},
    {"IdStringList", 0},
    {"IdHStringList", 0},
    {"IdSubfield", 21},
    {"IdSubfieldList", 22},
    {"IdSubfieldNet", 23},
};

int mapOfKind(const HString& kind) {
  for (const KindMap& k : kindMaps)
    if (k.kind == kind.view()) return k.map;
  // An unknown kind is no error: lookups then give null or an empty text, and registration does
  // nothing.
  return -1;
}

} // namespace

DClientRules::DClientRules(const HString& path, HSequence<HString>* errorGroups,
                           HSequence<HString>* errorGroupsCorrespondingFileName, DSortedDataList* exitReport,
                           DSortedDataList* overrideErrorMessageReport, DSortedDataList* codewordUsageReport,
                           DSortedDataList* fieldUnusedReport, DSortedDataList* codewordUnusedReport,
                           DSortedDataList* defaultUnusedReport, DSortedDataList* characterSetUnusedReport,
                           CRules* rules)
    : path_(path), errorGroups_(errorGroups), errorGroupsCorrespondingFileName_(errorGroupsCorrespondingFileName),
      exitReport_(exitReport), overrideErrorMessageReport_(overrideErrorMessageReport),
      codewordUsageReport_(codewordUsageReport), fieldUnusedReport_(fieldUnusedReport),
      codewordUnusedReport_(codewordUnusedReport), defaultUnusedReport_(defaultUnusedReport),
      characterSetUnusedReport_(characterSetUnusedReport), rules_(rules) {}

DClientRules::~DClientRules() = default;

const DPreviousRuleList* DClientRules::addressMap(const HString& kind) const {
  int map = mapOfKind(kind);
  return map < 0 ? nullptr : &addressMaps_[static_cast<std::size_t>(map)];
}

// The length in front keeps the two parts apart: "ab" with "c" and "a" with "bc" would otherwise
// both give "abc".
HString DClientRules::sharedRuleKey(const HString& ruleText, const HString& extra) {
  return dumpInteger(static_cast<int>(ruleText.length())) + ruleText + extra;
}

void* DClientRules::address(const HString& kind, HString& text, int& position, const HString& extra) const {
  const DPreviousRuleList* map = addressMap(kind);
  if (!map) return nullptr;
  // The length is read as plain digits; a "-" among them never names a registered key.
  int length = readDecimal(text, position, 5);
  // The key must come out exactly as sharedRuleKey() builds it, or registered objects are not
  // found.
  HString key = dumpInteger(length) + fieldCharacters(text, position + 5, length);
  // Only this kind looks up with the extra text. It shares a map with "IdMessageControl", so it
  // can find objects registered there with the same extra.
  if (kind.view() == messageMessageField) key += extra;
  void* object = map->address(key);
  // On a hit the whole record is skipped, so "00003" with its three characters moves the position
  // by 8. On a miss the position stays, and the caller can read the length again.
  if (object) position += 5 + length;
  return object;
}

void DClientRules::setAddress(const HString& kind, const HString& ruleText, void* object, const HString& extra) {
  // Objects of this kind are looked up but never registered themselves.
  if (kind.view() == messageMessageField) return;
  int map = mapOfKind(kind);
  if (map < 0) return;
  addressMaps_[static_cast<std::size_t>(map)].add(DPreviousRule(sharedRuleKey(ruleText, extra), object, HString()));
}

HString DClientRules::getDumpedRuleForAddress(const HString& kind, void* object) const {
  if (kind.view() == messageMessageField) return HString();
  const DPreviousRuleList* map = addressMap(kind);
  return map ? map->getDumpedRuleForAddress(object) : HString();
}

// Steps over the length only. The position is left at the start of the rule text, because the new
// object still has to read its record from there.
HString takeSharedRuleText(HString& text, int& position) {
  int length = getInteger(text, position);
  return fieldCharacters(text, position, length);
}
