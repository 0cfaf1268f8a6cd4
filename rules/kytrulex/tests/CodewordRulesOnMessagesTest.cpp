// The party field rule on whole messages: a field in option J under rule 1, compiled from table
// sources with the sample character sets, mapped from network text and checked as the client
// checks it, so that the rule reads the field's lines through the data tree.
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
  - name: SW57
    option: J
    title: Receiving agent
    format: 5*40x
    rules: {1: [{rule: 1}]}
---
kind: messages
category: SWIFTC5
title: Securities
fieldCategory: RULEF
screen: SCREEN
network: SWIFT
messages:
  - type: "599"
    title: Free format
    fields: [M SWBH, M SWAH, M SW20, M SW57 J]
---
kind: application
file: RULESAPP.ADT
characterSetCategories: [CHARSETS]
applications:
  - id: SWIFTFIN
    title: Interbank network messages
    categories: [SWIFTC5]
determinationTables: [DETERMIN]
)";

class CodewordRulesOnMessagesTest : public ::testing::Test {
protected:
  std::vector<std::string> check(const std::string& party) {
    const std::string text =
        "{1:F01BANKBEBBAXXX0000000000}{2:I599BANKDEFFXXXXN}{4:\r\n:20:REF1"
        "\r\n:57J:" +
        party + "\r\n-}";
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

TEST_F(CodewordRulesOnMessagesTest, ThePartyFieldRuleJudgesTheLinesOfTheField) {
  ASSERT_EQ(rules_.error(), "");
  // A rule that does not hold is the subfield's checking error.
  const std::string invalid = "SW57 KYT2101E: The value is not valid here.";
  struct Case {
    const char* party;
    std::vector<std::string> errors;
  } const cases[] = {
      {"/SSIS/", {}},
      {"/ABIC/ABCDUS33\r\n/NAME/A BANK", {}},
      {"/ABIC/UKWN/NAME/A BANK\r\n/CITY/NEW YORK\r\n/ACCT/1234", {}},
      {"/ABIC/ABCDUS33", {invalid}},                     // no name
      {"/ABIC/ABCDUS33X\r\n/NAME/A BANK", {invalid}},    // a code of nine
      {"/ABIC/ABCDUS33\r\n/NA\r\nME/A BANK", {invalid}}, // a code word over two lines
      {"/SSIS/\r\n/ABIC/ABCDUS33/NAME/A BANK", {invalid}},
      {"A BANK", {invalid}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.party);
    EXPECT_EQ(check(c.party), c.errors);
  }
}

} // namespace
