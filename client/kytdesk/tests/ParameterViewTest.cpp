// The parameter dialog as the active message opens it: OK usable only while the field holds
// text and then the default button, the field's limit, the text handed over by OK alone, the
// information area following the profile, and one dialog at a time counted in the process.
#include "DialogFixture.h"

#include <kytdesk/KytCParameterView.h>

#include <haldenui/HWindowSystem.h>
#include <kytsvc/KytCProfile.h>
#include <testkit/WindowTest.h>

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using desktest::click;
using desktest::type;

// The dialogs get the address of profile_ and report to log_. Both are fixture members, so they
// outlive the dialogs, which are locals of the test bodies.
class ParameterViewTest : public ::testing::Test {
protected:
  void SetUp() override { profile_.enableNotification(); }

  // Made and initialised as the active message's factory makes it.
  std::unique_ptr<KytCParameterView> open() {
    auto dialog =
        std::make_unique<KytCParameterView>(KytCParameterView::windowId, HWindowSystem::desktopWindow(), nullptr,
                                            KytCParameterView::defaultFramingSpec(), KytCParameterView::defaultStyle());
    dialog->setProfile(&profile_);
    dialog->setHelpId(KytCParameterView::frameHelpId);
    dialog->enableNotification();
    // Observing starts before initializePart, so a text announced during initialisation would show
    // up in log_ too.
    dialog->addObserver(log_);
    dialog->initializePart();
    return dialog;
  }
  // Runs act while the dialog is modal. act is registered first because showModally returns only
  // once the dialog has closed; for the same reason act itself has to end the dialog, by a button,
  // Enter or close.
  void run(KytCParameterView& dialog, std::function<void()> act) {
    testkit::whenModal([act](QWidget*) { act(); });
    dialog.showModally();
  }

  KytCProfile profile_{nullptr, nullptr};
  // Listens for the entry field's text alone; an entry reads as the id, an equals sign and the
  // text.
  desktest::EventLog log_{{KytCParameterView::EntryFieldTextId}};
};

// The defaulted comparison lets EXPECT_EQ check a whole sequence of states as one vector.
struct OkState {
  bool enabled;
  bool isDefault;
  bool operator==(const OkState&) const = default;
};

TEST_F(ParameterViewTest, OkIsUsableAndTheDefaultOnlyWhileTheFieldHoldsText) {
  auto dialog = open();
  std::vector<OkState> states;
  HString shown("unset");
  bool active = false;
  // Takes a snapshot of the button. It is called on the empty field, after X and after the
  // Backspace, which gives the three expected states: off, on, off.
  auto note = [&] { states.push_back({dialog->okButton().isEnabled(), dialog->okButton().isDefault()}); };
  run(*dialog, [&] {
    shown = dialog->entryField().text();
    active = KytCParameterView::isActive();
    note();
    type(dialog->entryField(), "X");
    note();
    QTest::keyClick(dialog->entryField().widget(), Qt::Key_Backspace);
    note();
    // Enter with OK disabled takes nothing.
    QTest::keyClick(dialog->entryField().widget(), Qt::Key_Return);
    click(dialog->cancelButton());
  });
  EXPECT_EQ(shown, HString());
  EXPECT_TRUE(active);
  EXPECT_EQ(states, (std::vector<OkState>{{false, false}, {true, true}, {false, false}}));
  // X was in the field for a while, yet nothing was announced: typing alone does not hand the text
  // over.
  EXPECT_TRUE(log_.entries.empty());
  EXPECT_EQ(dialog->entryFieldText(), HString());
}

TEST_F(ParameterViewTest, TheFieldTakesAtMostTwoHundredAndFiftyTwoCharacters) {
  auto dialog = open();
  // The field is filled to textLimit with one letter and two different ones follow, so the
  // comparison shows that the surplus is dropped at the end and the beginning is kept.
  const std::string full(KytCParameterView::textLimit, 'p');
  HString kept;
  run(*dialog, [&] {
    type(dialog->entryField(), (full + "qr").c_str());
    kept = dialog->entryField().text();
    click(dialog->okButton());
  });
  EXPECT_EQ(kept.std(), full);
  EXPECT_EQ(log_.entries, (std::vector<std::string>{"KytCParameterView::EntryFieldText=" + full}));
}

// OK and Enter hand the text over once and close; Cancel and the frame's close hand nothing.
TEST_F(ParameterViewTest, OnlyOkHandsTheTextOver) {
  struct Case {
    const char* name;
    std::function<void(KytCParameterView&)> end;
    bool handed;
  };
  // Each row ends the dialog in its own way after the same typing. The text has a blank at both
  // ends, so a handover that trimmed it would fail.
  const std::vector<Case> cases = {
      {"OK", [](KytCParameterView& d) { click(d.okButton()); }, true},
      {"Enter", [](KytCParameterView& d) { QTest::keyClick(d.entryField().widget(), Qt::Key_Return); }, true},
      {"Cancel", [](KytCParameterView& d) { click(d.cancelButton()); }, false},
      {"close", [](KytCParameterView& d) { d.close(); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The log belongs to the fixture and spans all rows; without clearing it, the text from the OK
    // row would count in the rows after it.
    log_.entries.clear();
    auto dialog = open();
    run(*dialog, [&] {
      type(dialog->entryField(), " NEXT 1 ");
      c.end(*dialog);
    });
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->entryFieldText(), HString(c.handed ? " NEXT 1 " : ""));
    EXPECT_EQ(log_.entries, c.handed ? std::vector<std::string>{"KytCParameterView::EntryFieldText= NEXT 1 "}
                                     : std::vector<std::string>{});
  }
}

TEST_F(ParameterViewTest, TheInformationAreaFollowsTheLongFlyOverSetting) {
  // The setting is turned over while the dialog is open, from both starting values. Off at open
  // has to give false and then true, so the area is attached and detached at run time, not just
  // chosen when the dialog is made.
  for (const bool onAtOpen : {false, true}) {
    SCOPED_TRACE(onAtOpen ? "on at open" : "off at open");
    profile_.enableShowFlyoverLong(onAtOpen ? 1 : 0);
    auto dialog = open();
    std::vector<bool> extension;
    run(*dialog, [&] {
      extension.push_back(dialog->isExtension(&dialog->infoArea()));
      profile_.enableShowFlyoverLong(onAtOpen ? 0 : 1);
      extension.push_back(dialog->isExtension(&dialog->infoArea()));
      click(dialog->cancelButton());
    });
    EXPECT_EQ(extension, (std::vector<bool>{onAtOpen, !onAtOpen}));
  }
}

TEST_F(ParameterViewTest, DialogsOneAfterTheOtherAreCountedAndLeaveNoneActive) {
  auto first = open();
  // The number counts on through the process, and dialogs of earlier tests may have raised it, so
  // the second dialog is compared with the first and not with a fixed value.
  const unsigned long n = first->instanceNumber();
  EXPECT_TRUE(KytCParameterView::isActive());
  // Destroying the dialog is what ends the active state here. Neither dialog is ever shown, so
  // being active does not depend on visibility.
  first.reset();
  EXPECT_FALSE(KytCParameterView::isActive());
  auto second = open();
  EXPECT_EQ(second->instanceNumber(), n + 1);
  EXPECT_TRUE(KytCParameterView::isActive());
  second.reset();
  EXPECT_FALSE(KytCParameterView::isActive());
}

} // namespace
