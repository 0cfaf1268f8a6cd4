// The real root screen and its kinds over small message definitions compiled from YAML: a
// repeatable sequence of one to five, an optional sequence, a repeatable sequence of up to nine
// holding one nested inside it, in list or page mode as the test's profile says; and a long
// statement of up to 999 lines.
#pragma once

#include "ScreenWindows.h"
#include "StubKinds.h"

#include <kytscreen/DControlSelections.h>

#include <kytscreen/DControlEntryField.h>
#include <kytscreen/DScreenBoxes.h>
#include <kytscreen/DScreenEntryField.h>
#include <kytscreen/DScreenField.h>
#include <kytscreen/DScreenMessageRoot.h>
#include <kytscreen/DScreenOccurrence.h>
#include <kytscreen/DScreenRepeatableSequence.h>
#include <kytscreen/DScreenSequence.h>

#include <kytdata/MessageProcessing.h>
#include <kytprim/KytAPIMessageManipulationReport.h>

#include <testkit/CompiledRules.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace structuretest {

// "901": SW20, rs 1 (1 to 5) of SW61 and SW86, an optional sequence 1 of SW21 and SW30, rs 2 (up
// to 9) of SW25 and rs 3 (up to 9) of SW26, and SW72 last. "902": SW20, rs 1 (1 to 999) of SW61
// and SW86, and SW72.
constexpr char structureTables[] = R"(kind: fields
category: STRF
network: SWIFT
screen: SCREEN
fields:
  - name: SW20
    title: Reference
    format: 16x
  - name: SW21
    title: Related reference
    format: 16x
  - name: SW25
    title: Account
    format: 16x
  - name: SW26
    title: Item
    format: 16x
  - name: SW30
    title: Date
    format: 6!n
  - name: SW61
    title: Line
    format: 16x
  - name: SW72
    title: Notes
    format: 16x
  - name: SW86
    title: Information
    format: 16x
---
kind: messages
category: STRM
title: Structures
fieldCategory: STRF
screen: SCREEN
network: SWIFT
messages:
  - type: "901"
    title: Structure test
    fields:
      - M SW20
      - {rs: 1, min: 1, max: 5, title: Lines, fields: [M SW61, O SW86]}
      - {sequence: 1, optional: true, title: Details, fields: [M SW21, O SW30]}
      - {rs: 2, min: 0, max: 9, title: Accounts, fields: [M SW25, {rs: 3, min: 0, max: 9, title: Items, fields: [M SW26]}]}
      - O SW72
  - type: "902"
    title: Long statement
    fields:
      - M SW20
      - {rs: 1, min: 1, max: 999, title: Lines, fields: [M SW61, O SW86]}
      - O SW72
---
kind: application
file: RULESAPP.ADT
characterSetCategories: [CHARSETS]
applications:
  - id: STRUCT
    title: Structure tests
    categories: [STRM]
determinationTables: [DETERMIN]
)";

// A reference to a field's data: area 1, subfield "1". The occurrence numbers go in as given, one
// for each level, so item("SW61", {2}) is SW61 in occurrence 2 and an empty list means a field
// outside the repeatable sequences.
inline KytAPIFieldReference item(const char* name, std::vector<int> occurrences = {},
                                 int position = 1) {
  KytAPIFieldReference r;
  r.setName(name);
  r.setPosition(position);
  for (int o : occurrences) r.RSLevel().add(o);
  r.setDataArea(1);
  r.setSubfield(HString("1"));
  return r;
}

// A reference to a structure, with data area and subfield left unset. structure("rs", 1, {30}) is
// occurrence 30 of rs 1; with no levels it is the whole repeatable sequence, which is what inData
// counts.
inline KytAPIFieldReference structure(const char* name, int position, std::vector<int> levels) {
  KytAPIFieldReference r;
  r.setName(name);
  r.setPosition(position);
  for (int o : levels) r.RSLevel().add(o);
  return r;
}

// Members are destroyed in reverse order of declaration, so the tree goes before the windows and
// the rules it works with. The screen maker takes a plain function for the root, which is why make
// finds the running test through the static current.
class StructureTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_EQ(rules_.error(), "");
    current = this;
    // The compiled storage is read in place as a CMessageProcessing, without a copy, so rules_ has
    // to live as long as the tree uses it.
    tree_.setRules(reinterpret_cast<CMessageProcessing*>(rules_.storage())->rules());
    HString error;
    ASSERT_EQ(tree_.createMessage("STRM", "901", "", "", error), 1) << error;
    // Each box is recorded and answered with 0 at once, so a test can check that boxes stayed
    // empty.
    answer = [this](const HString& text, bool) {
      boxes.push_back(text.std());
      return 0;
    };
  }
  void TearDown() override {
    // The view goes first because its windows lie in the frame and view port that close()
    // destroys.
    tree_.deleteView();
    windows_.close();
    current = nullptr;
  }
  // listMode 1: the occurrences one below the other.
  void build(int listMode = 1, int operation = 2) {
    // Set before the view is built, since make copies the profile into the new root; a later
    // change to profile_ does not reach a root that exists.
    profile_.options[2] = listMode;
    tree_.buildView(screens_, windows_.frame.get(), windows_.port.get(), windows_.ids,
                    &windows_.notification, nullptr, "", operation, &windows_.font, nullptr, 0, 1);
    root = dynamic_cast<DScreenMessageRoot*>(tree_.screenMessage());
    ASSERT_NE(root, nullptr);
  }
  void write(const KytAPIFieldReference& r, const char* value) {
    int status = 0;
    KytAPIMessageManipulationReport report;
    tree_.write(status, r, report, value, 0, 0, 0);
    ASSERT_EQ(status, 0) << r.name().std();
  }
  HString read(const KytAPIFieldReference& r) {
    int status = 0;
    KytAPIMessageManipulationReport report;
    HString value;
    tree_.read(status, r, report, value, 0, 0);
    return value;
  }
  // Counts in the tree, not on the screen. The two can differ: 60 lines of the long statement give
  // 61 occurrences on the screen.
  int inData(const KytAPIFieldReference& rs) {
    int status = 0;
    KytAPIMessageManipulationReport report;
    tree_.query(status, rs, report);
    return report.numberOfOccurrences();
  }
  // The lines of rs 1 in the data, one value each.
  void lines(int count) {
    // Written in ascending order, so each new occurrence directly follows the last one in the
    // data. A count of 0 writes nothing.
    for (int k = 1; k <= count; ++k)
      write(item("SW61", {k}), ("L" + std::to_string(k)).c_str());
  }
  // Positions count from 1 in the root's list. In "901" they are SW20, rs 1, the sequence, rs 2
  // and SW72. An element of another kind gives null, as details() does in "902", where SW72 is
  // third.
  template <class Kind> Kind* top(unsigned long position) const {
    return dynamic_cast<Kind*>(root->rootList()->elementAtPosition(position));
  }
  DScreenRepeatableSequence* lines() const { return top<DScreenRepeatableSequence>(2); }
  DScreenSequence* details() const { return top<DScreenSequence>(3); }
  DScreenRepeatableSequence* accounts() const { return top<DScreenRepeatableSequence>(4); }
  // Looks at the list's direct elements only, so a field inside a nested structure needs that
  // structure's own list. A null list gives null.
  static DScreenField* fieldIn(DScreenList* list, const char* name) {
    for (unsigned long i = 1; list && i <= list->numberOfElements(); ++i)
      if (auto* f = dynamic_cast<DScreenField*>(list->elementAtPosition(i)))
        if (f->fieldReference().name() == name) return f;
    return nullptr;
  }
  // Takes the first entry field whatever its kind, unlike entryOf. A missing field gives null.
  static DScreenEntryField* entryIn(DScreenList* list, const char* name) {
    DScreenField* f = fieldIn(list, name);
    for (unsigned long i = 1; f && i <= f->children()->numberOfElements(); ++i)
      if (auto* e = dynamic_cast<DScreenEntryField*>(f->children()->elementAtPosition(i)))
        return e;
    return nullptr;
  }
  // Every occurrence must have its title window already, so this suits lists without waiting
  // occurrences.
  static std::vector<std::string> labels(const DScreenRepeatableSequence* rs) {
    std::vector<std::string> all;
    for (unsigned long i = 1; i <= rs->occurrences()->numberOfElements(); ++i)
      all.push_back(rs->occurrence(int(i))->occurrenceTitle()->text().std());
    return all;
  }
  static DScreenMessage* make(const ScreenMessageSetup& setup) {
    return new DScreenMessageRoot(setup,
                                  std::make_unique<screentest::StubProfile>(current->profile_));
  }

  static inline StructureTest* current = nullptr;
  testkit::CompiledRules rules_{{"charsets.yaml", "determination.yaml"}, structureTables};
  // The roots' boxes go to answer.
  ScreenBoxAnswerer answer;
  // The lambda looks answer up at each call, so a test may replace answer even after the root was
  // built.
  const ScreenMessageMaker screens_{&setScreenFont, &make,
                                    [this](const HString& text, bool warning) { return answer(text, warning); }};
  ScreenWindows windows_{HSize(700, 500)};
  DMessage tree_;
  screentest::StubProfile profile_;
  // Not owned. It is valid from build() until the tree's view is deleted, and each build() sets it
  // again.
  DScreenMessageRoot* root = nullptr;
  std::vector<std::string> boxes;
};

} // namespace structuretest
