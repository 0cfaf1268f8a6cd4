// The root screen of a part over small layouts and stub kinds: size and canvases, rebuilds and
// the lists they replace, the check of the current control, the focus over a rebuild, the
// profile's options, the events of a change of the current control and the exit keys.
#include "RootFixture.h"

#include <haldenui/HEvent.h>

#include <kytprim/Literals.h>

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

// After a failed rebuild no control of the replaced tree stays current, so that the rebuild after
// it, which deletes that tree, leaves nothing behind that points into it.
TEST_F(RootTest, AFailedRebuildLeavesNoCurrentControl) {
  build();
  EXPECT_EQ(focused(), "SW20");
  root().failBuilds = true;
  HString error;
  EXPECT_EQ(root().buildMessage(1, error, fieldReference("SW30")), 0);
  EXPECT_EQ(error, "cannot show SW20");
  EXPECT_EQ(root().currentControl(), nullptr);
  root().failBuilds = false;
  ASSERT_EQ(root().buildMessage(1, error, fieldReference("SW30")), 1) << error;
  EXPECT_EQ(focused(), "SW30");
  ASSERT_EQ(root().buildMessage(1, error, KytAPIFieldReference()), 1) << error;
  EXPECT_EQ(focused(), "SW30");
}

// The root asks the data tree for its layout at every build; one that is not there is the tree's
// text and no build.
TEST_F(RootTest, AMissingLayoutIsNotBuilt) {
  unsigned long ids = 1;
  ScreenMessageSetup setup{&tree_, nullptr, "NOPE", nullptr, KytAPIFieldReference(), frame_.get(),
                           port_.get(), ids, &notification_, nullptr, &font_, nullptr};
  auto* screen = new DScreenMessageRoot(setup);
  HString error;
  EXPECT_EQ(screen->buildMessage(1, error, KytAPIFieldReference()), 0);
  EXPECT_EQ(error, getErrorMessage("kytmp", 2124, {"NOPE"}));
  EXPECT_EQ(screen->rootList()->numberOfElements(), 0u);
  EXPECT_EQ(ids, 2u);
  screen->destroy();
}

// Each kind of replaced object is kept until the next one of its kind or the root's end; an
// erased occurrence is hidden at once.
TEST_F(RootTest, ReplacedObjectsWaitForTheNextOfTheirKind) {
  build();
  auto control = [&](const char* name) {
    return new StubControl(&root(), nullptr, 1, fieldReference(name), 0, 0, 1, 1, 0, log_);
  };
  root().saveOldOccurrenceDueToOccurrenceErased(control("first"));
  EXPECT_EQ(log_.events, std::vector<std::string>{"hide first"});
  root().saveOldOccurrenceDueToOccurrenceErased(control("second"));
  EXPECT_EQ(log_.destroyed, 1);
  auto* list = new DScreenList(1, &root());
  list->add(control("option"));
  root().saveOldListsDueToOptionChanged(list, new HCanvas(5000, root().outerCanvas(),
                                                          root().outerCanvas()));
  root().saveOldListsDueToOptionChanged(nullptr, nullptr);
  EXPECT_EQ(log_.destroyed, 2);
  const int tree = objectsBelow(root().rootList());
  tree_.deleteView();
  // The two saved before, then the second occurrence and the tree.
  EXPECT_EQ(log_.destroyed, 3 + tree);
}

TEST_F(RootTest, CommandsGoToTheCurrentControl) {
  build();
  log_.events.clear();
  tree_.cut();
  tree_.copy();
  tree_.paste();
  root().setCurrentControl(nullptr);
  tree_.cut();
  EXPECT_EQ(log_.events, (std::vector<std::string>{"cut SW20", "copy SW20", "paste SW20"}));
}

// A structure that grows makes the root and its canvases grow with it.
TEST_F(RootTest, ChangeSizeFollowsTheTopList) {
  build();
  const int height = root().height();
  DScreen* last = root().rootList()->lastElement();
  last->setHeight(last->height() + 5);
  root().changeSize();
  EXPECT_EQ(root().height(), height + 5);
  const long pixels = root().fontMetrics()->linesToPixels(height + 5);
  EXPECT_EQ(root().messageCanvas()->size().height(), pixels);
  EXPECT_EQ(root().outerCanvas()->size().height(), pixels);
  EXPECT_EQ(port_->verticalScrollRange(), HRange(0, pixels));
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
