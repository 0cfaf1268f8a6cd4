// The related-data window's connections between its controls, its menus, its notification
// part, the profile and the controller.
#include <kytedit/KytMWZantoDataViewWindow.h>

#include "PartConnections.h"

#include <kytedit/KytMWMessageProcessingController.h>

#include <haldenui/HButtons.h>
#include <haldenui/HFlyOverHelp.h>
#include <haldenui/HFont.h>
#include <haldenui/HHelpWindow.h>
#include <haldenui/HMenu.h>
#include <kytsvc/KytCCommands.h>
#include <kytsvc/KytCProfile.h>

using kytedit::onEvent;
using kytedit::run;

// Wires the window to the rest of the editor through two lists of connections. The first is filled
// once, from initializePart, and ties the window's own controls, menus and events to its methods.
// The second is thrown away and filled anew on a change of controller or profile, so that it
// follows the current ones. The help entries given here serve both the menu bar and the command
// table, which keeps the two in step.
KytCHelpItems KytMWZantoDataViewWindow::helpItems() { return {helpIndexItem, generalHelpItem, usingHelpItem, keysHelpItem}; }

// Runs after the controls have their notifications enabled and before readyId is sent. The readyId
// connection made here would otherwise come too late to hide the window.
void KytMWZantoDataViewWindow::makeConnections() {
  HKzConnectionList& list = connections();
  list.add(onEvent(*this, HFrameWindow::closeId, run([this] {
    if (KytMWMessageProcessingController* controller = messageProcessingController())
      controller->enableZantoDataViewClosed(1);
  })));
  list.add(onEvent(*this, HFrameWindow::closeId, run([this] { deleteFormattedView(); })));
  list.add(onEvent(*this, HFrameWindow::closeId, run([this] { resetFlyOverHelp(); })));
  list.add(onEvent(*this, HFrameWindow::closeId, run([this] { popUpDependentWindows(); })));
  // The buttons run the same methods as the Save and Close menu entries, so checks belong in those
  // methods and not here.
  list.add(onEvent(*save_, HButton::buttonClickId, run([this] { saveZantoRelatedData(); })));
  list.add(onEvent(*close_, HButton::buttonClickId, run([this] { confirmClose(); })));

  // The screen tells what the clipboard can do; the menu entries and the tool buttons follow.
  using Notification = KytMWMessageProcessingNotification;
  const unsigned long n = id();
  // An event tells its own flag; the partner flag follows only after it.
  using Flag = int (Notification::*)() const;
  // One row for each clipboard action: its two events, the flag that belongs to each event, and
  // the offsets of the menu entry and the tool button to switch.
  const struct {
    HNotificationId disable, enable;
    Flag isDisable, isEnable;
    unsigned long item, tool;
  } clipboard[] = {{Notification::disableCutId, Notification::enableCutId, &Notification::isDisableCut,
                    &Notification::isEnableCut, cutItem, cutTool},
                   {Notification::disableCopyId, Notification::enableCopyId, &Notification::isDisableCopy,
                    &Notification::isEnableCopy, copyItem, copyTool},
                   {Notification::disablePasteId, Notification::enablePasteId, &Notification::isDisablePaste,
                    &Notification::isEnablePaste, pasteItem, pasteTool}};
  for (const auto& entry : clipboard) {
    for (const bool enabling : {false, true}) {
      // The row is captured by copy, since the table is local and is gone by the time an event
      // arrives.
      list.add(onEvent(notification(), enabling ? entry.enable : entry.disable, run([this, n, entry, enabling] {
        // The event alone does not decide; its flag does. A disable event with isDisableCut() at 1
        // gives false and greys Cut, while the same event with the flag at 0 gives true and
        // enables it.
        const bool on = enabling ? (notification().*entry.isEnable)() != 0 : (notification().*entry.isDisable)() == 0;
        menuBar_->enableItem(n + entry.item, on);
        editTools_->enableButton(n + entry.tool, on);
      })));
    }
  }

  // readyId is the last thing initializePart sends, so the window ends its set-up hidden and must
  // be shown by someone else.
  list.add(onEvent(*this, readyId, run([this] { hide(); })));
  // The menu entries, their keys and the tool buttons, by their offsets.
  using Self = KytMWZantoDataViewWindow;
  // Built once and shared by all windows of this class, so no entry may capture a window: each
  // gets it as an argument. Close needs a lambda because confirmClose returns an int where the
  // others return nothing. The help window is looked up on use and can be null.
  static const KytCCommands<Self> commands = KytCCommands<Self>{
      {onlyFieldsWithDataItem, &Self::setOnlyFieldsWithData},
      {expandItem, &Self::expandMessage},
      {collapseItem, &Self::collapseMessage},
      {expandTool, &Self::expandMessage},
      {collapseTool, &Self::collapseMessage},
      {saveItem, &Self::saveZantoRelatedData},
      {cutTool, &Self::cut},
      {copyTool, &Self::copy},
      {pasteTool, &Self::paste},
      {cutItem, &Self::cut},
      {copyItem, &Self::copy},
      {pasteItem, &Self::paste},
      {closeItem, [](Self& window) { window.confirmClose(); }},
  }.withHelp(helpItems(), [](Self& window) { return window.helpWindow_.get(); });
  // The table holds offsets only, so the window's id goes along as their base.
  commands.connect(list, {this, menuBar_.get(), editTools_.get(), viewTools_.get()}, *this, id());
  // Size and position both lead to the rectangle that term() stores in the end.
  list.add(onEvent(*this, HWindow::sizeId, run([this] { handleRectangleChanged(); })));
  list.add(onEvent(*this, HWindow::positionId, run([this] { handleRectangleChanged(); })));
  // The event's number tells gain from loss: zero is ignored, anything else counts as focus
  // gained.
  list.add(onEvent(*this, HWindow::focusId, [this](const HNotificationEvent& e) {
    if (e.eventData().asLong() != 0)
      handleGotFocusEvent();
  }));
  // The controller's restore asks through the editor windows' identifier.
  for (HNotificationId deferred : {deferSetFocusId, KytMWControllerWindow::deferSetFocusId})
    list.add(onEvent(*this, deferred, run([this] {
      // Raised first, so that the focus does not go to a window still covered by its siblings.
      positionOnSiblings();
      setFocus();
    })));
  // A font dropped on the information area becomes the profile's status font.
  list.add(onEvent(*infoArea_, HWindow::fontId, run([this] {
    KytCProfile* settings = profile();
    const HFont shown = infoArea_->font();
    // Setting the profile's font leads back to the information area through the statusFontId
    // connection. Comparing name and size ends that round: once both agree, nothing more is set.
    if (settings && (settings->statusFont().name() != shown.name() || settings->statusFont().pointSize() != shown.pointSize()))
      settings->setStatusFont(shown);
  })));
}

// Called by the setters of the controller and of the profile after the new value is in place.
// Either may still be null, and its connections are then left out until its own setter runs.
void KytMWZantoDataViewWindow::makeControllerConnections() {
  // Assigning the new list destroys the former one, and with it what was connected to the previous
  // controller or profile.
  controllerConnections_ = std::make_unique<HKzConnectionList>();
  HKzConnectionList& list = *controllerConnections_;
  if (KytMWMessageProcessingController* controller = messageProcessingController())
    list.add(onEvent(*controller, KytMWMessageProcessingController::titleObjectTextId, run([this] { setTitleText(); })));
  KytCProfile* settings = profile();
  if (settings) {
    // These lambdas hold the profile's pointer, so the profile must stay alive until this list is
    // replaced.
    auto font = [this, settings] { infoArea_->setFont(settings->statusFont()); };
    auto shortTexts = [this, settings] { flyOverHelpHandler().enable(settings->isShowFlyoverShort() != 0); };
    auto buttonView = [this, settings] {
      editTools_->setButtonView(settings->toolBarButtonView());
      viewTools_->setButtonView(settings->toolBarButtonView());
    };
    list.add(onEvent(*settings, KytCProfile::statusFontId, run(font)));
    list.add(onEvent(*settings, KytCProfile::showFlyoverShortId, run(shortTexts)));
    list.add(onEvent(*settings, KytCProfile::toolBarButtonViewId, run(buttonView)));
    list.add(onEvent(*settings, KytCProfile::showFlyoverLongId, run([this] { addOrRemoveInfoArea(); })));
    list.add(onEvent(*settings, KytCProfile::toolbarLocationId,
                     run([this, settings] { showToolBars(settings->toolbarLocation()); })));
    // The events tell later changes only, so the present values are applied once by hand.
    // Information area and tool bar location are applied by initializeWindow instead.
    font();
    shortTexts();
    buttonView();
  }
  list.initialize();
}
