// The field fixture over a message whose fields show as multi-line edits and list boxes, and
// screen definitions read from records the test builds, for the controls the table compiler
// never makes (a list in list form, an expansion, an entry field with related expansions),
// planted into a built field.
#pragma once

#include "FieldFixture.h"

#include <kytscreen/DScreenExpansion.h>
#include <kytscreen/DScreenListBox.h>
#include <kytscreen/DScreenMultiLineEdit.h>

#include <kytprim/ClientRules.h>
#include <kytprim/SortedData.h>

#include <testkit/RuleRecordBuilder.h>

#include <array>

namespace fieldtest {

// "997": a reference, four lines of 35, ten and eleven lines of 5, a code of twelve words and
// one of three.
constexpr char leafTables[] = R"(kind: codewords
category: LEAFC
tables:
  CODE12: {A01: One, A02: Two, A03: Three, A04: Four, A05: Five, A06: Six, A07: Seven,
           A08: Eight, A09: Nine, A10: Ten, A11: Eleven, A12: Twelve}
  CODE3: {BEN: Beneficiary pays, OUR: Ordering customer pays, SHA: Shared}
---
kind: fields
category: LEAFF
network: SWIFT
screen: SCREEN
codeWordCategory: LEAFC
fields:
  - name: SW20
    title: Reference
    format: 16x
  - name: SW59
    title: Lines
    format: 4*35x
    retype: [1, 2, 3, 4]
  - name: SW70
    title: Ten lines
    format: 10*5x
  - name: SW77
    title: Eleven lines
    format: 11*5x
  - name: SW23
    option: B
    title: Code
    format: 3!c
    codes: {1: CODE12}
  - name: SW71
    option: A
    title: Charges
    format: 3!a
    codes: {1: CODE3}
    retype: [1]
---
kind: messages
category: LEAFM
title: Leaves
fieldCategory: LEAFF
screen: SCREEN
network: SWIFT
messages:
  - type: "997"
    title: Leaf test
    fields: [M SW20, O SW59, O SW70, O SW77, O SW23 B, O SW71 A]
---
kind: application
file: RULESAPP.ADT
characterSetCategories: [CHARSETS]
applications:
  - id: LEAVES
    title: Leaf tests
    categories: [LEAFM]
determinationTables: [DETERMIN]
)";

using testkit::RuleRecordBuilder;

// The common part of a field control: place, size and the related expansions (first key,
// second key, distance in the screen list).
inline RuleRecordBuilder controlPart(int column, int height, int width,
                                     const std::vector<std::array<int, 3>>& related = {}) {
  RuleRecordBuilder list("206");
  list.integer(static_cast<int>(related.size()));
  for (const auto& r : related) list.code("205").text("").integer(r[0]).integer(r[1]).integer(r[2]);
  RuleRecordBuilder part("211");
  part.integer(column).integer(0).integer(0).integer(height).integer(width).integer(2);
  return part.boolean(false).boolean(false).shared(list);
}

// A list box of data area 1, subfield 1 over the (stored, shown) values.
inline RuleRecordBuilder listBoxRecord(const std::vector<std::pair<HString, HString>>& values,
                                       bool dropDown, int height) {
  RuleRecordBuilder pairs("019");
  pairs.integer(static_cast<int>(values.size()));
  for (const auto& [stored, shown] : values) pairs.code("018").text(stored).text(shown);
  RuleRecordBuilder r("213");
  r.integer(1).integer(1).shared(pairs).boolean(dropDown).text("").text("").integer(0).lines({});
  return r.text("").record(controlPart(20, height, 12));
}

// An expansion of data area 1, subfield 1 by the expansion exit.
inline RuleRecordBuilder expansionRecord(int exit, int height) {
  RuleRecordBuilder r("217");
  r.integer(1).integer(1).integer(0).integer(exit).lines({});
  return r.text("").integer(0).integer(0).record(controlPart(30, height, 20));
}

// A one-line text edit of data area 1, subfield 1 whose related expansion stands distance on.
inline RuleRecordBuilder textEditRecord(int width, int distance) {
  RuleRecordBuilder r("216");
  r.raw("1").integer(1).integer(1).integer(0).integer(0).lines({}).integer(0).lines({});
  r.boolean(true).boolean(false).text("").integer(0).text("").text("").integer(0);
  return r.record(controlPart(0, 1, width, {{1, 1, distance}}));
}

// Reads definitions from records into the rules' arena, as the loaders do.
class RecordDefinitions {
public:
  template <class Definition> const Definition* read(const HString& record) {
    HString text = record, error;
    int position = 1;
    auto* definition = new Definition;
    EXPECT_EQ(definition->extractData(text, position, error, rules_), 1) << error;
    return definition;
  }

private:
  HSequence<HString> groups_, files_;
  DSortedDataList reports_[7];
  DClientRules rules_{"",          &groups_,    &files_,     &reports_[0], &reports_[1],
                      &reports_[2], &reports_[3], &reports_[4], &reports_[5], &reports_[6],
                      nullptr};
};

class LeafTest : public FieldTest {
protected:
  LeafTest() : FieldTest(leafTables) {}
  void SetUp() override {
    FieldTest::SetUp();
    profile = std::make_unique<FieldProfile>();
  }
  void create() { FieldTest::create("997", "LEAFM"); }
  template <class Kind> Kind* kindIn(const char* name) const {
    DScreenField* f = field(name);
    for (unsigned long i = 1; f && i <= f->children()->numberOfElements(); ++i)
      if (auto* k = dynamic_cast<Kind*>(f->children()->elementAtPosition(i))) return k;
    return nullptr;
  }
  // The object appended to the field's list and built on its canvas.
  template <class Kind> Kind* plant(const char* name, Kind* object, int expectedBuild = 1) {
    DScreenField* f = field(name);
    f->children()->add(object);
    HString error;
    EXPECT_EQ(object->buildView(f->canvas(), 0, error), expectedBuild) << error;
    lastBuildError = error;
    return object;
  }
  unsigned long nextPosition(const char* name) const {
    return field(name)->children()->numberOfElements() + 1;
  }
  HString linesOf(const char* name, int first, int last) const {
    int status = 0;
    KytAPIMessageManipulationReport report;
    HString value;
    tree_.read(status, reference(name, first), report, value, 1, last);
    return value;
  }

  RecordDefinitions definitions;
  HString lastBuildError;
};

} // namespace fieldtest
