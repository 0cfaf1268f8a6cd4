// Frame windows: the posted close, system commands going to the handlers first, the modal run
// and the frame's end.
#include "WindowFixture.h"

#include <testkit/Display.h>

#include <haldenui/HButtons.h>
#include <haldenui/HTextControl.h>
#include <haldenui/HHandler.h>
#include <halden/HException.h>
#include <loomkit/HObserver.h>

#include <QElapsedTimer>
#include <QFrame>
#include <QGuiApplication>
#include <QScreen>
#include <QPushButton>
#include <QWindow>

namespace {

// Exercises frame windows through real Qt events and checks what a close, a system command, a
// modal run or a layout change leaves behind. Most tests attach a counting observer or handler to
// the fixture's frame or to a window of their own, provoke one action, let events run and then
// compare counts with window state. Closes are posted, so the event drain has to stand between the
// request and the checks on its outcome. A handler that returns true consumes the event, and
// several tests flip that answer to follow both paths.
class CloseCounter : public HObserver {
public:
  HObserver& dispatchNotificationEvent(const HNotificationEvent& event) override {
    if (event.notificationId() == HFrameWindow::closeId)
      ++closes;
    return *this;
  }
  int closes = 0;
};

// Consumes the system commands it is told to and counts every one it sees.
class SystemCommands : public HCommandHandler {
public:
  // The id is logged before the decision, so a refused command shows up in seen as well. True
  // consumes the command and stops what it would have done.
  bool systemCommand(HCommandEvent& event) override {
    seen.push_back(event.commandId());
    return event.commandId() == refuse;
  }
  // At 0 it matches none of the commands used in these tests, so they all go through.
  unsigned long refuse = 0;
  std::vector<unsigned long> seen;
};

} // namespace

TEST_F(WindowTest, CloseIsPostedAndHappensOnce) {
  CloseCounter counter;
  frame->enableNotification();
  frame->addObserver(counter);
  activate();
  frame->close();
  frame->close();  // a close of a closing frame is no new close
  EXPECT_TRUE(frame->isClosing());
  EXPECT_TRUE(frame->isShowing());  // nothing happens before the running event ends
  ASSERT_TRUE(waitFor([&] { return counter.closes > 0; }));
  // The wait above ends at the first close. Draining the queue afterwards gives a second posted
  // close the chance to arrive, without which the exact count below would prove little.
  testkit::processPending();
  EXPECT_EQ(counter.closes, 1);
  EXPECT_FALSE(frame->isShowing());
  EXPECT_TRUE(HWindow::isValid(frame.get()));  // not destroyed on close here
}

TEST_F(WindowTest, TheFramesOwnCloseGoesThroughTheCloseMessage) {
  CloseCounter counter;
  frame->enableNotification();
  frame->addObserver(counter);
  struct Guarding : HHandler {
    // Consumes the close message while closing is false and lets it pass once closing is true.
    // Other events are neither counted nor held back.
    bool dispatchHandlerEvent(HEvent& event) override {
      if (event.eventId() != HEvent::closeMessage)
        return false;
      ++seen;
      return !closing;  // as a view that first releases what it holds
    }
    bool closing = false;
    int seen = 0;
  } guarding;
  guarding.handleEventsFor(frame.get());
  activate();
  frame->close();
  testkit::processPending();
  EXPECT_EQ(guarding.seen, 1);
  EXPECT_TRUE(frame->isShowing()) << "the handler kept the frame";
  // A consumed close also has to clear the closing state. If it stayed set, the second close()
  // below would be taken for a repeat and ignored.
  EXPECT_FALSE(frame->isClosing());
  EXPECT_EQ(counter.closes, 0);
  guarding.closing = true;
  frame->close();
  testkit::processPending();
  // One message for each close() call: the first was consumed, the second went through and
  // produced the single notification counted below.
  EXPECT_EQ(guarding.seen, 2);
  EXPECT_FALSE(frame->isShowing());
  EXPECT_EQ(counter.closes, 1);
}

TEST_F(WindowTest, AConsumedSystemCloseKeepsTheFrame) {
  // Each row names who consumes the close: the command handler, the close message handler or
  // nobody. Only the last row lets the window go.
  struct Case {
    const char* name;
    unsigned long refuse;
    bool closeMessageConsumed;
    bool closes;
  };
  const Case cases[] = {{"close command consumed", HSystemMenu::idClose, false, false},
                        {"close message consumed", 0, true, false},
                        {"neither consumed", 0, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HFrameWindow window(300, HWindowSystem::desktopWindow(), nullptr, HRectangle(HPoint(0, 0), HSize(200, 100)));
    // The window has to outlast a completed close, because its state is still asked for at the end
    // of the pass.
    window.setDestroyOnClose(false);
    SystemCommands commands;
    commands.refuse = c.refuse;
    commands.handleEventsFor(&window);
    struct CloseMessage : HHandler {
      bool dispatchHandlerEvent(HEvent& event) override {
        if (event.eventId() != HEvent::closeMessage)
          return false;
        // Counted before the answer is given, so seen tells whether the message arrived at all,
        // whatever consume says.
        ++seen;
        return consume;
      }
      bool consume = false;
      int seen = 0;
    } message;
    message.consume = c.closeMessageConsumed;
    message.handleEventsFor(&window);
    window.show();
    window.widget()->close();  // as the title bar's close button does
    testkit::processPending();
    // Comparing the whole list also catches a command that is sent twice. The command handler
    // hears of the close in all three rows.
    EXPECT_EQ(commands.seen, std::vector<unsigned long>{HSystemMenu::idClose});
    // The command comes before the message. In the first row refuse is idClose, so the message is
    // never sent and seen stays 0; in the other two refuse is 0 and the message arrives once.
    EXPECT_EQ(message.seen, c.refuse ? 0 : 1);
    EXPECT_EQ(window.isShowing(), !c.closes);
  }
}

TEST_F(WindowTest, MinimizeAsksTheCommandHandlersFirst) {
  SystemCommands commands;
  commands.handleEventsFor(frame.get());
  activate();
  commands.refuse = HSystemMenu::idMinimize;
  frame->minimize();
  EXPECT_FALSE(frame->isMinimized());
  commands.refuse = 0;
  frame->minimize();
  // The window state changes through events, so it is waited for here and after restore() rather
  // than read at once.
  EXPECT_TRUE(waitFor([&] { return frame->isMinimized(); }));
  frame->restore();
  EXPECT_TRUE(waitFor([&] { return !frame->isMinimized(); }));
  // Three entries: the refused minimize, the one let through and the restore. The refused one
  // counts because the handler logs before it answers.
  EXPECT_EQ(commands.seen, (std::vector<unsigned long>{HSystemMenu::idMinimize, HSystemMenu::idMinimize,
                                                      HSystemMenu::idRestore}));

  // A minimize of the window manager has happened already: the handlers hear of it after, and
  // refusing it changes nothing.
  commands.seen.clear();
  commands.refuse = HSystemMenu::idMinimize;
  frame->widget()->setWindowState(Qt::WindowMinimized);
  EXPECT_TRUE(waitFor([&] { return !commands.seen.empty(); }));
  EXPECT_EQ(commands.seen, std::vector<unsigned long>{HSystemMenu::idMinimize});
  EXPECT_TRUE(frame->isMinimized());
}

TEST_F(WindowTest, ShowModallyReturnsTheDismissValueWithTheOwnerDisabled) {
  activate();
  // The fixture's frame is the owner here, and it is the window that must be disabled while the
  // dialog runs modally.
  HFrameWindow dialog(400, HWindowSystem::desktopWindow(), frame.get(), HRectangle(HPoint(50, 50), HSize(200, 100)));
  HPushButton ok(1, &dialog, &dialog);
  struct Dismisser : HCommandHandler {
    bool command(HCommandEvent& event) override {
      // Sampled from inside the modal run, since the owner is enabled again by the time
      // showModally() has returned.
      ownerWasEnabled = owner->isEnabled();
      // The button has id 1, so the dismiss value is 1 + 41 = 42, which showModally() must hand
      // back.
      static_cast<HFrameWindow*>(event.window())->dismiss(event.commandId() + 41);
      return true;
    }
    HWindow* owner = nullptr;
    // Starts as true so that the test fails if the command never arrives.
    bool ownerWasEnabled = true;
  } dismisser;
  dismisser.owner = frame.get();
  dismisser.handleEventsFor(&dialog);
  bool clicked = false;
  // Has to be set up before showModally(), which does not return until the dialog is dismissed.
  testkit::whenModal([&](QWidget* modal) {
    // Makes sure that the modal widget handed over is this dialog and not some other one.
    clicked = modal == dialog.widget();
    QTest::mouseClick(testkit::findControl<QPushButton>(modal, 1), Qt::LeftButton);
  });
  EXPECT_EQ(dialog.showModally(), 42u);
  EXPECT_TRUE(clicked);
  EXPECT_FALSE(dismisser.ownerWasEnabled);
  EXPECT_TRUE(frame->isEnabled());
  EXPECT_FALSE(dialog.isShowing());
}

TEST_F(WindowTest, AnAutoDeletingFrameGoesAfterItsCloseAndEndsItsModalRun) {
  activate();
  // Created with new because the frame deletes itself after its close. Past that point the pointer
  // may only be passed to isValid(), not dereferenced.
  auto* dialog = new HFrameWindow(500, HWindowSystem::desktopWindow(), frame.get(),
                                  HRectangle(HPoint(60, 60), HSize(200, 100)));
  dialog->setAutoDeleteObject(true);
  testkit::whenModal([dialog](QWidget*) { dialog->close(); });
  EXPECT_EQ(dialog->showModally(), 0u);  // closed without a dismiss value
  testkit::processPending();
  EXPECT_FALSE(HWindow::isValid(dialog));
  EXPECT_TRUE(frame->isEnabled());
}

// A frame that ends itself does so whatever it was told before, and only through its close.
TEST_F(WindowTest, AFrameThatDeletesItselfWhenClosedGoesWithItsCloseOnly) {
  // Reports its own destruction through a reference to a flag outside the object, which can still
  // be read when the object is gone.
  struct Counted : HFrameWindow {
    explicit Counted(bool& gone) : HFrameWindow(510, HWindowSystem::desktopWindow()), gone_(gone) {}
    ~Counted() override { gone_ = true; }
    bool& gone_;
  };
  bool gone = false;
  auto* window = new Counted(gone);
  // The opposite setting is given first on purpose: deleteWhenClosed() has to override it and turn
  // on both destroying on close and deleting the object.
  window->setDestroyOnClose(false);
  window->deleteWhenClosed();
  EXPECT_TRUE(window->willDestroyOnClose());
  EXPECT_TRUE(window->isAutoDeleteObject());
  window->show();
  testkit::processPending();
  EXPECT_FALSE(gone) << "nothing but the close ends it";
  window->close();
  testkit::processPending();
  EXPECT_TRUE(gone);
}

TEST_F(WindowTest, DestroyOnCloseTakesTheWidgetsAndKeepsTheObject) {
  // No setDestroyOnClose() call here, so this is the default behaviour: the close destroys the
  // widgets.
  HFrameWindow window(600, HWindowSystem::desktopWindow());
  // The test owns the button object, while its widget goes with the window. Declared after the
  // window, the object is also released before it.
  auto field = std::make_unique<HPushButton>(601, &window, &window);
  window.setClient(field.get());
  window.show();
  window.close();
  testkit::processPending();
  // Validity follows the widgets and not the C++ objects: both objects still exist here, yet
  // neither counts as a valid window.
  EXPECT_FALSE(HWindow::isValid(&window));
  EXPECT_FALSE(HWindow::isValid(field.get()));
  EXPECT_EQ(window.widget(), nullptr);
}

// The default rectangle a profile keeps for a window it has not seen yet is only a place: the
// window that is given it keeps its own size.
TEST_F(WindowTest, ShellRectanglesCascadeAndLeaveTheSizeToTheWindow) {
  const HRectangle first = HFrameWindow::nextShellRect();
  // Successive calls give different places, so the result depends on the calls made before. The
  // test compares two of them and expects no fixed position.
  const HRectangle second = HFrameWindow::nextShellRect();
  EXPECT_TRUE(first.isEmpty());
  EXPECT_NE(second.topLeft(), first.topLeft());
  HFrameWindow shell(7, nullptr, nullptr, HRectangle(), HFrameWindow::defaultStyle());
  EXPECT_FALSE(shell.rect().isEmpty()) << "a frame given no rectangle still has a size";
}

TEST_F(WindowTest, ExtensionsSitAroundTheClient) {
  HStaticText info(102, frame.get(), frame.get());
  info.setText("information");
  frame->addExtension(&info, HFrameWindow::belowClient);
  activate();
  ASSERT_TRUE(waitFor([&] { return info.isShowing() && canvas->isShowing(); }));
  // Lets the layout settle before the rectangles are compared; being shown does not yet mean being
  // in the final place.
  QApplication::processEvents();
  EXPECT_GE(info.rect().top(), canvas->rect().bottom());
  // The text is a local that ends before the fixture's frame does, so it is taken out of the
  // layout first.
  frame->removeExtension(&info);
  frame->removeFromWindowList();
  EXPECT_FALSE(frame->isInWindowList());
}

TEST_F(WindowTest, TheExtensionCodesOfTheConnectionsPlaceTheExtensionAndItsLine) {
  HStaticText info(102, frame.get(), frame.get());
  info.setText("information");
  activate();
  // Pairs the numeric codes with the result they must give: location 7 puts the extension below
  // the client and 1 above it, separator 1 draws a line and 0 draws none.
  struct Case {
    unsigned long location, separator;
    bool below;
    int lines;
  };
  // The order matters. The extension is not removed between passes, so each one moves it from its
  // earlier place, and the two passes without a separator show that the first one's line is gone.
  for (const Case& c : {Case{7, 1, true, 1}, Case{1, 0, false, 0}, Case{7, 0, true, 0}}) {
    SCOPED_TRACE(c.location * 10 + c.separator);
    frame->addExtension(&info, c.location, c.separator);
    EXPECT_TRUE(frame->isExtension(&info));
    ASSERT_TRUE(waitFor([&] { return info.isShowing(); }));
    QApplication::processEvents();
    const QWidget* client = canvas->widget();
    // Both rectangles are mapped into the frame's coordinates, because the widgets' own positions
    // are relative to their parents and could not be compared directly.
    const QRect area(info.widget()->mapTo(frame->widget(), QPoint(0, 0)), info.widget()->size());
    // QRect::bottom() is top + height - 1. A client from 0 with a height of 100 has its bottom at
    // 99, so an area starting at 100 meets the check below.
    const QRect middle(client->mapTo(frame->widget(), QPoint(0, 0)), client->size());
    if (c.below)
      EXPECT_GE(area.top(), middle.bottom());
    else
      EXPECT_LE(area.bottom(), middle.top());
    int lines = 0;
    // The search finds widgets of any class derived from QFrame, so the shape picks out separator
    // lines, and hidden ones are left out of the count.
    for (const QFrame* line : frame->widget()->findChildren<QFrame*>())
      if (line->frameShape() == QFrame::HLine && line->isVisible()) {
        ++lines;
        const QRect at(line->mapTo(frame->widget(), QPoint(0, 0)), line->size());
        EXPECT_GE(at.top(), middle.bottom()) << "the line stands between the client and the area";
        EXPECT_LE(at.bottom(), area.top());
      }
    EXPECT_EQ(lines, c.lines) << "adding again leaves no line of the earlier place";
  }
  frame->removeExtension(&info);
  EXPECT_FALSE(frame->isExtension(&info));
  // An unknown location or separator code throws, and the last check shows that neither failed
  // call left the extension half added.
  EXPECT_THROW(frame->addExtension(&info, 4UL, 0UL), HInvalidParameter);
  EXPECT_THROW(frame->addExtension(&info, 7UL, 3UL), HInvalidParameter);
  EXPECT_FALSE(frame->isExtension(&info));
}

TEST_F(WindowTest, AFrameDeletedByItsOwnButtonsHandlerGoesSafely) {
  auto* dialog = new HFrameWindow(700, HWindowSystem::desktopWindow(), nullptr,
                                  HRectangle(HPoint(20, 20), HSize(200, 100)));
  auto* button = new HPushButton(701, dialog, dialog);  // goes with the dialog's widgets
  dialog->setClient(button);
  struct Deleter : HCommandHandler {
    bool command(HCommandEvent& event) override {
      delete event.window();  // the frame, from inside the click that is still running
      return true;
    }
  } deleter;
  deleter.handleEventsFor(dialog);
  dialog->show();
  // Taken before the click, because the dialog cannot be asked for its widget afterwards. QPointer
  // turns null by itself when the widget is destroyed.
  QPointer<QWidget> widget = dialog->widget();
  QTest::mouseClick(button->widget(), Qt::LeftButton);
  EXPECT_FALSE(HWindow::isValid(dialog));
  EXPECT_FALSE(HWindow::isValid(button));
  testkit::processPending();
  EXPECT_TRUE(widget.isNull());  // the widget went once the event was over
  // Deleting the dialog took the button's widget but not the button object, which is freed here.
  delete button;
}

TEST_F(WindowTest, ColoursTitleAndWaitPointer) {
  auto* text = add<HStaticText>(710);
  text->setBackgroundColor(HColor(HColor::paleGray)).setForegroundColor(HColor(HColor::darkBlue));
  EXPECT_EQ(text->backgroundColor(), HColor(192, 192, 192));
  EXPECT_EQ(text->foregroundColor(), HColor(0, 0, 128));
  text->resetBackgroundColor();
  EXPECT_EQ(text->foregroundColor(), HColor(0, 0, 128));
  // Without a colour of its own the text shows the window colour of the canvas it stands on. The
  // foreground set earlier is not touched by the reset.
  EXPECT_EQ(text->backgroundColor(), HColor::fromQColor(canvas->widget()->palette().color(QPalette::Window)));
  frame->setTitle("Function list");
  EXPECT_EQ(frame->title(), HString("Function list"));
  frame->setWaitPointer();
  EXPECT_EQ(frame->widget()->cursor().shape(), Qt::WaitCursor);
  frame->setWaitPointer(false);
  EXPECT_FALSE(frame->isWaitPointer());
}

// On a display with a window manager: a frame asked for the screen's corner has its title bar on
// the screen, and one larger than the screen is sized to fit inside it with its frame.
TEST_F(WindowTest, AFrameAndItsTitleBarStayInsideTheScreen) {
  if (QGuiApplication::platformName() == QLatin1String("offscreen"))
    GTEST_SKIP() << "the offscreen platform has no window manager and no screen to keep to";
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  HFrameWindow corner(320, HWindowSystem::desktopWindow(), nullptr, HRectangle(HPoint(area.x(), area.y()), HSize(400, 300)));
  corner.show();
  // The two geometries are equal until the window manager has added its frame, so a difference
  // shows that the decoration is there.
  ASSERT_TRUE(waitFor([&] { return corner.widget()->frameGeometry() != corner.widget()->geometry(); }))
      << "no window manager framed the window";
  EXPECT_TRUE(testkit::waitForSettledFrame(*corner.widget()));
  EXPECT_TRUE(area.contains(corner.widget()->frameGeometry())) << "the title bar is on the screen";
  // The window was moved to make room for its title bar, not made smaller.
  EXPECT_EQ(corner.widget()->size(), QSize(400, 300));

  HFrameWindow large(321, HWindowSystem::desktopWindow(), nullptr,
                     HRectangle(HPoint(area.x() + 50, area.y() + 50), HSize(area.width() + 200, area.height() + 100)));
  large.show();
  ASSERT_TRUE(testkit::waitForSettledFrame(*large.widget()));
  // The border widths come from the first window, which is known to be framed. QMargins takes them
  // in the order left, top, right, bottom.
  const QMargins frame(corner.widget()->geometry().left() - corner.widget()->frameGeometry().left(),
                       corner.widget()->geometry().top() - corner.widget()->frameGeometry().top(),
                       corner.widget()->frameGeometry().right() - corner.widget()->geometry().right(),
                       corner.widget()->frameGeometry().bottom() - corner.widget()->geometry().bottom());
  // The client size plus the borders has to fit. With borders of 1 on either side and an area 1920
  // wide, the client may be at most 1918 wide.
  EXPECT_LE(large.widget()->width() + frame.left() + frame.right(), area.width());
  EXPECT_LE(large.widget()->height() + frame.top() + frame.bottom(), area.height()) << "room for the title bar";
}

// On a display with a window manager: a window given the place and size of a maximised one (as a
// window opened again takes the last one's) has its frame and title bar on the screen, each time.
TEST_F(WindowTest, AFrameGivenAMaximisedWindowsPlaceAndSizeStaysInsideTheScreen) {
  if (QGuiApplication::platformName() == QLatin1String("offscreen"))
    GTEST_SKIP() << "the offscreen platform has no window manager and no screen to keep to";
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  HFrameWindow maximised(330, HWindowSystem::desktopWindow(), nullptr,
                         HRectangle(HPoint(100, 100), HSize(400, 300)));
  maximised.show();
  // Maximised once on the screen, as the operator does it.
  ASSERT_TRUE(waitFor([&] { return maximised.widget()->windowHandle()->isExposed(); }));
  maximised.maximize();
  // The maximised state alone is not enough, since it can be set before the new size arrives. The
  // width check makes sure that the rectangle read below is the large one and not the 400 by 300
  // the window began with.
  ASSERT_TRUE(waitFor([&] {
    return maximised.widget()->isMaximized() &&
           maximised.widget()->frameGeometry() != maximised.widget()->geometry() &&
           maximised.widget()->width() > area.width() / 2;
  })) << "the window manager did not maximise the window";
  testkit::processPending();
  // Read while the window is still maximised; this is the rectangle the windows below are given.
  const HRectangle taken = maximised.rect();
  maximised.hide();
  for (unsigned long n = 0; n < 5; ++n) {
    SCOPED_TRACE(n);
    HFrameWindow again(331 + n, HWindowSystem::desktopWindow(), nullptr, taken);
    again.show();
    QWidget& w = *again.widget();
    ASSERT_TRUE(waitFor([&] { return w.windowHandle() && w.windowHandle()->isExposed(); }));
    // Settled: the same frame for a while.
    QRect frame;
    QElapsedTimer steady;
    steady.start();
    // Each change of the frame restarts the clock, so the wait ends once the window is decorated
    // and has kept still for more than 300 ms. Its result is not checked, so after a timeout the
    // checks below judge the geometry as it is.
    waitFor([&] {
      if (w.frameGeometry() != frame) {
        frame = w.frameGeometry();
        steady.restart();
      }
      return frame != w.geometry() && steady.elapsed() > 300;
    });
    EXPECT_EQ(testkit::display::frameOutsideScreen(w), "");
    EXPECT_TRUE(area.contains(w.frameGeometry()))
        << w.frameGeometry().x() << "," << w.frameGeometry().y();
  }
}
