// A value test of the tables on a subfield that is not there says nothing: the sample MT 103 with
// two house rules written as docs/tables.md teaches, one that requires a value of the optional
// field 72 and one of the sender's reference. A rule that requires a value holds without the
// field; a conditional rule whose condition names a field not yet filled does not apply, on a new
// message as on a received one.
#include <testkit/CompiledRules.h>
#include <testkit/SampleMessageFiles.h>
#include <testkit/ScopedEnv.h>
#include <testkit/TempDir.h>

#include <kytprim/KytAPIMPMessageError.h>
#include <kytproc/KytAPIMPUserExitAnchorList.h>
#include <kytproc/KytAPIMessageProcessing.h>

#include <kytconn/KytAPIServer.h>
#include <kytconn/KytAPIUser.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

constexpr char houseRules[] = R"(      - tests:
          acc: {field: SW72, position: 1, dataArea: 1, subfield: "1", equals: /ACC/, characters: [1, 5]}
        holds: acc
        error: {library: BANK, number: 9001}
      - tests:
          bnk: {field: SW20, position: 1, dataArea: 1, subfield: "1", equals: BNK, characters: [1, 3]}
        holds: bnk
        error: {library: BANK, number: 9002}
)";

constexpr char accText[] = "KYT9001E: House rule: field 72 begins with /ACC/.";
constexpr char bnkText[] = "KYT9002E: House rule: the sender's reference begins with BNK.";

// The sample's customer payments with the house rules first among MT 103's cross checks.
std::string paymentsWithHouseRules() {
  const char* source = std::getenv("KYT_TEST_SOURCE_DIR");
  std::ifstream in(std::string(source ? source : ".") + "/sample/tables/swiftc1.yaml");
  std::string tables(std::istreambuf_iterator<char>(in), {});
  const std::size_t kind = tables.find("kind: messages\n");
  tables.insert(tables.find('\n', kind) + 1, "errorGroups: {BANK: kytbank}\n");
  const std::size_t mt103 = tables.find("  - type: \"103\"\n");
  const std::string checks = "    crossChecks:\n";
  tables.insert(tables.find(checks, mt103) + checks.size(), houseRules);
  return std::string(testkit::customerPaymentsApplication) + "---\n" + tables;
}

class ValueTestOfAnAbsentField : public ::testing::Test {
protected:
  std::vector<std::string> errorsOf(KytAPIMessageProcessing& processing) {
    KytAPIMPMessageErrorList errors;
    processing.checkMessagePart(KytAPIMessageProcessing::bodyPart, errors, nullptr);
    std::vector<std::string> found;
    for (const KytAPIMPMessageError& e : errors)
      found.push_back(e.fieldReference().name().std() + " " + e.errorMessage().std());
    return found;
  }
  std::vector<std::string> check(const std::string& text) {
    KytAPIMessageProcessing processing(rules_.storage(), &server_, &user_, &anchors_);
    HString error;
    if (!processing.mapMessagePartFromNet(KytAPIMessageProcessing::bodyPart, "", text, error,
                                          nullptr))
      return {"not mapped: " + error.std()};
    return errorsOf(processing);
  }

  testkit::TempDir texts_;
  testkit::ScopedEnv textPath_{"DPATH", texts_.path().c_str()};
  // Before the tables are compiled, which look for the rules' texts.
  bool textsWritten_ = [this] {
    std::ofstream(texts_.file("kytbank.msg"))
        << "9001\t" << accText << "\n9002\t" << bnkText << "\n";
    return true;
  }();
  testkit::CompiledRules rules_{
      {"charsets.yaml", "determination.yaml", "codewords.yaml", "fields.yaml", "headers.yaml"},
      paymentsWithHouseRules()};
  KytAPIServer server_{"", ""};
  KytAPIUser user_{&server_};
  KytAPIMPUserExitAnchorList anchors_;
};

TEST_F(ValueTestOfAnAbsentField, ARequiredValueOfAnOptionalFieldHoldsWithoutTheField) {
  ASSERT_EQ(rules_.error(), "");
  std::string sample = testkit::sampleMessageText("MT103.fin");
  ASSERT_NE(sample.find(":20:REF-0001"), std::string::npos);
  ASSERT_EQ(sample.find(":72:"), std::string::npos);
  // The bank's own references, so that the rule on field 20 holds in all three.
  sample.replace(sample.find(":20:REF"), 7, ":20:BNK");
  const auto with72 = [&](const std::string& line) {
    std::string text = sample;
    text.insert(text.find("-}"), ":72:" + line + "\r\n");
    return text;
  };
  EXPECT_EQ(check(sample), std::vector<std::string>{});
  EXPECT_EQ(check(with72("/ACC/PAY ON RECEIPT")), std::vector<std::string>{});
  // The sample's own rule of field 72 refuses the line too.
  const std::vector<std::string> advise = check(with72("PLEASE ADVISE"));
  EXPECT_NE(std::find(advise.begin(), advise.end(), std::string("SW72 ") + accText), advise.end());
  EXPECT_EQ(std::count_if(advise.begin(), advise.end(),
                          [](const std::string& e) { return e.find("SW72 ") != 0; }),
            0);
  // The rule on field 20 requires its value where the field is there.
  EXPECT_EQ(check(testkit::sampleMessageText("MT103.fin")),
            std::vector<std::string>{std::string("SW20 ") + bnkText});
}

TEST_F(ValueTestOfAnAbsentField, ANewTransferNamesOnlyItsMissingMandatoryFields) {
  ASSERT_EQ(rules_.error(), "");
  KytAPIMessageProcessing processing(rules_.storage(), &server_, &user_, &anchors_);
  HString error;
  ASSERT_EQ(processing.createMessage("SWIFTC1", "103", "", "", error, "", nullptr), 1) << error;
  const std::vector<std::string> errors = errorsOf(processing);
  ASSERT_FALSE(errors.empty());
  // The headers of a message made without its envelope are empty; in the body only the missing
  // mandatory fields are named.
  bool names20 = false;
  for (const std::string& e : errors) {
    if (e.rfind("SWBH ", 0) == 0 || e.rfind("SWAH ", 0) == 0) continue;
    EXPECT_NE(e.find("KYT2112E: The mandatory field "), std::string::npos) << e;
    names20 |= e.find("field SW20 is missing") != std::string::npos;
  }
  EXPECT_TRUE(names20);
}

} // namespace
