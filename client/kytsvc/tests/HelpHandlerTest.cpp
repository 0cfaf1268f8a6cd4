// The help handlers: the panel fallbacks of KytCHelpHandler (table, window subtopic, window panel,
// general panel), the keys panel, container and notebook page help, and the handler that keeps
// the help window's error messages away.
#include <kytsvc/KytCContainerHelpHandler.h>
#include <kytsvc/KytCHelpHandler.h>
#include <kytsvc/KytCHelpSuppressHandler.h>
#include <kytsvc/KytCNotebookTabHelpHandler.h>

#include <haldenui/HCanvas.h>
#include <haldenui/HCnrCtl.h>
#include <haldenui/HFrameWindow.h>
#include <haldenui/HNotebook.h>
#include <haldenui/HWindowSystem.h>

#include <testkit/ScopedEnv.h>
#include <testkit/TempDir.h>
#include <testkit/WindowTest.h>

#include "NoModalBox.h"

#include <gtest/gtest.h>

#include <QApplication>

#include <cstdint>
#include <fstream>
#include <memory>

namespace {

// Drives each help handler with events against a real help window and reads back which panel is
// shown. The fixture writes a small panel library to a temporary directory and opens the help
// window over a frame with id 100. Before a request that may show nothing, the tests show this
// panel, which no handler names; finding it still there proves that the request changed nothing.
// The result of sending an event tells separately whether a handler consumed it.
constexpr unsigned long untouched = 1500;

// The order of the members matters, as they are initialized in declaration order: the directory,
// the DPATH setting that points to it, the library file, the frame, and last the help window that
// needs them all.
class HelpHandlerTest : public ::testing::Test {
protected:
  HelpHandlerTest() { frame.setDestroyOnClose(false); }

  bool writeLibrary() {
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the help window is constructed.
    std::ofstream(dir.file("kytsvchelp.msg"))
        << "0\tIndex\n1300\tGeneral\n1307\tWindow\n1500\tUntouched\n2000\tField 10\n3000\tField 12\n"
           "14570\tKeys\n";
    // The result only lets a member initializer call this function; it does not report whether the
    // write succeeded.
    return true;
  }

  // Shows a panel no handler names, so that a request that shows nothing leaves it.
  void reset() { ASSERT_TRUE(help.show(untouched)); }

  // Sends the frame the event for a control without a help entry of its own; the result is true
  // when a handler consumed it.
  bool askSubitem(unsigned long topic, unsigned long subtopic) {
    HHelpEvent event(HHelpEvent::subitemNotFound, &frame, topic, subtopic);
    return frame.sendEvent(event);
  }

  testkit::TempDir dir;
  testkit::ScopedEnv dpath{"DPATH", dir.path().c_str()};
  bool written = writeLibrary();
  // The id 100 is the topic that the cases below use for this window; topic 200 stands for some
  // other one.
  HFrameWindow frame{100, HWindowSystem::desktopWindow(), nullptr, HRectangle(HPoint(10, 10), HSize(400, 300))};
  HHelpWindow help{&frame, "kytsvchelp.hlp"};
};

TEST_F(HelpHandlerTest, APanelIsFoundInTheTableThenTheWindowThenTheGeneralPanel) {
  KytCHelpHandler::HelpTable table;
  table.insert(KytCHelpHandler::HelpPair(10, 2000));
  table.insert(KytCHelpHandler::HelpPair(12, 3000));
  KytCHelpHandler::HelpTable* tables = &table;
  // The handler takes the address of a table pointer, so there are two ways to have no table: a
  // null address, and a valid address holding a null pointer. The cases cover both.
  KytCHelpHandler::HelpTable* noTable = nullptr;
  struct Case {
    const char* name;
    HHelpWindow* helpWindow;
    unsigned long general, window, subtopicOfWindow;
    KytCHelpHandler::HelpTable** tables;
    unsigned long topic, subtopic;
    bool consumed;
    unsigned long shown;
  };
  // The table and the window panel count only for the frame's own topic. Control 10 under topic
  // 100 finds 2000 in the table, while under topic 200 it falls to the general panel 1300. Control
  // 11 is not in the table and gets the window panel 1307, or 1300 when that is 0. With both 0 the
  // event is not consumed and 1500 stays.
  const Case cases[] = {
      {"unknown control of the window", &help, 1300, 1307, 0, nullptr, 100, 5, true, 1307},
      {"unknown control of another topic", &help, 1300, 1307, 0, nullptr, 200, 5, true, 1300},
      {"table key", &help, 1300, 1307, 0, &tables, 100, 10, true, 2000},
      {"second table key", &help, 1300, 1307, 0, &tables, 100, 12, true, 3000},
      {"key not in the table", &help, 1300, 1307, 0, &tables, 100, 11, true, 1307},
      {"table of another topic", &help, 1300, 1307, 0, &tables, 200, 10, true, 1300},
      {"table pointer null", &help, 1300, 1307, 0, &noTable, 100, 10, true, 1307},
      {"window subtopic", &help, 1300, 1307, 11, nullptr, 100, 11, true, 1307},
      {"no window panel", &help, 1300, 0, 0, &tables, 100, 11, true, 1300},
      {"no panel at all", &help, 0, 0, 0, &tables, 100, 11, false, untouched},
      {"no help window", nullptr, 1300, 1307, 0, &tables, 100, 10, false, untouched}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    reset();
    KytCHelpHandler handler(c.helpWindow, &frame, c.general, c.window, c.subtopicOfWindow, c.tables);
    handler.handleEventsFor(&frame);
    EXPECT_EQ(askSubitem(c.topic, c.subtopic), c.consumed);
    EXPECT_EQ(help.shownPanel(), c.shown);
  }
}

TEST_F(HelpHandlerTest, ARequestInTheFrameReachesTheHandlerWithTheFocusedControl) {
  HCanvas canvas(1, &frame, &frame);
  frame.setClient(&canvas);
  // The id 10 is the table's key, so help asked from this field must show 2000 and not the window
  // panel.
  HWindow field(10, &canvas, &canvas, HRectangle(HPoint(5, 5), HSize(50, 20)), HWindow::visible | HWindow::tabStop);
  KytCHelpHandler::HelpTable table;
  table.insert(KytCHelpHandler::HelpPair(10, 2000));
  KytCHelpHandler::HelpTable* tables = &table;
  KytCHelpHandler handler(&help, &frame, 1300, 1307, 0, &tables);
  handler.handleEventsFor(&frame);
  frame.show();
  // Qt gives a widget the keyboard focus only in the active window, so the frame is shown and
  // activated before the field asks for it.
  QApplication::setActiveWindow(frame.widget());
  field.widget()->setFocusPolicy(Qt::StrongFocus);
  field.setFocus();
  ASSERT_TRUE(field.hasFocus());
  EXPECT_TRUE(HHelpWindow::requestHelp(&field));
  EXPECT_EQ(help.shownPanel(), 2000u);
  // The request for keys help must end at the handler's own keys panel, whatever the table holds.
  EXPECT_TRUE(help.show(HHelpWindow::keys));
  EXPECT_EQ(help.shownPanel(), KytCHelpHandler::keysHelpPanel);
}

TEST_F(HelpHandlerTest, PairsCompareByControlAndTablesPrintInKeyOrder) {
  using Pair = KytCHelpHandler::HelpPair;
  // Equality and order look at the control alone: panels 2000 and 9 are equal under control 10,
  // and 9 sorts before 10 although its panel is larger.
  EXPECT_EQ(Pair(10, 2000), Pair(10, 9));
  EXPECT_TRUE(Pair(9, 5000) < Pair(10, 1));
  KytCHelpHandler::HelpTable table;
  EXPECT_EQ(table.print(), "()");
  table.insert(Pair(12, 3000));
  table.insert(Pair(10, 2000));
  // A second pair for control 10 is not taken: the size stays 2 and the print still shows 2000,
  // not 4000.
  table.insert(Pair(10, 4000));
  EXPECT_EQ(table.size(), 2u);
  EXPECT_EQ(table.print(), "(10->2000 12->3000)");
  EXPECT_EQ(Pair(7, 70).print(), "7->70");
}

TEST_F(HelpHandlerTest, AContainerShowsItsPanelWhenItHasOne) {
  HCnrCtl container(5, &frame, &frame);
  struct Case {
    const char* name;
    HHelpWindow* helpWindow;
    long panel;
    bool consumed;
    unsigned long shown;
  };
  // Both a help window and a nonzero panel are needed; lacking either, the event is left
  // unconsumed and the panel unchanged.
  const Case cases[] = {{"panel", &help, 1307, true, 1307},
                        {"no panel", &help, 0, false, untouched},
                        {"no help window", nullptr, 1307, false, untouched}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    reset();
    KytCContainerHelpHandler handler(c.helpWindow, c.panel);
    handler.handleEventsFor(&container);
    HCnrHelpEvent event(&container, nullptr);
    EXPECT_EQ(container.sendEvent(event), c.consumed);
    EXPECT_EQ(help.shownPanel(), c.shown);
  }
}

TEST_F(HelpHandlerTest, ANotebookPageShowsThePanelOfItsUserData) {
  HNotebook notebook(6, &frame, &frame);
  const unsigned long withPanel = notebook.addPage(nullptr, "Colours");
  const unsigned long without = notebook.addPage(nullptr, "Keys");
  // The user data is the panel number itself stored in the pointer, not an address, so it must not
  // be dereferenced. The other page gets none and so has no panel.
  notebook.setUserData(withPanel, reinterpret_cast<void*>(std::uintptr_t{1307}));
  KytCNotebookTabHelpHandler handler;
  handler.handleEventsFor(&notebook);

  reset();
  HPageHelpEvent first(&notebook, withPanel);
  EXPECT_TRUE(notebook.sendEvent(first));
  EXPECT_EQ(help.shownPanel(), 1307u);

  reset();
  HPageHelpEvent second(&notebook, without);
  EXPECT_FALSE(notebook.sendEvent(second)) << "left to the default help processing";
  EXPECT_EQ(help.shownPanel(), untouched);
}

TEST_F(HelpHandlerTest, TheSuppressHandlerKeepsMissingPanelsSilent) {
  // Run first without the handler to show that the missing panel does raise a box; otherwise the
  // check below could pass for the wrong reason.
  EXPECT_TRUE(kytsvctest::showsModalBox([&] { help.show(99999); })) << "without it a box says so";
  KytCHelpSuppressHandler handler;
  handler.handleEventsFor(&frame);
  // Only the box is suppressed: show still returns false for the missing panel.
  EXPECT_FALSE(kytsvctest::showsModalBox([&] { EXPECT_FALSE(help.show(99999)); }));
}

} // namespace
