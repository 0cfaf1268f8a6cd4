// Messages for the cross-field rules that read fixed field positions: treasury, statement and
// settlement types compiled from a small table source whose layouts put each field at the
// position the rules read, mapped from network text into a real processing object and checked
// through the cross-field exit.
#pragma once

#include <kytrulex/CrossFieldCheckExit.h>

#include <testkit/CompiledRules.h>

#include <kytprim/KytAPIFieldReference.h>
#include <kytproc/KytAPIMPUserExitAnchorList.h>
#include <kytproc/KytAPIMessageProcessing.h>

#include <kytconn/KytAPIServer.h>
#include <kytconn/KytAPIUser.h>

#include <gtest/gtest.h>

#include <string>

namespace rulex_test {

inline std::string fixedPositionTables() {
  // The settlement types share their layouts: sequence C (16, or 15 with a nested 17) of
  // settlement amounts, then E3 (33 with a nested 34); field 19 stands at 1, 2 and 3.
  const std::string settled =
      "    fields:\n"
      "      - M SWBH\n      - M SWAH\n      - M SW20\n"
      "      - {rs: 16, min: 0, max: 9, block: SETTL, fields: [M SW16 R, O SW19 A, M SW16 S]}\n"
      "      - O SW19 A\n"
      "      - rs: 33\n        min: 0\n        max: 9\n        block: AMTS\n"
      "        fields:\n          - M SW16 R\n"
      "          - {rs: 34, min: 0, max: 9, block: AMT, fields: [M SW16 R, O SW19 A, M SW16 S]}\n"
      "          - M SW16 S\n";
  const std::string estimated =
      "    fields:\n"
      "      - M SWBH\n      - M SWAH\n      - M SW20\n"
      "      - rs: 15\n        min: 0\n        max: 9\n        block: SETTL\n"
      "        fields:\n          - M SW16 R\n"
      "          - {rs: 17, min: 0, max: 9, block: AMT, fields: [M SW16 R, O SW19 A, M SW16 S]}\n"
      "          - M SW16 S\n"
      "      - O SW19 A\n"
      "      - rs: 33\n        min: 0\n        max: 9\n        block: AMTS\n"
      "        fields:\n          - M SW16 R\n"
      "          - {rs: 34, min: 0, max: 9, block: AMT, fields: [M SW16 R, O SW19 A, M SW16 S]}\n"
      "          - M SW16 S\n";
  // The pending transactions: field 19 first, then the transactions (30, or 29) whose nested
  // settlement sequence holds field 19 at 2.
  auto pending = [](const char* type, int rs, int nested) {
    return std::string("  - type: \"") + type + "\"\n    title: Pending transactions\n" +
           "    fields:\n      - M SWBH\n      - M SWAH\n      - M SW20\n      - O SW19 A\n" +
           "      - rs: " + std::to_string(rs) +
           "\n        min: 0\n        max: 9\n        block: TRAN\n" +
           "        fields:\n          - M SW16 R\n" +
           "          - {rs: " + std::to_string(nested) +
           ", min: 0, max: 9, block: SETDET, fields: [M SW16 R, O SW19 A, M SW16 S]}\n" +
           "          - M SW16 S\n";
  };
  return std::string(R"(kind: fields
category: FIXEDF
network: SWIFT
screen: SCREEN
fields:
  - {name: SWBH, title: Basic header, format: 1!a2!n12!c4!n6!n}
  - {name: SWAH, title: Application header, format: "1!a3!n12!c[1!a]"}
  - {name: SW16, option: R, title: Start of block, format: 16c}
  - {name: SW16, option: S, title: End of block, format: 16c}
  - {name: SW19, option: A, title: Amount, format: ":4!c//[N]3!a15d"}
  - {name: SW20, title: Reference, format: 16x}
  - {name: SW22, option: A, title: Type of operation, format: 4!c}
  - {name: SW22, option: C, title: Common reference, format: 6!c4!n6!c}
  - {name: SW22, title: Code and common reference, format: 4!c/6!c4!n6!c}
  - {name: SW30, option: T, title: Trade date, format: 8!n}
  - {name: SW30, option: F, title: Final date, format: 8!n}
  - {name: SW33, option: B, title: Currency and amount, format: 3!a15d}
  - {name: SW36, title: Exchange rate, format: 12d}
  - {name: SW37, title: Interest rate, format: 12d}
  - {name: SW93, option: B, title: Balance, format: ":4!c/[8c]/4!c/[N]15d"}
  - {name: SW94, option: A, title: Scope of operation, format: 4!c}
---
kind: messages
category: SWIFTC3
title: Treasury
fieldCategory: FIXEDF
screen: SCREEN
network: SWIFT
messages:
  - type: "300"
    title: Foreign exchange confirmation
    fields: [M SWBH, M SWAH, M SW20, M SW22 A, O SW22 C, O SW36]
  - type: "303"
    title: Forex allocation
    fields: [M SWBH, M SWAH, M SW20, M SW22 A, M SW22 C, M SW94 A, O SW36, O SW36]
  - type: "350"
    title: Loan interest
    fields: [M SWBH, M SWAH, M SW20, M SW22 A, M SW22 C, O SW37]
  - type: "362"
    title: Interest rate reset
    fields: [M SWBH, M SWAH, M SW20, M SW22 A, M SW22 C, O SW30 T, O SW30 F]
  - type: "399"
    title: Free format
    fields: [M SWBH, M SWAH, M SW20, O SW22]
---
kind: messages
category: SWIFTC6
title: Precious metals
fieldCategory: FIXEDF
screen: SCREEN
network: SWIFT
messages:
  - type: "600"
    title: Metal trade confirmation
    fields: [M SWBH, M SWAH, M SW20, O SW22, O SW33 B]
---
kind: messages
category: SWIFTC5
title: Securities
fieldCategory: FIXEDF
screen: SCREEN
network: SWIFT
messages:
)") + pending("528", 30, 31) +
         pending("529", 29, 28) + R"(  - type: "538"
    title: Intra-position advice
    fields:
      - M SWBH
      - M SWAH
      - M SW20
      - O SW93 B
      - {rs: 14, min: 0, max: 9, block: BAL, fields: [M SW16 R, O SW93 B, M SW16 S]}
)" + "  - type: \"540\"\n    title: Receive free\n" +
         settled + "  - type: \"541\"\n    title: Receive against payment\n" + settled +
         "  - type: \"549\"\n    title: Request for statement\n" + settled +
         "  - type: \"544\"\n    title: Receive free confirmation\n" + estimated +
         "  - type: \"546\"\n    title: Deliver free confirmation\n" + estimated +
         R"(---
kind: application
file: RULESAPP.ADT
characterSetCategories: [CHARSETS]
applications:
  - id: SWIFTFIN
    title: Interbank network messages
    categories: [SWIFTC3, SWIFTC5, SWIFTC6]
determinationTables: [DETERMIN]
)";
}

// "SW22 2 3 [1,2]": name, position, subfield and levels of a reference.
inline std::string referenceText(const KytAPIFieldReference& r) {
  std::string levels;
  for (int n : r.RSLevel()) levels += (levels.empty() ? "" : ",") + std::to_string(n);
  return r.name().std() + " " + std::to_string(r.position()) + " " + r.subfield().std() + " [" +
         levels + "]";
}

// A message of the type with the body lines (each without its CR LF) under fixed headers: the
// sender's bank and location codes are AAAABB, the receiver's CCCCFF.
inline std::string networkMessage(const std::string& type, const std::string& body) {
  return "{1:F01AAAABEBBAXXX0000000000}{2:I" + type + "CCCCDEFFXXXXN}{4:\r\n" + body + "-}";
}

// One rule's case on a message: the exit's result, the rule's verdict, the error text and,
// unless empty, where the result reference points.
struct FixedPositionCase {
  const char* name;
  const char* type;
  std::string body;
  int result;
  int verdict;
  std::string error;
  std::string at;
};

class FixedPositionRules {
public:
  struct Outcome {
    int result = -1;
    int verdict = -1;
    std::string error;
    std::string at;
  };

  FixedPositionRules() : rules_({"charsets.yaml", "determination.yaml"}, fixedPositionTables()) {}

  const std::string& compileError() const { return rules_.error(); }

  // The rule on the message mapped from its text; a text that does not map is the error.
  Outcome check(int rule, const std::string& text, KytAPIServer* server, KytAPIUser* user,
                KytAPIMPUserExitAnchorList* anchors) {
    KytAPIMessageProcessing processing(rules_.storage(), server, user, anchors);
    HString mapping;
    Outcome o;
    if (!processing.mapMessagePartFromNet(KytAPIMessageProcessing::bodyPart, "", text, mapping,
                                          nullptr)) {
      o.error = "not mapped: " + mapping.std();
      return o;
    }
    KytAPIFieldReference reference;
    DeferredText error;
    o.result = KytXCrossFieldCheck(rule, "", processing, "KytMPBody", o.verdict, error, reference);
    o.error = error.text().std();
    o.at = referenceText(reference);
    return o;
  }
  // Through a server that was never attached: no host to ask.
  Outcome check(int rule, const std::string& text) {
    return check(rule, text, &server_, &user_, &anchors_);
  }

  void expect(int rule, const FixedPositionCase& c) {
    expect(rule, c, &server_, &user_, &anchors_);
  }
  void expect(int rule, const FixedPositionCase& c, KytAPIServer* server, KytAPIUser* user,
              KytAPIMPUserExitAnchorList* anchors) {
    SCOPED_TRACE(c.name);
    const Outcome o = check(rule, networkMessage(c.type, c.body), server, user, anchors);
    EXPECT_EQ(o.result, c.result);
    EXPECT_EQ(o.verdict, c.verdict);
    EXPECT_EQ(o.error, c.error);
    if (!c.at.empty()) {
      EXPECT_EQ(o.at, c.at);
    }
  }

private:
  testkit::CompiledRules rules_;
  KytAPIServer server_{"", ""};
  KytAPIUser user_{&server_};
  KytAPIMPUserExitAnchorList anchors_;
};

// The rules compiled once for the test suite.
class FixedPositionTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() { rules_ = new FixedPositionRules; }
  static void TearDownTestSuite() {
    delete rules_;
    rules_ = nullptr;
  }
  void SetUp() override { ASSERT_EQ(rules_->compileError(), ""); }

  static inline FixedPositionRules* rules_ = nullptr;
};

} // namespace rulex_test
