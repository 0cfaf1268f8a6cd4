// The function window's connections between its parts, in the order in which they react to the
// same event: the ready order, the host list's events, the menus, the buttons, the activity
// counters and the bindings to the profiles.
#include <kytdesk/KytCFunctionView.h>

#include <kytsvc/KytCConnections.h>

#include <functional>

namespace {

// A menu command: the low 16 bits of the command are the view's id plus the item's offset. A
// frame given too is heard as well, for the keys of its accelerator table.
class CommandConnection : public HKzConnection {
public:
  // The command is cut to 16 bits here and the event's value in checkEvent, so both sides compare
  // alike: 0x12348 is stored as 0x2348.
  CommandConnection(HStandardNotifier& menu, HStandardNotifier* frame, unsigned long command,
                    std::function<void()> action)
      : HKzConnection(menu), command_(command & 0xFFFF), action_(std::move(action)) {
    // Without a frame, as for the pop-up menu, only the menu itself is observed.
    if (frame)
      observe(*frame);
  }
  // Both tests are needed: the sources send other notifications too, whose data may happen to hold
  // the same number.
  bool checkEvent(const HNotificationEvent& event) override {
    return event.notificationId() == HWindow::commandId &&
           (static_cast<unsigned long>(event.eventData().asLong()) & 0xFFFF) == command_;
  }
  void perform(const HNotificationEvent&) override { action_(); }

private:
  unsigned long command_;
  std::function<void()> action_;
};

// A flag part's new value, when it is true.
bool becameTrue(const HNotificationEvent& event) { return event.eventData().asLong() != 0; }

} // namespace

// Each connection goes into connections_, whose order decides who reacts first to a shared event;
// the numbers at the right are that order, so a new line in the middle changes behaviour. The menu
// bar, pop-up menu and buttons must exist before the call, since they are dereferenced here. The
// stored actions hold the window's pointer, so the connections must not outlive the window.
void KytCFunctionView::makeConnections() {
  HKzConnectionList& list = *connections_;
  const unsigned long n = id();
  enableNotification();
  // The parts whose events are used below must have notification enabled; a new source belongs in
  // this list. The buttons follow in their own loop.
  for (HStandardNotifier* part : std::initializer_list<HStandardNotifier*>{
           &filter_, &container_, &close_, &status_, &info_, menuBar_.get(), popUp_.get(), &flyText_, &server_,
           &profile_, &messageList_, &user_, &functionId_, &description_, &profileForFunction_, &criticalCounter_,
           &normalCounter_, &refreshTime_, &filterCounter_, &refresh_, &hidden_, &sortAscending_, &firstShow_,
           &flyOverHandler_})
    part->enableNotification();
  for (auto& b : buttons_)
    b->enableNotification();
  // This helper and those after it capture locals by reference and are valid only during this
  // call. What they store must therefore capture by value or through the window's pointer.
  auto onEvent = [&](HStandardNotifier& source, HNotificationId id, std::function<void()> action) {
    list.add(std::make_unique<KytCEventConnection>(source, id, [action](const HNotificationEvent&) { action(); }));
  };
  // The frame is passed as well, so that a key of the accelerator table triggers the same action
  // as the menu item.
  auto onBar = [&](unsigned long offset, std::function<void()> action) {
    list.add(std::make_unique<CommandConnection>(*menuBar_, this, n + offset, std::move(action)));
  };
  auto onPopUp = [&](unsigned long offset, std::function<void()> action) {
    list.add(std::make_unique<CommandConnection>(*popUp_, nullptr, n + offset, std::move(action)));
  };
  auto onClick = [&](HPushButton& button, std::function<void()> action) {
    onEvent(button, HButton::buttonClickId, std::move(action));
  };
  auto reset = [this] { resetContainerCursor(); };
  // Returns an action that holds its own copy of the code, so it can be run long after this call.
  auto act = [this](std::uint8_t action) { return [this, action] { setUserAction(action); }; };
  // The copy is not made here but handed to the list, in its place among the connections.
  auto once = [&](std::function<void()> copy) { list.add(std::make_unique<KytCInitialCopy>(std::move(copy))); };
  // The first function carries the value from source to target, the second back. Bindings given a
  // null target id have an empty second function and so work in one direction.
  auto bind = [&](HStandardNotifier& source, HNotificationId sourceId, HStandardNotifier& target,
                  HNotificationId targetId, std::function<void()> toTarget, std::function<void()> toSource) {
    list.add(std::make_unique<KytCAttributeBinding>(source, sourceId, target, targetId, std::move(toTarget),
                                                    std::move(toSource)));
  };
  // A font of the profile and the window's font, both ways.
  auto fontBinding = [&](HNotificationId id, HWindow& window, HFont (KytCProfile::*get)() const,
                         KytCProfile& (KytCProfile::*set)(const HFont&)) {
    // Both directions test for a profile first: without one the window keeps its font, and a font
    // change is stored nowhere. The window is captured by reference and must be a member, not a
    // local.
    bind(profile_, id, window, HWindow::fontId,
         [this, &window, get] {
           if (profile_.hasTarget())
             window.setFont((profile_.target()->*get)());
         },
         [this, &window, set] {
           if (profile_.hasTarget())
             (profile_.target()->*set)(window.font());
         });
  };
  auto filter = [this] { filterMessageListContainer(&container_, &filter_, &filterCounter_); };
  // The checked access throws when a button was not created, instead of connecting to something
  // that does not exist.
  auto button = [this](Button b) -> HPushButton& { return *buttons_.at(b); };
  // refresh_ is also set to false, by reaction 102, and only the change to true may release and
  // filter the list.
  auto onRefreshTrue = [&](std::function<void()> action) {
    list.add(std::make_unique<KytCEventConnection>(refresh_, HKzDataTypePart::valueId,
                                                   [action](const HNotificationEvent& e) {
                                                     if (becameTrue(e))
                                                       action();
                                                   }));
  };
  auto menuCheck = [&](unsigned long offset, bool whenAscending) {
    // The item is fetched as a copy, so the mark takes effect only when it is written back. With
    // ascending order, the ascending item compares true with true and is checked; the descending
    // one compares true with false and is not.
    auto mark = [this, n, offset, whenAscending] {
      HMenuItem item = menuBar_->menuItem(n + offset);
      item.setChecked(sortAscending_.value() == whenAscending);
      menuBar_->setMenuItem(item);
    };
    bind(sortAscending_, HKzDataTypePart::valueId, *menuBar_, nullptr, mark, [] {});
  };

  // The container gets a pointer to the sequence, so the sequence must stay in place as long as
  // the container uses it.
  once([this] { container_.setItems(&sequence_); });                                       // 1
  // The ready event has seven reactions, numbers 2, 3, 23, 70, 101, 102 and 104: hide the window,
  // initiate the message list, add the indicator, initialize the view, set the two flags and give
  // the container the focus. They are spread over the list but run in this order.
  onEvent(*this, readyId, [this] { hide(); });                                              // 2
  onEvent(*this, readyId, [this] { initiateMessageList(); });                               // 3
  once([this] { flyText_.setLongTextControl(&info_); });                                    // 4
  onPopUp(popUpSelectAll, [this] { processSelectAllMessageListContainer(); });              // 5
  onPopUp(popUpDeselectAll, [this] { processDeselectAllMessageListContainer(); });          // 6
  // For commands on the selection, the reset is registered directly before the action, since both
  // hear the same event. In the other order the action would still work with the old cursor. The
  // pairs below follow the same rule.
  onBar(printItem, reset);                                                                  // 7
  onBar(printItem, act(Print));                                                             // 8
  // The default action is asked for when the event comes, not now, so it fits the state at that
  // moment.
  onEvent(container_, HCnrCtl::enterId, [this] { setUserAction(defaultUserAction()); });    // 9
  // Choosing an entry filters at once; typed text is filtered when enter is pressed, by reaction
  // 41.
  onEvent(filter_, HBaseComboBox::selectId, filter);                                        // 10
  // Actions on all windows need no reset, as they do not depend on the cursor.
  onBar(minimizeAllItem, act(MinimizeAll));                                                 // 11
  onBar(restoreAllItem, act(RestoreAll));                                                   // 12
  onBar(closeAllItem, act(CloseAll));                                                       // 13
  // Pop-up commands have no reset, here and further down, so the cursor stays as it was when the
  // menu opened.
  onPopUp(popUpDisplay, act(Display));                                                      // 14
  onPopUp(popUpEdit, act(Edit));                                                            // 15
  onPopUp(popUpAuthorize, act(Authorize));                                                  // 16
  onPopUp(popUpDelete, act(Delete));                                                        // 17
  onPopUp(popUpPrint, act(Print));                                                          // 18
  onPopUp(popUpRetype, act(Retype));                                                        // 19
  onClick(close_, [this] { close(); });                                                     // 20
  // Creating, like the templates under 40, sets its action without touching the container's
  // cursor.
  onClick(button(createButton), act(Create));                                               // 21
  // The list's life is followed by three events: retrieved here, initiated under 42 and released
  // under 43.
  onEvent(messageList_, KytAPIMessageList::retrievedId, [this] { handleRetrievedMessageList(); }); // 22
  onEvent(*this, readyId, [this] { addExtension(&indicator_, 1ul, 0ul); });                 // 23
  onEvent(container_, HCnrCtl::selectId, [this] { updatePushButtons(); });                  // 24
  // Each counter has one reaction for zero and one for not zero, so the inactive handler is tied
  // to the count being back at 0, not to the end of a single activity.
  onEvent(criticalCounter_, HKzDataTypePart::valueZeroId, [this] { handleApiCriticalInactive(); });   // 25
  onEvent(criticalCounter_, HKzDataTypePart::valueNotZeroId, [this] { handleApiCriticalActive(); });  // 26
  onEvent(normalCounter_, HKzDataTypePart::valueZeroId, [this] { handleApiNormalInactive(); });       // 27
  onEvent(normalCounter_, HKzDataTypePart::valueNotZeroId, [this] { handleApiNormalActive(); });      // 28
  // The menu item only sets the flag; the work is done by reactions 30 and 31, which a change of
  // the sort order reaches in the same way.
  onBar(refreshItem, [this] { refresh_.setValue(true); });                                  // 29
  // Runs before the filter, which hears the same change. When the release is reported, reaction 43
  // takes over.
  onRefreshTrue([this] { releaseMessageList(); });                                          // 30
  onRefreshTrue(filter);                                                                    // 31
  onClick(button(editButton), reset);                                                       // 32
  onClick(button(editButton), act(Edit));                                                   // 33
  onClick(button(authorizeButton), reset);                                                  // 34
  onClick(button(authorizeButton), act(Authorize));                                         // 35
  onClick(button(deleteButton), reset);                                                     // 36
  onClick(button(deleteButton), act(Delete));                                               // 37
  onClick(button(printButton), reset);                                                      // 38
  onClick(button(printButton), act(Print));                                                 // 39
  onClick(button(templatesButton), act(Templates));                                         // 40
  onEvent(filter_, HBaseComboBox::enterId, filter);                                         // 41
  onEvent(messageList_, KytAPIMessageList::initiatedId, [this] { handleInitiatedMessageList(); }); // 42
  onEvent(messageList_, KytAPIMessageList::releasedId, [this] { handleReleasedMessageList(); });   // 43
  onClick(button(displayButton), reset);                                                    // 44
  onClick(button(displayButton), act(Display));                                             // 45
  onClick(button(retypeButton), reset);                                                     // 46
  onClick(button(retypeButton), act(Retype));                                               // 47
  onBar(displayItem, reset);                                                                // 48
  onBar(displayItem, act(Display));                                                         // 49
  onBar(editItem, reset);                                                                   // 50
  onBar(editItem, act(Edit));                                                               // 51
  onBar(retypeItem, reset);                                                                 // 52
  onBar(retypeItem, act(Retype));                                                           // 53
  onBar(authorizeItem, reset);                                                              // 54
  onBar(authorizeItem, act(Authorize));                                                     // 55
  onBar(deleteItem, reset);                                                                 // 56
  onBar(deleteItem, act(Delete));                                                           // 57
  onBar(minimizeSelectedItem, reset);                                                       // 58
  onBar(minimizeSelectedItem, act(MinimizeSelected));                                       // 59
  onBar(restoreSelectedItem, reset);                                                        // 60
  onBar(restoreSelectedItem, act(RestoreSelected));                                         // 61
  onBar(closeSelectedItem, reset);                                                          // 62
  onBar(closeSelectedItem, act(CloseSelected));                                             // 63
  onPopUp(popUpMinimizeSelected, act(MinimizeSelected));                                    // 64
  onPopUp(popUpRestoreSelected, act(RestoreSelected));                                      // 65
  onPopUp(popUpCloseSelected, act(CloseSelected));                                          // 66
  onPopUp(popUpMinimizeAll, act(MinimizeAll));                                              // 67
  onPopUp(popUpRestoreAll, act(RestoreAll));                                                // 68
  onPopUp(popUpCloseAll, act(CloseAll));                                                    // 69
  // Comes after the window is hidden and the indicator added, so the view is set up out of sight.
  onEvent(*this, readyId, [this] { initializeView(); });                                    // 70
  onClick(button(moveToButton), reset);                                                     // 71
  onClick(button(moveToButton), act(MoveTo));                                               // 72
  onBar(moveToItem, reset);                                                                 // 73
  onBar(moveToItem, act(MoveTo));                                                           // 74
  onPopUp(popUpMoveTo, act(MoveTo));                                                        // 75
  // Owner and parent are set by initial copies, while adding the indicator to the frame waits for
  // the ready event in reaction 23.
  once([this] { indicator_.setOwner(this); });                                              // 76
  once([this] { indicator_.setParent(this); });                                             // 77
  once([this] { flyOverHandler_.setTarget(flyText_.flyOverHelpHandler()); });               // 78
  // Without a description neither direction does anything, and the container keeps its title.
  bind(description_, HKzDataTypePart::textId, container_, HCnrCtl::titleId,                 // 79
       [this] {
         if (description_.hasTarget())
           container_.setTitle(description_->text());
       },
       [this] {
         if (description_.hasTarget())
           description_->setText(container_.title());
       });
  // The status line and the information area, under 97, are both bound to the profile's status
  // font, so a font set on either is stored in the same place.
  fontBinding(KytCProfile::statusFontId, status_, &KytCProfile::statusFont, &KytCProfile::setStatusFont);       // 80
  fontBinding(KytCProfile::standardFontId, container_, &KytCProfile::standardFont, &KytCProfile::setStandardFont); // 81
  // One direction only: the fly-over help follows the profile, and nothing is written back.
  bind(profile_, KytCProfile::showFlyoverShortId, flyText_, nullptr,                        // 82
       [this] {
         if (profile_.hasTarget())
           flyText_.enableFlyOverHelp(profile_->isShowFlyoverShort() != 0);
       },
       [] {});
  // This binding only places the window; later moves and size changes are not written to the
  // profile by it but go to handleSizeChanged, under 98 and 99.
  bind(profileForFunction_, KytCProfileForFunction::fvPosId, *this, nullptr,                // 83
       [this] {
         // A function never placed keeps the default frame.
         if (profileForFunction_.hasTarget() && !profileForFunction_->fvPos().isEmpty())
           moveSizeTo(profileForFunction_->fvPos());
       },
       [] {});
  // Either flag has the whole title built anew, so the two reactions are the same.
  onEvent(profile_, KytCProfile::showTitleServerId, [this] { setTitle(); });                // 84
  onEvent(profile_, KytCProfile::showTitleUseridId, [this] { setTitle(); });                // 85
  // The part sortAscending_ stands between the menu and the function's profile: a profile change
  // sets it, and a menu choice is stored through it. Without a profile the order can still be
  // changed but is not stored.
  bind(profileForFunction_, KytCProfileForFunction::sortAscendingId, sortAscending_,        // 86
       HKzDataTypePart::valueId,
       [this] {
         if (profileForFunction_.hasTarget())
           sortAscending_.setValue(profileForFunction_->isSortAscending());
       },
       [this] {
         if (profileForFunction_.hasTarget())
           profileForFunction_->enableSortAscending(sortAscending_.value());
       });
  // The second argument is the order for which the item is checked, so the two items show opposite
  // marks.
  menuCheck(descendingItem, false);                                                         // 87
  menuCheck(ascendingItem, true);                                                           // 88
  onBar(ascendingItem, [this] { sortAscending_.setValue(true); });                          // 89
  // Choosing descending sets the value to false, and the reactions follow in list order: 86 stores
  // it in the profile, 87 and 88 move the check mark, and 100 sets refresh_, which releases and
  // filters the list. The refresh must stay behind the binding so that the profile holds the new
  // order by then.
  onBar(descendingItem, [this] { sortAscending_.setValue(false); });                        // 90
  onEvent(profile_, KytCProfile::showFlyoverLongId, [this] { addOrRemoveInfoArea(); });     // 91
  onPopUp(popUpDispatch, act(Dispatch));                                                    // 92
  onBar(dispatchItem, reset);                                                               // 93
  onBar(dispatchItem, act(Dispatch));                                                       // 94
  onClick(button(dispatchButton), reset);                                                   // 95
  onClick(button(dispatchButton), act(Dispatch));                                           // 96
  fontBinding(KytCProfile::statusFontId, info_, &KytCProfile::statusFont, &KytCProfile::setStatusFont);         // 97
  // Moving and resizing share one handler, as both change the window's place on the screen.
  onEvent(*this, HWindow::sizeId, [this] { handleSizeChanged(); });                         // 98
  onEvent(*this, HWindow::positionId, [this] { handleSizeChanged(); });                     // 99
  onEvent(sortAscending_, HKzDataTypePart::valueId, [this] { refresh_.setValue(true); });   // 100
  onEvent(*this, readyId, [this] { firstShow_.setValue(true); });                           // 101
  // The change to false passes through onRefreshTrue without effect, so this does not release the
  // list that reaction 3 has just initiated.
  onEvent(*this, readyId, [this] { refresh_.setValue(false); });                            // 102
  onEvent(*this, mpcMinimizedId, [this] { handleSecondaryMinimized(); });                   // 103
  // Last of the ready reactions, so that no earlier one takes the focus away again.
  onEvent(*this, readyId, [this] { container_.setFocus(); });                               // 104
  onBar(generalHelpItem, [this] { helpWindow_.show(HHelpWindow::general); });               // 105
  onBar(helpIndexItem, [this] { helpWindow_.show(HHelpWindow::index); });                   // 106
  onBar(usingHelpItem, [this] { helpWindow_.show(HHelpWindow::helpOnHelp); });              // 107
  onBar(keysHelpItem, [this] { helpWindow_.show(HHelpWindow::keys); });                     // 108
  // Each change of the filter's text is stored in the function's profile, but filtering waits for
  // a selection, enter or a refresh. A text coming from the profile is likewise only shown by this
  // binding.
  bind(profileForFunction_, KytCProfileForFunction::filterTextId, filter_, HTextControl::textId, // 109
       [this] {
         if (profileForFunction_.hasTarget())
           filter_.setText(profileForFunction_->filterText().c_str());
       },
       [this] {
         if (profileForFunction_.hasTarget())
           profileForFunction_->setFilterText(filter_.text());
       });
  // Gives the container the focus again on request, after the one time under 104.
  onEvent(*this, deferSetfocusId, [this] { container_.setFocus(); });                       // 110
  // Detaches the fly-over text from the window before the window goes away, so that it does not
  // keep an owner that no longer exists.
  onEvent(*this, HFrameWindow::closeId, [this] { flyText_.setOwner(nullptr); });            // 111
  // From here to 126 the later actions follow the earlier pattern: buttons and menu bar items
  // reset the cursor first, and the pop-up entries do not.
  onClick(button(printLocalButton), reset);                                                 // 112
  onClick(button(printLocalButton), act(PrintLocal));                                       // 113
  onBar(printLocalItem, reset);                                                             // 114
  onBar(printLocalItem, act(PrintLocal));                                                   // 115
  onPopUp(popUpPrintLocal, act(PrintLocal));                                                // 116
  onClick(button(authenticateButton), reset);                                               // 117
  onClick(button(authenticateButton), act(Authenticate));                                   // 118
  onClick(button(authenticateFailedButton), reset);                                         // 119
  onClick(button(authenticateFailedButton), act(AuthenticateFailed));                       // 120
  onPopUp(popUpAuthenticate, act(Authenticate));                                            // 121
  onPopUp(popUpAuthenticateFailed, act(AuthenticateFailed));                                // 122
  onBar(authenticateItem, reset);                                                           // 123
  onBar(authenticateItem, act(Authenticate));                                               // 124
  onBar(authenticateFailedItem, reset);                                                     // 125
  onBar(authenticateFailedItem, act(AuthenticateFailed));                                   // 126
  // Closing the function releases the list directly, without refresh_, so the filter does not run.
  onEvent(*this, closeFunctionId, [this] { releaseMessageList(); });                        // 127
  // Called once the list is complete, so that the initial copies and bindings start with all
  // connections in place and in the order above. Anything added must come before it.
  list.initialize();
}
