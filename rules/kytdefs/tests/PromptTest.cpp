// Prompts read from their records: code words of a table, the prompt exit's values, the
// perform-only-when condition that limits each, and the exit report.
#include <kytdefs/ExitUsage.h>
#include <kytdefs/Prompt.h>

#include <kytcheck/CheckContext.h>
#include <kytcheck/CheckList.h>
#include <kytcheck/CheckMessageAccess.h>

#include <kytprim/ClientRules.h>
#include <kytprim/Environment.h>
#include <kytprim/ExpressionList.h>
#include <kytprim/KytAPIFieldReference.h>
#include <kytprim/Literals.h>
#include <kytprim/RuleExits.h>
#include <kytprim/SortedData.h>

#include <testkit/RuleRecordBuilder.h>
#include <testkit/StorageRuleExits.h>
#include <testkit/TempDir.h>

#include "../../kytcheck/tests/CodeWordFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

using testkit::RuleRecordBuilder;

// Elements are written in postfix order: "!" becomes the operator record 113 and any other word an
// operand record 112 holding its name. {"NOTRUN", "!"} therefore writes a count of 2, the operand,
// then the negation, and is true because NOTRUN by itself is false. An empty vector writes a count
// of 0, which does not limit the prompt.
RuleRecordBuilder condition(const std::vector<std::string>& elements) {
  RuleRecordBuilder r("110");
  r.integer(static_cast<int>(elements.size()));
  for (const std::string& e : elements)
    r.shared(e == "!" ? RuleRecordBuilder("113") : RuleRecordBuilder("112").text(e));
  return r;
}

// A check list with a count of zero, so the names used in conditions have no check behind them and
// count as false.
RuleRecordBuilder noChecks() { return RuleRecordBuilder("120").integer(0); }

// The leading 0 marks a prompt that takes its values from a code word table, named by category and
// table. The tail of checks, text and condition is the same as in exitPrompt, and the order of the
// calls is the order in which the record is read.
RuleRecordBuilder codeWordPrompt(const std::string& category, const std::string& table,
                                 const std::vector<std::string>& when = {}) {
  return RuleRecordBuilder("192")
      .integer(0)
      .text(category)
      .text(table)
      .shared(noChecks())
      .text("")
      .shared(condition(when));
}

// The leading 1 marks a prompt answered by an exit; the exit number and its control data lines
// stand where the other kind has category and table.
RuleRecordBuilder exitPrompt(int number, const std::vector<HString>& lines,
                             const std::vector<std::string>& when = {}) {
  return RuleRecordBuilder("192")
      .integer(1)
      .integer(number)
      .lines(lines)
      .shared(noChecks())
      .text("")
      .shared(condition(when));
}

// The count must equal the number of records that follow, since the reader relies on it to find
// the end of the list.
RuleRecordBuilder promptList(const std::vector<RuleRecordBuilder>& prompts) {
  RuleRecordBuilder r("193");
  r.integer(static_cast<int>(prompts.size()));
  for (const RuleRecordBuilder& p : prompts) r.record(p);
  return r;
}

// One call of the prompt exit, kept so that a test can check which number and control data reached
// it.
struct ExitCall {
  int number;
  HString controlData;
};
// Both variables live outside the exit class because answerPrompt is const and PromptAccess keeps
// its exit object private. The fixture's constructor resets them, so no test sees the calls or the
// answer of an earlier one.
std::vector<ExitCall> exitCalls;
int exitAnswer = 1;

// The prompt exit records its calls and adds one value; the other exits are the rules storage's.
class ScriptedPromptExit : public testkit::StorageRuleExits {
public:
  int answerPrompt(int number, const HString& controlData, KytAPIMessageProcessing*, const HString&,
                   const KytAPIFieldReference&, ScreenPromptList& prompts,
                   HString& error) const override {
    exitCalls.push_back({number, controlData});
    // The value is added before the answer is looked at, so an answer of 0 still leaves it in the
    // list. ExitAnswersDecideTheFill depends on this order.
    prompts.push_back({"EXIT" + std::to_string(number), "from the exit"});
    if (exitAnswer == 0) error = "exit refused";
    return exitAnswer;
  }
};

// Hands the scripted exit to the prompts through the check context, whichever message is asked
// for.
class PromptAccess : public CheckMessageAccess {
public:
  const RuleExits& ruleExits(const DMessage*) override { return exits_; }

private:
  ScriptedPromptExit exits_;
};

// Sets up the environment, the code word categories and a CODES.CDT file in a temporary directory,
// from which the prompts read their tables. Records are then read through rules_, which also
// collects the exit and usage reports.
class PromptTest : public ::testing::Test {
protected:
  PromptTest() : block_(1 << 18) {
    // The environment works in block_, so the block has to exist before this call and stay until
    // the environment is cleared.
    SEnvironment(block_.data(), block_.size());
    codeWords_ = new CodeWordCategories(&rules_);
    exitCalls.clear();
    exitAnswer = 1;
    // The temporary stream closes at the end of this statement, so the file is complete before a
    // test reads a record that needs it.
    std::ofstream(tables_.file("CODES.CDT"), std::ios::binary)
        << codeWordFile(
               {codeWordTable("CHARGES",
                              {{"BEN", "Beneficiary"}, {"OUR", "Ours"}, {"SHA", "Shared"}}),
                codeWordTable("PRIORITY", {{"URGENT", "Urgent"}})})
               .std()
        << "\n";
  }
  ~PromptTest() override {
    // The categories go before the environment is cleared, and block_ is freed only afterwards, as
    // a member.
    delete codeWords_;
    SEnvironment().clear();
  }

  // Reads a record as a shared rule and returns its list, or null with whatever text the reader
  // left in error_. Positions count from 1, so a complete read ends one past the text: 40
  // characters leave position 41. A smaller value would mean that part of the record was not
  // consumed.
  CPromptList* read(const RuleRecordBuilder& record) {
    texts_.push_back(RuleRecordBuilder().shared(record).str());
    CPromptList* list = nullptr;
    int position = 1;
    error_ = HString();
    if (!extractSharedRule(list, texts_.back(), position, error_, rules_)) return nullptr;
    EXPECT_EQ(position, int(texts_.back().length()) + 1);
    return list;
  }
  // Joins value and description as "BEN=Beneficiary", so that one comparison checks content and
  // order together.
  static std::vector<std::string> values(const ScreenPromptList& prompts) {
    std::vector<std::string> out;
    for (const ScreenPrompt& p : prompts) out.push_back(p.value.std() + "=" + p.description.std());
    return out;
  }

  std::vector<char> block_;
  CodeWordCategories* codeWords_ = nullptr;
  PromptAccess access_;
  testkit::TempDir tables_;
  std::vector<HString> texts_;
  HString error_;
  KytAPIFieldReference reference_;
  DSortedDataList exitReport_, usage_, unused_;
  // This member must stay last: its initializer uses the path of tables_ and the addresses of the
  // three report lists, which have to be constructed before it and destroyed after it.
  DClientRules rules_{HString(tables_.path().string()),
                      nullptr,
                      nullptr,
                      &exitReport_,
                      nullptr,
                      &usage_,
                      nullptr,
                      &unused_,
                      nullptr,
                      nullptr,
                      nullptr};
};

TEST_F(PromptTest, PromptsOfferCodeWordsOrTheExitsValuesWhereTheyApply) {
  struct Case {
    const char* name;
    std::vector<RuleRecordBuilder> prompts;
    int has;
    std::vector<std::string> offered;
  };
  const Case cases[] = {
      {"no prompts", {}, 0, {}},
      {"code words in table order",
       {codeWordPrompt("CODES", "CHARGES")},
       1,
       {"BEN=Beneficiary", "OUR=Ours", "SHA=Shared"}},
      {"first limited by a false condition",
       {codeWordPrompt("CODES", "CHARGES", {"NOTRUN"}), codeWordPrompt("CODES", "PRIORITY")},
       1,
       {"URGENT=Urgent"}},
      {"only prompt false", {codeWordPrompt("CODES", "CHARGES", {"NOTRUN"})}, 0, {}},
      {"condition true",
       {codeWordPrompt("CODES", "PRIORITY", {"NOTRUN", "!"})},
       1,
       {"URGENT=Urgent"}},
      {"exit then code words",
       {exitPrompt(7, {"a", "b"}), codeWordPrompt("CODES", "PRIORITY")},
       1,
       {"EXIT7=from the exit", "URGENT=Urgent"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CPromptList* list = read(promptList(c.prompts));
    ASSERT_NE(list, nullptr) << error_;
    // An empty list and a list whose only prompt is ruled out by its condition both answer 0.
    // Filling from them is still a success: it returns 1 and adds nothing.
    EXPECT_EQ(list->hasAPrompt(CheckContext{access_}, reference_), c.has);
    ScreenPromptList prompts;
    EXPECT_EQ(list->fillPromptList(prompts, "value", CheckContext{access_}, reference_, error_), 1);
    EXPECT_EQ(values(prompts), c.offered);
    EXPECT_TRUE(error_.isEmpty()) << error_;
  }
  // A single call over all the cases shows that hasAPrompt does not run the exit; only filling
  // does.
  ASSERT_EQ(exitCalls.size(), 1u);
  EXPECT_EQ(exitCalls[0].number, 7);
  // Each control line ends with CR LF, the last one included, so {"a", "b"} arrives as six
  // characters.
  EXPECT_EQ(exitCalls[0].controlData, HString("a\r\nb\r\n"));
  // The keys are the category and the table. Reading the prompt records must have entered the
  // table as used and must not have left it among the unused ones.
  DSortedData used(0);
  used.setKey1("CODES");
  used.setKey2("CHARGES");
  EXPECT_TRUE(usage_.contains(used));
  EXPECT_FALSE(unused_.contains(used));
}

TEST_F(PromptTest, ExitAnswersDecideTheFill) {
  const CPromptList* list =
      read(promptList({exitPrompt(3, {"x"}), codeWordPrompt("CODES", "PRIORITY")}));
  ASSERT_NE(list, nullptr) << error_;
  // Answer 0 stops the fill and returns the exit's text. Answer 2 counts as success, so the code
  // words of PRIORITY follow the exit's value.
  for (int answer : {0, 2}) {
    SCOPED_TRACE(answer);
    exitAnswer = answer;
    ScreenPromptList prompts;
    error_ = HString();
    EXPECT_EQ(list->fillPromptList(prompts, "", CheckContext{access_}, reference_, error_),
              answer == 0 ? 0 : 1);
    // The values added before the failure stay; an answer of 2 goes on to the next prompt.
    const std::vector<std::string> expected =
        answer == 0 ? std::vector<std::string>{"EXIT3=from the exit"}
                    : std::vector<std::string>{"EXIT3=from the exit", "URGENT=Urgent"};
    EXPECT_EQ(values(prompts), expected);
    EXPECT_EQ(error_, answer == 0 ? HString("exit refused") : HString());
  }
}

TEST_F(PromptTest, RecordsShareTheirConditionsAndReportEachExitOnce) {
  const CPromptList* list = read(promptList(
      {exitPrompt(12, {"x"}, {"A"}), exitPrompt(12, {"y"}, {"A"}), exitPrompt(5, {}, {})}));
  ASSERT_NE(list, nullptr) << error_;
  ASSERT_EQ(list->count(), 3);
  // The first two prompts differ in their control data but have equal condition records, so both
  // must point to the same objects. These are pointer comparisons: equal content in separate
  // objects would fail.
  EXPECT_EQ(list->elementAtPosition(1)->performOnlyWhenList(),
            list->elementAtPosition(2)->performOnlyWhenList());
  EXPECT_EQ(list->elementAtPosition(1)->performOnlyWhenExpressionList(),
            list->elementAtPosition(2)->performOnlyWhenExpressionList());
  EXPECT_NE(list->elementAtPosition(1)->performOnlyWhenExpressionList(),
            list->elementAtPosition(3)->performOnlyWhenExpressionList());
  // Three prompts name only two exits, 12 and 5, and the repeated 12 adds no second line.
  EXPECT_EQ(exitReport_.numberOfElements(), 2u);
  DSortedData line(0);
  line.setKey1(getLiteral(394));
  // The exit number is padded with zeros to five digits, so 12 is looked up as 00012.
  line.setKey2("00012");
  EXPECT_TRUE(exitReport_.contains(line));
}

TEST_F(PromptTest, RecordsThatCannotBeReadFailTheList) {
  struct Case {
    const char* name;
    RuleRecordBuilder record;
    int number; // 0: no text
  };
  // Category and type are set before the reads because the two table cases expect the error
  // numbers meant for a known message.
  rules_.setMessageCategory("FIN");
  rules_.setMessageType("103");
  // A wrong record code fails without a text, here 194 in place of 193 for the list and 191 in
  // place of 192 for the prompt. A missing file or table fails with a numbered text.
  const Case cases[] = {
      {"list code", RuleRecordBuilder("194").integer(0), 0},
      {"prompt code",
       RuleRecordBuilder("193").integer(1).record(RuleRecordBuilder("191").integer(0)), 0},
      {"no code word file", promptList({codeWordPrompt("NOFILE", "CHARGES")}),
       kytmtg::codeWordTableOpenForMessage},
      {"no such table", promptList({codeWordPrompt("CODES", "OTHER")}),
       kytmtg::codeWordTableMissingForMessage},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    texts_.push_back(RuleRecordBuilder().shared(c.record).str());
    CPromptList* list = nullptr;
    int position = 1;
    error_ = HString();
    EXPECT_EQ(extractSharedRule(list, texts_.back(), position, error_, rules_), 0);
    if (c.number == 0) {
      EXPECT_TRUE(error_.isEmpty()) << error_;
    } else {
      // Only the number at the start is compared, so the wording of the message may change.
      EXPECT_TRUE(error_.startsWith("KYT" + std::to_string(c.number))) << error_;
    }
  }
}

} // namespace

namespace {

// Without a processing object behind the tree the rule exits have nothing to work on: no prompt
// is added, no create literal applies, a literal given stays and no imbedded type is determined.
TEST(CreateHelpLinks, ABareTreeAddsAndChangesNothing) {
  KytAPIFieldReference reference;
  HString error;
  // The list starts with an entry of its own, so that the test notices both an added value and a
  // cleared list.
  ScreenPromptList prompts{{"MINE", "my own"}};
  const RuleExits& exits = rulesStorageExits();
  EXPECT_EQ(exits.prompt(1, "", nullptr, "KytMPBody", reference, prompts, error), 1);
  ASSERT_EQ(prompts.size(), 1u);
  EXPECT_EQ(prompts[0].value, "MINE");
  // Starting at 7 shows that the exit really writes 0 and does not just leave the variable alone.
  int active = 7;
  EXPECT_EQ(
      exits.automaticFillForCreateActive(4, "", nullptr, "KytMPBody", reference, active, error), 1);
  EXPECT_EQ(active, 0);
  HString literal = "KEPT";
  EXPECT_EQ(
      exits.literalDisplayedInCreate(4, "", nullptr, "KytMPBody", reference, "R", literal, error),
      1);
  EXPECT_EQ(literal, "KEPT");
  HString category = "C", type = "T", version, release;
  EXPECT_EQ(exits.determineImbeddedMessageId(4, "", nullptr, "KytMPBody", reference, category, type,
                                             version, release, error),
            2);
  // The answer of 2 means that no type was determined; category and type must come back as they
  // were given.
  EXPECT_EQ(category + type, "CT");
  EXPECT_TRUE(error.isEmpty());
}

} // namespace
