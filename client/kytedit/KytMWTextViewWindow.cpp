// The text view's window: its controls, menus, keys and tool bars, its start and end, the title,
// the info area, the cursor-position line, the tracking of changes and the clipboard tools, the
// envelope items and the search in its text.
#include <kytedit/KytMWTextViewWindow.h>

#include "EditorDialogParts.h"

#include <kytedit/KytMWMinimizeMaximizeHandler.h>
#include <kytedit/KytMWObjectTrace.h>
#include <kytedit/KytMWPostHandler.h>
#include <kytedit/KytMWTextViewHandlers.h>

#include <halden/HException.h>
#include <haldenui/HEntryField.h>
#include <haldenui/HButtons.h>
#include <haldenui/HCanvas.h>
#include <haldenui/HClipboard.h>
#include <haldenui/HFlyOverHelp.h>
#include <haldenui/HFont.h>
#include <haldenui/HMenu.h>
#include <haldenui/HMultiLineEdit.h>
#include <haldenui/HResourceId.h>
#include <haldenui/HStaticControls.h>
#include <haldenui/HWindowSystem.h>
#include <kytprim/Literals.h>
#include <kytsvc/KytCHelpMenu.h>
#include <kytsvc/KytCMenuEntry.h>
#include <kytsvc/KytCMessageBox.h>
#include <kytsvc/KytCProfile.h>
#include <kytsvc/KytCProfileForFunction.h>
#include <kytsvc/KytCStatusLineResizeHandler.h>

#include <algorithm>

// Makes each identifier's string from the class name and the argument, so readyId reads
// "KytMWTextViewWindow::readyId". Two equal arguments would give two notifications the same
// string.
#define KYT_TEXT_VIEW_ID(name) "KytMWTextViewWindow::" #name
const HNotificationId KytMWTextViewWindow::readyId = KYT_TEXT_VIEW_ID(readyId);
const HNotificationId KytMWTextViewWindow::findDialogAddressId = KYT_TEXT_VIEW_ID(findDialogAddress);
const HNotificationId KytMWTextViewWindow::textViewAddressId = KYT_TEXT_VIEW_ID(textViewAddress);
const HNotificationId KytMWTextViewWindow::minimizeEventId = KYT_TEXT_VIEW_ID(minimizeEvent);
const HNotificationId KytMWTextViewWindow::deleteFormattedViewEventId = KYT_TEXT_VIEW_ID(deleteFormattedViewEvent);
const HNotificationId KytMWTextViewWindow::deferSetFocusId = KYT_TEXT_VIEW_ID(deferSetFocus);
const HNotificationId KytMWTextViewWindow::profileId = KYT_TEXT_VIEW_ID(profile);
const HNotificationId KytMWTextViewWindow::profileForFunctionId = KYT_TEXT_VIEW_ID(profileForFunction);
#undef KYT_TEXT_VIEW_ID

// init raises this and takes the result as the instance number, so traces can tell several text
// views apart; the first window gets 1.
unsigned long KytMWTextViewWindow::classCounter_ = 0;

using kytedit::resourceText;

namespace {

enum Text : unsigned long {
  textGroupLong = 13600, textGroupText = 13601, retypeText = 13602, errorGroupLong = 13603,
  errorGroupText = 13604, formattedLong = 13605, formattedText = 13606, rejectLong = 13607,
  rejectText = 13608, closeLong = 13609, closeText = 13610, helpLong = 13611, helpText = 13612,
  cutLong = 13614, cutText = 13615, copyLong = 13616, copyText = 13617,
  pasteLong = 13618, pasteText = 13619, findText = 13621, findLong = 13622,
  helpTitle = 13664, helpLibraries = 13665, notFoundText = 14801, clipboardTitle = 14829, titleSuffix = 14863,
  infoAreaIdleText = 30000
};

enum HelpId : unsigned long {
  frameHelp = 13500, formattedHelp = 13511, closeHelp = 13512, editToolsHelp = 13520, cutHelp = 13521,
  copyHelp = 13522, pasteHelp = 13523, findToolsHelp = 13530, findHelp = 13531, errorHelp = 13580,
  textHelp = 13582, rejectHelp = 13714
};

constexpr const char* messageLibrary = "kytmpeu_";
constexpr int clipboardMessage = 2024;

// These three carry item identifier 0 because they only describe keys. clipboardKeys and
// updateClipboardTools add the window's own item identifier when they bind them.
const HAccelerator cutKeys(0, HKeyboardEvent::deleteKey, HAccelerator::shift);
const HAccelerator copyKeys(0, HKeyboardEvent::insert, HAccelerator::ctrl);
const HAccelerator pasteKeys(0, HKeyboardEvent::insert, HAccelerator::shift);

HBitmap bitmap(unsigned long id) { return HResourceId(id, "kytresus").bitmap(); }

} // namespace

// The window has no controller or profile yet. initializePart makes the connections, and
// initializeWindow does the set-up that depends on the controller and the profiles.
KytMWTextViewWindow::KytMWTextViewWindow(unsigned long id, HWindow* parent, HWindow* owner, const HRectangle& rect,
                                         const Style& style, const char* title)
    : HFrameWindow(id, parent, owner, rect, style, title) {
  build();
  init();
}

// term runs first, while all members still exist. A find dialog that is still registered then
// loses its pointer to this window, which would otherwise outlive it.
KytMWTextViewWindow::~KytMWTextViewWindow() {
  term();
  if (findDialog_)
    findDialog_->setTextView(nullptr);
}

// Only a starting size: initializeWindow moves the window to the rectangle saved in the profile
// for the function, if there is one.
HRectangle KytMWTextViewWindow::defaultFramingSpec() {
  const HRectangle desktop = HWindowSystem::desktopWindow()->rect();
  return HRectangle(HPoint(30, desktop.top() + 30), HSize(609, 498));
}

HFrameWindow::Style KytMWTextViewWindow::defaultStyle() {
  return HFrameWindow::defaultStyle() | dialogBackground | noMoveWithOwner;
}

// The order follows the dependencies: the canvas before the controls that take it as parent, the
// parts and tool bars before the fly-over texts that refer to them, and the handlers last, as they
// attach to finished windows.
void KytMWTextViewWindow::build() {
  const unsigned long n = id();
  setHelpId(frameHelp);
  canvas_ = std::make_unique<HMultiCellCanvas>(n + 1, this, this);
  HMultiCellCanvas& c = *canvas_;
  textGroup_ = std::make_unique<HGroupBox>(n + textGroup, &c, &c);
  textGroup_->setText(resourceText(textGroupText).c_str());
  textGroup_->setHelpId(textHelp);
  text_ = std::make_unique<HMultiLineEdit>(
      n + textArea, &c, &c, HRectangle(),
      HWindow::visible | HWindow::tabStop | HMultiLineEdit::horizontalScroll | HMultiLineEdit::verticalScroll |
          HMultiLineEdit::ignoreTab | HMultiLineEdit::border);
  text_->setText(resourceText(retypeText));
  text_->setHelpId(textHelp);
  buildErrorArea();
  buttons_ = std::make_unique<HSetCanvas>(n + buttonCanvas, &c, &c);
  using kytedit::DialogButton;
  using kytedit::mnemonicText;
  HSetCanvas& row = *buttons_;
  formatted_ = kytedit::dialogButton(row, n + formattedButton, mnemonicText(formattedText), formattedHelp, DialogButton::first);
  reject_ = kytedit::dialogButton(row, n + rejectButton, mnemonicText(rejectText), rejectHelp, DialogButton::plain);
  close_ = kytedit::dialogButton(row, n + closeButton, mnemonicText(closeText), closeHelp, DialogButton::plain);
  help_ = kytedit::dialogButton(row, n + helpButton, resourceText(helpText), frameHelp, DialogButton::help);
  cursorLine_ = std::make_unique<HStaticText>(n + cursorLine, &c, &c);
  // The window starts with the error area in place, and init sets errorAreaShown_ to match. The
  // two have to be changed together, or checkErrorMessage would take controls from cells they are
  // not in.
  placeWithErrorArea();
  setClient(canvas_.get());

  parts_ = std::make_unique<kytedit::EditorDialogParts>(*this, n + infoArea, frameHelp, helpTitle, helpLibraries);
  parts_->infoArea().setStateText(HKzInfoArea::idleState, resourceText(infoAreaIdleText));
  buildMenuBar();
  buildToolBars();
  HFlyOverHelpHandler& flyOver = *parts_->flyText().flyOverHelpHandler();
  const std::pair<HWindow*, unsigned long> longTexts[] = {
      {textGroup_.get(), textGroupLong}, {formatted_.get(), formattedLong}, {reject_.get(), rejectLong},
      {close_.get(), closeLong}, {help_.get(), helpLong}};
  for (const auto& [window, text] : longTexts)
    flyOver.setText(window, 0, text);
  flyOver.setText(editTools_.get(), n + cutTool, cutText, cutLong);
  flyOver.setText(editTools_.get(), n + copyTool, copyText, copyLong);
  flyOver.setText(editTools_.get(), n + pasteTool, pasteText, pasteLong);
  flyOver.setText(findTools_.get(), n + findTool, findText, findLong);
  title_ = std::make_unique<HTitle>(this);

  // Command, help, menu, post and minimize handlers listen to the frame. The mouse and keyboard
  // handlers listen to the text area, because the clicks and keys of interest go there.
  commandHandler_ = std::make_unique<KytMWTextViewCommandHandler>(*this);
  commandHandler_->handleEventsFor(this);
  helpHandler_ = std::make_unique<KytMWTextViewHelpHandler>();
  helpHandler_->handleEventsFor(this);
  menuHandler_ = std::make_unique<KytMWTextViewMenuHandler>(*this);
  menuHandler_->handleEventsFor(this);
  postHandler_ = std::make_unique<KytMWPostHandler>();
  postHandler_->handleEventsFor(this);
  minimizeHandler_ = std::make_unique<KytMWMinimizeMaximizeHandler>(this);
  minimizeHandler_->handleEventsFor(this);
  mouseHandler_ = std::make_unique<KytMWTextViewMouseHandler>(*this);
  mouseHandler_->handleEventsFor(text_.get());
  keyboardHandler_ = std::make_unique<KytMWTextViewKeyboardHandler>(*this);
  keyboardHandler_->handleEventsFor(text_.get());
  statusResize_ = std::make_unique<KytCStatusLineResizeHandler>(canvas_.get(), cursorLine_.get());
  statusResize_->handleEventsFor(canvas_.get());
  // Closing destroys the system's window but not the C++ object, whose deletion is left to its
  // owner.
  setDestroyOnClose();
  setAutoDeleteObject(false);
}

// Runs once from build and again whenever checkErrorMessage takes the error area away, so it sets
// everything a fresh pair of controls needs.
void KytMWTextViewWindow::buildErrorArea() {
  const unsigned long n = id();
  HMultiCellCanvas& c = *canvas_;
  errorGroup_ = std::make_unique<HGroupBox>(n + errorGroup, &c, &c);
  errorGroup_->setText(resourceText(errorGroupText).c_str());
  errorGroup_->setHelpId(errorHelp);
  error_ = std::make_unique<HMultiLineEdit>(n + errorArea, &c, &c, HRectangle(),
                                            HWindow::visible | HMultiLineEdit::horizontalScroll | HMultiLineEdit::border);
  error_->setBackgroundColor(HColor(HColor::white));
  error_->setHelpId(errorHelp);
  // The operator reads the error here; the text to correct is the message text.
  error_->enableReadOnly();
  // During build the parts do not exist yet. On a later call the new group box needs its fly-over
  // text again, since the earlier one was set for the window it replaces.
  if (parts_)
    parts_->flyText().flyOverHelpHandler()->setText(errorGroup_.get(), 0, errorGroupLong);
}

// Column 3 and row 9 take up extra space when the window grows. The text area covers that cell in
// both placements, so it is the control that grows. Column 5 and row 15 lie beyond the last used
// cells and form the margin.
void KytMWTextViewWindow::setGridTracks() {
  const HSize cell = HMultiCellCanvas::defaultCell();
  canvas_->setColumnWidth(3, static_cast<unsigned long>(cell.width()), true);
  canvas_->setColumnWidth(5, static_cast<unsigned long>(cell.width()));
  canvas_->setRowHeight(9, static_cast<unsigned long>(cell.height()), true);
  canvas_->setRowHeight(15, static_cast<unsigned long>(cell.height()));
}

// Column comes before row, then the spans. The error group covers rows 2 to 5, the text group rows
// 7 to 12 and the buttons row 14. Controls already placed must be removed from their cells first.
void KytMWTextViewWindow::placeWithErrorArea() {
  HMultiCellCanvas& c = *canvas_;
  c.addToCell(errorGroup_.get(), 2, 2, 3, 4);
  c.addToCell(error_.get(), 3, 4);
  c.addToCell(textGroup_.get(), 2, 7, 3, 6);
  c.addToCell(text_.get(), 3, 9);
  c.addToCell(cursorLine_.get(), 3, 11);
  c.addToCell(buttons_.get(), 2, 14, 3, 1);
  setGridTracks();
}

// The text group takes over the error group's rows and covers rows 2 to 12. The text area spans
// rows 4 to 10, which still includes the growing row 9. Cursor line and buttons keep their cells.
void KytMWTextViewWindow::placeWithoutErrorArea() {
  HMultiCellCanvas& c = *canvas_;
  c.addToCell(textGroup_.get(), 2, 2, 3, 11);
  c.addToCell(text_.get(), 3, 4, 1, 7);
  c.addToCell(cursorLine_.get(), 3, 11);
  c.addToCell(buttons_.get(), 2, 14, 3, 1);
  setGridTracks();
}

// Identifiers are offsets from the window's own identifier. The menu handler and
// addOrRemoveEnvelope subtract it again, so an item added here has to follow the same scheme.
void KytMWTextViewWindow::buildMenuBar() {
  const unsigned long n = id();
  menuBar_ = std::make_unique<HMenuBar>(this);
  auto item = [](unsigned long itemId, unsigned long text, unsigned long helpId) {
    return kytcMenuEntry(itemId, text, helpId, 0, "kytresus");
  };
  HSubmenu& edit = menuBar_->addSubmenu(item(n + editMenu, 13624, 13540));
  edit.addItem(item(n + cutItem, 13632, 13541));
  edit.addItem(item(n + copyItem, 13634, 13542));
  edit.addItem(item(n + pasteItem, 13636, 13543));
  edit.addSeparator(n + 27);
  edit.addItem(item(n + findItem, 13638, 13544));
  HSubmenu& view = menuBar_->addSubmenu(item(n + viewMenu, 13626, 13550));
  view.addItem(item(n + relatedDataItem, 13640, 13551));
  // Disabled until initializeWindow asks the controller whether the message has envelopes.
  view.addItem(item(n + envelopesItem, 13642, 13552).setEnabled(false));
  view.addSeparator(n + 32);
  view.addItem(item(n + formattedItem, 13644, 13553));
  view.addItem(item(n + closeItem, 13646, 13553));
  HSubmenu& envelopes = menuBar_->addSubmenu(item(n + envelopesMenu, 13628, 13560));
  for (unsigned long k = 0; k < 5; ++k)
    envelopes.addItem(HMenuItem(n + firstEnvelopeItem + k, resourceText(13657 + k)).setHelpId(k == 0 ? 13792 : 0));
  // The entry that is left in the menu when no envelope can be added or removed; it can never be
  // chosen itself.
  envelopes.addItem(item(n + envelopePlaceholder, 13663, 13791).setEnabled(false));
  addHelpMenu(*menuBar_, item(n + helpMenu, 13630, 13570), n,
              {helpItems(), true, {13648, 13650, 13652, 13654, 13656}, true, "kytresus"});

  // The three clipboard keys are bound only as a start: later they follow the selection and the
  // clipboard. The keys for the formatted layout and for closing are not touched by that.
  addAccelerator(HAccelerator(n + cutItem, HKeyboardEvent::deleteKey, HAccelerator::shift));
  addAccelerator(HAccelerator(n + copyItem, HKeyboardEvent::insert, HAccelerator::ctrl));
  addAccelerator(HAccelerator(n + pasteItem, HKeyboardEvent::insert, HAccelerator::shift));
  addAccelerator(HAccelerator(n + formattedItem, 'F', HAccelerator::ctrl));
  addAccelerator(HAccelerator(n + closeItem, HKeyboardEvent::f3));
}

void KytMWTextViewWindow::buildToolBars() {
  const unsigned long n = id();
  editTools_ = std::make_unique<HToolBar>(n + editToolBar, this);
  editTools_->setHelpId(editToolsHelp);
  editTools_->addButton(HToolBarButton(n + cutTool, resourceText(cutText), bitmap(101)).setHelpId(cutHelp));
  editTools_->addButton(HToolBarButton(n + copyTool, resourceText(copyText), bitmap(102)).setHelpId(copyHelp));
  editTools_->addButton(HToolBarButton(n + pasteTool, resourceText(pasteText), bitmap(103)).setHelpId(pasteHelp));
  findTools_ = std::make_unique<HToolBar>(n + findToolBar, this);
  findTools_->setHelpId(findToolsHelp);
  findTools_->addButton(HToolBarButton(n + findTool, resourceText(findText), bitmap(104)).setHelpId(findHelp));
}

void KytMWTextViewWindow::init() {
  instanceNumber_ = ++classCounter_;
  KytMWObjectTrace::write(KytMWObjectTrace::created, classId, instanceNumber_);
  findDialog_ = nullptr;
  search_.reset();
  changed_ = 0;
  initialized_ = false;
  // Far above an ordinary cursor offset, so the first updateCursorPositionField sees a move and
  // writes the line.
  lastCursorPosition_ = 99999999;
  errorAreaShown_ = true;
  editingToolsRemoved_ = false;
}

// Called from the destructor. The last usable rectangle is saved, the find dialog is closed and
// the controller hears of the end after that.
void KytMWTextViewWindow::term() {
  KytMWObjectTrace::write(KytMWObjectTrace::destroyed, classId, instanceNumber_);
  if (profileForFunction_)
    profileForFunction_->setMpFmwPos(savedRectangle_);
  // The guard is asked and not findDialog_, because the dialog may have been closed and destroyed
  // by the operator already.
  if (KytMWFindDialog* dialog = static_cast<KytMWFindDialog*>(findDialogGuard_.get()))
    dialog->close();
  if (controller_)
    controller_->textViewGone();
}

// Must run before the window is used. Notifications are enabled before the connections are made,
// and readyId goes out last, so whoever waits for it finds the window fully connected.
KytMWTextViewWindow& KytMWTextViewWindow::initializePart() {
  enableNotification();
  parts_->enableNotification(*this, {canvas_.get(), textGroup_.get(), text_.get(), errorGroup_.get(), error_.get(),
                                     buttons_.get(), formatted_.get(), reject_.get(), close_.get(), help_.get(),
                                     cursorLine_.get(), editTools_.get(), findTools_.get()});
  menuBar_->enableNotification();
  makeConnections();
  notify(readyId);
  return *this;
}

// Setting the same controller again does nothing, so its connections are not made twice. The
// member is stored first because the connections are for the new controller.
void KytMWTextViewWindow::setTextViewController(KytMWTextViewController* controller) {
  if (controller == controller_)
    return;
  controller_ = controller;
  makeControllerConnections();
}

KytCProfile* KytMWTextViewWindow::profile() const { return parts_->profile().target(); }

void KytMWTextViewWindow::setProfile(KytCProfile* profile) { parts_->profile().setTarget(profile); }

// Notifies only on a real change, so two linked parts that set each other's profile do not go on
// for ever.
void KytMWTextViewWindow::setProfileForFunction(KytCProfileForFunction* profile) {
  if (profile != profileForFunction_) {
    profileForFunction_ = profile;
    notify(profileForFunctionId);
  }
}

HKzInfoArea& KytMWTextViewWindow::infoAreaControl() const { return parts_->infoArea(); }

// Without a controller no key counts as set, so callers need no test of their own.
bool KytMWTextViewWindow::hasKey(const char* key) const { return controller_ && controller_->hasKey(key); }
bool KytMWTextViewWindow::isAuthorize() const { return hasKey(authorize); }

void KytMWTextViewWindow::setFindDialogAddress(KytMWFindDialog* dialog) {
  if (dialog == findDialog_)
    return;
  findDialog_ = dialog;
  // The guard is renewed together with the pointer; startFindDialog and term rely on it to learn
  // whether the dialog still exists.
  findDialogGuard_ = dialog ? dialog->guard() : HWindow::Guard();
  notify(findDialogAddressId);
}

void KytMWTextViewWindow::enableChanged(int changed) {
  changed_ = changed ? 1 : 0;
  if (controller_)
    controller_->enableMessageChanged("KytMPBody", 1, 1);
}

// Binds or removes the keys only. Menu items and tool buttons are switched separately, so a caller
// that changes one has to see to the others.
void KytMWTextViewWindow::clipboardKeys(bool copyKey, bool cutKey, bool pasteKey) {
  const unsigned long n = id();
  auto bind = [&](const HAccelerator& keys, unsigned long item, bool on) {
    if (on)
      addAccelerator(HAccelerator(n + item, keys.virtualKey(), keys.modifiers()));
    else
      removeAccelerator(keys);
  };
  bind(copyKeys, copyItem, copyKey);
  // If cut is off and copy is on, Shift+Delete is removed while Ctrl+Insert stays bound to the
  // copy item.
  bind(cutKeys, cutItem, cutKey);
  bind(pasteKeys, pasteItem, pasteKey);
}

// Expects the profiles and the controller to be set already. Without a controller only the icon,
// place, fly-over help and info area are dealt with, and the rest is skipped.
void KytMWTextViewWindow::initializeWindow() {
  setIcon(HResourceId(502, "kytresus"));
  if (profileForFunction_) {
    savedRectangle_ = profileForFunction_->mpFmwPos();
    // An empty rectangle means no place has been saved, and the window stays where it was created.
    if (!savedRectangle_.isEmpty())
      moveSizeTo(savedRectangle_);
  }
  parts_->initializeFlyOverHelp();
  HToolBarButton::setStandardTextWidth(54);
  setTitleText();
  addOrRemoveInfoArea();
  if (!controller_)
    return;
  // Taken from the controller, so a body that was changed before this window opened is not
  // reported as a first edit again.
  changed_ = controller_->isMessageBodyChanged(this) ? 1 : 0;
  const unsigned long n = id();
  if (!hasKey(rejectAllowed)) {
    // The desktop becomes the parent so that the button row no longer counts the button when it is
    // laid out; hiding alone would not take it out of the row's children.
    reject_->setParent(HWindowSystem::desktopWindow());
    reject_->hide();
    reject_->disable();
  }
  if (hasKey(retype)) {
    formatted_->setParent(HWindowSystem::desktopWindow());
    formatted_->hide();
    formatted_->disable();
    menuBar_->enableItem(n + formattedItem, false);
    // The formatted button was built as the first of the row and is now gone, so another button
    // has to start the group and be the default: reject where it is allowed, otherwise close.
    HPushButton& byDefault = hasKey(rejectAllowed) ? *reject_ : *close_;
    formatted_->enableDefault(false);
    byDefault.enableGroup();
    byDefault.enableDefault(true);
  }
  buttons_->setLayoutChanged();
  if (isAuthorize()) {
    // Once set, this keeps showToolBars from showing the editing tools and handleChanges from
    // enabling them again.
    editingToolsRemoved_ = true;
    editTools_->hide();
    for (unsigned long item : {cutItem, copyItem, pasteItem})
      menuBar_->enableItem(n + item, false);
    clipboardKeys(false, false, false);
  } else {
    // Nothing is selected at the start, so cut and copy are off. Paste needs both a writable area
    // and text in the clipboard.
    menuBar_->enableItem(n + cutItem, false);
    menuBar_->enableItem(n + copyItem, false);
    const bool canPaste = !text_->isReadOnly() && HClipboard(this).hasText();
    menuBar_->enableItem(n + pasteItem, canPaste);
    clipboardKeys(false, false, canPaste);
  }
  menuBar_->enableItem(n + envelopesItem, controller_->hasEnvelopes());
  try {
    controller_->initializeEnvelopeMenuList();
    const std::vector<KytMWTextViewEnvelopeEntry> entries = controller_->envelopeMenuList();
    // The menu has room for five envelopes; further entries get no check mark because they have no
    // item.
    for (std::size_t k = 0; k < entries.size() && k < 5; ++k)
      menuBar_->checkItem(n + firstEnvelopeItem + k, controller_->containsEnvelope(entries[k].envelopeId));
  } catch (const HException& e) {
    showException(e);
  }
  if (KytCProfile* p = profile())
    showToolBars(p->toolbarLocation());
  // While initialized_ is still false, this writes the cursor line and sets the tools but reports
  // no edit.
  handleChanges();
}

void KytMWTextViewWindow::setTitleText() {
  if (!controller_)
    return;
  title_->setObjectText(controller_->titleObjectText());
  title_->setViewText(controller_->titleViewText() + resourceText(titleSuffix));
}

HString KytMWTextViewWindow::findTitleObjectText() const {
  return controller_ ? controller_->titleObjectText() : HString();
}

// Locations other than hidden and aboveClient leave the tool bars as they are. Removed editing
// tools stay out of sight even when the profile asks for tool bars.
void KytMWTextViewWindow::showToolBars(HToolBar::Location location) {
  if (location == HToolBar::hidden) {
    editTools_->hide();
    findTools_->hide();
  } else if (location == HToolBar::aboveClient) {
    if (!editingToolsRemoved_) {
      editTools_->setLocation(HToolBar::aboveClient);
      editTools_->show();
    }
    findTools_->setLocation(HToolBar::aboveClient);
    findTools_->show();
  }
}

void KytMWTextViewWindow::addOrRemoveInfoArea() { parts_->addOrRemoveInfoArea(); }

void KytMWTextViewWindow::resetFlyOverHelp() { parts_->flyText().setOwner(nullptr); }

void KytMWTextViewWindow::updateCursorPositionField() {
  const unsigned long offset = text_->cursorPosition();
  // Called after keys and clicks alike; an unmoved cursor costs no new text and no layout.
  if (offset == lastCursorPosition_)
    return;
  lastCursorPosition_ = offset;
  const HString line = "Line " + HString(std::to_string(text_->cursorLine() + 1)) + " Character " +
                       HString(std::to_string(offset)) + " of " + HString(std::to_string(text_->text().length()));
  cursorLine_->setText(line);
  // The line keeps room for its text wrapped at nine tenths of the canvas.
  const long width = std::max(0L, canvas_->size().width()) * 9 / 10;
  const HFont font = cursorLine_->font();
  const auto lines = font.textLines(line.c_str(), static_cast<unsigned long>(width));
  const HSize wanted(width, static_cast<long>(lines * font.maxCharHeight()));
  // The layout is redone only when the line needs another size, for example when it wraps to a
  // second row, and not on each move of the cursor.
  if (wanted == cursorLine_->minimumSize())
    return;
  cursorLine_->setMinimumSize(wanted);
  canvas_->setLayoutChanged();
}

void KytMWTextViewWindow::handleChanges() {
  // When authorizing, nothing is left to follow once the text is filled. Before that the call goes
  // on, so that the cursor line is written.
  if (initialized_ && isAuthorize())
    return;
  updateCursorPositionField();
  // Without editing tools nothing may turn them on, not even the fill's own change.
  if (!editingToolsRemoved_)
    updateClipboardTools();
  // The controller hears of the first edit only: changed_ is 1 from then on. Changes made during a
  // fill are left out because initialized_ is false.
  if (!changed_ && text_->isChanged() && initialized_)
    enableChanged(1);
}

// Copy needs only a selection, cut also a writable area, and paste a writable area with text in
// the clipboard. Button and menu item are switched together.
void KytMWTextViewWindow::updateClipboardTools() {
  const unsigned long n = id();
  const bool selected = text_->hasSelectedText();
  const bool writeable = !text_->isReadOnly();
  for (auto [tool, item] : {std::pair{copyTool, copyItem}, std::pair{cutTool, cutItem}}) {
    const bool on = selected && (item == copyItem || writeable);
    editTools_->enableButton(n + tool, on);
    menuBar_->enableItem(n + item, on);
  }
  const bool canPaste = writeable && HClipboard(this).hasText();
  editTools_->enableButton(n + pasteTool, canPaste);
  menuBar_->enableItem(n + pasteItem, canPaste);
  // Paste is the only key handled here; the keys for copy and cut follow the selection in
  // handleMessageTextMouseEvents.
  if (canPaste)
    addAccelerator(HAccelerator(n + pasteItem, pasteKeys.virtualKey(), pasteKeys.modifiers()));
  else
    removeAccelerator(pasteKeys);
}

// Follows the selection after a click or when the text gets the focus. The state of paste is left
// alone, as selecting text does not change the clipboard.
void KytMWTextViewWindow::handleMessageTextMouseEvents() {
  if (isAuthorize())
    return;
  updateCursorPositionField();
  const unsigned long n = id();
  const bool selected = text_->hasSelectedText();
  const bool cutToo = selected && !text_->isReadOnly();
  editTools_->enableButton(n + copyTool, selected);
  menuBar_->enableItem(n + copyItem, selected);
  editTools_->enableButton(n + cutTool, cutToo);
  menuBar_->enableItem(n + cutItem, cutToo);
  // clipboardKeys always sets all three keys, so the present state of the paste key is looked up
  // and handed back unchanged.
  const bool pasteKey = std::any_of(accelerators().begin(), accelerators().end(),
                                    [](const HAccelerator& a) { return a.hasSameKeys(pasteKeys); });
  clipboardKeys(selected, cutToo, pasteKey);
}

void KytMWTextViewWindow::showClipboardError() {
  KytCMessageBox box(this);
  box.setTitle(HResourceId(clipboardTitle, "kytresus"));
  box.show(getErrorMessage(messageLibrary, clipboardMessage).c_str(), HMessageBox::okButton | HMessageBox::errorIcon, 0);
}

// The selection is checked again here, whatever state the menu and tools are in; with nothing
// selected the operator gets a message.
void KytMWTextViewWindow::cut() {
  if (text_->hasSelectedText()) {
    text_->cut();
    return;
  }
  showClipboardError();
}

void KytMWTextViewWindow::copy() {
  if (text_->hasSelectedText()) {
    text_->copy();
    return;
  }
  showClipboardError();
}

// Looks at the clipboard at the moment of the call, since another program may have emptied it
// after the tool was enabled.
void KytMWTextViewWindow::paste() {
  if (HClipboard(this).hasText()) {
    text_->paste();
    return;
  }
  showClipboardError();
}

// Toggles one envelope: a checked item is removed from the message and an unchecked one added. The
// entries must be in the order in which the menu was built, because the item's place is the index.
void KytMWTextViewWindow::addOrRemoveEnvelope(unsigned long itemId) {
  if (!controller_)
    return;
  try {
    const std::vector<KytMWTextViewEnvelopeEntry> entries = controller_->envelopeMenuList();
    // The third envelope item gives 2. An identifier below the first one wraps to a huge unsigned
    // number and is caught by the size test.
    const unsigned long place = itemId - id() - firstEnvelopeItem;
    if (place >= entries.size())
      return;
    const HString& envelopeId = entries[place].envelopeId;
    const HMenuItem item = menuBar_->menuItem(itemId);
    if (!item.isEnabled())
      return;
    if (item.isChecked()) {
      menuBar_->checkItem(itemId, false);
      controller_->removeEnvelope(envelopeId);
      // The item now stands for the opposite action, so it stays enabled only if that is allowed.
      // After removing envelope "X" the key asked for is "KytMEnvAddX"; after adding it,
      // "KytMEnvRemoveX".
      menuBar_->enableItem(itemId, hasKey(("KytMEnvAdd" + envelopeId).c_str()));
    } else {
      menuBar_->checkItem(itemId, true);
      controller_->addEnvelope(envelopeId);
      menuBar_->enableItem(itemId, hasKey(("KytMEnvRemove" + envelopeId).c_str()));
    }
    menuBar_->enableItem(id() + envelopesItem, controller_->hasEnvelopePages());
  } catch (const HException& e) {
    showException(e);
  }
}

void KytMWTextViewWindow::handleRectangleChanged() {
  const HRectangle r = rect();
  // A minimized window or one with a 1 by 1 size has no place worth restoring. Skipping these
  // keeps the last normal rectangle for the profile.
  if (r.size() == HSize(1, 1) || r.topLeft() == HPoint(-1, -1) || isMinimized())
    return;
  savedRectangle_ = r;
}

void KytMWTextViewWindow::messageTextSetFocus() {
  text_->setFocus();
  // The tools and the cursor line are brought up to date here too, because focus can return
  // without a click in the text.
  handleMessageTextMouseEvents();
}

// Returns 1 for a hit and 0 otherwise. The search starts from the control's cursor, so moving it
// between two calls changes where the next one begins.
int KytMWTextViewWindow::findString(const HString& text, char startMode, int direction, int ignoreCase) {
  const std::string all = text_->text().std();
  const long hit = search_.find(all, text_->cursorPosition(), text.std(), startMode, direction, ignoreCase);
  // The match is shown selected, with the cursor at its start, where the next search goes on.
  if (hit >= 0)
    text_->selectRange(HRange(hit + static_cast<long>(text.length()), hit));
  // Only a backward search from the top that finds nothing leaves the view alone. In the other
  // cases the cursor's line is brought into view, even without a hit.
  if (startMode != KytMWTextViewSearch::fromTop || direction == KytMWTextViewSearch::forward || hit >= 0) {
    const unsigned long top =
        kytMWTextViewTopLine(text_->numberOfLines(), text_->visibleLines(), text_->topLine(), text_->cursorLine());
    if (top != text_->topLine())
      text_->setTopLine(top);
  }
  return hit >= 0 ? 1 : 0;
}

void KytMWTextViewWindow::indicateNotFound(int flag) {
  const HString notFound = resourceText(notFoundText);
  if (flag == 1)
    infoAreaControl().setText(notFound);
  else if (infoAreaControl().shownText() == notFound)
    infoAreaControl().setText(HString());
}

// Keeps to one find dialog per text view: while the guard still holds a window, that one gets the
// focus and no second is made.
void KytMWTextViewWindow::startFindDialog() {
  if (KytMWFindDialog* open = static_cast<KytMWFindDialog*>(findDialogGuard_.get())) {
    open->setFocus();
    return;
  }
  auto* dialog = new KytMWFindDialog(id() + findDialogOffset, HWindowSystem::desktopWindow(), this);
  dialog->enable();
  dialog->enableNotification();
  dialog->initializePart();
  dialog->setTextView(this);
  dialog->profileVariable().setTarget(profile());
  // The text view and the profile are set before this, so that the dialog's own set-up can use
  // them.
  dialog->initialize();
  dialog->addOrRemoveInfoArea();
  dialog->setFocus();
  dialog->show();
  // The field the search text is typed into has the focus once the dialog shows.
  dialog->entryField().setFocus();
}

void KytMWTextViewWindow::showException(const HException& exception) { KytCMessageBox(this).show(exception, 0); }

HObserver& KytMWTextViewWindow::dispatchNotificationEvent(const HNotificationEvent& event) {
  // A change of the profile inside the parts is passed on as this window's own profileId, so
  // observers need not know about the parts.
  if (parts_->isProfileChange(event))
    notify(profileId, event.eventData());
  return *this;
}
