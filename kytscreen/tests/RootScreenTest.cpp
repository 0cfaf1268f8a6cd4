// The root screen of a part over small layouts and stub kinds: size and canvases, rebuilds and
// the lists they replace, the check of the current control, the focus over a rebuild, the
// profile's options, the events of a change of the current control and the exit keys.
#include "RootFixture.h"

#include <haldenui/HEvent.h>

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace screentest;

namespace {

const std::string id = "KytMWMessageProcessingNotification::";

std::vector<std::string> events(std::initializer_list<const char*> names) {
  std::vector<std::string> all;
  for (const char* n : names) all.push_back(id + n);
  return all;
}

TEST_F(RootTest, AnEmptyLayoutBuildsNothing) {
  useMessage("998");
  build();
  ASSERT_NE(tree_.screenMessage(), nullptr);
  EXPECT_EQ(root().rootList()->numberOfElements(), 0u);
  EXPECT_EQ(root().height(), 0);
  EXPECT_EQ(root().width(), 0);
  EXPECT_EQ(root().messageCanvas()->size(), HSize(0, 0));
  EXPECT_EQ(root().outerCanvas()->size(), HSize(0, 0));
  EXPECT_EQ(root().currentControl(), nullptr);
  EXPECT_EQ(observer_.ids, events({"disableDelete", "disableInsert", "disableCut",
                                   "disableCopy", "disablePaste"}));
}

// The root's size is its top list's; the canvases are that many cells of the font.
TEST_F(RootTest, TheRootTakesTheSizeOfItsTopList) {
  build();
  DScreenList* top = root().rootList();
  ASSERT_EQ(top->numberOfElements(), 4u);
  int height = 0, width = 0;
  for (unsigned long i = 1; i <= 4; ++i) {
    height += top->elementAtPosition(i)->height();
    width = std::max(width, top->elementAtPosition(i)->width());
  }
  EXPECT_EQ(root().height(), height);
  EXPECT_EQ(root().width(), width);
  const DFontMetrics& m = *root().fontMetrics();
  EXPECT_EQ(m.font(), &font_);
  const HSize size(long(width) * long(m.characterWidth()), long(height) * long(m.lineHeight()));
  EXPECT_EQ(root().messageCanvas()->size(), size);
  EXPECT_EQ(root().outerCanvas()->size(), size);
  EXPECT_EQ(port_->viewWindow(), root().outerCanvas());
  EXPECT_EQ(focused(), "SW20");
}

// A rebuild keeps the replaced tree until the next one: a control of it may still be busy.
TEST_F(RootTest, TheFirstListDiesWithTheSecondRebuild) {
  build();
  const int objects = objectsBelow(root().rootList());
  ASSERT_GT(objects, 0);
  DScreenList* first = root().rootList();
  HString error;
  ASSERT_EQ(root().buildMessage(1, error, KytAPIFieldReference()), 1) << error;
  EXPECT_NE(root().rootList(), first);
  EXPECT_EQ(log_.destroyed, 0);
  ASSERT_EQ(root().buildMessage(1, error, KytAPIFieldReference()), 1) << error;
  EXPECT_EQ(log_.destroyed, objects);
  tree_.deleteView();
  EXPECT_EQ(log_.destroyed, 3 * objects);
}

TEST_F(RootTest, ChecksOfTheCurrentControl) {
  build();
  HString error;
  root().setCurrentControl(nullptr);
  EXPECT_EQ(root().checkData(error), 1);

  ASSERT_EQ(root().setFocusByReference(fieldReference("SW30"), 0, 1, 0), 1);
  auto* date = static_cast<StubControl*>(root().currentControl());
  EXPECT_EQ(root().checkData(error), 1);
  date->checkError = "The date is not valid.";
  struct Case {
    const char* name;
    const char* button;
    int result;
  } const cases[] = {{"cancel takes the data", "2", 1}, {"OK goes back to the control", "1", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    root().setFocusToFirst();
    ASSERT_EQ(focused(), "SW20");
    root().setCurrentControl(date);
    QString text;
    QStringList buttons;
    testkit::whenModal([&](QWidget* modal) {
      if (auto* label = modal->findChild<QLabel*>("text")) text = label->text();
      for (QPushButton* b : modal->findChildren<QPushButton*>()) buttons << b->objectName();
      QTest::mouseClick(modal->findChild<QPushButton*>(c.button), Qt::LeftButton);
    });
    error = HString();
    EXPECT_EQ(root().checkData(error), c.result);
    EXPECT_EQ(text.toStdString(), "The date is not valid.");
    EXPECT_EQ(buttons, (QStringList{"1", "2"}));
    EXPECT_EQ(focused(), "SW30");
  }
}

// The focus goes back to its field when the view is built again, by the data tree or by the root.
TEST_F(RootTest, TheFocusIsKeptAcrossARebuild) {
  build();
  EXPECT_EQ(focused(), "SW20");
  ASSERT_EQ(root().setFocusByReference(fieldReference("SW86", 1), 0, 1, 0), 1);
  EXPECT_EQ(focused(), "SW86/1");
  build();
  EXPECT_EQ(focused(), "SW86/1");
  HString error;
  ASSERT_EQ(root().buildMessage(1, error, fieldReference("SW30")), 1) << error;
  EXPECT_EQ(focused(), "SW30");
  // The current control's field wins over a reference that is not there; without a current
  // control the first one takes the focus.
  ASSERT_EQ(root().buildMessage(1, error, fieldReference("SW99")), 1) << error;
  EXPECT_EQ(focused(), "SW30");
  root().setCurrentControl(nullptr);
  ASSERT_EQ(root().buildMessage(1, error, fieldReference("SW99")), 1) << error;
  EXPECT_EQ(focused(), "SW20");
}

TEST_F(RootTest, OptionsComeFromTheProfileWithItsDefaults) {
  build();
  EXPECT_EQ(root().profile(), nullptr);
  EXPECT_EQ(root().customizableOptionForAutomaticOptionFill(), 1);
  EXPECT_EQ(root().customizableOptionForPowerTyping(), 0);
  EXPECT_EQ(root().customizableOptionForRSDisplay(), 0);
  EXPECT_EQ(root().customizableOptionForScreenControlCheck(), 0);
  profile_ = std::make_unique<StubProfile>();
  profile_->options[0] = 2;
  profile_->options[1] = 1;
  profile_->options[2] = 1;
  profile_->options[3] = 2;
  build();
  EXPECT_NE(root().profile(), nullptr);
  EXPECT_EQ(root().customizableOptionForAutomaticOptionFill(), 2);
  EXPECT_EQ(root().customizableOptionForPowerTyping(), 1);
  EXPECT_EQ(root().customizableOptionForRSDisplay(), 1);
  EXPECT_EQ(root().customizableOptionForScreenControlCheck(), 2);
  // A change of the profile takes effect with the next root.
  profile_->options[2] = 0;
  EXPECT_EQ(root().customizableOptionForRSDisplay(), 1);
}

// What the window hears when the current control changes, from a fresh notification part.
TEST_F(RootTest, TheCurrentControlDecidesTheCommands) {
  struct Case {
    const char* name;
    bool control;
    int readOnly;
    int operation;
    int occurrence;
    std::vector<std::string> events;
  } const cases[] = {
      {"none", false, 0, 2, 0,
       events({"disableDelete", "disableInsert", "disableCut", "disableCopy", "disablePaste"})},
      {"read-only", true, 1, 2, 1,
       events({"disableDelete", "disableInsert", "disableCut", "disableCopy", "disablePaste"})},
      {"retype view", true, 0, 3, 1,
       events({"disableDelete", "disableInsert", "disableCut", "disableCopy", "disablePaste"})},
      {"inside a repeatable sequence", true, 0, 2, 1,
       events({"enableDelete", "enableInsert", "disableCut", "disableCopy", "disablePaste"})},
      {"outside every repeatable sequence", true, 0, 2, 0,
       events({"enableDelete", "disableInsert", "disableCut", "disableCopy", "disablePaste"})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KytMWMessageProcessingNotification fresh;
    fresh.initializePart();
    testkit::RecordingObserver heard;
    fresh.addObserver(heard);
    tree_.setOperation(c.operation);
    unsigned long ids = 1;
    ScreenMessageSetup setup{&tree_, nullptr, "", nullptr, KytAPIFieldReference(), frame_.get(),
                             nullptr, ids, &fresh, nullptr, &font_, nullptr};
    auto* screen = new DScreenMessageRoot(setup);
    StubLog log;
    auto* control = new StubControl(screen, nullptr, 1, fieldReference("SW61", c.occurrence), 0,
                                    0, 1, 1, c.readOnly, log);
    screen->setCurrentControl(c.control ? control : nullptr);
    EXPECT_EQ(heard.ids, c.events);
    EXPECT_TRUE(heard.allAttributeEventsWithoutData);
    EXPECT_EQ(screen->currentControl(), c.control ? control : nullptr);
    control->destroy();
    screen->destroy();
  }
  tree_.setOperation(2);
}

// The exit keys leave the occurrence or the repeatable sequence, only where there is one.
TEST_F(RootTest, ExitKeysOnAStructure) {
  profile_ = std::make_unique<StubProfile>();
  profile_->keys["KeyExitOcc"] = {'X', false, true, false};
  profile_->keys["KeyExitRS"] = {'R', false, true, false};
  build();
  struct Case {
    const char* name;
    Qt::KeyboardModifiers modifiers;
    const char* text;
    int occurrence;
    int consumed;
    const char* focus;
  } const cases[] = {
      {"Ctrl+X leaves the occurrence", Qt::ControlModifier, "x", 1, 1, "SW72"},
      {"an upper-case X as well", Qt::ControlModifier, "X", 1, 1, "SW72"},
      {"Ctrl+R leaves the repeatable sequence", Qt::ControlModifier, "r", 1, 1, "SW72"},
      {"Ctrl+Shift+X is not the key", Qt::ControlModifier | Qt::ShiftModifier, "x", 1, 0,
       "SW61/1"},
      {"X alone is not the key", Qt::NoModifier, "x", 1, 0, "SW61/1"},
      {"never outside a repeatable sequence", Qt::ControlModifier, "x", 0, 0, "SW61/1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(root().setFocusByReference(fieldReference("SW61", 1), 0, 1, 0), 1);
    QKeyEvent key(QEvent::KeyPress, Qt::Key_X, c.modifiers, c.text);
    HKeyboardEvent event(port_.get(), &key, port_->widget());
    HString text(c.text);
    EXPECT_EQ(root().characterKeyPressOnANoneCharacterControl(
                  event, text, port_.get(), fieldReference("SW61", c.occurrence)),
              c.consumed);
    EXPECT_EQ(focused(), c.focus);
  }
}

} // namespace
