// The template window: its controls and parts, its life, title, status line, activity
// indication, frame events, the order of its close and its host errors.
#include <kytdesk/KytCTemplateListView.h>

#include <kytdesk/KytCLogonView.h>

#include "InfoArea.h"
#include "StatusLineText.h"

#include <haldenui/HResourceId.h>
#include <haldenui/HWindowSystem.h>
#include <halden/HException.h>
#include <kytcore/KytAPIException.h>
#include <kytcore/KytAPIMessageText.h>
#include <kytsvc/KytCHelpMenu.h>
#include <kytsvc/KytCObjectTrace.h>
#include <kytsvc/ResourceTexts.h>

#include <string>

namespace {

using kytsvc::mnemonicText;
using kytsvc::resourceText;

// The first button of a row opens a group and is a tab stop; the buttons after it drop the group
// style and so stay in the group the first one opened.
const HStyle firstButton = HPushButton::defaultStyle() | HWindow::group | HWindow::tabStop;
const HStyle nextButton = HPushButton::defaultStyle() & ~HWindow::group;

} // namespace

const HNotificationId KytCTemplateListView::messageApplicationListId = "KytCTemplateListView::messageApplicationList";
const HNotificationId KytCTemplateListView::userActionId = "KytCTemplateListView::userAction";
const HNotificationId KytCTemplateListView::workingStorageId = "KytCTemplateListView::workingStorage";
const HNotificationId KytCTemplateListView::userExitAnchorListId = "KytCTemplateListView::userExitAnchorList";
const HNotificationId KytCTemplateListView::closingId = "KytCTemplateListView::closing";
const HNotificationId KytCTemplateListView::TemplateList = "KytCTemplateListView::TemplateList";
const HNotificationId KytCTemplateListView::Server = "KytCTemplateListView::Server";
const HNotificationId KytCTemplateListView::User = "KytCTemplateListView::User";
const HNotificationId KytCTemplateListView::OwningWindow = "KytCTemplateListView::OwningWindow";
const HNotificationId KytCTemplateListView::Profile = "KytCTemplateListView::Profile";
const HNotificationId KytCTemplateListView::ProfileForFunction = "KytCTemplateListView::ProfileForFunction";
const HNotificationId KytCTemplateListView::readyId = "KytCTemplateListView::readyId";
const HNotificationId KytCTemplateListView::mpcMinimizedId = "KytCTemplateListView::mpcMinimized";
const HNotificationId KytCTemplateListView::deleteMpcId = "KytCTemplateListView::deleteMpc";
const HNotificationId KytCTemplateListView::minimizedId = "KytCTemplateListView::minimized";
const HNotificationId KytCTemplateListView::closeTemplateListId = "KytCTemplateListView::closeTemplateList";
unsigned long KytCTemplateListView::classCounter_ = 0;

// The action buttons are children of actionRow_, close and help children of windowRow_, and both
// rows lie on canvas_. Members are built in the order of their declaration, so each parent has to
// be declared ahead of its children.
KytCTemplateListView::KytCTemplateListView(HFrameWindow* owningWindow, KytMWTemplateList* templateList,
                                           KytAPIServer* server, unsigned long id, HWindow* parent, HWindow* owner,
                                           const HRectangle& rect, const HStyle& style, const char* title)
    : HFrameWindow(id, parent, owner, rect, style, title), canvas_(canvasId, this, this),
      outline_(id + outlineBox, &canvas_, &canvas_), actionRow_(id + actionButtons, &canvas_, &canvas_),
      display_(id + displayButton, &actionRow_, &actionRow_, HRectangle(), firstButton),
      edit_(id + editButton, &actionRow_, &actionRow_, HRectangle(), nextButton),
      delete_(id + deleteButton, &actionRow_, &actionRow_, HRectangle(), nextButton),
      refresh_(id + refreshButton, &actionRow_, &actionRow_, HRectangle(), nextButton),
      windowRow_(id + windowButtons, &canvas_, &canvas_),
      close_(id + closeButton, &windowRow_, &windowRow_, HRectangle(), firstButton),
      help_(id + helpButton, &windowRow_, &windowRow_, HRectangle(),
            (HPushButton::defaultStyle() & ~(HWindow::group | HWindow::tabStop)) | HPushButton::help |
                HButton::noPointerFocus),
      panel_(id + selectionPanel, &canvas_, &canvas_),
      status_(id + statusLine, &canvas_, &canvas_, HRectangle(), kytdesk_detail::statusLineStyle()),
      info_(id + infoArea, this), indicator_(id + activityIndicator, this, this), flyText_(this),
      helpWindow_(this, resourceText(528).c_str(), resourceText(3426).c_str()), title_(this),
      statusResizeHandler_(&canvas_, &status_) {
  buildMenus();
  // Column, row, then the number of columns and rows: the outline covers columns 2 to 8 and rows 2
  // to 6. Panel, status line and action buttons lie inside it in rows 3, 4 and 5; the close and
  // help buttons stand below it in row 7.
  canvas_.addToCell(&outline_, 2, 2, 7, 5);
  canvas_.addToCell(&panel_, 3, 3, 5, 1);
  canvas_.addToCell(&status_, 4, 4, 3, 1);
  canvas_.addToCell(&actionRow_, 4, 5, 2, 1);
  canvas_.addToCell(&windowRow_, 4, 7, 1, 1);
  const HSize cell = HMultiCellCanvas::defaultCell();
  canvas_.setColumnWidth(6, static_cast<unsigned long>(cell.width()), true);
  canvas_.setColumnWidth(9, static_cast<unsigned long>(cell.width()), false);
  canvas_.setRowHeight(3, static_cast<unsigned long>(cell.height()), true);
  canvas_.setRowHeight(7, static_cast<unsigned long>(cell.height()), false);
  outline_.setMinimumSize(HSize(529, 347));
  actionRow_.setMargin(HSize(5, 5)).setPad(HSize(8, 0));
  windowRow_.setMargin(HSize(5, 5)).setPad(HSize(8, 0));
  struct ButtonSpec {
    HPushButton& button;
    unsigned long text, help, flyOver;
  };
  // Each row gives the button, its text id, its help id and its fly-over id, in that order.
  // Swapped numbers would still compile, as all three are unsigned long.
  const ButtonSpec buttons[] = {{display_, 3401, 3503, 3402}, {edit_, 3403, 3504, 3404},
                                {delete_, 3405, 3510, 3406},  {refresh_, 3407, 3505, 3408},
                                {close_, 3409, 3501, 3410},   {help_, 3411, 3500, 3412}};
  for (const ButtonSpec& spec : buttons) {
    spec.button.setText(mnemonicText(spec.text)).setHelpId(spec.help);
    flyText_.flyOverHelpHandler()->setText(&spec.button, 0, spec.flyOver);
  }
  panel_.setHelpId(3506);
  status_.setFont(HFont("Monospace", 10));
  info_.setText(resourceText(30000));

  messageBox_ = std::make_unique<KytCMessageBox>(this);
  statusResizeHandler_.handleEventsFor(&canvas_);
  frameHandler_.handleEventsFor(this);
  postHandler_.handleEventsFor(this);
  closeHandler_ = std::make_unique<KytCTemplateListViewCloseHandler>();
  closeHandler_->handleEventsFor(this);
  closeMessageHandler_ = std::make_unique<KytCTemplateListViewCloseMessageHandler>();
  closeMessageHandler_->handleEventsFor(this);
  // Built after helpWindow_ and the frame, to which it is given pointers; the destructor detaches
  // it first.
  helpHandler_ = std::make_unique<KytCHelpHandler>(&helpWindow_, this, frameHelpId, frameHelpId, 0, nullptr);
  helpHandler_->handleEventsFor(this);

  setClient(&canvas_);
  setHelpId(frameHelpId);
  deleteWhenClosed();
  setFocus();
  indicator_.setMinimumSize(HSize(36, 18));
  indicator_.setBitmaps(HResourceId(504), 5);
  indicator_.setAnimationRate(150);
  criticalCounter_.setValue(0);
  // Targets set here are not forwarded by this window, because it becomes an observer only in
  // initializePart(). The same list goes into two variables, so a later exchange of the list has
  // to update both.
  owningWindow_.setTarget(owningWindow);
  templateList_.setTarget(templateList);
  apiTemplateList_.setTarget(templateList);
  server_.setTarget(server);
}

// term() runs first, while observers and handlers are still in place, and lets go of the editor
// and the template. The window then withdraws as observer before any part is destroyed.
KytCTemplateListView::~KytCTemplateListView() {
  term();
  for (HStandardNotifier* part : std::initializer_list<HStandardNotifier*>{
           &server_, &user_, &owningWindow_, &profile_, &profileForFunction_, &apiTemplateList_, &template_,
           &controller_, &templateFactory_, &controllerFactory_, &deleteDialogFactory_})
    part->removeObserver(*this);
  // Notification is switched off before the target is cleared, so losing the profile is not
  // announced to anyone during destruction.
  profile_.disableNotification();
  profile_.setTarget(nullptr);
  // The information area is attached only when the profile asks for it, hence the test. It is a
  // member and must leave the frame before it is destroyed.
  if (isExtension(&info_))
    removeExtension(&info_);
  statusResizeHandler_.stopHandlingEventsFor(&canvas_);
  // The reverse of the order in which the constructor attached them.
  for (HHandler* handler : std::initializer_list<HHandler*>{
           helpHandler_.get(), closeMessageHandler_.get(), closeHandler_.get(), &postHandler_, &frameHandler_})
    handler->stopHandlingEventsFor(this);
  menuBar_.reset();
}

HRectangle KytCTemplateListView::defaultFramingSpec() {
  // The offset starts at the desktop's top left corner, which need not be (0, 0): with a desktop
  // starting at (0, 30) the window is placed at (33, 90).
  const HPoint desktop = HWindowSystem::desktopWindow()->rect().topLeft();
  return HRectangle(HPoint(desktop.x() + 33, desktop.y() + 60), HSize(620, 473));
}

// The visible bit is cleared, so a window made with this style stays hidden until it is shown
// explicitly. That leaves time to fill and wire it first.
HStyle KytCTemplateListView::defaultStyle() {
  return (HFrameWindow::defaultStyle() & ~(HFrameWindow::dialogBorder | HWindow::visible)) |
         HFrameWindow::dialogBackground;
}

HString KytCTemplateListView::defaultTitle() { return resourceText(3400); }

void KytCTemplateListView::buildMenus() {
  const unsigned long n = id();
  menuBar_ = std::make_unique<HMenuBar>(this);
  // All item ids are offsets from the window's id, so the same menu can serve windows with
  // different ids. An info of 0 means no information text, as for the menu headings; the display
  // item has text 3417 and information 3416.
  auto item = [n](unsigned long offset, unsigned long text, unsigned long info,
                  unsigned long helpId) {
    // The menu makes the marker its own; translated here too, it would show as a literal "&".
    HMenuItem made(n + offset, resourceText(text));
    if (info)
      made.setInformationText(resourceText(info));
    return made.setHelpId(helpId);
  };
  HSubmenu& templates = menuBar_->addSubmenu(item(templateMenu, 3413, 0, 3507));
  templates.addItem(item(displayItem, 3417, 3416, 3503));
  templates.addItem(item(editItem, 3419, 3418, 3504));
  templates.addItem(item(deleteItem, 3421, 3420, 3502));
  HSubmenu& list = menuBar_->addSubmenu(item(listMenu, 3414, 0, 3508));
  list.addItem(item(deleteTemplatesItem, 3423, 3422, 3510));
  list.addItem(item(refreshItem, 3425, 3424, 3505));
  addHelpMenu(*menuBar_, item(helpMenu, 3415, 0, 3509), n, {helpItems(), false, {3428, 3430, 3432, 3434, 3436}, false});
  // F5 carries the id of the refresh menu item, so key and menu arrive as the same command. A
  // change of that id has to be made in both places.
  addAccelerator(HAccelerator(n + refreshItem, HKeyboardEvent::f5));
}

// The panel is initialized before the connections that may rely on it, and readyId is sent last,
// so that the reactions wired in makeConnections() hear it.
KytCTemplateListView& KytCTemplateListView::initializePart() {
  for (HStandardNotifier* part : std::initializer_list<HStandardNotifier*>{
           &server_, &user_, &owningWindow_, &profile_, &profileForFunction_})
    part->addObserver(*this);
  panel_.initializePart();
  makeConnections();
  notify(readyId);
  return *this;
}

KytCTemplateListView& KytCTemplateListView::init() {
  // The ready event ran before: the retrieval it started stays pending.
  instanceNumber_ = ++classCounter_;
  setIcon(HResourceId(500));
  KytCObjectTrace::write(KytCObjectTrace::created, classId, instanceNumber_);
  // Builds the title from the owning window and the template list, whose variables the constructor
  // has already filled.
  setTitle();
  enableClosing(0);
  HFlyOverHelpHandler& fly = *flyText_.flyOverHelpHandler();
  const std::pair<HComboBox*, unsigned long> boxes[] = {
      {&panel_.applicationBox(), 13401}, {&panel_.categoryBox(), 13403}, {&panel_.messageTypeBox(), 13405}};
  for (const auto& [box, text] : boxes) {
    box->setHelpId(frameHelpId);
    fly.setText(box, 0, text);
  }
  invalidTemplatesPrompted_ = 0;
  return *this;
}

// May be called before the destructor, which calls it again; termed_ turns the second call into a
// no-op, so the trace gets one destroyed entry.
KytCTemplateListView& KytCTemplateListView::term() {
  if (termed_)
    return *this;
  termed_ = true;
  // The editor's controller goes first, while the template is still there.
  if (controller_.hasTarget())
    deleteController();
  if (template_.hasTarget()) {
    try {
      // The template is silenced, then the variable is emptied, and only then is the owned object
      // deleted, so the variable does not point to a deleted template. An HException is swallowed
      // because this also runs from the destructor, where an escaping exception would end the
      // program.
      template_->disableNotification();
      template_.setTarget(nullptr);
      ownTemplate_.reset();
    } catch (const HException&) {
    }
  }
  KytCObjectTrace::write(KytCObjectTrace::destroyed, classId, instanceNumber_);
  return *this;
}

KytCTemplateListView& KytCTemplateListView::setMessageApplicationList(DMessageApplicationList* list) {
  // Compares addresses, not contents: a list that was refilled in place and is set again causes no
  // event. The storage and anchor list setters below work the same way.
  if (applications_ != list) {
    applications_ = list;
    notify(messageApplicationListId);
  }
  return *this;
}

// Notifies even if the action is the same as before, unlike the setters around it. Choosing the
// same action twice in a row has to count as two requests.
KytCTemplateListView& KytCTemplateListView::setUserAction(USERACTION action) {
  userAction_ = action;
  notify(userActionId);
  return *this;
}

KytCTemplateListView& KytCTemplateListView::setWorkingStorage(void* storage) {
  if (workingStorage_ != storage) {
    workingStorage_ = storage;
    notify(workingStorageId);
  }
  return *this;
}

KytCTemplateListView& KytCTemplateListView::setUserExitAnchorList(KytAPIMPUserExitAnchorList* list) {
  if (anchors_ != list) {
    anchors_ = list;
    notify(userExitAnchorListId);
  }
  return *this;
}

KytCTemplateListView& KytCTemplateListView::enableClosing(int on) {
  if (closing_ != on) {
    closing_ = on;
    notify(closingId);
  }
  return *this;
}

KytCTemplateListView& KytCTemplateListView::setTitle() {
  HString text;
  // From a logon window only the object part of the title is taken, from any other frame the whole
  // title. Without an owning window the text stays empty.
  if (auto* logon = dynamic_cast<KytCLogonView*>(owningWindow_.target()))
    text = logon->titleParts().objectText();
  else if (HFrameWindow* frame = owningWindow_.target())
    text = frame->title();
  const HString function = templateList_.target() ? templateList_.target()->functionId() : HString();
  // An owner text "Host" and a function "F1" give the prefix "Host / F1 / ". The delete dialog's
  // title below uses the same prefix with another ending.
  const std::string prefix = text.std() + " / " + function.std() + " / ";
  title_.setObjectText(HString((prefix + resourceText(524).std()).c_str()));
  title_.setViewText(HString());
  deleteDialogTitleText_.setText(HString((prefix + resourceText(532).std()).c_str()));
  return *this;
}

// Refreshes the retrieval time and count, but only over a text of its own kind. A text is taken as
// such if it is empty or contains 1601 or 1603, so an error message without these numbers stays
// readable.
KytCTemplateListView& KytCTemplateListView::buildStatusLine() {
  const std::string current = status_.text().std();
  const bool ours = current.empty() || current.find("1601") != std::string::npos ||
                    current.find("1603") != std::string::npos;
  if (ours) {
    KytMWTemplateList* list = templateList_.target();
    const bool retrieved = list && list->retrieved();
    // The templates are counted only after a retrieval; with no list or one not yet retrieved the
    // line shows 0.
    const long count = retrieved ? static_cast<long>(list->templates().numberOfElements()) : 0;
    status_.setText(
        KytAPIMessageText(1601, "kytcmsg.dll", lastRetrievalTime_.text(), HString(std::to_string(count).c_str()))
            .text());
  }
  // Done even if the text was kept, because the canvas may have changed its size meanwhile.
  kytdesk_detail::sizeStatusLine(canvas_, status_);
  return *this;
}

// Replaces the line whatever it shows, unlike the overload above. Line breaks are taken out
// because the text has a single line to fit in.
KytCTemplateListView& KytCTemplateListView::buildStatusLine(const HString& text) {
  status_.setText(kytdesk_detail::withoutLineBreaks(text));
  kytdesk_detail::sizeStatusLine(canvas_, status_);
  return *this;
}

// Calls may nest, so a counter is kept and not a flag: two raises and one lowering leave 1, still
// active. Each call needs a matching indicateApiCriticalInactive(), also when the work in between
// fails.
KytCTemplateListView& KytCTemplateListView::indicateApiCriticalActive() {
  KytCLogonView::restartApiInactivityTimer();
  criticalCounter_.setValue(static_cast<short>(criticalCounter_.value() + 1));
  return *this;
}

KytCTemplateListView& KytCTemplateListView::indicateApiCriticalInactive() {
  // Stops at 0. An unmatched lowering is ignored instead of leaving a negative count that would
  // cancel out the next raise.
  if (criticalCounter_.value() > 0)
    criticalCounter_.setValue(static_cast<short>(criticalCounter_.value() - 1));
  return *this;
}

KytCTemplateListView& KytCTemplateListView::handleApiCriticalActive() {
  // A disabled window also makes closeAllViews() refuse, so the views are not closed in the middle
  // of a host call. handleApiCriticalInactive() undoes all three steps.
  disable();
  indicator_.startAnimation();
  setWaitPointer(true);
  return *this;
}

KytCTemplateListView& KytCTemplateListView::handleApiCriticalInactive() {
  enable();
  indicator_.stopAnimation();
  setWaitPointer(false);
  return *this;
}

KytCTemplateListView& KytCTemplateListView::addOrRemoveInfoArea() {
  // With no profile the area is left as it is, neither added nor removed.
  if (KytCProfile* profile = profile_.target())
    kytdesk_detail::placeInfoArea(*this, info_, profile->isShowFlyoverLong() != 0);
  return *this;
}

KytCTemplateListView& KytCTemplateListView::handleSizeChanged() {
  // A minimized window's rectangle is not stored, otherwise the window would come back at that
  // size and place the next time.
  if (profile_.hasTarget() && !isMinimized())
    profile_->setFfPos(rect());
  return *this;
}

KytCTemplateListView& KytCTemplateListView::handleMinimizedEvent() {
  // Posted to the owner, not handled here; a window without an owner tells nobody.
  if (HWindow* to = owner())
    KytCPostHandler::postNotification(*to, *this, minimizedId);
  return *this;
}

// Turns the handler's answer round: prompt() returning 0 gives 1, anything else gives 0.
int KytCTemplateListView::closeView() { return closeHandler_->prompt(this) == 0 ? 1 : 0; }

// An editor with a host action pending for its template is asked to close; one whose template
// is done holds nothing.
int KytCTemplateListView::closeAllViews() {
  // Returns 0, nothing closed, while the window is disabled, as it is during a host call.
  if (!isEnabled())
    return 0;
  // Saved before anything is closed, while the panel still has its selection.
  panel_.saveSelectedPositions();
  int result = 1;
  if (controller_.hasTarget() && pendingAction_ != NoPendingAction && template_.hasTarget()) {
    result = controller_->closeViews();
    // If the editor declines with 0, controller and pending action are kept, the caller gets 0 and
    // work can go on. On success both are cleared, so a second call finds nothing to close and
    // returns 1.
    if (result) {
      deleteController();
      pendingAction_ = NoPendingAction;
    }
  }
  enableClosing(0);
  return result;
}

KytCTemplateListView& KytCTemplateListView::releaseTemplateList() {
  guarded([this] {
    indicateApiCriticalActive();
    if (KytMWTemplateList* list = templateList_.target())
      (void)list->retrieved();
    indicateApiCriticalInactive();
  });
  // Reached on failure too: guarded() reports the error and returns false, which is ignored here,
  // so the window closes either way.
  close();
  return *this;
}

void KytCTemplateListView::bringForward() {
  positionOnSiblings();
  setFocus();
}

// Returns true if the action ran through and false once an error has been reported. The clauses
// are tried from top to bottom, so a derived type must stay ahead of its base. Exceptions of other
// types pass through to the caller.
bool KytCTemplateListView::guarded(const std::function<void()>& action, const std::function<void()>& beforeReport) {
  try {
    action();
    return true;
  } catch (const KytAPICommError& error) {
    // Runs before the report, so the caller can still set right pendingAction_ or controller_,
    // which reportError() uses to choose where the error is shown.
    if (beforeReport)
      beforeReport();
    handleExceptionOccurred(error);
  } catch (const KytAPIException& error) {
    if (beforeReport)
      beforeReport();
    handleExceptionOccurred(error);
  } catch (const HException& error) {
    if (beforeReport)
      beforeReport();
    handleExceptionOccurred(error);
  }
  // The message box has gone or the editor has taken the error; its text remains in the status
  // line, and the window is brought back to the front.
  buildStatusLine(messageBox_->transformedExceptionText());
  bringForward();
  return false;
}

// While the template is in the editor, the editor reports the error and stays open.
template <typename E> void KytCTemplateListView::reportError(const E& error) {
  KytMWMessageProcessingController* editor = controller_.target();
  // Both conditions are needed: a pending action can outlast its controller, and then the message
  // box is the only place left to show the error. The editor is told ResponseError together with
  // the reference of the message it is working on.
  if (pendingAction_ == TemplateInEditor && editor)
    editor->completeProcessingOfMessage(editor->messageReference(), HString(),
                                        KytMWMessageProcessingController::ResponseError,
                                        messageBox_->transformExceptionText(error));
  else
    messageBox_->show(error, 0);
}

KytCTemplateListView& KytCTemplateListView::handleExceptionOccurred(const KytAPICommError& error) {
  reportError(error);
  KytCLogonView::stopApi(this);
}

KytCTemplateListView& KytCTemplateListView::handleExceptionOccurred(const KytAPIException& error) {
  reportError(error);
  // Makes up for the lowering that the failed action skipped: a guarded action raises the counter
  // to 1, throws, and this brings it back to 0. beforeReport must therefore not lower it as well.
  return indicateApiCriticalInactive();
}

KytCTemplateListView& KytCTemplateListView::handleExceptionOccurred(const HException& error) {
  reportError(error);
  // The same compensation as for KytAPIException; without it the counter would stay raised after
  // the error.
  return indicateApiCriticalInactive();
}
