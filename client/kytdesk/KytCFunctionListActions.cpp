// What the function list controller does with the operator's actions: opening the chosen
// functions, the find, minimizing, restoring and closing function windows, the settings; and
// keeping the opened functions in step with the window's in-use marks.
#include <kytdesk/KytCFunctionList.h>

#include <kytdesk/KytCFunction.h>
#include <kytdesk/KytCFunctionFind.h>
#include <kytdesk/KytCFunctionListView.h>
#include <kytdesk/KytCFunctionView.h>
#include <kytdesk/KytCLogonView.h>

#include <halden/HException.h>
#include <haldenui/HResourceId.h>
#include <haldenui/HWindowSystem.h>
#include <kytcore/KytAPIException.h>
#include <kytsvc/KytCMessageBox.h>
#include <kytsvc/KytCPostHandler.h>
#include <kytsvc/KytCProfile.h>

#include <algorithm>
#include <string>

namespace {

using CnrObj = KytCFunctionListViewContainerFunctionListCnrObj;

// The result is null for an object of another class as well as for a null pointer, so callers test
// it and pass over such rows.
KytCFunctionListEntry* entryOf(HCnrObj* object) {
  auto* function = dynamic_cast<CnrObj*>(object);
  return function ? function->entry() : nullptr;
}

// The focus is set first and the place among the sibling windows last, once the window is visible
// again. RestoreAll and RestoreSelected pass true for every window, isFunctionStarted only for a
// minimized one.
void bringForward(KytCFunctionView& view, bool restore) {
  view.setFocus();
  if (restore)
    view.restore();
  else
    view.show();
  view.positionOnSiblings();
}

} // namespace

const HNotificationId KytCFunctionListFunctionFactoryFactory::newObjectCreatedId =
    "KytCFunctionListFunctionFactoryFactory::newObjectCreated";
const HNotificationId KytCFunctionListFunctionFindFactoryFactory::newObjectCreatedId =
    "KytCFunctionListFunctionFindFactoryFactory::newObjectCreated";
const HNotificationId KytCFunctionListActiveFunctionFactoryFactory::newObjectCreatedId =
    "KytCFunctionListActiveFunctionFactoryFactory::newObjectCreated";

// Reads its input from the controller's fields, so openFunctions and findInFunctions must fill
// functionEntries_, functionId_ and functionDescription_ first. The new function gets the
// addresses of the id, the description and the search items, not values taken at this moment.
KytCFunction* KytCFunctionListFunctionFactoryFactory::create() {
  auto* function = new KytCFunction(self_.server(), self_.profile(), self_.functionEntries_, self_.user(),
                                    &self_.keySearchItems_, &self_.functionId_, &self_.functionDescription_,
                                    self_.owningWindow(), self_.executeFind_.value() ? 1 : 0);
  function->setFunctionListView(self_.functionListView());
  function->enableNotification();
  function->initializePart();
  notifyObservers(HNotificationEvent(newObjectCreatedId, *this, false, HEventData(static_cast<void*>(function))));
  return function;
}

// Pairs the function held in function_ with its id and description, so it has to run after the
// function factory and before either text is changed for the next function.
KytCActiveFunction* KytCFunctionListActiveFunctionFactoryFactory::create() {
  auto* active = new KytCActiveFunction(self_.function_.target(), &self_.activeFunctions_);
  active->setId(self_.functionId_.text());
  active->setDescription(self_.functionDescription_.text());
  active->enableNotification();
  active->initializePart();
  notifyObservers(HNotificationEvent(newObjectCreatedId, *this, false, HEventData(static_cast<void*>(active))));
  return active;
}

// Rethrows the captured exception to sort it by type again, which lets openFunctions and
// findInFunctions share one set of handlers. A communication failure also stops the API once the
// message has been shown.
void KytCFunctionList::showOpenError(const std::exception_ptr& error) {
  KytCMessageBox& box = *messageBox_.target();
  try {
    std::rethrow_exception(error);
  } catch (const KytAPICommError& failure) {
    box.show(failure, 0);
    KytCLogonView::stopApi(owningWindow_.target());
  } catch (const KytAPIException& failure) {
    box.show(failure, 0);
  } catch (const HException& failure) {
    box.show(failure, 0);
  }
}

// Picks the rows an action is meant for: the whole selection, or just the row under the cursor
// when that row lies outside the selection. With rows A and B selected and the cursor on C,
// MinimizeSelected acts on C; with the cursor on A it acts on A and B.
std::vector<HCnrObj*> KytCFunctionList::chosenFunctions(std::uint8_t action) {
  KytCFunctionListView& view = *view_.target();
  KytCFunctionListContainer& container = view.functionContainer();
  HCnrObj* cursored = container.cursoredObject();
  // Relies on the open and find actions being numbered in one run from OpenFunction to
  // FindInSelected; another action numbered between them would count as opening too.
  const bool opening = action >= KytCFunctionListView::OpenFunction && action <= KytCFunctionListView::FindInSelected;
  const bool whole = (opening && view.useSelection()) || (cursored && cursored->isSelected());
  // The request to use the selection holds for one opening action. Left set, it would make a later
  // Enter on a row open the selection instead of the row under the cursor.
  if (opening)
    view.clearUseSelection();
  if (whole)
    return container.selectedObjects();
  if (cursored)
    return {cursored};
  return {};
}

// Besides answering, this brings the window of a running function to the front, so choosing an
// open function again leads to its window and not to a second one.
bool KytCFunctionList::isFunctionStarted(const KytAPIFunctionListEntry* entry) {
  for (KytCActiveFunction* active : activeFunctions_) {
    if (active->id() != entry->id())
      continue;
    // A function marked invalid is waiting for processActiveFunctionsModified to remove it, so it
    // does not stop the same function from being opened again.
    if (!active->isValid())
      return false;
    if (KytCFunctionView* view = active->function() ? active->function()->functionView() : nullptr)
      bringForward(*view, view->isMinimized());
    return true;
  }
  return false;
}

// The order matters: the second factory and the lines after it read function_, so function_ must
// hold the new function by the time the first create() returns. The anchor and application lists
// are passed as pointers to the controller's own, so the functions started here share them.
void KytCFunctionList::startFunction() {
  functionFactory_.create();
  activeFunctionFactory_.create();
  KytCFunction& function = *function_.target();
  function.setUserExitAnchorList(anchors_.get());
  function.setWorkingStorage(workingStorage_);
  function.setMessageApplicationList(&applications_);
}

// Starts one function per chosen row. An HException is shown and ends the work on that row, and
// the loop goes on with the next.
void KytCFunctionList::openFunctions(const std::vector<HCnrObj*>& chosen) {
  KytCFunctionListView& view = *view_.target();
  for (HCnrObj* object : chosen) {
    KytCFunctionListEntry* entry = entryOf(object);
    if (!entry)
      continue;
    try {
      if (isFunctionStarted(entry))
        continue;
      view.functionContainer().setInUse(object);
      // The shared fields carry one function at a time. Without emptying the list first, the new
      // function would also receive the entries of the one opened before it.
      functionEntries_.removeAll();
      functionEntries_.add(KytAPIFunctionListEntry(*entry));
      functionId_.setText(entry->id());
      functionDescription_.setText(entry->info1());
      startFunction();
    } catch (const HException&) {
      showOpenError(std::current_exception());
    }
  }
}

// Gathers the chosen rows into one entry list for a single find, unlike openFunctions, which
// starts a function for each row. Rows holding the results of earlier finds are left out.
void KytCFunctionList::findInFunctions(const std::vector<HCnrObj*>& chosen) {
  KytCFunctionListView& view = *view_.target();
  try {
    functionEntries_.removeAll();
    for (HCnrObj* object : chosen)
      if (KytCFunctionListEntry* entry = entryOf(object); entry && !KytCFunctionListEntry::isResultsId(entry->id()))
        functionEntries_.add(KytAPIFunctionListEntry(*entry));
    // The counter gives each find an id of its own, so that several results can stand in the list
    // together. With the counter at 4, the next id is the prefix followed by 5; the prefix is what
    // isResultsId knows it by. The number is used up even when the find is not carried out.
    ++findCounter_;
    functionId_.setText(HResourceId(KytCFunctionListEntry::resultsPrefixText).string() +
                        HString(std::to_string(findCounter_).c_str()));
    // executeFind_ is read right after this call, so the dialog must be finished when create()
    // returns. It gives its answer through the pointer the factory handed it.
    findFactory_.create();
    if (executeFind_.value()) {
      startFunction();
      // Cleared after the start and not before, since the active function takes its description
      // from this field.
      functionDescription_.setText(HString());
    } else {
      view.positionOnSiblings();
      view.setFocus();
    }
    // The function factory reads this flag as well. Left true, it would make the next function
    // opened from the list start as a find.
    executeFind_.setValue(false);
  } catch (const HException&) {
    showOpenError(std::current_exception());
  }
}

// Calls act for the chosen rows that have an active function and skips the others. The search by
// id starts afresh for each row, so act may change activeFunctions_ between rows.
void KytCFunctionList::eachChosenActive(const std::vector<HCnrObj*>& chosen,
                                        const std::function<void(KytCActiveFunction&)>& act) {
  for (HCnrObj* object : chosen) {
    KytCFunctionListEntry* entry = entryOf(object);
    if (!entry)
      continue;
    auto found = std::find_if(activeFunctions_.begin(), activeFunctions_.end(),
                              [&](KytCActiveFunction* active) { return active->id() == entry->id(); });
    if (found != activeFunctions_.end())
      act(**found);
  }
}

// Carries out the action that the window stored in setUserAction.
KytCFunctionList& KytCFunctionList::processUserAction() {
  KytCFunctionListView* window = view_.target();
  if (!window)
    return *this;
  KytCFunctionListView& view = *window;
  const std::uint8_t action = view.userAction();
  // Rows hidden by the filter do not count: 12 objects with a filter counter of 12 give 0, and
  // then only Settings goes through.
  const long shown =
      static_cast<long>(view.functionContainer().objectCount()) - view.functionListFilterCounter().value();
  if (action != KytCFunctionListView::Settings && shown <= 0)
    return *this;
  const bool activity = action != KytCFunctionListView::CloseAll && action != KytCFunctionListView::Settings;
  if (activity)
    view.indicateApiNormalActive();
  // Lowers the busy counter on the way out even when a case throws. A missed call would leave the
  // counter above zero and the window disabled.
  struct Inactive {
    KytCFunctionListView* view;
    ~Inactive() {
      if (view)
        view->indicateApiNormalInactive();
    }
  } inactive{activity ? window : nullptr};
  auto viewOf = [](KytCActiveFunction& active) {
    return active.function() ? active.function()->functionView() : nullptr;
  };
  switch (action) {
  case KytCFunctionListView::OpenFunction:
  case KytCFunctionListView::OpenSelected:
    openFunctions(chosenFunctions(action));
    break;
  case KytCFunctionListView::FindInSelected:
    findInFunctions(chosenFunctions(action));
    break;
  case KytCFunctionListView::MinimizeAll:
    // The loop walks a copy, so it stays valid even if activeFunctions_ changes while the windows
    // react.
    for (KytCActiveFunction* active : KytCActiveFunctionSequence(activeFunctions_))
      if (KytCFunctionView* function = viewOf(*active))
        function->minimize();
    if (!activeFunctions_.empty())
      view.positionOnSiblings();
    break;
  case KytCFunctionListView::RestoreAll:
    for (KytCActiveFunction* active : KytCActiveFunctionSequence(activeFunctions_))
      if (KytCFunctionView* function = viewOf(*active))
        bringForward(*function, true);
    break;
  case KytCFunctionListView::CloseAll:
    view.closeAllViews(1);
    break;
  case KytCFunctionListView::MinimizeSelected: {
    bool any = false;
    eachChosenActive(chosenFunctions(action), [&](KytCActiveFunction& active) {
      any = true;
      if (KytCFunctionView* function = viewOf(active))
        function->minimize();
    });
    if (any)
      view.positionOnSiblings();
    break;
  }
  case KytCFunctionListView::RestoreSelected:
    eachChosenActive(chosenFunctions(action), [&](KytCActiveFunction& active) {
      if (KytCFunctionView* function = viewOf(active))
        bringForward(*function, true);
    });
    break;
  case KytCFunctionListView::CloseSelected: {
    bool closed = false;
    for (HCnrObj* object : chosenFunctions(action)) {
      KytCFunctionListEntry* entry = entryOf(object);
      if (!entry)
        continue;
      // The id is compared first, so windows of other functions are not asked to close. When
      // closeFunctionView returns false, the function keeps its valid mark and stays in the list.
      for (KytCActiveFunction* active : KytCActiveFunctionSequence(activeFunctions_))
        if (active->id() == entry->id() && active->closeFunctionView()) {
          active->enableValid(false);
          closed = true;
        }
    }
    // Posted once after the loop, so that observers react to the finished state and not to each
    // window in turn.
    if (closed)
      KytCPostHandler::postNotification(view, view, KytCFunctionListView::functionListSequenceModifiedId);
    break;
  }
  case KytCFunctionListView::Settings:
    if (KytCProfile* settings = profile_.target()) {
      settings->owningWindowVariable().setTarget(&view);
      settings->show();
    }
    break;
  default:
    break;
  }
  return *this;
}

// The pointer must be in activeFunctions_, since erasing at end() is undefined. The object is
// deleted here, so the caller may use neither the pointer nor an iterator into the list
// afterwards.
void KytCFunctionList::removeActiveFunction(KytCActiveFunction* active) {
  activeFunctions_.erase(std::find(activeFunctions_.begin(), activeFunctions_.end(), active));
  // The function goes with it: the function variable must not keep it.
  if (function_.target() == active->function())
    function_.setTarget(nullptr);
  active->disableNotification();
  delete active;
  notifyObservers(activeFunctionsId);
}

// Works from the present state and not from a record of what changed, so it can be run again at
// will, and does so itself after adding rows.
KytCFunctionList& KytCFunctionList::processActiveFunctionsModified() {
  KytCFunctionListView* window = view_.target();
  if (!window)
    return *this;
  KytCFunctionListView& view = *window;
  KytCFunctionListContainer& container = view.functionContainer();
  bool marked = false, unmarked = false;
  // First pass: the functions whose windows closed go, the others mark their entries in use.
  for (bool restart = true; restart;) {
    // removeActiveFunction erases from the list being walked, so the walk is broken off and begun
    // anew after each removal. With A, B and C active and B closed, A is marked, B is removed, and
    // then A and C are gone through.
    restart = false;
    for (KytCActiveFunction* active : activeFunctions_) {
      if (active->isValid()) {
        for (HCnrObj* object : container.objects())
          if (KytCFunctionListEntry* entry = entryOf(object); entry && entry->id() == active->id()) {
            container.setInUse(object);
            marked = true;
          }
        continue;
      }
      const std::vector<HCnrObj*> inUse = container.inUseObjects();
      auto found = std::find_if(inUse.begin(), inUse.end(), [&](HCnrObj* object) {
        KytCFunctionListEntry* entry = entryOf(object);
        return entry && entry->id() == active->id();
      });
      // A results row goes away with its window, while an ordinary function keeps its row and
      // loses just the mark. The active function is removed even when no marked row is found.
      if (found != inUse.end()) {
        if (KytCFunctionListEntry::isResultsId(active->id()))
          view.removeFunctionListEntry(active->id());
        else
          container.setInUse(*found, false);
        unmarked = true;
      }
      removeActiveFunction(active);
      restart = true;
      break;
    }
  }
  // Second pass: open find results get an entry of their own.
  std::size_t added = 0;
  for (KytCActiveFunction* active : activeFunctions_) {
    if (!KytCFunctionListEntry::isResultsId(active->id()))
      continue;
    // Read anew for each result, so that a row appended a moment ago is seen and an id does not
    // get two rows.
    const std::vector<HCnrObj*> objects = container.objects();
    if (std::any_of(objects.begin(), objects.end(), [&](HCnrObj* object) {
          KytCFunctionListEntry* entry = entryOf(object);
          return entry && entry->id() == active->id();
        }))
      continue;
    KytCFunction* function = active->function();
    // The row shows the messages found less those hidden: 10 found and 3 hidden give 7. A negative
    // result is cut to 0 below, because the cast to an unsigned type would turn it into a huge
    // number.
    long count = 0;
    const HString description = active->description();
    if (function) {
      if (KytAPIMessageList* list = function->messageList())
        count = static_cast<long>(list->foundNumber());
      if (KytCFunctionView* functionView = function->functionView())
        count -= functionView->hiddenMessages().value();
    }
    KytAPIFunctionListEntry host(active->id(), static_cast<std::uint32_t>(std::max(count, 0L)), description, HString(),
                                 KytAPIItemList(), KytAPIListOfKeyFields(), KytAPIItemList());
    auto* entry = new KytCFunctionListEntry(host);
    entry->enableInUse();
    view.appendFunctionListEntry(entry);
    ++added;
  }
  // One of the filter's entries goes by the in-use mark, so changed marks call for filtering
  // again. Filtering drops the selection, which is why it is saved before and put back after.
  if (marked || unmarked) {
    view.saveSelection();
    view.filterFunctionListContainer(container, view.filterComboBox(), view.functionListFilterCounter());
    view.restoreSelection();
  }
  if (unmarked)
    view.setFocus();
  if (added) {
    // The second run finds the new rows, marks and filters them and adds none itself, so the
    // recursion ends there. Sorting comes after it.
    processActiveFunctionsModified();
    view.sortFunctionListSequence(view.sortDescendingValue().value());
  }
  // A requested close waits until the last active function is gone.
  if (closeRequested_.value() && activeFunctions_.empty())
    terminationRequested_.setValue(true);
  return *this;
}

// The dialog is given pointers to the controller's search items, description and execute flag, so
// what it sets there is what startFunction later works with. They are set before initializePart,
// so the dialog has them when it initializes.
KytCFunctionFind* KytCFunctionListFunctionFindFactoryFactory::create() {
  auto* dialog = new KytCFunctionFind(self_.server(), windowId, HWindowSystem::desktopWindow(), self_.functionListView(),
                                      KytCFunctionFind::defaultFramingSpec(), KytCFunctionFind::defaultStyle(),
                                      KytCFunctionFind::defaultTitle().c_str());
  dialog->setSelectedFunctions(self_.functionEntries_);
  dialog->setAPISearchItems(&self_.keySearchItems_);
  dialog->setFunctionDescription(&self_.functionDescription_);
  dialog->setExecuteFind(&self_.executeFind_);
  dialog->setProfile(self_.profile());
  dialog->setHelpId(helpId);
  dialog->enableNotification();
  dialog->initializePart();
  notifyObservers(HNotificationEvent(newObjectCreatedId, *this, false, HEventData(static_cast<void*>(dialog))));
  return dialog;
}

void KytCFunctionList::runFindDialog(KytCFunctionFind* dialog) {
  // The dialog deletes itself when it closes, which may be before it ever shows.
  HWindow::Guard guard = dialog->guard();
  // The guard is taken before this call and tested after it, because setting the focus can already
  // lead to the dialog closing.
  dialog->setFocus();
  if (guard.get())
    dialog->showModally();
}
