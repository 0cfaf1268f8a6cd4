// The logon window over small transport profiles: the default destination, what a selection
// shows, the enabling of the buttons, the titles, the field limits, and the profile saved when
// the window closes.
#include "DeskFixture.h"

#include <haldenui/HResourceId.h>

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

using desktest::DeskTest;

namespace {

const std::vector<desktest::Destination> kThree = {{"LOCAL", "APPLOC", "LOCAL", "In process"},
                                                   {"TCP", "APPTCP", "TCP/IP", "Over TCP/IP", true},
                                                   {"SNA", "APPSNA", "SNA", "Over APPC", true}};

HString text(unsigned long id) { return HResourceId(id).string(); }

} // namespace

class LogonView : public DeskTest {};

TEST_F(LogonView, ListsTheDestinationsByNickNameAndSelectsTheProfilesDefault) {
  writeProfile(kThree);
  const struct {
    long index;
    unsigned long selected;
  } cases[] = {{2, 1}, {3, 2}, {0, 0}, {9, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.index);
    defaultIndex_ = c.index;
    auto view = logonView();
    HComboBox& box = view->destinationCombo();
    ASSERT_EQ(box.count(), 3u);
    EXPECT_EQ(box.itemText(0).std(), "LOCAL");
    EXPECT_EQ(box.itemText(2).std(), "SNA");
    EXPECT_EQ(box.selection(), c.selected);
    EXPECT_EQ(view->information().shownText().std(), kThree[c.selected].description);
    EXPECT_EQ(record_.serverText.std(), kThree[c.selected].nick);
    EXPECT_EQ(record_.prefix.std(), "kyt");
    EXPECT_FALSE(view->isVisible());
  }
}

// Only a TCP/IP destination that asks for it shows the conversation security fields, in place of
// the picture.
TEST_F(LogonView, ConversationSecurityFieldsForTcpIpWithThePromptOnly) {
  writeProfile(kThree);
  auto view = logonView();
  view->show();
  const struct {
    unsigned long index;
    bool fields;
  } cases[] = {{1, true}, {2, false}, {0, false}, {1, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.index);
    view->destinationCombo().select(c.index);
    EXPECT_EQ(view->cnvSecUseridEntry().isVisible(), c.fields);
    EXPECT_EQ(view->cnvSecPasswordEntry().isVisible(), c.fields);
    EXPECT_EQ(view->cnvSecHeadingText().isVisible(), c.fields);
    EXPECT_EQ(view->pictureControl().isVisible(), !c.fields);
    EXPECT_EQ(view->information().shownText().std(), kThree[c.index].description);
  }
  view->hide();
}

TEST_F(LogonView, SignOnNeedsTheUserIdAndChangePasswordAlsoThePassword) {
  writeProfile(kThree);
  auto view = logonView();
  const struct {
    const char *userid, *password;
    bool signon, change;
  } cases[] = {{"", "", false, false}, {"", "secret", false, false}, {"USER1", "", true, false},
               {"USER1", "secret", true, true}, {"", "secret", false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.userid) + "/" + c.password);
    view->useridEntry().setText(c.userid);
    view->passwordEntry().setText(c.password);
    EXPECT_EQ(view->signonPushButton().isEnabled(), c.signon);
    EXPECT_EQ(view->changePasswordPushButton().isEnabled(), c.change);
  }
  // What is typed as the user ID goes to the profile's default user ID.
  EXPECT_EQ(record_.lastUserid.std(), "");
  view->useridEntry().setText("OPER7");
  EXPECT_EQ(record_.lastUserid.std(), "OPER7");
}

TEST_F(LogonView, TheProfilesUserIdsAreShownAndTypedOnesGoBack) {
  writeProfile(kThree);
  defaultUserid_ = "SAMPLE";
  auto view = logonView();
  EXPECT_EQ(view->useridEntry().text().std(), "SAMPLE");
  EXPECT_EQ(record_.signonReads, 1);
  EXPECT_TRUE(view->signonPushButton().isEnabled());
  profile_->setDefaultUserid("OTHER");
  EXPECT_EQ(view->useridEntry().text().std(), "OTHER");
  // The conversation security user ID is the profile's too, both ways.
  EXPECT_EQ(view->cnvSecUseridEntry().text().std(), "CNVUSER");
  view->cnvSecUseridEntry().setText("CNV2");
  EXPECT_EQ(record_.lastCnvSecUserid.std(), "CNV2");
}

TEST_F(LogonView, Titles) {
  writeProfile(kThree);
  const HString base = text(510);
  const struct {
    bool local, user, server;
    std::string want;
  } cases[] = {{false, false, false, base.std()},
               {true, true, true, base.std() + " " + text(531).std()},
               {false, true, false, base.std() + " OPER7"},
               {false, false, true, base.std() + " TCP"},
               {false, true, true, base.std() + " OPER7 " + text(511).std() + " TCP"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.want);
    showUserid_ = c.user;
    showServer_ = c.server;
    defaultIndex_ = 2;
    auto view = logonView(c.local);
    view->useridEntry().setText("OPER7");
    view->setTitle();
    EXPECT_EQ(view->titleParts().objectText().std(), c.want);
    EXPECT_EQ(view->titleParts().viewText().std(), "");
  }
}

TEST_F(LogonView, FieldsTakeEightCharacters) {
  writeProfile(kThree);
  auto view = logonView();
  view->show();
  for (HEntryField* field : {&view->useridEntry(), &view->passwordEntry()}) {
    auto* edit = qobject_cast<QLineEdit*>(field->widget());
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    QTest::keyClicks(edit, "ABCDEFGHIJ");
    EXPECT_EQ(field->text().std(), "ABCDEFGH");
  }
  EXPECT_EQ(qobject_cast<QLineEdit*>(view->passwordEntry().widget())->echoMode(), QLineEdit::Password);
  view->hide();
}

TEST_F(LogonView, CancelClosesTheWindowAndSavesTheProfile) {
  writeProfile(kThree);
  auto view = logonView();
  view->show();
  view->destinationCombo().select(2);
  view->useridEntry().setText("OPER7");
  // No server answers there, which a box says.
  QString refused;
  testkit::answerMessageBox(HMessageBox::ok, &refused);
  view->signonPushButton().click();
  ASSERT_TRUE(desktest::waitFor([&] { return !refused.isEmpty(); }));
  EXPECT_EQ(record_.serverIndexes, std::vector<long>{3});
  EXPECT_TRUE(record_.saves.empty());
  view->cancelPushButton().click();
  testkit::processPending();
  EXPECT_EQ(record_.saves, std::vector<int>{0});
  EXPECT_FALSE(view->isVisible());
}

TEST_F(LogonView, TheSystemMenusCloseFreesTheDestinations) {
  writeProfile(kThree);
  auto view = logonView();
  view->show();
  ASSERT_EQ(view->destinationList().size(), 3u);
  view->closeRequested();
  EXPECT_TRUE(view->destinationList().empty());
  testkit::processPending();
  EXPECT_EQ(record_.saves, std::vector<int>{0});
}

// In local mode without a local destination the window says so and closes.
TEST_F(LogonView, LocalLogonWithoutALocalDestination) {
  writeProfile({{"TCP", "APPTCP", "TCP/IP", "Over TCP/IP"}});
  auto view = logonView(true);
  QString shown;
  desktest::answerNextBox(HMessageBox::ok, &shown);
  view->initiateLocalLogon();
  testkit::processPending();
  EXPECT_TRUE(shown.startsWith("KYT1803E")) << shown.toStdString();
  EXPECT_EQ(record_.saves, std::vector<int>{0});
}

TEST_F(LogonView, LocalLogonSelectsTheFirstLocalDestination) {
  writeProfile({{"TCP", "APPTCP", "TCP/IP", ""}, {"L1", "APPL1", "LOCAL", ""}, {"L2", "APPL2", "LOCAL", ""}});
  auto view = logonView(true);
  // Without a user ID the sign-on that follows the attach is refused, which a box says; when the
  // attach ends is the local server's affair, so the test waits for that box.
  QString refused;
  desktest::answerNextBox(HMessageBox::ok, &refused);
  view->initiateLocalLogon();
  EXPECT_EQ(view->destinationCombo().selection(), 1u);
  // The activity window is up while the attach runs.
  bool activityShown = false;
  for (QWidget* top : QApplication::topLevelWidgets())
    if (top->objectName() == "14900" && top->isVisible())
      activityShown = true;
  EXPECT_TRUE(activityShown);
  ASSERT_TRUE(desktest::waitFor([&] { return !refused.isEmpty(); }));
  EXPECT_TRUE(refused.startsWith("KYT")) << refused.toStdString();
  testkit::processPending();
}

// The window with an empty directory says so and ends the application.
TEST_F(LogonView, AnEmptyDirectoryEndsTheApplication) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  writeProfile({});
  EXPECT_EXIT(
      {
        desktest::answerNextBox(HMessageBox::ok);
        logonView();
        std::exit(3);
      },
      ::testing::ExitedWithCode(0), "");
}
