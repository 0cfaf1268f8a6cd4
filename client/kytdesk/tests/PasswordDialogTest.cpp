// The password dialogs: when OK is enabled (and default), the limit of 8, centred over the logon
// window, and Cancel emptying the logon window's bound parts so that no sign-on follows.
#include "DeskFixture.h"

#include <kytdesk/KytCLogonViewChangePW.h>
#include <kytdesk/KytCLogonViewMismatchPW.h>

#include <QLineEdit>

using desktest::DeskTest;

namespace {

const std::vector<desktest::Destination> kOne = {{"LOCAL", "APPLOC", "LOCAL", "In process"}};

using desktest::type;

// One pair of typed texts with the OK state each dialog should show: changeOk wants two equal,
// non-empty texts, mismatchOk only two non-empty ones.
struct Entries {
  const char *first, *second;
  bool changeOk, mismatchOk;
};
// The rows are typed one after the other into the same dialog. secret/Secret shows that the
// comparison heeds case, and the closing equal pair that OK comes back after it was disabled.
const Entries kEntries[] = {{"", "", false, false},        {"secret", "", false, false},
                            {"", "secret", false, false},  {"secret", "secret", true, true},
                            {"secret", "Secret", false, true}, {"secret", "other", false, true},
                            {"secret", "secret", true, true}};

// Serves both dialogs, which share the accessor names; the member pointer picks the column of
// Entries that holds the expected state.
template <class Dialog> void expectOkEnabling(Dialog& dialog, bool Entries::*want) {
  dialog.show();
  EXPECT_FALSE(dialog.okButton().isEnabled());
  for (const Entries& e : kEntries) {
    SCOPED_TRACE(std::string(e.first) + "/" + e.second);
    type(dialog.firstField(), e.first);
    type(dialog.secondField(), e.second);
    EXPECT_EQ(dialog.okButton().isEnabled(), e.*want);
    EXPECT_EQ(dialog.okButton().isDefault(), e.*want);
  }
  // Nine and ten characters are typed, and the first eight of each must remain.
  type(dialog.firstField(), "123456789");
  type(dialog.secondField(), "abcdefghij");
  EXPECT_EQ(dialog.firstField().text().std(), "12345678");
  EXPECT_EQ(dialog.secondField().text().std(), "abcdefgh");
  EXPECT_EQ(qobject_cast<QLineEdit*>(dialog.firstField().widget())->echoMode(), QLineEdit::Password);
  EXPECT_EQ(qobject_cast<QLineEdit*>(dialog.secondField().widget())->echoMode(), QLineEdit::Password);
  dialog.hide();
}

} // namespace

class PasswordDialogs : public DeskTest {};

TEST_F(PasswordDialogs, ChangePasswordOkNeedsTheSameTextTwice) {
  writeProfile(kOne);
  auto view = logonView();
  // The dialog gets a pointer to the logon window, so it is declared after view and destroyed
  // before it.
  KytCLogonViewChangePW dialog(15019, HWindowSystem::desktopWindow(), view.get());
  dialog.enableNotification();
  dialog.initializePart();
  expectOkEnabling(dialog, &Entries::changeOk);
}

TEST_F(PasswordDialogs, MismatchOkNeedsBothFields) {
  writeProfile(kOne);
  auto view = logonView();
  KytCLogonViewMismatchPW dialog(15022, HWindowSystem::desktopWindow(), view.get());
  dialog.enableNotification();
  dialog.initializePart();
  expectOkEnabling(dialog, &Entries::mismatchOk);
}

// Wherever its default rectangle lies, a dialog stands centred over the logon window.
TEST_F(PasswordDialogs, CentredOverTheLogonWindow) {
  writeProfile(kOne);
  auto view = logonView();
  // Moved before the dialogs are made. They are neither shown nor initialised here, so rect()
  // gives the place they took on construction. The expected centre is 300 + 500/2 = 550 and 200 +
  // 300/2 = 350, with 1 allowed for rounding.
  view->moveSizeTo(HRectangle(HPoint(300, 200), HSize(500, 300)));
  KytCLogonViewChangePW change(15019, HWindowSystem::desktopWindow(), view.get());
  KytCLogonViewMismatchPW mismatch(15022, HWindowSystem::desktopWindow(), view.get());
  for (HWindow* dialog : std::initializer_list<HWindow*>{&change, &mismatch}) {
    const HPoint centre = dialog->rect().center();
    EXPECT_NEAR(centre.x(), 550, 1);
    EXPECT_NEAR(centre.y(), 350, 1);
  }
}

TEST_F(PasswordDialogs, TheChangePasswordDialogFeedsTheNewPasswordAndCancelEmptiesIt) {
  writeProfile(kOne);
  auto view = logonView();
  view->show();
  // An old value to start with, so that the empty text after Cancel cannot come from a part that
  // was never filled.
  view->newPassword().setText("stale");
  std::string seenWhileOpen;
  // Registered before the click below, which opens the dialog. A failing ASSERT in here leaves
  // only the lambda, not the test.
  testkit::whenModal([&](QWidget* modal) {
    auto* dialog = dynamic_cast<KytCLogonViewChangePW*>(HWindow::windowFor(modal));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->helpId(), KytCLogonViewChangePW::frameHelpId);
    type(dialog->firstField(), "newpw1");
    type(dialog->secondField(), "newpw1");
    // Read before any button is pressed: the typed text reaches the logon window's part at once,
    // not with OK.
    seenWhileOpen = view->newPassword().text().std();
    dialog->cancelButton().click();
  });
  // Enabled by hand because the test types no password into the logon window, and the button stays
  // disabled without one.
  view->changePasswordPushButton().enable();
  view->changePasswordPushButton().click();
  EXPECT_EQ(seenWhileOpen, "newpw1");
  EXPECT_EQ(view->newPassword().text().std(), "");
  EXPECT_TRUE(view->signonPushButton().isEnabled());
  EXPECT_TRUE(view->signonPushButton().isDefault());

  // OK keeps the new password.
  QString refused;
  testkit::whenModal([&](QWidget* modal) {
    auto* dialog = dynamic_cast<KytCLogonViewChangePW*>(HWindow::windowFor(modal));
    type(dialog->firstField(), "newpw2");
    type(dialog->secondField(), "newpw2");
    // OK signs on again; this destination has no server, which the next box says.
    testkit::answerMessageBox(HMessageBox::ok, &refused);
    dialog->okButton().click();
  });
  view->createChangePasswordDialog();
  // The refusal may come after the dialog has closed, so the test waits for its text. The new
  // password has to survive the failed sign-on.
  ASSERT_TRUE(desktest::waitFor([&] { return !refused.isEmpty(); }));
  testkit::processPending();
  EXPECT_EQ(view->newPassword().text().std(), "newpw2");
  view->hide();
}

TEST_F(PasswordDialogs, TheMismatchDialogFeedsBothPartsAndCancelEmptiesThem) {
  writeProfile(kOne);
  auto view = logonView();
  view->show();
  testkit::whenModal([&](QWidget* modal) {
    auto* dialog = dynamic_cast<KytCLogonViewMismatchPW*>(HWindow::windowFor(modal));
    ASSERT_NE(dialog, nullptr);
    // Different texts for the two fields, so that parts fed the wrong way round would be noticed.
    type(dialog->firstField(), "product");
    type(dialog->secondField(), "system");
    dialog->okButton().click();
  });
  view->createMismatchDialog();
  testkit::processPending();
  EXPECT_EQ(view->newPassword().text().std(), "product");
  EXPECT_EQ(view->systemPassword().text().std(), "system");

  // The parts still hold the texts from the OK pass, so finding both empty afterwards shows that
  // Cancel cleared them.
  testkit::whenModal([&](QWidget* modal) {
    auto* dialog = dynamic_cast<KytCLogonViewMismatchPW*>(HWindow::windowFor(modal));
    type(dialog->firstField(), "product");
    type(dialog->secondField(), "system");
    dialog->cancelButton().click();
  });
  view->createMismatchDialog();
  testkit::processPending();
  EXPECT_EQ(view->newPassword().text().std(), "");
  EXPECT_EQ(view->systemPassword().text().std(), "");
  view->hide();
}
