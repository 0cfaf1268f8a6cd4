// The body window's view commands: only fields with data, expand and collapse, the clipboard,
// envelopes and related data, another screen layout or the network-text view, the focus, the
// dialogs' parameters and the end of the body's screen.
#include <kytedit/KytMWFormattedViewWindow.h>

#include <kytedit/KytMWDeleteInsertDialog.h>
#include <kytedit/KytMWEnvelopeItems.h>
#include <kytedit/KytMWMessageProcessingController.h>
#include <kytedit/KytMWPromptDialog.h>

#include <halden/HException.h>
#include <haldenui/HMenu.h>
#include <kytdata/DMessage.h>
#include <kytdefs/Message.h>
#include <kytdefs/ScreenId.h>
#include <kytdefs/ScreenObjects.h>
#include <kytnet/NetworkId.h>
#include <kytprim/KytAPIFieldReference.h>
#include <kytproc/KytAPIMessageProcessing.h>
#include <kytsvc/KytCProfileForFunction.h>

namespace {

// The controller keys the parts of a message by name, so every call made here with this name
// concerns the body only.
const char* const bodyPart = KytMWMessageProcessingController::bodyPartName;

} // namespace

// Goes from the controller to the body's data and on to its tree, and gives null as soon as one
// link is missing. The tree is fetched afresh on each call, so callers test it for null instead of
// keeping it.
DMessage* KytMWFormattedViewWindow::bodyTree() const {
  KytMWMessageProcessingController* controller = messageProcessingController();
  KytMAPI* data = controller ? controller->messagePartData(bodyPart) : nullptr;
  return data ? data->messageData() : nullptr;
}

// The definition hangs on the tree at message level, so without a tree there is none and the
// layout and network lists can't be reached.
const CMessage* KytMWFormattedViewWindow::bodyDefinition() const {
  DMessage* tree = bodyTree();
  return tree ? tree->messageRule(KytAPIFieldReference::MessageLevelList()) : nullptr;
}

// Failure is reported through the flag, not by a return value: a read the controller refuses
// raises readCurrentControlFailed_, which currentControlTakenOver() tests next.
void KytMWFormattedViewWindow::readCurrentControl() {
  KytMWMessageProcessingController* controller = messageProcessingController();
  if (!controller)
    return;
  try {
    if (!controller->readCurrentControl(bodyPart))
      enableReadCurrentControlFailed(1);
  } catch (const HException& e) {
    showException(e);
  }
}

// Gate for commands that rebuild or leave the screen: the value still standing in the control is
// read first, and false tells the caller to stop. The flag is lowered again on the way out, so the
// next failed read counts as a change and notifies once more.
bool KytMWFormattedViewWindow::currentControlTakenOver() {
  readCurrentControl();
  if (!isReadCurrentControlFailed())
    return true;
  // The control keeps its wrong value; the command is not carried out.
  enableReadCurrentControlFailed(0);
  return false;
}

void KytMWFormattedViewWindow::setOnlyFieldsWithData() {
  KytMWMessageProcessingController* controller = messageProcessingController();
  if (!controller || !currentControlTakenOver())
    return;
  // The check mark on the menu entry is the only state read here: an unchecked entry turns the
  // setting on, a checked one turns it off. The controller gets the new value before the body is
  // built again.
  const unsigned long item = id() + onlyFieldsWithDataItem;
  const bool only = !menuBar_->menuItem(item).isChecked();
  controller->enableBodyOnlyFieldsWithData(only ? 1 : 0);
  menuBar_->checkItem(item, only);
  controller->buildFormattedView(bodyPart);
}

void KytMWFormattedViewWindow::expandOrCollapse(int expand) {
  KytMWMessageProcessingController* controller = messageProcessingController();
  if (!controller || !currentControlTakenOver())
    return;
  try {
    controller->expandOrCollapseMessagePart(bodyPart, expand);
  } catch (const HException& e) {
    showException(e);
  }
}

void KytMWFormattedViewWindow::expandMessage() { expandOrCollapse(1); }
void KytMWFormattedViewWindow::collapseMessage() { expandOrCollapse(0); }

void KytMWFormattedViewWindow::cut() {
  if (KytMWMessageProcessingController* controller = messageProcessingController())
    controller->cut(bodyPart);
}

void KytMWFormattedViewWindow::copy() {
  if (KytMWMessageProcessingController* controller = messageProcessingController())
    controller->copy(bodyPart);
}

void KytMWFormattedViewWindow::paste() {
  if (KytMWMessageProcessingController* controller = messageProcessingController())
    controller->paste(bodyPart);
}

void KytMWFormattedViewWindow::addOrRemoveEnvelope(unsigned long item) {
  KytMWMessageProcessingController* controller = messageProcessingController();
  KytAPIMessageProcessing* processing = controller ? controller->messageProcessingAPI() : nullptr;
  if (!processing || item < id() + firstEnvelopeItem)
    return;
  try {
    // Entry W+76+n belongs to the n-th element of the list.
    HString envelopeId;
    unsigned long position = id() + firstEnvelopeItem;
    for (const KytMWEnvelopeMenuItem* entry : controller->envelopeMenuList())
      if (position++ == item) {
        envelopeId = entry->envelopeId();
        break;
      }
    if (envelopeId.isEmpty() || !menuBar_->menuItem(item).isEnabled())
      return;
    HString error;
    // The entry works as a switch: an envelope already in the message is removed, otherwise it is
    // added. Afterwards the entry stays enabled only if the user holds the key for the opposite
    // step, so someone with the add key alone can add an envelope but not take it off again.
    if (processing->containsEnvelope(envelopeId, error) == 1) {
      controller->removeEnvelope(envelopeId);
      if (!hasKey(HString("KytMEnvAdd") + envelopeId))
        menuBar_->enableItem(item, false);
    } else {
      controller->addEnvelope(envelopeId);
      if (!hasKey(HString("KytMEnvRemove") + envelopeId))
        menuBar_->enableItem(item, false);
    }
    // Showing envelopes makes sense only while the message has envelope pages, so the entry
    // follows the page list after each change.
    menuBar_->enableItem(id() + envelopesItem, !controller->envelopePageList().isEmpty());
  } catch (const HException& e) {
    showException(e);
  }
}

void KytMWFormattedViewWindow::showEnvelopes() {
  if (KytMWMessageProcessingController* controller = messageProcessingController())
    controller->showEnvelopes();
}

void KytMWFormattedViewWindow::showZantoRelatedData() {
  if (KytMWMessageProcessingController* controller = messageProcessingController())
    controller->showZantoRelatedData();
}

void KytMWFormattedViewWindow::switchToFormattedLayout(int position) {
  KytMWMessageProcessingController* controller = messageProcessingController();
  const CMessage* definition = bodyDefinition();
  if (!controller || !definition)
    return;
  const CScreenIdList* layouts = definition->screenIdList();
  // Positions count from 1: of three layouts, 1 to 3 are taken. Any other position leaves the
  // layout as it is, and the body is still rebuilt.
  if (layouts && position >= 1 && position <= layouts->count())
    controller->setMessageBodyLayout(layouts->elementAtPosition(position)->layoutId());
  controller->buildFormattedView(bodyPart);
}

void KytMWFormattedViewWindow::switchToTextViewLayout(int position) {
  KytMWMessageProcessingController* controller = messageProcessingController();
  // A retyped message is not shown as text.
  if (!controller || hasKey("KytMQRetype"))
    return;
  if (!currentControlTakenOver())
    return;
  try {
    // A changed body is marked as changed before it is mapped to the network form.
    if (controller->isMessageBodyChanged(this))
      controller->enableMessageChanged(bodyPart, 1, 1);
    HString layout;
    // Position 0, which the text view entry of the menu passes, names no network and leaves the
    // layout string as constructed. From 1 on, the position picks from the definition's network
    // list.
    if (position != 0) {
      const CMessage* definition = bodyDefinition();
      const CNetworkIdList* networks = definition ? definition->networkIdList() : nullptr;
      if (networks && position >= 1 && position <= networks->count())
        layout = networks->elementAtPosition(position)->id();
    }
    // If mapping fails, the formatting error is shown and the user action below is not set, so the
    // window stays in the formatted view.
    if (!controller->mapMessagePartToNet(bodyPart, layout, this)) {
      showException(HException(controller->formattingErrorMessage().c_str(), 0));
      return;
    }
    // The window's place is put into the profile before the switch; term() does the same at the
    // end. An empty rectangle is not stored, so it can't overwrite a stored place.
    if (KytCProfileForFunction* forFunction = profileForFunction(); forFunction && !rectangle_.isEmpty())
      forFunction->setMpFmwPos(rectangle_);
    controller->setUserAction(KytMWMessageProcessingController::SwitchToTextView);
  } catch (const HException& e) {
    showException(e);
  }
}

// Tree, screen and current control may each be absent, and then no focus is set. The owning window
// is still handed to the controller, so this window is named as owner even for a body without a
// current control.
void KytMWFormattedViewWindow::setFocusToCurrentControl() {
  try {
    DMessage* tree = bodyTree();
    if (DScreenMessage* screen = tree ? tree->screenMessage() : nullptr)
      if (DScreen* current = screen->currentControl())
        current->setFocus();
    setMessageProcessingAPIOwningWindow();
  } catch (const HException& e) {
    showException(e);
  }
}

void KytMWFormattedViewWindow::setMessageProcessingAPIOwningWindow() {
  if (KytMWMessageProcessingController* controller = messageProcessingController())
    controller->setMessageProcessingAPIOwningWindow(this);
}

// Called while showMadeDialog() fills the dialog, when promptDialog_ already holds it. The message
// is set before initialization is switched on, since initialization may need it.
void KytMWFormattedViewWindow::setPromptDialogParameters() {
  KytMWPromptDialog* dialog = promptDialog();
  if (!dialog)
    return;
  dialog->setMessage(bodyTree());
  dialog->enableInitializeWindow(1);
}

// insert_ alone tells the dialog which job it has: 1 to insert, 0 to delete. It must be set by
// enableInsert() or enableDelete() before the dialog is opened.
void KytMWFormattedViewWindow::setDeleteInsertDialogParameters() {
  KytMWDeleteInsertDialog* dialog = deleteInsertDialog();
  if (!dialog)
    return;
  dialog->enableInsert(insert_);
  dialog->setMessage(bodyTree());
  dialog->enableInitializeWindow(1);
}

// Drops only the view of the tree, not the message data. The close event calls it before the
// controller hears that the view is closed.
void KytMWFormattedViewWindow::deleteFormattedView() {
  if (DMessage* tree = bodyTree())
    tree->deleteView();
}

void KytMWFormattedViewWindow::handleActivateEvent() {}

void KytMWFormattedViewWindow::handleGotFocusEvent() { setFocusToCurrentControl(); }
