// What the tests of the editor's dialogs share: small message definitions compiled from YAML, a
// data tree of one of them whose view is a scripted screen, an owner frame, and the text of the
// next message box.
#pragma once

#include <kytdata/DMessage.h>
#include <kytdata/DMessageView.h>
#include <kytdata/MessageProcessing.h>

#include <haldenui/HFrameWindow.h>
#include <haldenui/HResourceId.h>
#include <haldenui/HWindowSystem.h>

#include <testkit/CompiledRules.h>
#include <testkit/RecordingScreen.h>
#include <testkit/WindowTest.h>

#include <gtest/gtest.h>

#include <QLabel>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kytedit_test {

inline HString resourceText(unsigned long id) { return HResourceId(id, "kytresus").string(); }

// The control that has the focus: its prompt list, or its failure, is scripted.
class PromptingControl : public DScreen {
public:
  explicit PromptingControl(DScreenMessage* owner)
      : DScreen(owner, nullptr, 1, KytAPIFieldReference(), 0, 0, 1, 10) {}
  int buildView(HWindow*, int, HString&) override { return 1; }
  void clearView() override {}
  void destroy() override { delete this; }
  int fillPromptList(KytAPICustomerMessageProcessing::PromptList& prompts, HString& error) override {
    ++fills;
    for (const auto& [value, description] : scripted)
      prompts.addAsLast({HString(value), HString(description)});
    error = failure;
    return failure.isEmpty() ? 1 : 0;
  }
  void updateControlWithPromptData(const HString& value) override { written.push_back(value.std()); }
  int insertOccurrence(const KytAPIFieldReference& reference, HString& error) override {
    inserted.push_back(reference);
    if (onInsert)
      return onInsert(reference, error);
    error = insertRefusal;
    return insertRefusal.isEmpty() ? 1 : 0;
  }
  void dataErasedByDeleteDialog(const KytAPIFieldReference& reference, int rebuild, int) override {
    erased.push_back(reference.name().std() + " rebuild " + std::to_string(rebuild));
  }
  void setReference(const KytAPIFieldReference& reference) { reference_ = reference; }

  std::vector<std::pair<std::string, std::string>> scripted;
  HString failure;
  int fills = 0;
  std::vector<std::string> written;
  HString insertRefusal;
  // What the real control does with the data tree, when a test gives it.
  std::function<int(const KytAPIFieldReference&, HString&)> onInsert;
  std::vector<KytAPIFieldReference> inserted;
  std::vector<std::string> erased;
};

// The view's root: its current control is the prompting one; readData answers as scripted.
class ScriptedScreen : public screentest::FakeScreen {
public:
  ScriptedScreen() : control(new PromptingControl(this)) {
    focused = control;
    last = this;
  }
  ~ScriptedScreen() override {
    control->destroy();
    if (last == this)
      last = nullptr;
  }
  void destroy() override { delete this; }
  int buildMessage(int, HString&, KytAPIFieldReference) override { return 1; }
  int readData(int&, int final) override {
    commands.push_back("read " + std::to_string(final));
    return readDataResult;
  }

  void redetermineMessageTypeForImbeddedMessages(HString& error) override { error = redetermination; }

  int readDataResult = 1;
  HString redetermination;

  PromptingControl* control;
  static inline ScriptedScreen* last = nullptr;
};

// "001": a field, a sequence with a field with option letters, a repeatable sequence with one
// nested in it; "002": eleven repeatable sequences, each in the one before.
inline std::string editorTables() {
  std::string nested = "[M SW61]";
  for (int level = 11; level >= 1; --level)
    nested = "[{rs: " + std::to_string(level) + ", min: 0, max: 9, title: Level" + std::to_string(level) +
             ", fields: " + nested + "}]";
  return R"(kind: fields
category: EDTF
network: SWIFT
screen: SCREEN
fields:
  - name: SW20
    title: Reference
    format: 16x
  - name: SW23
    option: B
    title: Code
    format: 4!c
  - name: SW61
    title: Line
    format: 16x
  - name: SW62
    title: Part
    format: 16x
---
kind: messages
category: EDTM
title: Editor dialogs
fieldCategory: EDTF
screen: SCREEN
network: SWIFT
messages:
  - type: "001"
    title: Dialog test
    fields:
      - M SW20
      - {sequence: 1, title: Codes, fields: [O SW23 B]}
      - {rs: 1, min: 0, max: 9, title: Lines, fields: [M SW61, {rs: 2, min: 0, max: 9, title: Parts, fields: [O SW62]}]}
  - type: "002"
    title: Deep
    fields: )" + nested + R"(
---
kind: application
file: RULESAPP.ADT
characterSetCategories: [CHARSETS]
applications:
  - id: EDITOR
    title: Editor dialog tests
    categories: [EDTM]
determinationTables: [DETERMIN]
)";
}

// Makes scripted roots for the views built with its screens.
struct ScriptedScreenMaker {
  ScreenMessageMaker screens{
      [](HViewPort*, HFont*) {},
      [](const ScreenMessageSetup&) -> DScreenMessage* { return new ScriptedScreen; }};
};

// The scripted root of the tree's view, built anew.
inline ScriptedScreen* buildScriptedView(DMessage& tree) {
  unsigned long windowIds = 100;
  tree.buildView(ScriptedScreenMaker().screens, nullptr, nullptr, windowIds, nullptr, nullptr, "",
                 2, nullptr, nullptr, 0, 1);
  return ScriptedScreen::last;
}

// An owner frame for the dialogs, and the texts of the message boxes answered.
class DialogOwnerTest : public ::testing::Test {
protected:
  void SetUp() override {
    owner_ = std::make_unique<HFrameWindow>(100, HWindowSystem::desktopWindow(), nullptr,
                                            HRectangle(HPoint(100, 100), HPoint(700, 600)));
    owner_->setDestroyOnClose(false);
    owner_->show();
  }
  void TearDown() override {
    owner_.reset();
    testkit::processPending();
  }
  // Closes the next modal window and keeps its text.
  void answerNextBox() {
    testkit::whenModal([this](QWidget* modal) {
      if (auto* text = modal->findChild<QLabel*>("text"))
        boxTexts_.push_back(text->text().toStdString());
      else
        boxTexts_.push_back("?");
      modal->close();
    });
  }

  std::unique_ptr<HFrameWindow> owner_;
  std::vector<std::string> boxTexts_;
};

class EditorDialogTest : public DialogOwnerTest {
protected:
  void SetUp() override {
    ASSERT_EQ(rules_.error(), "");
    tree_ = std::make_unique<DMessage>();
    tree_->setRules(reinterpret_cast<CMessageProcessing*>(rules_.storage())->rules());
    useMessage("001");
    DialogOwnerTest::SetUp();
  }
  void TearDown() override {
    tree_.reset();
    DialogOwnerTest::TearDown();
  }
  void useMessage(const char* type) {
    HString error;
    ASSERT_EQ(tree_->createMessage("EDTM", type, "", "", error), 1) << error;
    screen_ = buildScriptedView(*tree_);
    ASSERT_NE(screen_, nullptr);
  }
  PromptingControl& control() const { return *screen_->control; }

  testkit::CompiledRules rules_{{"charsets.yaml", "determination.yaml"}, editorTables()};
  std::unique_ptr<DMessage> tree_;
  ScriptedScreen* screen_ = nullptr;
};

} // namespace kytedit_test
