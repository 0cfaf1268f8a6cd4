// The related-data window's construction: its controls, menus, keys and tool bars, its start
// and end, and the variables the controller sets.
#include <kytedit/KytMWZantoDataViewWindow.h>

#include "EditorDialogParts.h"

#include <kytedit/KytMWMessageProcessingController.h>
#include <kytedit/KytMWObjectTrace.h>
#include <kytedit/KytMWZantoDataViewHandlers.h>

#include <halden/HException.h>
#include <haldenui/HButtons.h>
#include <haldenui/HFlyOverHelp.h>
#include <haldenui/HHelpWindow.h>
#include <haldenui/HMenu.h>
#include <haldenui/HResourceId.h>
#include <haldenui/HWindowSystem.h>
#include <kytdata/DMessage.h>
#include <kytsvc/KytCHelpMenu.h>
#include <kytsvc/KytCMenuEntry.h>
#include <kytsvc/KytCProfileForFunction.h>

// Builds the window, starts it and takes it down. The constructor creates all controls, menus,
// tool bars and handlers, but the window reacts to its connections only after initializePart has
// enabled the notifications and made them. Controller and profiles come in through setters, which
// ignore a value already set, store a new one and then tell the observers. Controls, menu entries
// and tool buttons are numbered by offsets from the window's id. At the end the last good position
// goes to the profile and the controller's pointer to this window is cleared.
#define KYT_ZANTO_VIEW_ID(name) "KytMWZantoDataViewWindow::" #name
const HNotificationId KytMWZantoDataViewWindow::readyId = KYT_ZANTO_VIEW_ID(readyId);
const HNotificationId KytMWZantoDataViewWindow::messageProcessingControllerId =
    KYT_ZANTO_VIEW_ID(messageProcessingController);
const HNotificationId KytMWZantoDataViewWindow::clientViewPortId = KYT_ZANTO_VIEW_ID(clientViewPort);
const HNotificationId KytMWZantoDataViewWindow::messageProcessingNotifierId =
    KYT_ZANTO_VIEW_ID(messageProcessingNotifier);
const HNotificationId KytMWZantoDataViewWindow::profileId = KYT_ZANTO_VIEW_ID(profile);
const HNotificationId KytMWZantoDataViewWindow::profileForFunctionId = KYT_ZANTO_VIEW_ID(profileForFunction);
const HNotificationId KytMWZantoDataViewWindow::flyOverHelpHandlerId = KYT_ZANTO_VIEW_ID(flyOverHelpHandler);
const HNotificationId KytMWZantoDataViewWindow::readCurrentControlFailedId =
    KYT_ZANTO_VIEW_ID(readCurrentControlFailed);
const HNotificationId KytMWZantoDataViewWindow::minimizeEventId = KYT_ZANTO_VIEW_ID(minimizeEvent);
const HNotificationId KytMWZantoDataViewWindow::deferSetFocusId = KYT_ZANTO_VIEW_ID(deferSetFocus);
#undef KYT_ZANTO_VIEW_ID

// Raised by init() for each window and not lowered when one goes, so instance numbers are not used
// twice in a run.
unsigned long KytMWZantoDataViewWindow::classCounter_ = 0;

using kytedit::mnemonicText;
using kytedit::resourceText;

namespace {

// The order within a pair varies: Cut and Copy have the long text first (12406, then 12407), the
// others the short one (12400, then 12401). So a number cannot be worked out from its neighbour.
enum Text : unsigned long {
  saveText = 12400, saveLong = 12401, closeText = 12402, closeLong = 12403, helpText = 12404, helpLong = 12405,
  cutLong = 12406, cutText = 12407, copyLong = 12408, copyText = 12409, pasteText = 12410, pasteLong = 12411,
  expandText = 12412, expandLong = 12413, collapseText = 12414, collapseLong = 12415, helpLibrary = 12446,
  helpTitle = 12447, idleText = 30000
};

// The tool bar for expand and collapse has its numbers apart from the rest, and the Help button
// shares frameHelp with the window.
enum HelpId : unsigned long {
  frameHelp = 12300, buttonsHelp = 12310, saveHelp = 12311, closeHelp = 12312, editToolsHelp = 12320,
  cutHelp = 12321, copyHelp = 12322, pasteHelp = 12323, viewToolsHelp = 13725, expandHelp = 13726,
  collapseHelp = 13727
};

HBitmap bitmap(unsigned long id) { return HResourceId(id, "kytresus").bitmap(); }

} // namespace

// Controller and profiles are not set yet at this point, so nothing called from here may count on
// them.
KytMWZantoDataViewWindow::KytMWZantoDataViewWindow(unsigned long id, HWindow* parent, HWindow* owner,
                                                   const HRectangle& rect, const Style& style, const char* title)
    : KytMWMessagePartWindow(id, parent, owner, rect, style, title) {
  build();
  init(id);
}

// The position is stored first, while the window can still reach its profile.
KytMWZantoDataViewWindow::~KytMWZantoDataViewWindow() {
  term();
  KytMWMessageProcessingController* controller = messageProcessingController();
  // Cleared only if the controller still names this very window; another one that has taken its
  // place stays registered.
  if (controller && controller->zantoDataViewAvailable() == this)
    controller->setZantoDataViewAvailable(nullptr);
  // Gone before the frame, whose removal would otherwise tell it of the detached child.
  if (isExtension(infoArea_.get()))
    removeExtension(infoArea_.get());
}

// Measured from the desktop's height: at 1080 the corner is at 32, 621, and 621 + 418 = 1039
// leaves 41 over. A rectangle kept in the profile replaces this one in initializeWindow.
HRectangle KytMWZantoDataViewWindow::defaultFramingSpec() {
  const HRectangle desktop = HWindowSystem::desktopWindow()->rect();
  return HRectangle(HPoint(32, desktop.height() - 459), HSize(739, 418));
}

HFrameWindow::Style KytMWZantoDataViewWindow::defaultStyle() {
  return HFrameWindow::defaultStyle() | dialogBackground | noMoveWithOwner;
}

// The order matters: parents come before their children, and the information area, menu bar and
// tool bars before the fly-over help that refers to them.
void KytMWZantoDataViewWindow::build() {
  const unsigned long n = id();
  setHelpId(frameHelp);
  // The canvas has a fixed id of its own; the other controls here add an offset to the window's
  // id.
  canvas_ = std::make_unique<HMultiCellCanvas>(clientCanvasId, this, this);
  HMultiCellCanvas& c = *canvas_;
  viewPort_ = std::make_unique<HViewPort>(n + viewPortOffset, &c, &c);
  buttons_ = std::make_unique<HSetCanvas>(n + buttonCanvas, &c, &c);
  buttons_->setHelpId(buttonsHelp);
  save_ = std::make_unique<HPushButton>(n + saveButton, buttons_.get(), buttons_.get(), HRectangle(),
                                        HPushButton::defaultStyle() | HWindow::group);
  save_->setText(mnemonicText(saveText));
  save_->setHelpId(saveHelp);
  close_ = kytedit::dialogButton(*buttons_, n + closeButton, mnemonicText(closeText), closeHelp,
                                 kytedit::DialogButton::plain);
  help_ = kytedit::dialogButton(*buttons_, n + helpButton, resourceText(helpText), frameHelp,
                                kytedit::DialogButton::help);
  // The view port is in column 2, row 2 and the buttons are below it in row 3.
  c.addToCell(viewPort_.get(), 2, 2);
  c.addToCell(buttons_.get(), 2, 3);
  const HSize cell = HMultiCellCanvas::defaultCell();
  // Column 2 and row 2 may grow, so the view port takes the space gained when the window is
  // enlarged, while the button row keeps its height. Column 3 holds no control and serves as a
  // margin.
  c.setColumnWidth(2, static_cast<unsigned long>(cell.width()), true);
  c.setColumnWidth(3, static_cast<unsigned long>(cell.width()));
  c.setRowHeight(2, static_cast<unsigned long>(cell.height()), true);
  c.setRowHeight(3, static_cast<unsigned long>(cell.height()));
  setClient(canvas_.get());

  infoArea_ = std::make_unique<HKzInfoArea>(n + infoAreaOffset, this);
  infoArea_->setStateText(HKzInfoArea::idleState, resourceText(idleText));
  buildMenuBar();
  buildToolBars();
  HFlyOverHelpHandler& flyOver = flyOverHelpHandler();
  flyOver.handleEventsFor(this);
  // Long texts are shown in the information area, which therefore has to exist already, even while
  // it is not attached to the frame.
  flyOver.setLongTextControl(infoArea_.get());
  for (const auto& [window, text] : {std::pair<HWindow*, unsigned long>{save_.get(), saveLong},
                                     {close_.get(), closeLong}, {help_.get(), helpLong}})
    flyOver.setText(window, 0, text);
  // Tool buttons are named by their bar and id, unlike the push buttons above, which are given as
  // windows.
  flyOver.setText(editTools_.get(), n + cutTool, 0, cutLong);
  flyOver.setText(editTools_.get(), n + copyTool, 0, copyLong);
  flyOver.setText(editTools_.get(), n + pasteTool, 0, pasteLong);
  flyOver.setText(viewTools_.get(), n + expandTool, 0, expandLong);
  flyOver.setText(viewTools_.get(), n + collapseTool, 0, collapseLong);
  title_ = std::make_unique<HTitle>(this);
  // A missing help library leaves the window without help rather than without a window.
  try {
    helpWindow_ = std::make_unique<HHelpWindow>(this, resourceText(helpLibrary).c_str(), resourceText(helpTitle).c_str());
  } catch (const HException&) {
    // The failure is only logged. helpWindow_ stays null, so code that uses it must allow for
    // that, as initializePart does.
    HException::logCurrentException(__FILE__, classId, __LINE__, "help window");
  }

  keyboardHandler_ = std::make_unique<KytMWZantoDataViewClientKeyboardHandler>(this);
  // Attached to the canvas, whereas the other handlers listen on the frame.
  keyboardHandler_->handleEventsFor(canvas_.get());
  commandHandler_ = std::make_unique<KytMWZantoDataViewCommandHandler>(this);
  // Also tells the handler its window, so this call does more than attach it.
  commandHandler_->handleClosingOf(*this);
  menuHandler_ = std::make_unique<KytMWZantoDataViewMenuHandler>(this);
  menuHandler_->handleEventsFor(this);
  helpHandler_ = std::make_unique<KytMWZantoDataViewHelpHandler>(this);
  helpHandler_->handleEventsFor(this);
  // The controller forgets the window when it closes; the window then goes by itself.
  deleteWhenClosed();
}

void KytMWZantoDataViewWindow::buildMenuBar() {
  const unsigned long n = id();
  menuBar_ = std::make_unique<HMenuBar>(this);
  // Each text follows its information text in the catalogue.
  auto item = [](unsigned long itemId, unsigned long text, unsigned long helpId) {
    // The text number given is that of the entry itself: for Cut it is 12425, and 12424 is its
    // information text. A new entry thus takes two numbers in the catalogue.
    return kytcMenuEntry(itemId, text, helpId, 0, "kytresus");
  };
  HSubmenu& file = menuBar_->addSubmenu(item(n + fileMenu, 12417, 12340));
  file.addItem(item(n + saveItem, 12449, 12341));
  file.addSeparator(n + saveSeparator);
  file.addItem(item(n + closeItem, 12451, 12342));
  HSubmenu& edit = menuBar_->addSubmenu(item(n + editMenu, 12419, 12345));
  edit.addItem(item(n + cutItem, 12425, 12346));
  edit.addItem(item(n + copyItem, 12427, 12347));
  edit.addItem(item(n + pasteItem, 12429, 12348));
  HSubmenu& view = menuBar_->addSubmenu(item(n + viewMenu, 12421, 12350));
  view.addItem(item(n + onlyFieldsWithDataItem, 12441, 12351));
  view.addItem(item(n + expandItem, 12443, 12352));
  view.addItem(item(n + collapseItem, 12445, 12353));
  // Takes the same help entries as the command table in makeConnections, so that each entry shown
  // has a command behind it.
  addHelpMenu(*menuBar_, item(n + helpMenu, 12423, 12360), n,
              {helpItems(), true, {12431, 12433, 12435, 12437, 12439}, true, "kytresus"});

  // The keys carry the ids of the menu entries, so a key runs the same command as its entry. A
  // change to the Cut or Paste key must also be made to the constants with which initializeWindow
  // removes them.
  addAccelerator(HAccelerator(n + saveItem, HKeyboardEvent::f2));
  addAccelerator(HAccelerator(n + closeItem, HKeyboardEvent::f3));
  addAccelerator(HAccelerator(n + cutItem, HKeyboardEvent::deleteKey, HAccelerator::shift));
  addAccelerator(HAccelerator(n + copyItem, HKeyboardEvent::insert, HAccelerator::ctrl));
  addAccelerator(HAccelerator(n + pasteItem, HKeyboardEvent::insert, HAccelerator::shift));
}

void KytMWZantoDataViewWindow::buildToolBars() {
  const unsigned long n = id();
  // Text and picture numbers are used as given; only the button's id is an offset to which the
  // window's id is added.
  auto button = [n](unsigned long offset, unsigned long text, unsigned long picture, unsigned long helpId) {
    return HToolBarButton(n + offset, resourceText(text), bitmap(picture)).setHelpId(helpId);
  };
  editTools_ = std::make_unique<HToolBar>(n + editToolBar, this);
  editTools_->setHelpId(editToolsHelp);
  // The tool buttons have offsets of their own, different from the menu entries, so the command
  // table lists each action under both.
  editTools_->addButton(button(cutTool, cutText, 101, cutHelp));
  editTools_->addButton(button(copyTool, copyText, 102, copyHelp));
  editTools_->addButton(button(pasteTool, pasteText, 103, pasteHelp));
  viewTools_ = std::make_unique<HToolBar>(n + viewToolBar, this);
  viewTools_->setHelpId(viewToolsHelp);
  viewTools_->addButton(button(expandTool, expandText, 105, expandHelp));
  viewTools_->addButton(button(collapseTool, collapseText, 106, collapseHelp));
}

void KytMWZantoDataViewWindow::init(unsigned long id) {
  windowId_ = id;
  // Counted up before use, so the first window gets number 1.
  instanceNumber_ = ++classCounter_;
  KytMWObjectTrace::write(KytMWObjectTrace::created, classId, instanceNumber_);
  // Set directly and not through enableReadCurrentControlFailed, as there is no change to tell
  // anyone about yet.
  readCurrentControlFailed_ = 0;
}

void KytMWZantoDataViewWindow::term() {
  KytMWObjectTrace::write(KytMWObjectTrace::destroyed, classId, instanceNumber_);
  // Stores the last rectangle that handleRectangleChanged accepted, not the present one, which may
  // be that of a minimized window. An empty one is not stored, so an earlier kept position
  // survives.
  if (KytCProfileForFunction* positions = profileForFunction(); positions && !lastRectangle_.isEmpty())
    positions->setMpMrdPos(lastRectangle_);
}

// The order is fixed: notifications on, connections made, the base class started, and readyId sent
// last, when everything that answers it is in place.
KytMWZantoDataViewWindow& KytMWZantoDataViewWindow::initializePart() {
  for (HStandardNotifier* part : std::initializer_list<HStandardNotifier*>{
           canvas_.get(), viewPort_.get(), buttons_.get(), save_.get(), close_.get(), help_.get(), infoArea_.get(),
           editTools_.get(), viewTools_.get(), menuBar_.get()})
    part->enableNotification();
  // Handled apart from the list above, whose members build() has always created, because the help
  // window can be missing.
  if (helpWindow_)
    helpWindow_->enableNotification();
  notification().enableNotification();
  enableNotification();
  makeConnections();
  KytMWMessagePartWindow::initializePart();
  notifyObservers(readyId);
  return *this;
}

// The base class stores the pointer first, since makeControllerConnections reads it back through
// the getter. Observers are told last and so find the connections already made.
void KytMWZantoDataViewWindow::setMessageProcessingController(KytMWMessageProcessingController* controller) {
  if (controller == messageProcessingController())
    return;
  KytMWMessagePartWindow::setMessageProcessingController(controller);
  makeControllerConnections();
  notifyObservers(messageProcessingControllerId);
}

void KytMWZantoDataViewWindow::setProfile(KytCProfile* profile) {
  if (profile == this->profile())
    return;
  KytMWMessagePartWindow::setProfile(profile);
  // Also applies the new profile's status font, short help setting and button view at once.
  makeControllerConnections();
  notifyObservers(profileId);
}

// No connections are rebuilt here, because none of them depends on this profile; it is read at
// set-up and written at the end.
void KytMWZantoDataViewWindow::setProfileForFunction(KytCProfileForFunction* profile) {
  if (profile == profileForFunction())
    return;
  KytMWMessagePartWindow::setProfileForFunction(profile);
  notifyObservers(profileForFunctionId);
}

void KytMWZantoDataViewWindow::enableReadCurrentControlFailed(int value) {
  // Any value other than zero becomes 1, so setting 5 while the flag is 1 is no change and tells
  // nobody.
  const int flag = value ? 1 : 0;
  if (flag == readCurrentControlFailed_)
    return;
  readCurrentControlFailed_ = flag;
  notifyObservers(readCurrentControlFailedId);
}
