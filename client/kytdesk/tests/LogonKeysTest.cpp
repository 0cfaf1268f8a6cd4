// The logon window by the keyboard, through the X server in the label display: Enter signs on
// only where Sign on is available.
#include "DeskFixture.h"

#include <testkit/Display.h>

#include <QApplication>
#include <QLineEdit>

using desktest::DeskTest;

namespace {

const std::vector<desktest::Destination> kOne = {{"SNA", "APPSNA", "SNA", "Over APPC", true}};

class LogonKeys : public DeskTest {};

// Enter in an empty password field, with the user ID empty too: Sign on is not available, and
// nothing is sent; with a user ID, Enter is Sign on's (no server answers here, which a box says).
TEST_F(LogonKeys, EnterSignsOnOnlyWhereSignOnIsAvailable) {
  writeProfile(kOne);
  auto view = logonView();
  view->show();
  view->destinationCombo().select(0);
  QString refused;
  const struct {
    const char* userid;
    bool signsOn;
  } cases[] = {{"", false}, {"OPER7", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.userid);
    view->useridEntry().setText(c.userid);
    view->passwordEntry().setText("");
    ASSERT_EQ(view->signonPushButton().isEnabled(), c.signsOn);
    const std::size_t before = record_.serverIndexes.size();
    if (c.signsOn) testkit::answerMessageBox(HMessageBox::ok, &refused);
    view->passwordEntry().widget()->setFocus();
    EXPECT_EQ(testkit::display::pressKey(*view->passwordEntry().widget(), Qt::Key_Return), "");
    testkit::processPending();
    if (c.signsOn) {
      ASSERT_TRUE(desktest::waitFor([&] { return !refused.isEmpty(); })) << "Enter did not sign on";
      EXPECT_EQ(record_.serverIndexes.size(), before + 1);
    } else {
      EXPECT_EQ(record_.serverIndexes.size(), before)
          << "Enter signed on although Sign on is disabled";
      EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
  }
  // The refused sign-on leaves Sign on disabled until a field changes: Enter sends nothing more.
  ASSERT_FALSE(view->signonPushButton().isEnabled());
  const std::size_t before = record_.serverIndexes.size();
  view->passwordEntry().widget()->setFocus();
  EXPECT_EQ(testkit::display::pressKey(*view->passwordEntry().widget(), Qt::Key_Return), "");
  testkit::processPending();
  EXPECT_EQ(record_.serverIndexes.size(), before) << "Enter signed on although Sign on is disabled";
  // No watch for a box is left armed here: one that outlived the test would answer the next
  // test's box with this test's text.
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  view->cancelPushButton().click();
  testkit::processPending();
}

} // namespace
