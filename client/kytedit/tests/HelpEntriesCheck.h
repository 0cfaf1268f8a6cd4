// The four help entries of a message window's help menu, checked alike for every window: help on
// a highlighted entry shows a panel titled as the entry is captioned, and choosing the entry shows
// the help its caption names.
#pragma once

#include "../PartConnections.h"

#include <haldenui/HFrameWindow.h>
#include <haldenui/HHelpWindow.h>
#include <haldenui/HMenu.h>
#include <testkit/WindowTest.h>

#include <gtest/gtest.h>

#include <string>

namespace kytedit_test {

// The panel's title: its first line.
inline std::string firstLine(const HString& text) {
  const std::string all = text.std();
  return all.substr(0, all.find_first_of("\r\n"));
}

inline std::string withoutMnemonic(std::string caption) {
  std::erase(caption, '~');
  return caption;
}

// keysPanel: the panel the window's help handler names for keys help.
inline void expectHelpEntriesDescribed(HFrameWindow& window, HMenuBar& menuBar, unsigned long helpMenu,
                                       const kytedit::HelpEntryItems& items, unsigned long keysPanel) {
  HHelpWindow* help = HHelpWindow::helpWindowFor(&window);
  ASSERT_NE(help, nullptr);
  help->show(HHelpWindow::helpOnHelp);
  const HString usingHelpText = help->shownText();
  const struct {
    unsigned long item;
    const char* caption;
    unsigned long panel;
    const char* textStart; // null: the help on using help
  } cases[] = {{items.index, "Help index", 0, "Help index of"},
               {items.general, "General help", window.helpId(), ""},
               {items.usingHelp, "Using help", 0, nullptr},
               {items.keys, "Keys help", keysPanel, "Keys of"}};
  HSubmenu* submenu = menuBar.submenu(window.id() + helpMenu);
  ASSERT_NE(submenu, nullptr);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.caption);
    const unsigned long id = window.id() + c.item;
    EXPECT_EQ(withoutMnemonic(menuBar.menuItem(id).text().std()), c.caption);
    help->hide();
    ASSERT_TRUE(HHelpWindow::requestMenuHelp(*submenu, id));
    EXPECT_EQ(firstLine(help->shownText()), c.caption);
    help->hide();
    menuBar.chooseItem(id);
    testkit::processPending();
    EXPECT_EQ(help->shownPanel(), c.panel);
    if (c.textStart)
      EXPECT_TRUE(help->shownText().startsWith(c.textStart)) << help->shownText().std();
    else
      EXPECT_EQ(help->shownText(), usingHelpText);
  }
  help->hide();
}

} // namespace kytedit_test
