// The command table a window's commands are wired from, and the common Help submenu.
#include <kytsvc/KytCCommands.h>
#include <kytsvc/KytCHelpMenu.h>

#include <haldenui/HFrameWindow.h>
#include <haldenui/HMenu.h>
#include <haldenui/HResourceId.h>
#include <haldenui/HWindowSystem.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Checks two things: a table that maps command offsets to handlers, and the builder of the Help
// submenu. The table tests run the same three rows through a direct run, through connected
// notifiers, and through a caller-supplied runner that defers the handlers. Window stands in for a
// real window and logs each handler's name, so both the choice of rows and their order show in the
// log. The submenu test compares the built items with lists written out in full.
struct Window {
  std::vector<std::string> log;
  void first() { log.push_back("first"); }
  void second() { log.push_back("second"); }
};

using Commands = KytCCommands<Window>;

const Commands& table() {
  // Offset 3 has two rows on purpose: both must run, in the order written here. Offset 4 shows
  // that a lambda serves as a handler just as a member function does.
  static const Commands commands{
      {3, &Window::first},
      {3, &Window::second},
      {4, [](Window& window) { window.log.push_back("four"); }},
  };
  return commands;
}

TEST(CommandTable, RunsEveryRowOfTheCommandInOrderByItsLow16Bits) {
  // A row matches when command and base differ by its offset in the low 16 bits: 0x10000 + 13000
  // is 78536, whose low 16 bits are 13000, so command 13003 still reaches row 3. From base 12000
  // the same command gives 1003, which has no row.
  const struct {
    unsigned long base, command;
    bool taken;
    std::vector<std::string> log;
  } cases[] = {
      {13000, 13003, true, {"first", "second"}},
      {13000, 13004, true, {"four"}},
      // Only the low 16 bits travel with a command.
      {0x10000 + 13000, 13003, true, {"first", "second"}},
      {13000, 0x10000 + 13004, true, {"four"}},
      {13000, 13005, false, {}},
      {12000, 13003, false, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    // A fresh window for each case, since the log only grows.
    Window window;
    EXPECT_EQ(table().run(window, c.base, c.command), c.taken);
    EXPECT_EQ(window.log, c.log);
  }
}

TEST(CommandTable, ConnectedRowsHearTheCommandOfEverySourceAndNothingElse) {
  HStandardNotifier frame, menu, other;
  // The unconnected source is enabled too, so its silence below comes from the missing connection.
  for (HStandardNotifier* n : {&frame, &menu, &other})
    n->enableNotification();
  Window window;
  // Declared after the notifiers and the window, so the connections are destroyed before the
  // objects they refer to.
  HKzConnectionList list;
  table().connect(list, {&frame, &menu}, window, 13000);
  list.initialize();
  auto raise = [](HStandardNotifier& source, HNotificationId id, long command) {
    source.notifyObservers(HNotificationEvent(id, source, false, HEventData(command)));
  };
  raise(menu, HWindow::commandId, 13003);
  EXPECT_EQ(window.log, (std::vector<std::string>{"first", "second"}));
  raise(frame, HWindow::commandId, 13004);
  EXPECT_EQ(window.log.back(), "four");
  // Emptied so that one check covers the three events that must be ignored: an unconnected source,
  // another notification, and offset 5, which has no row.
  window.log.clear();
  raise(other, HWindow::commandId, 13003);
  raise(menu, HWindow::sizeId, 13003);
  raise(menu, HWindow::commandId, 13005);
  EXPECT_TRUE(window.log.empty());
}

TEST(CommandTable, AWindowMayRunItsHandlersItsOwnWay) {
  HStandardNotifier menu;
  menu.enableNotification();
  Window window;
  std::vector<Commands::Handler> held;
  HKzConnectionList list;
  // With base 0 the command equals the row's offset. The last argument takes the place of the
  // direct call: it receives each matching handler and decides when that runs.
  table().connect(list, {&menu}, window, 0, [&](Window&, const Commands::Handler& handler) { held.push_back(handler); });
  list.initialize();
  menu.notifyObservers(HNotificationEvent(HWindow::commandId, menu, false, HEventData(3l)));
  EXPECT_TRUE(window.log.empty());
  ASSERT_EQ(held.size(), 2u);
  for (const auto& handler : held)
    handler(window);
  EXPECT_EQ(window.log, (std::vector<std::string>{"first", "second"}));
}

// Builds an expected entry; its information text is numbered one below its label, so label 1288
// goes with 1287.
HMenuItem entry(unsigned long id, unsigned long text, unsigned long help, const char* library) {
  return HMenuItem(id, HResourceId(text, library).string())
      .setInformationText(HResourceId(text - 1, library).string())
      .setHelpId(help);
}

// The submenu as the windows built it by hand: the desktop's with general help first and product
// information without a panel, the editor's with the index first.
TEST(HelpMenu, TheSubmenuHasTheEntriesSeparatorsAndPanelsInTheirPlaces) {
  // Offsets from the base 1000 passed below. Label and panel follow the position, not the item:
  // the first entry has 1288 and 14510 whether it is 1062 or 1064. A separator's id is one above
  // the entry before it, so in the second case 1065 is both a separator and an entry.
  const KytCHelpItems items{64, 62, 65, 66};
  const struct {
    bool indexFirst, productHelp;
    const char* library;
    std::vector<HMenuItem> expected;
  } cases[] = {
      {false, false, nullptr,
       {entry(1062, 1288, 14510, nullptr), HMenuItem::separator(1063), entry(1064, 1290, 14520, nullptr),
        entry(1065, 1292, 14530, nullptr), entry(1066, 1294, 14540, nullptr), HMenuItem::separator(1067),
        entry(14600, 1296, 0, nullptr)}},
      {true, true, "kytresus",
       {entry(1064, 1288, 14510, "kytresus"), HMenuItem::separator(1065), entry(1062, 1290, 14520, "kytresus"),
        entry(1065, 1292, 14530, "kytresus"), entry(1066, 1294, 14540, "kytresus"), HMenuItem::separator(1067),
        entry(14600, 1296, 14550, "kytresus")}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.indexFirst);
    HFrameWindow frame(1000, HWindowSystem::desktopWindow());
    frame.setDestroyOnClose(false);
    HMenuBar bar(&frame);
    HSubmenu& help =
        addHelpMenu(bar, HMenuItem(1024, "~Help"), 1000,
                    {items, c.indexFirst, {1288, 1290, 1292, 1294, 1296}, c.productHelp, c.library});
    EXPECT_EQ(bar.submenu(1024), &help);
    EXPECT_EQ(help.items(), c.expected);
  }
}

} // namespace
