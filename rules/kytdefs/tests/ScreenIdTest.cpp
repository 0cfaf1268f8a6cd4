// Screen identifiers: key order, reading with alias groups, the choice of a screen definition
// for a layout id, and the rejections of malformed lists.
#include "ScreenRecords.h"

#include <kytdefs/FieldScreenList.h>
#include <kytdefs/MessageControl.h>
#include <kytdefs/ScreenId.h>

#include <halden/HException.h>

using ScreenIdTest = DefinitionsTest;

namespace {

// The name of the chosen identifier: its layout id and sorting code, "-" for none.
std::string chosen(const CScreenId* id) {
  if (!id) return "-";
  return (id->layoutId() + HString("/") + id->sortingCode()).std();
}

} // namespace

TEST_F(ScreenIdTest, ConditionalIdentifiersAreTriedFirstThenTheUnconditionalOne) {
  // In the checks, "C=1" makes check C true, "C=0" makes it false, and a text after "!" makes the
  // check fail with that text. The condition {"C"} then decides whether the identifier applies.
  struct Case {
    const char* name;
    std::vector<HString> first; // checks of sorting code 1
    std::vector<HString> second;
    const char* layout;
    std::string expected;
    const char* error;
  };
  const Case cases[] = {
      {"first condition true", {"C=1"}, {"C=1"}, "SCREEN", "SCREEN/1", ""},
      {"second condition true", {"C=0"}, {"C=1"}, "SCREEN", "SCREEN/2", ""},
      {"both false: the unconditional one", {"C=0"}, {"C=0"}, "SCREEN", "SCREEN/", ""},
      {"a check in error stops the choice",
       {"!first check failed"},
       {"C=1"},
       "SCREEN",
       "-",
       "first check failed"},
      {"another layout id", {"C=1"}, {"C=1"}, "PRINT", "PRINT/", ""},
      {"no identifier of the layout id", {"C=1"}, {"C=1"}, "NONE", "-", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int result = 0;
    // Both conditional identifiers stand before the one without a sorting code, which serves as
    // the fallback. That one carries a check that would fail with "never run", so an error text
    // would show up if its checks were run at all.
    auto* list = read<CScreenIdList>(
        screenIdList({{.layout = "PRINT"},
                      {.layout = "SCREEN", .sorting = "1", .checks = c.first, .condition = {"C"}},
                      {.layout = "SCREEN", .sorting = "2", .checks = c.second, .condition = {"C"}},
                      {.layout = "SCREEN", .checks = {"!never run"}, .condition = {"C"}}}),
        result);
    ASSERT_EQ(result, 1) << error_;
    // A chosen identifier leaves the error text alone; none chosen clears it.
    HString error = c.expected == "-" ? "left over" : "";
    EXPECT_EQ(chosen(list->getScreenDefinition(c.layout, reference_, context(), error)),
              c.expected);
    // When a check fails, its text comes back with a null result. This is how a caller tells a
    // failed choice from one that found nothing, where the text is empty.
    EXPECT_EQ(error, c.error);
  }
}

TEST_F(ScreenIdTest, OnlyConditionalIdentifiersAllFalseGiveNone) {
  int result = 0;
  // The second check is true, but its condition {"C", "!"} negates it, so both conditions are
  // false and there is no identifier without a sorting code to fall back on.
  auto* list = read<CScreenIdList>(
      screenIdList({{.layout = "S", .sorting = "1", .checks = {"C=0"}, .condition = {"C"}},
                    {.layout = "S", .sorting = "2", .checks = {"C=1"}, .condition = {"C", "!"}}}),
      result);
  ASSERT_EQ(result, 1) << error_;
  HString error = "left over";
  EXPECT_EQ(list->getScreenDefinition("S", reference_, context(), error), nullptr);
  EXPECT_TRUE(error.isEmpty());
  // Two runs show that a false first condition does not end the search and that each check runs
  // once.
  EXPECT_EQ(checkRuns, 2);
}

TEST_F(ScreenIdTest, EmptyListGivesNoneForEveryLayout) {
  int result = 0;
  auto* list = read<CScreenIdList>(screenIdList({}), result);
  ASSERT_EQ(result, 1);
  // The empty layout id is tried as well, since it must not match anything by accident in an empty
  // list.
  for (const char* layout : {"", "SCREEN"}) {
    HString error = "x";
    EXPECT_EQ(list->getScreenDefinition(layout, reference_, context(), error), nullptr);
    EXPECT_TRUE(error.isEmpty());
  }
  EXPECT_EQ(list->hasAnOptionInAScreenDefinition(), 0);
}

// The records are written in the expected key order, so positions can stand in for keys. The
// layout id decides first, which puts every A before AB; within a layout the sorting codes ascend
// and the empty one comes last, after "1" and "2". This order is what makes the conditional
// identifiers come up before the fallback.
TEST_F(ScreenIdTest, KeyOrder) {
  int result = 0;
  auto* list = read<CScreenIdList>(screenIdList({{.layout = "A", .sorting = "1"},
                                                 {.layout = "A", .sorting = "2"},
                                                 {.layout = "A"},
                                                 {.layout = "AB", .sorting = "0"},
                                                 {.layout = "B"}}),
                                   result);
  ASSERT_EQ(result, 1) << error_;
  for (int i = 1; i <= list->count(); ++i)
    for (int j = 1; j <= list->count(); ++j) {
      SCOPED_TRACE(std::to_string(i) + " against " + std::to_string(j));
      // compare must return exactly -1, 0 or 1, not just a value with the right sign.
      int expected = i < j ? -1 : (i > j ? 1 : 0);
      EXPECT_EQ(list->elementAtPosition(i)->compare(*list->elementAtPosition(j)), expected);
      // The lookup must find the very element, not merely one with the same layout id.
      EXPECT_EQ(list->elementWithKey(*list->elementAtPosition(j)), list->elementAtPosition(j));
    }
}

// In each group the first key is the source and the others are aliases that take over its screen
// list. B and C/1 therefore point to the list of A, while D forms a group of its own and has no
// alias.
TEST_F(ScreenIdTest, AliasGroupsShareTheSourcesScreenList) {
  int result = 0;
  auto* list = read<CScreenIdList>(screenIdList({{.layout = "A"},
                                                 {.layout = "B", .alias = true},
                                                 {.layout = "C", .sorting = "1", .alias = true},
                                                 {.layout = "D"}},
                                                {{{"A", ""}, {"B", ""}, {"C", "1"}}, {{"D", ""}}}),
                                   result);
  ASSERT_EQ(result, 1) << error_;
  const CFieldScreenList* source = list->elementAtPosition(1)->fieldScreenList();
  ASSERT_NE(source, nullptr);
  EXPECT_EQ(list->elementAtPosition(2)->fieldScreenList(), source);
  EXPECT_EQ(list->elementAtPosition(3)->fieldScreenList(), source);
  // An alias takes over only the screens; its own key stays as it was read.
  EXPECT_EQ(list->elementAtPosition(3)->sortingCode(), "1");
  EXPECT_NE(list->elementAtPosition(4)->fieldScreenList(), source);
  EXPECT_EQ(list->elementAtPosition(4)
                ->fieldScreenList()
                ->elementAtPosition(1)
                ->fieldScreenLiteral()
                ->literal(),
            "D");
}

// Each case breaks one thing in an otherwise well-formed list: a record code, a key in an alias
// group that no identifier has, or an alias that no group serves. All of them must fail with an
// empty error text.
TEST_F(ScreenIdTest, MalformedListsAreRejectedWithoutAText) {
  struct Case {
    const char* name;
    HString record;
  };
  // Its text is also reused in the key code case, where substr(3) cuts off the three-character
  // record code so that 209 can take its place.
  RuleRecordBuilder good = screenId({.layout = "A"});
  const Case cases[] = {
      {"list code", RuleRecordBuilder("202").integer(0).integer(0)},
      {"key code",
       RuleRecordBuilder("201").integer(1).raw("209").raw(good.str().view().substr(3)).integer(0)},
      {"alias group code",
       RuleRecordBuilder("201").integer(1).record(good).integer(1).code("206").integer(1).record(
           screenKey("A", ""))},
      {"alias source unknown",
       screenIdList({{.layout = "A"}, {.layout = "B", .alias = true}}, {{{"X", ""}, {"B", ""}}})},
      {"alias target unknown", screenIdList({{.layout = "A"}}, {{{"A", ""}, {"X", ""}}})},
      {"alias served by no group", screenIdList({{.layout = "A"}, {.layout = "B", .alias = true}})},
      {"field screen list code",
       screenIdList({{.layout = "A", .screens = RuleRecordBuilder("211").integer(0)}})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starting from 1 makes sure that the 0 comes from the read.
    int result = 1;
    read<CScreenIdList>(c.record, result);
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(error_.isEmpty()) << error_;
  }
}

// Digits other than 0 select a message screen list, as for C and D, while a character that is no
// digit, as for E, counts as 0 and gives a field screen list.
TEST_F(ScreenIdTest, KindDigitsAndSharedFieldScreenLists) {
  int result = 0;
  auto* list = read<CScreenIdList>(
      screenIdList(
          {{.layout = "A", .screens = screenList({literal("same")})},
           {.layout = "B", .screens = screenList({literal("same")})},
           {.layout = "C", .kind = '1'},
           {.layout = "D", .kind = '9'},
           {.layout = "E", .kind = 'x', .screens = screenList({textEdit({.itemKind = '0'})})}}),
      result);
  ASSERT_EQ(result, 1) << error_;
  // A and B have equal screen records, so they share one object without any alias group.
  EXPECT_EQ(list->elementAtPosition(1)->fieldScreenList(),
            list->elementAtPosition(2)->fieldScreenList());
  for (int i : {3, 4}) {
    SCOPED_TRACE(i);
    const CScreenId* id = list->elementAtPosition(i);
    EXPECT_NE(id->kind(), 0);
    EXPECT_EQ(id->fieldScreenList(), nullptr);
    ASSERT_NE(id->messageScreenList(), nullptr);
    // Comparing with the identifier's own layout id shows that C and D each received their own
    // list.
    EXPECT_EQ(id->messageScreenList()->releaseCharacter(), id->layoutId());
  }
  EXPECT_EQ(list->elementAtPosition(5)->kind(), 0);
  // E is the only identifier here with a text edit of item kind 0, and that is enough for the
  // whole list to answer 1. The search also has to get past C and D, which have no field screen
  // list.
  EXPECT_EQ(list->elementAtPosition(5)->hasAnOptionInAScreenDefinition(), 1);
  EXPECT_EQ(list->hasAnOptionInAScreenDefinition(), 1);
}

TEST_F(ScreenIdTest, CheckRulesOwnCheckListsByDefault) {
  RuleRecordBuilder emptyChecks = RuleRecordBuilder("120").integer(0);
  // Builds the identifier field by field, so that both records carry the same empty check list and
  // condition and differ only in sorting code and literal.
  auto identifier = [&](const HString& sorting, const RuleRecordBuilder& condition) {
    return screenKey("S", sorting)
        .raw("0")
        .shared(emptyChecks)
        .text("")
        .shared(condition)
        .text("")
        .boolean(false)
        .shared(screenList({literal(sorting)}));
  };
  HString record = RuleRecordBuilder("201")
                       .integer(2)
                       .record(identifier("1", emptyCondition()))
                       .record(identifier("", emptyCondition()))
                       .integer(0);
  int result = 0;
  auto* list = read<CScreenIdList>(record, result);
  ASSERT_EQ(result, 1) << error_;
  // Equal records are read into one shared object, so changing it through one identifier would
  // affect the other.
  EXPECT_EQ(list->elementAtPosition(1)->onlyUsedWhenList(),
            list->elementAtPosition(2)->onlyUsedWhenList());
  HString error;
  // No checks and an empty condition: the conditional identifier serves.
  EXPECT_EQ(chosen(list->getScreenDefinition("S", reference_, context(), error)), "S/1");
}
