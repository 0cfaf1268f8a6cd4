// What the related-data window does: its set-up by the request kind, the views of its screen,
// the clipboard, saving and closing, and the focus.
#include <kytedit/KytMWZantoDataViewWindow.h>

#include "EditorDialogParts.h"

#include <kytedit/KytMWMessageProcessingController.h>

#include <halden/HException.h>
#include <haldenui/HButtons.h>
#include <haldenui/HFlyOverHelp.h>
#include <haldenui/HMenu.h>
#include <haldenui/HMessageBox.h>
#include <haldenui/HResourceId.h>
#include <haldenui/HWindowSystem.h>
#include <kytdata/DMessage.h>
#include <kytdefs/ScreenObjects.h>
#include <kytprim/Literals.h>
#include <kytsvc/KytCMessageBox.h>
#include <kytsvc/KytCProfile.h>
#include <kytsvc/KytCProfileForFunction.h>
#include <kytsvc/WaitPointer.h>

namespace {

using Controller = KytMWMessageProcessingController;
// Carries out what the menus, buttons and events ask for, mostly by handing the work to the
// controller under this part's name. Operations that rebuild, save or close first read the field
// being edited; a failed read is kept as a flag, which the caller checks and clears before it
// gives up. Failures of the library arrive as HException and are shown to the user, mostly through
// one common wrapper. Controller and profile can be null, and the work that needs them is then
// skipped. Closing also looks after the window this one was opened over: its pointer, its focus
// and whether it is enabled.
const char* const relatedData = Controller::relatedDataPartName;

constexpr unsigned long titleSuffix = 14864;
constexpr unsigned long closeTitle = 14826;
constexpr int closeQuestion = 2001;

// Must name the same keys as buildMenuBar adds, Shift+Delete and Shift+Insert. The id is 0 because
// these two serve only to remove the accelerators.
const HAccelerator cutKeys(0, HKeyboardEvent::deleteKey, HAccelerator::shift);
const HAccelerator pasteKeys(0, HKeyboardEvent::insert, HAccelerator::shift);

// A missing set of rights answers false for every key, so the window is then set up without
// restrictions.
bool allows(const Controller& controller, const char* key) {
  const HSet<HString>* allowed = controller.queueRelatedData();
  return allowed && allowed->contains(HString(key));
}

// Gives null as soon as one link is missing, so callers test the result alone. A tree that is not
// null also proves that the controller is not null.
DMessage* treeOf(const Controller* controller) {
  // Without its processing object the controller has no data to ask.
  if (!controller || !controller->messageProcessingAPI())
    return nullptr;
  KytMAPI* data = controller->messagePartData(relatedData);
  return data ? data->messageData() : nullptr;
}

} // namespace

// Runs the step and shows an HException instead of passing it on; false tells that the step broke
// off. Other kinds of exception still go through. The step returns nothing, so results come out
// through captured references.
bool KytMWZantoDataViewWindow::guarded(const std::function<void()>& step) {
  try {
    step();
    return true;
  } catch (const HException& failure) {
    showException(failure);
    return false;
  }
}

// Expects controller and profiles to be set already: it reads them once and skips the part of any
// that is null.
void KytMWZantoDataViewWindow::initializeWindow() {
  setIcon(HResourceId(502, "kytresus"));
  if (KytCProfileForFunction* positions = profileForFunction()) {
    const HRectangle kept = positions->mpMrdPos();
    // An empty rectangle means that no position was kept. A kept one is also remembered at once,
    // so term() writes it back even if the user never moves the window.
    if (!kept.isEmpty()) {
      moveSizeTo(kept);
      lastRectangle_ = kept;
    }
  }
  flyOverHelpHandler().setFirstTextOffset(50000).setSecondTextOffset(70000).setDelayTime(1000);
  HToolBarButton::setStandardTextWidth(54);
  KytMWMessageProcessingController* controller = messageProcessingController();
  if (controller) {
    // Starts with all fields shown. The cases below that switch to fields with data also set the
    // check mark, because setOnlyFieldsWithData takes the mark as the present state.
    controller->enableZantoRelatedDataOnlyFieldsWithData(0);
    const unsigned long n = id();
    // The first match wins: a set holding both KytMQDisplay and KytMQRetype is treated as display,
    // and the cases after it are not looked at.
    if (allows(*controller, "KytMQDisplay")) {
      editTools_->enableButton(n + cutTool, false);
      editTools_->enableButton(n + pasteTool, false);
      menuBar_->enableItem(n + cutItem, false);
      menuBar_->enableItem(n + pasteItem, false);
      // The keys are a third way to the same commands besides entry and button, so they have to go
      // as well.
      removeAccelerator(cutKeys);
      removeAccelerator(pasteKeys);
      menuBar_->checkItem(n + onlyFieldsWithDataItem);
      controller->enableZantoRelatedDataOnlyFieldsWithData(1);
      // Moved to the desktop window so that the button canvas no longer gives it a place, then
      // hidden there. The object stays alive, as save_ is still used elsewhere, for instance by
      // clickPushButton.
      save_->setOwner(HWindowSystem::desktopWindow());
      save_->setParent(HWindowSystem::desktopWindow());
      save_->hide();
      save_->disable();
      // Makes the canvas arrange the remaining buttons without a gap.
      buttons_->setLayoutChanged();
    } else if (allows(*controller, "KytMQDispatch")) {
      menuBar_->checkItem(n + onlyFieldsWithDataItem);
      controller->enableZantoRelatedDataOnlyFieldsWithData(1);
    } else if (allows(*controller, "KytMQRetype")) {
      // Only Cut goes in this case; Copy and Paste keep their entries, buttons and keys.
      editTools_->enableButton(n + cutTool, false);
      menuBar_->enableItem(n + cutItem, false);
      removeAccelerator(cutKeys);
    }
  }
  setTitleText();
  if (KytCProfile* settings = profile())
    showToolBars(settings->toolbarLocation());
  addOrRemoveInfoArea();
}

// Runs at set-up and again whenever the controller's object text changes. The suffix is added to
// the controller's view text each time, so it does not pile up.
void KytMWZantoDataViewWindow::setTitleText() {
  KytMWMessageProcessingController* controller = messageProcessingController();
  if (!controller)
    return;
  title_->setObjectText(controller->titleObjectText());
  title_->setViewText(controller->titleViewText() + kytedit::resourceText(titleSuffix));
}

// The area is added or removed only if its present state differs from the wanted one, so repeated
// profile events do no harm.
void KytMWZantoDataViewWindow::addOrRemoveInfoArea() {
  KytCProfile* settings = profile();
  if (!settings)
    return;
  const bool wanted = settings->isShowFlyoverLong() != 0;
  if (wanted && !isExtension(infoArea_.get()))
    addExtension(infoArea_.get(), 7UL, 1UL);
  else if (!wanted && isExtension(infoArea_.get()))
    removeExtension(infoArea_.get());
}

void KytMWZantoDataViewWindow::showToolBars(HToolBar::Location location) {
  // Other locations leave the bars where they are. Expand and collapse stay the last buttons of
  // their bar: nothing else goes on it.
  if (location != HToolBar::hidden && location != HToolBar::aboveClient)
    return;
  editTools_->setLocation(location);
  viewTools_->setLocation(location);
}

// Switches the filter over. The field being edited is read first, since rebuilding the view
// replaces what is on the screen; if the read fails, nothing is switched.
void KytMWZantoDataViewWindow::setOnlyFieldsWithData() {
  readCurrentControl();
  if (isReadCurrentControlFailed()) {
    enableReadCurrentControlFailed(0);
    return;
  }
  KytMWMessageProcessingController* controller = messageProcessingController();
  if (!controller)
    return;
  const unsigned long item = id() + onlyFieldsWithDataItem;
  const bool checked = menuBar_->menuItem(item).isChecked();
  // The mark is the state: a checked entry sends 0 and loses its mark, an unchecked one sends 1
  // and gets it. Both are changed before the rebuild, and they stay changed if the rebuild fails.
  controller->enableZantoRelatedDataOnlyFieldsWithData(checked ? 0 : 1);
  menuBar_->checkItem(item, !checked);
  guarded([&] { controller->buildFormattedView(relatedData); });
}

void KytMWZantoDataViewWindow::expandMessage() { expandOrCollapse(1); }
void KytMWZantoDataViewWindow::collapseMessage() { expandOrCollapse(0); }

// Takes 1 to expand and 0 to collapse. As with the filter, a failed read ends the operation before
// the view is touched.
void KytMWZantoDataViewWindow::expandOrCollapse(int expand) {
  readCurrentControl();
  if (isReadCurrentControlFailed()) {
    enableReadCurrentControlFailed(0);
    return;
  }
  if (KytMWMessageProcessingController* controller = messageProcessingController())
    guarded([&] { controller->expandOrCollapseMessagePart(relatedData, expand); });
}

void KytMWZantoDataViewWindow::cut() {
  if (KytMWMessageProcessingController* controller = messageProcessingController())
    guarded([&] { controller->cut(relatedData); });
}

void KytMWZantoDataViewWindow::copy() {
  if (KytMWMessageProcessingController* controller = messageProcessingController())
    guarded([&] { controller->copy(relatedData); });
}

void KytMWZantoDataViewWindow::paste() {
  if (KytMWMessageProcessingController* controller = messageProcessingController())
    guarded([&] { controller->paste(relatedData); });
}

// Reports only through the flag: a result of 0 and an exception both set it. It never clears the
// flag, so each caller has to do so after a failure, or the next operation would find the old one.
// Without a controller nothing is read and the flag stays as it is.
void KytMWZantoDataViewWindow::readCurrentControl() {
  KytMWMessageProcessingController* controller = messageProcessingController();
  if (!controller)
    return;
  int read = 1;
  if (!guarded([&] { read = controller->readCurrentControl(relatedData); }))
    read = 0;
  if (!read)
    enableReadCurrentControlFailed(1);
}

// The formatted body comes first, then the frame of the text view; null if neither is there.
HFrameWindow* KytMWZantoDataViewWindow::ownerView() const {
  KytMWMessageProcessingController* controller = messageProcessingController();
  if (!controller)
    return nullptr;
  if (KytMWFormattedViewWindow* body = controller->formattedViewAvailable())
    return body;
  KytMWControllerTextView* text = controller->textViewAvailable();
  return text ? &text->frame() : nullptr;
}

// Does nothing unless a comment after a reject is pending. The flag is cleared even without an
// owner; the owner, if there is one, is enabled again.
void KytMWZantoDataViewWindow::dropPendingReject(HFrameWindow* owner) {
  KytMWMessageProcessingController* controller = messageProcessingController();
  if (!controller || !controller->isAutomaticPopupOfCommentAfterReject())
    return;
  controller->enableAutomaticPopupOfCommentAfterReject(0);
  if (owner)
    owner->enable();
}

// The owner may have gone in the meantime, so it is checked before use. Its inner control gets the
// focus only if the controller still names this frame as its body or text view.
void KytMWZantoDataViewWindow::focusOwner(HFrameWindow* owner) {
  if (!owner || !HWindow::isValid(owner))
    return;
  resetPointer(owner);
  owner->positionOnSiblings();
  if (KytMWMessageProcessingController* controller = messageProcessingController()) {
    if (controller->formattedViewAvailable() == owner)
      controller->formattedViewAvailable()->setFocusToCurrentControl();
    else if (controller->textViewAvailable() && &controller->textViewAvailable()->frame() == owner)
      controller->textViewAvailable()->setFocusToCurrentControl();
  }
}

// Returns 1 if the window was closed and 0 if it stays open. A disabled window is only brought to
// the front. Without a controller there is nothing to read or compare, so it closes at once.
int KytMWZantoDataViewWindow::confirmClose() {
  if (!isEnabled()) {
    positionOnSiblings();
    setFocusToCurrentControl();
    return 0;
  }
  KytMWMessageProcessingController* controller = messageProcessingController();
  if (!controller) {
    close();
    return 1;
  }
  // Fetched before anything can fail, because the failure branch needs it too.
  HFrameWindow* owner = ownerView();
  try {
    readCurrentControl();
    if (isReadCurrentControlFailed()) {
      enableReadCurrentControlFailed(0);
      setFocusToCurrentControl();
      return 0;
    }
    if (controller->isZantoRelatedDataChanged(this)) {
      bool leave = true;
      KytCProfile* settings = profile();
      // The question comes only if the profile asks for it. With confirmation off, or without a
      // profile, leave stays true and the edits are dropped unasked.
      if (settings && settings->isConfirmOnCancelLeave()) {
        setPointerToWait(owner);
        setWaitPointer(true);
        KytCMessageBox box(this);
        box.setTitle(HResourceId(closeTitle, "kytresus"));
        leave = box.show(getErrorMessage("kytmpeu_", closeQuestion).c_str(),
                         HMessageBox::yesNoButton | HMessageBox::warningIcon | HMessageBox::defButton2,
                         0) == HMessageBox::yes;
        setWaitPointer(false);
        // Checked again, because the owner may have closed while the question was on the screen.
        if (owner && HWindow::isValid(owner))
          resetPointer(owner);
      }
      if (!leave) {
        setFocusToCurrentControl();
        return 0;
      }
      // Reached only once leaving is settled; the change mark goes before the data are put back.
      controller->enableMessageChanged(relatedData, 0, 0);
      // The host message still holds the data as they were: the edits go.
      controller->mapMessagePartFromNet(relatedData, HString(), this);
    }
    dropPendingReject(owner);
    close();
    return 1;
  } catch (const HException& failure) {
    // After a failure the window closes all the same. The owner then gets its pointer and focus
    // back, as the failure may have come while it still showed the wait pointer.
    showException(failure);
    close();
    focusOwner(owner);
    return 1;
  }
}

// A failed read keeps the window open, so that the user can correct the field.
void KytMWZantoDataViewWindow::saveZantoRelatedData() {
  if (!isEnabled())
    return;
  readCurrentControl();
  if (isReadCurrentControlFailed()) {
    enableReadCurrentControlFailed(0);
    return;
  }
  if (KytMWMessageProcessingController* controller = messageProcessingController()) {
    guarded([&] {
      // The information lines are filled after the save so that they show the saved data; if the
      // save throws, they are left alone.
      controller->saveZantoRelatedData();
      if (KytMWFormattedViewWindow* body = controller->formattedViewAvailable())
        body->fillMessageInfoLines();
    });
  }
  close();
}

// Matters only when the message body itself is closing: the envelope window, if there is one, then
// comes to the front.
void KytMWZantoDataViewWindow::popUpDependentWindows() {
  KytMWMessageProcessingController* controller = messageProcessingController();
  if (!controller || !controller->isMessageBodyViewClosing())
    return;
  if (KytMWEnvelopeViewWindow* envelopes = controller->envelopeViewAvailable()) {
    envelopes->positionOnSiblings();
    envelopes->setFocusToCurrentControl();
  }
}

// Returns 1 if the character belongs to a button, in either case, and 0 so that the caller can
// treat it otherwise. The letters are fixed here, so they have to agree with the mnemonics in the
// button texts.
int KytMWZantoDataViewWindow::clickPushButton(char character) {
  HPushButton* button = nullptr;
  switch (character) {
  case 'C': case 'c': button = close_.get(); break;
  case 'H': case 'h': button = help_.get(); break;
  case 'S': case 's': button = save_.get(); break;
  default: return 0;
  }
  button->click();
  return 1;
}

void KytMWZantoDataViewWindow::setFocusToCurrentControl() {
  KytMWMessageProcessingController* controller = messageProcessingController();
  guarded([&] {
    DMessage* tree = treeOf(controller);
    DScreenMessage* screen = tree ? tree->screenMessage() : nullptr;
    DScreen* current = screen ? screen->currentControl() : nullptr;
    if (!current)
      return;
    current->setFocus();
    // The controller needs no check here: treeOf gives null without one, and the step would have
    // ended above.
    controller->setMessageProcessingAPIOwningWindow(this);
  });
}

void KytMWZantoDataViewWindow::deleteFormattedView() {
  guarded([&] {
    if (DMessage* tree = treeOf(messageProcessingController()))
      tree->deleteView();
  });
}

// Undoes the handleEventsFor call made in build().
void KytMWZantoDataViewWindow::resetFlyOverHelp() { flyOverHelpHandler().stopHandlingEventsFor(this); }

void KytMWZantoDataViewWindow::handleRectangleChanged() {
  const HRectangle now = rect();
  // A size of 1 by 1, a corner at (-1, -1) and a minimized frame are no places to come back to. If
  // the window was last at 739 by 418 and is then minimized, 739 by 418 is what term() stores.
  if (now.size() == HSize(1, 1) || now.topLeft() == HPoint(-1, -1) || isMinimized())
    return;
  lastRectangle_ = now;
}

void KytMWZantoDataViewWindow::showException(const HException& exception) {
  KytCMessageBox box(this);
  box.show(exception, 0);
}
