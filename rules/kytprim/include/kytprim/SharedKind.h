// The kinds of shared sub-rules: identical sub-rules of one load are built once, found through the
// address map of their kind. A rule class names its kind as a member,
//   static constexpr SharedKindName sharedKind = SharedKindName::integerList;
// and SharedKind<Rule> gives the kind's map and name from the type, so that a kind that does not
// exist, or a class that names none, does not compile.
#pragma once

#include <concepts>
#include <string_view>

enum class SharedKindName : int {
  bufferPairList,
  check,
  checkList,
  crossCheckRuleList,
  dataArea,
  dataAreaList,
  dataAreaNet,
  dataStringExpressionList,
  expression,
  expressionList,
  fieldScreen,
  fieldScreenList,
  integerList,
  messageControl,
  // Message layout entries found with the field address as extra text in the key; they are
  // registered under messageControl.
  messageMessageField,
  messageLevelList,
  networkIdList,
  promptList,
  relatedExpansionControlList,
  separation,
  separationList,
  // Lists of strings are named two ways by the readers; both select the same map.
  stringList,
  hStringList,
  subfield,
  subfieldList,
  subfieldNet,
};

struct SharedKindInfo {
  SharedKindName kind;
  std::string_view name;
  int map;
};

// By kind, in the order of the enumeration.
inline constexpr SharedKindInfo sharedKinds[] = {
    {SharedKindName::bufferPairList, "IdBufferPairList", 1},
    {SharedKindName::check, "IdCheck", 2},
    {SharedKindName::checkList, "IdCheckList", 3},
    {SharedKindName::crossCheckRuleList, "IdCrossCheckRuleList", 4},
    {SharedKindName::dataArea, "IdDataArea", 5},
    {SharedKindName::dataAreaList, "IdDataAreaList", 6},
    {SharedKindName::dataAreaNet, "IdDataAreaNet", 7},
    {SharedKindName::dataStringExpressionList, "IdDataStringExpressionList", 8},
    {SharedKindName::expression, "IdExpression", 9},
    {SharedKindName::expressionList, "IdExpressionList", 10},
    {SharedKindName::fieldScreen, "IdFieldScreen", 11},
    {SharedKindName::fieldScreenList, "IdFieldScreenList", 12},
    {SharedKindName::integerList, "IdIntegerList", 13},
    {SharedKindName::messageControl, "IdMessageControl", 14},
    {SharedKindName::messageMessageField, "IdMessageMessageField", 14},
    {SharedKindName::messageLevelList, "IdMessageLevelList", 15},
    {SharedKindName::networkIdList, "IdNetworkIdList", 16},
    {SharedKindName::promptList, "IdPromptList", 17},
    {SharedKindName::relatedExpansionControlList, "IdRelatedExpansionControlList", 18},
    {SharedKindName::separation, "IdSeparation", 19},
    {SharedKindName::separationList, "IdSeparationList", 20},
    {SharedKindName::stringList, "IdStringList", 0},
    {SharedKindName::hStringList, "IdHStringList", 0},
    {SharedKindName::subfield, "IdSubfield", 21},
    {SharedKindName::subfieldList, "IdSubfieldList", 22},
    {SharedKindName::subfieldNet, "IdSubfieldNet", 23},
};

constexpr const SharedKindInfo& sharedKindInfo(SharedKindName kind) {
  return sharedKinds[static_cast<int>(kind)];
}

constexpr bool sharedKindTableInOrder() {
  for (int i = 0; i < static_cast<int>(std::size(sharedKinds)); ++i)
    if (static_cast<int>(sharedKinds[i].kind) != i) return false;
  return true;
}
static_assert(sharedKindTableInOrder());

// A rule class that names its shared kind.
template <class Rule>
concept SharedRule = requires {
  { Rule::sharedKind } -> std::convertible_to<SharedKindName>;
};

template <SharedRule Rule>
struct SharedKind {
  static constexpr SharedKindName kind = Rule::sharedKind;
  static constexpr std::string_view name = sharedKindInfo(kind).name;
  static constexpr int map = sharedKindInfo(kind).map;
};
