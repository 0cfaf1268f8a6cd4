// The rule exits the checks are handed where no test stands in: a character set that names an
// exit reaches the rule exit entry point and through it the customer exit library of the build;
// a part without a processing object has no exit to ask.
#include "RuleExitFixture.h"

#include <kytcheck/CheckMessageAccess.h>

#include <kytprim/CharacterSet.h>
#include <kytprim/ClientRules.h>
#include <kytprim/Environment.h>
#include <kytprim/KytAPIMPMessageError.h>
#include <kytprim/Literals.h>
#include <kytprim/RuleExits.h>

#include <testkit/RuleRecordBuilder.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

class RulesStorageExitsTest : public rulex_test::RuleExitTest {
protected:
  RulesStorageExitsTest() : block_(1 << 16) { SEnvironment(block_.data(), block_.size()); }
  ~RulesStorageExitsTest() override { SEnvironment().clear(); }

  // A character set judged by exit 42.
  const CCharacterSet* setByExit() {
    record_ = testkit::RuleRecordBuilder("016")
                  .text("BYEXIT")
                  .integer(1)
                  .text("by exit")
                  .integer(42)
                  .lines({"control"});
    auto* set = new CCharacterSet;
    int position = 1;
    HString error;
    DClientRules rules("/nonexistent", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                       nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(set->extractData(record_, position, error, rules), 1) << error.std();
    return set;
  }

  std::vector<char> block_;
  HString record_;
};

TEST_F(RulesStorageExitsTest, ACharacterSetByExitAsksTheCustomerExitLibrary) {
  const CCharacterSet* set = setByExit();
  const RuleExits& exits = CheckMessageAccess::none().ruleExits(nullptr);
  int valid = 5;
  HString error;

  // A library that judges the text itself is believed.
  answer(1);
  EXPECT_EQ(set->check("ABC", valid, error, exits), 1);
  EXPECT_TRUE(error.isEmpty()) << error.std();

  // The shipped library has no rule for any exit number.
  useDefaultLibrary();
  valid = 5;
  EXPECT_EQ(set->check("ABC", valid, error, exits), 0);
  EXPECT_EQ(error, getErrorMessage("kytmp", 2121, {HString("42")}));
  EXPECT_EQ(valid, 5);
}

} // namespace

// A part that no processing object owns has no exit to ask: each exit of the storage answers as
// without one, and leaves what the caller holds as it was.
TEST(RulesStorageExitsWithoutProcessing, EachExitAnswersAsWithoutAnExit) {
  const RuleExits& exits = rulesStorageExits();
  const KytAPIFieldReference none;
  KytAPIFieldReference moved;
  int returnCode = 7, valid = 7, position = 3, length = 5, applied = 6, customer = 0;
  HString errors[7], text = "TEXT", value = "VALUE";
  DeferredText crossFieldError;
  struct Case {
    const char* exit;
    int result;
    int expected;
    const HString& error;
    HString expectedError;
  };
  const Case cases[] = {
      {"cross-field check",
       exits.crossFieldCheck(14, "", nullptr, "", returnCode, crossFieldError, moved), 0,
       crossFieldError.text(), getErrorMessage("kytmp", 2155, {"14"})},
      {"subfield check", exits.subfieldCheck(20, "", nullptr, "", "AB", none, valid, errors[1]), 1,
       errors[1], getErrorMessage("kytmp", 2156, {"20"})},
      {"network edit from network text",
       exits.networkEditFromNet(1, "", nullptr, "", "", "{1:}", position, none, errors[2]), -1,
       errors[2], HString()},
      {"network edit to network text",
       exits.networkEditToNet(1, "", nullptr, "", "", text, none, errors[3]), -1, errors[3],
       HString()},
      {"separation", exits.separation(9, "", nullptr, "", "ABC", "?", length, applied, errors[4]),
       0, errors[4], getErrorMessage("kytmp", 2271, {"9"})},
      {"default setting exit 2 (no user)",
       exits.defaultSetting(2, "", nullptr, "", none, errors[5], customer), 1, errors[5],
       HString()},
      {"default setting exit 3",
       exits.defaultSetting(3, "", nullptr, "", none, errors[6], customer), 0, errors[6],
       getErrorMessage("kytmp", 2223, {"3"})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.exit);
    EXPECT_EQ(c.result, c.expected);
    EXPECT_EQ(c.error, c.expectedError);
  }
  EXPECT_EQ(valid, 0) << "an unknown subfield rule rejects the value";
  EXPECT_EQ(returnCode, 7);
  EXPECT_EQ(position, 3);
  EXPECT_EQ(text, HString("TEXT"));
  EXPECT_EQ(length, 5);
  EXPECT_EQ(applied, 6);
  EXPECT_EQ(customer, 0);

  KytAPIMPMessageErrorList found;
  exits.messageCheck(nullptr, "KytMPBody", found);
  EXPECT_TRUE(found.isEmpty());
}
