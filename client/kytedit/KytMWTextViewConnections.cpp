// The text view's connections between its controls, its menus, the profile, the find dialog
// and the controller.
#include <kytedit/KytMWTextViewWindow.h>

#include "EditorDialogParts.h"
#include "PartConnections.h"

#include <kytedit/KytMWMessageProcessingController.h>

#include <haldenui/HButtons.h>
#include <haldenui/HFlyOverHelp.h>
#include <haldenui/HFont.h>
#include <haldenui/HHelpWindow.h>
#include <haldenui/HMenu.h>
#include <haldenui/HMultiLineEdit.h>
#include <kytsvc/KytCCommands.h>
#include <kytsvc/KytCProfile.h>

const HNotificationId KytMWTextViewWindow::keyHandledId = "KytMWTextViewWindow::keyHandled";
const HNotificationId KytMWTextViewWindow::mouseHandledId = "KytMWTextViewWindow::mouseHandled";

KytCHelpItems KytMWTextViewWindow::helpItems() { return {helpIndexItem, generalHelpItem, helpOnHelpItem, keysHelpItem}; }

// The window's commands: the menu items, the keys and the tool buttons. The envelopes' entries
// come in the order the envelopes are added.
void KytMWTextViewWindow::connectCommands(HKzConnectionList& list) {
  using Window = KytMWTextViewWindow;
  auto envelope = [](unsigned long item) {
    return [item](Window& window) { window.addOrRemoveEnvelope(window.id() + item); };
  };
  static const KytCCommands<Window> commands = KytCCommands<Window>{
      {formattedItem, [](Window& window) { window.switchToFormattedLayout(0); }},
      {relatedDataItem,
       [](Window& window) {
         if (window.controller_)
           window.controller_->showZantoRelatedData();
       }},
      {envelopesItem,
       [](Window& window) {
         if (window.controller_)
           window.controller_->showEnvelopes();
       }},
      {cutTool, &Window::cut},
      {copyTool, &Window::copy},
      {pasteTool, &Window::paste},
      {cutItem, &Window::cut},
      {copyItem, &Window::copy},
      {pasteItem, &Window::paste},
      {firstEnvelopeItem + 1, envelope(firstEnvelopeItem + 1)},
      {firstEnvelopeItem + 2, envelope(firstEnvelopeItem + 2)},
      {firstEnvelopeItem + 3, envelope(firstEnvelopeItem + 3)},
      {firstEnvelopeItem + 4, envelope(firstEnvelopeItem + 4)},
      {firstEnvelopeItem, envelope(firstEnvelopeItem)},
      {closeItem, [](Window& window) { window.confirmClose(); }},
      {findItem, &Window::startFindDialog},
      {findTool, &Window::startFindDialog},
  }.withHelp(helpItems(), [](Window& window) { return window.parts_->helpWindow(); });
  commands.connect(list, {this, menuBar_.get(), editTools_.get(), findTools_.get()}, *this, id());
}

void KytMWTextViewWindow::makeConnections() {
  using kytedit::onEvent;
  using kytedit::run;
  HKzConnectionList& list = connections_;
  connectCommands(list);
  list.add(onEvent(*formatted_, HButton::buttonClickId, run([this] { switchToFormattedLayout(0); })));
  list.add(onEvent(*this, readyId, run([this] { hide(); })));
  list.add(onEvent(*close_, HButton::buttonClickId, run([this] { confirmClose(); })));
  list.add(onEvent(*text_, HTextControl::textId, run([this] { handleChanges(); })));
  parts_->addFlyOverConnections(list, *this, readyId);
  list.add(onEvent(*this, HFrameWindow::closeId, run([this] {
    if (controller_)
      controller_->enableTextViewClosed(1);
  })));
  auto toolBarView = [this] {
    if (KytCProfile* p = profile()) {
      editTools_->setButtonView(p->toolBarButtonView());
      findTools_->setButtonView(p->toolBarButtonView());
    }
  };
  list.add(onEvent(parts_->profile(), KytCProfile::toolBarButtonViewId, run(toolBarView)));
  list.add(onEvent(parts_->profile(), HKzVariable::targetChangedId, run([this, toolBarView] {
    toolBarView();
    if (findDialog_)
      findDialog_->profileVariable().setTarget(profile());
  })));
  list.add(onEvent(parts_->profile(), KytCProfile::toolbarLocationId, run([this] {
    if (KytCProfile* p = profile())
      showToolBars(p->toolbarLocation());
  })));
  list.add(onEvent(*this, HWindow::sizeId, run([this] { handleRectangleChanged(); })));
  list.add(onEvent(*this, HWindow::positionId, run([this] { handleRectangleChanged(); })));
  list.add(onEvent(*this, deleteFormattedViewEventId, run([this] { deleteFormattedView(); })));
  list.add(onEvent(*this, HWindow::focusId, [this](const HNotificationEvent& e) {
    if (e.eventData().asLong() != 0)
      messageTextSetFocus();
  }));
  list.add(onEvent(*reject_, HButton::buttonClickId, run([this] { rejectClose(); })));
  list.add(onEvent(*this, deferSetFocusId, run([this] {
    positionOnSiblings();
    setFocus();
  })));
  // The status font goes both ways: a font dropped on the info area becomes the profile's.
  list.add(onEvent(infoAreaControl(), HWindow::fontId, run([this] {
    KytCProfile* p = profile();
    const HFont shown = infoAreaControl().font();
    if (p && (p->statusFont().name() != shown.name() || p->statusFont().pointSize() != shown.pointSize()))
      p->setStatusFont(shown);
  })));
  list.add(onEvent(*this, keyHandledId, run([this] { handleChanges(); })));
  list.add(onEvent(*this, mouseHandledId, run([this] { handleMessageTextMouseEvents(); })));
  list.initialize();
}

void KytMWTextViewWindow::makeControllerConnections() {
  using kytedit::onEvent;
  using kytedit::run;
  controllerConnections_ = std::make_unique<HKzConnectionList>();
  if (!controller_)
    return;
  HStandardNotifier& source = controller_->notifier();
  controllerConnections_->add(onEvent(source, KytMWMessageProcessingController::titleObjectTextId,
                                      run([this] { setTitleText(); })));
  controllerConnections_->add(onEvent(source, KytMWMessageProcessingController::formattedViewWindowCloseEventId,
                                      run([this] { postDeleteFormattedView(); })));
  controllerConnections_->initialize();
}
