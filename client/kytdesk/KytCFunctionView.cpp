// The function window: its controls and parts, the ready order, the title, the info area, the
// frame's own events and the user action.
#include <kytdesk/KytCFunctionView.h>

#include "StatusLineText.h"

#include <kytdesk/KytCFunction.h>
#include <kytdesk/KytCFunctionViewHandlers.h>
#include <kytdesk/KytCLogonView.h>

#include <haldenui/HResourceId.h>
#include <haldenui/HWindowSystem.h>
#include <halden/HException.h>
#include <kytsvc/KytCObjectTrace.h>
#include <kytsvc/ResourceTexts.h>

namespace {

using kytsvc::mnemonicText;
using kytsvc::resourceText;

// Extended selection lets the operator mark several entries at once, which is why setUserAction
// counts the selections before it passes on the default action.
const HStyle containerStyle = HWindow::visible | HWindow::tabStop | HWindow::group | HCnrCtl::extendedSelection |
                              HCnrCtl::readOnly | HCnrCtl::titleSeparator;

struct ButtonSpec {
  unsigned long text;
  unsigned long help;
  std::uint8_t action;
};
// A row's position is both its index in buttons_ and its offset from firstButton: row 2, with text
// 1620 and help 1709, becomes the button with window id id + firstButton + 2. connectButtons looks
// its buttons up by the same index, so moving a row without the matching Button value would put a
// caption on another button's action.
constexpr ButtonSpec buttonSpecs[KytCFunctionView::actionButtons] = {
    {1616, 1706, KytCFunctionView::Create},       {1618, 1722, KytCFunctionView::Templates},
    {1620, 1709, KytCFunctionView::Display},      {1622, 1710, KytCFunctionView::Edit},
    {1624, 1719, KytCFunctionView::Retype},       {1626, 1701, KytCFunctionView::Authorize},
    {1628, 1707, KytCFunctionView::Delete},       {1630, 1708, KytCFunctionView::Dispatch},
    {1632, 1705, KytCFunctionView::Print},        {1634, 1730, KytCFunctionView::PrintLocal},
    {1636, 1715, KytCFunctionView::MoveTo},       {1638, 1731, KytCFunctionView::Authenticate},
    {1640, 1732, KytCFunctionView::AuthenticateFailed}};

} // namespace

const HNotificationId KytCFunctionView::readyId = "KytCFunctionView::readyId";
const HNotificationId KytCFunctionView::userActionId = "KytCFunctionView::userAction";
const HNotificationId KytCFunctionView::defaultUserActionId = "KytCFunctionView::defaultUserAction";
const HNotificationId KytCFunctionView::activeUserActionId = "KytCFunctionView::activeUserAction";
const HNotificationId KytCFunctionView::closingId = "KytCFunctionView::closing";
const HNotificationId KytCFunctionView::messageListSequenceModifiedId =
    "KytCFunctionView::messageListSequenceModified";
const HNotificationId KytCFunctionView::deferSetfocusId = "KytCFunctionView::deferSetfocus";
const HNotificationId KytCFunctionView::minimizedId = "KytCFunctionView::minimized";
const HNotificationId KytCFunctionView::mpcMinimizedId = "KytCFunctionView::mpcMinimized";
// promptClose posts this id to the window itself, and connectFrame answers it by releasing the
// host list.
const HNotificationId KytCFunctionView::closeFunctionId = "KytCFunctionView::closeFunction";
// Only goes up: init takes the next value as the instance number for the object trace, and term
// writes the same number when the view ends.
unsigned long KytCFunctionView::classCounter_ = 0;

// Each child control's window id is derived from id, apart from the canvas with its fixed
// canvasId. The targets are set before initializePart adds the view as an observer, so
// dispatchNotificationEvent does not pass these first values on. The connections between the parts
// do not exist yet either; they too wait for initializePart.
KytCFunctionView::KytCFunctionView(KytAPIServer* server, KytCProfile* profile, KytAPIMessageList* messageList,
                                   KytAPIUser* user, KytCFunction* function, HKzStringPart* functionId,
                                   KytCProfileForFunction* profileForFunction, unsigned long id, HWindow* parent,
                                   HWindow* owner, const HRectangle& rect, const HStyle& style, const char* title)
    : HFrameWindow(id, parent, owner, rect, style, title), function_(function), toolBar_(id + toolBar, this),
      filterLabel_(id + filterLabel, &toolBar_, &toolBar_),
      filter_(id + filterBox, &toolBar_, &toolBar_, HRectangle(),
              HWindow::visible | HWindow::tabStop | HWindow::group | HComboBox::dropDownType),
      canvas_(canvasId, this, this), container_(id + container, &canvas_, &canvas_, HRectangle(), containerStyle),
      firstRow_(id + firstButtons, &canvas_, &canvas_), secondRow_(id + secondButtons, &canvas_, &canvas_),
      close_(id + closeButton, &secondRow_, &secondRow_, HRectangle(),
             HPushButton::defaultStyle() | HWindow::tabStop | HWindow::group),
      help_(id + helpButton, &secondRow_, &secondRow_, HRectangle(),
            HWindow::visible | HPushButton::help | HButton::noPointerFocus),
      status_(id + statusLine, &canvas_, &canvas_, HRectangle(), kytdesk_detail::statusLineStyle()),
      outline_(id + outlineBox, &canvas_, &canvas_),
      info_(id + infoArea, this), indicator_(id + activityIndicator, this, this),
      helpWindow_(this, resourceText(528).c_str(), resourceText(1744).c_str()), flyText_(this), title_(this),
      statusResizeHandler_(&canvas_, &status_), containerHandler_(*this, &helpWindow_),
      connections_(std::make_unique<HKzConnectionList>()) {
  buildMenus();
  makeHandlers();
  setClient(&canvas_);
  server_.setTarget(server);
  profile_.setTarget(profile);
  messageList_.setTarget(messageList);
  user_.setTarget(user);
  functionId_.setTarget(functionId);
  profileForFunction_.setTarget(profileForFunction);

  filterLabel_.setText(resourceText(1600));
  filter_.addAsLast(resourceText(1602).c_str());
  filter_.addAsLast(resourceText(1603).c_str());
  filter_.setLimit(20);
  filter_.setHelpId(1711);

  // The icon column must be added first: setColumnWidth(0, 24) below addresses it by its position.
  container_.addColumn(HCnrDetailsColumn(HString(), HCnrDetailsColumn::iconData));
  // Headings 1606 to 1615 make ten columns, at positions 1 to 10 behind the icon, and each is
  // added hidden.
  for (unsigned long heading = 1606; heading <= 1615; ++heading) {
    HCnrDetailsColumn column(resourceText(heading));
    column.setSeparators(true, true).show(false);
    if (heading == 1607)
      column.setReadOnly();
    container_.addColumn(column);
  }
  container_.setColumnWidth(0, 24);
  container_.setTitle(resourceText(1604));
  container_.setHelpId(frameHelpId);
  // The container is given the address of a member, so term takes it away again before sequence_
  // is destroyed.
  container_.setItems(&sequence_);

  // Hidden until the function's words say which it has: a window shown before that, when the
  // host's list answers at once, would otherwise be made as wide as all of them in a row.
  const unsigned long hidden = ~HWindow::group.bits() & ~HWindow::visible.bits();
  // The masks only clear bits, so whatever else the default push button style holds is kept.
  // Button 0 loses the tab stop bit as well as the group and visible bits.
  const HStyle first = HStyle(HPushButton::defaultStyle().bits() & hidden & ~HWindow::tabStop.bits());
  const HStyle others = HStyle(HPushButton::defaultStyle().bits() & hidden);
  for (std::size_t b = 0; b < actionButtons; ++b) {
    buttons_[b] = std::make_unique<HPushButton>(id + firstButton + b, &firstRow_, &firstRow_, HRectangle(),
                                                b == 0 ? first : others);
    buttons_[b]->setText(mnemonicText(buttonSpecs[b].text));
    buttons_[b]->setHelpId(buttonSpecs[b].help);
  }
  close_.setText(mnemonicText(1642)).setHelpId(1704);
  help_.setText(mnemonicText(1645)).setHelpId(frameHelpId);
  firstRow_.setMargin(HSize(5, 5)).setPad(HSize(8, 0));
  secondRow_.setMargin(HSize(5, 5)).setPad(HSize(8, 0));
  status_.setFont(HFont("Monospace", 10));
  indicator_.setMinimumSize(HSize(34, 22));
  indicator_.setBitmaps(HResourceId(504), 5);
  indicator_.setAnimationRate(150);

  // Cells are given as column, row, columns spanned and rows spanned. The outline starts at column
  // 2, row 2 and spans 4 by 7, so it covers columns 2 to 5 and rows 2 to 8: the container, the
  // status line and the first button row lie inside it, the second button row at row 9 below it.
  canvas_.addToCell(&container_, 3, 3, 2, 1);
  canvas_.addToCell(&status_, 3, 5, 2, 1);
  canvas_.addToCell(&firstRow_, 3, 7, 1, 1);
  canvas_.addToCell(&secondRow_, 3, 9, 1, 1);
  canvas_.addToCell(&outline_, 2, 2, 4, 7);
  // Column 4 and row 3 alone are marked to take up extra space. The container sits in row 3 across
  // columns 3 and 4, so it grows with the window while the button rows keep their height.
  const HSize cell = HMultiCellCanvas::defaultCell();
  for (unsigned long column = 1; column <= 6; ++column)
    canvas_.setColumnWidth(column, static_cast<unsigned long>(cell.width()), column == 4);
  for (unsigned long row = 1; row <= 9; ++row)
    canvas_.setRowHeight(row, static_cast<unsigned long>(cell.height()), row == 3);
  init(id);
}

// Each handler attached here must also be detached in the destructor, from the same window. The
// container, canvas and frame have separate groups there, each in the reverse of this order.
void KytCFunctionView::makeHandlers() {
  frameHandler_.handleEventsFor(this);
  postHandler_.handleEventsFor(this);
  statusResizeHandler_.handleEventsFor(&canvas_);
  canvasKeys_.handleEventsFor(&canvas_);
  menuHandler_ = std::make_unique<KytCFunctionViewMenuHandler>(this);
  menuHandler_->handleEventsFor(this);
  closeHandler_ = std::make_unique<KytCFunctionViewCloseHandler>();
  closeHandler_->handleEventsFor(this);
  closeMessageHandler_ = std::make_unique<KytCFunctionViewCloseMessageHandler>();
  closeMessageHandler_->handleEventsFor(this);
  filterHelpHandler_ =
      std::make_unique<KytCHelpHandler>(&helpWindow_, this, frameHelpId, 1711, id() + filterBox, nullptr);
  filterHelpHandler_->handleEventsFor(this);
  // The help handler gets the address of this pointer, not of the table, and term sets the pointer
  // to null before it empties the table.
  helpTables_ = &helpTable_;
  popUpHelpHandler_ = std::make_unique<KytCHelpHandler>(&helpWindow_, this, frameHelpId, 0, 0, &helpTables_);
  popUpHelpHandler_->handleEventsFor(this);
  containerMenuHandler_ = std::make_unique<KytCFunctionViewContainerMenuHandler>(this);
  containerMenuHandler_->handleEventsFor(&container_);
  containerHandler_.handleEventsFor(&container_);
}

// The view must be taken apart while its controls still exist. term comes first because it still
// needs the function and the container; the connections go next, since their actions hold this
// view and would otherwise react to changes made during the rest of the teardown.
KytCFunctionView::~KytCFunctionView() {
  term();
  connections_.reset();
  for (HHandler* handler : std::initializer_list<HHandler*>{
           &containerHandler_, containerMenuHandler_.get()})
    handler->stopHandlingEventsFor(&container_);
  canvasKeys_.stopHandlingEventsFor(&canvas_);
  statusResizeHandler_.stopHandlingEventsFor(&canvas_);
  for (HHandler* handler : std::initializer_list<HHandler*>{
           popUpHelpHandler_.get(), filterHelpHandler_.get(), closeMessageHandler_.get(), closeHandler_.get(),
           menuHandler_.get(), &postHandler_, &frameHandler_})
    handler->stopHandlingEventsFor(this);
  // The container must let go of the pop-up menu before the menu is destroyed.
  container_.setPopUpMenu(nullptr);
  popUp_.reset();
  menuBar_.reset();
}

// The offset is taken from the desktop's corner: with a desktop starting at 0, 0 the frame runs
// from 140, 123 to 979, 711. A stored position in the function's profile replaces it when the
// connections are initialised.
HRectangle KytCFunctionView::defaultFramingSpec() {
  const HPoint desktop = HWindowSystem::desktopWindow()->rect().topLeft();
  return HRectangle(HPoint(desktop.x() + 140, desktop.y() + 123), HSize(839, 588));
}

// Without the visible bit the frame is not shown on creation; initializeView shows it once title,
// buttons and info area are settled.
HStyle KytCFunctionView::defaultStyle() {
  return HStyle(HFrameWindow::defaultStyle().bits() & ~HWindow::visible.bits()) | HFrameWindow::dialogBackground;
}

void KytCFunctionView::init(unsigned long) {
  instanceNumber_ = ++classCounter_;
  KytCObjectTrace::write(KytCObjectTrace::created, classId, instanceNumber_);
  // Set directly and not through enableClosing, so no closing notification goes out for the
  // starting value.
  closing_ = 0;
  headingsDone_ = false;
  cursorReset_ = 0;
  criticalCounter_.setValue(0);
  normalCounter_.setValue(0);
  keyIds_ = {};
  // A closed frame has no controls left: the window goes with it and tells its controller.
  deleteWhenClosed();
  multiMessage_ = 0;
  userAction_ = NoAction;
  messageBox_ = std::make_unique<KytCMessageBox>(this);
}

// The flag makes a second call do nothing, so the function is told once that its view has ended.
void KytCFunctionView::term() {
  if (termed_)
    return;
  termed_ = true;
  KytCObjectTrace::write(KytCObjectTrace::destroyed, classId, instanceNumber_);
  if (function_)
    function_->functionViewEnded(this);
  function_ = nullptr;
  // This runs from the destructor, where an exception that escaped would end the program, so a
  // failed cleanup of the list is dropped and the remaining steps still run.
  try {
    cleanupMessageListSequence();
  } catch (const HException&) {
  }
  container_.setItems(nullptr);
  helpTables_ = nullptr;
  helpTable_.clear();
}

KytCFunctionView& KytCFunctionView::setFunctionList(const KytAPIListOfFunctionEntries& functions) {
  functions_ = functions;
  return *this;
}

// A null or empty description leaves the container's present title, which starts as text 1604.
KytCFunctionView& KytCFunctionView::setFunctionDescription(HKzStringPart* description) {
  description_.setTarget(description);
  if (description && !description->text().isEmpty())
    container_.setTitle(description->text());
  return *this;
}

// Call this once: makeConnections adds to connections_ without emptying it first. It must come
// before the ready notification, because everything that starts the window, from asking for the
// list to showing the frame, hangs on connections to readyId.
KytCFunctionView& KytCFunctionView::initializePart() {
  for (HStandardNotifier* part : std::initializer_list<HStandardNotifier*>{
           &server_, &profile_, &messageList_, &user_, &functionId_, &description_, &profileForFunction_})
    part->addObserver(*this);
  makeConnections();
  notify(readyId);
  return *this;
}

KytCFunctionView& KytCFunctionView::initializeView() {
  setTitle();
  refreshTime_.setText(HString());
  setIcon(HResourceId(500));
  container_.setMiniIcons(true);
  if (HFlyOverHelpHandler* handler = flyOverHandler_.target())
    handler->setFirstTextOffset(50000).setSecondTextOffset(70000).setDelayTime(1000);
  setPushButtons();
  addOrRemoveInfoArea();
  setFocus();
  positionOnSiblings();
  show();
  indicator_.show();
  // The profile's filter text may already have been copied in when the connections were
  // initialised, so the default text goes in only when the field is still empty.
  if (filter_.text().isEmpty())
    filter_.setText(resourceText(530).c_str());
  return *this;
}

// A logon window as owner gives just the object part of its title; another frame gives its whole
// title. With owner text "A" and function id "B" the result is "A / B"; if both are missing, the
// separator alone remains.
KytCFunctionView& KytCFunctionView::setTitle() {
  HString text;
  if (auto* logon = dynamic_cast<KytCLogonView*>(owner()))
    text = logon->titleParts().objectText();
  else if (auto* frame = dynamic_cast<HFrameWindow*>(owner()))
    text = frame->title();
  const HString id = functionId_.hasTarget() ? functionId_->text() : HString();
  title_.setObjectText(HString((text.std() + " / " + id.std()).c_str()));
  title_.setViewText(HString());
  return *this;
}

// The present state is checked first, so a repeated call neither adds the area twice nor removes
// one that is not there. The ready order and each change of the profile's setting both come
// through here.
KytCFunctionView& KytCFunctionView::addOrRemoveInfoArea() {
  const bool wanted = profile_.hasTarget() && profile_->isShowFlyoverLong();
  if (wanted && !isExtension(&info_))
    addExtension(&info_, belowClient);
  else if (!wanted && isExtension(&info_))
    removeExtension(&info_);
  return *this;
}

// The default action is meant for one entry: with three entries selected it becomes NoAction,
// while another action passes unchanged. The notification is sent even when the value is the same
// as before, since the operator may choose the same action twice in a row.
KytCFunctionView& KytCFunctionView::setUserAction(std::uint8_t action) {
  userAction_ = action == defaultUserAction_ && container_.numberOfSelections() > 1 ? std::uint8_t(NoAction) : action;
  notify(userActionId, HEventData(static_cast<long>(userAction_)));
  return *this;
}

KytCFunctionView& KytCFunctionView::setDefaultUserAction(std::uint8_t action) {
  if (action != defaultUserAction_) {
    defaultUserAction_ = action;
    notify(defaultUserActionId, HEventData(static_cast<long>(action)));
  }
  return *this;
}

KytCFunctionView& KytCFunctionView::setActiveUserAction(std::uint8_t action) {
  if (action != activeUserAction_) {
    activeUserAction_ = action;
    notify(activeUserActionId, HEventData(static_cast<long>(action)));
  }
  return *this;
}

// The argument is reduced to 0 or 1 before the comparison, so 5 after 1 is no change and sends
// nothing.
KytCFunctionView& KytCFunctionView::enableClosing(int on) {
  const int value = on != 0;
  if (value != closing_) {
    closing_ = value;
    notify(closingId, HEventData(static_cast<long>(value)));
  }
  return *this;
}

// A minimized frame's rectangle is not stored, as it would become the place where the function
// opens next time.
KytCFunctionView& KytCFunctionView::handleSizeChanged() {
  if (!isMinimized() && profileForFunction_.hasTarget())
    profileForFunction_->setFvPos(rect());
  return *this;
}

// The close handler calls this before the frame carries out the minimize command, so observers
// cannot rely on isMinimized yet.
KytCFunctionView& KytCFunctionView::handleMinimizedEvent() {
  notify(minimizedId);
  return *this;
}

// An editor has been minimized. If this window is minimized too, the event is passed on as its
// own; otherwise the window comes forward and takes the focus.
KytCFunctionView& KytCFunctionView::handleSecondaryMinimized() {
  if (isMinimized()) {
    notify(minimizedId);
  } else {
    setFocus();
    positionOnSiblings();
    show();
  }
  return *this;
}

void KytCFunctionView::toFront() {
  positionOnSiblings();
  setFocus();
}

void KytCFunctionView::postNotification(HWindow& to, HNotificationId id) {
  KytCPostHandler::postNotification(to, to, id);
}

// The variables' new targets are the view's attributes too.
HObserver& KytCFunctionView::dispatchNotificationEvent(const HNotificationEvent& event) {
  if (event.notificationId() != HKzVariable::targetChangedId)
    return *this;
  const HStandardNotifier* from = &event.notifier();
  // The seven variables send the same notification id, so the sender's address decides which
  // attribute changed. A variable added to initializePart needs an arm here too, or its changes
  // end at the null id and go no further.
  const HNotificationId id = from == &server_              ? "KytCFunctionView::Server"
                             : from == &profile_           ? "KytCFunctionView::Profile"
                             : from == &messageList_       ? "KytCFunctionView::MessageList"
                             : from == &user_              ? "KytCFunctionView::User"
                             : from == &functionId_        ? "KytCFunctionView::FunctionId"
                             : from == &description_       ? "KytCFunctionView::functionDescription"
                             : from == &profileForFunction_ ? "KytCFunctionView::ProfileForFunction"
                                                           : nullptr;
  if (id)
    notify(id, event.eventData());
  return *this;
}
