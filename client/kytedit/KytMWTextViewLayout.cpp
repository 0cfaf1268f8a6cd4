// The text view's exchange with the controller: the fill from the controller's body and error
// message, the map back when the operator leaves for the formatted layout or another network
// layout, and the close and reject actions.
#include <kytedit/KytMWTextViewWindow.h>

#include "EditorDialogParts.h"

#include <kytedit/KytMWPostHandler.h>

#include <halden/HException.h>
#include <haldenui/HButtons.h>
#include <haldenui/HCanvas.h>
#include <haldenui/HColor.h>
#include <haldenui/HMultiLineEdit.h>
#include <haldenui/HResourceId.h>
#include <haldenui/HStaticControls.h>
#include <kytprim/Literals.h>
#include <kytsvc/KytCMessageBox.h>
#include <kytsvc/KytCProfile.h>
#include <kytsvc/KytCProfileForFunction.h>

using kytedit::resourceText;

namespace {

constexpr const char* messageLibrary = "kytmpeu_";
constexpr int typeChanged = 2042;
constexpr int homeLTChanged = 2054;
// In this category mapBack accepts a change of type as long as the old and the new type both start
// with the prefix below.
constexpr const char* relaxedCategory = "SWIFTC5";
constexpr const char* relaxedTypePrefix = "574";
constexpr unsigned long textGroupText = 13601, retypeText = 13602, errorGroupLong = 13603, errorGroupText = 13604;
constexpr unsigned long errorHelp = 13580;

// With the search position fixed at 0, rfind can match only at the very start, so "5741" passes
// for "574" and "1574" does not.
bool startsWith(const HString& text, const char* prefix) { return text.std().rfind(prefix, 0) == 0; }

// Only builds the exception. mapBack hands it to showException and returns false, so nothing is
// thrown.
HException editorError(int number) {
  return HException(getErrorMessage(messageLibrary, number).c_str(), 0, HException::unrecoverable);
}

} // namespace

void KytMWTextViewWindow::loadTextArea(const HString& body) {
  text_->setText(body);
  // updateCursorPositionField does nothing when the offset equals the remembered one. If the
  // cursor is where it was before the fill, the changed number makes the line, with its new text
  // length, be written anyway.
  ++lastCursorPosition_;
  updateCursorPositionField();
  // The control keeps no line after a last line end; the network text has one.
  const std::string& text = body.std();
  // "AB\r\n" has 4 characters and ends in the pair, so it is set again as "AB\r\n\r\n". The size
  // test comes first because size() - 2 would wrap around for a shorter text.
  if (text.size() >= 2 && text.compare(text.size() - 2, 2, "\r\n") == 0) {
    text_->setText(HString(text + "\r\n"));
    ++lastCursorPosition_;
    updateCursorPositionField();
  }
}

// Brings the whole view in line with the controller: first the error area, then the text, then the
// cursor. errorAreaShown_ says which of the two placements the canvas has now, so the controls are
// moved only when a message appears or goes away; otherwise just the error text is replaced.
void KytMWTextViewWindow::checkErrorMessage() {
  if (!controller_)
    return;
  // The fill's own changes of the text are no edits.
  initialized_ = false;
  try {
    const HString message = controller_->formattingErrorMessage();
    HMultiCellCanvas& c = *canvas_;
    if (message.isEmpty()) {
      if (errorAreaShown_) {
        // Both placements use the same cells, so the controls leave the canvas before they are
        // placed again.
        for (HWindow* w : std::initializer_list<HWindow*>{errorGroup_.get(), error_.get(), textGroup_.get(),
                                                          text_.get(), cursorLine_.get(), buttons_.get()})
          c.removeFromCell(w);
        error_.reset();
        errorGroup_.reset();
        // The error controls are built anew and hidden at once, so that errorGroup_ and error_
        // point to real windows when the next message has to show them.
        buildErrorArea();
        errorGroup_->hide();
        error_->hide();
        placeWithoutErrorArea();
        c.setLayoutChanged();
        errorAreaShown_ = false;
      } else {
        error_->setText(message);
      }
    } else {
      if (errorAreaShown_) {
        error_->setText(message);
      } else {
        // Only four controls are taken out here, as the error controls have no cells while no
        // message is shown.
        for (HWindow* w : std::initializer_list<HWindow*>{textGroup_.get(), text_.get(), buttons_.get(), cursorLine_.get()})
          c.removeFromCell(w);
        errorGroup_->show();
        error_->show();
        placeWithErrorArea();
        error_->setBackgroundColor(HColor(HColor::white));
        error_->setHelpId(errorHelp);
        error_->enableNotification();
        errorGroup_->setText(resourceText(errorGroupText).c_str());
        errorGroup_->setHelpId(errorHelp);
        parts_->flyText().flyOverHelpHandler()->setText(errorGroup_.get(), 0, errorGroupLong);
        errorGroup_->enableNotification();
        textGroup_->setText(resourceText(textGroupText).c_str());
        error_->setText(message);
        error_->enableReadOnly();
        c.setLayoutChanged();
        errorAreaShown_ = true;
      }
    }
    const bool retyping = hasKey(retype);
    // Under the retype key the operator sees a fixed text and not the controller's body.
    loadTextArea(retyping ? resourceText(retypeText) : controller_->body());
    if (retyping || hasKey(display) || hasKey(dispatch) || isAuthorize()) {
      text_->setBackgroundColor(HColor(HColor::white));
      text_->enableReadOnly();
      if (retyping)
        text_->setForegroundColor(HColor(HColor::blue));
    }
    unsigned long position = 0;
    // The error offset counts from 1 in the network text; 0 names no place: the start.
    if (errorAreaShown_) {
      // An offset of 25 puts the cursor at position 24, and an offset of 1 at position 0.
      const unsigned long offset = controller_->mappingErrorOffset();
      position = offset > 0 ? offset - 1 : 0;
    }
    text_->setFocus();
    text_->setCursorPosition(position);
    // Setting the text may mark it as changed. The mark is cleared before initialized_ becomes
    // true, or handleChanges would report the fill as the operator's edit.
    text_->resetChangedFlag();
    // A read-only area takes nothing from the clipboard.
    if (!editingToolsRemoved_)
      updateClipboardTools();
    initialized_ = true;
  } catch (const HException& e) {
    showException(e);
  }
}

// Also true without a controller, so callers that get false may use controller_ without a test of
// their own.
bool KytMWTextViewWindow::isLocked() {
  // The controller disables its windows while it works: such a window only comes to the front.
  if (!isEnabled()) {
    positionOnSiblings();
    text_->setFocus();
    return true;
  }
  return controller_ == nullptr;
}

// True means the text view may be left. The edited text goes to the controller first, since the
// mapping and the comparisons of type and home LT work on what the controller holds then.
bool KytMWTextViewWindow::mapBack() {
  if (changed_)
    controller_->setBody(text_->text());
  if (!controller_->mapBodyFromNet(this)) {
    // A failed mapping leaves an error message with the controller; the refill shows it and puts
    // the cursor at the place it names.
    checkErrorMessage();
    return false;
  }
  const HString type = controller_->messageType();
  const HString category = controller_->messageCategory();
  const bool sameType = category == messageCategory_ && type == messageType_;
  // In category SWIFTC5 a change from type 5741 to 5742 passes, while 5741 to 5801 is refused, and
  // so is any change of category.
  const bool relaxed = category == messageCategory_ && messageCategory_ == relaxedCategory &&
                       startsWith(messageType_, relaxedTypePrefix) && startsWith(type, relaxedTypePrefix);
  if (!sameType && !relaxed) {
    showException(editorError(typeChanged));
    return false;
  }
  // An empty messageHomeLT_ gives nothing to compare with, so the check is skipped.
  if (!messageHomeLT_.isEmpty() && controller_->messageHomeLT() != messageHomeLT_) {
    showException(editorError(homeLTChanged));
    return false;
  }
  return true;
}

void KytMWTextViewWindow::switchToFormattedLayout(int screenPosition) {
  if (!isEnabled() || !controller_)
    return;
  try {
    if (!mapBack())
      return;
    // The window's place is stored before the action that leaves this view is set.
    if (profileForFunction_)
      profileForFunction_->setMpFmwPos(savedRectangle_);
    // Position 0 keeps the body layout the controller has.
    if (screenPosition != 0)
      controller_->selectBodyLayout(static_cast<unsigned long>(screenPosition));
    controller_->setUserAction(returnToFormattedLayout);
  } catch (const HException& e) {
    showException(e);
  }
}

void KytMWTextViewWindow::switchToTextViewLayout(int networkPosition) {
  if (!isEnabled() || !controller_)
    return;
  try {
    if (!mapBack())
      return;
    if (controller_->mapBodyToNet(static_cast<unsigned long>(networkPosition), this))
      loadTextArea(controller_->body());
  } catch (const HException& e) {
    showException(e);
  }
  // Reached also when the mapping to the new network layout failed or threw, so that the view
  // shows the controller's present body and error. A failed mapBack returns earlier, having shown
  // its own error.
  checkErrorMessage();
}

// Returns 1 when the cancel action has been set and 0 when the editor stays open. The controller
// is told that a close is under way for the length of the call, and the last step withdraws this
// for both results.
int KytMWTextViewWindow::confirmClose() {
  if (isLocked())
    return 0;
  text_->setFocus();
  controller_->enableMessageBodyViewClosing(1);
  int closing = 0;
  if (controller_->closeDependentWindows()) {
    if (!controller_->isMessageChanged()) {
      controller_->setUserAction(cancelAction);
      closing = 1;
    } else {
      controller_->lockMessageWindows(1);
      // Without a profile, or with the confirmation switched off in it, no question is asked and
      // the changes are given up.
      bool yes = true;
      if (KytCProfile* p = profile(); p && p->isConfirmOnCancelLeave()) {
        // lockMessageWindows comes before this, so the window is enabled for the time of the
        // question and disabled again afterwards.
        enable();
        KytCMessageBox box(this);
        box.setTitle(HResourceId(14802, "kytresus"));
        const int text = hasKey(checkTemplate) ? 2014 : 2001;
        yes = box.show(getErrorMessage(messageLibrary, text).c_str(),
                       HMessageBox::yesNoButton | HMessageBox::warningIcon | HMessageBox::defButton2, 0) ==
              HMessageBox::yes;
        disable();
      }
      if (yes) {
        controller_->enableMessageChanged(HString(), 0, 1);
        controller_->setUserAction(cancelAction);
        closing = 1;
      } else {
        // Only the answer no unlocks the windows; after yes they stay locked while the cancel
        // action runs its course.
        controller_->lockMessageWindows(0);
        text_->setFocus();
      }
    }
  }
  controller_->enableMessageBodyViewClosing(0);
  return closing;
}

void KytMWTextViewWindow::rejectClose() {
  if (isLocked())
    return;
  controller_->enableAutomaticPopupOfCommentAfterReject(1);
  // The related data is the fallback for when the data view window cannot be shown.
  if (!controller_->showZantoDataViewWindow())
    controller_->showZantoRelatedData();
}

// Posting lets the caller's event finish before the notification is delivered, so the view is not
// deleted in the middle of it.
void KytMWTextViewWindow::postDeleteFormattedView() { KytMWPostHandler::postNotification(*this, deleteFormattedViewEventId); }

void KytMWTextViewWindow::deleteFormattedView() {
  if (controller_)
    controller_->deleteFormattedView();
}
