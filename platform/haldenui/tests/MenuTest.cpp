// Menus and accelerators: commands from items and keys, item put back, a submenu's changes made
// while it is shown undone when it ends, accelerator replace and remove.
#include "WindowFixture.h"

#include <haldenui/HEntryField.h>
#include <haldenui/HMenu.h>

#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QTest>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Records every command before answering. With consume false the command goes on, and the menu or
// frame then announces it to its observers; the tests switch it to see both ways.
struct Commands : HCommandHandler {
  bool command(HCommandEvent& event) override {
    ids.push_back(event.commandId());
    sources.push_back(event.source());
    return consume;
  }
  std::vector<unsigned long> ids;
  std::vector<HCommandEvent::Source> sources;
  bool consume = true;
};

struct CommandIds : HObserver {
  HObserver& dispatchNotificationEvent(const HNotificationEvent& e) override {
    // Other notifications of the watched window are passed over, so ids holds the announced
    // commands and nothing else.
    if (e.notificationId() == HWindow::commandId) ids.push_back(e.eventData().asLong());
    return *this;
  }
  std::vector<long> ids;
};

// Removes item 12 and disables 11 and adds 19 at each showing of submenu 10, as a menu handler
// that hides what a state forbids.
struct Trimming : HMenuHandler {
  bool menuShowing(HMenuEvent& event, HSubmenu& submenu) override {
    log.push_back("showing " + std::to_string(event.itemId()));
    // These changes go through the submenu passed in, which makes them last for this showing
    // alone. From 11, 12, 13 the menu becomes 11 (disabled), 13, 19.
    submenu.removeItem(12).enableItem(11, false).addItem(HMenuItem(19, "~Extra"));
    return true;
  }
  // False lets the event go on to whoever is next; this handler is here to write down the order of
  // events.
  bool menuSelected(HMenuEvent& event) override {
    log.push_back("selected " + std::to_string(event.itemId()));
    return false;
  }
  bool menuEnded(HMenuEvent& event) override {
    log.push_back("ended " + std::to_string(event.itemId()));
    return false;
  }
  std::vector<std::string> log;
};

} // namespace

TEST_F(WindowTest, AChosenItemIsACommandToTheOwnerElseTheMenuAnnouncesIt) {
  HMenuBar bar(frame.get());
  HSubmenu& file = bar.addSubmenu(HMenuItem(10, "~File"));
  // An item id may be wider than 16 bits, but its command is cut to the low 16: 0x10011 arrives as
  // 0x11.
  file.addItem(HMenuItem(0x10011, "~Open")).addSeparator().addItem(HMenuItem(12, "Close"));
  Commands commands;
  commands.handleEventsFor(frame.get());
  CommandIds announced;
  bar.addObserver(announced);

  file.chooseItem(0x10011);
  // From here commands are seen but not consumed, so item 12 reaches both the handler and the
  // bar's observer. 0x11 was consumed before and is not announced.
  commands.consume = false;
  file.chooseItem(12);
  // The handler's list must stay at two entries: choosing an item by its id respects the disabled
  // state just as the mouse does.
  file.enableItem(12, false).chooseItem(12);
  EXPECT_EQ(commands.ids, (std::vector<unsigned long>{0x11, 12})) << "low 16 bits; a disabled item sends none";
  EXPECT_EQ(commands.sources.front(), HCommandEvent::menu);
  EXPECT_EQ(announced.ids, (std::vector<long>{12}));

  // The toolkit's action triggers the same road.
  QAction* open = file.qmenu()->actions().front();
  EXPECT_EQ(open->text(), "&Open");
  open->trigger();
  EXPECT_EQ(commands.ids.back(), 0x11u);
  EXPECT_EQ(static_cast<QWidget*>(static_cast<QMainWindow*>(frame->widget())->menuBar()), bar.widget());
}

TEST_F(WindowTest, AnItemTakenChangedAndPutBackShowsItsNewState) {
  HPopUpMenu popUp(frame.get());
  popUp.addItem(HMenuItem(5, "Sort ascending")).addItem(HMenuItem(6, "Sort descending"));
  HMenuItem item = popUp.menuItem(6);
  EXPECT_EQ(item.id(), 6u);
  EXPECT_FALSE(item.isChecked());
  // The setters change the local item; setMenuItem then carries check mark, text, information and
  // help id into the menu in one step, and into its action.
  item.setChecked().setText("Sort ~down").setInformationText("Newest first").setHelpId(77);
  popUp.setMenuItem(item);
  EXPECT_EQ(popUp.menuItem(6), item);
  QAction* action = popUp.qmenu()->actions().at(1);
  EXPECT_TRUE(action->isChecked());
  EXPECT_EQ(action->text(), "Sort &down");
  EXPECT_EQ(popUp.menuItem(99).id(), 0u) << "an unknown item comes back with id 0";
  // Putting back an item whose id the menu does not hold adds nothing: the count stays at 2.
  popUp.setMenuItem(HMenuItem(99, "nowhere"));
  EXPECT_EQ(popUp.numberOfItems(), 2u);
}

TEST_F(WindowTest, ASubmenuChangedWhileShownIsBackAsItWasWhenItEnds) {
  activate();
  HMenuBar bar(frame.get());
  HSubmenu& actions = bar.addSubmenu(HMenuItem(10, "~Actions"));
  actions.addItem(HMenuItem(11, "~Display")).addItem(HMenuItem(12, "~Delete")).addItem(HMenuItem(13, "~Print"));
  // A copy of all items before anything is shown; the later comparison covers order and state as
  // well as which items are there.
  const std::vector<HMenuItem> before = actions.items();
  Trimming handler;
  handler.handleEventsFor(frame.get());
  Commands commands;
  commands.handleEventsFor(frame.get());

  // Opening the menu asks the handler before the entries appear, so the changed items can be
  // checked as soon as it is visible.
  actions.qmenu()->popup(QPoint(20, 20));
  ASSERT_TRUE(waitFor([&] { return actions.qmenu()->isVisible(); }));
  EXPECT_FALSE(actions.hasItem(12));
  EXPECT_FALSE(actions.menuItem(11).isEnabled());
  EXPECT_TRUE(actions.hasItem(19));
  actions.highlightItem(13);
  // Choosing the item the handler added still sends its command: the undo waits for it.
  QAction* extra = actions.qmenu()->actions().back();
  // The menu is hidden before its action is triggered, so the command arrives when the menu has
  // already ended. The pointer is fetched earlier, because the undo takes item 19 out again.
  actions.qmenu()->hide();
  extra->trigger();
  // The undo comes later, from the event loop. Item 12 coming back is the sign that it has run;
  // comparing sooner would find the shortened menu.
  ASSERT_TRUE(waitFor([&] { return actions.hasItem(12); }));
  EXPECT_EQ(actions.items(), before);
  ASSERT_EQ(actions.qmenu()->actions().size(), 3);
  EXPECT_EQ(actions.qmenu()->actions().at(1)->text(), "&Delete");
  EXPECT_TRUE(actions.qmenu()->actions().at(0)->isEnabled());
  EXPECT_EQ(commands.ids, (std::vector<unsigned long>{19}));
  EXPECT_EQ(handler.log, (std::vector<std::string>{"showing 10", "selected 13", "ended 10"}));
}

// Takes out all but the first two items of submenu 10 as it is shown, as a window that offers
// only what the message at hand allows.
struct KeepingTwo : HMenuHandler {
  bool menuShowing(HMenuEvent&, HSubmenu& submenu) override {
    // Removes the ids 13 to 22. The test below fills the menu with 11 to 22, so twelve entries
    // become the two with ids 11 and 12.
    for (unsigned long item = 13; item < 13 + 10; ++item) submenu.removeItem(item);
    return true;
  }
};

// A menu that its showing makes shorter opens under its bar, where a bar low on the screen would
// have put the long one above it, by the pointer or the keyboard alike.
TEST_F(WindowTest, AMenuShortenedAsItIsShownOpensUnderItsBar) {
  HMenuBar bar(frame.get());
  HSubmenu& actions = bar.addSubmenu(HMenuItem(10, "~Message"));
  for (unsigned long item = 11; item < 13 + 10; ++item)
    actions.addItem(HMenuItem(item, ("Entry " + std::to_string(item)).c_str()));
  KeepingTwo handler;
  handler.handleEventsFor(frame.get());
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  // Measured before the first showing, while all twelve entries are there; the handler's cut comes
  // when the menu opens.
  const int full = actions.qmenu()->sizeHint().height();
  // Puts the frame's top half a full menu above the screen's lower edge, at least 150 pixels. With
  // a full height of 300 the long menu cannot fit below the bar, while two entries can.
  frame->moveSizeTo(
      HRectangle(HPoint(area.x() + 40, area.bottom() - std::max(full / 2, 150)), HSize(300, 80)));
  activate();
  auto* menuBar = static_cast<QMenuBar*>(bar.widget());
  const QRect item = menuBar->actionGeometry(actions.qmenu()->menuAction());
  // QRect's bottom is its last row of pixels, not the one after it, so the first row under the
  // entry is one further down.
  const int under = menuBar->mapToGlobal(item.bottomLeft()).y() + 1;
  // These two conditions give the test its meaning: the long menu must be too tall for the room
  // below and fit into the room above, or the toolkit would have no cause to open it upwards.
  ASSERT_GT(under + full, area.bottom() + 1) << "the whole menu would fit under the bar";
  ASSERT_GE(menuBar->mapToGlobal(item.topLeft()).y() - full, area.top())
      << "the whole menu would not fit above";

  for (const char* how : {"pointer", "Alt"}) {
    SCOPED_TRACE(how);
    // The mouse click and the activated menu bar entry open the menu by different ways in the
    // toolkit, and both must reckon with the shortened height.
    if (std::string(how) == "pointer")
      QTest::mouseClick(menuBar, Qt::LeftButton, Qt::NoModifier, item.center());
    else
      menuBar->setActiveAction(actions.qmenu()->menuAction());
    ASSERT_TRUE(waitFor([&] { return actions.qmenu()->isVisible(); }));
    testkit::processPending();
    EXPECT_EQ(actions.qmenu()->actions().size(), 2);
    EXPECT_EQ(actions.qmenu()->geometry().top(), under)
        << "the menu's top, with its bar's bottom at " << under - 1;
    EXPECT_LE(actions.qmenu()->geometry().bottom(), area.bottom());
    actions.qmenu()->hide();
    // Item 20 is one of those taken out. Waiting for its return lets the next round start from the
    // full menu.
    ASSERT_TRUE(waitFor([&] { return actions.hasItem(20); }));
  }
}

TEST_F(WindowTest, AcceleratorsSendCommandsALaterKeyReplacesAndKeysCanBeRemoved) {
  activate();
  auto* field = add<HEntryField>(200);
  field->setFocus();
  Commands commands;
  commands.handleEventsFor(frame.get());
  // The letter's case does not count in a combination: Ctrl with 'R' takes the place of Ctrl with
  // 'r', so command 41 remains and 0x34 is gone. Three calls leave two keys.
  frame->addAccelerator(HAccelerator(0x10034, 'r', HAccelerator::ctrl))
      .addAccelerator(HAccelerator(40, HKeyboardEvent::f5))
      .addAccelerator(HAccelerator(41, 'R', HAccelerator::ctrl));
  EXPECT_EQ(frame->accelerators().size(), 2u) << "the same combination replaces the earlier key";

  // Ctrl+R gives 41 and F5 gives 40. R without Ctrl is in no entry of the table, so it is typed
  // into the field as "r".
  QTest::keyClick(field->widget(), Qt::Key_R, Qt::ControlModifier);
  QTest::keyClick(field->widget(), Qt::Key_F5);
  QTest::keyClick(field->widget(), Qt::Key_R);
  EXPECT_EQ(commands.ids, (std::vector<unsigned long>{41, 40}));
  EXPECT_EQ(commands.sources.front(), HCommandEvent::accelerator);
  EXPECT_EQ(field->text(), "r") << "a key of no accelerator reaches the control";

  // The key combination decides what is removed; the command id, here 0, plays no part. Ctrl+R
  // then sends nothing, and the last two presses add just one more 40.
  frame->removeAccelerator(HAccelerator(0, 'r', HAccelerator::ctrl));
  commands.consume = false;
  CommandIds announced;
  frame->enableNotification();
  frame->addObserver(announced);
  QTest::keyClick(field->widget(), Qt::Key_R, Qt::ControlModifier);
  QTest::keyClick(field->widget(), Qt::Key_F5);
  EXPECT_EQ(commands.ids, (std::vector<unsigned long>{41, 40, 40}));
  EXPECT_EQ(announced.ids, (std::vector<long>{40})) << "unconsumed, the frame announces the command";
}

// Two kinds of change meet in one showing. What handlers do through the submenu they are given is
// undone at its end; what a command does through the menu bar must outlast that undo.
TEST_F(WindowTest, WhatTheMenuBarChangesWhileASubmenuIsShownStaysAfterItEnds) {
  activate();
  HMenuBar bar(frame.get());
  HSubmenu& actions = bar.addSubmenu(HMenuItem(10, "~Actions"));
  actions.addItem(HMenuItem(11, "~Display")).addItem(HMenuItem(12, "~Delete")).addItem(HMenuItem(13, "~Print"));
  actions.addSubmenu(HMenuItem(15, "~Sort")).addItem(HMenuItem(16, "Ascending"));
  actions.addItem(HMenuItem(14, "~Close"));
  Trimming trimming;  // removes 12, disables 11, adds 19, through the submenu
  trimming.handleEventsFor(frame.get());
  struct RemovesTheSubmenu : HMenuHandler {
    bool menuShowing(HMenuEvent&, HSubmenu& submenu) override {
      submenu.removeItem(15);
      // False lets the other menu handler have its turn too. Trimming returns true and was
      // attached earlier, so both get to change the menu because this one is asked first.
      return false;
    }
  } removesSort;
  removesSort.handleEventsFor(frame.get());
  // As a window's connection on the print command: the item stays disabled until printed.
  struct PrintDisables : HCommandHandler {
    explicit PrintDisables(HMenuBar& bar) : bar(bar) {}
    bool command(HCommandEvent& event) override {
      // Takes the item out as a copy, disables it and puts it back through the bar. The command
      // runs after the menu has hidden but before the undo, which must leave this change in place.
      if (event.commandId() == 13)
        bar.setMenuItem(bar.menuItem(13).setEnabled(false));
      bar.checkItem(11).removeItem(14);
      return true;
    }
    HMenuBar& bar;
  } printDisables(bar);
  printDisables.handleEventsFor(frame.get());

  actions.qmenu()->popup(QPoint(20, 20));
  ASSERT_TRUE(waitFor([&] { return actions.qmenu()->isVisible(); }));
  ASSERT_FALSE(actions.hasItem(15));
  // Without 12 and 15 the shown entries are 11, 13, 14 and 19, so index 1 is the print item 13.
  QAction* print = actions.qmenu()->actions().at(1);
  actions.qmenu()->hide();
  print->trigger();
  ASSERT_TRUE(waitFor([&] { return actions.hasItem(12); }));

  struct Case {
    unsigned long id;
    bool present, enabled, checked;
  };
  // Item 11 was disabled through the submenu and checked through the bar, so it ends enabled and
  // checked. 12 is back, 13 stays disabled, 14 stays gone, and 19 leaves with the showing.
  for (const Case& c : {Case{11, true, true, true}, Case{12, true, true, false}, Case{13, true, false, false},
                        Case{14, false, false, false}, Case{19, false, false, false}}) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(actions.hasItem(c.id), c.present);
    // For an id the menu does not hold, menuItem gives back an item with id 0, whose state would
    // say nothing about the case.
    if (!c.present) continue;
    EXPECT_EQ(actions.menuItem(c.id).isEnabled(), c.enabled);
    EXPECT_EQ(actions.menuItem(c.id).isChecked(), c.checked);
  }
  ASSERT_NE(actions.submenu(15), nullptr) << "a submenu taken out comes back whole";
  EXPECT_TRUE(actions.submenu(15)->hasItem(16));
  std::vector<unsigned long> order;
  for (const HMenuItem& item : actions.items()) order.push_back(item.id());
  // The menu began as 11, 12, 13, 15, 14. The items put back stand in their old places, and 14
  // alone is missing.
  EXPECT_EQ(order, (std::vector<unsigned long>{11, 12, 13, 15}));
  ASSERT_EQ(actions.qmenu()->actions().size(), 4);
  // The toolkit's menu must hold the submenu's own action again, not a new entry with the same
  // text, or it would open nothing.
  EXPECT_EQ(actions.qmenu()->actions().at(3), actions.submenu(15)->qmenu()->menuAction());
  EXPECT_FALSE(actions.qmenu()->actions().at(2)->isEnabled());
}

// The menu shows the key its frame's table gives the item's command; the entry's action carries
// the key, and one press is one command.
TEST_F(WindowTest, AMenuEntryShowsTheKeyOfItsFramesAcceleratorAndTheKeyFiresOnce) {
  activate();
  auto* field = add<HEntryField>(200);
  field->setFocus();
  Commands commands;
  commands.handleEventsFor(frame.get());
  frame->addAccelerator(HAccelerator(0x10021, HKeyboardEvent::f2));  // before the menu
  HMenuBar bar(frame.get());
  HSubmenu& file = bar.addSubmenu(HMenuItem(10, "~File"));
  // The table has 0x10021 and the item 0x20021; both are command 0x21 in the low 16 bits, so F2
  // belongs to this entry.
  file.addItem(HMenuItem(0x20021, "~Save")).addItem(HMenuItem(22, "~Check")).addItem(HMenuItem(23, "Cu~t"));
  frame->addAccelerator(HAccelerator(22, 'q', HAccelerator::ctrl))  // after it
      .addAccelerator(HAccelerator(23, HKeyboardEvent::deleteKey, HAccelerator::shift));
  // The list is read once and used to the end: later changes of text and key must show up in these
  // same actions.
  const QList<QAction*> actions = file.qmenu()->actions();
  ASSERT_EQ(actions.size(), 3);
  // In a Qt menu text, what follows the tab is drawn as the key in a column of its own.
  EXPECT_EQ(actions[0]->text(), "&Save\tF2");
  EXPECT_EQ(actions[1]->text(), "&Check\tCtrl+Q");
  EXPECT_EQ(actions[2]->text(), "Cu&t\tShift+Del");
  EXPECT_EQ(bar.widget()->actions().front()->text(), "&File") << "the menu bar's entry shows no key";
  EXPECT_EQ(actions[0]->shortcut(), QKeySequence(Qt::Key_F2)) << "the entry's action is the key's";
  EXPECT_EQ(actions[2]->shortcut(), QKeySequence(Qt::SHIFT | Qt::Key_Delete));

  // The key stands both in the frame's table and on the entry's action. Each press must still give
  // one command, so two presses make exactly two ids.
  QTest::keyClick(field->widget(), Qt::Key_F2);
  QTest::keyClick(field->widget(), Qt::Key_Q, Qt::ControlModifier);
  EXPECT_EQ(commands.ids, (std::vector<unsigned long>{0x21, 22}));

  file.setItemText(22, "Chec~k");
  EXPECT_EQ(actions[1]->text(), "Chec&k\tCtrl+Q") << "a new text keeps its key";
  frame->removeAccelerator(HAccelerator(0, 'q', HAccelerator::ctrl));
  EXPECT_EQ(actions[1]->text(), "Chec&k") << "a key taken out of the table goes from the menu";
}

namespace {
// Counts the presses of a key (not of its modifiers) that reach a widget (installed after the
// window's own filter, so asked before it).
struct KeyPresses : QObject {
  // Looks without taking part: false lets the event go on to the widget, so counting does not
  // change what the key does.
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == key)
      ++count;
    return false;
  }
  int key = 0;
  int count = 0;
};
} // namespace

// A key of the table is its command's, once, and never the control's own: the toolkit's shortcut
// takes it in the active frame before the control sees it; in a frame that is not the active
// window, or for an Alt letter (left to the mnemonics), the key press gives it; a disabled entry
// swallows its key.
TEST_F(WindowTest, AKeyOfTheTableIsItsCommandOnceAndNeverTheControls) {
  activate();
  auto* field = add<HEntryField>(200);
  field->setFocus();
  Commands commands;
  commands.handleEventsFor(frame.get());
  HMenuBar bar(frame.get());
  HSubmenu& edit = bar.addSubmenu(HMenuItem(10, "~Edit"));
  // Commands 23 and 24 have menu entries and 25 has none, so the Alt key below can reach its
  // command through the table alone.
  edit.addItem(HMenuItem(23, "Cu~t")).addItem(HMenuItem(24, "~Save"));
  frame->addAccelerator(HAccelerator(23, HKeyboardEvent::deleteKey, HAccelerator::shift))
      .addAccelerator(HAccelerator(24, HKeyboardEvent::f2))
      .addAccelerator(HAccelerator(25, 'N', HAccelerator::alt));
  KeyPresses presses;
  field->widget()->installEventFilter(&presses);

  struct Case {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    bool cutDisabled, otherWindowActive;
    std::vector<unsigned long> commands;
    // A count of 0 means the shortcut took the key before the field was sent a press; 1 means the
    // press arrived and the window's own handling turned it into the command.
    int pressesSeen;  // -1: the shortcut map may eat it, or the key press come
  };
  const Case cases[] = {
      {"a field's own Shift+Del is the table's", Qt::Key_Delete, Qt::ShiftModifier, false, false, {23}, 0},
      {"a disabled entry swallows its key", Qt::Key_Delete, Qt::ShiftModifier, true, false, {}, -1},
      {"an Alt letter comes from the key press", Qt::Key_N, Qt::AltModifier, false, false, {25}, 1},
      {"a frame that is not the active window", Qt::Key_F2, Qt::NoModifier, false, true, {24}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // All of the text is selected, so a key that reached the control would show: its own Shift+Del
    // would cut "abc", and a typed letter would replace it.
    field->setText("abc");
    field->selectRange(HRange(0, 3));
    // Set in every round, so the disabled entry of the second case does not carry over into the
    // third.
    edit.enableItem(23, !c.cutDisabled);
    QWidget other;
    if (c.otherWindowActive) {
      other.show();
      other.activateWindow();
      // Until the other window is really active the frame's shortcut could still take F2, and the
      // case would test the same road as the first.
      ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    }
    commands.ids.clear();
    presses.key = c.key;
    presses.count = 0;
    QTest::keyClick(field->widget(), c.key, c.modifiers);
    EXPECT_EQ(commands.ids, c.commands);
    if (c.pressesSeen >= 0) {
      EXPECT_EQ(presses.count, c.pressesSeen);
    }
    EXPECT_EQ(field->text(), "abc") << "the control did not take the key";
    if (c.otherWindowActive) {
      // Gives the active window and the focus back to the frame and its field, which the next
      // round would count on.
      other.hide();
      activate();
      field->setFocus();
    }
  }
}
