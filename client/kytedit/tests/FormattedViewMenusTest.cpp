// The body window's submenus as the allowed-action keys, the request kind and the envelope lists
// make them at each showing, and back as they were once the menu ends.
#include "EditorWorkFixture.h"

#include <kytedit/KytMWFormattedViewWindow.h>

#include <haldenui/HMenu.h>
#include <testkit/Display.h>

#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTest>

#include <algorithm>

using namespace kytedit_test;
using W = KytMWFormattedViewWindow;

namespace {

// One menu entry as the tables below write it, the item being its id less the window's id. The
// defaults keep the rows short: {57} is an enabled, unchecked entry, {36, false} a disabled one
// and {77, true, true} an enabled one with its check mark. The defaulted comparison takes in the
// three fields.
struct Shown {
  unsigned long item;
  bool enabled = true, checked = false;
  bool operator==(const Shown&) const = default;
};

// A failed comparison of two lists prints through this operator, which names only what departs
// from the defaults: {82, false} reads "82 disabled", {57} just "57".
std::ostream& operator<<(std::ostream& out, const Shown& s) {
  return out << s.item << (s.enabled ? "" : " disabled") << (s.checked ? " checked" : "");
}

class FormattedViewMenusTest : public EditorWorkTest {
protected:
  // The key set is replaced and not added to, so a test that opens one window after another gives
  // each just the keys of its own case.
  W& openWith(std::initializer_list<const char*> keys, std::initializer_list<std::string> envelopes = {}) {
    queue = HSet<HString>();
    for (const char* key : keys)
      queue.add(key);
    open(body103, related0, envelopes);
    return openBodyWindow();
  }
  static HSubmenu& submenu(W& window, unsigned long offset) { return *window.menuBar().submenu(window.id() + offset); }
  // The submenu's items, relative to the window, as its showing leaves them.
  static std::vector<Shown> show(W& window, unsigned long offset) {
    // Raising Qt's signal by hand runs whatever is connected to the showing without popping the
    // menu up, so the entries can be read with no open popup to close again.
    HSubmenu& menu = submenu(window, offset);
    Q_EMIT menu.qmenu()->aboutToShow();
    return items(window, offset);
  }
  static std::vector<Shown> items(W& window, unsigned long offset) {
    std::vector<Shown> shown;
    for (const HMenuItem& item : submenu(window, offset).items())
      shown.push_back({item.id() - window.id(), item.isEnabled(), item.isChecked()});
    return shown;
  }
  static void end(W& window, unsigned long offset) {
    // The counterpart of show(). Pending events are processed before returning, so work the hiding
    // may have posted is done when the caller compares the entries again.
    Q_EMIT submenu(window, offset).qmenu()->aboutToHide();
    testkit::processPending();
  }
};

TEST_F(FormattedViewMenusTest, TheMessageActionsFollowTheAllowedKeys) {
  // A row lists everything that is left in the menu, in order, so an extra or misplaced entry
  // fails as well as a missing one. With KytMQEdit alone only 57 is left; with
  // KytMActCheckTemplate beside it the list is 54, 56 and 58.
  struct Case {
    std::initializer_list<const char*> keys;
    std::vector<Shown> shown;
  } cases[] = {
      {{"KytMQEdit"}, {{57}}},
      {{"KytMQEdit", "KytMActCheckTemplate"}, {{54}, {56}, {58}}},
      {{"KytMQEdit", "KytMActRouteToEdit", "KytMActPrint"}, {{36, false}, {42}, {44}, {45}, {57}}},
      {{"KytMQEdit", "KytMActAccept", "KytMActReject", "KytMActSave", "KytMActDelete"},
       {{32}, {34}, {35}, {46}, {50}, {56}, {57}}},
  };
  for (const Case& c : cases) {
    W& window = openWith(c.keys);
    // Taken before the showing, which removes entries; it is the state the end must bring back.
    const std::vector<Shown> full = items(window, W::messageMenu);
    EXPECT_EQ(show(window, W::messageMenu), c.shown) << c.keys.size();
    end(window, W::messageMenu);
    EXPECT_EQ(items(window, W::messageMenu), full) << "the menu's end undoes the showing";
    testkit::processPending();
  }
}

// The editor low on the screen: its Message menu, shortened by its showing, opens under its bar,
// by Alt+M (through the X server on the display) and by the pointer, as its other menus do.
TEST_F(FormattedViewMenusTest, TheMessageMenuOpensUnderItsBarByAltMAndByThePointer) {
  W& window = openWith({"KytMQEdit", "KytMActAccept", "KytMActSave", "KytMActPrint"});
  // Low enough that the whole menu, before its showing shortens it, has room above the bar only.
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  // The height has to be asked for here, while the menu still holds the entries its showing will
  // take away.
  const int full = submenu(window, W::messageMenu).qmenu()->sizeHint().height();
  // With a full height of 500 on an area 1000 high, the window's top goes to min(540, 760) = 540:
  // the full menu fits above, while the 460 left below are too few. The second bound leaves 240
  // for the window, which is 180 high, so a very long menu cannot push it off the screen.
  window.moveSizeTo(
      HRectangle(HPoint(area.x() + 100, area.y() + std::min(full + 40, area.height() - 240)), HSize(700, 180)));
  window.show();
  window.widget()->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window.widget()));
  auto* bar = static_cast<QMenuBar*>(window.menuBar().widget());
  for (const unsigned long offset : {W::messageMenu, W::editMenu}) {
    QMenu* menu = submenu(window, offset).qmenu();
    // The rectangle is in the bar's own coordinates. It serves both as the pointer's target and,
    // mapped to the screen, as the edge the menu must open at.
    const QRect item = bar->actionGeometry(menu->menuAction());
    for (const char* how : {"Alt", "pointer"}) {
      SCOPED_TRACE(std::to_string(offset) + " by " + how);
      if (std::string(how) == "pointer")
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, item.center());
      else if (offset == W::messageMenu)
        EXPECT_EQ(testkit::display::pressKey(*window.widget(), Qt::Key_M, Qt::AltModifier), "");
      else
        bar->setActiveAction(menu->menuAction());
      // The key travels through the display and the menu opens some time later, so its visibility
      // is polled for up to 3000 ms.
      ASSERT_TRUE(QTest::qWaitFor([&] { return menu->isVisible(); }, 3000)) << "the menu did not open";
      testkit::processPending();
      // The bottom of a QRect is its last row inside: an item with top 0 and height 20 has bottom
      // 19, so one more gives the first row under it, 20.
      const int under = bar->mapToGlobal(item.bottomLeft()).y() + 1;
      EXPECT_EQ(menu->geometry().top(), under) << menu->width() << "x" << menu->height() << " at " << menu->y();
      // Without this the next way of opening would find the menu already visible and prove
      // nothing.
      menu->hide();
      testkit::processPending();
    }
  }
  end(window, W::messageMenu);
}

TEST_F(FormattedViewMenusTest, TheEditingAndViewEntriesFollowTheRequestKind) {
  // No envelopes are given here, so the view rows expect 69 disabled. The check marks of the view
  // entries are cleared before the comparison, so its rows speak only of presence and enabling.
  struct Case {
    std::initializer_list<const char*> keys;
    std::vector<Shown> editing, view;
  } cases[] = {
      {{"KytMQAuthorize"}, {{66, false}}, {{68}, {69, false}, {70}, {71}, {72}, {73}, {74}, {75}}},
      {{"KytMQRetype"}, {{60}, {61}, {62}}, {{68}, {69, false}, {70}, {71}, {72}, {73}, {74}, {75, false}}},
      {{"KytMQEdit", "KytMActCheckTemplate"}, {{60}, {61}, {62}, {63}, {64}, {65}},
       {{69, false}, {70}, {71}, {72}, {73}, {74}, {75}}},
  };
  for (const Case& c : cases) {
    W& window = openWith(c.keys);
    // The loop below sets the enabled flag of the entries except undoItem, so a row's {66, false}
    // can match only through undoItem itself.
    std::vector<Shown> editing = show(window, W::editMenu);
    // The clipboard toggles of the window are not the menu's concern.
    for (Shown& s : editing)
      if (s.item != W::undoItem)
        s.enabled = true;
    EXPECT_EQ(editing, c.editing) << *c.keys.begin();
    end(window, W::editMenu);
    std::vector<Shown> view = show(window, W::viewMenu);
    for (Shown& s : view)
      s.checked = false;
    EXPECT_EQ(view, c.view) << *c.keys.begin();
    end(window, W::viewMenu);
    testkit::processPending();
  }
}

TEST_F(FormattedViewMenusTest, EnvelopePagesEnableTheEnvelopeView) {
  W& window = openWith({"KytMQEdit"}, {taggedEnvelope("EXTR")});
  const std::vector<Shown> view = show(window, W::viewMenu);
  // The index 1 used next needs two elements; a shorter list must stop the test here and not be
  // read past its end.
  ASSERT_GE(view.size(), 2u);
  EXPECT_EQ(view[1], (Shown{W::envelopesItem, true}));
  end(window, W::viewMenu);
}

TEST_F(FormattedViewMenusTest, TheEnvelopeEntriesComeFromTheMenuList) {
  // The message holds the envelope EXTR in every row. An entry that may only add it has nothing
  // left to do, so alone it yields the disabled 82; beside a usable TELEX it is listed as 77,
  // disabled and checked. With the remove key instead, 77 is enabled and checked.
  struct Case {
    const char* name;
    std::initializer_list<const char*> keys;
    bool actionsOff;
    std::vector<Shown> shown;
    // Elements of the menu list set directly, each to be added.
    int preset = 0;
  } cases[] = {
      {"envelope actions off", {"KytMQEdit", "KytMEnvAddTELEX"}, true, {{82, false}}},
      {"one add-only entry, held", {"KytMQEdit", "KytMEnvAddEXTR"}, false, {{82, false}}},
      {"two entries, one enabled", {"KytMQEdit", "KytMEnvAddEXTR", "KytMEnvAddTELEX"}, false,
       {{77, false, true}, {78, true, false}}},
      {"removable, held", {"KytMQEdit", "KytMEnvRemoveEXTR"}, false, {{77, true, true}}},
      {"six elements: five have room", {"KytMQEdit"}, false, {{77}, {78}, {79}, {80}, {81}}, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    W& window = openWith(c.keys, {taggedEnvelope("EXTR")});
    if (c.actionsOff)
      controller().enableEnvelopeActionsEnabled(0);
    if (c.preset) {
      KytMWEnvelopeMenuList list;
      // Six entries, E1 to E6, are made addable, while the row expects only 77 to 81: the sixth
      // has no place in the menu.
      for (int k = 1; k <= c.preset; ++k) {
        auto* entry = new KytMWEnvelopeMenuItem(HString("E") + HString(std::to_string(k)));
        entry->setMenuItemText(entry->envelopeId());
        entry->enableAddAllowed(1);
        list.add(entry);
      }
      controller().setEnvelopeMenuList(list);
    }
    // Read after the controller was changed and right before the showing, so the last comparison
    // is with the state the showing started from.
    const std::vector<Shown> full = items(window, W::envelopesMenu);
    EXPECT_EQ(show(window, W::envelopesMenu), c.shown);
    end(window, W::envelopesMenu);
    EXPECT_EQ(items(window, W::envelopesMenu), full);
    testkit::processPending();
  }
}

} // namespace

// The entries show the keys of the window's accelerator table, the one a later change of the
// table (the template's F2) leaves them.
TEST_F(FormattedViewMenusTest, TheMenuEntriesShowTheWindowsKeys) {
  W& window = openWith({"KytMQEdit", "KytMActAccept", "KytMActSave", "KytMActCheck"});
  // Finds the entry by the command number kept as a property of its action. That number is
  // compared with the low 16 bits of the id, so 10657 stays as it is while 65537 would count as 1.
  // The search goes through nested children, so entries of submenus are found too.
  auto textOf = [&](unsigned long offset) {
    for (QAction* action : window.widget()->findChildren<QAction*>())
      if (action->property("kytMenuCommand").toULongLong() == ((window.id() + offset) & 0xFFFF))
        return action->text();
    return QString("(no entry)");
  };
  // Qt draws what follows the tab as the key column, and the ampersand marks the mnemonic letter.
  // The checks below look only at the end of the text, so a label may be reworded without touching
  // them.
  EXPECT_EQ(textOf(W::saveItem), "&Save\tF2");
  EXPECT_TRUE(textOf(W::acceptItem).endsWith("\tF8")) << textOf(W::acceptItem).toStdString();
  EXPECT_TRUE(textOf(W::checkItem).endsWith("\tCtrl+Q")) << textOf(W::checkItem).toStdString();
  EXPECT_TRUE(textOf(W::closeMessageItem).endsWith("\tF3")) << textOf(W::closeMessageItem).toStdString();
  EXPECT_TRUE(textOf(W::cutItem).endsWith("\tShift+Del")) << textOf(W::cutItem).toStdString();
  EXPECT_FALSE(textOf(W::printItem).contains('\t')) << "no key, none shown";
}
