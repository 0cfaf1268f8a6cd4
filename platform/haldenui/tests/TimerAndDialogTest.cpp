// Window timers, message boxes and the standard dialogs.
#include "WindowFixture.h"

#include <haldenui/HClipboard.h>
#include <haldenui/HDialogs.h>
#include <haldenui/HFont.h>
#include <haldenui/HMessageBox.h>
#include <haldenui/HTimer.h>
#include <halden/HException.h>

#include <QCheckBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QFontComboBox>
#include <QFontInfo>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStyle>

// Runs timers and modal dialogs in a live event loop and checks their ticks and answers; fonts and
// the clipboard are checked directly. A modal call returns only when its dialog is closed, so
// those tests first give whenModal a callback that inspects and answers the dialog. The callback
// stores what it saw in locals, which are compared after the call. Buttons are found by object
// name, which is a number: "1" answers ok.
TEST(HTimerTest, StartRestartsAndZeroStartsNothing) {
  HTimer timer;
  std::vector<unsigned long> ticks;
  timer.start([&](unsigned long id) { ticks.push_back(id); }, 0);
  EXPECT_FALSE(timer.isStarted());
  timer.start([&](unsigned long id) { ticks.push_back(id); }, 30);
  EXPECT_TRUE(timer.isStarted());
  // Two ticks, not one, show that the timer repeats.
  ASSERT_TRUE(waitFor([&] { return ticks.size() >= 2; }));
  EXPECT_EQ(ticks.front(), timer.timerId());
  timer.stop();
  const std::size_t stopped = ticks.size();
  // 80 ms is more than two intervals of 30 ms, so a timer still running would have ticked.
  QTest::qWait(80);
  EXPECT_EQ(ticks.size(), stopped);

  // A restart puts the next tick a whole interval after it: restarted faster than its interval,
  // the timer never ticks.
  timer.start([&](unsigned long id) { ticks.push_back(id); }, 200);
  QElapsedTimer clock;
  clock.start();
  int restarts = 0;
  // The loop outlasts the 200 ms interval, so a start that left the old interval running would
  // give a tick within it.
  while (clock.elapsed() < 300) {
    timer.start([&](unsigned long id) { ticks.push_back(id); }, 200);
    ++restarts;
    QTest::qWait(20);
  }
  // Guards against a loop that passed with hardly any restarts.
  EXPECT_GT(restarts, 5);
  EXPECT_EQ(ticks.size(), stopped);
}

TEST(HTimerTest, ATimerMayStopOrDeleteItselfAndItsExceptionsStayInside) {
  // Held by pointer so that the callback can destroy the timer it is called from.
  auto timer = std::make_unique<HTimer>();
  int ticks = 0;
  timer->start([&](unsigned long) {
    ++ticks;
    // The second tick proves that the timer survived this exception.
    if (ticks == 1)
      throw HException("tick failed");
    // Must stay the last statement: the timer is gone after it, and the running callback may have
    // gone with it.
    timer.reset();
  }, 10);
  ASSERT_TRUE(waitFor([&] { return !timer; }));
  EXPECT_EQ(ticks, 2);
  // Runs what is still queued, so an event that reached the deleted timer would show up here.
  testkit::processPending();
}

namespace {

// What a message box showed, copied so that it can be compared once the box is gone. An icon of -1
// means no icon label was found; 0 would not do, as it is a valid QStyle::StandardPixmap.
struct BoxSeen {
  QStringList buttons;
  QString defaultButton;
  int icon = -1;
  QString text;
};

// Must run while the box is up. The buttons are listed in the order findChildren gives them, and
// the tests compare that order too.
BoxSeen look(QWidget* modal) {
  BoxSeen seen;
  for (QPushButton* b : modal->findChildren<QPushButton*>()) {
    seen.buttons << b->objectName();
    if (b->isDefault())
      seen.defaultButton = b->objectName();
  }
  if (auto* icon = modal->findChild<QLabel*>("icon"))
    seen.icon = icon->property("haldenui.icon").toInt();
  if (auto* text = modal->findChild<QLabel*>("text"))
    seen.text = text->text();
  return seen;
}

} // namespace

TEST_F(WindowTest, MessageBoxButtonsIconAndDefaultFollowTheStyle) {
  using M = HMessageBox;
  // The style picks the buttons, and defButton2 or defButton3 the default among them: yes and no
  // are "6" and "7", so defButton2 gives "7". With a single button defButton2 falls back to that
  // one. Closing without a button answers cancel, even where the box offers no cancel button.
  struct Case {
    const char* name;
    HStyle style;
    QStringList buttons;
    QString defaultButton;
    int icon;
    QString press;  // empty: closed without a button
    M::Response response;
  };
  const Case cases[] = {
      {"empty style", HStyle(), {"1"}, "1", -1, "1", M::ok},
      {"yes no warning second", M::yesNoButton | M::warningIcon | M::defButton2, {"6", "7"}, "7",
       QStyle::SP_MessageBoxWarning, "", M::cancel},
      {"abort retry ignore third", M::abortRetryIgnoreButton | M::errorIcon | M::defButton3, {"3", "4", "5"}, "5",
       QStyle::SP_MessageBoxCritical, "4", M::retry},
      {"yes no cancel query", M::yesNoCancelButton | M::queryIcon, {"6", "7", "2"}, "6",
       QStyle::SP_MessageBoxQuestion, "7", M::no},
      {"enter cancel information", M::enterCancelButton | M::informationIcon | M::moveable, {"8", "2"}, "8",
       QStyle::SP_MessageBoxInformation, "8", M::enter},
      {"second default of one button", M::okButton | M::defButton2, {"1"}, "1", -1, "", M::cancel}};
  activate();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HMessageBox box(frame.get());
    box.setTitle("Question:");
    BoxSeen seen;
    bool ownerBehind = false;
    testkit::whenModal([&](QWidget* modal) {
      seen = look(modal);
      // The box must be a child of the owner's widget, which keeps it in front of that window.
      ownerBehind = modal->parentWidget() == frame->widget();
      if (c.press.isEmpty())
        modal->close();
      else
        QTest::mouseClick(modal->findChild<QPushButton*>(c.press), Qt::LeftButton);
    });
    EXPECT_EQ(box.show("KYT1234W Really?", c.style, 21234), c.response);
    EXPECT_EQ(seen.buttons, c.buttons);
    EXPECT_EQ(seen.defaultButton, c.defaultButton);
    EXPECT_EQ(seen.icon, c.icon);
    EXPECT_EQ(seen.text, "KYT1234W Really?");
    EXPECT_TRUE(ownerBehind);
  }
}

TEST_F(WindowTest, MessageBoxAnswersByMnemonicAndHasNoMinimiseOrMaximise) {
  using M = HMessageBox;
  // The "no" case makes the third button the default, so its answer can come only from the
  // mnemonic and not from the default button.
  struct Case {
    const char* name;
    HStyle style;
    Qt::Key key;
    M::Response response;
  };
  const Case cases[] = {{"yes", M::yesNoButton, Qt::Key_Y, M::yes},
                        {"no", M::yesNoCancelButton | M::defButton3, Qt::Key_N, M::no},
                        {"retry", M::abortRetryIgnoreButton, Qt::Key_R, M::retry}};
  activate();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HMessageBox box(frame.get());
    Qt::WindowFlags flags;
    QStringList texts;
    testkit::whenModal([&](QWidget* modal) {
      // Flags and texts are read before the first key, which may close the box.
      flags = modal->windowFlags();
      for (QPushButton* b : modal->findChildren<QPushButton*>())
        texts << b->text();
      // A mnemonic reaches the active window only. A loaded machine can hand the key on before
      // the box's activation has reached the shortcuts: the key is pressed again while the box
      // is up, so a box that never answers still fails.
      QPointer<QWidget> box = modal;
      // The QPointer turns null if the box is destroyed, which ends the loop as hiding it does.
      // The waits grow from 0 to 400 ms, one second over five attempts.
      for (int attempt = 0; attempt < 5 && box && box->isVisible(); ++attempt) {
        box->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(box));
        QTest::keyClick(box, c.key, Qt::AltModifier);
        QTest::qWait(100 * attempt);
      }
    });
    EXPECT_EQ(box.show("KYT1234W Really?", c.style, 0), c.response) << texts.join(",").toStdString();
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    // A tilde marks the mnemonic in haldenui labels and must not reach the Qt button as text.
    for (const QString& text : texts)
      EXPECT_FALSE(text.contains('~')) << text.toStdString();
  }
}

TEST(HFontTest, FamiliesOfFormerDesktopsShowInTheInstalledFamilyOfTheirKind) {
  struct Case {
    const char* asked;
    bool fixed;
  };
  // Upper and lower case make no difference to the kind: "courier new" is fixed as well.
  const Case cases[] = {{"Courier", true}, {"System Monospaced", true}, {"courier new", true},
                        {"Helv", false},   {"System Proportional", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.asked);
    const HFont font(c.asked, 10);
    EXPECT_EQ(font.name(), c.asked) << "the profile keeps the family it named";
    EXPECT_EQ(font.isFixed(), c.fixed);
    // This prefix fits both DejaVu Sans and DejaVu Sans Mono, so the kind rests on the isFixed
    // check above. The test needs these fonts installed.
    EXPECT_TRUE(QFontInfo(font.asQFont()).family().startsWith("DejaVu Sans")) << QFontInfo(font.asQFont()).family().toStdString();
  }
  EXPECT_FALSE(HFont("Courier", 10) == HFont("Courier New", 10)) << "two names stay two fonts";
  HFont renamed("Helv", 10);
  // The kind follows the new name: Helv was proportional, Courier is fixed.
  renamed.setName("Courier");
  EXPECT_TRUE(renamed.isFixed());
  EXPECT_EQ(renamed.name(), "Courier");
}

TEST_F(WindowTest, MessageBoxSeveritiesAndEscape) {
  // No owner is given, and the same box is shown twice, so the second show must not keep the icon
  // or answer of the first.
  HMessageBox box(nullptr);
  BoxSeen seen;
  testkit::whenModal([&](QWidget* modal) {
    seen = look(modal);
    QTest::keyClick(modal, Qt::Key_Escape);
  });
  // An exception is shown as an error with its own text, and Escape answers cancel.
  EXPECT_EQ(box.show(HException("it broke")), HMessageBox::cancel);
  EXPECT_EQ(seen.icon, QStyle::SP_MessageBoxCritical);
  EXPECT_EQ(seen.text, "it broke");
  testkit::whenModal([&](QWidget* modal) {
    seen = look(modal);
    QTest::keyClick(modal->findChild<QPushButton*>("1"), Qt::Key_Space);
  });
  // A severity in place of a style picks the icon and still gives the box its "1" button.
  EXPECT_EQ(box.show("fine", HMessageBox::information), HMessageBox::ok);
  EXPECT_EQ(seen.icon, QStyle::SP_MessageBoxInformation);
}

TEST_F(WindowTest, FontDialogOffersFixedFontsWithThePreviewText) {
  HFontDialog::Settings settings;
  settings.title = "Editor font";
  settings.previewText = "MT103 :20:REF";
  settings.font = HFont("DejaVu Sans Mono", 11);
  settings.fixedWidthOnly = true;
  QString title, preview;
  bool onlyFixed = false;
  // Comes before the HFontDialog is declared, because its constructor already runs the dialog.
  testkit::whenModal([&](QWidget* modal) {
    title = modal->windowTitle();
    preview = modal->findChild<QLabel*>("preview")->text();
    onlyFixed = modal->findChild<QFontComboBox*>("face")->fontFilters() == QFontComboBox::MonospacedFonts;
    // Bold is not in the settings, so finding it in the result shows that the font comes from the
    // dialog's controls. The size is left alone and must stay 11.
    modal->findChild<QCheckBox*>("bold")->setChecked(true);
    QTest::mouseClick(modal->findChild<QPushButton*>("1"), Qt::LeftButton);
  });
  HFontDialog dialog(HWindowSystem::desktopWindow(), frame.get(), settings);
  EXPECT_TRUE(dialog.pressedOK());
  EXPECT_EQ(title, "Editor font");
  EXPECT_EQ(preview, "MT103 :20:REF");
  EXPECT_TRUE(onlyFixed);
  EXPECT_TRUE(dialog.font().isBold());
  EXPECT_EQ(dialog.font().pointSize(), 11u);
  EXPECT_TRUE(dialog.font().isFixed());
}

TEST_F(WindowTest, FileDialogCancelledChoosesNothing) {
  HFileDialog::Settings settings;
  settings.title = "Open message";
  settings.filter = "*.fin";
  // Rejecting must leave the file name empty, with no trace of the filter.
  testkit::whenModal([](QWidget* modal) { static_cast<QDialog*>(modal)->reject(); });
  HFileDialog dialog(HWindowSystem::desktopWindow(), frame.get(), settings);
  EXPECT_FALSE(dialog.pressedOK());
  EXPECT_EQ(dialog.fileName(), HString(""));
}

TEST(HClipboardTest, TextGoesInAndOut) {
  HClipboard clipboard;
  // The clipboard is shared beyond this test, so text left in it has to go first.
  clipboard.empty();
  EXPECT_FALSE(clipboard.hasText());
  clipboard.setText(":20:REFERENCE");
  EXPECT_TRUE(clipboard.hasText());
  EXPECT_EQ(clipboard.text(), HString(":20:REFERENCE"));
}

TEST_F(WindowTest, AMessageBoxWhoseOwnerGoesAnswersCancel) {
  // Created with new and never deleted here: with setAutoDeleteObject, closing the window also
  // disposes of the object.
  auto* owner = new HFrameWindow(720, HWindowSystem::desktopWindow(), nullptr,
                                 HRectangle(HPoint(30, 30), HSize(200, 100)));
  owner->setAutoDeleteObject(true);
  owner->show();
  HMessageBox box(owner);
  // Closes the owner and leaves the box unanswered, so show has to return by itself.
  testkit::whenModal([owner](QWidget*) { owner->close(); });
  EXPECT_EQ(box.show("KYT0001I Waiting", HMessageBox::okButton), HMessageBox::cancel);
  // Lets a deletion that is still queued happen before the check.
  testkit::processPending();
  // Only the pointer's value is of use now; the object behind it is gone.
  EXPECT_FALSE(HWindow::isValid(owner));
}
