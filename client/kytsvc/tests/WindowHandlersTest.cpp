// The frame handler keeping the focus across deactivation (unless the program chose another
// control meanwhile), the post handler's deferred notifications and focus changes (dropped for
// windows gone meanwhile), and the status line following its canvas's width.
#include <kytsvc/KytCFrameHandler.h>
#include <kytsvc/KytCPostHandler.h>
#include <kytsvc/KytCStatusLineResizeHandler.h>

#include <haldenui/HCanvas.h>
#include <haldenui/HEntryField.h>
#include <haldenui/HFrameWindow.h>
#include <haldenui/HListControls.h>
#include <haldenui/HTextControl.h>
#include <haldenui/HWindowSystem.h>
#include <kytcore/KytAPILog.h>

#include <testkit/RecordingObserver.h>
#include <testkit/WindowTest.h>

#include <gtest/gtest.h>

#include <QApplication>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace {

// Sees each event before the other handlers of its window and lets it pass.
struct RecordingHandler : HHandler {
  struct Seen {
    unsigned long message;
    void* parameter1;
    void* parameter2;
  };
  bool dispatchHandlerEvent(HEvent& event) override {
    if (event.eventId() == KytAPILog::iWMUserCLIf || event.eventId() == KytAPILog::iWMUserCLI)
      seen.push_back({event.eventId(), event.parameter1().asPointer(), event.parameter2().asPointer()});
    return false;
  }
  std::vector<Seen> seen;
};

class WindowHandlersTest : public ::testing::Test {
protected:
  WindowHandlersTest() {
    frame.setDestroyOnClose(false);
    frame.setClient(&canvas);
    frameHandler.handleEventsFor(&frame);
    postHandler.handleEventsFor(&frame);
    recorder.handleEventsFor(&frame);
    frame.show();
    QApplication::setActiveWindow(frame.widget());
  }

  bool frameEvent(bool activated) {
    HFrameEvent event(activated, &frame);
    return frame.sendEvent(event);
  }

  HFrameWindow frame{100, HWindowSystem::desktopWindow(), nullptr, HRectangle(HPoint(10, 10), HSize(400, 300))};
  HCanvas canvas{1, &frame, &frame};
  std::unique_ptr<HListBox> list = std::make_unique<HListBox>(10, &canvas, &canvas, HRectangle(HPoint(5, 5), HSize(100, 80)));
  HEntryField entry{11, &canvas, &canvas, HRectangle(HPoint(5, 100), HSize(100, 20))};
  KytCFrameHandler frameHandler;
  KytCPostHandler postHandler;
  RecordingHandler recorder;
};

TEST_F(WindowHandlersTest, AListBoxInACanvasGetsTheFocusBackAfterReactivation) {
  list->setFocus();
  ASSERT_TRUE(list->hasFocus());
  EXPECT_EQ(KytCFrameHandler::detectWindowWithFocus(&frame), list.get());
  EXPECT_FALSE(frameEvent(false));
  entry.setFocus();
  EXPECT_FALSE(frameEvent(true));
  EXPECT_TRUE(entry.hasFocus()) << "the focus moves once the activation is done";
  testkit::processPending();
  EXPECT_TRUE(list->hasFocus());
  ASSERT_EQ(recorder.seen.size(), 1u);
  EXPECT_EQ(recorder.seen[0].message, KytAPILog::iWMUserCLIf);
  EXPECT_EQ(recorder.seen[0].parameter1, list.get());
  EXPECT_EQ(recorder.seen[0].parameter2, nullptr);

  recorder.seen.clear();
  EXPECT_FALSE(frameEvent(true));
  testkit::processPending();
  EXPECT_TRUE(recorder.seen.empty()) << "the remembered window is forgotten after one activation";
}

TEST_F(WindowHandlersTest, TheWindowSystemsActivationChangesReachTheHandler) {
  HFrameWindow other(200, HWindowSystem::desktopWindow(), nullptr, HRectangle(HPoint(300, 300), HSize(100, 100)));
  other.setDestroyOnClose(false);
  other.show();
  testkit::processPending();  // the platform activates a shown window later
  QApplication::setActiveWindow(frame.widget());
  list->setFocus();
  ASSERT_TRUE(list->hasFocus());
  recorder.seen.clear();
  QApplication::setActiveWindow(other.widget());
  testkit::processPending();
  QApplication::setActiveWindow(frame.widget());
  testkit::processPending();
  // The offscreen platform may activate the frame more than once on the way.
  ASSERT_FALSE(recorder.seen.empty());
  for (const RecordingHandler::Seen& seen : recorder.seen)
    EXPECT_EQ(seen.parameter1, list.get());
  EXPECT_TRUE(list->hasFocus());
}

// The program moves the focus while another window is active (after a message box, to the field
// to correct): at the frame's activation that control keeps it; the one that had it before is
// not given it back.
TEST_F(WindowHandlersTest, AControlGivenTheFocusWhileTheFrameWasInactiveKeepsIt) {
  HFrameWindow other(200, HWindowSystem::desktopWindow(), nullptr, HRectangle(HPoint(300, 300), HSize(100, 100)));
  other.setDestroyOnClose(false);
  other.show();
  testkit::processPending();
  QApplication::setActiveWindow(frame.widget());
  list->setFocus();
  testkit::processPending(); // the focus the activation posted
  ASSERT_TRUE(list->hasFocus());
  QApplication::setActiveWindow(other.widget());
  ASSERT_FALSE(frame.widget()->isActiveWindow());
  entry.setFocus();
  recorder.seen.clear();
  QApplication::setActiveWindow(frame.widget());
  testkit::processPending();
  EXPECT_TRUE(entry.hasFocus());
  for (const RecordingHandler::Seen& seen : recorder.seen)
    EXPECT_NE(seen.parameter1, list.get()) << "the focus was given back to the list";

  // The next time round nothing was chosen meanwhile: the control that had the focus gets it.
  QApplication::setActiveWindow(other.widget());
  testkit::processPending();
  QApplication::setActiveWindow(frame.widget());
  testkit::processPending();
  EXPECT_TRUE(entry.hasFocus());
}

TEST_F(WindowHandlersTest, NothingIsRefocusedWhenTheWindowWentAwayOrTheFrameIsMinimized) {
  list->setFocus();
  frameEvent(false);
  list.reset();
  frameEvent(true);
  testkit::processPending();
  EXPECT_TRUE(recorder.seen.empty());

  entry.setFocus();
  frameEvent(false);
  frame.minimize();
  ASSERT_TRUE(frame.isMinimized());
  frameEvent(true);
  frame.restore();
  frameEvent(true);
  testkit::processPending();
  EXPECT_TRUE(recorder.seen.empty());
}

TEST_F(WindowHandlersTest, TheFocusSearchFindsTheFocusedDescendant) {
  EXPECT_EQ(KytCFrameHandler::detectWindowWithFocus(nullptr), nullptr);
  entry.setFocus();
  EXPECT_EQ(KytCFrameHandler::detectWindowWithFocus(&frame), &entry);
  EXPECT_EQ(KytCFrameHandler::detectWindowWithFocus(&canvas), &entry);
  EXPECT_EQ(KytCFrameHandler::detectWindowWithFocus(list.get()), nullptr);
}

TEST_F(WindowHandlersTest, ADeferredNotificationIsRaisedByItsPartWhileThePartExists) {
  static const HNotificationId laterId = "Test::later";
  HWindow part(20, &canvas, &canvas);
  testkit::RecordingObserver observer;
  part.addObserver(observer);
  part.enableNotification();
  KytCPostHandler::postNotification(frame, part, laterId);
  EXPECT_TRUE(observer.ids.empty());
  testkit::processPending();
  EXPECT_EQ(observer.ids, std::vector<std::string>({"Test::later"}));
  ASSERT_EQ(observer.notifiers.size(), 1u);
  EXPECT_EQ(observer.notifiers[0], &part);

  // A part closed before the message arrives.
  observer.clear();
  auto closing = std::make_unique<HWindow>(21, &canvas, &canvas);
  closing->addObserver(observer);
  closing->enableNotification();
  KytCPostHandler::postNotification(frame, *closing, laterId);
  closing.reset();
  testkit::processPending();
  EXPECT_TRUE(observer.ids.empty());
  ASSERT_EQ(recorder.seen.size(), 2u);
  EXPECT_EQ(recorder.seen[1].parameter2, nullptr);
}

TEST_F(WindowHandlersTest, OnlyTheTwoClientMessagesAreConsumedEvenForWindowsThatAreGone) {
  // The address of a window deleted before the message comes.
  auto closed = std::make_unique<HWindow>(22, &canvas, &canvas);
  const auto address = reinterpret_cast<std::uintptr_t>(closed.get());
  closed.reset();
  const void* gone = reinterpret_cast<const void*>(address);
  struct Case {
    const char* name;
    unsigned long message;
    HEventParameter parameter1, parameter2;
    bool consumed;
  };
  static const HNotificationId anyId = "Test::any";
  const Case cases[] = {
      {"notification of a closed window", KytAPILog::iWMUserCLI, HEventParameter(anyId), HEventParameter(gone), true},
      {"notification without a part", KytAPILog::iWMUserCLI, HEventParameter(anyId), HEventParameter(), true},
      {"focus of a closed window", KytAPILog::iWMUserCLIf, HEventParameter(gone), HEventParameter(), true},
      {"host completion", KytAPILog::iWMUserAPI, HEventParameter(anyId), HEventParameter(&entry), false},
      {"editor notification", KytAPILog::iWMUserMP, HEventParameter(anyId), HEventParameter(&entry), false},
      {"any other", 0x0400, HEventParameter(), HEventParameter(), false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HEvent event(c.message, c.parameter1, c.parameter2, &frame);
    EXPECT_EQ(frame.sendEvent(event), c.consumed);
  }
  KytCPostHandler::postFocus(frame, entry);
  testkit::processPending();
  EXPECT_TRUE(entry.hasFocus());
}

TEST(StatusLineResizeTest, TheStatusTextFollowsTheCanvasWidthAndWrapsItsText) {
  HFrameWindow frame(100, HWindowSystem::desktopWindow(), nullptr, HRectangle(HPoint(10, 10), HSize(500, 300)));
  frame.setDestroyOnClose(false);
  HMultiCellCanvas canvas(1, &frame, &frame);
  HStaticText status(2, &canvas, &canvas, HRectangle(), HStaticText::defaultStyle() | HStaticText::wordWrap);
  status.setText("The message has been stored in the queue of the function and can be released now.");
  status.setMinimumSize(HSize(200, 10));
  KytCStatusLineResizeHandler handler(&canvas, &status);
  handler.handleEventsFor(&canvas);
  const HFont font = status.font();
  const auto heightAt = [&](long width) {
    return static_cast<long>(font.textLines(status.text().c_str(), static_cast<unsigned long>(width)) *
                             font.maxCharHeight());
  };
  struct Step {
    const char* name;
    HSize from, to;
    long width;
    bool layoutChanged;
  };
  const Step steps[] = {{"first size keeps the width", {-1, -1}, {120, 100}, 200, true},
                        {"widened by 100", {300, 100}, {400, 100}, 300, true},
                        {"height alone", {400, 100}, {400, 250}, 300, false},
                        {"narrowed by 250", {400, 100}, {150, 100}, 50, true},
                        {"narrowed past nothing", {150, 100}, {0, 100}, 0, true}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    status.setLayoutChanged(false);
    HResizeEvent event(s.from, s.to, &canvas);
    EXPECT_FALSE(canvas.sendEvent(event));
    EXPECT_EQ(status.minimumSize(), HSize(s.width, heightAt(s.width)));
    EXPECT_EQ(status.isLayoutChanged(), s.layoutChanged);
  }
  EXPECT_GT(heightAt(50), heightAt(300)) << "a narrower line wraps into more lines";

  // The size of another window the handler serves does not count.
  status.setMinimumSize(HSize(120, 10));
  HResizeEvent other(HSize(100, 10), HSize(300, 10), &frame);
  handler.handleEventsFor(&frame);
  frame.sendEvent(other);
  EXPECT_EQ(status.minimumSize().width(), 120);
}

// A frame whose canvas holds the status text in two cells between spacing columns, shown at a
// size. The text's width must follow the canvas without ever asking for more than its cells get:
// a wider minimum grows the window, which is another resize widening the text again.
class StatusLineWindowTest : public ::testing::Test {
protected:
  StatusLineWindowTest() {
    frame.setDestroyOnClose(false);
    status.setText("The message has been stored in the queue of the function and can be released now.");
    canvas.addToCell(&status, 2, 2, 2);
    canvas.addToCell(&filler, 2, 4, 2);
    for (unsigned long column = 1; column <= 4; ++column)
      canvas.setColumnWidth(column, 10, column == 3);
    for (unsigned long row = 1; row <= 5; ++row)
      canvas.setRowHeight(row, 10, row == 4);
    handler.handleEventsFor(&canvas);
    frame.setClient(&canvas);
  }
  ~StatusLineWindowTest() override { handler.stopHandlingEventsFor(&canvas); }

  // Several rounds of the event loop: a window that grows by itself would grow on each.
  long widthAfterTurns() {
    for (int turn = 0; turn < 8; ++turn)
      testkit::processPending();
    return frame.size().width();
  }
  long heightAt(long width) const {
    const HFont font = status.font();
    return static_cast<long>(font.textLines(status.text().c_str(), static_cast<unsigned long>(width)) *
                             font.maxCharHeight());
  }

  HFrameWindow frame{110, HWindowSystem::desktopWindow(), nullptr, HRectangle(HPoint(10, 10), HSize(540, 400))};
  HMultiCellCanvas canvas{1, &frame, &frame};
  HStaticText status{2, &canvas, &canvas, HRectangle(), HStaticText::defaultStyle() | HStaticText::wordWrap};
  HStaticText filler{3, &canvas, &canvas};
  KytCStatusLineResizeHandler handler{&canvas, &status};
};

TEST_F(StatusLineWindowTest, AShownWindowKeepsItsSizeAndTheTextFollowsTheUsersResizes) {
  // The owner sized the text before the window was shown, as it does on a canvas of no size yet.
  // Its height is counted at the width it is shown at: the width of its cells, the canvas's less
  // the two spacing columns, not its own least width.
  status.setMinimumSize(HSize(200, 10));
  frame.show();
  EXPECT_EQ(widthAfterTurns(), 540) << "the first size of the canvas is no change of its width";
  EXPECT_EQ(status.minimumSize(), HSize(200, heightAt(520)));
  EXPECT_EQ(status.size().width(), 520);

  frame.sizeTo(HSize(640, 400));
  EXPECT_EQ(widthAfterTurns(), 640);
  EXPECT_EQ(status.minimumSize(), HSize(300, heightAt(620)));

  frame.sizeTo(HSize(540, 400));
  EXPECT_EQ(widthAfterTurns(), 540);
  EXPECT_EQ(status.minimumSize(), HSize(200, heightAt(520)));
  EXPECT_GT(heightAt(200), heightAt(520)) << "counted at its least width the text would be too tall";
}

// A window built before it is shown: the owner sizes the text at nine tenths of the canvas's
// width then, which is the toolkit's small default; the first size of the canvas must not leave
// the text as tall as that narrow width would wrap it.
TEST_F(StatusLineWindowTest, ATextSizedBeforeTheFirstShowIsAsTallAsItsShownWidthNeeds) {
  const long before = canvas.size().width() * 9 / 10;
  ASSERT_LT(before, 200) << "an unshown canvas is narrow";
  status.setMinimumSize(HSize(before, heightAt(before)));
  ASSERT_GT(heightAt(before), heightAt(520));
  frame.show();
  EXPECT_EQ(widthAfterTurns(), 540);
  EXPECT_EQ(status.size().width(), 520);
  EXPECT_EQ(status.minimumSize().height(), heightAt(520));
  EXPECT_LT(status.size().height(), heightAt(before)) << "nor is its row";
}

TEST_F(StatusLineWindowTest, ATextWiderThanItsCellsGrowsTheWindowOnceAndNoFurther) {
  status.setMinimumSize(HSize(200, 10));
  frame.show();
  ASSERT_EQ(widthAfterTurns(), 540);
  const std::optional<HSize> cells = canvas.cellPixels(&status);
  ASSERT_TRUE(cells);
  EXPECT_EQ(cells->width(), 540 - 2 * 10) << "the canvas's width less the two spacing columns";

  // The owner asks for 50 more than the cells have: the window makes room for that once.
  status.setMinimumSize(HSize(cells->width() + 50, 10));
  EXPECT_EQ(widthAfterTurns(), 590);
  EXPECT_EQ(status.minimumSize().width(), 570);
  EXPECT_EQ(frame.size().width(), 590);
}

} // namespace
