// Reading field screen definitions: each control kind with and without its conditional fields,
// the common part, shared sub-rules, the exit usage report and the related expansion keys.
#include "ScreenRecords.h"

#include <kytdefs/FieldScreenList.h>
#include <kytdefs/RelatedExpansionControl.h>

#include <kytcheck/CheckCrossFieldUser.h>
#include <kytcheck/CheckList.h>

#include <kytprim/BufferPair.h>
#include <kytprim/CharacterSet.h>
#include <kytprim/ExpressionList.h>

using FieldScreenTest = DefinitionsTest;

TEST_F(FieldScreenTest, LiteralWithItsCommonPart) {
  // The numbers differ where they can, so that two fields read in the wrong order would show.
  // Editable is 1 here, which is not the conditional kind, so both condition lists are expected to
  // be null further down.
  CommonSpec common{.column = 4,
                    .line = 2,
                    .printLine = 3,
                    .height = 1,
                    .width = 20,
                    .editable = 1,
                    .redetermine = true,
                    .rebuild = true,
                    .related = {{3, 12, 2}}};
  int result = 0;
  auto* list = read<CFieldScreenList>(screenList({literal("Value Date", 1, common)}), result);
  ASSERT_EQ(result, 1) << error_;
  // The read position counts from 1. Standing one past the text's length shows that the whole
  // record was used up, with nothing left over.
  EXPECT_EQ(position_, int(text_.length()) + 1);
  ASSERT_EQ(list->count(), 1);
  const CFieldScreenPointer& entry = *list->elementAtPosition(1);
  ASSERT_EQ(entry.kind(), 0);
  const CFieldScreenLiteral* lit = entry.fieldScreenLiteral();
  ASSERT_NE(lit, nullptr);
  // Asking an entry for a kind it does not hold gives null, so callers can use these accessors as
  // a test of the kind.
  EXPECT_EQ(entry.fieldScreenTextEdit(), nullptr);
  EXPECT_EQ(lit->literal(), "Value Date");
  EXPECT_EQ(lit->alignment(), 1);
  EXPECT_EQ(lit->fromLiteralList(), 0);
  EXPECT_EQ(lit->unusedFlag(), 1);
  EXPECT_EQ(lit->literalIndex(), 2);
  EXPECT_EQ(
      (std::vector<int>{lit->column(), lit->line(), lit->printLine(), lit->height(), lit->width()}),
      (std::vector<int>{4, 2, 3, 1, 20}));
  EXPECT_EQ(entry.editable(), 1);
  EXPECT_EQ(entry.height(), 1);
  EXPECT_EQ(entry.determineMessageTypeForImbeddedMessagesWhenChanged(), 1);
  EXPECT_EQ(entry.rebuildWhenChanged(), 1);
  EXPECT_EQ(lit->conditionalEditableList(), nullptr);
  EXPECT_EQ(lit->conditionalEditableExpressionList(), nullptr);
  const CRelatedExpansionControlList* related = lit->relatedExpansionControls();
  ASSERT_NE(related, nullptr);
  ASSERT_EQ(related->count(), 1);
  // The key is two numbers, each padded with zeros to five digits: 3 and 12 give "00003" and
  // "00012". The third number of the entry, 2, is the screen offset and is not part of the key.
  EXPECT_EQ(related->elementAtPosition(1)->getKey(), "0000300012");
  EXPECT_EQ(related->elementAtPosition(1)->screenOffset(), 2);
  EXPECT_EQ(related->elementWithKey(HString("0000300012")), related->elementAtPosition(1));
  // This key differs from the stored one in its last digit alone, so a lookup that compared just
  // the first number would be caught.
  EXPECT_EQ(related->elementWithKey(HString("0000300013")), nullptr);
  EXPECT_EQ(list->hasAnOptionInAScreenDefinition(), 0);
}

TEST_F(FieldScreenTest, ConditionallyEditableControlReadsItsChecksAndCondition) {
  // Editable 3 is the kind that carries checks and a condition in the record; with the 1 of the
  // test above, neither list exists.
  CommonSpec common{.editable = 3, .checks = {"C1=1"}, .condition = {"C1"}};
  int result = 0;
  // The plain literal at the end proves that reading stopped exactly behind the conditional part:
  // "y" comes out right only if the checks and the condition were fully consumed.
  auto* list = read<CFieldScreenList>(screenList({literal("x", 0, common), literal("y")}), result);
  ASSERT_EQ(result, 1) << error_;
  const CFieldScreen* first = list->elementAtPosition(1)->fieldScreen();
  ASSERT_NE(first->conditionalEditableList(), nullptr);
  ASSERT_NE(first->conditionalEditableExpressionList(), nullptr);
  EXPECT_EQ(first->conditionalEditableExpressionList()->count(), 1);
  ASSERT_EQ(first->conditionalEditableList()->count(), 1);
  const CCheckPointer& check = *first->conditionalEditableList()->elementAtPosition(1);
  ASSERT_NE(check.checkCrossFieldUser(), nullptr);
  EXPECT_EQ(check.checkCrossFieldUser()->id(), "C1");
  // The check "C1=1" is split at the equals sign: "C1" becomes the id, and "1" the control data,
  // closed by CR LF.
  EXPECT_EQ(check.checkCrossFieldUser()->exitControlData(), "1\r\n");
  EXPECT_EQ(list->elementAtPosition(2)->fieldScreenLiteral()->literal(), "y");
}

TEST_F(FieldScreenTest, TextEditFieldsByPromptKindAndCreateFill) {
  struct Case {
    const char* name;
    TextEditSpec spec;
  };
  // The prompt kind and the create fill decide which further fields the record holds. A case names
  // only the fields its kinds call for, so each conditional branch is read once with its data
  // present.
  const Case cases[] = {
      {"no prompt, no create fill", {.itemKind = '1', .dataArea = 2, .subfield = 3}},
      {"prompt list and appends",
       {.promptKind = 1, .prompts = {{"A", "first"}}, .promptAppends = true}},
      {"prompt exit",
       {.promptKind = 2, .promptExit = 7, .promptControl = {"P"}, .promptAppends = false}},
      {"create fill literal",
       {.createFill = 2, .createLiteral = "LIT", .activeExit = 4, .activeControl = {"A"}}},
      {"create fill index", {.createFill = 3, .createIndex = 5}},
      {"create fill exit",
       {.createFill = 4, .createExit = 9, .createControl = {"C"}, .activeExit = 0}},
      {"create fill 1 reads only the active exit",
       {.createFill = 1, .activeExit = 6, .activeControl = {"X"}}},
      {"edit and verify exits",
       {.itemKind = '2',
        .modeValue = 4,
        .editExit = 3,
        .editControl = {"E"},
        .verifyExit = 2,
        .verifyControl = {"V"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int result = 0;
    // A literal behind the text edit shows that the edit's record was read to its end.
    auto* list = read<CFieldScreenList>(screenList({textEdit(c.spec), literal("after")}), result);
    ASSERT_EQ(result, 1) << error_;
    const CFieldScreenTextEdit* edit = list->elementAtPosition(1)->fieldScreenTextEdit();
    ASSERT_NE(edit, nullptr);
    // All getters are compared in all cases, also for fields that the case leaves out. The
    // defaults in TextEditSpec therefore have to agree with what the reader reports for a field
    // that is not in the record.
    const TextEditSpec& s = c.spec;
    // The record holds the item kind as a digit character while the getter gives a number, so '2'
    // is expected as 2.
    EXPECT_EQ(edit->itemKind(), s.itemKind - '0');
    EXPECT_EQ(edit->dataArea(), s.dataArea);
    EXPECT_EQ(edit->subfield(), s.subfield);
    EXPECT_EQ(edit->modeValue(), s.modeValue);
    EXPECT_EQ(edit->editExit(), s.editExit);
    EXPECT_EQ(edit->verifyExit(), s.verifyExit);
    EXPECT_EQ(edit->promptKind(), s.promptKind);
    EXPECT_EQ(edit->promptExit(), s.promptExit);
    EXPECT_EQ(edit->promptAppends(), s.promptAppends ? 1 : 0);
    // The pointer getters tell an absent part from an empty one. A prompt list exists for prompt
    // kind 1 alone, and the create literal below for create fill 2 alone.
    EXPECT_EQ(edit->promptList() != nullptr, s.promptKind == 1);
    EXPECT_EQ(edit->createFill(), s.createFill);
    EXPECT_EQ(edit->literalUsedInCreate(), s.createLiteral);
    EXPECT_EQ(edit->literalUsedInCreatePointer() != nullptr, s.createFill == 2);
    EXPECT_EQ(edit->createLiteralIndex(), s.createIndex);
    EXPECT_EQ(edit->createLiteralExit(), s.createExit);
    EXPECT_EQ(edit->createFillActiveExit(), s.activeExit);
    // This control data belongs to any create fill other than 0. It is there even when the active
    // exit's number is 0, as in the "create fill exit" case.
    EXPECT_EQ(edit->filledInCreateIsCustomizableByExitControlDataPointer() != nullptr,
              s.createFill != 0);
    EXPECT_EQ(edit->shortFlyOverHelp(), "short");
    EXPECT_EQ(edit->longFlyOverHelp(), "long");
    // Holds because none of the cases uses item kind '0'; adding one would make this expectation
    // wrong.
    EXPECT_EQ(edit->isAnOptionDefinition(), 0);
    EXPECT_EQ(list->elementAtPosition(2)->fieldScreenLiteral()->literal(), "after");
  }
}

TEST_F(FieldScreenTest, OptionControlMakesTheListHaveAnOption) {
  int result = 0;
  // The option stands second, so a search that looked at the first control alone would miss it.
  auto* list =
      read<CFieldScreenList>(screenList({literal("x"), textEdit({.itemKind = '0'})}), result);
  ASSERT_EQ(result, 1) << error_;
  EXPECT_EQ(list->elementAtPosition(2)->isAnOptionDefinition(), 1);
  EXPECT_EQ(list->hasAnOptionInAScreenDefinition(), 1);
}

TEST_F(FieldScreenTest, ExpansionAndListBox) {
  int result = 0;
  auto* list = read<CFieldScreenList>(
      screenList(
          {expansion({.dataArea = 2, .subfield = 3, .kind = 0, .exit = 4, .control = {"CTL"}}),
           expansion({.kind = 1, .prompts = {{"A", "a"}}}),
           listBox({.dataArea = 1,
                    .subfield = 2,
                    .values = {{"B", "Ben"}, {"O", "Ours"}},
                    .fullHeight = true,
                    .editExit = 5,
                    .editControl = {"L"}})}),
      result);
  ASSERT_EQ(result, 1) << error_;
  const CFieldScreenExpansion* byExit = list->elementAtPosition(1)->fieldScreenExpansion();
  ASSERT_NE(byExit, nullptr);
  EXPECT_EQ(byExit->dataArea(), 2);
  EXPECT_EQ(byExit->subfield(), 3);
  EXPECT_EQ(byExit->expansionExit(), 4);
  EXPECT_EQ(byExit->expansionExitControlData(), "CTL\r\n");
  // The two expansion kinds exclude each other: kind 0 has an exit with control data and no prompt
  // list, kind 1 has the prompt list and a null control data pointer.
  EXPECT_EQ(byExit->promptList(), nullptr);
  const CFieldScreenExpansion* byPrompts = list->elementAtPosition(2)->fieldScreenExpansion();
  EXPECT_NE(byPrompts->promptList(), nullptr);
  EXPECT_EQ(byPrompts->expansionExitControlDataPointer(), nullptr);
  const CFieldScreenListBox* box = list->elementAtPosition(3)->fieldScreenListBox();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(list->elementAtPosition(3)->kind(), 3);
  EXPECT_EQ(box->fullHeight(), 1);
  EXPECT_EQ(box->editExit(), 5);
  ASSERT_NE(box->values(), nullptr);
  ASSERT_EQ(box->values()->count(), 2);
  // The first string of a pair is the value and the second its description. The pairs keep the
  // order in which they were given.
  EXPECT_EQ(box->values()->elementAtPosition(1)->string1(), "B");
  EXPECT_EQ(box->values()->elementAtPosition(1)->string2(), "Ben");
  EXPECT_EQ(box->shortFlyOverHelp(), "short");
}

TEST_F(FieldScreenTest, IdenticalSubRulesAreBuiltOnce) {
  // The help texts differ, so the two edits are different records as a whole and only their prompt
  // lists are alike.
  auto prompting = [](const HString& help) {
    return textEdit({.promptKind = 1, .prompts = {{"A", "a"}}, .shortHelp = help});
  };
  int result = 0;
  auto* list = read<CFieldScreenList>(
      screenList({prompting("one"), prompting("two"), listBox({.values = {{"1", "x"}}}),
                  listBox({.values = {{"1", "x"}}}), literal("a", 0, {.related = {{1, 2, 1}}}),
                  literal("b", 0, {.related = {{1, 2, 1}}})}),
      result);
  ASSERT_EQ(result, 1) << error_;
  // Pointers are compared here, not contents. Equal sub-rules are one object with several users,
  // so whatever changed it through one control would change it for the others too.
  EXPECT_EQ(list->elementAtPosition(1)->fieldScreenTextEdit()->promptList(),
            list->elementAtPosition(2)->fieldScreenTextEdit()->promptList());
  EXPECT_EQ(list->elementAtPosition(3)->fieldScreenListBox()->values(),
            list->elementAtPosition(4)->fieldScreenListBox()->values());
  EXPECT_EQ(list->elementAtPosition(5)->fieldScreen()->relatedExpansionControls(),
            list->elementAtPosition(6)->fieldScreen()->relatedExpansionControls());
}

TEST_F(FieldScreenTest, ExitsMetAreReportedOnce) {
  int result = 0;
  read<CFieldScreenList>(screenList({textEdit({.editExit = 3}), textEdit({.editExit = 3}),
                                     textEdit({.editExit = 0, .promptKind = 2, .promptExit = 0}),
                                     expansion({.kind = 0, .exit = 12}), listBox({.editExit = 0}),
                                     listBox({.editExit = 4})}),
                         result);
  ASSERT_EQ(result, 1) << error_;
  // Edit exit 3 is met twice and listed once. An edit exit of 0 is left out, whereas a prompt exit
  // of 0 is listed, since prompt kind 2 already says that there is an exit. Exits of list boxes
  // and text edits share the heading "Edit", and the lines come sorted: the last control's "Edit
  // 00004" stands second.
  EXPECT_EQ(exitLines(), (std::vector<std::string>{"Edit 00003", "Edit 00004", "Expansion 00012",
                                                   "Prompt User Window 00000"}));
}

TEST_F(FieldScreenTest, CharacterSetOfATextEdit) {
  useCharacterSets(
      {RuleRecordBuilder("016").text("Numeric").integer(0).text("Digits").text("0123456789")});
  struct Case {
    const char* name;
    bool check;
    const char* key;
    int result;
    bool found;
  };
  // The check flag decides whether a missing set matters. Without it an unknown name is accepted
  // and the edit simply has a null character set, so users of characterSet() have to allow for
  // null.
  const Case cases[] = {
      {"known set, checked", true, "Numeric", 1, true},
      {"known set, not checked", false, "Numeric", 1, true},
      {"unknown set, not checked", false, "Nothing", 1, false},
      {"unknown set, checked", true, "Nothing", 0, false},
  };
  // These three values serve the error text, which has to say where the unknown set was named: the
  // category, then the field name and option as "SW32 A".
  rules_.setFieldCategory("SWIFTF");
  rules_.setFieldName("SW32");
  rules_.setOption("A");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int result = 0;
    auto* list = read<CFieldScreenList>(
        screenList({textEdit({.characterSetCheck = c.check, .characterSet = c.key})}), result);
    ASSERT_EQ(result, c.result);
    if (!c.result) {
      EXPECT_NE(error_.view().find("9304"), std::string_view::npos) << error_;
      EXPECT_NE(error_.view().find("SWIFTF"), std::string_view::npos) << error_;
      EXPECT_NE(error_.view().find("SW32 A"), std::string_view::npos) << error_;
      EXPECT_NE(error_.view().find("Nothing"), std::string_view::npos) << error_;
      // A failed read has no list to look at, so the check of the edit below must be skipped.
      continue;
    }
    EXPECT_EQ(list->elementAtPosition(1)->fieldScreenTextEdit()->characterSet() != nullptr,
              c.found);
  }
}

TEST_F(FieldScreenTest, WrongRecordCodesRejectWithoutAText) {
  RuleRecordBuilder good = literal("x");
  // Replaces the first three characters of a good literal record, which are its code. The new
  // codes are three characters long as well, so the length written before the record stays true
  // and the code is the only thing wrong.
  auto withControlCode = [&](const char* code) {
    return RuleRecordBuilder("210")
        .integer(1)
        .integer(int(good.length()))
        .raw(code)
        .raw(good.str().view().substr(3));
  };
  // Writes the literal by hand up to its common part, so that a faulty common part can be put in
  // its place.
  auto literalWithCommon = [](const RuleRecordBuilder& common) {
    return screenList({RuleRecordBuilder("212")
                           .boolean(false)
                           .boolean(false)
                           .raw("0")
                           .text("x")
                           .integer(1)
                           .record(common)});
  };
  auto commonWithRelated = [](const RuleRecordBuilder& related) {
    RuleRecordBuilder common("211");
    common.integer(1).integer(1).integer(1).integer(1).integer(1).integer(2).boolean(false).boolean(
        false);
    // The lambda's deduced return type is a value, so the result is a copy and does not refer to
    // the local `common`.
    return common.shared(related);
  };
  struct Case {
    const char* name;
    HString record;
  };
  // Each record is wrong at one level: the list, a control, the common part, the related list or
  // an entry in it. Code 211 is right for a common part but refused where a control is expected,
  // so a known code in the wrong place does not pass.
  const Case cases[] = {
      {"list code", RuleRecordBuilder("211").integer(0)},
      {"control code 211", withControlCode("211")},
      {"control code 205", withControlCode("205")},
      {"control code 999", withControlCode("999")},
      {"common part code", literalWithCommon(RuleRecordBuilder("219"))},
      {"related list code",
       literalWithCommon(commonWithRelated(RuleRecordBuilder("207").integer(0)))},
      {"related entry code",
       literalWithCommon(commonWithRelated(
           RuleRecordBuilder("206").integer(1).code("204").text("").integer(1).integer(1).integer(
               1)))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts at 1 so that the 0 checked below must have been written by the read itself.
    int result = 1;
    read<CFieldScreenList>(c.record, result);
    EXPECT_EQ(result, 0);
    // A wrong code is reported by the result alone. A caller cannot count on an error text here,
    // unlike with the unknown character set, where message 9304 is given.
    EXPECT_TRUE(error_.isEmpty()) << error_;
  }
}

TEST_F(FieldScreenTest, RelatedExpansionLookupsOnEmptyAndSingleLists) {
  int result = 0;
  auto* empty = read<CRelatedExpansionControlList>(relatedList({}), result);
  ASSERT_EQ(result, 1);
  EXPECT_EQ(empty->containsElementWithKey(HString("0000100001")), 0);
  // The entries stand in ascending order of their keys. The pair 10 and 0 gives "0001000000",
  // which shows that both halves are padded, and a second number of 0 is a valid one.
  auto* several = read<CRelatedExpansionControlList>(
      relatedList({{1, 1, 1}, {1, 5, 2}, {2, 0, 3}, {10, 0, 4}}), result);
  ASSERT_EQ(result, 1);
  for (const auto& [key, offset] : std::vector<std::pair<const char*, int>>{
           {"0000100001", 1}, {"0000100005", 2}, {"0000200000", 3}, {"0001000000", 4}}) {
    SCOPED_TRACE(key);
    const CRelatedExpansionControl* found = several->elementWithKey(HString(key));
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->screenOffset(), offset);
  }
  // The first missing key would fall between two stored ones, the second behind the last, so a
  // search has to end properly in both places.
  EXPECT_EQ(several->containsElementWithKey(HString("0000100002")), 0);
  EXPECT_EQ(several->containsElementWithKey(HString("9999999999")), 0);
}
