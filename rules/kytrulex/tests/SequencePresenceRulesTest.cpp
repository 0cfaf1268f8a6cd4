// Rules 3, 12, 13 and 5 on whole messages: a value in some order of RS 1, sequences 7 and 8 in
// the groups of RS 5, and the charges RS 2 nested in the orders; rule 5's depth-first search
// also over a recording processing object of three nested sequences.
#include "CrossFieldRuleFixture.h"

#include <kytprim/KytAPIMPMessageError.h>
#include <kytprim/KytAPIMessageManipulationReport.h>

namespace {

using namespace rulex_test;

std::vector<std::string> codes(const std::vector<std::string>& words) {
  std::vector<std::string> fields;
  for (std::size_t i = 0; i < words.size(); ++i) {
    fields.push_back("21:O" + std::to_string(i + 1));
    fields.push_back("23:" + words[i]);
  }
  return fields;
}

TEST_F(CrossFieldRuleTest, SomeOccurrenceMustHoldTheValue) {
  const std::string priority = "SW23\r\n1\r\n1\r\n1\r\nSPRI";
  message(codes({"CRED", "XXXX", "SPRI", "YYYY", "ZZZZ"}));
  Outcome o = runControl(3, priority);
  EXPECT_EQ(o.holds, 1) << o.text;
  EXPECT_EQ(where(o.at), "SW23 1 1 1 [3]");
  // A trailing line end makes no sixth line.
  EXPECT_EQ(runControl(3, priority + "\r\n").holds, 1);
  message(codes({"CRED", "XXXX"}));
  o = runControl(3, priority);
  EXPECT_EQ(o.result, 1);
  EXPECT_EQ(o.holds, 0);
  EXPECT_EQ(o.text, kytmp(2183, {"=", "SPRI"}));
  EXPECT_EQ(where(o.at), "SW23 1 1 1 [2]");
  // Without occurrences the first one is read, empty: only the empty value is found there.
  message({});
  o = runControl(3, priority);
  EXPECT_EQ(o.holds, 0);
  EXPECT_EQ(where(o.at), "SW23 1 1 1 [1]");
  EXPECT_EQ(runControl(3, "SW23\r\n1\r\n1\r\n1\r\n\r\n").holds, 1);
}

TEST_F(CrossFieldRuleTest, SequencesAreCountedOverTheOccurrences) {
  struct Case {
    std::vector<std::string> control;
    int holds;
  };
  // Sequence 7 in groups 1 and 2 of three, its sub-sequence 8 in group 1 only.
  message({"25:G1", "26:PRT1", "27:DET1", "25:G2", "26:PRT2", "25:G3"});
  const Case three[] = {
      {{"7", "2"}, 1},        {{"7", "ANY"}, 1},       {{"7", "ALL"}, 0},      {{"7", "NONE"}, 0},
      {{"7", "any"}, 0},      {{"8", "1"}, 1},         {{"7", "8", "ALL"}, 0}, {{"7", "8", "1"}, 1},
      {{"7", "8", "ANY"}, 1}, {{"7", "8", "NONE"}, 0},
  };
  for (const Case& c : three) {
    SCOPED_TRACE(testing::PrintToString(c.control));
    const Outcome o = run(c.control.size() == 2 ? 12 : 13, c.control);
    EXPECT_EQ(o.result, 1) << o.text;
    EXPECT_EQ(o.holds, c.holds);
    EXPECT_EQ(o.text, "");
  }
  EXPECT_EQ(where(run(12, {"7", "2"}).at), "sequence 7 0 0 [3]");
  EXPECT_EQ(where(run(13, {"7", "8", "1"}).at), "sequence 7 0 0 [3]");
  // The sub-sequence in every group that holds the parent.
  message({"25:G1", "26:PRT1", "27:DET1", "25:G2"});
  EXPECT_EQ(run(13, {"7", "8", "ALL"}).holds, 1);
  EXPECT_EQ(where(run(13, {"7", "8", "ALL"}).at), "sequence 7 0 0 [2]");
  // No occurrence at all: every count is 0.
  message({});
  const Case none[] = {{{"7", "ALL"}, 1},
                       {{"7", "NONE"}, 1},
                       {{"7", "ANY"}, 0},
                       {{"7", "8", "ALL"}, 1},
                       {{"7", "8", "0"}, 1}};
  for (const Case& c : none) {
    SCOPED_TRACE(testing::PrintToString(c.control));
    EXPECT_EQ(run(c.control.size() == 2 ? 12 : 13, c.control).holds, c.holds);
  }
}

TEST_F(CrossFieldRuleTest, ANestedSequenceMustOccurInSomeOccurrenceOfTheEnclosingOne) {
  message({"21:O1", "21:O2", "71F:EUR1,"});
  Outcome o = run(5, {"RS2", "71F"});
  EXPECT_EQ(o.result, 1) << o.text;
  EXPECT_EQ(o.holds, 1);
  EXPECT_EQ(o.text, "");
  EXPECT_EQ(where(o.at), " 0 0 ");
  EXPECT_EQ(run(5, {"RS02", "71F"}).holds, 1);
  EXPECT_EQ(run(5, {"RS1", "21"}).holds, 1);

  message({"21:O1", "21:O2"});
  o = run(5, {"RS2", "71F"});
  EXPECT_EQ(o.result, 1);
  EXPECT_EQ(o.holds, 0);
  EXPECT_EQ(o.text, kytmp(2193, {"71F"}));
  EXPECT_EQ(where(o.at), "rs 2 0 0 [1]");
  // No repeatable sequence of that number: nothing encloses it and nothing is counted.
  o = run(5, {"RS9", "X"});
  EXPECT_EQ(o.holds, 0);
  EXPECT_EQ(o.text, kytmp(2193, {"X"}));
  EXPECT_EQ(where(o.at), "rs 9 0 0");
}

// A caller's reference deeper than the sequence's enclosing ones finds no occurrence of it.
TEST_F(CrossFieldRuleTest, ANestedSequenceBelowTooManyLevelsIsNotFound) {
  message({"21:O1", "71F:EUR1,"});
  EXPECT_EQ(run(5, {"RS2", "71F"}, within({1})).holds, 1);
  const Outcome o = run(5, {"RS2", "71F"}, within({1, 1}));
  EXPECT_EQ(o.result, 1);
  EXPECT_EQ(o.holds, 0);
  EXPECT_EQ(o.text, kytmp(2193, {"71F"}));
  EXPECT_EQ(where(o.at), "rs 2 0 0 [1]");
}

// RS 3 within RS 2 within RS 1, as the recording processing object counts them: the search goes
// depth first and stops at the first occurrence found.
class NestedSequences : public RecordingProcessing {
public:
  int queryMessageData(int& reasonCode, const HString& part, KytAPIFieldReference& reference,
                       KytAPIMessageManipulationReport& report) const override {
    const int done = RecordingProcessing::queryMessageData(reasonCode, part, reference, report);
    if (reference.name() == "rs" && reference.position() == 3) {
      HSequence<int> enclosing;
      enclosing.add(1);
      enclosing.add(2);
      report.setRSNumbers(enclosing);
    }
    return done;
  }
};

TEST_F(CrossFieldRuleTest, ANestedSequenceIsSearchedDepthFirst) {
  NestedSequences nested;
  nested.putRSNumbers("SW99 1", {1});
  nested.putOccurrences(1, "", 2);
  nested.putOccurrences(2, "1", 2);
  nested.putOccurrences(2, "2", 1);
  nested.putOccurrences(3, "2,1", 3);
  KytAPIFieldReference reference;
  int holds = 7;
  DeferredText text;
  EXPECT_EQ(
      KytXCrossFieldCheck(5, "RS3\r\nX", nested.processing(), "KytMPBody", holds, text, reference),
      1);
  EXPECT_EQ(holds, 1);
  EXPECT_EQ(nested.queries,
            (std::vector<std::string>{"KytMPBody rs 3 0 0 0", "KytMPBody rs 1 0 0 0",
                                      "KytMPBody rs 2 0 0 0 [1]", "KytMPBody rs 3 0 0 0 [1,1]",
                                      "KytMPBody rs 3 0 0 0 [1,2]", "KytMPBody rs 2 0 0 0 [2]",
                                      "KytMPBody rs 3 0 0 0 [2,1]"}));
  nested.putOccurrences(3, "2,1", 0);
  nested.queries.clear();
  EXPECT_EQ(
      KytXCrossFieldCheck(5, "RS3\r\nX", nested.processing(), "KytMPBody", holds, text, reference),
      1);
  EXPECT_EQ(holds, 0);
  EXPECT_EQ(nested.queries.size(), 7u);
  EXPECT_EQ(where(reference), "rs 3 0 0 [1,1]");
}

} // namespace

namespace {

// The sample tables' MT 103: charges borne by the beneficiary want a field 71F, and the error
// points at the repeatable sequence of the sender's charges.
TEST(SampleChargesRule, BeneficiaryChargesWantASendersChargesField) {
  testkit::CompiledRules rules({"charsets.yaml", "determination.yaml", "codewords.yaml",
                                "fields.yaml", "headers.yaml", "swiftc1.yaml"},
                               testkit::customerPaymentsApplication);
  ASSERT_EQ(rules.error(), "");
  KytAPIServer server("", "");
  KytAPIUser user(&server);
  KytAPIMPUserExitAnchorList anchors;
  const auto check = [&](const std::string& charges) {
    const std::string text =
        "{1:F01BANKBEBBAXXX0000000000}{2:I103BANKDEFFXXXXN}{4:\r\n"
        ":20:REF\r\n:23B:CRED\r\n:32A:240115EUR1,00\r\n:33B:EUR2,00\r\n:50K:A\r\n:59:B\r\n" +
        charges + "-}";
    KytAPIMessageProcessing processing(rules.storage(), &server, &user, &anchors);
    HString error;
    EXPECT_TRUE(processing.mapMessagePartFromNet(KytAPIMessageProcessing::bodyPart, "", text, error,
                                                 nullptr))
        << error;
    KytAPIMPMessageErrorList errors;
    processing.checkMessagePart(KytAPIMessageProcessing::bodyPart, errors, nullptr);
    std::vector<std::string> found;
    for (const KytAPIMPMessageError& e : errors)
      found.push_back(rulex_test::where(e.fieldReference()) + " " + e.errorMessage().std());
    return found;
  };
  EXPECT_EQ(check(":71A:SHA\r\n"), std::vector<std::string>{});
  EXPECT_EQ(check(":71A:BEN\r\n:71F:EUR1,00\r\n"), std::vector<std::string>{});
  EXPECT_EQ(check(":71A:BEN\r\n:71F:EUR1,00\r\n:71F:USD1,00\r\n"), std::vector<std::string>{});
  EXPECT_EQ(check(":71A:BEN\r\n"),
            std::vector<std::string>{"rs 1 0 0 " + getErrorMessage("kytsampl", 8102, {}).std()});
}

} // namespace
