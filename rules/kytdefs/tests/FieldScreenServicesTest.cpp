// The services a control gives the screen objects while the operator edits.
#include "ScreenRecords.h"

#include <kytdefs/FieldScreenList.h>

#include <kytcheck/CheckMessageAccess.h>

#include <kytrulex/CustomerExitEntryPoint.h>

#include <kytprim/Literals.h>

#include <testkit/ScopedEnv.h>
#include <testkit/StorageRuleExits.h>

#include <cstdlib>
#include <string>

using FieldScreenServicesTest = DefinitionsTest;

namespace {

// Positions count from 1. The result is used without a null check, so this suits only lists whose
// first control is a text edit.
const CFieldScreenTextEdit* onlyEdit(CFieldScreenList* list) {
  return list->elementAtPosition(1)->fieldScreenTextEdit();
}

// The comparison and expansion exits record their calls and answer as the test says, the prompt
// exit of the tests' prompt lists offers their pairs; the other exits are the rules storage's.
class RecordingExits : public testkit::StorageRuleExits {
public:
  int answerPrompt(int exit, const HString& controlData, KytAPIMessageProcessing* processing,
                   const HString& partName, const KytAPIFieldReference& reference,
                   ScreenPromptList& prompts, HString& error) const override {
    if (exit != testPromptExit)
      return rulesStorageExits().prompt(exit, controlData, processing, partName, reference, prompts,
                                        error);
    return promptsOfTheTests(controlData, prompts, error);
  }
  int answerComparison(int exit, const HString& controlData, const HString& first,
                       const HString& second, int& equal, HString& error) const override {
    // Recorded before the answer is chosen, so a refused call counts too; VerifyRetypeData expects
    // one entry for the failing exit as well. Both values share one string: "abc" and "ABC" become
    // "abc|ABC".
    DefinitionsTest::exitCalls.push_back({exit, controlData, first + HString("|") + second});
    if (!DefinitionsTest::exitResult) {
      // `equal` is left alone on refusal, which lets the test find its own -1 again after a failed
      // comparison.
      error = "comparison refused";
      return 0;
    }
    // Ignoring case tells this exit apart from the comparison made without an exit: "abc" and
    // "ABC" give 1 here and 0 there.
    equal = first.upperCased() == second.upperCased() ? 1 : 0;
    return 1;
  }
  int answerExpansion(int exit, const HString& controlData, KytAPIMessageProcessing*,
                      const HString&, const HString& value, const KytAPIFieldReference&,
                      HSequence<HString>& lines, HString& error) const override {
    DefinitionsTest::exitCalls.push_back({exit, controlData, value});
    // The lines are handed over even when the exit then refuses. The "exit fails" case depends on
    // this: it gives the line "x" and still expects "before", so lines of a failed exit must not
    // reach the caller's text.
    for (const HString& line : DefinitionsTest::exitLinesGiven) lines.add(line);
    if (!DefinitionsTest::exitResult) error = "expansion refused";
    return DefinitionsTest::exitResult;
  }
};

// The message access whose reads and rule exits record; a read gives readValue.
class RecordingAccess : public FixtureTreeAccess<CheckMessageAccess> {
public:
  int read(const DMessage*, const KytAPIFieldReference& reference, int&, HString& data) override {
    // Reads go into the same sequence as the exit calls, so a test can check their order. A
    // reference to data area 1 and subfield 2 is kept as "1/2" in the value.
    DefinitionsTest::exitCalls.push_back(
        {reference.option(), HString("read"),
         HString(std::to_string(reference.dataArea()) + "/") + reference.subfield()});
    data = readValue;
    return 1;
  }
  static inline HString readValue;

  // Has to be written out, because declaring the copy constructor, even as deleted, stops the
  // language from supplying a default one.
  RecordingAccess() = default;
  RecordingAccess(const RecordingAccess&) = delete;
  RecordingAccess& operator=(const RecordingAccess&) = delete;
  const RuleExits& ruleExits(const DMessage*) override { return exits_; }

private:
  RecordingExits exits_;
};

} // namespace

TEST_F(FieldScreenServicesTest, CharacterKeyPress) {
  // The set must be in place before the list is read, since reading looks it up by name. "Upper"
  // is the key that the text edit names, "Capitals" the description that the refusal text shows.
  useCharacterSets({RuleRecordBuilder("016")
                        .text("Upper")
                        .integer(0)
                        .text("Capitals")
                        .text("ABCDEFGHIJKLMNOPQRSTUVWXYZ")});
  struct Case {
    const char* name;
    char itemKind;
    bool upperCase;
    bool check;
    const char* typed;
    int result;
    const char* after;
  };
  // Upper-casing comes before the set check: "abc" passes a set of capitals because it has become
  // "ABC" by then, while "ab" without upper-casing is refused and left as typed. Item kind '0' is
  // upper-cased even with the flag off.
  const Case cases[] = {
      {"subfield keeps lower case", '1', false, false, "ab1", 1, "ab1"},
      {"upper-case subfield", '1', true, false, "ab1", 1, "AB1"},
      {"option is upper-cased", '0', false, false, "k", 1, "K"},
      {"checked and in the set", '1', true, true, "abc", 1, "ABC"},
      {"checked and outside the set", '1', false, true, "ab", 0, "ab"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int result = 0;
    auto* list = read<CFieldScreenList>(screenList({textEdit({.itemKind = c.itemKind,
                                                              .upperCase = c.upperCase,
                                                              .characterSetCheck = c.check,
                                                              .characterSet = "Upper"})}),
                                        result);
    ASSERT_EQ(result, 1) << error_;
    HString typed = c.typed;
    HString error;
    EXPECT_EQ(onlyEdit(list)->characterKeyPress(typed, error), c.result);
    EXPECT_EQ(typed, c.after);
    if (c.result) continue;
    EXPECT_NE(error.view().find("2169"), std::string_view::npos) << error;
    EXPECT_NE(error.view().find("Capitals"), std::string_view::npos) << error;
  }
}

TEST_F(FieldScreenServicesTest, VerifyRetypeData) {
  struct Case {
    const char* name;
    int verifyExit;
    int exitResult;
    const char* first;
    const char* second;
    int result;
    int equal;
  };
  // With exit number 0 the comparison minds case and calls no exit. Number 6 goes to
  // RecordingExits, and its refusal becomes the method's own result 0.
  const Case cases[] = {
      {"equal without exit", 0, 1, "ABC", "ABC", 1, 1},
      {"case differs without exit", 0, 1, "abc", "ABC", 1, 0},
      {"the exit compares", 6, 1, "abc", "ABC", 1, 1},
      {"the exit fails", 6, 0, "abc", "ABC", 0, -1},
  };
  RecordingAccess access;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The record is static and shared by the cases. Without clearing it, the count checked below
    // would include calls of earlier cases.
    exitCalls.clear();
    exitResult = c.exitResult;
    int result = 0;
    auto* list = read<CFieldScreenList>(
        screenList({textEdit({.verifyExit = c.verifyExit, .verifyControl = {"V"}})}), result);
    ASSERT_EQ(result, 1) << error_;
    // Neither answer is -1, so finding it afterwards proves that nothing was written.
    int equal = -1;
    HString error;
    EXPECT_EQ(
        onlyEdit(list)->verifyRetypeData(CheckContext{access}, c.first, c.second, equal, error),
        c.result);
    EXPECT_EQ(equal, c.equal);
    EXPECT_EQ(error, c.result ? "" : "comparison refused");
    ASSERT_EQ(exitCalls.size(), c.verifyExit ? 1u : 0u);
    if (c.verifyExit) {
      EXPECT_EQ(exitCalls[0].controlData, "V\r\n");
    }
  }
}

// Without a scripted access the comparison is the rules storage's exit: exit 11 compares amounts
// without their blanks, signs and end zeros, as the retyped amount of field 32A asks; other
// numbers have no rule.
TEST_F(FieldScreenServicesTest, VerifyRetypeDataByTheAmountComparison) {
  const char* build = std::getenv("KYT_TEST_BUILD_DIR");
  testkit::ScopedEnv library("KYT_PLUGIN_DIR",
                             (std::string(build ? build : ".") + "/lib/kyt").c_str());
  HString unused;
  customerUserExitEntryPoint("", unused, 1);
  // With exit 11, "1 250,00" and "001250," both come down to 1250 and are equal, while a minus
  // sign or a point in place of the comma makes the amounts differ. With number 0 the texts are
  // compared as they stand, so "1250,00" and "1250,0" differ.
  struct Case {
    int verifyExit;
    const char* first;
    const char* second;
    int result;
    int equal;
  } const cases[] = {
      {11, "1250,00", "1250,0", 1, 1},  {11, "1 250,00", "001250,", 1, 1},
      {11, "1250,00", "1250,01", 1, 0}, {11, "1250,00", "-1250,00", 1, 0},
      {11, "1250,00", "1250.00", 1, 0}, {12, "1250,00", "1250,00", 0, -1},
      {0, "1250,00", "1250,0", 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.verifyExit) + " " + c.first + " " + c.second);
    int result = 0;
    auto* list =
        read<CFieldScreenList>(screenList({textEdit({.verifyExit = c.verifyExit})}), result);
    ASSERT_EQ(result, 1) << error_;
    int equal = -1;
    HString error;
    EXPECT_EQ(onlyEdit(list)->verifyRetypeData(context(), c.first, c.second, equal, error),
              c.result);
    EXPECT_EQ(equal, c.equal);
    // The 12 in the expected message is fixed, as exit 12 is the one failing case; another failing
    // number would need its own.
    EXPECT_EQ(error, c.result ? HString() : getErrorMessage("kytmp", 2154, {HString("12")}));
  }
  customerUserExitEntryPoint("", unused, 1);
}

TEST_F(FieldScreenServicesTest, PromptsOfferedByKind) {
  struct Case {
    const char* name;
    TextEditSpec spec;
    int hasAPrompt;
    std::vector<std::string> prompts;
    int result;
  };
  // An option control turns each letter of "AKD" into a prompt without a description, hence "A:",
  // "K:", "D:" in the order given. An empty prompt list counts as no prompt, while a failing one
  // still counts as a prompt and fails only when it is filled.
  const Case cases[] = {
      {"option offers its letters", {.itemKind = '0'}, 1, {"A:", "K:", "D:"}, 1},
      {"no prompt", {.promptKind = 0}, 0, {}, 1},
      {"prompt exit", {.promptKind = 2, .promptExit = 1}, 1, {}, 1},
      {"prompt list",
       {.promptKind = 1, .prompts = {{"OUR", "Ours"}, {"SHA", "Shared"}}},
       1,
       {"OUR:Ours", "SHA:Shared"},
       1},
      {"empty prompt list", {.promptKind = 1, .prompts = {}}, 0, {}, 1},
      {"failing prompt list", {.promptKind = 1, .prompts = {{"FAIL", ""}}}, 1, {}, 0},
  };
  RecordingAccess access;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int result = 0;
    auto* list = read<CFieldScreenList>(screenList({textEdit(c.spec)}), result);
    ASSERT_EQ(result, 1) << error_;
    const CFieldScreenTextEdit* edit = onlyEdit(list);
    EXPECT_EQ(edit->hasAPrompt(CheckContext{access}, reference_), c.hasAPrompt);
    ScreenPromptList prompts;
    HString error;
    EXPECT_EQ(
        edit->fillPromptList(prompts, "value", "AKD", CheckContext{access}, reference_, error),
        c.result);
    std::vector<std::string> shown;
    for (const ScreenPrompt& p : prompts)
      shown.push_back((p.value + HString(":") + p.description).std());
    EXPECT_EQ(shown, c.prompts);
  }
}

TEST_F(FieldScreenServicesTest, ExpansionText) {
  struct Case {
    const char* name;
    ExpansionSpec spec;
    std::vector<HString> lines;
    int exitResult;
    const char* value;
    int result;
    const char* text;
  };
  // Result 1 does not mean that the text was replaced: an exit without lines and a value without a
  // matching prompt both succeed and leave "before". With height 3, five lines are cut to
  // "1\r\n2\r\n3", with no line end after the last.
  const Case cases[] = {
      {"exit lines cut at the height",
       {.kind = 0, .exit = 3, .common = {.height = 3}},
       {"1", "2", "3", "4", "5"},
       1,
       "v",
       1,
       "1\r\n2\r\n3"},
      {"fewer lines than the height",
       {.kind = 0, .exit = 3, .common = {.height = 3}},
       {"only"},
       1,
       "v",
       1,
       "only"},
      {"exit gives no lines", {.kind = 0, .exit = 3}, {}, 1, "v", 1, "before"},
      {"exit fails", {.kind = 0, .exit = 3}, {"x"}, 0, "v", 0, "before"},
      {"prompt matches the value",
       {.kind = 1, .prompts = {{"BEN", "Beneficiary"}, {"OUR", "Ours"}}},
       {},
       1,
       "OUR",
       1,
       "Ours"},
      {"no prompt matches",
       {.kind = 1, .prompts = {{"BEN", "Beneficiary"}}},
       {},
       1,
       "SHA",
       1,
       "before"},
      {"prompt list fails", {.kind = 1, .prompts = {{"FAIL", ""}}}, {}, 1, "SHA", 0, "before"},
  };
  RecordingAccess access;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    exitCalls.clear();
    exitLinesGiven = c.lines;
    exitResult = c.exitResult;
    RecordingAccess::readValue = c.value;
    int result = 0;
    auto* list = read<CFieldScreenList>(screenList({expansion(c.spec)}), result);
    ASSERT_EQ(result, 1) << error_;
    HString text = "before";
    HString error;
    EXPECT_EQ(list->elementAtPosition(1)->fieldScreenExpansion()->getExpansionData(
                  reference_, CheckContext{access}, text, error),
              c.result);
    EXPECT_EQ(text, c.text);
    ASSERT_FALSE(exitCalls.empty());
    EXPECT_EQ(exitCalls[0].value, "1/2"); // the control's data area and subfield were read
    if (c.spec.kind == 0) {
      // The value is read first and then passed to the exit, so the exit's call is the second
      // entry. For prompt lists the number of calls is left open.
      ASSERT_EQ(exitCalls.size(), 2u);
      EXPECT_EQ(exitCalls[1].exit, 3);
      EXPECT_EQ(exitCalls[1].value, c.value);
    }
  }
}
