// Help windows: association with a frame, the help request road of F1 and the help push button,
// the kinds of help, and libraries that cannot be found.
#include "WindowFixture.h"

#include <haldenui/HButtons.h>
#include <haldenui/HCnrCtl.h>
#include <haldenui/HNotebook.h>
#include <haldenui/HEntryField.h>
#include <haldenui/HHelpWindow.h>
#include <haldenui/HMenu.h>
#include <halden/HException.h>

#include <testkit/Display.h>
#include <testkit/ScopedEnv.h>
#include <testkit/TempDir.h>

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeView>

#include <fstream>

namespace {

// Writes a small library of five panels, one "number, tab, text" line each, and points DPATH at
// its directory for as long as the object lives. Tests declare it before the first help window,
// since a library that cannot be found makes the constructor throw.
struct HelpLibrary {
  HelpLibrary() : dpath("DPATH", dir.path().c_str()) {
    std::ofstream(dir.file("kyttest.msg")) << "0\tIndex\n10\tThe frame\n20\tThe field\n30\tThe keys\n"
                                              "40\tAsked by the handler\n";
  }
  // Must stand before dpath: members are built in order of declaration and dpath takes its value
  // from dir.path(). On the way out the variable is put away first and the directory after it.
  testkit::TempDir dir;
  testkit::ScopedEnv dpath;
};

// Names help for one control in subitemNotFound, keys help, and keeps errors quiet.
struct Help : HHelpHandler {
  // Records each request before deciding, so that declined ones show up in topics too. False
  // passes the request on, which ends at the frame's own help id; the known control gets panel 40,
  // through the help window found from the event's window.
  bool subitemNotFound(HHelpEvent& event) override {
    topics.emplace_back(event.topicId(), event.subtopicId());
    if (event.subtopicId() != knownControl)
      return false;
    return HHelpWindow::helpWindowFor(event.window())->show(40UL);
  }
  bool keysHelpId(HHelpEvent& event) override {
    event.setHelpId(30);
    return true;
  }
  // Returning true marks the error as dealt with, so no message box opens. A box here would be
  // modal and hold up the test that caused the error.
  bool handleError(HHelpEvent& event) override {
    errors.push_back(event.helpId());
    return true;
  }
  unsigned long knownControl = 0;
  std::vector<std::pair<unsigned long, unsigned long>> topics;
  std::vector<unsigned long> errors;
};

} // namespace

// Three fields cover the three ends of the road: 200 has help id 20 of its own, 201 is declined by
// the handler and falls back to the frame's 10, 202 is answered by the handler with 40.
TEST_F(WindowTest, F1FallsBackThroughSubitemNotFoundToTheFramesHelpId) {
  HelpLibrary library;
  activate();
  frame->setHelpId(10);
  auto* withHelp = add<HEntryField>(200);
  withHelp->setHelpId(20);
  auto* without = add<HEntryField>(201);
  auto* known = add<HEntryField>(202);
  EXPECT_FALSE(HHelpWindow::hasHelpWindow(frame.get()));
  HHelpWindow help(frame.get(), "kyttest.hlp", "Test help");
  EXPECT_TRUE(HHelpWindow::hasHelpWindow(frame.get()));
  EXPECT_EQ(HHelpWindow::helpWindowFor(without), &help) << "any window of the frame finds it";
  Help handler;
  handler.knownControl = 202;
  handler.handleEventsFor(frame.get());

  struct Case {
    HEntryField* focused;
    unsigned long panel;
  };
  // Each case expects a panel different from the one before it, so a panel left over from the last
  // round cannot pass for the answer to this F1.
  for (const Case& c : {Case{withHelp, 20}, Case{without, 10}, Case{known, 40}}) {
    SCOPED_TRACE(c.focused->id());
    c.focused->setFocus();
    // Focus may arrive after setFocus returns, and the help asked for depends on the control F1
    // comes from, so the key waits for it.
    ASSERT_TRUE(waitFor([&] { return c.focused->hasFocus(); }));
    QTest::keyClick(c.focused->widget(), Qt::Key_F1);
    EXPECT_EQ(help.shownPanel(), c.panel);
    EXPECT_TRUE(help.isShowing());
  }
  // Field 200 is missing because its own help id settles the request. 201 is listed although it
  // was declined, as the handler records before it answers.
  EXPECT_EQ(handler.topics, (std::vector<std::pair<unsigned long, unsigned long>>{{100, 201}, {100, 202}}))
      << "only a control without a help id is offered, with the frame as topic";
  EXPECT_EQ(help.shownText(), "Asked by the handler");
  EXPECT_EQ(help.title(), "Test help");
}

// The same fallback as for controls, with menu entries: item 51 has help id 20, item 52 is
// declined and ends at the frame's 10, item 53 is shown panel 40 by the handler.
TEST_F(WindowTest, F1OnAHighlightedMenuItemAsksHelpOnThatItem) {
  HelpLibrary library;
  activate();
  frame->setHelpId(10);
  HMenuBar bar(frame.get());
  HSubmenu& actions = bar.addSubmenu(HMenuItem(50, "~Actions"));
  actions.addItem(HMenuItem(51, "~Display").setHelpId(20)).addItem(HMenuItem(52, "~Delete"));
  actions.addItem(HMenuItem(53, "~Print"));
  HHelpWindow help(frame.get(), "kyttest.hlp");
  struct MenuHelp : HHelpHandler {
    bool subitemNotFound(HHelpEvent& event) override {
      asked.push_back({event.subtopicId(), event.isMenuItem()});
      // The && calls show for item 53 alone. For 52 the handler returns false without touching the
      // help window, which leaves the frame's panel to be shown.
      return event.subtopicId() == 53 && HHelpWindow::helpWindowFor(event.window())->show(40UL);
    }
    std::vector<std::pair<unsigned long, bool>> asked;
  } handler;
  handler.handleEventsFor(frame.get());

  QMenu* menu = actions.qmenu();
  menu->popup(QPoint(20, 20));
  ASSERT_TRUE(waitFor([&] { return menu->isVisible(); }));
  struct Case {
    int item;
    unsigned long panel;
  };
  for (const Case& c : {Case{0, 20}, Case{1, 10}, Case{2, 40}}) {
    SCOPED_TRACE(c.item);
    // Highlights the entry without choosing it, so F1 finds a current item and no command is sent.
    // The index counts from 0: entry 2 is item 53.
    menu->setActiveAction(menu->actions().at(c.item));
    QTest::keyClick(menu, Qt::Key_F1);
    EXPECT_EQ(help.shownPanel(), c.panel);
  }
  EXPECT_EQ(handler.asked, (std::vector<std::pair<unsigned long, bool>>{{52, true}, {53, true}}))
      << "an item without a help id is offered as a menu item";
  menu->hide();
}

TEST_F(WindowTest, TheHelpPushButtonAsksForHelpAndSendsNoCommand) {
  HelpLibrary library;
  activate();
  frame->setHelpId(10);
  // The help style is added to the default one. The button has no help id and no help handler is
  // attached, so its click has to arrive at the frame's panel 10.
  auto* push = add<HPushButton>(300, HRectangle(), HPushButton::defaultStyle() | HPushButton::help);
  HHelpWindow help(frame.get(), "kyttest.hlp");
  struct Commands : HCommandHandler {
    // Counts and consumes whatever command arrives; the comma expression yields true after the
    // increment. A click that sent a command beside the help request would leave count at 1.
    bool command(HCommandEvent&) override { return ++count, true; }
    int count = 0;
  } commands;
  commands.handleEventsFor(frame.get());
  push->click();
  EXPECT_EQ(help.shownPanel(), 10u);
  EXPECT_EQ(commands.count, 0);
}

TEST_F(WindowTest, HelpKindsAndPanelsThatCannotBeFound) {
  HelpLibrary library;
  frame->setHelpId(10);
  HHelpWindow help(frame.get(), "kyttest.hlp");
  Help handler;
  handler.handleEventsFor(frame.get());
  struct Case {
    HHelpWindow::Kind kind;
    unsigned long panel;
    const char* text;
  };
  // Each kind finds its panel another way: general takes the frame's help id 10, index shows panel
  // 0, and keys asks the handler, which names 30.
  for (const Case& c : {Case{HHelpWindow::general, 10, "The frame"}, Case{HHelpWindow::index, 0, "Index"},
                        Case{HHelpWindow::keys, 30, "The keys"}}) {
    EXPECT_TRUE(help.show(c.kind));
    EXPECT_EQ(help.shownPanel(), c.panel);
    EXPECT_EQ(help.shownText(), c.text);
  }
  // Help on help has no line in the test library, so the check asks just for a mention of F1 in
  // whatever text is shown.
  EXPECT_TRUE(help.show(HHelpWindow::helpOnHelp));
  EXPECT_NE(std::string(help.shownText().c_str()).find("F1"), std::string::npos);
  // The library has no panel 99. The handler takes the error, so show returns false with no
  // message box to close.
  EXPECT_FALSE(help.show(99UL));
  EXPECT_EQ(handler.errors, (std::vector<unsigned long>{99})) << "handled errors show no message";

  // A handler may name the keys panel as the event's result.
  struct ByResult : HHelpHandler {
    bool keysHelpId(HHelpSubitemNotFoundEvent& event) override {
      event.setResult(HEventParameter(40UL));
      return true;
    }
  } byResult;
  // The first handler is still attached and would name 30. The expected 40 shows that the handler
  // attached last is asked first and that its true ends the search.
  byResult.handleEventsFor(frame.get());
  EXPECT_TRUE(help.show(HHelpWindow::keys));
  EXPECT_EQ(help.shownPanel(), 40u);
}

// A help window opens at a size its panels can be read in, over the middle of its frame, not at
// the toolkit's least size in a corner of the screen.
TEST_F(WindowTest, AHelpWindowOpensReadableOverItsFrame) {
  HelpLibrary library;
  frame->setHelpId(10);
  // The frame is larger than the 560 by 420 help window and lies away from the screen's corner, so
  // a window centred over it can be told from one left at the corner.
  frame->moveSizeTo(HRectangle(HPoint(300, 200), HSize(700, 500)));
  activate();
  HHelpWindow help(frame.get(), "kyttest.hlp");
  ASSERT_TRUE(help.show(HHelpWindow::general));
  testkit::processPending();
  // The help window is found among the top-level widgets by its title; the frame and hidden
  // windows are passed over.
  QWidget* shown = nullptr;
  for (QWidget* top : QApplication::topLevelWidgets())
    if (top != frame->widget() && top->isVisible() && top->windowTitle() == QString::fromLatin1(help.title().c_str()))
      shown = top;
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->size(), QSize(560, 420));
  // manhattanLength adds the horizontal and vertical distance between the two centres: 10 across
  // and 15 down is 25 and passes, 20 and 15 is 35 and fails.
  EXPECT_LE((shown->frameGeometry().center() - frame->widget()->frameGeometry().center()).manhattanLength(), 30)
      << "the window manager's frame may move it a little";
}

// A shown help window closes by Escape (on the display through the X server) and by its Close
// push button, which Enter presses; the frame it helps with stays.
TEST_F(WindowTest, AHelpWindowClosesByEscapeAndByItsCloseButton) {
  HelpLibrary library;
  frame->setHelpId(10);
  activate();
  HHelpWindow help(frame.get(), "kyttest.hlp");
  // Looks the window up afresh at each call and gives null while none is visible, so it serves
  // both as the wait's condition and as the way to the widget.
  auto shownHelp = [&]() -> QWidget* {
    for (QWidget* top : QApplication::topLevelWidgets())
      if (top != frame->widget() && top->isVisible() &&
          top->windowTitle() == QString::fromLatin1(help.title().c_str()))
        return top;
    return nullptr;
  };
  for (const char* how : {"Escape", "Close", "Enter"}) {
    SCOPED_TRACE(how);
    ASSERT_TRUE(help.show(HHelpWindow::general));
    ASSERT_TRUE(waitFor([&] { return shownHelp() != nullptr; }));
    QWidget& window = *shownHelp();
    auto* close = window.findChild<QPushButton*>("3");
    ASSERT_NE(close, nullptr) << "the help window has no Close button";
    EXPECT_EQ(close->text(), "Close");
    EXPECT_TRUE(close->isVisible());
    const std::string way(how);
    if (way == "Close") {
      EXPECT_EQ(testkit::display::click(*close), "");
    } else {
      // Focus goes to the text, where a reader would have it, so that Enter has to find the Close
      // button from there and not from the button itself.
      window.findChild<QPlainTextEdit*>() ? window.findChild<QPlainTextEdit*>()->setFocus()
                                          : window.setFocus();
      EXPECT_EQ(testkit::display::pressKey(window, way == "Escape" ? Qt::Key_Escape : Qt::Key_Return), "");
    }
    EXPECT_TRUE(waitFor([&] { return !help.isShowing(); }, 3000)) << how << " leaves the help window open";
    EXPECT_TRUE(frame->widget()->isVisible());
    // The checks above do not end the test when they fail. Hiding here keeps a window that one way
    // left open from counting as shown in the next round.
    help.hide();
  }
}

TEST_F(WindowTest, AHelpErrorNoHandlerTakesIsShownInAMessageBox) {
  HelpLibrary library;
  activate();
  HHelpWindow help(frame.get(), "kyttest.hlp");
  struct Declines : HHelpHandler {
    bool handleError(HHelpEvent& event) override {
      errors.push_back(event.helpId());
      return false;
    }
    std::vector<unsigned long> errors;
  } declines;
  declines.handleEventsFor(frame.get());
  QString text;
  bool ownerBehind = false;
  // Has to be set up before show, which does not return while the modal message is open. The
  // callback reads the text and the owner first, then closes the box with Escape.
  testkit::whenModal([&](QWidget* modal) {
    if (auto* label = modal->findChild<QLabel*>("text"))
      text = label->text();
    ownerBehind = modal->parentWidget() == frame->widget();
    QTest::keyClick(modal, Qt::Key_Escape);
  });
  EXPECT_FALSE(help.show(99UL));
  EXPECT_EQ(declines.errors, (std::vector<unsigned long>{99})) << "the handler was asked first";
  EXPECT_TRUE(text.startsWith("This help panel cannot be found")) << text.toStdString();
  EXPECT_TRUE(text.endsWith("99")) << text.toStdString();
  EXPECT_TRUE(ownerBehind) << "the message stands over the associated frame";
  EXPECT_FALSE(help.isShowing());
}

TEST_F(WindowTest, AMissingHelpLibraryRaisesInvalidRequest) {
  HelpLibrary library;
  // The names are separated by a blank. One that cannot be found is enough to throw, although
  // kyttest.hlp is there, and the frame is left without a help window.
  EXPECT_THROW(HHelpWindow(frame.get(), "kyttest.hlp nosuchlib.hlp"), HInvalidRequest);
  EXPECT_FALSE(HHelpWindow::hasHelpWindow(frame.get()));
  HHelpWindow help(frame.get(), "kyttest.hlp");
  EXPECT_THROW(help.setLibraries("gone.hlp"), HInvalidRequest);
  ASSERT_EQ(help.libraries().size(), 1u) << "the libraries stay as they were";
  EXPECT_TRUE(help.show(20UL));

  // As the client checks its desktop library at start: a help window of no frame.
  std::ofstream(library.dir.file("kytdesk.msg")) << "500\tThe desktop\n";
  HHelpWindow check(nullptr, "");
  EXPECT_THROW(check.addLibraries("gone.hlp"), HInvalidRequest);
  EXPECT_TRUE(check.libraries().empty());
  check.addLibraries("kytdesk.hlp");
  // Added libraries go behind those already there, and both are searched: 500 comes from
  // kytdesk.hlp, 20 still from kyttest.hlp.
  help.addLibraries("kytdesk.hlp");
  EXPECT_EQ(help.libraries(), (std::vector<HString>{"kyttest.hlp", "kytdesk.hlp"}));
  EXPECT_TRUE(help.show(500UL)) << "a panel of the library added";
  EXPECT_TRUE(help.show(20UL));
}

TEST_F(WindowTest, AFrameHasOneHelpWindowAndForgetsItWhenEitherGoes) {
  HelpLibrary library;
  auto first = std::make_unique<HHelpWindow>(frame.get(), "kyttest.hlp");
  // The second window takes the frame over and the first loses its association at once, while it
  // still exists.
  HHelpWindow second(frame.get(), "kyttest.hlp");
  EXPECT_EQ(HHelpWindow::helpWindowFor(frame.get()), &second);
  EXPECT_EQ(first->associatedFrame(), nullptr);
  // The first window was already displaced, so its end must leave the frame's tie to the second
  // one alone.
  first.reset();
  EXPECT_EQ(HHelpWindow::helpWindowFor(frame.get()), &second);
  // The help window outlives its frame here, and its associated frame must turn null instead of
  // pointing at a destroyed window.
  frame.reset();
  canvas.reset();
  EXPECT_EQ(second.associatedFrame(), nullptr);
  HFrameWindow other(7);
  EXPECT_FALSE(HHelpWindow::hasHelpWindow(&other));
}

TEST_F(WindowTest, TheStartUpsClassWideStylesKeepTheLookOfHelpWindowsContainersAndNotebooks) {
  HelpLibrary library;
  const HStyle help = HHelpWindow::defaultStyle(), cnr = HCnrCtl::defaultStyle(), book = HNotebook::defaultStyle();
  // Default styles are shared by the whole class and so by later tests. The destructor puts them
  // back even when a failed ASSERT leaves the test early.
  struct Restore {
    HStyle help, cnr, book;
    ~Restore() {
      HHelpWindow::setDefaultStyle(help);
      HCnrCtl::setDefaultStyle(cnr);
      HNotebook::setDefaultStyle(book);
    }
  } restore{help, cnr, book};
  // This replaces the whole default with compatible alone, while the two lines below add
  // compatible to what was there. The window must get its title bar all the same.
  HHelpWindow::setDefaultStyle(HHelpWindow::compatible);
  HCnrCtl::setDefaultStyle(HCnrCtl::defaultStyle() | HCnrCtl::compatible);
  HNotebook::setDefaultStyle(HNotebook::defaultStyle() | HNotebook::compatible);
  EXPECT_TRUE(HCnrCtl::defaultStyle().contains(cnr | HCnrCtl::compatible));
  EXPECT_TRUE(HNotebook::defaultStyle().contains(book | HNotebook::compatible));

  HHelpWindow window(frame.get(), "kyttest.hlp", "Style check");
  ASSERT_TRUE(window.show(10UL));
  QWidget* shown = nullptr;
  for (QWidget* top : QApplication::topLevelWidgets())
    if (top->windowTitle() == "Style check") shown = top;
  ASSERT_NE(shown, nullptr);
  EXPECT_TRUE(shown->windowFlags() & Qt::WindowTitleHint) << "the compatible style alone keeps a framed window";
  EXPECT_FALSE(shown->windowFlags() & Qt::FramelessWindowHint);
  window.hide();
  HCnrCtl container(40, canvas.get(), canvas.get());
  EXPECT_EQ(container.treeView()->selectionMode(), QAbstractItemView::ExtendedSelection);
}

TEST_F(WindowTest, KeysHelpThatNoHandlerNamesSaysForWhichWindow) {
  HelpLibrary library;
  frame->setTitle("Orders of today");
  activate();
  // No help handler is attached, so nobody names a keys panel: show fails and the message ends
  // with the frame's title.
  HHelpWindow help(frame.get(), "kyttest.hlp");
  QString text;
  testkit::whenModal([&](QWidget* modal) {
    if (auto* label = modal->findChild<QLabel*>("text"))
      text = label->text();
    QTest::keyClick(modal, Qt::Key_Escape);
  });
  EXPECT_FALSE(help.show(HHelpWindow::keys));
  EXPECT_TRUE(text.endsWith("for the window Orders of today")) << text.toStdString();
}
