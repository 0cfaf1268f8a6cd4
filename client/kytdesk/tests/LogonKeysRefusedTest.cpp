// A sign-on that the local server refuses, by the keyboard through the X server in the label
// display: once the operator has answered the box, what is typed goes into the emptied user ID
// field, not into the field that had the focus before the box.
#include "FunctionListEndToEnd.h"

#include <testkit/Display.h>

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <string>

namespace {

class LogonKeysRefused : public desktest::FunctionListEndToEnd {};

TEST_F(LogonKeysRefused, AfterAWrongPasswordTheUserIdTakesWhatIsTyped) {
  KytCLogonView& logon = logonAtLocal("SAMPLE", "wrong");
  logon.passwordEntry().widget()->setFocus();

  // The box is answered once it is the active window, by its button: the box ends at once, as
  // by the operator's Enter, and the window manager activates the logon window only after.
  std::string boxText;
  QPointer<QWidget> answered;
  QTimer answer;
  QObject::connect(&answer, &QTimer::timeout, [&] {
    QWidget* box = QApplication::activeModalWidget();
    if (!box || box == answered.data() || !box->isActiveWindow())
      return;
    answered = box;
    if (auto* label = box->findChild<QLabel*>("text"))
      boxText = label->text().toStdString();
    if (auto* ok = box->findChild<QPushButton*>(QString::number(HMessageBox::ok)))
      ok->click();
  });
  answer.start(20);

  ASSERT_EQ(testkit::display::pressKey(*logon.passwordEntry().widget(), Qt::Key_Return), "");
  ASSERT_TRUE(desktest::waitFor([&] { return !answered.isNull() || !boxText.empty(); }))
      << "no box told of the refused sign-on";
  ASSERT_TRUE(desktest::waitFor([&] { return answered.isNull() && QApplication::activeModalWidget() == nullptr; }))
      << "the box was not answered";
  answer.stop();
  EXPECT_NE(boxText, "");
  // On the display the window manager activates the logon window again, after the box is gone.
  if (testkit::display::active()) {
    ASSERT_TRUE(desktest::waitFor([&] { return logon.widget()->isActiveWindow(); }));
  }
  testkit::processPending();
  EXPECT_EQ(logon.useridEntry().text().std(), "");
  EXPECT_EQ(logon.passwordEntry().text().std(), "");

  EXPECT_EQ(testkit::display::pressKey(*logon.widget(), Qt::Key_S), "");
  testkit::processPending();
  EXPECT_EQ(logon.useridEntry().text().std(), "s");
  EXPECT_EQ(logon.passwordEntry().text().std(), "");
  logon.cancelPushButton().click();
  testkit::processPending();
}

} // namespace
