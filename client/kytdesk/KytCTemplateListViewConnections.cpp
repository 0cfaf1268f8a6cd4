// What ties the template window's parts together: the ready order, the list's reply, the
// buttons, the menus and F5, the activity counter and the bindings to the two profiles.
#include <kytdesk/KytCTemplateListView.h>

#include <haldenui/HResourceId.h>
#include <haldenui/HTextControl.h>
#include <kytsvc/KytCCommands.h>
#include <loomkit/HKzMnemonicString.h>

#include <utility>

namespace {

// Whether a request was out; its answer spends the flag.
bool answered(bool& awaiting) { return std::exchange(awaiting, false); }

} // namespace

// Switches on events for the window and its parts and makes the window its own observer.
// dispatchNotificationEvent depends on that: clicks, replies, factory results and the window's
// posted ids all arrive there. The profile values are copied in afterwards, so the controls start
// out in step with the bound objects.
void KytCTemplateListView::makeConnections() {
  enableNotification();
  for (HStandardNotifier* part : std::initializer_list<HStandardNotifier*>{
           &display_, &edit_, &delete_, &refresh_, &close_, menuBar_.get(), &panel_, &status_, &info_,
           &templateList_, &apiTemplateList_, &criticalCounter_, &template_, &server_, &user_, &owningWindow_,
           &flyText_, &profile_, &profileForFunction_, &helpWindow_, &lastRetrievalTime_, &editorTitleText_,
           &deleteDialogTitleText_, &templateFactory_, &controllerFactory_, &controller_, &messageType_,
           &deleteDialog_, &deleteDialogFactory_}) {
    part->enableNotification();
    // A part added to the list above is observed by the window unless it is named here. The five
    // named ones are enabled, but this loop does not register the window with them.
    if (part != &server_ && part != &user_ && part != &owningWindow_ && part != &profile_ &&
        part != &profileForFunction_)
      part->addObserver(*this);
  }
  addObserver(*this);
  // templateList_ is only the binding. The list it points to is a notifier of its own and needs
  // its own switch, if one is bound yet.
  if (KytMWTemplateList* list = templateList_.target())
    list->enableNotification();
  flyText_.setLongTextControl(&info_);
  // These are the starting values. Later changes come one at a time through the profile_ branch of
  // dispatchNotificationEvent, so a setting added here usually needs a case there too.
  if (KytCProfile* profile = profile_.target()) {
    status_.setFont(profile->statusFont());
    info_.setFont(profile->statusFont());
    flyText_.enableFlyOverHelp(profile->isShowFlyoverShort() != 0);
    panel_.messageTypeLabel().setFont(profile->standardMonoFont());
    panel_.messageTypeBox().setFont(profile->standardMonoFont());
  }
  // Restores the application, category and type last chosen for this function. The panel_ branch
  // of dispatchNotificationEvent writes the same three positions back when the operator changes
  // them.
  if (KytCProfileForFunction* function = profileForFunction_.target()) {
    panel_.setApplicationPosition(function->createTemplateApplicationIndex());
    panel_.setCategoryPosition(function->createTemplateCategoryIndex());
    panel_.setMessageTypePosition(function->createTemplateTypeIndex());
  }
}

// Runs on the window's own readyId. The list is requested before the window is shown, and its
// answer is taken in separately, through the apiTemplateList_ branch of dispatchNotificationEvent.
void KytCTemplateListView::onReady() {
  addExtension(&indicator_, 1ul, 0ul);
  retrieveTemplateList();
  flyText_.flyOverHelpHandler()->setFirstTextOffset(50000).setSecondTextOffset(70000).setDelayTime(1000);
  panel_.messageTypeLabel().setText(HKzMnemonicString::withoutMnemonic(HResourceId(3437).string()));
  addOrRemoveInfoArea();
  // The panel asks second, so it is the one left with the focus.
  setFocus();
  panel_.setFocus();
  show();
}

KytCHelpItems KytCTemplateListView::helpItems() { return {helpIndexItem, generalHelpItem, usingHelpItem, keysHelpItem}; }

// The menu bar's entries and F5, which the frame raises.
void KytCTemplateListView::onCommand(unsigned long command) {
  using View = KytCTemplateListView;
  // The table is static: built at the first command and shared by every window of this class. Its
  // entries therefore take the view as an argument and must not capture one.
  static const KytCCommands<View> commands = KytCCommands<View>{
      {refreshItem, &View::retrieveTemplateList},
      {editItem, [](View& view) { view.setUserAction(Edit); }},
      {deleteItem, &View::m_delete},
      {displayItem, &View::m_display},
      {deleteTemplatesItem, &View::m_deleteMore},
  }.withHelp(helpItems(), [](View& view) { return &view.helpWindow_; });
  commands.run(*this, id(), command);
}

// The window owns what its factories make.
void KytCTemplateListView::takeNewObject(HStandardNotifier* factory, void* made) {
  // Called from inside a factory's create(), by way of notifyObservers. templateFor and openEditor
  // count on this: they use template_ and controller_ as soon as create() has returned.
  if (factory == &templateFactory_) {
    auto* object = static_cast<KytAPITemplate*>(made);
    // The binding moves to the new object before reset() destroys the previous one, so it never
    // points at a deleted template. The editor below follows the same order.
    template_.setTarget(object);
    ownTemplate_.reset(object);
  } else if (factory == &controllerFactory_) {
    auto* editor = static_cast<KytMWMessageProcessingController*>(made);
    controller_.setTarget(editor);
    ownController_.reset(editor);
  } else if (factory == &deleteDialogFactory_) {
    // The dialog is the exception to the ownership above: it is only bound here, and m_deleteMore
    // deletes it when the operator is done.
    auto* dialog = static_cast<KytCDeleteTemplatesDialog*>(made);
    deleteDialog_.setTarget(dialog);
    dialog->setFocus();
  }
}

// Picks the work by sender first and event id second. It is one else-if chain, so the first branch
// that matches the sender's condition takes the event, and ids which that branch does not name are
// dropped.
HObserver& KytCTemplateListView::dispatchNotificationEvent(const HNotificationEvent& event) {
  HStandardNotifier* from = &event.notifier();
  const HNotificationId id = event.notificationId();
  const bool click = id == HButton::buttonClickId;
  const bool targetChanged = id == HKzVariable::targetChangedId;
  if (from == this) {
    if (id == readyId)
      onReady();
    else if (id == userActionId)
      processUserAction();
    else if (id == HFrameWindow::closeId)
      flyText_.setOwner(nullptr);
    else if (id == HWindow::sizeId || id == HWindow::positionId)
      handleSizeChanged();
    else if (id == closeTemplateListId)
      releaseTemplateList();
    else if (id == deleteMpcId)
      handleDeleteMpc();
    else if (id == mpcMinimizedId) {
      // The editor was minimized while this window was not, so the window comes back to the front.
      // handleMpcMinimizedEvent posts the id that leads here.
      setFocus();
      positionOnSiblings();
      show();
    } else if (id == HWindow::commandId)
      onCommand(static_cast<unsigned long>(event.eventData().asLong()) & 0xFFFF);
  } else if (from == menuBar_.get() && id == HWindow::commandId) {
    // Only the low 16 bits are the command id. Event data of 0x0001012C, for example, gives
    // 0x012C, which is 300.
    onCommand(static_cast<unsigned long>(event.eventData().asLong()) & 0xFFFF);
  } else if (from == &close_ && click) {
    close();
  } else if (from == &edit_ && click) {
    setUserAction(Edit);
  } else if (from == &display_ && click) {
    m_display();
  } else if (from == &delete_ && click) {
    // The button opens the dialog for several templates, while the menu's deleteItem goes to
    // m_delete and removes just the chosen one.
    m_deleteMore();
  } else if (from == &template_ && id == KytAPITemplate::doneId) {
    // Only a request of ours is answered, and taking the reply in is not a second answer.
    if (!takingTemplateReply_ && answered(awaitingTemplate_))
      handleServerActionCompleted();
  } else if (from == &controller_) {
    if (id == KytMWMessageProcessingController::messageProcessedId)
      handleTemplateProcessed();
    else if (id == KytMWMessageProcessingController::minimizeEventId)
      handleMpcMinimizedEvent();
  } else if (id == KytCTemplateListViewTemplateFactoryFactory::newObjectCreatedId ||
             id == KytCTemplateListViewMpcFactoryFactory::newObjectCreatedId ||
             id == KytCTemplateListViewDeleteTemplatesFactoryFactory::newObjectCreatedId) {
    // These events are recognised by id alone, so takeNewObject gets the sender to tell the three
    // factories apart.
    takeNewObject(from, event.eventData().asPointer());
  } else if (from == &refresh_ && click) {
    retrieveTemplateList();
  } else if (from == &apiTemplateList_ && id == KytAPITemplateList::retrievedId) {
    // Taking in the reply raises the event again: only the first is the reply.
    if (answered(awaitingList_))
      handleRetrievedTemplateList();
  } else if (from == &criticalCounter_) {
    if (id == HKzDataTypePart::valueZeroId)
      handleApiCriticalInactive();
    else if (id == HKzDataTypePart::valueNotZeroId)
      handleApiCriticalActive();
  } else if (from == &templateList_ && targetChanged) {
    // A change of target in one of the bindings is passed on as an event of the window itself, so
    // its observers need not know the inner binding.
    notify(TemplateList);
  } else if (from == &server_ && targetChanged) {
    notify(Server);
  } else if (from == &user_ && targetChanged) {
    notify(User);
  } else if (from == &owningWindow_ && targetChanged) {
    notify(OwningWindow);
  } else if (from == &profileForFunction_) {
    if (targetChanged)
      notify(ProfileForFunction);
  } else if (from == &panel_ && profileForFunction_.hasTarget()) {
    // Without a bound profileForFunction_ this branch is not entered, and the panel's position
    // changes are not stored.
    KytCProfileForFunction& function = *profileForFunction_.target();
    if (id == KytMWSelectTypeBasePart::applicationPositionId)
      function.setCreateTemplateApplicationIndex(panel_.applicationPosition());
    else if (id == KytMWSelectTypeBasePart::categoryPositionId)
      function.setCreateTemplateCategoryIndex(panel_.categoryPosition());
    else if (id == KytMWSelectTypeBasePart::messageTypePositionId)
      function.setCreateTemplateTypeIndex(panel_.messageTypePosition());
  } else if (from == &profile_) {
    if (targetChanged)
      notify(Profile);
    KytCProfile* profile = profile_.target();
    if (!profile)
      return *this;
    if (id == KytCProfile::statusFontId) {
      status_.setFont(profile->statusFont());
      info_.setFont(profile->statusFont());
    } else if (id == KytCProfile::showTitleServerId || id == KytCProfile::showTitleUseridId) {
      setTitle();
    } else if (id == KytCProfile::showFlyoverLongId) {
      addOrRemoveInfoArea();
    } else if (id == KytCProfile::showFlyoverShortId) {
      flyText_.enableFlyOverHelp(profile->isShowFlyoverShort() != 0);
    } else if (id == KytCProfile::standardMonoFontId) {
      panel_.messageTypeLabel().setFont(profile->standardMonoFont());
      panel_.messageTypeBox().setFont(profile->standardMonoFont());
    } else if (id == KytCProfile::ffPosId) {
      // A rectangle equal to the current one is skipped, as a move can raise the size and position
      // events that lead to handleSizeChanged. One with no width is not applied either.
      const HRectangle position = profile->ffPos();
      if (!(position == rect()) && position.size().width() > 0)
        moveSizeTo(position);
    }
  }
  return *this;
}
