// The envelope window: its controls, menus, keys and tool bars, its start and end, and its
// attributes.
#include <kytedit/KytMWEnvelopeViewWindow.h>

#include "EditorDialogParts.h"

#include <kytedit/KytMWEnvelopeViewHandlers.h>
#include <kytedit/KytMWObjectTrace.h>

#include <haldenui/HButtons.h>
#include <haldenui/HCanvas.h>
#include <haldenui/HFlyOverHelp.h>
#include <haldenui/HMenu.h>
#include <haldenui/HResourceId.h>
#include <haldenui/HWindowSystem.h>
#include <kytsvc/KytCHelpMenu.h>
#include <kytsvc/KytCMenuEntry.h>
#include <kytsvc/KytCProfileForFunction.h>

// Builds the envelope window in two steps. The constructor makes the controls, menus, tool bars
// and handlers and then sets the start values; initializePart() later turns notification on and
// ties the parts together. From then on state moves through setters that compare, store and
// notify, so observers hear of real changes and can read the new value at once. The window and its
// checking errors dialog refer to each other by plain pointer, and the destructor undoes that tie
// after saving the window's position in the profile for the function.
#define KYT_ENVELOPE_VIEW_ID(name) "KytMWEnvelopeViewWindow::" #name
// The macro joins the class name and the given word into one literal: checkingErrors gives
// "KytMWEnvelopeViewWindow::checkingErrors". Observers match on these ids, so a changed word is a
// changed id.
const HNotificationId KytMWEnvelopeViewWindow::checkingErrorsId = KYT_ENVELOPE_VIEW_ID(checkingErrors);
const HNotificationId KytMWEnvelopeViewWindow::readCurrentControlFailedId = KYT_ENVELOPE_VIEW_ID(readCurrentControlFailed);
const HNotificationId KytMWEnvelopeViewWindow::pageInErrorId = KYT_ENVELOPE_VIEW_ID(pageInError);
const HNotificationId KytMWEnvelopeViewWindow::messagePartInErrorId = KYT_ENVELOPE_VIEW_ID(messagePartInError);
const HNotificationId KytMWEnvelopeViewWindow::checkingErrorsDialogAddressId =
    KYT_ENVELOPE_VIEW_ID(checkingErrorsDialogAddress);
const HNotificationId KytMWEnvelopeViewWindow::notifierId = KYT_ENVELOPE_VIEW_ID(notifier);
const HNotificationId KytMWEnvelopeViewWindow::evwAddressId = KYT_ENVELOPE_VIEW_ID(evwAddress);
const HNotificationId KytMWEnvelopeViewWindow::messageProcessingControllerId =
    KYT_ENVELOPE_VIEW_ID(messageProcessingController);
const HNotificationId KytMWEnvelopeViewWindow::notebookId = KYT_ENVELOPE_VIEW_ID(notebook);
const HNotificationId KytMWEnvelopeViewWindow::messageProcessingNotifierId =
    KYT_ENVELOPE_VIEW_ID(messageProcessingNotifier);
const HNotificationId KytMWEnvelopeViewWindow::profileId = KYT_ENVELOPE_VIEW_ID(profile);
const HNotificationId KytMWEnvelopeViewWindow::profileForFunctionId = KYT_ENVELOPE_VIEW_ID(profileForFunction);
const HNotificationId KytMWEnvelopeViewWindow::flyOverHelpHandlerId = KYT_ENVELOPE_VIEW_ID(flyOverHelpHandler);
#undef KYT_ENVELOPE_VIEW_ID

// Counts windows made, not windows open: init() raises it and term() leaves it alone, so the
// number in a "destroyed" trace belongs to one "created" trace.
unsigned long KytMWEnvelopeViewWindow::classCounter_ = 0;

using kytedit::resourceText;

namespace {

// The order within a pair varies: acceptLong (12200) comes before acceptText (12201), but saveText
// (12202) before saveLong (12203). One number can't be worked out from the other by adding one.
enum Text : unsigned long {
  acceptLong = 12200, acceptText = 12201, saveText = 12202, saveLong = 12203, cancelText = 12204,
  cancelLong = 12205, helpText = 12206, helpLong = 12207, notebookLong = 12208, cutLong = 12209, cutText = 12210,
  copyLong = 12211, copyText = 12212, pasteLong = 12213, pasteText = 12214, expandLong = 12215, expandText = 12216,
  collapseText = 12217, collapseLong = 12218, helpTitle = 13664, helpLibraries = 13665, infoAreaStart = 30000
};

// These numbers overlap with Text: 12211 is acceptHelp here and copyLong there. Both enums convert
// silently to unsigned long, so the compiler won't catch one passed in place of the other.
enum HelpId : unsigned long {
  frameHelp = 12100, clipboardToolsHelp = 12120, cutHelp = 12121, copyHelp = 12122, pasteHelp = 12123,
  expandToolsHelp = 12130, expandHelp = 12131, collapseHelp = 12132, acceptHelp = 12211, saveHelp = 12212,
  cancelHelp = 12213
};

HBitmap bitmap(unsigned long id) { return HResourceId(id, "kytresus").bitmap(); }

} // namespace

// build() has to run before the window is used in other ways, because setProfile(),
// infoAreaControl() and flyOverText() go straight through parts_, which build() creates.
KytMWEnvelopeViewWindow::KytMWEnvelopeViewWindow(unsigned long id, HWindow* parent, HWindow* owner)
    : KytMWMessagePartWindow(id, parent, owner, defaultFramingSpec(), defaultStyle()) {
  moveSizeTo(defaultFramingSpec());
  build();
  init();
}

KytMWEnvelopeViewWindow::~KytMWEnvelopeViewWindow() {
  term();
  // The dialog may have been destroyed before this window, and the stored pointer alone doesn't
  // show that, hence the validity check as well as the null check. A living dialog is told to
  // forget this window.
  if (checkingErrorsDialogAddress_ && HWindow::isValid(checkingErrorsDialogAddress_))
    checkingErrorsDialogAddress_->setEnvelopeViewWindow(nullptr);
  // The handlers go in the reverse order of their making, and before the notebook and the other
  // controls, which are members and are destroyed after this body ends.
  pageHandler_.reset();
  keyboardHandler_.reset();
  helpHandler_.reset();
  commandHandler_.reset();
  menuHandler_.reset();
}

// The place depends on the desktop: with a desktop top of 0 the corner point is (30, 30) and the
// size 511 by 479.
HRectangle KytMWEnvelopeViewWindow::defaultFramingSpec() {
  const HRectangle desktop = HWindowSystem::desktopWindow()->rect();
  return HRectangle(HPoint(30, desktop.top() + 30), HSize(511, 479));
}

HFrameWindow::Style KytMWEnvelopeViewWindow::defaultStyle() {
  return HFrameWindow::defaultStyle() | dialogBackground | noMoveWithOwner;
}

// The order matters: the canvas comes before its children, parts_ before the fly-over texts, and
// the tool bars before the texts for their tools.
void KytMWEnvelopeViewWindow::build() {
  // Apart from canvasId, the ids of the children, menu entries and tools are this base plus an
  // offset, so a new offset must not collide with one already used for the window.
  const unsigned long n = id();
  setHelpId(frameHelp);
  canvas_ = std::make_unique<HMultiCellCanvas>(canvasId, this, this);
  HMultiCellCanvas& c = *canvas_;
  buttons_ = std::make_unique<HSetCanvas>(n + buttonCanvas, &c, &c);
  using kytedit::DialogButton;
  using kytedit::mnemonicText;
  HSetCanvas& row = *buttons_;
  accept_ = kytedit::dialogButton(row, n + acceptButton, mnemonicText(acceptText), acceptHelp, DialogButton::first);
  save_ = kytedit::dialogButton(row, n + saveButton, mnemonicText(saveText), saveHelp, DialogButton::plain);
  cancel_ = kytedit::dialogButton(row, n + cancelButton, mnemonicText(cancelText), cancelHelp, DialogButton::plain);
  // The help label is used as the resource holds it, without the mnemonic treatment the other
  // three labels get, and the button shares the frame's help id.
  help_ = kytedit::dialogButton(row, n + helpButton, resourceText(helpText), frameHelp, DialogButton::help);
  notebook_ = std::make_unique<HNotebook>(n + notebookOffset, &c, &c);
  notebook_->setHelpId(frameHelp);
  c.addToCell(notebook_.get(), 2, 2);
  c.addToCell(buttons_.get(), 2, 4);
  const HSize cell = HMultiCellCanvas::defaultCell();
  // Column 2 and row 2 are the ones that may grow, and the notebook sits in that cell, so it takes
  // up the extra room when the window is enlarged. Column 3 and row 5 stay one default cell wide
  // and high as a margin.
  c.setColumnWidth(2, static_cast<unsigned long>(cell.width()), true);
  c.setColumnWidth(3, static_cast<unsigned long>(cell.width()));
  c.setRowHeight(2, static_cast<unsigned long>(cell.height()), true);
  c.setRowHeight(5, static_cast<unsigned long>(cell.height()));
  setClient(canvas_.get());

  parts_ = std::make_unique<kytedit::EditorDialogParts>(*this, n + infoAreaOffset, frameHelp, helpTitle, helpLibraries);
  parts_->infoArea().setText(resourceText(infoAreaStart));
  buildMenuBar();
  buildToolBars();
  HFlyOverHelpHandler& flyOver = *parts_->flyText().flyOverHelpHandler();
  // These controls are known by their window pointers, so the pointer alone is the key for the
  // text.
  const std::pair<HWindow*, unsigned long> longTexts[] = {{accept_.get(), acceptLong}, {save_.get(), saveLong},
                                                           {cancel_.get(), cancelLong}, {help_.get(), helpLong},
                                                           {notebook_.get(), notebookLong}};
  for (const auto& [window, text] : longTexts)
    flyOver.setText(window, 0, text);
  // A tool has no window pointer kept here, so its text is filed under the tool bar together with
  // the tool's id. The ids must match those given in buildToolBars().
  const std::pair<unsigned long, unsigned long> clipboardTexts[] = {
      {cutTool, cutLong}, {copyTool, copyLong}, {pasteTool, pasteLong}};
  for (const auto& [tool, text] : clipboardTexts)
    flyOver.setText(clipboardTools_.get(), n + tool, 0, text);
  flyOver.setText(expandTools_.get(), n + expandTool, 0, expandLong);
  flyOver.setText(expandTools_.get(), n + collapseTool, 0, collapseLong);
  title_ = std::make_unique<HTitle>(this);

  // The last attached is asked first: these come before the parts' frame and help handlers.
  menuHandler_ = std::make_unique<KytMWEnvelopeViewMenuHandler>(*this);
  // By that rule the help handler is asked first of these three, then the command handler, then
  // the menu handler. Moving a line changes who sees an event first.
  menuHandler_->handleEventsFor(this);
  commandHandler_ = std::make_unique<KytMWEnvelopeViewCommandHandler>(*this);
  commandHandler_->handleEventsFor(this);
  helpHandler_ = std::make_unique<KytMWEnvelopeViewHelpHandler>();
  helpHandler_->handleEventsFor(this);
  keyboardHandler_ = std::make_unique<KytMWEnvelopeViewClientKeyboardHandler>(*this);
  // This handler and the page handler listen to the notebook, not to the frame like the three
  // above.
  keyboardHandler_->handleEventsFor(notebook_.get());
  pageHandler_ = std::make_unique<KytMWEnvelopePageHandler>(*this);
  pageHandler_->handleEventsFor(notebook_.get());
  // Closing the window doesn't delete this object; whoever created it has to. Its destructor must
  // still run, since that is where the position is saved.
  setAutoDeleteObject(false);
}

// Entries carry text numbers that are looked up in "kytresus". The letter keys at the end take
// consecutive ids from firstLetterKey, up to the zero that ends letterKeys: the third letter gets
// n + firstLetterKey + 2. Adding a letter therefore uses up one more id after the current run.
void KytMWEnvelopeViewWindow::buildMenuBar() {
  const unsigned long n = id();
  menuBar_ = std::make_unique<HMenuBar>(this);
  auto item = [](unsigned long itemId, unsigned long text, unsigned long helpId) {
    return kytcMenuEntry(itemId, text, helpId, 0, "kytresus");
  };
  HSubmenu& actions = menuBar_->addSubmenu(item(n + actionsMenu, 12238, 12140));
  actions.addItem(item(n + acceptItem, 12252, 12141));
  actions.addItem(item(n + checkItem, 12254, 12142));
  actions.addItem(item(n + saveItem, 12256, 12143));
  // This offset is a bare 43, not a named one, so a new named offset must keep clear of it.
  actions.addSeparator(n + 43);
  actions.addItem(item(n + closeItem, 12258, 12144));
  HSubmenu& edit = menuBar_->addSubmenu(item(n + editMenu, 12240, 12150));
  edit.addItem(item(n + cutItem, 12220, 12151));
  edit.addItem(item(n + copyItem, 12222, 12152));
  edit.addItem(item(n + pasteItem, 12224, 12153));
  // Created disabled: the entry is visible but can't be chosen until something enables it, and it
  // gets no accelerator below.
  edit.addItem(item(n + fourthEditItem, 12226, 12154).setEnabled(false));
  HSubmenu& view = menuBar_->addSubmenu(item(n + viewMenu, 12242, 12160));
  view.addItem(item(n + onlyFieldsWithDataItem, 12246, 12161));
  view.addItem(item(n + expandItem, 12248, 12162));
  view.addItem(item(n + collapseItem, 12250, 12163));
  addHelpMenu(*menuBar_, item(n + helpMenu, 12244, 12170), n,
              {helpItems(), true, {12228, 12230, 12232, 12234, 12236}, true, "kytresus"});

  // An accelerator sends the id of its menu entry, so key and menu reach the same command. An
  // entry whose offset changes keeps its key, because both use the same name.
  addAccelerator(HAccelerator(n + acceptItem, HKeyboardEvent::f8));
  addAccelerator(HAccelerator(n + saveItem, HKeyboardEvent::f2));
  addAccelerator(HAccelerator(n + closeItem, HKeyboardEvent::f3));
  addAccelerator(HAccelerator(n + cutItem, HKeyboardEvent::deleteKey, HAccelerator::shift));
  addAccelerator(HAccelerator(n + copyItem, HKeyboardEvent::insert, HAccelerator::ctrl));
  addAccelerator(HAccelerator(n + pasteItem, HKeyboardEvent::insert, HAccelerator::shift));
  // The letters work from inside an envelope's field too, where the notebook hears no key.
  for (unsigned long k = 0; letterKeys[k]; ++k)
    addAccelerator(HAccelerator(n + firstLetterKey + k, letterKeys[k], HAccelerator::alt));
}

// The bars are children of the frame, not of the canvas, so they take no cell in its grid.
void KytMWEnvelopeViewWindow::buildToolBars() {
  const unsigned long n = id();
  clipboardTools_ = std::make_unique<HToolBar>(n + clipboardToolBar, this);
  clipboardTools_->setHelpId(clipboardToolsHelp);
  clipboardTools_->addButton(HToolBarButton(n + cutTool, resourceText(cutText), bitmap(101)).setHelpId(cutHelp));
  clipboardTools_->addButton(HToolBarButton(n + copyTool, resourceText(copyText), bitmap(102)).setHelpId(copyHelp));
  clipboardTools_->addButton(HToolBarButton(n + pasteTool, resourceText(pasteText), bitmap(103)).setHelpId(pasteHelp));
  expandTools_ = std::make_unique<HToolBar>(n + expandToolBar, this);
  expandTools_->setHelpId(expandToolsHelp);
  // The bitmap numbers skip 104, so they can't be counted on from the clipboard tools.
  expandTools_->addButton(HToolBarButton(n + expandTool, resourceText(expandText), bitmap(105)).setHelpId(expandHelp));
  expandTools_->addButton(
      HToolBarButton(n + collapseTool, resourceText(collapseText), bitmap(106)).setHelpId(collapseHelp));
}

void KytMWEnvelopeViewWindow::init() {
  // Raised before it is read, so the first window is number 1.
  instanceNumber_ = ++classCounter_;
  KytMWObjectTrace::write(KytMWObjectTrace::created, classId, instanceNumber_);
  windowIdentifier_ = id();
  // The fields are set directly, without their setters, so nothing is announced. The setters
  // compare against these values later: setPageInError(0) on a new window sends no notice.
  checkingErrors_ = 0;
  readCurrentControlFailed_ = 0;
  clipboardToolBarHidden_ = 0;
  pageInError_ = 0;
  checkingErrorsDialogAddress_ = nullptr;
  partInError_ = HString();
  evwAddress_ = this;
  // Until setNotifier() is called, the window's own notification object serves as the notifier. It
  // is also among the objects that initializePart() enables.
  notifier_ = &notification();
}

void KytMWEnvelopeViewWindow::term() {
  KytMWObjectTrace::write(KytMWObjectTrace::destroyed, classId, instanceNumber_);
  // Nothing is saved without a profile for the function or with an empty rectangle, so an earlier
  // saved position isn't overwritten by an empty one. The profile is used during destruction and
  // must therefore outlive the window.
  if (KytCProfileForFunction* forFunction = profileForFunction(); forFunction && !restoreRectangle_.isEmpty())
    forFunction->setMpEnvPos(restoreRectangle_);
}

// Notification is enabled first and the connections are made next; the base class comes last, so
// that what it sets off finds them in place.
KytMWEnvelopeViewWindow& KytMWEnvelopeViewWindow::initializePart() {
  parts_->enableNotification(*this, {canvas_.get(), buttons_.get(), accept_.get(), save_.get(), cancel_.get(),
                                     help_.get(), notebook_.get(), clipboardTools_.get(), expandTools_.get(),
                                     &notification()});
  menuBar_->enableNotification();
  makeConnections();
  KytMWMessagePartWindow::initializePart();
  return *this;
}

void KytMWEnvelopeViewWindow::setProfile(KytCProfile* profile) {
  // Asked before the base class takes the new pointer; afterwards old and new would look the same.
  // The parameter hides the method of the same name, hence this->.
  const bool changed = profile != this->profile();
  KytMWMessagePartWindow::setProfile(profile);
  // Done even if the pointer is unchanged; only the notice below depends on a change.
  parts_->profile().setTarget(profile);
  if (changed)
    notify(profileId, HEventData(static_cast<void*>(profile)));
}

// Works like setProfile(), but parts_ is not involved. The profile set here is the one term()
// writes the position to.
void KytMWEnvelopeViewWindow::setProfileForFunction(KytCProfileForFunction* profile) {
  const bool changed = profile != profileForFunction();
  KytMWMessagePartWindow::setProfileForFunction(profile);
  if (changed)
    notify(profileForFunctionId, HEventData(static_cast<void*>(profile)));
}

void KytMWEnvelopeViewWindow::setNotifier(KytMWMessageProcessingNotification* notifier) {
  if (notifier == notifier_)
    return;
  notifier_ = notifier;
  // One change sends two notices: the first without data, the second with the new pointer.
  // Observers of either id depend on this.
  notify(notifierId);
  notify(messageProcessingNotifierId, HEventData(static_cast<void*>(notifier)));
}

// The references point into parts_, so they must not be kept beyond the life of the window.
HKzInfoArea& KytMWEnvelopeViewWindow::infoAreaControl() const { return parts_->infoArea(); }
HKzFlyText& KytMWEnvelopeViewWindow::flyOverText() const { return parts_->flyText(); }

void KytMWEnvelopeViewWindow::enableCheckingErrors(int on) {
  // Compares truth, not numbers: with the flag at 1, a call with 5 is no change and sends nothing.
  // What gets stored is 0 or 1.
  if ((on != 0) == (checkingErrors_ != 0))
    return;
  checkingErrors_ = on != 0;
  notify(checkingErrorsId);
}

void KytMWEnvelopeViewWindow::enableReadCurrentControlFailed(int on) {
  if ((on != 0) == (readCurrentControlFailed_ != 0))
    return;
  readCurrentControlFailed_ = on != 0;
  notify(readCurrentControlFailedId);
}

void KytMWEnvelopeViewWindow::setPageInError(unsigned long page) {
  // 0 is the start value, so going back to 0 after an error on page 3 is a change and is
  // announced.
  if (page == pageInError_)
    return;
  pageInError_ = page;
  notify(pageInErrorId);
}

void KytMWEnvelopeViewWindow::setMessagePartInError(const HString& part) {
  if (part == partInError_)
    return;
  partInError_ = part;
  notify(messagePartInErrorId);
}

void KytMWEnvelopeViewWindow::setCheckingErrorsDialogAddress(KytMWCheckingErrorsDialog* dialog) {
  if (dialog == checkingErrorsDialogAddress_)
    return;
  checkingErrorsDialogAddress_ = dialog;
  // The dialog is recorded in two places, and both are up to date before the notice goes out. The
  // window doesn't own the dialog; the destructor uses the pointer only to take leave of it.
  setCheckingErrorsDialog(dialog);
  notify(checkingErrorsDialogAddressId);
}
