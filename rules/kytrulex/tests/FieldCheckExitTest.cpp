// The subfield and cross-field check exits: the customer exit first, then the built-in rule of
// the number, through the stand-in and the default customer library.
#include "RuleExitFixture.h"

#include "../SubfieldCheck.h"

#include <kytrulex/CreationAndReadExits.h>
#include <kytrulex/CustomerExitEntryPoint.h>
#include <kytrulex/CrossFieldCheckExit.h>
#include <kytrulex/SubfieldCheckExit.h>

#include <kytprim/Literals.h>

#include <testkit/CommFixture.h>
#include <testkit/ScopedEnv.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace rulex_test;

// The fake processing object, whose reads also tell the last data area present in the field.
class DataAreaProcessing : public RecordingProcessing {
public:
  int readMessageData(int& reasonCode, const HString& part, KytAPIFieldReference& reference,
                      KytAPIMessageManipulationReport& report, HString& data) override {
    const int read =
        RecordingProcessing::readMessageData(reasonCode, part, reference, report, data);
    report.setLastDataArea(lastDataArea);
    return read;
  }
  int lastDataArea = 0;
};

class FieldCheckExitTest : public RuleExitTest {
protected:
  struct Outcome {
    int result;
    int verdict;
    HString text;
  };
  Outcome subfield(int rule, const HString& control, const HString& value) {
    Outcome o{0, 1, HString()};
    o.result = KytXSubfieldCheck(rule, control, fake_.processing(), "KytMPBody", value,
                                 fieldReference("SW41D"), o.verdict, o.text);
    return o;
  }
  Outcome crossField(int rule, const HString& control) {
    Outcome o{0, 7, HString()};
    DeferredText text;
    o.result = KytXCrossFieldCheck(rule, control, areas_.processing(), "KytMPBody", o.verdict, text,
                                   reference_);
    o.text = text.text();
    return o;
  }

  DataAreaProcessing areas_;
  KytAPIFieldReference reference_ = fieldReference("SW50", 2);
};

TEST_F(FieldCheckExitTest, BuiltInSubfieldRulesJudgeTheValueByTheControlData) {
  testkit::ScopedEnv variable("KYT_TEST_RULE_SETTING", "Yes");
  struct Case {
    int rule;
    const char* control;
    std::string value;
    int verdict;
  } const cases[] = {
      {15, "35", std::string(35, ' '), 1},
      {15, "35", std::string(36, ' '), 0},
      {15, "", "\r\n  ", 1},
      {15, "abc", "", 1},
      {15, "abc", " ", 0},
      {15, "-1\r\nmore", std::string(50, ' '), 1},
      {20, "5", "ABCD    ", 1},
      {20, "5", "ABCDE   ", 0},
      {20, "0", " X", 0},
      {20, "9", "ABC", 1},
      {21, "", "ONE LINE", 0},
      {21, "", "A\r\n:B", 0},
      {21, "", "A\r\n-B", 0},
      {21, "", "A\r\n B", 1},
      {21, "", "A\r\n", 1},
      {99, "kyt_test_rule_setting\r\nyes", "", 1},
      {99, "kyt_test_rule_setting\r\nno", "", 0},
      {99, "kyt_test_rule_setting", "", 0},
      {99, "kyt_test_rule_setting\r\nyes\r\nx", "", 0},
      {99, "kyt_test_rule_unset\r\n\r\n", "", 1},
      {99, "kyt_test_rule_unset\r\nx", "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.rule) + " [" + c.control + "] [" + c.value + "]");
    const Outcome o = subfield(c.rule, c.control, c.value);
    EXPECT_EQ(o.result, 1);
    EXPECT_EQ(o.verdict, c.verdict);
    EXPECT_TRUE(o.text.isEmpty()) << o.text;
  }
}

// A number without a rule ran and rejects the value, naming the number.
TEST_F(FieldCheckExitTest, ASubfieldRuleNumberWithoutARuleRejectsTheValue) {
  for (int rule : {4, 0, -3, 100}) {
    const Outcome o = subfield(rule, "", "X");
    EXPECT_EQ(o.result, 1) << rule;
    EXPECT_EQ(o.verdict, 0) << rule;
    EXPECT_EQ(o.text, getErrorMessage("kytmp", 2156, {HString(rule)}));
  }
}

// The customer's answer decides first: 1 its outputs stand (the preset verdict too), 0 the
// check is not carried out, any other value the built-in rule runs.
TEST_F(FieldCheckExitTest, TheCustomerExitHasTheFirstSayOverASubfieldRule) {
  answer(1);
  Outcome o = subfield(4, "", "X");
  EXPECT_EQ(o.result, 1);
  EXPECT_EQ(o.verdict, 1);
  EXPECT_TRUE(o.text.isEmpty());
  answer(0);
  EXPECT_EQ(subfield(20, "", "").result, 0);
  answer(5);
  o = subfield(20, "", "X");
  EXPECT_EQ(o.result, 1);
  EXPECT_EQ(o.verdict, 0);
  useNoLibrary();
  o = subfield(20, "", "");
  EXPECT_EQ(o.result, 0);
  EXPECT_FALSE(o.text.isEmpty());
  useDefaultLibrary();
  EXPECT_EQ(subfield(20, "", "").verdict, 1);
}

// Rule 14 reads the check's own field at the lowest data area and tests the last data area
// present against the range.
TEST_F(FieldCheckExitTest, CrossFieldRule14TestsTheLastDataAreaPresent) {
  areas_.put("KytMPBody SW50 2 0 1 1", "X");
  struct Case {
    const char* control;
    int lastDataArea;
    int verdict;
  } const cases[] = {
      {"1\r\n4", 3, 1},
      {"1\r\n4", 5, 0},
      {"1\r\n4\r\n", 4, 1},
      {"1\r\n1", 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.control);
    areas_.lastDataArea = c.lastDataArea;
    areas_.reads.clear();
    const Outcome o = crossField(14, c.control);
    EXPECT_EQ(o.result, 1) << o.text;
    EXPECT_EQ(o.verdict, c.verdict);
    EXPECT_EQ(areas_.reads, std::vector<std::string>{"KytMPBody SW50 2 0 1 1"});
    EXPECT_EQ(reference_, fieldReference("SW50", 2));
  }
  // No data area at all: only the range 0 to 0 holds.
  areas_.put("KytMPBody SW50 2 0 0 1", "");
  areas_.lastDataArea = 0;
  EXPECT_EQ(crossField(14, "0\r\n0").verdict, 1);
}

TEST_F(FieldCheckExitTest, CrossFieldRuleFailuresAreNotCarriedOut) {
  const HString rejected = "Cross Field Exit 14, invalid parameters passed";
  struct Case {
    int rule;
    const char* control;
    HString text;
  } const cases[] = {
      {14, "2\r\n1", rejected},
      {14, "1", rejected},
      {14, "1\r\n2\r\n3", rejected},
      {14, "a\r\n2", rejected},
      {14, "\r\n2", rejected},
      {14, "", rejected},
      {14, "1\r\n4", getErrorMessage("kytmp", 2146)},
      {4, "", getErrorMessage("kytmp", 2155, {"4"})},
      {16, "", getErrorMessage("kytmp", 2155, {"16"})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.rule) + " " + c.control);
    const Outcome o = crossField(c.rule, c.control);
    EXPECT_EQ(o.result, 0);
    EXPECT_EQ(o.verdict, 0);
    EXPECT_EQ(o.text, c.text);
    EXPECT_EQ(reference_, fieldReference("SW50", 2));
  }
}

TEST_F(FieldCheckExitTest, TheCustomerExitHasTheFirstSayOverACrossFieldRule) {
  answer(1);
  Outcome o = crossField(4, "");
  EXPECT_EQ(o.result, 1);
  EXPECT_EQ(o.verdict, 7);
  EXPECT_EQ(reference_, fieldReference("SW50", 2));
  answer(0);
  EXPECT_EQ(crossField(14, "1\r\n4").result, 0);
  EXPECT_TRUE(areas_.reads.empty());
  useNoLibrary();
  o = crossField(14, "1\r\n4");
  EXPECT_EQ(o.result, 0);
  EXPECT_FALSE(o.text.isEmpty());
  EXPECT_TRUE(areas_.reads.empty());
  useDefaultLibrary();
  areas_.put("KytMPBody SW50 2 0 1 1", "X");
  areas_.lastDataArea = 2;
  o = crossField(14, "1\r\n4");
  EXPECT_EQ(o.result, 1) << o.text;
  EXPECT_EQ(o.verdict, 1);
}

// A customer that renames the reference: its reference stands when it settles the check (1), and
// is dropped when it leaves the check to the built-in rule (2), which reads from the caller's
// reference and hands that back, also when it fails.
TEST_F(FieldCheckExitTest, TheCallerEndsWithTheCustomersReferenceOnlyWhenTheCustomerSettles) {
  testkit::ScopedEnv renamed(testkit::kStandInReferenceVariable, "SW59");
  areas_.put("KytMPBody SW50 2 0 1 1", "X");
  areas_.lastDataArea = 2;
  struct Case {
    int answer;
    const char* control;
    bool failingRead;
    int result;
    const char* readAt; // nullptr: no read
    const char* endsAt;
  } const cases[] = {
      {1, "1\r\n4", false, 1, nullptr, "SW59"},
      {2, "1\r\n4", false, 1, "KytMPBody SW50 2 0 1 1", "SW50"},
      {2, "2\r\n1", false, 0, nullptr, "SW50"},
      {2, "1\r\n4", true, 0, "KytMPBody SW50 2 0 1 1", "SW50"},
      {2, "", false, 0, nullptr, "SW50"},
  };
  const KytAPIFieldReference given(reference_);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.answer) + " " + c.control + (c.failingRead ? " failing" : ""));
    answer(c.answer);
    reference_ = given;
    areas_.reads.clear();
    areas_.failingReads.clear();
    if (c.failingRead) areas_.failingReads.insert("SW50");
    const Outcome o = crossField(14, c.control);
    EXPECT_EQ(o.result, c.result) << o.text;
    EXPECT_EQ(areas_.reads, c.readAt ? std::vector<std::string>{c.readAt}
                                     : std::vector<std::string>{});
    EXPECT_EQ(reference_.name().std(), c.endsAt);
    EXPECT_EQ(reference_, fieldReference(c.endsAt, 2));
  }
}

// Rule 14 reports a failed read with the bare text, without the read's return code or address.
TEST_F(FieldCheckExitTest, ARefusedReadOfRule14GivesTheBareFailedReadText) {
  areas_.put("KytMPBody SW50 2 0 1 1", "X");
  areas_.failingReads.insert("SW50");
  const Outcome o = crossField(14, "1\r\n4");
  EXPECT_EQ(o.result, 0);
  EXPECT_EQ(o.verdict, 0);
  EXPECT_EQ(o.text, getErrorMessage("kytmp", 2146));
  EXPECT_TRUE(o.text.startsWith("KYT2146E")) << o.text;
  EXPECT_FALSE(o.text.includes("SW50")) << o.text;
}

} // namespace

namespace {

// Both exits trace the customer call and its answer, also when there is no customer library.
TEST_F(FieldCheckExitTest, BothExitsTraceTheCustomerCallAndItsAnswer) {
  struct Case {
    int answer; // -1: no library
    const char* word;
  } const cases[] = {
      {1, "Complete"}, {2, "Incomplete"}, {5, "Failed"}, {0, "Failed"}, {-1, "Failed"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    if (c.answer < 0) {
      useNoLibrary();
    } else {
      answer(c.answer);
    }
    for (const char* exit : {"KytXUserSubfieldCheck", "KytXUserCrossFieldCheck"}) {
      kytconn_test::TraceCapture trace({KytAPITrace::MPAction});
      if (std::string(exit) == "KytXUserSubfieldCheck")
        subfield(20, "", "");
      else
        crossField(14, "1\r\n1");
      // The library's own load record may stand between them.
      std::vector<std::string> records;
      for (const std::string& r : trace.all())
        if (r.find(exit) != std::string::npos) records.push_back(r);
      ASSERT_EQ(records.size(), 2u) << trace.joined();
      EXPECT_NE(records[0].find("called"), std::string::npos) << records[0];
      EXPECT_NE(records[1].find(c.word), std::string::npos) << records[1];
    }
  }
}

// The shipped library's check exits leave every rule to the built-in one, so untraced they are
// not called: the outcome, its text and the reference handed back are those of a traced run, in
// which the call is recorded as before.
TEST_F(FieldCheckExitTest, TheShippedCheckExitsGiveTheSameOutcomeTracedOrNot) {
  useDefaultLibrary();
  areas_.put("KytMPBody SW50 2 0 1 1", "X");
  areas_.lastDataArea = 2;
  struct Case {
    bool crossField;
    int rule;
    const char* control;
    const char* value;
  } const cases[] = {
      {false, 20, "5", "ABCD"}, {false, 20, "5", "ABCDEF"}, {false, 4, "", "X"},
      {true, 14, "1\r\n4", ""}, {true, 14, "1\r\n1", ""},   {true, 14, "2\r\n1", ""},
      {true, 16, "", ""},
  };
  const KytAPIFieldReference given(reference_);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.rule) + " [" + c.control + "] [" + c.value + "]");
    std::vector<Outcome> outcomes;
    std::vector<KytAPIFieldReference> handedBack;
    for (bool traced : {false, true, false}) {
      std::unique_ptr<kytconn_test::TraceCapture> trace;
      if (traced)
        trace = std::make_unique<kytconn_test::TraceCapture>(
            std::initializer_list<KytAPITrace::TraceGroup>{KytAPITrace::MPAction});
      reference_ = given;
      outcomes.push_back(c.crossField ? crossField(c.rule, c.control)
                                      : subfield(c.rule, c.control, c.value));
      handedBack.push_back(reference_);
      if (!traced) continue;
      EXPECT_FALSE(customerExitsLeftToTheRulesUntraced());
      const char* exit = c.crossField ? "KytXUserCrossFieldCheck" : "KytXUserSubfieldCheck";
      std::size_t records = 0;
      for (const std::string& r : trace->all()) records += r.find(exit) != std::string::npos;
      EXPECT_EQ(records, 2u) << trace->joined();
    }
    EXPECT_TRUE(customerExitsLeftToTheRulesUntraced());
    for (std::size_t k = 1; k < outcomes.size(); ++k) {
      EXPECT_EQ(outcomes[k].result, outcomes[0].result) << k;
      EXPECT_EQ(outcomes[k].verdict, outcomes[0].verdict) << k;
      EXPECT_EQ(outcomes[k].text, outcomes[0].text) << k;
      EXPECT_EQ(handedBack[k], handedBack[0]) << k;
    }
  }
}

TEST(DetermineFieldIdTest, TheFieldNumberIsTheLeadingDigitsFromTheThirdCharacter) {
  struct Case {
    const char* name;
    int number;
  } const cases[] = {{"SW72", 72}, {"SW20C", 20}, {"SW", 0},    {"S", 0},
                     {"", 0},      {"SWAH", 0},   {"SW7A2", 7}, {"SW007", 7}};
  for (const Case& c : cases)
    EXPECT_EQ(DXSubfieldCheck::determineFieldId(c.name), c.number) << c.name;
}

// The rules read with option 0 whatever the caller's reference asks, and the caller keeps it.
TEST_F(FieldCheckExitTest, TheSubfieldRulesReadDataWithOption0AndLeaveTheCallersReference) {
  fake_.put("KytMPBody SW20 1 0 1 1", "A//B");
  KytAPIFieldReference reference = fieldReference("SW20");
  reference.setOption(1);
  const KytAPIFieldReference given(reference);
  int verdict = 1;
  HString text;
  EXPECT_EQ(
      KytXSubfieldCheck(26, "", fake_.processing(), "KytMPBody", "A//B", reference, verdict, text),
      1);
  EXPECT_EQ(reference, given);
  EXPECT_EQ(fake_.reads, std::vector<std::string>{"KytMPBody SW20 1 0 1 1"});
}

} // namespace
