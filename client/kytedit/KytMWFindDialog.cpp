// The find dialog: its controls, the two-way ties between the controls and its attributes, the
// start choice and the search it asks of the text view.
#include <kytedit/KytMWFindDialog.h>

#include <loomkit/HKzMnemonicString.h>

#include "EditorDialogParts.h"
#include "PartConnections.h"

#include <halden/HException.h>
#include <haldenui/HButtons.h>
#include <haldenui/HCanvas.h>
#include <haldenui/HEntryField.h>
#include <haldenui/HFlyOverHelp.h>
#include <haldenui/HWindowSystem.h>
#include <kytsvc/KytCMessageBox.h>

// Keeps what to search for in attributes and mirrors them in the controls: a click or typed text
// calls a setter, the setter notifies, and the notice updates the control. The constructor builds
// the controls; initializePart() must follow, since it makes these connections and announces that
// the dialog is ready. The start choice runs from the radio buttons through the select handler
// into two flags, which find() uses up when it calls the text view. Dialog and text view point at
// each other, so closing or destroying the dialog clears the view's pointer.
#define KYT_FIND_ID(name) "KytMWFindDialog::" #name
// This id keeps the "Id" ending in its string, "KytMWFindDialog::readyId", while the others drop
// it, as in "KytMWFindDialog::findString".
const HNotificationId KytMWFindDialog::readyId = KYT_FIND_ID(readyId);
const HNotificationId KytMWFindDialog::findStringId = KYT_FIND_ID(findString);
const HNotificationId KytMWFindDialog::ignoreCaseId = KYT_FIND_ID(ignoreCase);
const HNotificationId KytMWFindDialog::reverseSearchId = KYT_FIND_ID(reverseSearch);
const HNotificationId KytMWFindDialog::startAtTopId = KYT_FIND_ID(startAtTop);
const HNotificationId KytMWFindDialog::startAtBottomId = KYT_FIND_ID(startAtBottom);
const HNotificationId KytMWFindDialog::findDialogAddressId = KYT_FIND_ID(findDialogAddress);
const HNotificationId KytMWFindDialog::textViewId = KYT_FIND_ID(textView);
const HNotificationId KytMWFindDialog::profileId = KYT_FIND_ID(profile);
#undef KYT_FIND_ID

using kytedit::mnemonicText;
using kytedit::resourceText;

namespace {

// There are two titles for the window: constructedTitle is set in build() and initializedTitle
// replaces it in initialize(). The latter's number lies outside the run of the others.
enum Text : unsigned long {
  labelText = 13200, labelLong = 13201, entryLong = 13202, optionsText = 13203, ignoreCaseLong = 13204,
  ignoreCaseText = 13205, reverseLong = 13206, reverseText = 13207, startText = 13208, startLong = 13209,
  atCursorLong = 13210, atCursorText = 13211, atTopText = 13212, atTopLong = 13213, atBottomText = 13214,
  atBottomLong = 13215, findText = 13216, findLong = 13217, cancelText = 13218, cancelLong = 13219,
  helpText = 13220, helpLong = 13221, constructedTitle = 13222, helpTitle = 13223, helpLibraries = 13224,
  initializedTitle = 14880
};

enum HelpId : unsigned long { findHelp = 13111, cancelHelp = 13112, entryHelp = 13120, optionsHelp = 13130 };

} // namespace

KytMWFindDialogTextView::~KytMWFindDialogTextView() = default;

// Returns false so that the event isn't marked as dealt with and other handlers can still see it.
bool KytMWFindDialogSelectHandler::selected(HControlEvent& event) {
  choose(event.controlId());
  return false;
}

void KytMWFindDialogSelectHandler::choose(unsigned long controlId) {
  // Control ids are the dialog's id plus an offset, so the subtraction gives the offset back. An
  // id below the dialog's wraps round to a huge unsigned number and normally ends in the default
  // case, which does nothing.
  switch (controlId - dialog_.id()) {
  case KytMWFindDialog::atCursor:
    // Clearing the two flags doesn't unlock the reverse box, so indicateStartAtCursor() has to.
    // The direction stays as it was: coming from "at bottom", the search still runs backward until
    // the user changes it.
    dialog_.enableStartAtTop(0).enableStartAtBottom(0).indicateStartAtCursor();
    break;
  case KytMWFindDialog::atTop:
    // The new flag goes on before the old one goes off, so an observer of startAtTopId may briefly
    // find both flags set.
    dialog_.enableStartAtTop(1).enableStartAtBottom(0);
    break;
  case KytMWFindDialog::atBottom:
    dialog_.enableStartAtTop(0).enableStartAtBottom(1);
    break;
  default:
    break;
  }
}

// After construction the controls exist but aren't yet tied to the attributes; that is left to
// initializePart().
KytMWFindDialog::KytMWFindDialog(unsigned long id, HWindow* parent, HWindow* owner, const HRectangle& rect,
                                 const Style& style, const char* title)
    : HFrameWindow(id, parent, owner, rect, style, title) {
  build();
  init();
}

KytMWFindDialog::~KytMWFindDialog() {
  // Keeps the view from holding a pointer to a destroyed dialog. The view must still exist here,
  // or have been taken out beforehand with setTextView(nullptr).
  if (textView_)
    textView_->setFindDialogAddress(nullptr);
}

// The controls nest: the canvas holds the entry canvas, the options and the button row, and the
// options hold the start group with its radio buttons. A parent must be made before its children.
void KytMWFindDialog::build() {
  const unsigned long n = id();
  setHelpId(frameHelpId);
  canvas_ = std::make_unique<HMultiCellCanvas>(canvasId, this, this);
  setClient(canvas_.get());
  HMultiCellCanvas& c = *canvas_;
  entryCanvas_ = std::make_unique<HMultiCellCanvas>(n + entryCanvas, &c, &c);
  entryCanvas_->setHelpId(entryHelp);
  label_ = std::make_unique<HStaticText>(n + label, entryCanvas_.get(), entryCanvas_.get());
  // The mnemonic mark in the resource text is taken out, because the label is static text and not
  // a control to be pressed.
  label_->setText(HKzMnemonicString::withoutMnemonic(resourceText(labelText)));
  entry_ = std::make_unique<HEntryField>(n + entry, entryCanvas_.get(), entryCanvas_.get());
  entry_->setHelpId(entryHelp);
  entryCanvas_->addToCell(label_.get(), 1, 1);
  entryCanvas_->addToCell(entry_.get(), 1, 2);
  // Column 1 has no minimum width of its own but may grow, so the entry field widens with the
  // dialog.
  entryCanvas_->setColumnWidth(1, 0, true);

  options_ = std::make_unique<HSetCanvas>(n + options, &c, &c);
  options_->setText(resourceText(optionsText).c_str());
  options_->setHelpId(optionsHelp);
  auto box = [&](unsigned long offset, unsigned long text) {
    auto b = std::make_unique<HCheckBox>(n + offset, options_.get(), options_.get());
    b->setText(mnemonicText(text));
    b->setHelpId(optionsHelp);
    return b;
  };
  ignoreCaseBox_ = box(ignoreCaseBox, ignoreCaseText);
  reverseBox_ = box(reverseBox, reverseText);
  startGroup_ = std::make_unique<HSetCanvas>(n + startGroup, options_.get(), options_.get());
  startGroup_->setText(resourceText(startText).c_str());
  // Only the first button begins a group and is a tab stop: Tab enters the three as one unit, and
  // the arrow keys move among them.
  auto radio = [&](unsigned long offset, unsigned long text, bool first) {
    auto r = std::make_unique<HRadioButton>(n + offset, startGroup_.get(), startGroup_.get(), HRectangle(),
                                            first ? HRadioButton::defaultStyle() | HWindow::group | HWindow::tabStop
                                                  : HRadioButton::defaultStyle());
    r->setText(mnemonicText(text));
    r->setHelpId(optionsHelp);
    return r;
  };
  atCursor_ = radio(atCursor, atCursorText, true);
  atTop_ = radio(atTop, atTopText, false);
  atBottom_ = radio(atBottom, atBottomText, false);

  buttonRow_ = std::make_unique<HSetCanvas>(n + buttonRow, &c, &c);
  using kytedit::DialogButton;
  find_ = kytedit::dialogButton(*buttonRow_, n + findButton, mnemonicText(findText), findHelp, DialogButton::first);
  cancel_ = kytedit::dialogButton(*buttonRow_, n + cancelButton, mnemonicText(cancelText), cancelHelp, DialogButton::cancel);
  help_ = kytedit::dialogButton(*buttonRow_, n + helpButton, resourceText(helpText), frameHelpId, DialogButton::help);
  c.addToCell(entryCanvas_.get(), 2, 2);
  c.addToCell(options_.get(), 2, 3);
  // Starts in column 1 and spans three columns and one row, so the buttons may use the side
  // columns too, unlike the controls above, which stay in column 2.
  c.addToCell(buttonRow_.get(), 1, 5, 3, 1);
  kytedit::layOutDialogGrid(c, {1, 4}, 3);

  // No connection or select handler exists yet, so these two calls set the look of the controls
  // and do not run the setters.
  ignoreCaseBox_->select();
  atCursor_->select();
  parts_ = std::make_unique<kytedit::EditorDialogParts>(*this, n + infoArea, frameHelpId, helpTitle, helpLibraries);
  HFlyOverHelpHandler& flyOver = *parts_->flyText().flyOverHelpHandler();
  const std::pair<HWindow*, unsigned long> longTexts[] = {
      {label_.get(), labelLong},       {entry_.get(), entryLong},       {ignoreCaseBox_.get(), ignoreCaseLong},
      {reverseBox_.get(), reverseLong}, {startGroup_.get(), startLong}, {atCursor_.get(), atCursorLong},
      {atTop_.get(), atTopLong},       {atBottom_.get(), atBottomLong}, {find_.get(), findLong},
      {cancel_.get(), cancelLong},     {help_.get(), helpLong}};
  for (const auto& [window, text] : longTexts)
    flyOver.setText(window, 0, text);
  // A click on a radio button can reach choose() through this handler and again through the
  // connections in makeConnections(). The second run does no harm, since the flags are then
  // unchanged and send nothing.
  selectHandler_ = std::make_unique<KytMWFindDialogSelectHandler>(*this);
  for (HRadioButton* r : {atCursor_.get(), atTop_.get(), atBottom_.get()})
    selectHandler_->handleEventsFor(r);
  title_ = std::make_unique<HTitle>(this, HString(), resourceText(constructedTitle));
}

void KytMWFindDialog::init() {
  // The dialog deletes itself once closed, so it must be created with new, and a pointer to it
  // must not be used after closing.
  deleteWhenClosed();
  // Beside the text view, so that the text it searches and the hit stay in sight.
  kytedit::placeBesideOwner(*this, owner());
}

HRectangle KytMWFindDialog::defaultFramingSpec() {
  const HRectangle desktop = HWindowSystem::desktopWindow()->rect();
  return HRectangle(HPoint(293, desktop.top() + 19), HSize(371, 352));
}

HFrameWindow::Style KytMWFindDialog::defaultStyle() {
  // Takes the minimize button out of the usual frame style and adds the dialog background.
  return (HFrameWindow::defaultStyle() & ~minimizeButton) | dialogBackground;
}

HKzVariablePartPointer<KytCProfile*>& KytMWFindDialog::profileVariable() { return parts_->profile(); }
HKzInfoArea& KytMWFindDialog::infoAreaControl() const { return parts_->infoArea(); }
HString KytMWFindDialog::viewTitle() const { return title_->viewText(); }

KytMWFindDialog& KytMWFindDialog::setFindString(const HString& text) {
  // This comparison ends the round trip between field and attribute: typing sets the attribute,
  // its notice finds the field already equal, and nothing further happens.
  if (text != findString_) {
    findString_ = text;
    notify(findStringId);
  }
  return *this;
}

// Returns true only if the flag really changed. With the flag at 1, a call with 7 becomes 1, sends
// nothing and returns false.
bool KytMWFindDialog::setFlag(int& flag, int on, HNotificationId id) {
  const int value = on ? 1 : 0;
  if (value == flag)
    return false;
  flag = value;
  notify(id);
  return true;
}

KytMWFindDialog& KytMWFindDialog::enableIgnoreCase(int on) {
  setFlag(ignoreCase_, on, ignoreCaseId);
  return *this;
}

KytMWFindDialog& KytMWFindDialog::enableReverseSearch(int on) {
  setFlag(reverseSearch_, on, reverseSearchId);
  return *this;
}

// Changes no attribute and sends no notice; it only lets the user pick the direction again.
KytMWFindDialog& KytMWFindDialog::indicateStartAtCursor() {
  reverseBox_->enable();
  return *this;
}

// Top and bottom fix the direction: forward from the top, backward from the bottom.
KytMWFindDialog& KytMWFindDialog::enableStartAtTop(int on) {
  // The direction is forced only when the flag goes from off to on. Turning it off neither
  // restores the old direction nor unlocks the box, and find() relies on this: it clears the flag
  // and the search direction stays.
  if (setFlag(startAtTop_, on, startAtTopId) && startAtTop_) {
    enableReverseSearch(0);
    reverseBox_->disable();
  }
  return *this;
}

KytMWFindDialog& KytMWFindDialog::enableStartAtBottom(int on) {
  // The mirror image of enableStartAtTop(): going from 0 to 1 sets the reverse flag to 1, and its
  // notice ticks the locked box.
  if (setFlag(startAtBottom_, on, startAtBottomId) && startAtBottom_) {
    enableReverseSearch(1);
    reverseBox_->disable();
  }
  return *this;
}

KytMWFindDialog& KytMWFindDialog::setTextView(KytMWFindDialogTextView* view) {
  if (view != textView_) {
    // Stored before the notice, so observers see the new view; the view itself learns of the
    // dialog only after them. Null detaches the dialog, and find() then does nothing.
    textView_ = view;
    notify(textViewId);
    if (textView_)
      textView_->setFindDialogAddress(this);
  }
  return *this;
}

KytMWFindDialog& KytMWFindDialog::initialize() {
  enableStartAtTop(0);
  enableStartAtBottom(0);
  // Set the text view before calling initialize(); without one the object part of the title is
  // empty.
  title_->setObjectText(textView_ ? textView_->findTitleObjectText() : HString());
  title_->setViewText(resourceText(initializedTitle));
  return *this;
}

KytMWFindDialog& KytMWFindDialog::initializePart() {
  enableNotification();
  parts_->enableNotification(*this, {canvas_.get(), entryCanvas_.get(), label_.get(), entry_.get(), options_.get(),
                                     ignoreCaseBox_.get(), reverseBox_.get(), startGroup_.get(), atCursor_.get(),
                                     atTop_.get(), atBottom_.get(), buttonRow_.get(), find_.get(), cancel_.get(),
                                     help_.get()});
  // The connections must exist before readyId is sent, because hiding the dialog, the fly-over
  // help and the first focus all hang on that notice.
  makeConnections();
  notify(readyId);
  return *this;
}

void KytMWFindDialog::makeConnections() {
  using kytedit::onEvent;
  using kytedit::run;
  HKzConnectionList& list = connections_;
  list.add(onEvent(*ignoreCaseBox_, HButton::buttonClickId, run([this] { enableIgnoreCase(ignoreCaseBox_->isSelected()); })));
  // The way back from attribute to box. It can't go round in circles, since setFlag() is silent
  // when the value is the same.
  list.add(onEvent(*this, ignoreCaseId, run([this] { ignoreCaseBox_->select(ignoreCase_ != 0); })));
  list.add(onEvent(*reverseBox_, HButton::buttonClickId, run([this] { enableReverseSearch(reverseBox_->isSelected()); })));
  list.add(onEvent(*this, reverseSearchId, run([this] { reverseBox_->select(reverseSearch_ != 0); })));
  list.add(onEvent(*entry_, HTextControl::textId, run([this] { setFindString(entry_->text()); })));
  list.add(onEvent(*this, findStringId, run([this] {
    // Without this check each typed letter would write the same text back into the field the user
    // is typing in.
    if (entry_->text() != findString_)
      entry_->setText(findString_);
  })));
  // The dialog is hidden once it is ready, so the caller has to show it.
  list.add(onEvent(*this, readyId, run([this] { hide(); })));
  parts_->addFlyOverConnections(list, *this, readyId);
  list.add(onEvent(*this, readyId, run([this] { entry_->setFocus(); })));
  // Escape presses Cancel, wherever the focus is in the dialog.
  list.add(onEvent(*cancel_, HButton::buttonClickId, run([this] { close(); })));
  list.add(onEvent(*find_, HButton::buttonClickId, run([this] { find(); })));
  // A second action on the same button: the focus moves to the text whether or not anything was
  // found.
  list.add(onEvent(*find_, HButton::buttonClickId, run([this] {
    if (textView_)
      textView_->messageTextSetFocus();
  })));
  for (HRadioButton* r : {atCursor_.get(), atTop_.get(), atBottom_.get()})
    list.add(onEvent(*r, HButton::buttonClickId, run([this, r] { selectHandler_->choose(r->id()); })));
  list.add(onEvent(*this, HFrameWindow::closeId, run([this] {
    if (textView_)
      textView_->setFindDialogAddress(nullptr);
  })));
  // A new search text brings the chosen start back. With "at top" selected, the first Find starts
  // at the top and the next one at the cursor, so it moves on to the next hit; after the text is
  // edited, Find starts at the top again.
  list.add(onEvent(*entry_, HTextControl::textId, run([this] { applyStartChoice(); })));
  list.initialize();
}

// Reads the radio buttons rather than the flags, because find() clears the flags while the buttons
// keep showing the user's choice.
void KytMWFindDialog::applyStartChoice() {
  for (HRadioButton* r : {atCursor_.get(), atTop_.get(), atBottom_.get()})
    if (r->isSelected())
      selectHandler_->choose(r->id());
}

void KytMWFindDialog::find() {
  if (!textView_)
    return;
  try {
    // The view takes the direction the other way round from the attribute: 1 is forward and 0 is
    // backward.
    const int direction = reverseSearch_ ? 0 : 1;
    char start = 'C';
    if (startAtTop_) {
      // The flag is cleared before the search, so the start is used up even if the search throws.
      // 'T' and 'B' thus serve for one search, and later ones get 'C'.
      enableStartAtTop(0);
      start = 'T';
    } else if (startAtBottom_) {
      enableStartAtBottom(0);
      start = 'B';
    }
    const int found = textView_->findString(findString_, start, direction, ignoreCase_);
    // Called after a hit as well, with 0, so that an earlier "not found" sign can be withdrawn.
    textView_->indicateNotFound(found == 0 ? 1 : 0);
  } catch (const HException& e) {
    // Handles HException and what derives from it; other exceptions leave find(). The message
    // comes before close(), as the box has this dialog as its owner.
    KytCMessageBox(this).show(e, 0);
    close();
  }
}

void KytMWFindDialog::initializeFlyOverHelp() { parts_->initializeFlyOverHelp(); }
void KytMWFindDialog::addOrRemoveInfoArea() { parts_->addOrRemoveInfoArea(); }

HObserver& KytMWFindDialog::dispatchNotificationEvent(const HNotificationEvent& event) {
  // A change in the profile held by parts_ is passed on under the dialog's own id with the same
  // data, so observers need to know only the dialog.
  if (parts_->isProfileChange(event))
    notify(profileId, event.eventData());
  return *this;
}
