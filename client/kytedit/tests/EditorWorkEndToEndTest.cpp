// The controller at work on the sample MT 103 of the sample rules, offscreen: mapped from the
// host message with related data, built into the body window through the real root screen,
// edited, mapped back, checked, printed, and given the telex envelope in the envelope window.
#include "SampleEditorFixture.h"
#include <kytedit/KytMWTextViewWindow.h>
#include "../../kytdata/tests/SamplePartFixture.h"
#include "../../kytscreen/tests/ScreenFinders.h"

#include <kytscreen/DControlEntryField.h>
#include <kytscreen/DScreenBoxes.h>
#include <kytscreen/DScreenMessageRoot.h>

#include <kytcore/KytAPIMessage.h>
#include <kytconn/KytAPIServer.h>
#include <kytconn/KytAPIUser.h>
#include <kytdata/DMessage.h>
#include <kytdata/DMessageView.h>
#include <kytprim/KytAPIMPMessageError.h>
#include <kytproc/KytAPIMPUserExitAnchorList.h>
#include <kytprim/KytAPIMessageManipulationReport.h>
#include <kytproc/KytAPIMessageProcessing.h>

#include <haldenui/HButtons.h>
#include <haldenui/HMessageBox.h>
#include <haldenui/HMultiLineEdit.h>
#include <haldenui/HNotebook.h>
#include <haldenui/HResourceId.h>
#include <haldenui/HTextControl.h>
#include <kytedit/KytMWFormattedViewWindow.h>
#include <kytprim/Literals.h>

#include <testkit/WindowTest.h>

#include <QTest>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <utility>

using namespace kytedit_test;

namespace {

using C = KytMWMessageProcessingController;

// Expected texts are read from the "kytresus" string table by id, so the tests compare with the
// resource and not with a copy of its wording.
HString resource(unsigned long id) { return HResourceId(id, "kytresus").string(); }

using EditorWorkEndToEnd = SampleEditorTest;

// One controller goes through the whole work, so the order of the stages matters: the reference
// typed early is looked for in the host body and again in the printout, and the erased SW59 stays
// erased while the later stages run.
TEST_F(EditorWorkEndToEnd, TheSampleMessageIsShownEditedMappedCheckedPrintedAndEnveloped) {
  StartedController& c = *controller;
  c.setRequestType(KytMAPI::RequestEdit);
  queue.add("KytMQEdit");
  // The return value 1 is success. The test stops here otherwise, since the views and checks below
  // work on the mapped message, and the controller's own error text is printed.
  ASSERT_EQ(c.mapMessageFromNet(nullptr), 1) << c.formattingErrorMessage();

  c.enableOpenFormattedView(1);
  KytMWFormattedViewWindow* window = c.formattedViewAvailable();
  // ASSERT ends the test at a null pointer, because the next line goes through it. The EXPECT
  // checks let the test run on and report further failures.
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->isVisible());
  DScreenMessageRoot* root = bodyRoot();
  ASSERT_NE(root, nullptr);
  for (const char* name : {"SW20", "SW23", "SW32", "SW50", "SW59", "SW71"})
    EXPECT_NE(topField(root, name), nullptr) << name;
  // The entry is looked up from the field SW20 of the tree. Its control is what the user types
  // into, so the check below compares what is displayed and not the stored data.
  DScreenEntryField* reference = entryOf(topField(root, "SW20"), 1);
  ASSERT_NE(reference, nullptr);
  EXPECT_EQ(reference->control()->text(), "REF-0001");

  HString line1, line2;
  c.getMessageInfoLinesContent(line1, line2);
  // The first line is a label from the resources followed directly by "Urgent payment". The second
  // has nothing to say for this message and must come back empty.
  EXPECT_EQ(line1, resource(14834) + "Urgent payment");
  EXPECT_EQ(line2, "");

  // The typed value is still in its entry field when the mapping takes it.
  reference->setFocus();
  // Selecting from 0 to the text length, 8 for "REF-0001", makes the keystrokes replace the old
  // value. Without the selection they would be added to it and the body would not hold the plain
  // "NEWREF-7".
  reference->control()->selectRange(HRange(0, long(reference->control()->text().length())));
  QTest::keyClicks(reference->control()->widget(), "NEWREF-7");
  EXPECT_EQ(c.mapMessageToNet(window), 1) << c.formattingErrorMessage();
  // The line end is part of the expected text, so a remainder of the old reference after
  // "NEWREF-7" would fail the check.
  EXPECT_TRUE(host.body().includes(":20:NEWREF-7\r\n")) << host.body();
  EXPECT_TRUE(c.isMessageBodyChanged());
  // The check gives 1 for a body without errors. The same call gives 0 further down, once SW59 has
  // been erased, so the two results together show that the erasing causes the error.
  EXPECT_EQ(c.checkMessageBody(0, 1), 1);

  // The beneficiary's lines have no control of their own yet: its data go through the tree.
  int status = 0;
  KytAPIMessageManipulationReport report;
  KytAPIFieldReference beneficiary;
  beneficiary.setName("SW59");
  beneficiary.setPosition(1);
  beneficiary.setOption(1);
  beneficiary.setDataArea(0);
  beneficiary.setSubfield("0");
  beneficiary.setOption(0);
  // The data is erased in the part "KytMPBody" of the processing object, past the window. The
  // status is printed if that fails, as the failing check that follows depends on it.
  ASSERT_EQ(c.messageProcessingAPI()->eraseMessageData(status, "KytMPBody", beneficiary, report), 1) << status;
  EXPECT_EQ(c.checkMessageBody(0, 1), 0);
  EXPECT_TRUE(c.isCheckingErrorsBody());
  // The flag is collected over the whole list, so SW59 may stand anywhere in it and other errors
  // beside it do no harm.
  bool named = false;
  for (const KytAPIMPMessageError& error : *c.checkingErrorBodyMessageList())
    named = named || error.fieldReference().name() == "SW59";
  EXPECT_TRUE(named);

  // The same 40 is handed to printMessage below. The two must agree, because the controller's
  // printout is compared with that text character for character.
  profile.setPrintLinesPerPage(40);
  HString expected, error;
  // The expected text comes straight from the processing object, with the controller's own
  // function id and print text. Equality then shows that formatPrintout passes the right arguments
  // and changes nothing in the result.
  c.messageProcessingAPI()->printMessage(expected, error, 1, 0, "", 1, 40, "KytWorkingCopy", "", c.printFunctionId(),
                                         c.printText(), window);
  // The printout is left in the controller, from where isMessageToPrint and getMessageToPrint
  // report it. It has to be formatted before either is asked.
  c.formatPrintout(0, "");
  EXPECT_TRUE(c.isMessageToPrint());
  const HString printout = c.getMessageToPrint();
  EXPECT_EQ(printout, expected);
  EXPECT_TRUE(printout.includes("W o r k i n g    C o p y")) << printout;
  // Either the tag or the new value is enough here. The exact layout is already covered by the
  // comparison with the expected text.
  EXPECT_TRUE(printout.includes(":20:") || printout.includes("NEWREF-7")) << printout;

  // The page list knows the envelope by its bare id "envTelex", while its data is a message part
  // named "KytMPEnv" plus the id, which gives "KytMPEnvenvTelex" below.
  c.addEnvelope("envTelex");
  ASSERT_TRUE(c.envelopePageList().containsElementWithKey("envTelex")) << c.formattingErrorMessage();
  EXPECT_FALSE(host.envelope("envTelex").isEmpty());
  c.enableOpenEnvelopeView(1);
  KytMWEnvelopeViewWindow* envelopes = c.envelopeViewAvailable();
  ASSERT_NE(envelopes, nullptr);
  // The count must be asserted before front() is called on the page ids, as front() of an empty
  // vector is undefined.
  ASSERT_EQ(envelopes->notebook().numberOfPages(), 1u);
  const unsigned long page = envelopes->notebook().pageIds().front();
  EXPECT_EQ(envelopes->notebook().tabText(page), "Telex envelope");
  EXPECT_NE(c.messagePartData("KytMPEnvenvTelex")->messageData()->screenMessage(), nullptr);

  c.removeEnvelope("envTelex");
  // The open window is brought up to date by this call after the removal, and the page count is
  // read after it. The host message must have lost the envelope as well.
  c.buildEnvelopesFormattedView();
  EXPECT_EQ(envelopes->notebook().numberOfPages(), 0u);
  EXPECT_TRUE(host.envelope("envTelex").isEmpty());
  // The streamed part is evaluated on failure alone, so front() is not called on an empty list. On
  // failure it prints the first recorded box.
  EXPECT_TRUE(boxes.empty()) << boxes.front();
}

// The real text view in place of the fixture's recording one, while this lives.
struct RealTextView {
  // The exchange installs the new maker and keeps the old one in a single step. The maker is held
  // by reference, so the variable passed in must outlive this object.
  explicit RealTextView(KytMWControllerWindowMaker& maker)
      : maker_(maker), previous_(std::exchange(maker, [](unsigned long id, HWindow* parent, HWindow* owner)
                                                   -> KytMWControllerWindow* {
          return new KytMWTextViewWindow(id, parent, owner);
        })) {}
  // Restoring in the destructor also covers a failed ASSERT, which returns from the middle of the
  // test.
  ~RealTextView() { maker_ = previous_; }
  KytMWControllerWindowMaker& maker_;
  KytMWControllerWindowMaker previous_;
};

// Both ways out of the text view start from the same state, so the loop body sets up the whole
// message again for each of them.
TEST_F(EditorWorkEndToEnd, FromTheTextViewTheUserReturnsToTheFormattedLayoutOrCancels) {
  for (const char* way : {"formatted", "close"}) {
    SCOPED_TRACE(way);
    RealTextView realTextView(textViewMaker);
    // The controller is bound inside the loop, after the SetUp that ended the previous round, so
    // no reference is carried from one round to the next.
    StartedController& c = *controller;
    c.setRequestType(KytMAPI::RequestEdit);
    queue.add("KytMQEdit");
    ASSERT_EQ(c.mapMessageFromNet(nullptr), 1) << c.formattingErrorMessage();
    c.enableOpenTextView(1);
    ASSERT_NE(c.textViewAvailable(), nullptr);
    // The cast gives null for a window of another class, so the next check also proves that the
    // maker installed above was used.
    auto* view = dynamic_cast<KytMWTextViewWindow*>(&c.textViewAvailable()->frame());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(c.currentView(), C::TextView);
    EXPECT_TRUE(view->messageTextArea().text().includes(":20:REF-0001")) << view->messageTextArea().text();
    // The comparison goes through std::string because == on two char pointers would compare
    // addresses and not the text.
    if (std::string(way) == "formatted") {
      // The text view goes after the request, and the body window takes its place.
      view->formattedLayoutButton().click();
      // The views are exchanged in events after the click, so the loop runs until both conditions
      // hold or 10 seconds pass. On failure the output tells which views exist and what the user
      // action was.
      ASSERT_TRUE(QTest::qWaitFor([&] { return c.formattedViewAvailable() && !c.textViewAvailable(); }, 10000))
          << (c.formattedViewAvailable() ? "body " : "") << (c.textViewAvailable() ? "text " : "") << int(c.userAction())
          << " " << c.formattingErrorMessage();
      EXPECT_EQ(c.currentView(), C::FormattedView);
      EXPECT_EQ(c.userAction(), C::SwitchToFormattedView);
      // Changing the view is a user action but does not end the editing, so the message has no
      // outcome yet. In the other branch both values become Cancel.
      EXPECT_EQ(c.messageProcessed(), C::NoAction);
    } else {
      // Nothing changed: closing cancels the editing at once.
      view->closePushButton().click();
      ASSERT_TRUE(QTest::qWaitFor([&] { return c.messageProcessed() == C::Cancel; }, 10000));
      EXPECT_EQ(c.userAction(), C::Cancel);
    }
    EXPECT_TRUE(boxes.empty()) << boxes.front();
    // The fixture is renewed by hand between the rounds. SetUp must follow TearDown in the last
    // round too, because the test framework calls TearDown once more when the body returns.
    TearDown();
    SetUp();
  }
}

} // namespace

namespace {

// The telex envelope of the sample rules: its ID, then "tag value" items.
const std::string telexEnvelope = ":ZANTO:envTelex" + ff + ":REF:OLDREF" + ff;

// The result is null when the envelope has no data or its screen is not a root of the expected
// class. Call it again after the window is reopened, since the entry belongs to the screen built
// at that time.
DScreenEntryField* telexReference(KytMWMessageProcessingController& c) {
  KytMAPI* data = c.messagePartData("KytMPEnvenvTelex");
  auto* root = data ? dynamic_cast<DScreenMessageRoot*>(data->messageData()->screenMessage()) : nullptr;
  return root ? entryOf(topField(root, "MTXREFER"), 1) : nullptr;
}

// The whole old text is selected before typing, so the new text replaces it. The value is left in
// the field with the focus still there, as for a user who has not tabbed out.
void typeInto(DScreenEntryField& entry, const char* text) {
  entry.setFocus();
  entry.control()->selectRange(HRange(0, long(entry.control()->text().length())));
  QTest::keyClicks(entry.control()->widget(), text);
}

// The window is opened twice over the same envelope. The first change is given up and must leave
// no trace, and the second is accepted and must reach the host message.
TEST_F(EditorWorkEndToEnd, TheTelexEnvelopeIsEditedRestoredAndAcceptedInItsWindow) {
  StartedController& c = *controller;
  KytAPIItemList envelopes;
  envelopes.add(HString(telexEnvelope));
  // The host message is replaced before it is mapped, so the envelope is already part of the
  // message and its page exists without a call of addEnvelope.
  host = KytAPIMessage(HString(sampleMessage()), HString(relatedData), envelopes, "SWIFTFIN", "SWIFTC1", "103");
  c.setRequestType(KytMAPI::RequestEdit);
  queue.add("KytMQEdit");
  // The question at Cancel depends on this setting. With it off, changed envelopes are restored
  // without asking.
  profile.enableConfirmOnCancelLeave(1);
  ASSERT_EQ(c.mapMessageFromNet(nullptr), 1) << c.formattingErrorMessage();
  c.enableOpenFormattedView(1);
  ASSERT_NE(c.formattedViewAvailable(), nullptr);

  // The envelopes open in their window, one page each.
  c.showEnvelopes();
  KytMWEnvelopeViewWindow* window = c.envelopeViewAvailable();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->isVisible());
  ASSERT_EQ(window->notebook().numberOfPages(), 1u);
  EXPECT_EQ(window->notebook().tabText(window->notebook().topPage()), "Telex envelope");
  DScreenEntryField* reference = telexReference(c);
  ASSERT_NE(reference, nullptr);
  EXPECT_EQ(reference->control()->text(), "OLDREF");
  typeInto(*reference, "BADREF");

  // Close after the change asks, and Yes gives the envelope back from its text.
  QString text;
  // The answer is arranged before the key is pressed, because the modal box holds up the key press
  // until it is answered.
  testkit::answerMessageBox(HMessageBox::yes, &text);
  // Alt+C in the envelope's field is the Cancel button.
  QTest::keyClick(reference->control()->widget(), Qt::Key_C, Qt::AltModifier);
  testkit::processPending();
  EXPECT_EQ(text, QString::fromStdString(getErrorMessage("kytmpeu_", 2008).std()));
  EXPECT_EQ(c.envelopeViewAvailable(), nullptr);
  EXPECT_FALSE(c.isEnvelopesChanged());

  // A value typed and Accept: checked, mapped into the host message, the message changed.
  c.showEnvelopes();
  // Window and entry are fetched again: the controller gave up the first window when it closed,
  // and the old pointers must not be used.
  window = c.envelopeViewAvailable();
  ASSERT_NE(window, nullptr);
  reference = telexReference(c);
  ASSERT_NE(reference, nullptr);
  // "OLDREF" shows that "BADREF" was dropped from the data and not just from the closed window.
  EXPECT_EQ(reference->control()->text(), "OLDREF");
  typeInto(*reference, "NEWREF");
  // F8 is the key for Accept. The results are read after the pending events, when the controller
  // no longer has the window.
  QTest::keyClick(reference->control()->widget(), Qt::Key_F8);
  testkit::processPending();
  EXPECT_EQ(c.envelopeViewAvailable(), nullptr);
  EXPECT_TRUE(host.envelope("envTelex").includes(":REF:NEWREF")) << host.envelope("envTelex");
  EXPECT_TRUE(c.isMessageChanged());
  EXPECT_TRUE(boxes.empty()) << boxes.front();
}

TEST_F(EditorWorkEndToEnd, EditOpensTheFormattedEditorAndCtrlTTakesTheTypedValueToTheText) {
  StartedController& c = *controller;
  // The title is given before editMessage, which opens the window by itself here: the test makes
  // no separate call to map the message or to open the view.
  c.setTitleObjectText("MT 103 MSG0001");
  c.editMessage();
  KytMWFormattedViewWindow* window = c.formattedViewAvailable();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->title().objectText(), "MT 103 MSG0001");
  EXPECT_EQ(window->headerText(KytMWFormattedViewWindow::typeValue).text(), "103  (Single customer credit transfer)");
  EXPECT_EQ(window->headerText(KytMWFormattedViewWindow::referenceValue).text(), c.messageReference());
  EXPECT_EQ(window->firstInfoLineControl().stateText(HKzInfoArea::idleState), resource(14834) + "Urgent payment");
  // An empty second info line is not added to the frame at all, so the control exists but is no
  // extension of the window.
  EXPECT_FALSE(window->isExtension(&window->secondInfoLineControl()));
  DScreenMessageRoot* root = bodyRoot();
  ASSERT_NE(root, nullptr);
  for (const char* name : {"SW20", "SW23", "SW32", "SW50", "SW59", "SW71"})
    EXPECT_NE(topField(root, name), nullptr) << name;

  // Another screen layout builds the screen again.
  window->switchToFormattedLayout(1);
  // The root found before the layout change belongs to the old screen. Root and entry must be
  // looked up again before they are used.
  root = bodyRoot();
  ASSERT_NE(root, nullptr);
  DScreenEntryField* reference = entryOf(topField(root, "SW20"), 1);
  ASSERT_NE(reference, nullptr);
  EXPECT_EQ(reference->control()->text(), "REF-0001");

  window->moveSizeTo(HRectangle(HPoint(60, 70), HSize(640, 520)));
  window->handleRectangleChanged();
  // The rectangle is read back from the window and not taken from the requested numbers, so the
  // comparison below holds even if the window system has adjusted them.
  const HRectangle kept = window->windowRectangle();
  reference->setFocus();
  reference->control()->selectRange(HRange(0, long(reference->control()->text().length())));
  QTest::keyClicks(reference->control()->widget(), "NEWREF-9");
  QTest::keyClick(reference->control()->widget(), Qt::Key_T, Qt::ControlModifier);
  // These three checks stand before the pending events on purpose: the key press itself maps the
  // value, stores the window position and sets the user action. The exchange of the views follows
  // in the events.
  EXPECT_TRUE(host.body().includes(":20:NEWREF-9\r\n")) << host.body();
  EXPECT_EQ(forFunction.mpFmwPos(), kept);
  EXPECT_EQ(c.userAction(), KytMWMessageProcessingController::SwitchToTextView);
  testkit::processPending();
  EXPECT_NE(c.textViewAvailable(), nullptr);
  EXPECT_EQ(c.formattedViewAvailable(), nullptr);
  EXPECT_TRUE(boxes.empty()) << boxes.front();
}

} // namespace
