// The reject road on the sample MT 103 of the sample rules, offscreen and through the real root
// screen: the reject locks the body window and opens the related data for the operator's
// comment; saving maps the comment into the host message and the reject goes on through the
// default completion exit, while closing without saving drops the reject.
#include "ControllerFixture.h"
#include "../../kytdata/tests/SamplePartFixture.h"
#include "../../kytscreen/tests/ScreenFinders.h"

#include <kytedit/KytMWZantoDataViewWindow.h>

#include <kytscreen/DControlEntryField.h>
#include <kytscreen/DControlMultiLineEdit.h>
#include <kytscreen/DScreenBoxes.h>
#include <kytscreen/DScreenMessageRoot.h>
#include <kytscreen/DScreenMultiLineEdit.h>

#include <kytconn/KytAPIServer.h>
#include <kytconn/KytAPIUser.h>
#include <kytcore/KytAPIMessage.h>
#include <kytdata/DMessage.h>
#include <kytproc/KytAPIMPUserExitAnchorList.h>
#include <kytproc/KytAPIMessageProcessing.h>
#include <kytrulex/CustomerExitEntryPoint.h>

#include <haldenui/HButtons.h>
#include <haldenui/HResourceId.h>

#include <testkit/EndedAnchorList.h>
#include <testkit/CommFixture.h>
#include <testkit/ScopedEnv.h>
#include <testkit/WindowTest.h>

#include <QTest>

#include <cstdlib>
#include <fstream>
#include <iterator>

using namespace kytedit_test;

namespace {

using C = KytMWMessageProcessingController;

// The byte 0xFF closes each tagged field of the related data string built below. It is held as a
// one-character string so that it can be joined to the tags with +.
const std::string ff(1, '\xFF');

// Root under which share/kyt/sample and lib/kyt are looked for. Without KYT_TEST_BUILD_DIR this is
// the working directory, so the test then has to be started from the build tree.
std::string buildDirectory() {
  const char* build = std::getenv("KYT_TEST_BUILD_DIR");
  return build ? build : ".";
}

void releaseCustomerLibrary() {
  HString unused;
  customerUserExitEntryPoint("", unused, 1);
}

// Makes the base's adoptMessageProcessingAPI callable from the test, so that the controller works
// with a processing object built on the sample rules.
class RejectingController : public KytMWMessageProcessingController {
public:
  using KytMWMessageProcessingController::KytMWMessageProcessingController;
  void take(KytAPIMessageProcessing* processing) { adoptMessageProcessingAPI(processing, nullptr); }
};

// The widget the comment is typed into: the multi-line edit of the comment field, else its
// entry field.
QWidget* commentWidget(const DScreenMessageRoot* root) {
  // Children are counted from 1. The test of comment in the loop condition skips the loop when the
  // root has no such field.
  const DScreenField* comment = topField(root, "MRDCOMMT");
  for (unsigned long i = 1; comment && i <= comment->children()->numberOfElements(); ++i) {
    DScreen* child = comment->children()->elementAtPosition(i);
    // A multi-line edit counts only once it has a control; one without is passed over and the
    // search goes on.
    if (auto* lines = dynamic_cast<DScreenMultiLineEdit*>(child); lines && lines->control())
      return lines->control()->widget();
  }
  DScreenEntryField* entry = entryOf(comment, 1);
  // Null when the entry field is missing or has no control yet, so the caller has to check before
  // typing.
  return entry && entry->control() ? entry->control()->widget() : nullptr;
}

class RejectCommentEndToEnd : public ControllerTest {
protected:
  void SetUp() override {
    // A fatal failure in SetUp keeps the test body from running, so nothing is opened on rules
    // that did not load.
    ASSERT_TRUE(rules_.loadError().isEmpty()) << rules_.loadError();
    releaseCustomerLibrary();
    // Leaving must not stop at a confirmation, because one of the two cases closes the comment
    // window with unsaved text.
    profile.enableConfirmOnCancelLeave(0);
  }
  void TearDown() override {
    // The controller goes first, while the rules, server, user and anchors behind its processing
    // object still live. Pending events run next, so that deferred window deletions are done
    // before the customer library is released.
    controller_.reset();
    testkit::processPending();
    releaseCustomerLibrary();
  }

  // The sample message opened for edit with reject allowed, in its body window.
  RejectingController& openForEdit() {
    // Opened as binary so that the line ends of the message reach the host message unchanged.
    std::ifstream in(buildDirectory() + "/share/kyt/sample/messages/MT103.fin", std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_FALSE(text.empty());
    // The host message is built anew on each call, so the second case starts again from the
    // comment "Urgent payment" and not from what the first case saved.
    host = KytAPIMessage(HString(text), HString(related), KytAPIItemList(), "SWIFTFIN", "SWIFTC1", "103");
    for (const char* key : {"KytMQEdit", "KytMActReject"})
      allowed.add(key);
    // The real roots, their boxes answered OK and kept.
    ScreenMessageMaker screens = rootScreenMaker();
    // Returning 1 answers a box with OK. The texts are kept because the test expects that no box
    // came up at all.
    screens.answerBox = [this](const HString& text, bool) {
      screenBoxes.push_back(text.std());
      return 1;
    };
    // On a second call the new controller is built before the assignment destroys the previous
    // one, so references and window pointers taken from the earlier call must not be used
    // afterwards.
    controller_ = std::make_unique<RejectingController>(screens, windows);
    RejectingController& c = *controller_;
    c.initializePart();
    c.setQueueRelatedData(&allowed);
    c.setMessage(&host);
    c.setOwningWindow(&owner);
    c.setProfileForFunction(&forFunction);
    c.setProfile(&profile);
    c.setRequestType(KytMAPI::RequestEdit);
    // The test does not delete this object; it is handed over with take below.
    auto* processing = new KytAPIMessageProcessing(rules_.storage(), &server_, &user_, &anchors_);
    // The controller and the processing object get the address of the same set, so both judge by
    // the same allowed actions.
    processing->setQueueRelatedData(&allowed);
    c.take(processing);
    EXPECT_EQ(c.mapMessageFromNet(nullptr), 1) << c.formattingErrorMessage();
    c.enableOpenFormattedView(1);
    return c;
  }
  // What the body window's reject asks: the windows locked, the comment window first.
  KytMWZantoDataViewWindow* reject(RejectingController& c) {
    // These calls put the windows into the state of a reject without going through the body
    // window's own button. The popup switch is set before the related data is shown, so that the
    // comment window already opens as part of a reject.
    c.lockMessageWindows(1);
    c.formattedViewAvailable()->disable();
    c.enableAutomaticPopupOfCommentAfterReject(1);
    c.showZantoRelatedData();
    return c.zantoDataViewAvailable();
  }
  // Null when there is no related data part or its screen message is not a root.
  const DScreenMessageRoot* relatedRoot(RejectingController& c) {
    KytMAPI* data = c.messagePartData("KytMPRelData");
    return data ? dynamic_cast<DScreenMessageRoot*>(data->messageData()->screenMessage()) : nullptr;
  }

  // The CMT field is the one the operator's comment replaces. Its first text is what the
  // information line must still show when the reject is dropped.
  const std::string related = ":ZANTO:relWKS" + ff + ":MID:MSG0001" + ff + ":PRT:0" + ff + ":CMT:Urgent payment" + ff;
  HSet<HString> allowed;
  KytAPIMessage host{"", "", KytAPIItemList(), "", "", ""};
  std::vector<std::string> screenBoxes;
  SamplePart rules_;
  KytAPIServer server_{"", ""};
  KytAPIUser user_{&server_};
  testkit::EndedAnchorList anchors_;
  // Set while the fixture is constructed, so the plugin directory is in the environment before
  // SetUp and before a customer exit is looked up.
  testkit::ScopedEnv plugins_{"KYT_PLUGIN_DIR", (buildDirectory() + "/lib/kyt").c_str()};

private:
  // Declared last, so it would be destroyed ahead of the members it points to even without the
  // reset in TearDown.
  std::unique_ptr<RejectingController> controller_;
};

TEST_F(RejectCommentEndToEnd, TheSavedCommentReachesTheHostMessageAndTheRejectGoesOnOrIsDroppedOnClose) {
  const struct {
    const char* name;
    bool save;
  } cases[] = {{"saved with F2", true}, {"closed without saving", false}};
  // Both cases take the same road up to the typed comment and differ only in how the window is
  // left. Each one opens its own controller and host message.
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    RejectingController& c = openForEdit();
    KytMWFormattedViewWindow* body = c.formattedViewAvailable();
    ASSERT_NE(body, nullptr);
    KytMWZantoDataViewWindow* window = reject(c);
    ASSERT_NE(window, nullptr);
    // The guard turns null once the window is destroyed, so the end of the window can be awaited
    // without touching the pointer.
    const HWindow::Guard open = window->guard();
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->isEnabled());
    EXPECT_FALSE(body->isEnabled());
    // Asking for the reject records nothing yet; the action is still open while the comment is
    // being typed.
    EXPECT_EQ(c.messageProcessed(), C::NoAction);

    QWidget* typing = commentWidget(relatedRoot(c));
    ASSERT_NE(typing, nullptr);
    // The whole old text is selected so that typing replaces "Urgent payment" instead of adding to
    // it.
    typing->setFocus();
    QMetaObject::invokeMethod(typing, "selectAll");
    // The comment field takes capitals only.
    QTest::keyClicks(typing, "WRONG BENEFICIARY");
    // The capture starts after the typing, so its records come from leaving the window and what
    // follows.
    kytconn_test::TraceCapture trace({KytAPITrace::MPAction});
    if (k.save)
      QTest::keyClick(typing, Qt::Key_F2);
    else
      window->closePushButton().click();
    // The window goes away through the event loop and not within the key press or click, hence the
    // wait of at most ten seconds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !open.get(); }, 10000));

    // The tag is part of the searched text, which shows that the comment landed in the CMT field
    // and not somewhere else in the related data.
    const bool commented = host.relatedData().includes(":CMT:WRONG BENEFICIARY");
    EXPECT_EQ(commented, k.save) << host.relatedData().std();
    HString line1, line2;
    c.getMessageInfoLinesContent(line1, line2);
    // The first information line is the resource text followed by the current comment, so it shows
    // the new comment after saving and the old one after closing.
    EXPECT_EQ(line1, HResourceId(14834, "kytresus").string() + (k.save ? "WRONG BENEFICIARY" : "Urgent payment"));
    // Both ways of leaving must drop the window and reset the popup switch; otherwise a later
    // opening of the related data would still count as part of a reject.
    EXPECT_EQ(c.zantoDataViewAvailable(), nullptr);
    EXPECT_FALSE(c.isAutomaticPopupOfCommentAfterReject());
    bool exitRan = false;
    // The completion exit is recognised by its name in a trace record. It has to appear after
    // saving and must be absent when the reject was dropped.
    for (const std::string& record : trace.all())
      exitRan = exitRan || record.find("KytXUserMessageProcessingCompleted") != std::string::npos;
    EXPECT_EQ(exitRan, k.save) << trace.joined();
    EXPECT_EQ(c.messageProcessed(), k.save ? C::Reject : C::NoAction);
    EXPECT_EQ(c.userAction(), k.save ? C::Reject : C::NoAction);
    // A completed reject leaves the body window locked, while a dropped one unlocks it so that the
    // edit can go on.
    EXPECT_EQ(body->isEnabled(), !k.save);
  }
  // The streamed text is evaluated only when the expectation fails, which means there is a first
  // box to show.
  EXPECT_TRUE(screenBoxes.empty()) << screenBoxes.front();
}

} // namespace
