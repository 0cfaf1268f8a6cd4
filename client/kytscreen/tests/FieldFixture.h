// The real root screen and kinds over a small message compiled from YAML, in a shown frame:
// the boxes answered from a queue and recorded, the profile's options and keys settable, and
// helpers that find a field's controls and type into them.
#pragma once

#include "ScreenFinders.h"
#include "ScreenWindows.h"
#include "StubKinds.h"

#include <kytscreen/DControlEntryField.h>
#include <kytscreen/DScreenBoxes.h>
#include <kytscreen/DScreenEntryField.h>
#include <kytscreen/DScreenField.h>
#include <kytscreen/DScreenMessageRoot.h>
#include <kytscreen/DScreenProfile.h>

#include <kytdata/DMessage.h>
#include <kytdefs/FieldScreen.h>
#include <kytdata/DMessageView.h>
#include <kytdefs/KytMWMessageProcessingNotification.h>
#include <kytdata/MessageProcessing.h>
#include <kytprim/Literals.h>
#include <kytprim/KytAPIMessageManipulationReport.h>

#include <haldenui/HCanvas.h>
#include <haldenui/HFont.h>
#include <haldenui/HFrameWindow.h>
#include <haldenui/HWindowSystem.h>

#include <testkit/CompiledRules.h>
#include <testkit/RecordingObserver.h>
#include <testkit/WindowTest.h>

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace fieldtest {

// "999": a reference, a field of one option letter, a field of two with different layouts and
// an optional note. "998": the same reference in a repeatable sequence.
constexpr char fieldTables[] = R"(kind: fields
category: EDTF
network: SWIFT
screen: SCREEN
fields:
  - name: SW20
    title: Reference
    format: 16x
    retype: [1]
  - name: SW23
    option: B
    title: Code
    format: 4!c
  - name: SW50
    option: A
    title: Customer
    format: 4!a2!a2!c
  - name: SW50
    option: K
    title: Customer
    format: 35x
  - name: SW72
    title: Notes
    format: 8x
---
kind: messages
category: EDTM
title: Editing
fieldCategory: EDTF
screen: SCREEN
network: SWIFT
messages:
  - type: "999"
    title: Editing test
    fields: [M SW20, M SW23 B, O SW50 AK, O SW72]
  - type: "998"
    title: Lines
    fields:
      - M SW72
      - {rs: 1, min: 0, max: 9, title: Lines, fields: [M SW20]}
---
kind: application
file: RULESAPP.ADT
characterSetCategories: [CHARSETS]
applications:
  - id: EDITS
    title: Edit tests
    categories: [EDTM]
determinationTables: [DETERMIN]
)";

// The stub profile with key strings and field colours.
class FieldProfile : public screentest::StubProfile {
public:
  std::vector<DScreenKeyString> customKeyStrings() const override { return strings; }
  bool customColorsWithKey(const HString& key, HColor& background,
                           HColor& foreground) const override {
    auto found = colours.find(key.std());
    if (found == colours.end()) return false;
    background = found->second.first;
    foreground = found->second.second;
    return true;
  }
  std::vector<DScreenKeyString> strings;
  std::map<std::string, std::pair<HColor, HColor>> colours;
};

inline HString text(int number, std::vector<HString> inserts = {}) {
  return getErrorMessage("kytmp", number, inserts);
}

class FieldTest : public ::testing::Test {
protected:
  // tables: the test's own YAML documents, the application document among them.
  explicit FieldTest(const char* tables = fieldTables)
      : rules_{{"charsets.yaml", "determination.yaml"}, tables} {}
  void SetUp() override {
    ASSERT_EQ(rules_.error(), "");
    current = this;
    answer = [this](const HString& shown, bool warning) {
      boxes.push_back((warning ? "? " : "! ") + shown.std());
      if (answers.empty()) return 1;
      const int answer = answers.front();
      answers.pop_front();
      return answer;
    };
    tree_.setRules(reinterpret_cast<CMessageProcessing*>(rules_.storage())->rules());
  }
  void TearDown() override {
    tree_.deleteView();
    windows_.close();
    current = nullptr;
  }
  void create(const char* type = "999", const char* category = "EDTM") {
    HString error;
    ASSERT_EQ(tree_.createMessage(category, type, "", "", error), 1) << error;
  }
  void build(int operation = 2) {
    tree_.buildView(screens_, windows_.frame.get(), windows_.port.get(), windows_.ids, &windows_.notification, nullptr, "", operation,
                    &windows_.font, nullptr, 0, 1);
    ASSERT_NE(root(), nullptr);
  }
  DScreenMessageRoot* root() const {
    return dynamic_cast<DScreenMessageRoot*>(tree_.screenMessage());
  }
  static KytAPIFieldReference reference(const char* name, int dataArea = 1, const char* sub = "1",
                                        int option = 0) {
    KytAPIFieldReference r;
    r.setName(name);
    r.setPosition(1);
    r.setDataArea(dataArea);
    r.setSubfield(HString(sub));
    r.setOption(option);
    return r;
  }
  DScreenField* field(const char* name) const { return topField(root(), name); }
  DScreenEntryField* entry(const char* name, int kind = 1) const {
    return entryOf(field(name), kind);
  }
  HString stored(const KytAPIFieldReference& r) const {
    int status = 0;
    KytAPIMessageManipulationReport report;
    HString value;
    tree_.read(status, r, report, value, 0, 0);
    return value;
  }
  // Data of a field that waits for its letter goes in after the field's first letter, as the
  // screen's automatic option fill writes a single letter.
  void write(const KytAPIFieldReference& r, const char* value) {
    int status = 0;
    KytAPIMessageManipulationReport report;
    if (tree_.write(status, r, report, value, 0, 0, 0) == 1) return;
    ASSERT_EQ(status, 11);
    KytAPIFieldReference letter = r;
    letter.setOption(1);
    letter.setDataArea(0);
    letter.setSubfield("0");
    report.clear();
    tree_.query(status, letter, report);
    ASSERT_FALSE(report.optionList().isEmpty());
    ASSERT_EQ(tree_.write(status, letter, report, report.optionList().subString(1, 1), 0, 0, 0), 1)
        << status;
    ASSERT_EQ(tree_.write(status, r, report, value, 0, 0, 0), 1) << status;
  }
  static QWidget* widgetOf(DScreenEntryField* e) { return e->control()->widget(); }
  // Keys as QTest types them into the control.
  static void type(DScreenEntryField* e, const char* keys) {
    QTest::keyClicks(widgetOf(e), keys);
  }
  static void key(DScreenEntryField* e, Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
    QTest::keyClick(widgetOf(e), k, m);
  }
  std::string focusedName() const {
    DScreen* c = root()->currentControl();
    return c ? c->fieldReference().name().std() + "/" +
                   std::to_string(c->fieldReference().dataArea())
             : "none";
  }

  static DScreenMessage* make(const ScreenMessageSetup& setup) {
    std::unique_ptr<DScreenProfile> profile;
    if (current->profile) profile = std::make_unique<FieldProfile>(*current->profile);
    if (current->makeRoot) return current->makeRoot(setup, std::move(profile));
    return new DScreenMessageRoot(setup, std::move(profile));
  }
  // In place of the real root, for tests that plant objects of their own.
  std::function<DScreenMessage*(const ScreenMessageSetup&, std::unique_ptr<DScreenProfile>)>
      makeRoot;

  static inline FieldTest* current = nullptr;
  testkit::CompiledRules rules_;
  // The roots' boxes go to answer.
  ScreenBoxAnswerer answer;
  const ScreenMessageMaker screens_{&setScreenFont, &make,
                                    [this](const HString& text, bool warning) { return answer(text, warning); }};
  ScreenWindows windows_{HSize(700, 400)};
  DMessage tree_;
  std::unique_ptr<FieldProfile> profile;
  std::vector<std::string> boxes;
  std::deque<int> answers;
};

} // namespace fieldtest
