// The reads of the cross-field rules within one check run, letter options and qualifiers above
// all: kept from one rule to the next, they answer as fresh reads would, for each occurrence
// apart, and after a write or an erase changed an option or a value during the run.
#include "../RememberedReads.h"
#include "CrossFieldRuleFixture.h"

#include <kytrulex/CustomerExitEntryPoint.h>

#include <kytdefs/CheckRun.h>

#include <kytprim/KytAPIMessageManipulationReport.h>

namespace {

using namespace rulex_test;

class ReadsInACheckRun : public CrossFieldRuleTest {
protected:
  // What an exit does to the part during a check.
  void write(const KytAPIFieldReference& at, const std::string& value) {
    KytAPIFieldReference r(at);
    KytAPIMessageManipulationReport report;
    int status = 0;
    ASSERT_TRUE(
        processing_->writeMessageData(status, KytAPIMessageProcessing::bodyPart, r, report, value))
        << status;
  }
  void erase(const KytAPIFieldReference& at) {
    KytAPIFieldReference r(at);
    KytAPIMessageManipulationReport report;
    int status = 0;
    ASSERT_TRUE(processing_->eraseMessageData(status, KytAPIMessageProcessing::bodyPart, r, report))
        << status;
  }
  // Field 98 of occurrence n of RS 3 at the option, data area and subfield.
  static KytAPIFieldReference date(int n, int option, int dataArea, const char* subfield) {
    KytAPIFieldReference r = within({n});
    r.setName("SW98");
    r.setPosition(1);
    r.setOption(option);
    r.setDataArea(dataArea);
    r.setSubfield(subfield);
    return r;
  }
};

TEST_F(ReadsInACheckRun, OccurrencesAnswerAsOutsideTheRunEveryTime) {
  message({"98A::SETT//20261230", "98C::SETT//20261231093000", "98A::SETT//20261231",
           "98C::TRAD//20261227093000"});
  const std::vector<std::vector<std::string>> rules{
      {"SW98-C", "1", "1", "2", "SETT", "LITERAL", "20261231"},
      {"SW98-A", "1", "1", "2", "SETT", "LITERAL", "20261231"},
      {"SW98-A", "1", "1", "2", "SETT", "ANYLITERAL", "20261231"},
      {"SW98-C", "1", "1", "2", "TRAD", "LITERAL", "20261227"},
      {"SW98-AC", "1", "1", "2", "SETT", "LITERAL-OCC", "20261231", "=2"},
  };
  std::vector<Outcome> outside;
  for (const auto& rule : rules) outside.push_back(run(7, rule));
  EXPECT_EQ(where(outside[0].at), "SW98 1 1 2 [2]");
  EXPECT_EQ(where(outside[2].at), "SW98 1 1 2 [3]");
  EXPECT_EQ(where(outside[3].at), "SW98 1 1 2 [4]");

  const CheckRun checking;
  for (int round = 1; round <= 2; ++round)
    for (std::size_t k = 0; k < rules.size(); ++k) {
      SCOPED_TRACE(testing::Message() << "round " << round << " rule " << k);
      expectOutcome(run(7, rules[k]), outside[k].holds, outside[k].text, where(outside[k].at));
    }
  // The reads were kept: nothing steps aside to the customer's exits here.
  EXPECT_TRUE(customerExitsLeftToTheRulesUntraced());
}

// Within one run, the data and option of occurrence 1 are erased, and its option written anew
// and erased again between the rules: each rule sees the option as it is then, also where only
// the letter changed.
TEST_F(ReadsInACheckRun, AnOptionChangedDuringTheRunIsReadAnew) {
  message({"98A::SETT//20261231"});
  const std::vector<std::string> timeOfDay{"SW98-C", "1", "1", "2", "NO-RS", "EMPTY"};
  const std::vector<std::string> dateOnly{"SW98-A", "1", "1", "2", "NO-RS", "EMPTY"};
  const auto holds = [&](const std::vector<std::string>& rule) {
    return run(7, rule, within({1})).holds;
  };
  const CheckRun checking;
  EXPECT_EQ(holds(timeOfDay), 0);
  EXPECT_EQ(holds(dateOnly), 0);

  erase(date(1, 0, 0, "0"));
  EXPECT_EQ(holds(timeOfDay), 0);
  EXPECT_EQ(holds(dateOnly), 0);

  write(date(1, 1, 1, "1"), "C");
  EXPECT_EQ(holds(timeOfDay), 1);
  EXPECT_EQ(holds(dateOnly), 0);

  erase(date(1, 1, 1, "1"));
  EXPECT_EQ(holds(timeOfDay), 0);

  write(date(1, 1, 1, "1"), "A");
  EXPECT_EQ(holds(timeOfDay), 0);
  EXPECT_EQ(holds(dateOnly), 1);
}

// A qualifier written anew between the rules moves the occurrence that decides.
TEST_F(ReadsInACheckRun, AValueWrittenDuringTheRunIsReadAnew) {
  message({"98A::SETT//20261230", "98A::TRAD//20261231"});
  const std::vector<std::string> settled{"SW98-A", "1", "1", "2", "SETT", "LITERAL", "20261231"};
  const CheckRun checking;
  expectOutcome(run(7, settled), 0, "", "SW98 1 1 2 [1]");
  write(date(1, 0, 1, "1"), "PREP");
  write(date(2, 0, 1, "1"), "SETT");
  expectOutcome(run(7, settled), 1, "", "SW98 1 1 2 [2]");
  write(date(2, 0, 1, "2"), "20261230");
  expectOutcome(run(7, settled), 0, "", "SW98 1 1 2 [2]");
}

// An occurrence that goes changes the occurrences after it: the walk reads them anew.
TEST_F(ReadsInACheckRun, AnOccurrenceErasedDuringTheRunShiftsTheOptions) {
  message({"98A::SETT//20261231", "98C::SETT//20261231093000"});
  const std::vector<std::string> timeOfDay{"SW98-C", "1", "1", "2", "SETT", "PRESENT"};
  const CheckRun checking;
  expectOutcome(run(7, timeOfDay), 1, "", "SW98 1 1 2 [2]");
  KytAPIFieldReference occurrence = within({2});
  occurrence.setName("rs");
  occurrence.setPosition(3);
  erase(occurrence);
  expectOutcome(run(7, timeOfDay), 0, "", "SW98 1 1 1 [1]");
}

// A customer's library bound during the run gets every read: its read exit answers each time,
// with a text that is no letter option, while the reads kept before wait for the shipped exits.
TEST_F(ReadsInACheckRun, ACustomersReadExitGetsEveryReadOfTheRun) {
  message({"98C::SETT//20261231093000"});
  const std::vector<std::string> timeOfDay{"SW98-C", "1", "1", "3", "NO-RS", "PRESENT"};
  const CheckRun checking;
  EXPECT_EQ(run(7, timeOfDay, within({1})).holds, 1);
  EXPECT_TRUE(customerExitsLeftToTheRulesUntraced());

  releaseCustomerLibrary();
  pluginDir_.reset();
  pluginDir_ = std::make_unique<testkit::ScopedEnv>(
      "KYT_PLUGIN_DIR", testkit::standInCustomerDirectory("full").c_str());
  for (int round = 1; round <= 2; ++round) {
    SCOPED_TRACE(round);
    EXPECT_EQ(run(7, timeOfDay, within({1})).holds, 0);
  }
  EXPECT_FALSE(customerExitsLeftToTheRulesUntraced());

  useDefaultLibrary();
  EXPECT_EQ(run(7, timeOfDay, within({1})).holds, 1);
}

// The library let go and bound again within the run: what was kept under the first binding goes,
// though the tree stood still.
TEST_F(ReadsInACheckRun, ReadsKeptGoWhenTheLibraryIsBoundAgain) {
  message({"98A::SETT//20261231"});
  const std::vector<std::string> dateOnly{"SW98-A", "1", "1", "2", "NO-RS", "PRESENT"};
  const CheckRun checking;
  EXPECT_EQ(run(7, dateOnly, within({1})).holds, 1);
  const KytAPIFieldReference qualifier = date(1, 0, 1, "1");
  const HString body = KytAPIMessageProcessing::bodyPart;
  RememberedReads* reads = RememberedReads::now();
  ASSERT_NE(reads, nullptr);
  reads->keep(*processing_, body, qualifier, "SETT", 0, KytAPIMessageManipulationReport());
  ASSERT_NE(RememberedReads::now()->find(*processing_, body, qualifier), nullptr);

  useDefaultLibrary();
  EXPECT_EQ(run(7, dateOnly, within({1})).holds, 1);
  ASSERT_NE(RememberedReads::now(), nullptr);
  EXPECT_EQ(RememberedReads::now()->find(*processing_, body, qualifier), nullptr);
}

} // namespace
