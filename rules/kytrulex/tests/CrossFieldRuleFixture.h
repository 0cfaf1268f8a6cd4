// Whole messages for the cross-field rules: a layout of nested repeatable sequences, a generic
// field with qualifiers and letter options, code-word subfields and sequences in occurrences,
// compiled with the sample character sets and determination, each test text mapped from the
// network form into a processing object that the rules then read.
#pragma once

#include "RuleExitFixture.h"

#include <kytrulex/CrossFieldCheckExit.h>

#include <kytprim/Literals.h>

#include <kytproc/KytAPIMPUserExitAnchorList.h>
#include <kytproc/KytAPIMessageProcessing.h>

#include <kytconn/KytAPIServer.h>
#include <kytconn/KytAPIUser.h>

#include <testkit/CompiledRules.h>
#include <testkit/SampleMessageFiles.h>

#include <memory>
#include <string>
#include <vector>

namespace rulex_test {

// MT 599 of the fixture: the reference 20 and an optional other reference 77; RS 1 (opened by 21)
// holds RS 2 of charges 71F and a code word 23; RS 3 is the generic field 98 (A or C), RS 4 the
// generic code word field 22F, RS 5 (opened by 25) holds sequence 7 (opened by 26) with its
// sub-sequence 8 (opened by 27).
inline constexpr char crossFieldTables[] = R"(kind: fields
category: FIXF
network: SWIFT
screen: SCREEN
fields:
  - {name: SWBH, title: Basic header, format: 1!a2!n12!c4!n6!n}
  - {name: SWAH, title: Application header, format: "1!a3!n12!c[1!a]"}
  - {name: SW20, title: Reference, format: 16x}
  - {name: SW21, title: Order, format: 16x}
  - {name: SW23, title: Code, format: 4!c}
  - {name: SW71, option: F, title: Charges, format: 3!a15d}
  - {name: SW98, option: A, title: Date, format: ":4!c//8!n"}
  - {name: SW98, option: C, title: Date and time, format: ":4!c//8!n6!n"}
  - {name: SW22, option: F, title: Indicator, format: ":4!c/[8c]/4!c"}
  - {name: SW25, title: Group, format: 16x}
  - {name: SW26, title: Part, format: 4!c}
  - {name: SW27, title: Detail, format: 4!c}
  - {name: SW77, title: Other reference, format: 16x}
---
kind: messages
category: SWIFTC5
title: Fixture
fieldCategory: FIXF
screen: SCREEN
network: SWIFT
messages:
  - type: "599"
    title: Fixture of repeatable sequences
    fields:
      - M SWBH
      - M SWAH
      - M SW20
      - O SW77
      - rs: 1
        min: 0
        max: 99
        title: Orders
        fields:
          - M SW21
          - {rs: 2, min: 0, max: 99, title: Charges, fields: [M SW71 F]}
          - O SW23
      - {rs: 3, min: 0, max: 99, title: Dates, fields: [M SW98 AC]}
      - {rs: 4, min: 0, max: 99, title: Indicators, fields: [M SW22 F]}
      - rs: 5
        min: 0
        max: 99
        title: Groups
        fields:
          - M SW25
          - sequence: 7
            optional: true
            title: Parts
            fields: [M SW26, {sequence: 8, optional: true, title: Details, fields: [M SW27]}]
)";

// "SW98 1 1 1 [2]": name, position, data area, subfield and the occurrences.
inline std::string where(const KytAPIFieldReference& r) {
  return r.name().std() + " " + std::to_string(r.position()) + " " + std::to_string(r.dataArea()) +
         " " + r.subfield().std() + rsLevelsOf(r.RSLevel());
}

// The default customer library leaves the rules and the reads to the system.
class CrossFieldRuleTest : public RuleExitTest {
protected:
  CrossFieldRuleTest() { useDefaultLibrary(); }

  struct Outcome {
    int result = 0;
    int holds = 0;
    std::string text;
    KytAPIFieldReference at;
  };

  static testkit::CompiledRules& rules() {
    static testkit::CompiledRules compiled(
        {"charsets.yaml", "determination.yaml"},
        std::string(crossFieldTables) + "---\n" + testkit::securitiesApplication);
    return compiled;
  }

  // Maps the fields after 20 (each "tag:value") as the text of an MT 599.
  void message(const std::vector<std::string>& fields) {
    std::string text = "{1:F01BANKBEBBAXXX0000000000}{2:I599BANKDEFFXXXXN}{4:\r\n:20:REF\r\n";
    for (const std::string& f : fields) text += ":" + f + "\r\n";
    text += "-}";
    processing_ =
        std::make_unique<KytAPIMessageProcessing>(rules().storage(), &server_, &user_, &anchors_);
    HString error;
    ASSERT_TRUE(processing_->mapMessagePartFromNet(KytAPIMessageProcessing::bodyPart, "", text,
                                                   error, nullptr))
        << error << "\n"
        << text;
  }

  // The rule on the mapped message with each line ended by CR LF, from the caller's reference
  // (none by default).
  Outcome run(int rule, const std::vector<std::string>& lines,
              const KytAPIFieldReference& from = KytAPIFieldReference()) {
    std::string control;
    for (const std::string& line : lines) control += line + "\r\n";
    return runControl(rule, control, from);
  }
  Outcome runControl(int rule, const std::string& control,
                     const KytAPIFieldReference& from = KytAPIFieldReference()) {
    Outcome o;
    o.at = from;
    o.holds = 7;
    DeferredText text;
    o.result = KytXCrossFieldCheck(rule, control, *processing_, KytAPIMessageProcessing::bodyPart,
                                   o.holds, text, o.at);
    o.text = text.text().std();
    return o;
  }

  // A rule that was carried out: whether it held, its text and (unless empty) where it points.
  static void expectOutcome(const Outcome& o, int holds, const std::string& text,
                            const std::string& at) {
    EXPECT_EQ(o.result, 1) << o.text;
    EXPECT_EQ(o.holds, holds);
    EXPECT_EQ(o.text, text);
    if (!at.empty()) {
      EXPECT_EQ(where(o.at), at);
    }
  }

  // The caller's reference within the occurrences.
  static KytAPIFieldReference within(std::vector<int> occurrences) {
    KytAPIFieldReference r;
    for (int n : occurrences) r.RSLevel().add(n);
    return r;
  }

  // The catalogue's text of the number, which must be there.
  static std::string swift(int number, const std::vector<HString>& inserts) {
    return catalogued("kytswift", number, inserts);
  }
  static std::string kytmp(int number, const std::vector<HString>& inserts) {
    return catalogued("kytmp", number, inserts);
  }
  static std::string catalogued(const char* library, int number,
                                const std::vector<HString>& inserts) {
    const std::string text = getErrorMessage(library, number, inserts).std();
    EXPECT_EQ(text.rfind("KYT" + std::to_string(number), 0), 0u) << text;
    return text;
  }

  KytAPIServer server_{"", ""};
  KytAPIUser user_{&server_};
  KytAPIMPUserExitAnchorList anchors_;
  std::unique_ptr<KytAPIMessageProcessing> processing_;
};

} // namespace rulex_test
