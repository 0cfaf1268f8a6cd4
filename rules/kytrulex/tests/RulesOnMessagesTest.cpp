// The check rules that tables name, on whole messages: compiled from table sources with the
// sample character sets and determination, mapped from network text into a processing object
// and checked as the client checks them.
#include <testkit/CompiledRules.h>

#include <kytprim/KytAPIMPMessageError.h>
#include <kytproc/KytAPIMPUserExitAnchorList.h>
#include <kytproc/KytAPIMessageProcessing.h>

#include <kytconn/KytAPIServer.h>
#include <kytconn/KytAPIUser.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// MT 405 with field 38 under the rule of its codes, and a reference under the slash rule.
constexpr char tables[] = R"(kind: fields
category: RULEF
network: SWIFT
screen: SCREEN
fields:
  - name: SWBH
    title: Basic header
    format: 1!a2!n12!c4!n6!n
  - name: SWAH
    title: Application header
    format: 1!a3!n12!c[1!a]
  - name: SW20
    title: Reference
    format: 16x
    rules: {1: [{rule: 26}]}
  - name: SW38
    title: Period
    format: 4!c/4!c[/3n]
    rules: {1: [{rule: 13}]}
  - name: SW32
    title: Value date, currency, amount
    format: 6!n3!a15d
---
kind: messages
category: SWIFTC4
title: Collections
fieldCategory: RULEF
screen: SCREEN
network: SWIFT
messages:
  - type: "405"
    title: Clean collection
    # Field 32 stands at the places where the network's message rules of the type read it.
    fields: [M SWBH, M SWAH, M SW20, M SW38, O SW32, O SW32, O SW32]
---
kind: application
file: RULESAPP.ADT
characterSetCategories: [CHARSETS]
applications:
  - id: SWIFTFIN
    title: Interbank network messages
    categories: [SWIFTC4]
determinationTables: [DETERMIN]
)";

class RulesOnMessagesTest : public ::testing::Test {
protected:
  // The texts of the check's errors, each after its field's name; a mapping fault as itself.
  std::vector<std::string> check(const std::string& reference, const std::string& period) {
    const std::string text =
        "{1:F01BANKBEBBAXXX0000000000}{2:I405BANKDEFFXXXXN}{4:\r\n:20:" + reference +
        "\r\n:38:" + period + "\r\n-}";
    KytAPIMessageProcessing processing(rules_.storage(), &server_, &user_, &anchors_);
    HString error;
    if (!processing.mapMessagePartFromNet(KytAPIMessageProcessing::bodyPart, "", text, error,
                                          nullptr))
      return {"not mapped: " + error.std()};
    KytAPIMPMessageErrorList errors;
    processing.checkMessagePart(KytAPIMessageProcessing::bodyPart, errors, nullptr);
    std::vector<std::string> found;
    for (std::size_t i = 1; i <= errors.numberOfElements(); ++i) {
      const KytAPIMPMessageError& e = errors.elementAtPosition(i);
      found.push_back(e.fieldReference().name().std() + " " + e.errorMessage().std());
    }
    return found;
  }

  testkit::CompiledRules rules_{{"charsets.yaml", "determination.yaml"}, tables};
  KytAPIServer server_{"", ""};
  KytAPIUser user_{&server_};
  KytAPIMPUserExitAnchorList anchors_;
};

TEST_F(RulesOnMessagesTest, TheNamedRulesJudgeTheMessage) {
  ASSERT_EQ(rules_.error(), "");
  const std::string invalid = "KYT2101E: The value is not valid here.";
  struct Case {
    const char* reference;
    const char* period;
    std::vector<std::string> errors;
  } const cases[] = {
      {"REF1", "MONT/OTHR/012", {}},
      {"REF1", "YEAR/ANNU", {}},
      {"REF1", "MONT/OTHR", {"SW38 " + invalid}},
      {"REF1", "YEAR/ANNU/001", {"SW38 " + invalid}},
      {"REF//1", "MONT/OTHR/012", {"SW20 " + invalid}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.reference) + " " + c.period);
    EXPECT_EQ(check(c.reference, c.period), c.errors);
  }
}

} // namespace
