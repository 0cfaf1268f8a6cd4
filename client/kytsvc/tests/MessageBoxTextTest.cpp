// The client message box shown with a text: style and help panel from the identifier, the answer
// of a box closed without a button, and the identifier rule.
#include <kytsvc/KytCMessageBox.h>

#include <haldenui/HFrameWindow.h>
#include <haldenui/HHelpWindow.h>
#include <haldenui/HWindowSystem.h>

#include <testkit/ScopedEnv.h>
#include <testkit/TempDir.h>
#include <testkit/WindowTest.h>

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QStyle>

#include <fstream>

namespace {

// Filled while the box is up and compared after show() has returned. The icon stays -1 when no
// label named "icon" is found, which is what the cases with a style given by the caller expect.
struct Seen {
  QStringList buttons;
  QString defaultButton;
  int icon = -1;
};

} // namespace

TEST(KytCMessageBoxTest, TheIdentifierChoosesStyleAndHelpPanelAndClosingMapsTheAnswer) {
  using M = HMessageBox;
  HFrameWindow frame(100, HWindowSystem::desktopWindow(), nullptr, HRectangle(HPoint(10, 10), HSize(400, 300)));
  // The frame lives on the stack, so closing it must not delete it.
  frame.setDestroyOnClose(false);
  testkit::TempDir dir;
  testkit::ScopedEnv dpath("DPATH", dir.path().c_str());
  std::ofstream(dir.file("kyttest.msg")) << "0\tIndex\n";
  HHelpWindow help(&frame, "kyttest.hlp");
  struct Case {
    const char* text;
    HStyle style;
    unsigned long helpId;
    QStringList buttons;
    QString defaultButton;
    int icon;
    M::Response response;
    unsigned long helpShown;
  };
  const Case cases[] = {
      {"KYT1234W Really?", HStyle(), 0, {"6", "7"}, "7", QStyle::SP_MessageBoxWarning, M::no, 21234},
      {"KYT0042A Go on?", HStyle(), 0, {"6", "7"}, "6", QStyle::SP_MessageBoxQuestion, M::yes, 20042},
      {"KYT12A4E Broken", HStyle(), 0, {"1"}, "1", QStyle::SP_MessageBoxCritical, M::ok, 0},
      {"KYT0001I Done", HStyle(), 77, {"1"}, "1", QStyle::SP_MessageBoxInformation, M::ok, 77},
      {"kytmp: text 12 missing", HStyle(), 0, {"1"}, "1", QStyle::SP_MessageBoxInformation, M::ok, 0},
      {"KYT1234W Given", M::yesNoButton | M::defButton1, 0, {"6", "7"}, "6", -1, M::yes, 21234},
      {"KYT1234W Given", M::retryCancelButton, 0, {"4", "2"}, "4", -1, M::cancel, 21234},
      {"KYT1234W Given", M::abortRetryIgnoreButton, 0, {"3", "4", "5"}, "3", -1, M::abort, 21234}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    KytCMessageBox box(&frame);
    ASSERT_TRUE(box.hasHelpWindow());
    Seen seen;
    // Must be set up before show(), which blocks until the box is gone.
    testkit::whenModal([&](QWidget* modal) {
      for (QPushButton* b : modal->findChildren<QPushButton*>()) {
        seen.buttons << b->objectName();
        if (b->isDefault())
          seen.defaultButton = b->objectName();
      }
      if (auto* icon = modal->findChild<QLabel*>("icon"))
        seen.icon = icon->property("haldenui.icon").toInt();
      // No button is pressed, so the answer has to come from the buttons the box has: cancel where
      // there is one, abort for abort/retry/ignore, and for yes and no whichever is the default.
      modal->close();
    });
    EXPECT_EQ(box.show(c.text, c.style, c.helpId), c.response);
    EXPECT_EQ(seen.buttons, c.buttons);
    EXPECT_EQ(seen.defaultButton, c.defaultButton);
    EXPECT_EQ(seen.icon, c.icon);
    EXPECT_EQ(box.lastHelpId(), c.helpShown);
  }
}

TEST(KytCMessageBoxTest, AnOwnerWithoutHelpWindowShowsNoHelpPanel) {
  KytCMessageBox box(nullptr);
  EXPECT_FALSE(box.hasHelpWindow());
  testkit::whenModal([](QWidget* modal) { modal->close(); });
  // Even a panel named by the caller is dropped without a help window: 555 goes in and
  // lastHelpId() stays 0.
  EXPECT_EQ(box.show("KYT1234E Failed", HStyle(), 555), HMessageBox::ok);
  EXPECT_EQ(box.lastHelpId(), 0u);
}

TEST(KytCMessageBoxTest, InstancesAreCountedAndNeverReused) {
  // Other tests in the same program make boxes too, so the numbers are checked relative to the
  // count found here.
  const unsigned long before = KytCMessageBox::classCounter();
  KytCMessageBox first(nullptr);
  { KytCMessageBox second(nullptr); EXPECT_EQ(second.instanceNumber(), before + 2); }
  // The second box has already ended, but its number is not handed out again: this one gets before
  // + 3, not before + 2.
  KytCMessageBox third(nullptr);
  EXPECT_EQ(first.instanceNumber(), before + 1);
  EXPECT_EQ(third.instanceNumber(), before + 3);
}

// A leading word goes only when an identifier follows it. Text that starts with its identifier,
// has none, or is empty comes back unchanged.
TEST(KytCMessageBoxTest, TheIdentifierRuleDropsOneWordBeforeTheIdentifier) {
  EXPECT_EQ(KytCMessageBox::applyIdentifierRule("E12 KYT1202E The reply cannot be read"),
            "KYT1202E The reply cannot be read");
  EXPECT_EQ(KytCMessageBox::applyIdentifierRule("KYT1202E The reply"), "KYT1202E The reply");
  EXPECT_EQ(KytCMessageBox::applyIdentifierRule("plain text here"), "plain text here");
  EXPECT_EQ(KytCMessageBox::applyIdentifierRule(""), "");
}
