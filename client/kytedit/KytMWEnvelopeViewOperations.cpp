// The envelope window's operations: the window adapted to the request kind, Accept, Save, Check
// and Close of the envelopes, the clipboard, expanding and collapsing, the page moves, the focus,
// the title, the tool bars and the info area.
#include <kytedit/KytMWEnvelopeViewWindow.h>

#include "EditorDialogParts.h"

#include <kytedit/KytMWMessageProcessingController.h>

#include <halden/HException.h>
#include <haldenui/HButtons.h>
#include <haldenui/HCanvas.h>
#include <haldenui/HFlyOverHelp.h>
#include <haldenui/HMenu.h>
#include <haldenui/HResourceId.h>
#include <haldenui/HToolBar.h>
#include <haldenui/HWindowSystem.h>
#include <kytdata/DMessage.h>
#include <kytdata/KytMAPI.h>
#include <kytdefs/ScreenObjects.h>
#include <kytprim/Literals.h>
#include <kytsvc/KytCMessageBox.h>
#include <kytsvc/KytCProfile.h>
#include <kytsvc/KytCProfileForFunction.h>
#include <kytsvc/WaitPointer.h>

#include <algorithm>
#include <functional>
#include <vector>

using kytedit::resourceText;

namespace {

constexpr const char* messageLibrary = "kytmpeu_";
// This message and the title leaveTitle have the same numbers as in the command handler's prompt,
// so both ways of closing ask the same question; change them together.
constexpr int leaveChangesMessage = 2008;
constexpr int noErrorsMessage = 2009;
constexpr unsigned long checkTitle = 14808;
constexpr unsigned long leaveTitle = 14827;
constexpr unsigned long titleSuffix = 14862;
const char* const envelopePart = KytMWMessageProcessingController::envelopePartName;

// The controller knows an envelope by this part name, the common prefix followed by the envelope's
// id, while the page list is keyed by the id alone.
HString partOf(const KytMWEnvelopePageItem& item) { return HString(envelopePart) + item.envelopeId(); }

// A copy of the page list in key order: the walks must not see the list change under them.
std::vector<KytMWEnvelopePageItem*> pagesOf(const KytMWMessageProcessingController* controller) {
  // Only the pointers are copied; the items still belong to the list. Without a controller the
  // result is empty, so callers can loop without a test of their own.
  std::vector<KytMWEnvelopePageItem*> pages;
  if (controller)
    for (KytMWEnvelopePageItem* item : controller->envelopePageList())
      pages.push_back(item);
  return pages;
}

// Gives null as soon as a link is missing: no controller, an empty part name, no data, no message
// or no screen.
DScreenMessage* rootScreenOf(const KytMWMessageProcessingController* controller, const HString& part) {
  KytMAPI* data = controller && !part.isEmpty() ? controller->messagePartData(part) : nullptr;
  DMessage* tree = data ? data->messageData() : nullptr;
  return tree ? tree->screenMessage() : nullptr;
}

} // namespace

// Without a controller or its queue data every key counts as absent, which takes initializeWindow
// to its last branch.
bool KytMWEnvelopeViewWindow::hasKey(const char* key) const {
  const KytMWMessageProcessingController* controller = messageProcessingController();
  const HSet<HString>* queue = controller ? controller->queueRelatedData() : nullptr;
  return queue && queue->contains(key);
}

// Owner and parent become the desktop, which takes the button out of this window's layout.
// Disabling it matters too: clickPushButton clicks enabled buttons only, so the Alt letter of a
// hidden button does nothing.
void KytMWEnvelopeViewWindow::hideButton(HPushButton& button) {
  button.setOwner(HWindowSystem::desktopWindow());
  button.hide();
  button.setParent(HWindowSystem::desktopWindow());
  button.disable();
}

void KytMWEnvelopeViewWindow::dropKey(HKeyboardEvent::VirtualKey key, unsigned modifiers) {
  removeAccelerator(HAccelerator(0, key, modifiers));
}

// Sets the menu tick and the controller's setting together. It rebuilds nothing; a caller that
// changes the setting with envelopes on show has to rebuild them.
void KytMWEnvelopeViewWindow::checkOnlyFieldsWithData(bool on) {
  menuBar_->checkItem(id() + onlyFieldsWithDataItem, on);
  if (KytMWMessageProcessingController* controller = messageProcessingController())
    controller->enableEnvelopesOnlyFieldsWithData(on ? 1 : 0);
}

// Adapts buttons, menu, keys and tool bars to the request kind. The keys come from the
// controller's queue data, so the controller must be set before this runs.
void KytMWEnvelopeViewWindow::initializeWindow() {
  const unsigned long n = id();
  setIcon(HResourceId(502, "kytresus"));
  if (KytCProfileForFunction* forFunction = profileForFunction()) {
    restoreRectangle_ = forFunction->mpEnvPos();
    // With no saved rectangle the window stays where it was created.
    if (!restoreRectangle_.isEmpty())
      moveSizeTo(restoreRectangle_);
  }
  parts_->initializeFlyOverHelp();
  HToolBarButton::setStandardTextWidth(54);
  KytMWMessageProcessingController* controller = messageProcessingController();
  if (controller)
    controller->enableEnvelopesOnlyFieldsWithData(0);
  auto hideClipboardTools = [this] {
    clipboardTools_->setLocation(HToolBar::hidden);
    clipboardTools_->hide();
    // Remembered so that showToolBars does not bring the clipboard tool bar back when the
    // profile's location is applied.
    clipboardToolBarHidden_ = 1;
  };
  // Accept and Save can each be reached by button, menu item and function key, so all three are
  // closed. The disabled menu item also counts in storeEnvelopes, which refuses to run without it.
  auto noAcceptNorSave = [&] {
    checkOnlyFieldsWithData(true);
    hideButton(*accept_);
    hideButton(*save_);
    menuBar_->enableItem(n + acceptItem, false);
    menuBar_->enableItem(n + saveItem, false);
    dropKey(HKeyboardEvent::f8);
    dropKey(HKeyboardEvent::f2);
  };
  // The first matching key decides; a queue with both authorize and dispatch is treated as
  // authorize.
  if (hasKey(authorize)) {
    hideClipboardTools();
    noAcceptNorSave();
  } else if (hasKey(display)) {
    // Display still allows copying: only cut and paste are disabled, together with Shift+Delete
    // and Shift+Insert, and Ctrl+Insert remains.
    clipboardTools_->enableButton(n + cutTool, false);
    clipboardTools_->enableButton(n + pasteTool, false);
    menuBar_->enableItem(n + cutItem, false);
    menuBar_->enableItem(n + pasteItem, false);
    dropKey(HKeyboardEvent::deleteKey, HAccelerator::shift);
    dropKey(HKeyboardEvent::insert, HAccelerator::shift);
    noAcceptNorSave();
  } else if (hasKey(retype)) {
    hideClipboardTools();
    for (unsigned long item : {cutItem, copyItem, pasteItem})
      menuBar_->enableItem(n + item, false);
    dropKey(HKeyboardEvent::deleteKey, HAccelerator::shift);
    // Unlike display, retype loses the copy key as well.
    dropKey(HKeyboardEvent::insert, HAccelerator::ctrl);
    dropKey(HKeyboardEvent::insert, HAccelerator::shift);
    noAcceptNorSave();
  } else if (hasKey(dispatch)) {
    // With neither telex key, Accept and the clipboard tools go. With telexTestKey, Save goes and
    // Accept stays. With telexEditKey alone, both buttons stay.
    if (!hasKey(telexTestKey) && !hasKey(telexEditKey)) {
      hideButton(*accept_);
      menuBar_->enableItem(n + acceptItem, false);
      dropKey(HKeyboardEvent::f8);
      hideClipboardTools();
    }
    if (hasKey(telexTestKey)) {
      hideButton(*save_);
      menuBar_->enableItem(n + saveItem, false);
      dropKey(HKeyboardEvent::f2);
    }
    checkOnlyFieldsWithData(false);
  } else if (hasKey(checkTemplate)) {
    hideButton(*accept_);
  } else {
    hideButton(*save_);
  }
  // The button row is laid out again only after the last button has been hidden.
  buttons_->setLayoutChanged();
  setTitleText();
  // Comes after the request kind has been handled, because it depends on clipboardToolBarHidden_.
  if (KytCProfile* p = profile())
    showToolBars(p->toolbarLocation());
  addOrRemoveInfoArea();
}

// Takes over the value in the current field of the top envelope. A result of 0 from the controller
// sets the failed flag; success does not clear it, so whoever reads the flag has to reset it. An
// exception is shown and leaves the flag as it was.
void KytMWEnvelopeViewWindow::readCurrentControl() {
  try {
    // Without an envelope on top there is no value being typed.
    KytMWMessageProcessingController* controller = messageProcessingController();
    const HString part = getCurrentEnvelope();
    if (controller && !part.isEmpty() && controller->readCurrentControl(part) == 0)
      enableReadCurrentControlFailed(1);
  } catch (const HException& e) {
    showException(e);
  }
}

// True means the field's value was refused and the caller must stop. The flag is cleared on the
// way out, so one refusal stops one operation and the next one reads the field again.
bool KytMWEnvelopeViewWindow::readGuardStops() {
  readCurrentControl();
  if (!readCurrentControlFailed_)
    return false;
  enableReadCurrentControlFailed(0);
  return true;
}

// More than a question: for a disabled window it also raises the window and returns the focus to
// the current field.
bool KytMWEnvelopeViewWindow::isLocked() {
  if (isEnabled())
    return false;
  positionOnSiblings();
  setFocusToCurrentControl();
  return true;
}

// Common path of Accept and Save: read the field, see that the operation is allowed, check if
// asked to, write the pages and close. A refused field, a disabled item, checking errors or an
// empty page list leave the window open.
void KytMWEnvelopeViewWindow::storeEnvelopes(unsigned long menuItem, bool check) {
  KytMWMessageProcessingController* controller = messageProcessingController();
  try {
    if (readGuardStops() || !controller)
      return;
    // The menu item is the single permission for the button, the key and the menu alike.
    if (!menuBar_->menuItem(id() + menuItem).isEnabled())
      return;
    // Cleared before the check, because the flag is read right after it and must reflect this
    // check alone.
    enableCheckingErrors(0);
    if (check) {
      controller->checkMessageEnvelopes(0);
      if (checkingErrors_)
        return;
    }
    const std::vector<KytMWEnvelopePageItem*> pages = pagesOf(controller);
    if (pages.empty())
      return;
    if (controller->isEnvelopesChanged(this)) {
      // Every page is written before the changed marks are touched. When one fails, its page is
      // put on top and the exception skips the marks, so the changes are still recorded as such.
      for (KytMWEnvelopePageItem* item : pages)
        if (!controller->mapMessagePartToNet(partOf(*item), HString(), this)) {
          setTopEnvelope(item->pageHandle());
          throw HException(controller->formattingErrorMessage().c_str(), 0, HException::unrecoverable);
        }
      controller->enableMessageChanged(envelopePart, 0, 0);
      controller->enableMessageChanged(HString(), 1, 1);
    }
    close();
  } catch (const HException& e) {
    showException(e);
    close();
  }
}

void KytMWEnvelopeViewWindow::acceptEnvelopesData() { storeEnvelopes(acceptItem, true); }

void KytMWEnvelopeViewWindow::saveEnvelopesData() { storeEnvelopes(saveItem, false); }

void KytMWEnvelopeViewWindow::checkEnvelopes() {
  afterReadGuard([this](KytMWMessageProcessingController& controller) {
    enableCheckingErrors(0);
    // 0 means errors were found, and the box reporting none is left out.
    if (controller.checkMessageEnvelopes(0) == 0)
      return;
    KytCMessageBox box(this);
    box.setTitle(HResourceId(checkTitle, "kytresus"));
    box.show(getErrorMessage(messageLibrary, noErrorsMessage).c_str(),
             HMessageBox::okButton | HMessageBox::informationIcon, 0);
  });
}

// Returns 1 when the window was closed and 0 when it stays open.
int KytMWEnvelopeViewWindow::confirmClose() {
  if (isLocked())
    return 0;
  KytMWMessageProcessingController* controller = messageProcessingController();
  HFrameWindow* body = nullptr;
  // The view behind this window is noted in advance, the formatted view before the text view; it
  // is null when neither exists.
  if (controller)
    body = controller->formattedViewAvailable() ? &controller->formattedViewAvailable()->frame()
           : controller->textViewAvailable()    ? &controller->textViewAvailable()->frame()
                                                : nullptr;
  try {
    if (readGuardStops())
      return 0;
    if (!controller || !controller->isEnvelopesChanged(this)) {
      close();
      return 1;
    }
    positionOnSiblings();
    // Yes is preset, so without a profile, or with the confirmation switched off there, the
    // changes are dropped unasked.
    HMessageBox::Response answer = HMessageBox::yes;
    KytCProfile* p = profile();
    if (p && p->isConfirmOnCancelLeave()) {
      setPointerToWait(body);
      setWaitPointer(true);
      KytCMessageBox box(this);
      box.setTitle(HResourceId(leaveTitle, "kytresus"));
      answer = box.show(getErrorMessage(messageLibrary, leaveChangesMessage).c_str(),
                        HMessageBox::yesNoButton | HMessageBox::warningIcon | HMessageBox::defButton2, 0);
      setWaitPointer(false);
      // The view behind may have been closed while the question was open, so it is checked again
      // before its pointer is reset.
      if (body && HWindow::isValid(body))
        resetPointer(body);
    }
    if (answer != HMessageBox::yes) {
      setFocusToCurrentControl();
      return 0;
    }
    // The opposite direction to storeEnvelopes: each page is mapped again from the net form, which
    // discards what was typed. Only then is the changed mark taken back.
    for (KytMWEnvelopePageItem* item : pagesOf(controller))
      if (!controller->mapMessagePartFromNet(partOf(*item), HString(), this))
        throw HException(controller->formattingErrorMessage().c_str(), 0, HException::unrecoverable);
    controller->enableMessageChanged(envelopePart, 0, 0);
    close();
    return 1;
  } catch (const HException& e) {
    // A failure still ends with the window closed and the result 1. The focus then goes to the
    // view behind, whose pointer may still show waiting.
    showException(e);
    close();
    if (body && HWindow::isValid(body)) {
      resetPointer(body);
      body->positionOnSiblings();
      // The views are asked for anew here, since close() has run since body was determined.
      if (controller && controller->formattedViewAvailable())
        controller->formattedViewAvailable()->setFocusToCurrentControl();
      else if (controller && controller->textViewAvailable())
        controller->textViewAvailable()->setFocusToCurrentControl();
    }
    return 1;
  }
}

// Gives the page after or before the top one in list order, or 0 when there is none. With pages
// 11, 12, 13 and 12 on top, next gives 13; the reversed list 13, 12, 11 gives 11.
unsigned long KytMWEnvelopeViewWindow::neighbourPage(bool next) const {
  std::vector<KytMWEnvelopePageItem*> pages = pagesOf(messageProcessingController());
  if (!next)
    std::reverse(pages.begin(), pages.end());
  const unsigned long top = notebook_->topPage();
  // The last page is left out of the search, so with 13 on top next ends in 0. Writing k + 1 <
  // size also keeps an empty list from wrapping around, as size - 1 would.
  for (std::size_t k = 0; k + 1 < pages.size(); ++k)
    if (pages[k]->pageHandle() == top)
      return pages[k + 1]->pageHandle();
  return 0;
}

// Returns 1 when the key counts as used, which makes the keyboard handler swallow it, and 0 for a
// letter without a meaning here.
int KytMWEnvelopeViewWindow::clickPushButton(char letter) {
  int result = 0;
  try {
    readCurrentControl();
    if (readCurrentControlFailed_) {
      // The flag is cleared at once, so this refusal does not carry over to a later operation.
      enableReadCurrentControlFailed(0);
      result = 1;
    }
    // A hidden button is disabled: its click does nothing.
    auto click = [&result](HPushButton& button) {
      if (button.isEnabled())
        button.click();
      result = 1;
    };
    switch (letter) {
    case 'A': case 'a': click(*accept_); break;
    case 'S': case 's': click(*save_); break;
    case 'C': case 'c': click(*cancel_); break;
    case 'H': case 'h': click(*help_); break;
    case 'N': case 'n':
    case 'P': case 'p':
      // 0 means the end of the list is reached: the page stays, but the key still counts as used.
      if (const unsigned long page = neighbourPage(letter == 'N' || letter == 'n'))
        setTopEnvelope(page);
      result = 1;
      break;
    default: break;
    }
  } catch (const HException& e) {
    showException(e);
  }
  return result;
}

// Compares the notebook's top page with the page list. The result is empty when there is no
// controller or no item has that page, and callers must allow for that.
HString KytMWEnvelopeViewWindow::getCurrentEnvelope() {
  HString part;
  try {
    const unsigned long top = notebook_->topPage();
    for (KytMWEnvelopePageItem* item : pagesOf(messageProcessingController()))
      if (item->pageHandle() == top)
        part = partOf(*item);
  } catch (const HException& e) {
    showException(e);
  }
  return part;
}

void KytMWEnvelopeViewWindow::setTopEnvelope(unsigned long pageHandle) {
  try {
    const std::vector<unsigned long> pages = notebook_->pageIds();
    if (pages.empty())
      return;
    const bool known = std::find(pages.begin(), pages.end(), pageHandle) != pages.end();
    // A handle the notebook does not know leads to the first page: with pages 11 and 12, asking
    // for 99 turns to 11.
    notebook_->turnToPage(known ? pageHandle : pages.front());
  } catch (const HException& e) {
    showException(e);
  }
}

// Frame for the commands that need the typed value taken over first. The work runs only after an
// accepted read and with a controller present, and its exceptions are shown here, so the work
// itself needs neither test.
void KytMWEnvelopeViewWindow::afterReadGuard(const std::function<void(KytMWMessageProcessingController&)>& work) {
  try {
    KytMWMessageProcessingController* controller = messageProcessingController();
    if (!readGuardStops() && controller)
      work(*controller);
  } catch (const HException& e) {
    showException(e);
  }
}

void KytMWEnvelopeViewWindow::expandEnvelopes() {
  afterReadGuard([](KytMWMessageProcessingController& controller) {
    // The walk uses a copy of the list because expanding may rebuild screens; 1 expands and 0
    // collapses.
    for (KytMWEnvelopePageItem* item : pagesOf(&controller))
      controller.expandOrCollapseMessagePart(partOf(*item), 1);
  });
}

void KytMWEnvelopeViewWindow::collapseEnvelopes() {
  afterReadGuard([](KytMWMessageProcessingController& controller) {
    for (KytMWEnvelopePageItem* item : pagesOf(&controller))
      controller.expandOrCollapseMessagePart(partOf(*item), 0);
  });
}

void KytMWEnvelopeViewWindow::setOnlyFieldsWithData() {
  afterReadGuard([this](KytMWMessageProcessingController& controller) {
    const bool checked = menuBar_->menuItem(id() + onlyFieldsWithDataItem).isChecked();
    // The setting is switched before the rebuild, so that the envelopes are built with the new
    // value.
    checkOnlyFieldsWithData(!checked);
    controller.buildEnvelopesFormattedView();
  });
}

void KytMWEnvelopeViewWindow::cut() {
  // The envelope is determined after the read guard, from the page on top at that moment.
  afterReadGuard([this](KytMWMessageProcessingController& controller) { controller.cut(getCurrentEnvelope()); });
}

void KytMWEnvelopeViewWindow::copy() {
  afterReadGuard([this](KytMWMessageProcessingController& controller) { controller.copy(getCurrentEnvelope()); });
}

void KytMWEnvelopeViewWindow::paste() {
  afterReadGuard([this](KytMWMessageProcessingController& controller) { controller.paste(getCurrentEnvelope()); });
}

void KytMWEnvelopeViewWindow::setFocusToCurrentControl() {
  try {
    if (DScreenMessage* root = rootScreenOf(messageProcessingController(), getCurrentEnvelope()))
      if (DScreen* current = root->currentControl())
        current->setFocus();
    // Done even when no field could take the focus, so that this window becomes the owning one in
    // any case.
    setMessageProcessingAPIOwningWindow();
  } catch (const HException& e) {
    showException(e);
  }
}

void KytMWEnvelopeViewWindow::setMessageProcessingAPIOwningWindow() {
  if (KytMWMessageProcessingController* controller = messageProcessingController())
    controller->setMessageProcessingAPIOwningWindow(this);
}

// Affects the envelope on top only; without one nothing happens.
void KytMWEnvelopeViewWindow::deleteFormattedView() {
  KytMWMessageProcessingController* controller = messageProcessingController();
  const HString part = getCurrentEnvelope();
  KytMAPI* data = controller && !part.isEmpty() ? controller->messagePartData(part) : nullptr;
  if (data && data->messageData())
    data->messageData()->deleteView();
}

DMessage* KytMWEnvelopeViewWindow::promptDialogMessage() const {
  KytMWMessageProcessingController* controller = messageProcessingController();
  // Reverses partOf: cuts the prefix off telexPart to get the id used as key in the page list.
  // With a prefix of 8 characters the id starts at position 9, counted from 1.
  const HString telexId = HString(telexPart).subString(HString(envelopePart).length() + 1);
  // Null also when the telex envelope has no page, even if the controller could be asked for its
  // data.
  if (!controller || !controller->envelopePageList().containsElementWithKey(telexId))
    return nullptr;
  KytMAPI* data = controller->messagePartData(telexPart);
  return data ? data->messageData() : nullptr;
}

void KytMWEnvelopeViewWindow::setTitleText() {
  KytMWMessageProcessingController* controller = messageProcessingController();
  // Without a controller the last title stays.
  if (!controller)
    return;
  title_->setObjectText(controller->titleObjectText());
  title_->setViewText(controller->titleViewText() + resourceText(titleSuffix));
}

// Handles two locations, hidden and above the client area; any other value leaves both tool bars
// as they are.
void KytMWEnvelopeViewWindow::showToolBars(HToolBar::Location location) {
  if (location == HToolBar::hidden) {
    clipboardTools_->setLocation(HToolBar::hidden);
    clipboardTools_->hide();
    expandTools_->setLocation(HToolBar::hidden);
    expandTools_->hide();
  } else if (location == HToolBar::aboveClient) {
    // A clipboard tool bar hidden for the request kind stays hidden, while the expand tools always
    // follow the profile.
    if (!clipboardToolBarHidden_) {
      clipboardTools_->setLocation(HToolBar::aboveClient);
      clipboardTools_->show();
    }
    expandTools_->setLocation(HToolBar::aboveClient);
    expandTools_->show();
  }
}

void KytMWEnvelopeViewWindow::addOrRemoveInfoArea() { parts_->addOrRemoveInfoArea(); }

void KytMWEnvelopeViewWindow::handleRectangleChanged() {
  const HRectangle r = rect();
  // A size of 1 by 1, a corner at (-1, -1) and the minimized state are no places to return to.
  // They are skipped, so restoreRectangle_ keeps the last usable position.
  if (r.size() == HSize(1, 1) || r.topLeft() == HPoint(-1, -1) || isMinimized())
    return;
  restoreRectangle_ = r;
}

void KytMWEnvelopeViewWindow::showException(const HException& exception) { KytCMessageBox(this).show(exception, 0); }

void KytMWEnvelopeViewWindow::resetFlyOverHelp() { parts_->flyText().setOwner(nullptr); }
