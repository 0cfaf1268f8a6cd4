// The function view's connections between its parts, by concern: what the ready order starts,
// the host list and the container, the menus, the buttons, the activity counters, the bindings
// to the profiles and the frame's own events. Where several react to one event they act in the
// order they are made; the list's initialisation copies reach only connections made before.
#include <kytdesk/KytCFunctionView.h>

#include <kytsvc/KytCCommands.h>
#include <kytsvc/KytCConnections.h>

#include <functional>

namespace {

using View = KytCFunctionView;
using Commands = KytCCommands<View>;

void onEvent(HKzConnectionList& list, HStandardNotifier& source, HNotificationId id, std::function<void()> action) {
  list.add(std::make_unique<KytCEventConnection>(source, id, [action](const HNotificationEvent&) { action(); }));
}

// Copied once, when the list is initialised.
void once(HKzConnectionList& list, std::function<void()> copy) {
  list.add(std::make_unique<KytCInitialCopy>(std::move(copy)));
}

void binding(HKzConnectionList& list, HStandardNotifier& source, HNotificationId sourceId, HStandardNotifier& target,
             HNotificationId targetId, std::function<void()> toTarget, std::function<void()> toSource) {
  list.add(std::make_unique<KytCAttributeBinding>(source, sourceId, target, targetId, std::move(toTarget),
                                                  std::move(toSource)));
}

// The operator's choice.
Commands::Handler act(std::uint8_t action) {
  return [action](View& view) { view.setUserAction(action); };
}

} // namespace

void KytCFunctionView::makeConnections() {
  HKzConnectionList& list = *connections_;
  enableNotification();
  for (HStandardNotifier* part : std::initializer_list<HStandardNotifier*>{
           &filter_, &container_, &close_, &status_, &info_, menuBar_.get(), popUp_.get(), &flyText_, &server_,
           &profile_, &messageList_, &user_, &functionId_, &description_, &profileForFunction_, &criticalCounter_,
           &normalCounter_, &refreshTime_, &filterCounter_, &refresh_, &hidden_, &sortAscending_, &firstShow_,
           &flyOverHandler_})
    part->enableNotification();
  for (auto& b : buttons_)
    b->enableNotification();
  connectReady(list);
  connectMessageList(list);
  connectMenus(list);
  connectButtons(list);
  connectCounters(list);
  // After the rest: the profile's first copies must not reach the refresh or the frame's size.
  connectProfiles(list);
  connectFrame(list);
  list.initialize();
}

// The ready order hides the view, asks for the list and shows the view with the focus on the
// container; the parts the view hands its pieces are set once.
void KytCFunctionView::connectReady(HKzConnectionList& list) {
  once(list, [this] { container_.setItems(&sequence_); });
  onEvent(list, *this, readyId, [this] { hide(); });
  onEvent(list, *this, readyId, [this] { initiateMessageList(); });
  once(list, [this] { flyText_.setLongTextControl(&info_); });
  onEvent(list, *this, readyId, [this] { addExtension(&indicator_, 1ul, 0ul); });
  onEvent(list, *this, readyId, [this] { initializeView(); });
  once(list, [this] { indicator_.setOwner(this); });
  once(list, [this] { indicator_.setParent(this); });
  once(list, [this] { flyOverHandler_.setTarget(flyText_.flyOverHelpHandler()); });
  onEvent(list, *this, readyId, [this] { firstShow_.setValue(true); });
  onEvent(list, *this, readyId, [this] { refresh_.setValue(false); });
  onEvent(list, *this, readyId, [this] { container_.setFocus(); });
}

// The host list's answers, the container's Enter and selection, the filter and the refresh
// flag, which drops the list and filters the container again.
void KytCFunctionView::connectMessageList(HKzConnectionList& list) {
  auto filter = [this] { filterMessageListContainer(&container_, &filter_, &filterCounter_); };
  auto onRefresh = [&](std::function<void()> action) {
    list.add(std::make_unique<KytCEventConnection>(refresh_, HKzDataTypePart::valueId,
                                                   [action](const HNotificationEvent& e) {
                                                     if (e.eventData().asLong() != 0)
                                                       action();
                                                   }));
  };
  onEvent(list, container_, HCnrCtl::enterId, [this] { setUserAction(defaultUserAction()); });
  onEvent(list, filter_, HBaseComboBox::selectId, filter);
  onEvent(list, messageList_, KytAPIMessageList::retrievedId, [this] { handleRetrievedMessageList(); });
  onEvent(list, container_, HCnrCtl::selectId, [this] { updatePushButtons(); });
  onRefresh([this] { releaseMessageList(); });
  onRefresh(filter);
  onEvent(list, filter_, HBaseComboBox::enterId, filter);
  onEvent(list, messageList_, KytAPIMessageList::initiatedId, [this] { handleInitiatedMessageList(); });
  onEvent(list, messageList_, KytAPIMessageList::releasedId, [this] { handleReleasedMessageList(); });
}

// The menu bar's commands (F5 comes from the frame's keys) and the pop-up menu's. The menu bar
// acts on the selected entries: it first takes the cursor off the entry the pop-up menu was
// opened on.
void KytCFunctionView::connectMenus(HKzConnectionList& list) {
  static const Commands bar = Commands{
      {displayItem, &View::resetContainerCursor},
      {displayItem, act(Display)},
      {editItem, &View::resetContainerCursor},
      {editItem, act(Edit)},
      {retypeItem, &View::resetContainerCursor},
      {retypeItem, act(Retype)},
      {authorizeItem, &View::resetContainerCursor},
      {authorizeItem, act(Authorize)},
      {deleteItem, &View::resetContainerCursor},
      {deleteItem, act(Delete)},
      {dispatchItem, &View::resetContainerCursor},
      {dispatchItem, act(Dispatch)},
      {printItem, &View::resetContainerCursor},
      {printItem, act(Print)},
      {printLocalItem, &View::resetContainerCursor},
      {printLocalItem, act(PrintLocal)},
      {moveToItem, &View::resetContainerCursor},
      {moveToItem, act(MoveTo)},
      {authenticateItem, &View::resetContainerCursor},
      {authenticateItem, act(Authenticate)},
      {authenticateFailedItem, &View::resetContainerCursor},
      {authenticateFailedItem, act(AuthenticateFailed)},
      {minimizeSelectedItem, &View::resetContainerCursor},
      {minimizeSelectedItem, act(MinimizeSelected)},
      {restoreSelectedItem, &View::resetContainerCursor},
      {restoreSelectedItem, act(RestoreSelected)},
      {closeSelectedItem, &View::resetContainerCursor},
      {closeSelectedItem, act(CloseSelected)},
      {ascendingItem, [](View& view) { view.sortAscending_.setValue(true); }},
      {descendingItem, [](View& view) { view.sortAscending_.setValue(false); }},
      {refreshItem, [](View& view) { view.refresh_.setValue(true); }},
      {minimizeAllItem, act(MinimizeAll)},
      {restoreAllItem, act(RestoreAll)},
      {closeAllItem, act(CloseAll)},
  }.withHelp(helpItems(), [](View& view) { return &view.helpWindow_; });
  // The entry the pop-up menu was opened on stays the one acted on.
  static const Commands popUp{
      {popUpDisplay, act(Display)},
      {popUpEdit, act(Edit)},
      {popUpRetype, act(Retype)},
      {popUpAuthorize, act(Authorize)},
      {popUpDelete, act(Delete)},
      {popUpDispatch, act(Dispatch)},
      {popUpPrint, act(Print)},
      {popUpPrintLocal, act(PrintLocal)},
      {popUpMoveTo, act(MoveTo)},
      {popUpAuthenticate, act(Authenticate)},
      {popUpAuthenticateFailed, act(AuthenticateFailed)},
      {popUpSelectAll, &View::processSelectAllMessageListContainer},
      {popUpDeselectAll, &View::processDeselectAllMessageListContainer},
      {popUpMinimizeAll, act(MinimizeAll)},
      {popUpRestoreAll, act(RestoreAll)},
      {popUpCloseAll, act(CloseAll)},
      {popUpMinimizeSelected, act(MinimizeSelected)},
      {popUpRestoreSelected, act(RestoreSelected)},
      {popUpCloseSelected, act(CloseSelected)},
  };
  bar.connect(list, {menuBar_.get(), this}, *this, id());
  popUp.connect(list, {popUp_.get()}, *this, id());
}

// Create and Templates need no selection; the others act on the selected entries, as the menu
// bar does.
void KytCFunctionView::connectButtons(HKzConnectionList& list) {
  const std::pair<Button, std::uint8_t> actions[] = {
      {createButton, Create},
      {templatesButton, Templates},
      {displayButton, Display},
      {editButton, Edit},
      {retypeButton, Retype},
      {authorizeButton, Authorize},
      {deleteButton, Delete},
      {dispatchButton, Dispatch},
      {printButton, Print},
      {printLocalButton, PrintLocal},
      {moveToButton, MoveTo},
      {authenticateButton, Authenticate},
      {authenticateFailedButton, AuthenticateFailed},
  };
  onEvent(list, close_, HButton::buttonClickId, [this] { close(); });
  for (const auto& [button, action] : actions) {
    HPushButton& pushed = *buttons_.at(button);
    if (action != Create && action != Templates)
      onEvent(list, pushed, HButton::buttonClickId, [this] { resetContainerCursor(); });
    onEvent(list, pushed, HButton::buttonClickId, [this, action = action] { setUserAction(action); });
  }
}

// A critical host request animates the indicator under a wait pointer; a normal one disables
// the window while it runs.
void KytCFunctionView::connectCounters(HKzConnectionList& list) {
  onEvent(list, criticalCounter_, HKzDataTypePart::valueZeroId, [this] { handleApiCriticalInactive(); });
  onEvent(list, criticalCounter_, HKzDataTypePart::valueNotZeroId, [this] { handleApiCriticalActive(); });
  onEvent(list, normalCounter_, HKzDataTypePart::valueZeroId, [this] { handleApiNormalInactive(); });
  onEvent(list, normalCounter_, HKzDataTypePart::valueNotZeroId, [this] { handleApiNormalActive(); });
}

// The user's and the function's profile: fonts, fly-over help, title, the frame's place, the
// sort order with its check marks, and the filter text. A new sort order refreshes the list.
void KytCFunctionView::connectProfiles(HKzConnectionList& list) {
  const unsigned long n = id();
  // A font of the profile and the window's font, both ways.
  auto fontBinding = [&](HNotificationId id, HWindow& window, HFont (KytCProfile::*get)() const,
                         KytCProfile& (KytCProfile::*set)(const HFont&)) {
    binding(list, profile_, id, window, HWindow::fontId,
            [this, &window, get] {
              if (profile_.hasTarget())
                window.setFont((profile_.target()->*get)());
            },
            [this, &window, set] {
              if (profile_.hasTarget())
                (profile_.target()->*set)(window.font());
            });
  };
  auto menuCheck = [&](unsigned long offset, bool whenAscending) {
    auto mark = [this, n, offset, whenAscending] {
      HMenuItem item = menuBar_->menuItem(n + offset);
      item.setChecked(sortAscending_.value() == whenAscending);
      menuBar_->setMenuItem(item);
    };
    binding(list, sortAscending_, HKzDataTypePart::valueId, *menuBar_, nullptr, mark, [] {});
  };
  binding(list, description_, HKzDataTypePart::textId, container_, HCnrCtl::titleId,
          [this] {
            if (description_.hasTarget())
              container_.setTitle(description_->text());
          },
          [this] {
            if (description_.hasTarget())
              description_->setText(container_.title());
          });
  fontBinding(KytCProfile::statusFontId, status_, &KytCProfile::statusFont, &KytCProfile::setStatusFont);
  fontBinding(KytCProfile::standardFontId, container_, &KytCProfile::standardFont, &KytCProfile::setStandardFont);
  binding(list, profile_, KytCProfile::showFlyoverShortId, flyText_, nullptr,
          [this] {
            if (profile_.hasTarget())
              flyText_.enableFlyOverHelp(profile_->isShowFlyoverShort() != 0);
          },
          [] {});
  binding(list, profileForFunction_, KytCProfileForFunction::fvPosId, *this, nullptr,
          [this] {
            // A function never placed keeps the default frame.
            if (profileForFunction_.hasTarget() && !profileForFunction_->fvPos().isEmpty())
              moveSizeTo(profileForFunction_->fvPos());
          },
          [] {});
  onEvent(list, profile_, KytCProfile::showTitleServerId, [this] { setTitle(); });
  onEvent(list, profile_, KytCProfile::showTitleUseridId, [this] { setTitle(); });
  binding(list, profileForFunction_, KytCProfileForFunction::sortAscendingId, sortAscending_, HKzDataTypePart::valueId,
          [this] {
            if (profileForFunction_.hasTarget())
              sortAscending_.setValue(profileForFunction_->isSortAscending());
          },
          [this] {
            if (profileForFunction_.hasTarget())
              profileForFunction_->enableSortAscending(sortAscending_.value());
          });
  menuCheck(descendingItem, false);
  menuCheck(ascendingItem, true);
  onEvent(list, profile_, KytCProfile::showFlyoverLongId, [this] { addOrRemoveInfoArea(); });
  fontBinding(KytCProfile::statusFontId, info_, &KytCProfile::statusFont, &KytCProfile::setStatusFont);
  onEvent(list, sortAscending_, HKzDataTypePart::valueId, [this] { refresh_.setValue(true); });
  binding(list, profileForFunction_, KytCProfileForFunction::filterTextId, filter_, HTextControl::textId,
          [this] {
            if (profileForFunction_.hasTarget())
              filter_.setText(profileForFunction_->filterText().c_str());
          },
          [this] {
            if (profileForFunction_.hasTarget())
              profileForFunction_->setFilterText(filter_.text());
          });
}

// The frame's size and place, an editor's minimizing, the deferred focus and the close.
void KytCFunctionView::connectFrame(HKzConnectionList& list) {
  onEvent(list, *this, HWindow::sizeId, [this] { handleSizeChanged(); });
  onEvent(list, *this, HWindow::positionId, [this] { handleSizeChanged(); });
  onEvent(list, *this, mpcMinimizedId, [this] { handleSecondaryMinimized(); });
  onEvent(list, *this, deferSetfocusId, [this] { container_.setFocus(); });
  onEvent(list, *this, HFrameWindow::closeId, [this] { flyText_.setOwner(nullptr); });
  onEvent(list, *this, closeFunctionId, [this] { releaseMessageList(); });
}
