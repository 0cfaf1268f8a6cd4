// The function window's menu bar and pop-up menu, and the two handlers that trim them each
// time they are about to show.
#include <kytdesk/KytCFunctionViewHandlers.h>

#include <kytdesk/KytCFunctionView.h>

#include <kytconn/KytAPIUser.h>
#include <kytsvc/KytCHelpMenu.h>
#include <kytsvc/KytCMenuEntry.h>
#include <kytsvc/KytCObjectTrace.h>
#include <kytsvc/ResourceTexts.h>

#include <algorithm>

namespace {

using View = KytCFunctionView;
using Allowed = KytCFunctionViewAllowedActions;
using CnrObj = KytCFunctionViewContainerMessageListCnrObj;

using kytsvc::resourceText;

// Builds the menu bar and the pop-up menu from item tables and fits them to the messages concerned
// when they are about to show. An item's id is the window's id plus an offset, which lets the
// handlers find items by offset alone. Both handlers switch their action flags on and let judge
// clear what the messages' functions do not permit. The menu bar handler then removes or disables
// items, while the pop-up handler empties its menu and adds the permitted items afresh, with
// present_ recording what the menu holds.
struct ItemSpec {
  unsigned long offset;
  unsigned long text;
  unsigned long help;
};

// The message menu's action items and the flag that governs each.
struct ActionItem {
  unsigned long offset;
  Allowed::Flag flag;
};
// trimMessageMenu walks this table twice: to remove what is not allowed, and to disable what is
// left when nothing is selected. An action item without a row here would escape both passes.
constexpr ActionItem messageMenuActions[] = {
    {View::displayItem, Allowed::display},     {View::editItem, Allowed::edit},
    {View::retypeItem, Allowed::retype},       {View::authorizeItem, Allowed::authorize},
    {View::deleteItem, Allowed::remove},       {View::dispatchItem, Allowed::dispatch},
    {View::printItem, Allowed::print},         {View::printLocalItem, Allowed::printLocal},
    {View::moveToItem, Allowed::moveTo},       {View::authenticateItem, Allowed::authenticate},
    {View::authenticateFailedItem, Allowed::markFailed}};

// Rows are found by offset, so their order is free. buildMenus and add use the row they get
// without a test, so each offset they ask for needs one.
constexpr ItemSpec popUpItems[] = {
    {View::popUpDisplay, 1659, 1709},          {View::popUpEdit, 1661, 1710},
    {View::popUpRetype, 1663, 1719},           {View::popUpAuthorize, 1665, 1701},
    {View::popUpDelete, 1667, 1707},           {View::popUpDispatch, 1669, 1708},
    {View::popUpPrint, 1671, 1705},            {View::popUpPrintLocal, 1673, 1730},
    {View::popUpMoveTo, 1675, 1715},           {View::popUpAuthenticate, 1677, 1731},
    {View::popUpAuthenticateFailed, 1679, 1732}, {View::popUpSelectAll, 1681, 1728},
    {View::popUpDeselectAll, 1683, 1729},      {View::popUpMinimizeAll, 1685, 1713},
    {View::popUpRestoreAll, 1687, 1717},       {View::popUpCloseAll, 1689, 1717},
    {View::popUpMinimizeSelected, 1691, 1714}, {View::popUpRestoreSelected, 1693, 1718},
    {View::popUpCloseSelected, 1695, 1703}};

// Gives null for an offset without a row, such as a separator; buildMenus deals with the
// separators before it looks here.
const ItemSpec* popUpSpec(unsigned long offset) {
  for (const ItemSpec& spec : popUpItems)
    if (spec.offset == offset)
      return &spec;
  return nullptr;
}

// The property word of each flag.
constexpr std::pair<const char*, Allowed::Flag> propertyWords[] = {
    {"Display", Allowed::display},   {"Display", Allowed::printLocal},  {"Dispatch", Allowed::dispatch},
    {"Edit", Allowed::edit},         {"Retype", Allowed::retype},       {"CorrectInc", Allowed::authorize},
    {"Delete", Allowed::remove},     {"RoutePrint", Allowed::print},    {"MoveTo", Allowed::moveTo},
    {"ManualAuth", Allowed::authenticate}, {"ManualAuth", Allowed::markFailed}};

// Gives null for an object of another class, which judge then passes over.
const CnrObj* asMessage(const HCnrObj* object) { return dynamic_cast<const CnrObj*>(object); }

bool anyInUse(KytCFunctionView& view) { return !view.messageListContainer().inUseObjects().empty(); }

} // namespace

KytCHelpItems KytCFunctionView::helpItems() { return {helpIndexItem, generalHelpItem, usingHelpItem, keysHelpItem}; }

// The window's id is the base of the item ids, and menuShowing subtracts it again to tell the
// submenus apart. With an id of 1000, an item at offset 20 gets 1020.
void KytCFunctionView::buildMenus() {
  const unsigned long n = id();
  menuBar_ = std::make_unique<HMenuBar>(this);
  auto item = [n](unsigned long offset, unsigned long text, unsigned long helpId) {
    return kytcMenuEntry(n + offset, text, helpId);
  };
  HSubmenu& message = menuBar_->addSubmenu(item(messageMenu, 1647, 1723));
  const ItemSpec messageItems[] = {
      {displayItem, 1703, 1709},   {editItem, 1705, 1710},        {retypeItem, 1707, 1719},
      {authorizeItem, 1709, 1701}, {deleteItem, 1711, 1707},      {dispatchItem, 1713, 1708},
      {printItem, 1715, 1705},     {printLocalItem, 1717, 1730},  {moveToItem, 1719, 1715},
      {authenticateItem, 1721, 1731}, {authenticateFailedItem, 1723, 1732}};
  for (const ItemSpec& spec : messageItems)
    message.addItem(item(spec.offset, spec.text, spec.help));
  message.addSeparator(n + messageSeparator);
  message.addItem(item(minimizeSelectedItem, 1725, 1714));
  message.addItem(item(restoreSelectedItem, 1727, 1718));
  message.addItem(item(closeSelectedItem, 1729, 1703));
  HSubmenu& view = menuBar_->addSubmenu(item(viewMenu, 1649, 1724));
  HSubmenu& sort = view.addSubmenu(item(sortMenu, 1655, 1727));
  sort.addItem(item(ascendingItem, 1731, 1720));
  sort.addItem(item(descendingItem, 1733, 1721));
  view.addItem(item(refreshItem, 1657, 1716));
  HSubmenu& windows = menuBar_->addSubmenu(item(windowsMenu, 1651, 1725));
  windows.addItem(item(minimizeAllItem, 1697, 1713));
  windows.addItem(item(restoreAllItem, 1699, 1717));
  windows.addItem(item(closeAllItem, 1701, 1702));
  addHelpMenu(*menuBar_, item(helpMenu, 1653, 1726), n, {helpItems(), false, {1735, 1737, 1739, 1741, 1743}, false});
  // The key carries the id of the refresh item, so F5 and the menu choice raise the same command.
  addAccelerator(HAccelerator(n + refreshItem, HKeyboardEvent::f5));

  // Full at first; the first request rebuilds it. Its texts are shown as they stand.
  popUp_ = std::make_unique<HPopUpMenu>(&container_);
  // Relies on the pop-up offsets being consecutive, with the two separators inside the range.
  for (unsigned long offset = popUpDisplay; offset <= popUpCloseSelected; ++offset) {
    if (offset == popUpSeparator1 || offset == popUpSeparator2) {
      popUp_->addSeparator(n + offset);
      continue;
    }
    const ItemSpec* spec = popUpSpec(offset);
    popUp_->addItem(HMenuItem(n + offset, resourceText(spec->text)).setHelpId(spec->help));
    // The pop-up items go into the help table by their full id, paired with the same help number
    // the item itself carries.
    helpTable_.insert(KytCHelpHandler::HelpPair(n + offset, spec->help));
  }
  container_.setPopUpMenu(popUp_.get());
}

// Clears flags and sets none, so calls for several functions leave what they have in common. If
// one function has Display and Edit and the next just Display, then display and printLocal stay
// on. A null function clears every flag in the table.
void KytCFunctionViewAllowedActions::analyzeFunctionProperties(const KytAPIFunctionListEntry* function) {
  for (const auto& [word, flag] : propertyWords)
    if (!function || !function->properties().containsKey(HString(word)))
      on_[flag] = false;
}

// Expects the flags to be set beforehand, as it can just clear them. Properties are looked up once
// per function id, however many messages share it, while the sequential operation mark belongs to
// the single message.
void KytCFunctionViewAllowedActions::judge(KytCFunctionView& view, const std::vector<HCnrObj*>& messages, Menu menu,
                                            bool* inUse) {
  KytAPIUser* user = view.user();
  std::set<HString> analysed;
  const KytAPIListOfFunctionEntries* functions = user ? &user->functions() : nullptr;
  const std::size_t count = functions ? functions->numberOfElements() : 0;
  for (HCnrObj* object : messages) {
    const CnrObj* message = asMessage(object);
    if (!message)
      continue;
    const HString& id = message->entry()->functionId();
    const KytAPIFunctionListEntry* function = functions ? functions->locate(id) : nullptr;
    // The two menus stop at different points once as many functions were analysed as the user has.
    // With two functions and messages of F1, F2 and F1, the menu bar leaves the third message
    // unread; the pop-up still applies its sequential operation mark and then stops.
    if (menu == menuBar && analysed.size() == count)
      break;
    if (!message->entry()->isSequentialOperationAllowed()) {
      on_[authorize] = false;
      on_[retype] = false;
    }
    if (menu == popUp && analysed.size() == count)
      break;
    // insert reports false for an id already in the set, which skips the property scan for further
    // messages of that function.
    if (analysed.insert(id).second) {
      analyzeFunctionProperties(function);
      if (inUse && object->isInUse())
        *inUse = true;
    }
  }
}

// Raised by each construction and not lowered by the destructor, so a number is not given out
// again and the trace can pair a handler's two records.
unsigned long KytCFunctionViewMenuHandler::classCounter_ = 0;

KytCFunctionViewMenuHandler::KytCFunctionViewMenuHandler(KytCFunctionView* view)
    : view_(view), instanceNumber_(++classCounter_) {
  KytCObjectTrace::write(KytCObjectTrace::created, classId, instanceNumber_);
}

KytCFunctionViewMenuHandler::~KytCFunctionViewMenuHandler() {
  KytCObjectTrace::write(KytCObjectTrace::destroyed, classId, instanceNumber_);
}

bool KytCFunctionViewMenuHandler::menuShowing(HMenuEvent&, HSubmenu& submenu) {
  const unsigned long n = view_->id();
  // Subtracting the window's id leaves the plain offset, so the cases hold for any window; a
  // submenu without a case is shown as it is.
  switch (submenu.id() - n) {
  case View::messageMenu:
    trimMessageMenu(submenu);
    break;
  case View::windowsMenu:
    if (!anyInUse(*view_))
      for (unsigned long offset : {View::minimizeAllItem, View::restoreAllItem, View::closeAllItem})
        submenu.enableItem(n + offset, false);
    break;
  case View::viewMenu:
    if (anyInUse(*view_)) {
      submenu.enableItem(n + View::refreshItem, false);
      submenu.enableItem(n + View::sortMenu, false);
    }
    break;
  default:
    break;
  }
  return true;
}

// Works in two stages: actions that the functions do not permit are removed, and those that are
// permitted but do not suit the present selection stay visible and are disabled.
void KytCFunctionViewMenuHandler::trimMessageMenu(HSubmenu& submenu) {
  const unsigned long n = view_->id();
  KytCMessageListContainer& container = view_->messageListContainer();
  const std::vector<HCnrObj*> selected = container.selectedObjects();
  bool inUse = false;
  if (view_->messageListSequence().empty()) {
    // Without messages there is no function to judge by, so the action items are all removed.
    setAll(false);
  } else {
    setAll(true);
    // These two need exactly one message. Clearing the flags removes the items, unlike the other
    // single-message actions, which are disabled further down.
    if (selected.size() != 1) {
      clear(authenticate);
      clear(markFailed);
    }
    if (!selected.empty())
      judge(*view_, selected, menuBar, &inUse);
    else
      judge(*view_, container.objects(), menuBar);
  }
  for (const ActionItem& action : messageMenuActions)
    if (!allowed(action.flag))
      submenu.removeItem(n + action.offset);
  constexpr unsigned long windowItems[] = {View::minimizeSelectedItem, View::restoreSelectedItem,
                                           View::closeSelectedItem};
  auto disable = [&](unsigned long offset) {
    // The item may be gone after the removal above, so its presence is tested before it is
    // disabled.
    if (submenu.hasItem(n + offset))
      submenu.enableItem(n + offset, false);
  };
  if (selected.empty()) {
    for (const ActionItem& action : messageMenuActions)
      disable(action.offset);
  } else if (selected.size() > 1) {
    // These work on one message at a time. With three selected, delete, print, local print and
    // move remain usable if they are permitted.
    for (unsigned long offset : {View::displayItem, View::dispatchItem, View::editItem, View::authorizeItem,
                                 View::retypeItem})
      disable(offset);
  }
  if (selected.empty() || !inUse)
    for (unsigned long offset : windowItems)
      disable(offset);
}

unsigned long KytCFunctionViewContainerMenuHandler::classCounter_ = 0;

KytCFunctionViewContainerMenuHandler::KytCFunctionViewContainerMenuHandler(KytCFunctionView* view)
    : view_(view), instanceNumber_(++classCounter_) {
  // buildMenus puts in the full set of items, so the record starts full and the first request
  // takes them out.
  present_.fill(true);
  KytCObjectTrace::write(KytCObjectTrace::created, classId, instanceNumber_);
}

KytCFunctionViewContainerMenuHandler::~KytCFunctionViewContainerMenuHandler() {
  KytCObjectTrace::write(KytCObjectTrace::destroyed, classId, instanceNumber_);
}

// Every addition after the first build has to go through here, once per offset: makePopUpMenu
// removes what present_ marks, and removes it once. An item added past it would stay in the menu.
void KytCFunctionViewContainerMenuHandler::add(unsigned long offset) {
  const ItemSpec* spec = popUpSpec(offset);
  view_->popUpMenu().addItem(HMenuItem(view_->id() + offset, resourceText(spec->text)).setHelpId(spec->help));
  present_[offset - firstItem] = true;
}

// Rebuilds the pop-up for the place it was asked for: on empty ground it offers selection and
// window items, on a message also the actions permitted.
bool KytCFunctionViewContainerMenuHandler::makePopUpMenu(HMenuEvent&) {
  HPopUpMenu& menu = view_->popUpMenu();
  // Clears out the last build by its record, so no removal is tried for an item that is not in the
  // menu.
  for (unsigned long offset = firstItem; offset <= lastItem; ++offset)
    if (present_[offset - firstItem])
      menu.removeItem(view_->id() + offset);
  present_.fill(false);
  KytCMessageListContainer& container = view_->messageListContainer();
  object_ = container.objectUnderPointer();
  const std::vector<HCnrObj*> selected = container.selectedObjects();
  const bool allSelected = !selected.empty() && selected.size() == container.shownObjectCount();
  auto selectionItems = [&](std::size_t count) {
    // With 40 shown and 40 selected just the deselect item appears; with 3 of 40 both do, and with
    // none just the select item.
    if (count > 1 && allSelected) {
      add(View::popUpDeselectAll);
      return;
    }
    add(View::popUpSelectAll);
    if (count >= 1)
      add(View::popUpDeselectAll);
  };
  auto allWindows = [&] {
    for (unsigned long offset : {View::popUpMinimizeAll, View::popUpRestoreAll, View::popUpCloseAll})
      add(offset);
  };
  auto selectedWindows = [&] {
    for (unsigned long offset : {View::popUpMinimizeSelected, View::popUpRestoreSelected, View::popUpCloseSelected})
      add(offset);
  };
  bool inUse = false;
  if (!object_) {
    inUse = anyInUse(*view_);
    selectionItems(selected.size());
    if (inUse)
      allWindows();
  } else {
    container.setCursor(object_);
    // Must come before judge, or flags cleared for the previous request would still be off.
    setAll(true);
    std::size_t count = 1;
    // A click on a selected message means the whole selection; a click on another one means that
    // message alone, and the selection is left as it is.
    if (object_->isSelected()) {
      judge(*view_, selected, popUp);
      inUse = std::any_of(selected.begin(), selected.end(), [](HCnrObj* o) { return o->isInUse(); });
      count = selected.size();
    } else {
      judge(*view_, {object_}, popUp);
      inUse = object_->isInUse();
    }
    inUse = inUse || anyInUse(*view_);
    if (count == 1) {
      add(View::popUpSelectAll);
      if (inUse)
        allWindows();
      // The actions are added in the order of these rows, not in that of popUpItems.
      const std::pair<Flag, unsigned long> single[] = {
          {display, View::popUpDisplay},     {dispatch, View::popUpDispatch}, {edit, View::popUpEdit},
          {authorize, View::popUpAuthorize}, {retype, View::popUpRetype},     {remove, View::popUpDelete},
          {print, View::popUpPrint},         {printLocal, View::popUpPrintLocal}, {moveTo, View::popUpMoveTo},
          {authenticate, View::popUpAuthenticate}, {markFailed, View::popUpAuthenticateFailed}};
      for (const auto& [flag, offset] : single)
        if (allowed(flag))
          add(offset);
    } else {
      selectionItems(count);
      if (inUse)
        allWindows();
      // For several messages just the actions that can take more than one are offered, the same
      // four that trimMessageMenu leaves usable.
      for (const auto& [flag, offset] : {std::pair{remove, View::popUpDelete}, std::pair{print, View::popUpPrint},
                                         std::pair{printLocal, View::popUpPrintLocal},
                                         std::pair{moveTo, View::popUpMoveTo}})
        if (allowed(flag))
          add(offset);
    }
    if (inUse)
      selectedWindows();
  }
  return std::none_of(present_.begin(), present_.end(), [](bool on) { return on; });
}
