// The sign-on road from the logon window to the function list, against the real local server of
// the sample installation, and the parts of it that need no host.
#include "DeskFixture.h"

#include <kytdesk/KytCBase.h>

#include <kytconn/KytAPIServer.h>
#include <kytconn/KytAPIUser.h>
#include <kytcore/KytAPIException.h>
#include <kytcore/KytAPILog.h>
#include <kytcore/KytAPIPasswordScramble.h>
#include <kytdesk/KytCLogonViewChangePW.h>
#include <kytdesk/KytCLogonViewMismatchPW.h>
#include <testkit/SampleInstallation.h>
#include <testkit/ScriptedServer.h>
#include <testkit/WindowTest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QThread>

#include <chrono>
#include <cstdio>
#include <cstring>

#include <QLabel>
#include <QPushButton>
#include <QWidget>

namespace {

using desktest::RecordingProfile;

// Sets 20000 ms as the usual patience for the host's answers. The result tells whether the
// condition came true, so callers must check it.
bool waitUntil(const std::function<bool()>& condition, int milliseconds = 20000) {
  return desktest::waitFor(condition, milliseconds);
}

// The function list's stand-in: it is counted and can say that its window became visible.
class StandInFunctionList : public HKzPart {
public:
  StandInFunctionList() : HKzPart("StandInFunctionList::ready") {}
};

// Counts what the client base announces.
class BaseEvents : public HObserver {
public:
  // Keeps each id as its text, in order of arrival, so that a test can compare sequences as well
  // as counts.
  HObserver& dispatchNotificationEvent(const HNotificationEvent& event) override {
    ids.emplace_back(event.notificationId());
    return *this;
  }
  // Repeats count each time. 0 means that the id has not come since the observer was added or the
  // list was last cleared.
  int count(HNotificationId id) const {
    int n = 0;
    for (const std::string& seen : ids)
      n += id == seen.c_str();
    return n;
  }
  std::vector<std::string> ids;
};

// Drives a real logon window whose profile and function list are replaced through the context.
// Making the function list is the sign of a completed sign-on: the factory adds to made_, and the
// tests wait for that.
class SignOnTest : public ::testing::Test {
protected:
  void SetUp() override {
    // A failed ASSERT in SetUp keeps the test body from running, so a missing plugin is reported
    // here and not as a time-out later.
    ASSERT_EQ(testkit::missingPlugin({"kythost.so", "qornoos.so", "KYTLBO.so"}), "") << "not built";
    ASSERT_FALSE(testkit::cryptUnusable()) << "libcrypt was not in the sanitized program at start";
    // The profile takes traceFile_ as it is when the profile is made, so a test sets the path
    // before it opens the logon window.
    context_.profile = [this](HWindow*, HKzStringPart&, HKzBooleanPart&) {
      auto profile = std::make_unique<RecordingProfile>(record_);
      profile->traceFileName = traceFile_;
      return profile;
    };
    context_.functionList = [this](const KytCBaseFunctionListFactoryFactory::Parts& parts) {
      made_.push_back(parts);
      auto list = std::make_unique<StandInFunctionList>();
      list->enableNotification();
      // Only a borrowed pointer: the list itself goes to the caller. It may be used while the
      // window that took the list is alive, and is replaced at the next sign-on.
      list_ = list.get();
      return list;
    };
  }
  void TearDown() override {
    // The window goes first, and the events it leaves behind are processed while the context and
    // the records they may reach still exist.
    view_.reset();
    testkit::processPending();
  }

  KytCLogonView& logonView(bool local = false) {
    // The new window is constructed before the assignment destroys the previous one, so both exist
    // for a moment. References taken from the earlier window or its base end here.
    view_ = std::make_unique<KytCLogonView>(context_, local, 15000, HWindowSystem::desktopWindow(), nullptr);
    // The unique_ptr owns the window. If the window also deleted itself on closing, it would be
    // destroyed twice.
    view_->setAutoDeleteObject(false);
    view_->programName().setText("kyt");
    view_->initializePart();
    return *view_;
  }
  void choose(const char* nick) {
    // Selects by position, which needs the combo box to list the destinations in the order of
    // destinationList. An unknown nickname leaves the selection as it was.
    for (unsigned long i = 0; i < view_->destinationList().size(); ++i)
      if (view_->destinationList()[i]->nickName() == nick)
        view_->destinationCombo().select(i);
  }
  // Types the sample user and signs on to the destination named.
  void signOn(const char* nick, const char* userid = "SAMPLE", const char* password = testkit::kSamplePassword) {
    choose(nick);
    view_->useridEntry().setText(userid);
    view_->passwordEntry().setText(password);
    // The click only starts the sign-on; its outcome comes later, so callers wait for the function
    // list or for a message box.
    view_->signonPushButton().click();
  }
  // Looks only at whether made_ has an entry. A test that signs on more than once must clear made_
  // first, or this returns at once on the old entry.
  bool signedOn() {
    return waitUntil([this] { return !made_.empty(); });
  }
  // There is no null check: the client base exists only once a sign-on has been tried in the
  // present window.
  KytCBase& base() { return *view_->clientBase(); }

  // Declared before the window, so the installation's files remain until the window is gone.
  testkit::SampleInstallation kit_;
  // The recording profile and the stand-in function list of each logon window made.
  KytCDeskContext context_;
  RecordingProfile::Record record_;
  HString traceFile_;
  std::vector<KytCBaseFunctionListFactoryFactory::Parts> made_;
  StandInFunctionList* list_ = nullptr;
  std::unique_ptr<KytCLogonView> view_;
};

TEST_F(SignOnTest, SigningOnOverLocalMakesTheBaseAndTheFunctionListAndHidesTheWindow) {
  KytCLogonView& view = logonView();
  // Shown explicitly so that the hiding at the end can be seen; most tests here leave the window
  // unshown.
  view.show();
  signOn("LOCAL");
  ASSERT_TRUE(signedOn());
  ASSERT_NE(view.clientBase(), nullptr);
  EXPECT_EQ(KytCLogonView::staticServer, &base().server());
  ASSERT_NE(base().user(), nullptr);
  EXPECT_EQ(base().user()->signedOn(), 1);
  EXPECT_EQ(base().server().nodeName(), "NodeName");
  EXPECT_EQ(base().server().applicationName(), "KYTHOST");
  // LOCAL asks for no conversation security.
  EXPECT_EQ(base().server().convSecUserId(), "");
  ASSERT_EQ(made_.size(), 1u);
  EXPECT_EQ(made_[0].user, base().user());
  EXPECT_EQ(made_[0].server, &base().server());
  EXPECT_EQ(made_[0].owningWindow, &view);
  EXPECT_EQ(base().functionList(), list_);
  // The window leaves the window list with the sign-on itself, before it is hidden by the event
  // below.
  EXPECT_FALSE(view.isInWindowList());
  EXPECT_EQ(record_.signonWrites, 1);
  EXPECT_EQ(record_.profileReads, 1);
  EXPECT_EQ(record_.userText, "SAMPLE");
  EXPECT_EQ(base().ServerDescription().nickName(), "LOCAL");

  // The function list's window became visible: the logon window hides.
  list_->notifyObservers(KytCBase::functionListVisibleId);
  EXPECT_FALSE(view.isVisible());
}

// A refused sign-on leaves the destination attached; the next sign-on reuses it, or detaches it
// first when another destination is chosen.
TEST_F(SignOnTest, SigningOnAgainReusesTheAttachedDestinationAndAnotherIsDetachedFirst) {
  // Both rounds begin with the same refused sign-on to LOCAL; only the destination of the second
  // try differs.
  for (const char* next : {"LOCAL", "BATCH"}) {
    SCOPED_TRACE(next);
    made_.clear();
    logonView();
    QString refused;
    testkit::answerMessageBox(HMessageBox::ok, &refused);
    signOn("LOCAL", "SAMPLE", "wrong");
    ASSERT_TRUE(waitUntil([&] { return !refused.isEmpty(); }));
    // Lets the window finish dealing with the refusal before the fields are filled again.
    testkit::processPending();
    // The reference is used across the second sign-on: the base keeps the same server object even
    // when the destination changes, and only its names are replaced.
    KytAPIServer& server = base().server();
    ASSERT_EQ(server.attached(), 1);
    BaseEvents events;
    // Added after the first attachment, so that one is not counted. Reuse must then give no attach
    // event, while a change of destination gives at least one.
    base().addObserver(events);
    signOn(next);
    ASSERT_TRUE(signedOn());
    EXPECT_TRUE(server.isEnabledForNotification());
    if (std::strcmp(next, "LOCAL") == 0)
      EXPECT_EQ(events.count(KytCBase::serverAttachedId), 0);
    else
      EXPECT_GT(events.count(KytCBase::serverAttachedId), 0);
    EXPECT_EQ(server.applicationName(), std::strcmp(next, "LOCAL") == 0 ? "KYTHOST" : "ApplName");
    // The observer lives for one round only, the base until the next window replaces it, so it has
    // to be taken off here.
    base().removeObserver(events);
  }
}

TEST_F(SignOnTest, ConversationSecurityFollowsTheDestination) {
  // Without the TCP/IP and APPC connection modules the sign-on never completes.
  ASSERT_EQ(testkit::missingPlugin({"KYTIPO.so", "KYTLUO.so"}), "") << "not built";
  kit_.startHostPeer();
  kit_.startAppcPartner();
  // A fatal failure inside the two start calls returns only from those calls, so the test has to
  // ask for it here.
  if (HasFatalFailure())
    return;
  const struct {
    const char* nick;
    const char* userid;
    // Only whether this is empty counts: "typed" stands for whatever the entry field holds after
    // signing on.
    const char* password;
  } cases[] = {{"LOCALTCP", "SAMPLE", "typed"}, {"LOCALSNA", "", ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nick);
    made_.clear();
    logonView();
    signOn(c.nick);
    // Checked without waiting: the base and the security data are in place when the click returns,
    // before the host has answered.
    ASSERT_NE(view_->clientBase(), nullptr);
    EXPECT_EQ(base().server().convSecUserId(), c.userid);
    // The entry field keeps 8 characters of the password.
    EXPECT_EQ(base().server().convSecPassword(), *c.password ? view_->passwordEntry().text() : HString());
    EXPECT_TRUE(signedOn());
  }
}

TEST_F(SignOnTest, TheProfilesTraceFileIsTakenUnlessTheCommandLineGaveOne) {
  // The log's directory and file are static and outlive this test, so they are kept here and put
  // back at the end.
  const HString apiDir = KytAPILog::clientApiDir(), logFile = KytAPILog::clientLogFile();
  const std::string path = kit_.file("trace/kytapi.trc");
  std::filesystem::create_directories(kit_.path() / "trace");
  traceFile_ = path.c_str();
  logonView();
  signOn("LOCAL");
  ASSERT_TRUE(signedOn());
  // The path is divided at its last slash: the directory keeps the slash, as in ".../trace/", and
  // "kytapi.trc" is the file.
  EXPECT_EQ(KytAPILog::clientApiDir(), HString((kit_.path() / "trace").string().c_str()) + "/");
  EXPECT_EQ(KytAPILog::clientLogFile(), "kytapi.trc");

  // A trace file of the command line holds.
  KytAPILog::setClientApiDir("/elsewhere/");
  KytAPILog::setClientLogFile("given.trc");
  made_.clear();
  logonView();
  signOn("LOCAL");
  ASSERT_TRUE(signedOn());
  // The profile still names kytapi.trc, but a file name already set wins.
  EXPECT_EQ(KytAPILog::clientLogFile(), "given.trc");

  // A path that cannot be opened is reported and changes nothing.
  KytAPILog::setClientApiDir("./");
  KytAPILog::setClientLogFile("");
  // The empty file name set above makes the profile's path count again; its directories are never
  // created, so the file cannot be opened.
  traceFile_ = (kit_.path() / "missing" / "dir" / "x.trc").string().c_str();
  made_.clear();
  logonView();
  QString text;
  testkit::answerMessageBox(HMessageBox::ok, &text);
  signOn("LOCAL");
  // The trace file's failure does not stop the sign-on, which completes once the box has been
  // answered.
  ASSERT_TRUE(signedOn());
  EXPECT_TRUE(text.contains("KYT1406")) << text.toStdString();
  EXPECT_EQ(KytAPILog::clientLogFile(), "");
  KytAPILog::setClientApiDir(apiDir);
  KytAPILog::setClientLogFile(logFile);
}

TEST_F(SignOnTest, AWrongPasswordIsShownAndEmptiesThePasswordField) {
  logonView();
  QString text;
  testkit::answerMessageBox(HMessageBox::ok, &text);
  signOn("LOCAL", "SAMPLE", "wrong");
  ASSERT_TRUE(waitUntil([&] { return !text.isEmpty(); }));
  testkit::processPending();
  EXPECT_TRUE(made_.empty());
  EXPECT_TRUE(view_->isEnabled());
  // After a refusal the base and its user are there and can be asked; what is missing is the
  // function list and the signed-on state.
  EXPECT_EQ(base().user()->signedOn(), 0);
}

TEST_F(SignOnTest, SignOnReturnCodesEmptyTheFieldsAndMoveTheFocusLater) {
  logonView();
  const struct {
    long code;
    // True means that the field keeps its text. Code 106 keeps the user id and empties the
    // password, 101 empties both, 113 keeps both.
    bool userid;
    bool password;
    // A null id means that no focus move is posted at all, as for 108. The code 999 is treated
    // like 113.
    HNotificationId focus;
  } cases[] = {
      {106, true, false, KytCLogonView::deferFocusPWId},   {101, false, false, KytCLogonView::deferFocusUSRId},
      {102, false, false, KytCLogonView::deferFocusUSRId}, {103, false, false, KytCLogonView::deferFocusUSRId},
      {105, false, false, KytCLogonView::deferFocusUSRId}, {114, false, false, KytCLogonView::deferFocusUSRId},
      {113, true, true, KytCLogonView::deferFocusServerId}, {108, true, true, nullptr},
      {999, true, true, KytCLogonView::deferFocusServerId},
  };
  BaseEvents posted;
  view_->addObserver(posted);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    view_->useridEntry().setText("SAMPLE");
    view_->passwordEntry().setText("secret");
    posted.ids.clear();
    // The handler is called directly with a made-up error, so no host is needed and each code can
    // be tried in the same window.
    view_->handleEntryFieldsOnException(
        KytAPIUserError("sign-on", KytAPIUserError::SignOnRCErr, HException::recoverable, c.code, "refused"));
    EXPECT_EQ(view_->useridEntry().text().isEmpty(), !c.userid);
    EXPECT_EQ(view_->passwordEntry().text().isEmpty(), !c.password);
    // The focus moves only once the current event is done.
    EXPECT_EQ(std::count(posted.ids.begin(), posted.ids.end(), std::string(KytCLogonView::deferFocusPWId)), 0);
    testkit::processPending();
    if (c.focus)
      EXPECT_EQ(std::count(posted.ids.begin(), posted.ids.end(), std::string(c.focus)), 1);
    else
      EXPECT_TRUE(std::none_of(posted.ids.begin(), posted.ids.end(),
                               [](const std::string& id) { return id.find("deferFocus") != std::string::npos; }));
  }
  view_->removeObserver(posted);
}

TEST_F(SignOnTest, CommunicationErrorsEmptyTheFieldsByClassReturnAndReasonCode) {
  logonView();
  // Names what is emptied, not what is kept, the reverse of the flags in the test above.
  enum Fields { none, passwordOnly, both };
  // The same codes can differ by class: 9/66 empties the password in class 12 but nothing in class
  // 11, while 9/70 does so in both. For 72 the reason code makes no difference, and in class 13 it
  // empties nothing.
  const struct {
    long errorClass, rc, rs;
    Fields fields;
  } cases[] = {
      {12, 9, 66, passwordOnly}, {12, 9, 67, passwordOnly}, {12, 9, 70, passwordOnly}, {12, 9, 62, both},
      {12, 9, 65, both},         {12, 9, 1, none},          {11, 9, 70, passwordOnly}, {11, 9, 66, none},
      {11, 9, 62, none},         {12, 70, 0, passwordOnly}, {11, 71, 5, passwordOnly}, {12, 72, 0, both},
      {11, 72, 9, both},         {12, 73, 0, none},         {13, 72, 0, none},         {10, 9, 70, none},
  };
  BaseEvents posted;
  view_->addObserver(posted);
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.errorClass << "/" << c.rc << "/" << c.rs);
    view_->useridEntry().setText("SAMPLE");
    view_->passwordEntry().setText("secret");
    posted.ids.clear();
    view_->handleEntryFieldsOnException(
        KytAPICommError("line", 1203, HException::recoverable, c.errorClass, c.rc, c.rs, 0));
    EXPECT_EQ(view_->useridEntry().text().isEmpty(), c.fields == both);
    EXPECT_EQ(view_->passwordEntry().text().isEmpty(), c.fields != none);
    testkit::processPending();
    // The focus follows from what was emptied: user id when both are, password when only that is,
    // otherwise the destination. Here one move is posted in each case.
    const HNotificationId focus = c.fields == both           ? KytCLogonView::deferFocusUSRId
                                  : c.fields == passwordOnly ? KytCLogonView::deferFocusPWId
                                                             : KytCLogonView::deferFocusServerId;
    EXPECT_EQ(std::count(posted.ids.begin(), posted.ids.end(), std::string(focus)), 1);
  }
  view_->removeObserver(posted);
}

TEST_F(SignOnTest, TheServerTimeOutSetsTheInactivityInterval) {
  logonView();
  KytCTimer& timer = view_->apiInactivityTimer();
  EXPECT_EQ(timer.interval(), 0);
  // At interval 0 host activity starts no timer.
  KytCLogonView::restartApiInactivityTimer();
  EXPECT_FALSE(timer.isStarted());
  view_->applyServerTimeout(95);
  // 72000 fits nine whole tens of seconds at 8000 each; 80 percent of the full 95 seconds would be
  // 76000. By the same count, 5 seconds hold no whole ten and give 0.
  EXPECT_EQ(timer.interval(), 72000);
  KytCLogonView::restartApiInactivityTimer();
  EXPECT_TRUE(timer.isStarted());
  // 0 leaves the interval as it was.
  view_->applyServerTimeout(0);
  EXPECT_EQ(timer.interval(), 72000);
  EXPECT_TRUE(timer.isStarted());
  // 1 to 9 seconds give interval 0: the running timer stops and is not started again.
  view_->applyServerTimeout(5);
  EXPECT_EQ(timer.interval(), 0);
  EXPECT_FALSE(timer.isStarted());
  KytCLogonView::restartApiInactivityTimer();
  EXPECT_FALSE(timer.isStarted());
  // Leaves no inactivity timer running when the test ends.
  KytCLogonView::stopApiInactivityTimer();
}

TEST_F(SignOnTest, ATickChecksTheAttachedServer) {
  logonView();
  // Not attached: nothing is sent.
  view_->initiateCheckServer();
  signOn("LOCAL");
  ASSERT_TRUE(signedOn());
  // The state is compared with itself from before the check, since the point is that the check
  // leaves it unchanged.
  const bool enabled = view_->isEnabled();
  view_->initiateCheckServer();
  EXPECT_EQ(base().server().done(), 1);
  EXPECT_EQ(view_->isEnabled(), enabled);
}

} // namespace

namespace {

TEST(ClientBase, AnEqualDescriptionAnnouncesNothingAndACloseWithoutUserDoesNothing) {
  // Made without a window or a host, as neither is needed for comparing descriptions.
  KytCBase base(nullptr, nullptr);
  base.enableNotification();
  base.initializePart();
  BaseEvents events;
  base.addObserver(events);
  KytCServerDescription first;
  first.setNode("NodeName");
  first.setApplication("KYTHOST");
  first.setNickName("LOCAL");
  base.setServerDescription(first);
  EXPECT_EQ(events.count(KytCBase::ServerDescriptionId), 1);
  // Node and application are copied and stay the same, so the description counts as equal and is
  // dropped whole: the base even keeps the old nickname.
  KytCServerDescription same = first;
  same.setNickName("OTHER");
  same.setDescription("another text");
  base.setServerDescription(same);
  EXPECT_EQ(events.count(KytCBase::ServerDescriptionId), 1);
  EXPECT_EQ(base.ServerDescription().nickName(), "LOCAL");

  base.handleFunctionListViewCloseEvent();
  EXPECT_EQ(base.user(), nullptr);
  // Counts events of every kind: the one from the first description is still the only one, so the
  // close announced nothing.
  EXPECT_EQ(events.ids.size(), 1u);
  base.removeObserver(events);
}

TEST_F(SignOnTest, TheFunctionListsTerminationSignsOffAndTheWindowCloses) {
  logonView();
  signOn("LOCAL");
  ASSERT_TRUE(signedOn());
  KytAPIServer& server = base().server();
  // Stands for the function list asking to end; the sign-off then goes to the host, which is why
  // the detaching has to be waited for.
  list_->notifyObservers(KytCBase::functionListTerminationRequestedId);
  // The sign-off's end detaches the server.
  ASSERT_TRUE(waitUntil([&] { return server.attached() == 0; }));
  EXPECT_EQ(base().user()->signedOn(), 0);
}

TEST(StopApi, ACommunicationErrorShowsItsTextUnderTheProductTitleAndEndsTheClientWithZero) {
  // With this style the child process starts the test program afresh instead of going on from a
  // fork, which would carry over only the calling thread of a program that has several.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        testkit::whenModal([](QWidget* modal) {
          const QLabel* label = modal->findChild<QLabel*>("text");
          // The box exists only in the child process, so its text and title are printed to the
          // error output, where the parent matches them against the pattern below.
          std::fprintf(stderr, "box [%s] titled [%s]\n", label ? label->text().toUtf8().constData() : "",
                       modal->windowTitle().toUtf8().constData());
          if (auto* button = modal->findChild<QPushButton*>(QString::number(HMessageBox::ok)))
            button->click();
          else
            modal->close();
        });
        KytCLogonView::stopApi(nullptr);
      },
      ::testing::ExitedWithCode(0),
      "box \\[KYT1812E The connection to the host has failed.*\\] titled \\[Message processing for the "
      "interbank network's FIN and telex formats\\]");
}

} // namespace

namespace {

// The scripted destination's sign-on request for the passwords given, as the connection's key
// bytes scramble them.
std::string signOnRequest(const char* userid, const char* password, const char* newPassword = "") {
  // The scripted host compares whole request lines, so the passwords must be scrambled with the
  // same two key bytes that the connection uses.
  const auto scrambled = [](const char* text) {
    return encrypt(text, static_cast<char>(testkit::kScriptedKey1), static_cast<char>(testkit::kScriptedKey2)).std();
  };
  // The brackets are always written. Without a new password the line ends in "()", with one they
  // hold it scrambled, so the two requests of a test never match each other.
  return std::string("SIGNON ") + userid + " " + scrambled(password) + " (" +
         (*newPassword ? scrambled(newPassword) : std::string()) + ")";
}

// Begins with return code 0, in the place where the refusals below carry 113 or 108, followed by
// the operator's data and the function tree.
const char* const kAccepted = "0 SAMPBEBBXXX \"Sample Operator\" ENGLISH ((FIN ((CAT1 (MT101 MT103)))))";

using desktest::type;

// What each message box said, in order; every box is answered with OK. A box may script the next
// modal window (the password dialog that follows it).
class Boxes {
public:
  // Serves one modal window per call. The handler keeps a pointer to this object, so the object
  // must live until the box has come.
  void expect(std::function<void()> after = {}) {
    testkit::whenModal([this, after](QWidget* modal) {
      const QLabel* label = modal->findChild<QLabel*>("text");
      texts.push_back(label ? label->text() : QString("(no box)"));
      if (auto* button = modal->findChild<QPushButton*>(QString::number(HMessageBox::ok)))
        button->click();
      else
        modal->close();
      // Runs after the box has been answered, which is when the next modal window has to be
      // scripted.
      if (after)
        after();
    });
  }
  // A box of the host's refusal, then the password dialog it opens, filled and left with OK or
  // Cancel; OK signs on again, whose success is the next box.
  template <class Dialog> void expectThenDialog(const char* first, const char* second, bool ok) {
    // Three windows in a chain, each scripted by the one before: the refusal, the password dialog
    // and, after OK, the box that reports success.
    expect([this, first, second, ok] {
      testkit::whenModal([this, first, second, ok](QWidget* modal) {
        // Makes sure that the window which came up is the dialog expected and not another box or
        // the other password dialog.
        auto* dialog = dynamic_cast<Dialog*>(HWindow::windowFor(modal));
        ASSERT_NE(dialog, nullptr);
        dialogSeen = true;
        type(dialog->firstField(), first);
        type(dialog->secondField(), second);
        if (!ok) {
          dialog->cancelButton().click();
          return;
        }
        // Scripted before OK is clicked, because the click starts the sign-on whose success brings
        // the next box. Cancel returns earlier, as no further box follows it.
        expect();
        dialog->okButton().click();
      });
    });
  }
  std::vector<QString> texts;
  bool dialogSeen = false;
};

class ScriptedSignOn : public SignOnTest {
protected:
  void SetUp() override {
    SignOnTest::SetUp();
    ASSERT_EQ(testkit::missingPlugin({"scripted_kytasi.so"}), "") << "not built";
  }
  // Each line holds a request, a tab and the reply; the table must end in a newline, as the
  // sign-off line is put directly behind it. The tests call this before they open the logon
  // window.
  void script(const std::string& table) { kit_.addScriptedDestination(table + "SIGNOFF\t0\n"); }
};

// The host says the product's and the system's passwords differ: the dialog asks for both and
// the sign-on goes again with them.
TEST_F(ScriptedSignOn, AMismatchAsksForBothPasswordsAndSignsOnWithThem) {
  // The first request is refused with 113; the second must carry Product1 as the password and
  // System22 as the new one to be accepted.
  script(signOnRequest("SAMPLE", "Secret99") + "\t113 \"Passwords do not match\"\n" +
         signOnRequest("SAMPLE", "Product1", "System22") + "\t" + kAccepted + "\n");
  logonView().show();
  Boxes boxes;
  // The sign-on with the product's password reports it as a new one.
  boxes.expectThenDialog<KytCLogonViewMismatchPW>("Product1", "System22", true);
  signOn(testkit::SampleInstallation::scriptedNick, "SAMPLE", "Secret99");
  ASSERT_TRUE(signedOn());
  EXPECT_TRUE(boxes.dialogSeen);
  // The function list may be made before the success box has been seen, so the second text is
  // waited for separately.
  ASSERT_TRUE(waitUntil([&] { return boxes.texts.size() == 2; }));
  EXPECT_TRUE(boxes.texts[0].contains("KYT1228E")) << boxes.texts[0].toStdString();
  EXPECT_TRUE(boxes.texts[1].contains("KYT1407I")) << boxes.texts[1].toStdString();
  EXPECT_EQ(base().user()->signedOn(), 1);
  EXPECT_EQ(view_->systemPassword().text(), "");
  EXPECT_FALSE(view_->isInWindowList());
}

// The host asks for a new password: OK signs on again with it and says that it is in effect;
// Cancel gives the window back for the next try.
TEST_F(ScriptedSignOn, APasswordChangeSignsOnAgainOnOkAndGivesTheWindowBackOnCancel) {
  script(signOnRequest("SAMPLE", "Secret99") + "\t108 \"Password expired\"\n" +
         signOnRequest("SAMPLE", "Secret99", "Renewed7") + "\t" + kAccepted + "\n");
  logonView().show();
  // Cancel comes first so that the OK round uses the very window that Cancel gave back, with the
  // same refusal to begin with.
  for (const bool ok : {false, true}) {
    SCOPED_TRACE(ok ? "OK" : "Cancel");
    Boxes boxes;
    boxes.expectThenDialog<KytCLogonViewChangePW>("Renewed7", "Renewed7", ok);
    signOn(testkit::SampleInstallation::scriptedNick, "SAMPLE", "Secret99");
    // With OK two boxes are due, the refusal and the success; with Cancel only the refusal.
    ASSERT_TRUE(waitUntil([&] { return boxes.dialogSeen && boxes.texts.size() == (ok ? 2u : 1u); }));
    EXPECT_TRUE(boxes.texts[0].contains("KYT1223E")) << boxes.texts[0].toStdString();
    if (ok) {
      ASSERT_TRUE(signedOn());
      EXPECT_TRUE(boxes.texts[1].contains("KYT1407I")) << boxes.texts[1].toStdString();
      EXPECT_EQ(base().user()->signedOn(), 1);
      EXPECT_EQ(view_->newPassword().text(), "");
    } else {
      ASSERT_TRUE(waitUntil([&] { return view_->isEnabled(); }));
      testkit::processPending();
      EXPECT_TRUE(made_.empty());
      EXPECT_EQ(base().user()->signedOn(), 0);
      // The fields stay as typed for the next try.
      EXPECT_EQ(view_->useridEntry().text(), "SAMPLE");
      EXPECT_EQ(view_->passwordEntry().text(), "Secret99");
    }
  }
}

// A tick of the inactivity timer sends the server check; the host's refusal of it is shown at the
// next tick, and the window stays as the sign-on left it.
TEST_F(ScriptedSignOn, ATickSendsTheServerCheckAndItsErrorIsShownWithTheWindowUnchanged) {
  // The sign-on is accepted here, and only the later server check is answered with an error.
  script(signOnRequest("SAMPLE", "Secret99") + "\t" + kAccepted + "\nSERVERCHECK\t9 \"Host is busy\"\n");
  logonView().show();
  signOn(testkit::SampleInstallation::scriptedNick, "SAMPLE", "Secret99");
  ASSERT_TRUE(signedOn());
  list_->notifyObservers(KytCBase::functionListVisibleId);
  ASSERT_FALSE(view_->isVisible());
  BaseEvents events;
  base().addObserver(events);
  view_->apiInactivityTimer().timerTickFunc(0);
  // The first tick only sends the check. Waiting for its end makes sure that the error is there
  // for the second tick to show.
  ASSERT_TRUE(waitUntil([&] { return events.count(KytCBase::serverDoneId) > 0; }));
  Boxes boxes;
  // Scripted only now, just before the tick that is expected to bring the box.
  boxes.expect();
  view_->apiInactivityTimer().timerTickFunc(0);
  ASSERT_TRUE(waitUntil([&] { return !boxes.texts.empty(); }));
  testkit::processPending();
  EXPECT_TRUE(boxes.texts[0].contains("Host is busy")) << boxes.texts[0].toStdString();
  // The window was hidden by the visible function list, and reporting the error must not bring it
  // back, sign the user off or make a second function list.
  EXPECT_FALSE(view_->isVisible());
  EXPECT_FALSE(view_->isInWindowList());
  EXPECT_EQ(view_->useridEntry().text(), "SAMPLE");
  EXPECT_EQ(base().user()->signedOn(), 1);
  EXPECT_EQ(base().server().attached(), 1);
  EXPECT_EQ(made_.size(), 1u);
  base().removeObserver(events);
}

} // namespace
