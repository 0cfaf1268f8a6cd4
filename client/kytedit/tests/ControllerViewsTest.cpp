// The controller's views over a real processing object and the real formatted windows: a body
// that cannot be built, the minimize rules, the view switch, the envelope IDs of the host's
// texts, closing without windows, the collapsed related data and the clipboard commands.
#include "EditorWorkFixture.h"

using namespace kytedit_test;

namespace {

// Kept as its own one-byte string, so that text appended after it can never be read as further
// digits of the hex escape.
const std::string ff(1, '\xFF');

class ControllerViewsTest : public EditorWorkTest {};

TEST_F(ControllerViewsTest, ABodyThatCannotBeBuiltClearsTheMarksAndCancels) {
  WorkingController& c = open(body103);
  // The change mark is set first, so that finding it cleared below shows the effect of the failed
  // build and not a mark that was never there.
  c.enableMessageChanged("KytMPBody", 1, 1);
  c.setMessageBodyLayout("NOSUCHLAYOUT");
  QString text;
  // The answer has to be in place before the body is opened, because the box comes up inside that
  // call; text receives what the box said.
  testkit::answerMessageBox(HMessageBox::ok, &text);
  openBodyWindow();
  EXPECT_NE(text.toStdString().find("(place 15)"), std::string::npos) << text.toStdString();
  EXPECT_FALSE(c.isMessageChanged());
  EXPECT_EQ(c.messageProcessed(), KytMWMessageProcessingController::Cancel);
}

TEST_F(ControllerViewsTest, MinimizingADependentWindowBringsTheBodyForwardOrAnnouncesIt) {
  WorkingController& c = open(body103, "", {taggedEnvelope("EXTR")});
  KytMWFormattedViewWindow& body = openBodyWindow();
  KytMWEnvelopeViewWindow& envelopes = openEnvelopeWindow();
  // Opening the windows may raise events of its own, so the record is emptied before each call
  // whose events are checked.
  events.clear();
  // The body is still up, so minimizing the envelope window stays between the windows and the
  // controller announces nothing.
  c.handleMinimizeEvents(&envelopes);
  EXPECT_FALSE(raised(KytMWMessageProcessingController::minimizeEventId));
  EXPECT_TRUE(body.isVisible());

  // With the body minimized there is no window left to bring forward, so the same call now raises
  // the event. Passing the body window itself raises it too, whereas the owner, which is not one
  // of the controller's views, raises no event at all.
  body.minimize();
  c.handleMinimizeEvents(&envelopes);
  EXPECT_TRUE(raised(KytMWMessageProcessingController::minimizeEventId));
  events.clear();
  c.handleMinimizeEvents(&body);
  EXPECT_TRUE(raised(KytMWMessageProcessingController::minimizeEventId));
  events.clear();
  c.handleMinimizeEvents(&owner);
  EXPECT_TRUE(events.ids.empty());
}

TEST_F(ControllerViewsTest, TheViewSwitchClosesOnlyTheBodyWindow) {
  WorkingController& c = open(body103, related0, {taggedEnvelope("EXTR")});
  // The body window is deleted by the switch, so it is held through a guard that turns null; a
  // plain reference would dangle. The other two windows are expected to survive and are held by
  // reference.
  const HWindow::Guard body = openBodyWindow().guard();
  KytMWEnvelopeViewWindow& envelopes = openEnvelopeWindow();
  c.enableOpenZantoDataView(1);
  KytMWZantoDataViewWindow& related = *c.zantoDataViewAvailable();
  // The flag protects the envelope and related data windows for one switch: closeCurrentView()
  // uses it up, as the last check shows. A caller that wants to keep them again has to set it
  // again.
  c.enableKeepDependentWindows(1);
  c.closeCurrentView();
  // Pending events are run before the guard is read, so that a deletion left to the event loop has
  // happened by then.
  testkit::processPending();
  EXPECT_EQ(body.get(), nullptr) << "the closed body window is deleted";
  EXPECT_TRUE(envelopes.isVisible());
  EXPECT_TRUE(related.isVisible());
  EXPECT_FALSE(c.isKeepDependentWindows());
}

TEST_F(ControllerViewsTest, TheEnvelopeIdEndsAtTheByteFF) {
  // The ID ends at the byte X'FF'; the rest of the text is the envelope's.
  const std::string text = ":ZANTO:EXTR" + ff + "SWIFTENV/TLX" + ff + "SW20=ENV1" + ff;
  WorkingController& c = open(body103, "", {taggedEnvelope("EXTR")});
  KytAPIItemList items;
  items.add(HString(text));
  // The message was opened with another text for the same ID; replacing it here makes
  // showEnvelopes() read the text with the separators. For this text the ID is EXTR, from behind
  // the marker :ZANTO: up to the first byte FF.
  host.setEnvelopes(items);
  services.textsMappedFrom.clear();
  c.showEnvelopes();
  // The text is mapped whole, marker and ID included; finding the ID does not cut anything off it.
  EXPECT_EQ(services.textsMappedFrom, std::vector<std::string>{text});
  EXPECT_NE(c.envelopeViewAvailable(), nullptr);
}

// The stand-in cannot map a text without its items: the failed mapping is shown, and the part it
// leaves unreachable does not keep the controller from ending.
TEST_F(ControllerViewsTest, WithoutTheByteFFTheEnvelopeIdRunsToTheEnd) {
  WorkingController& c = open(body103, "", {taggedEnvelope("EXTR")});
  KytAPIItemList items;
  items.add(HString(":ZANTO:EXTR"));
  host.setEnvelopes(items);
  services.textsMappedFrom.clear();
  QString shown;
  testkit::answerMessageBox(HMessageBox::ok, &shown);
  c.showEnvelopes();
  EXPECT_NE(shown.toStdString().find("(place 12)"), std::string::npos) << shown.toStdString();
  // The text was handed to the mapping although that fails, so the ID was accepted without a
  // closing byte and the box above comes from the mapping step.
  EXPECT_EQ(services.textsMappedFrom, std::vector<std::string>{":ZANTO:EXTR"});
}

TEST_F(ControllerViewsTest, AnEnvelopeWithoutItsMarkerIsSkippedAndReported) {
  WorkingController& c = open(body103);
  KytAPIItemList items;
  items.add(HString("NOMARKER TEXT"));
  items.add(HString(taggedEnvelope("EXTR")));
  // The host's message is replaced as a whole, with the unmarked text ahead of the good one, so
  // the test also shows that the loop goes on after a text it skips.
  host = KytAPIMessage(HString(body103), "", items, "SWIFTFIN", "SWIFTC1", "103");
  services.textsMappedFrom.clear();
  QString text;
  testkit::answerMessageBox(HMessageBox::ok, &text);
  c.showEnvelopes();
  // The box quotes the first seven characters, as many as the marker :ZANTO: has: "NOMARKER TEXT"
  // is reported as "NOMARKE".
  EXPECT_NE(text.toStdString().find("\"NOMARKE\""), std::string::npos) << text.toStdString();
  EXPECT_EQ(services.textsMappedFrom, std::vector<std::string>{taggedEnvelope("EXTR")});
  ASSERT_NE(c.envelopeViewAvailable(), nullptr);
  EXPECT_TRUE(c.envelopePageList().containsElementWithKey("EXTR"));
}

TEST_F(ControllerViewsTest, ClosingViewsWithoutWindowsIsZero) {
  WorkingController& c = open(body103);
  EXPECT_EQ(c.closeViews(), 0);
  // With nothing open the two calls answer differently: closeViews() gives 0,
  // closeDependentWindows() gives 1. A caller cannot read both results the same way. Once a body
  // window exists, closeViews() gives 1 as well.
  EXPECT_EQ(c.closeDependentWindows(), 1);
  openBodyWindow();
  EXPECT_EQ(c.closeViews(), 1);
}

TEST_F(ControllerViewsTest, RelatedDataAreShownCollapsedForAuthorizeRetypeAndDispatch) {
  struct Case {
    const char* request;
    bool collapsed;
  };
  // The first three requests must collapse the data; KytMQEdit is the counter-case that keeps the
  // test from passing when the data are collapsed for every request.
  for (const Case& k : {Case{"KytMQAuthorize", true}, Case{"KytMQRetype", true}, Case{"KytMQDispatch", true},
                        Case{"KytMQEdit", false}}) {
    // The set is replaced in each pass, so it holds this case's request alone and not those of the
    // passes before.
    queue = HSet<HString>();
    queue.add(k.request);
    WorkingController& c = open(body103, related0);
    c.showZantoRelatedData();
    // The pointer is static, so it is read anew in each pass and after the data are shown; one
    // kept from an earlier pass would belong to another window.
    ScriptedScreen* screen = ScriptedScreen::last;
    ASSERT_NE(screen, nullptr);
    const bool collapsed =
        std::find(screen->commands.begin(), screen->commands.end(), "collapseAll") != screen->commands.end();
    EXPECT_EQ(collapsed, k.collapsed) << k.request;
    EXPECT_TRUE(c.zantoDataViewAvailable()->isVisible());
  }
}

TEST_F(ControllerViewsTest, ClipboardAndExpandCommandsReachThePartsScreen) {
  WorkingController& c = open(body103);
  openBodyWindow();
  ScriptedScreen* screen = ScriptedScreen::last;
  ASSERT_NE(screen, nullptr);
  // Drops what building the body sent to the screen, so that the list below holds exactly the five
  // commands, in the order they were called.
  screen->commands.clear();
  c.copy("KytMPBody");
  c.cut("KytMPBody");
  c.paste("KytMPBody");
  // The last argument picks the direction: 1 reaches the screen as expandAll, 0 as collapseAll.
  c.expandOrCollapseMessagePart("KytMPBody", 1);
  c.expandOrCollapseMessagePart("KytMPBody", 0);
  EXPECT_EQ(screen->commands, (std::vector<std::string>{"copy", "cut", "paste", "expandAll", "collapseAll"}));
  // No related data window was opened in this test, so there is no part to pass the command to,
  // and the call throws instead of ignoring it.
  EXPECT_THROW(c.expandOrCollapseMessagePart("KytMPRelData", 1), HException);
}

TEST_F(ControllerViewsTest, RestoringShowsEveryWindowAndMinimizingHidesThem) {
  WorkingController& c = open(body103, "", {taggedEnvelope("EXTR")});
  KytMWFormattedViewWindow& body = openBodyWindow();
  KytMWEnvelopeViewWindow& envelopes = openEnvelopeWindow();
  // Both calls act on the body and the envelope window alike, so a dependent window does not stay
  // behind on the desktop when the body is minimized.
  c.minimizeViews();
  EXPECT_TRUE(body.isMinimized());
  EXPECT_TRUE(envelopes.isMinimized());
  c.restoreViews();
  EXPECT_FALSE(body.isMinimized());
  EXPECT_FALSE(envelopes.isMinimized());
  EXPECT_TRUE(body.isVisible());
}

} // namespace
