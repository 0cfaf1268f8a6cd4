// A securities message layout for the automatic fill while creating (the exits its entries name
// are those of the data tree; the subfields of 16R and 20C show create literals): block markers
// around a sequence with a nested block, around the occurrences of repeatable sequences (one of
// them at a position whose block name offers alternatives), sequences led by a field 15 of one
// option letter and of two, and a block closed by a field 16 of two option letters.
#pragma once

#include "RuleExitFixture.h"

#include <kytdata/MessageProcessing.h>
#include <kytdata/Rules.h>

#include <kytdefs/Message.h>

#include <testkit/CompiledRules.h>
#include <testkit/SampleMessageFiles.h>

#include <string>

namespace rulex_test {

// The field-16 positions follow the block list of the MT 574: 1 and 4 GENL, 2 and 3 LINK, 5 and
// 10 BENODET, 6 and 7 ADDRESS, 8 and 9 INCOME:TREATBENF.
inline constexpr char createFillTables[] = R"(kind: fields
category: FIXF
network: SWIFT
screen: SCREEN
fields:
  - {name: SWBH, title: Basic header, format: 1!a2!n12!c4!n6!n}
  - {name: SWAH, title: Application header, format: "1!a3!n12!c[1!a]"}
  - {name: SW16, option: R, title: Start of block, format: 16c, createLiteral: {1: {exit: 1}}}
  - {name: SW16, option: S, title: End of block, format: 16c}
  - {name: SW15, option: A, title: General information, format: []}
  - {name: SW15, option: B, title: Transaction details, format: []}
  - {name: SW20, option: C, title: Reference, format: ":4!c//16x", createLiteral: {1: {exit: 4}}, fillActive: {1: 4}}
  - {name: SW13, option: A, title: Number, format: ":4!c//3!c"}
  - {name: SW22, option: F, title: Indicator, format: ":4!c/[8c]/4!c"}
---
kind: messages
category: SWIFTC5
title: Fixture
fieldCategory: FIXF
screen: SCREEN
network: SWIFT
messages:
  - type: "574"
    title: Fixture of blocks
    fields:
      - M SWBH
      - M SWAH
      - sequence: 1
        title: General
        autoFill: {exit: 1}
        fields:
          - M SW16 R
          - M SW20 C
          - {sequence: 2, optional: true, title: Linkages, fields: [M SW16 R, M SW13 A, M SW16 S]}
          - M SW16 S
      - sequence: 3
        optional: true
        title: Beneficial owner
        fields:
          - M SW16 R
          - {rs: 1, min: 0, max: 9, title: Addresses, autoFill: {exit: 1}, fields: [M SW16 R, M SW13 A, M SW16 S]}
          - {rs: 2, min: 0, max: 9, title: Income, fields: [M SW16 R, M SW22 F, M SW16 S]}
          - M SW16 S
      - {sequence: 4, optional: true, title: Led by one letter, autoFill: {exit: 2}, fields: [M SW15 A, M SW20 C]}
      - {sequence: 5, optional: true, title: Led by two letters, fields: [M SW15 AB, M SW20 C]}
      - {sequence: 6, optional: true, title: Closed by two letters, fields: [M SW16 R, M SW20 C, M SW16 RS]}
      - {sequence: 7, optional: true, title: Opened by a sequence, fields: [{sequence: 8, optional: true, title: Inner, fields: [M SW20 C]}, M SW16 S]}
  - type: "502"
    title: Fixture of one qualifier
    fields:
      - M SWBH
      - M SWAH
      - sequence: 1
        title: General
        autoFill: {exit: 1}
        fields: [M SW16 R, {field: M SW20 C, autoFill: {exit: 4}}, M SW16 S]
)";

inline testkit::CompiledRules& createFillRules() {
  static testkit::CompiledRules compiled(
      {"charsets.yaml", "determination.yaml"},
      std::string(createFillTables) + "---\n" + testkit::securitiesApplication);
  return compiled;
}

inline const CMessage* createFillMessage(std::string& error) {
  testkit::CompiledRules& compiled = createFillRules();
  if (!compiled.storage()) {
    error = compiled.error();
    return nullptr;
  }
  HString text;
  const CRules* rules = static_cast<CMessageProcessing*>(compiled.storage())->rules();
  const CMessage* message = rules->getMessageDef("SWIFTC5", "574", "", "", text);
  error = text.std();
  return message;
}

} // namespace rulex_test
