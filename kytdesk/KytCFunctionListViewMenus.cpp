// The function list window's menu bar and container pop-up menu: what they offer each time they
// open, and what their entries do.
#include <kytdesk/KytCFunctionListView.h>

#include <kytdesk/KytCLogonView.h>

#include <kytsvc/KytCMenuEntry.h>
#include <kytsvc/ResourceTexts.h>

#include <algorithm>

namespace {

using CnrObj = KytCFunctionListViewContainerFunctionListCnrObj;
using View = KytCFunctionListView;

using kytsvc::resourceText;

// An entry with its text, its information text (the text before it) and its help panel.
HMenuItem entry(unsigned long id, unsigned long text, unsigned long help) { return kytcMenuEntry(id, text, help); }

// A null object or one of another type counts as having no keys.
bool hasKeys(HCnrObj* object) {
  auto* function = dynamic_cast<CnrObj*>(object);
  return function && !function->entry()->keys().isEmpty();
}

} // namespace

// Each row holds an offset from the view's id, a text id and a help panel id; a text of 0 marks a
// separator. buildMenus fills the pop-up menu from the rows, and the menu handler uses the row
// index for its present_ flags as well, so the table and the handler's entries constant must
// change together.
const std::array<View::PopUpEntry, KytCFunctionListViewContainerMenuHandler::entries>& View::popUpEntries() {
  static const std::array<PopUpEntry, KytCFunctionListViewContainerMenuHandler::entries> table = {{
      {popUpOpen, 1264, 1311}, {popUpFind, 1266, 1308}, {47, 0, 0}, {popUpSelectAll, 1268, 1314},
      {popUpDeselectAll, 1270, 1306}, {popUpMinimizeAll, 1272, 1309}, {popUpRestoreAll, 1274, 1312},
      {popUpCloseAll, 1276, 1301}, {53, 0, 0}, {popUpMinimizeSelected, 1278, 1310},
      {popUpRestoreSelected, 1280, 1313}, {popUpCloseSelected, 1282, 1302},
  }};
  return table;
}

// Item ids are the view's id plus an offset, which menuCommand takes off again. An item added here
// needs its offset in that switch to have an effect.
void KytCFunctionListView::buildMenus() {
  const unsigned long base = id();
  menuBar_ = std::make_unique<HMenuBar>(this);
  HSubmenu& first = menuBar_->addSubmenu(entry(base + firstMenu, 1228, 1318));
  first.addItem(entry(base + closeItem, 1238, 1303));
  first.addItem(entry(base + settingsItem, 1240, 1315));
  first.addSeparator(base + 28);
  first.addItem(entry(base + exitItem, 1242, 1317));
  HSubmenu& functions = menuBar_->addSubmenu(entry(base + functionsMenu, 1230, 1319));
  functions.addItem(entry(base + openItem, 1244, 1311));
  functions.addItem(entry(base + findItem, 1246, 1308));
  functions.addSeparator(base + 33);
  functions.addItem(entry(base + minimizeSelectedItem, 1248, 1310));
  functions.addItem(entry(base + restoreSelectedItem, 1250, 1313));
  functions.addItem(entry(base + closeSelectedItem, 1252, 1302));
  HSubmenu& view = menuBar_->addSubmenu(entry(base + viewMenu, 1232, 1320));
  HSubmenu& sort = view.addSubmenu(entry(base + sortMenu, 1260, 1323));
  sort.addItem(entry(base + ascendingItem, 1284, 1316));
  sort.addItem(entry(base + descendingItem, 1286, 1305));
  view.addItem(entry(base + refreshItem, 1262, 1324));
  HSubmenu& windows = menuBar_->addSubmenu(entry(base + windowsMenu, 1234, 1321));
  windows.addItem(entry(base + minimizeAllItem, 1254, 1309));
  windows.addItem(entry(base + restoreAllItem, 1256, 1312));
  windows.addItem(entry(base + closeAllItem, 1258, 1301));
  HSubmenu& help = menuBar_->addSubmenu(entry(base + helpMenu, 1236, 1322));
  help.addItem(entry(base + generalHelpItem, 1288, 14510));
  help.addSeparator(base + 63);
  help.addItem(entry(base + helpIndexItem, 1290, 14520));
  help.addItem(entry(base + usingHelpItem, 1292, 14530));
  help.addItem(entry(base + keysHelpItem, 1294, 14540));
  help.addSeparator(base + 67);
  // This id is used as it stands, without the view's base, unlike those of the other entries.
  help.addItem(HMenuItem(productInformationItem, resourceText(1296)).setInformationText(resourceText(1295)));
  // F5 sends the same command as the refresh item and so ends in the same case of menuCommand.
  addAccelerator(HAccelerator(base + refreshItem, HKeyboardEvent::f5));

  popUp_ = std::make_unique<HPopUpMenu>(&container_);
  for (const PopUpEntry& e : popUpEntries())
    if (e.text)
      popUp_->addItem(entry(base + e.offset, e.text, e.help));
    else
      popUp_->addSeparator(base + e.offset);
  container_.setPopUpMenu(popUp_.get());
  // Comes last because the sort items must exist before one of them can be checked.
  checkSortItems();
}

// Exactly one of the two items is checked, following sortOrder_. Without a menu bar the call does
// nothing, so it may come before buildMenus.
void KytCFunctionListView::checkSortItems() {
  if (!menuBar_)
    return;
  menuBar_->checkItem(id() + ascendingItem, sortOrder_.value());
  menuBar_->checkItem(id() + descendingItem, !sortOrder_.value());
}

bool KytCFunctionListView::menuCommand(unsigned long command) {
  // Only the low 16 bits of the view's id are taken off: with an id of 0x12345, command 0x2348
  // gives offset 3. A command below that base wraps to a very large value, not a negative one.
  const unsigned long offset = command - (id() & 0xFFFF);
  // Used for the menu bar's commands on the selection. The pop-up commands set their action
  // without this reset, because makePopUpMenu has just put the cursor on the object under the
  // pointer.
  auto selected = [this](UserAction action) {
    resetContainerCursor();
    setUserAction(action);
  };
  switch (offset) {
  case closeItem: close(); break;
  case settingsItem: setUserAction(Settings); break;
  case exitItem: KytCLogonView::abortApplication(false); break;
  case openItem: selected(OpenSelected); break;
  case findItem: selected(FindInSelected); break;
  case minimizeSelectedItem: selected(MinimizeSelected); break;
  case restoreSelectedItem: selected(RestoreSelected); break;
  case closeSelectedItem: selected(CloseSelected); break;
  case ascendingItem:
    sortFunctionListSequence(1);
    sortOrder_.setValue(true);
    break;
  case descendingItem:
    sortFunctionListSequence(0);
    sortOrder_.setValue(false);
    break;
  // The filter and status line are brought up to date with the entries at hand before the list is
  // requested again.
  case refreshItem:
    filterFunctionListContainer(container_, filter_, filterCounter_);
    buildStatusLine();
    retrieveFunctionList();
    break;
  // The actions on all windows do not depend on selection or cursor, so bar and pop-up share one
  // case.
  case minimizeAllItem: case popUpMinimizeAll: setUserAction(MinimizeAll); break;
  case restoreAllItem: case popUpRestoreAll: setUserAction(RestoreAll); break;
  case closeAllItem: case popUpCloseAll: setUserAction(CloseAll); break;
  case generalHelpItem: helpWindow_.show(HHelpWindow::general); break;
  case helpIndexItem: helpWindow_.show(HHelpWindow::index); break;
  case usingHelpItem: helpWindow_.show(HHelpWindow::helpOnHelp); break;
  case keysHelpItem: helpWindow_.show(HHelpWindow::keys); break;
  case popUpOpen: setUserAction(OpenSelected); break;
  case popUpFind: setUserAction(FindInSelected); break;
  case popUpSelectAll: processSelectAllFunctionListContainer(); break;
  case popUpDeselectAll: processDeselectAllFunctionListContainer(); break;
  case popUpMinimizeSelected: setUserAction(MinimizeSelected); break;
  case popUpRestoreSelected: setUserAction(RestoreSelected); break;
  case popUpCloseSelected: setUserAction(CloseSelected); break;
  default: return false;
  }
  return true;
}

bool KytCFunctionListViewMenuHandler::menuShowing(HMenuEvent&, HSubmenu& submenu) {
  const unsigned long base = view_.id();
  KytCFunctionListContainer& container = view_.functionContainer();
  if (submenu.id() == base + View::functionsMenu) {
    bool open = false, find = false, inUse = false;
    const std::vector<HCnrObj*> selected = container.selectedObjects();
    // An empty list or selection leaves all three flags false: open and find are removed, and the
    // window items disabled.
    if (!view_.functionListSequence().empty() && !selected.empty()) {
      for (HCnrObj* object : selected) {
        inUse = inUse || object->isInUse();
        if (!object->isHidden())
          open = find = true;
      }
      // A second pass is needed because the first sets find for each visible object. In a single
      // loop, a keyless object followed by a visible one would end with find true. One selected
      // object without keys, hidden or not, is enough to drop find.
      for (HCnrObj* object : selected)
        if (!hasKeys(object))
          find = false;
    }
    if (!open)
      submenu.removeItem(base + View::openItem);
    if (!find)
      submenu.removeItem(base + View::findItem);
    for (unsigned long item : {View::minimizeSelectedItem, View::restoreSelectedItem, View::closeSelectedItem})
      submenu.enableItem(base + item, inUse);
  } else if (submenu.id() == base + View::windowsMenu) {
    // Here any object in use counts, selected or not.
    const bool opened = !container.inUseObjects().empty();
    for (unsigned long item : {View::minimizeAllItem, View::restoreAllItem, View::closeAllItem})
      submenu.enableItem(base + item, opened);
  }
  return false;
}

bool KytCFunctionListViewContainerMenuHandler::makePopUpMenu(HMenuEvent& event) {
  HMenu* menu = event.menu();
  if (!menu)
    return false;
  const unsigned long base = view_.id();
  const auto& table = View::popUpEntries();
  // Takes out what the previous opening added, as noted in present_; without this the entries
  // would be doubled.
  for (std::size_t i = 0; i < entries; ++i)
    if (present_[i])
      menu->removeItem(base + table[i].offset);
  present_.fill(false);
  // Entries go to the end of the menu, so the order of the calls is the order shown. The
  // separators' offsets are not asked for, so the rebuilt menu has none.
  auto add = [&](unsigned long offset) {
    for (std::size_t i = 0; i < entries; ++i)
      if (table[i].offset == offset) {
        menu->addItem(entry(base + offset, table[i].text, table[i].help));
        present_[i] = true;
      }
  };
  KytCFunctionListContainer& container = view_.functionContainer();
  object_ = container.objectUnderPointer();
  if (object_) {
    container.setCursor(object_);
    // A click inside the selection concerns the whole selection; a click on an unselected object
    // concerns that object alone, and the selection stays out of it.
    const std::vector<HCnrObj*> considered =
        object_->isSelected() ? container.selectedObjects() : std::vector<HCnrObj*>{object_};
    bool inUse = false;
    open_ = find_ = false;
    for (HCnrObj* object : considered) {
      inUse = inUse || object->isInUse();
      if (!object->isHidden())
        open_ = find_ = true;
    }
    // The same rule as in the menu bar: one object without keys withdraws find for the whole
    // group, after the first loop has finished.
    for (HCnrObj* object : considered)
      if (!hasKeys(object))
        find_ = false;
    if (open_)
      add(View::popUpOpen);
    if (find_)
      add(View::popUpFind);
    if (inUse)
      for (unsigned long offset : {View::popUpMinimizeSelected, View::popUpRestoreSelected, View::popUpCloseSelected})
        add(offset);
  } else {
    const bool inUse = !container.inUseObjects().empty();
    const std::size_t selected = container.selectedObjects().size();
    // With five objects, none selected offers only select all, two selected offer both entries,
    // and five offer only deselect all. One selected object gets both entries even when it is the
    // only one in the list.
    if (selected == 0) {
      add(View::popUpSelectAll);
    } else if (selected == 1 || selected != container.objectCount()) {
      add(View::popUpSelectAll);
      add(View::popUpDeselectAll);
    } else {
      add(View::popUpDeselectAll);
    }
    if (inUse)
      for (unsigned long offset : {View::popUpMinimizeAll, View::popUpRestoreAll, View::popUpCloseAll})
        add(offset);
  }
  // True when no entry was added, for example when the considered objects are all hidden and none
  // is in use.
  return std::none_of(present_.begin(), present_.end(), [](bool on) { return on; });
}
