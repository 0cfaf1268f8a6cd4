// The function list window's menu bar and container pop-up menu: what they offer each time they
// open, and what their entries do.
#include <kytdesk/KytCFunctionListView.h>

#include <kytdesk/KytCLogonView.h>

#include <kytsvc/KytCCommands.h>
#include <kytsvc/KytCHelpMenu.h>
#include <kytsvc/KytCMenuEntry.h>

#include <algorithm>

namespace {

using CnrObj = KytCFunctionListViewContainerFunctionListCnrObj;
using View = KytCFunctionListView;

// An entry with its text, its information text (the text before it) and its help panel.
HMenuItem entry(unsigned long id, unsigned long text, unsigned long help) { return kytcMenuEntry(id, text, help); }

bool hasKeys(HCnrObj* object) {
  auto* function = dynamic_cast<CnrObj*>(object);
  return function && !function->entry()->keys().isEmpty();
}

} // namespace

const std::array<View::PopUpEntry, KytCFunctionListViewContainerMenuHandler::entries>& View::popUpEntries() {
  static const std::array<PopUpEntry, KytCFunctionListViewContainerMenuHandler::entries> table = {{
      {popUpOpen, 1264, 1311}, {popUpFind, 1266, 1308}, {47, 0, 0}, {popUpSelectAll, 1268, 1314},
      {popUpDeselectAll, 1270, 1306}, {popUpMinimizeAll, 1272, 1309}, {popUpRestoreAll, 1274, 1312},
      {popUpCloseAll, 1276, 1301}, {53, 0, 0}, {popUpMinimizeSelected, 1278, 1310},
      {popUpRestoreSelected, 1280, 1313}, {popUpCloseSelected, 1282, 1302},
  }};
  return table;
}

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
  addHelpMenu(*menuBar_, entry(base + helpMenu, 1236, 1322), base,
              {helpItems(), false, {1288, 1290, 1292, 1294, 1296}, false});
  addAccelerator(HAccelerator(base + refreshItem, HKeyboardEvent::f5));

  popUp_ = std::make_unique<HPopUpMenu>(&container_);
  for (const PopUpEntry& e : popUpEntries())
    if (e.text)
      popUp_->addItem(entry(base + e.offset, e.text, e.help));
    else
      popUp_->addSeparator(base + e.offset);
  container_.setPopUpMenu(popUp_.get());
  checkSortItems();
}

void KytCFunctionListView::checkSortItems() {
  if (!menuBar_)
    return;
  menuBar_->checkItem(id() + ascendingItem, sortOrder_.value());
  menuBar_->checkItem(id() + descendingItem, !sortOrder_.value());
}

KytCHelpItems KytCFunctionListView::helpItems() { return {helpIndexItem, generalHelpItem, usingHelpItem, keysHelpItem}; }

bool KytCFunctionListView::menuCommand(unsigned long command) {
  // The menu bar's entries act on the selection, not on the object under the cursor.
  auto selected = [](UserAction action) {
    return [action](View& view) {
      view.resetContainerCursor();
      view.setUserAction(action);
    };
  };
  auto act = [](UserAction action) { return [action](View& view) { view.setUserAction(action); }; };
  static const KytCCommands<View> commands = KytCCommands<View>{
      {closeItem, [](View& view) { view.close(); }},
      {settingsItem, act(Settings)},
      {exitItem, [](View&) { KytCLogonView::abortApplication(false); }},
      {openItem, selected(OpenSelected)},
      {findItem, selected(FindInSelected)},
      {minimizeSelectedItem, selected(MinimizeSelected)},
      {restoreSelectedItem, selected(RestoreSelected)},
      {closeSelectedItem, selected(CloseSelected)},
      {ascendingItem,
       [](View& view) {
         view.sortFunctionListSequence(1);
         view.sortOrder_.setValue(true);
       }},
      {descendingItem,
       [](View& view) {
         view.sortFunctionListSequence(0);
         view.sortOrder_.setValue(false);
       }},
      {refreshItem,
       [](View& view) {
         view.filterFunctionListContainer(view.container_, view.filter_, view.filterCounter_);
         view.buildStatusLine();
         view.retrieveFunctionList();
       }},
      {minimizeAllItem, act(MinimizeAll)},
      {popUpMinimizeAll, act(MinimizeAll)},
      {restoreAllItem, act(RestoreAll)},
      {popUpRestoreAll, act(RestoreAll)},
      {closeAllItem, act(CloseAll)},
      {popUpCloseAll, act(CloseAll)},
      {popUpOpen, act(OpenSelected)},
      {popUpFind, act(FindInSelected)},
      {popUpSelectAll, &View::processSelectAllFunctionListContainer},
      {popUpDeselectAll, &View::processDeselectAllFunctionListContainer},
      {popUpMinimizeSelected, act(MinimizeSelected)},
      {popUpRestoreSelected, act(RestoreSelected)},
      {popUpCloseSelected, act(CloseSelected)},
  }.withHelp(helpItems(), [](View& view) { return &view.helpWindow_; });
  return commands.run(*this, id(), command);
}

bool KytCFunctionListViewMenuHandler::menuShowing(HMenuEvent&, HSubmenu& submenu) {
  const unsigned long base = view_.id();
  KytCFunctionListContainer& container = view_.functionContainer();
  if (submenu.id() == base + View::functionsMenu) {
    bool open = false, find = false, inUse = false;
    const std::vector<HCnrObj*> selected = container.selectedObjects();
    if (!view_.functionListSequence().empty() && !selected.empty()) {
      for (HCnrObj* object : selected) {
        inUse = inUse || object->isInUse();
        if (!object->isHidden())
          open = find = true;
      }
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
  for (std::size_t i = 0; i < entries; ++i)
    if (present_[i])
      menu->removeItem(base + table[i].offset);
  present_.fill(false);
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
    const std::vector<HCnrObj*> considered =
        object_->isSelected() ? container.selectedObjects() : std::vector<HCnrObj*>{object_};
    bool inUse = false;
    open_ = find_ = false;
    for (HCnrObj* object : considered) {
      inUse = inUse || object->isInUse();
      if (!object->isHidden())
        open_ = find_ = true;
    }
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
  return std::none_of(present_.begin(), present_.end(), [](bool on) { return on; });
}
