// The select-queue dialog: its parts, layout and the reactions wired between them.
#include <kytdesk/KytCSelectQueueView.h>

#include "InfoArea.h"

#include <haldenui/HResourceId.h>
#include <haldenui/HWindowSystem.h>
#include <kytsvc/KytCConnections.h>
#include <kytsvc/KytCObjectTrace.h>
#include <loomkit/HKzMnemonicString.h>

#include <functional>

namespace {

HString resourceText(unsigned long id) { return HResourceId(id).string(); }
// Used for the OK and Cancel captions, whose resource text marks a mnemonic; Help shows its
// resource text unconverted.
HString buttonText(unsigned long id) { return HKzMnemonicString::translateMnemonic(resourceText(id)); }
bool sameId(HNotificationId a, HNotificationId b) { return KytCEventConnection::sameId(a, b); }

constexpr unsigned long okFlyOver = 2800, okText = 2801, cancelFlyOver = 2802, cancelText = 2803,
                        helpFlyOver = 2804, helpText = 2805, promptTextId = 2806, helpTitle = 2807;
constexpr unsigned long okHelp = 2901, cancelHelp = 2902;

} // namespace

const HNotificationId KytCSelectQueueView::readyId = "KytCSelectQueueView::readyId";
const HNotificationId KytCSelectQueueView::QueuesId = "KytCSelectQueueView::Queues";
const HNotificationId KytCSelectQueueView::SelectQueueViewTitleViewTextId =
    "KytCSelectQueueView::SelectQueueViewTitleViewText";
const HNotificationId KytCSelectQueueView::SelectedQueueId = "KytCSelectQueueView::SelectedQueue";
const HNotificationId KytCSelectQueueView::ProfileId = "KytCSelectQueueView::Profile";
const HNotificationId KytCSelectQueueView::SelectionIndexId = "KytCSelectQueueView::SelectionIndex";
// Only ever goes up, so an instance number is not reused after a dialog is destroyed.
unsigned long KytCSelectQueueView::classCounter_ = 0;
int KytCSelectQueueView::active_ = 0;

HRectangle KytCSelectQueueView::defaultFramingSpec() { return HRectangle(HPoint(64, 18), HSize(380, 394)); }

// The mask takes the dialog border and minimize button out of the frame default before the new
// bits go in, so the sizing border replaces the dialog border instead of joining it.
HStyle KytCSelectQueueView::defaultStyle() {
  const HStyle off = HFrameWindow::dialogBorder | HFrameWindow::minimizeButton;
  return (HFrameWindow::defaultStyle() & ~off) | HFrameWindow::dialogBackground | HFrameWindow::maximizeButton |
         HFrameWindow::noMoveWithOwner | HFrameWindow::sizingBorder | HFrameWindow::systemMenu;
}

// Child window ids are offsets from the frame's id. OK carries the group and tab stop bits while
// Cancel and Help have both removed, so Tab reaches the row at OK. Construction only builds and
// lays out the window: nothing reacts and the list stays empty until initializePart runs.
KytCSelectQueueView::KytCSelectQueueView(KytAPIItemList* queues, unsigned long id, HWindow* parent, HWindow* owner,
                                         const HRectangle& rect, const Style& style, const char* title)
    : HFrameWindow(id, parent, owner, rect, style, title), connections_(std::make_unique<HKzConnectionList>()),
      canvas_(canvasId, this, this), list_(id + listOffset, &canvas_, &canvas_, HRectangle(),
                                           HListBox::defaultStyle() | HWindow::tabStop | HWindow::group),
      buttons_(id + buttonsOffset, &canvas_, &canvas_),
      ok_(id + okOffset, &buttons_, &buttons_, HRectangle(),
          HPushButton::defaultStyle() | HWindow::group | HWindow::tabStop),
      cancel_(id + cancelOffset, &buttons_, &buttons_, HRectangle(),
              HPushButton::defaultStyle() & ~(HWindow::tabStop | HWindow::group)),
      help_(id + helpOffset, &buttons_, &buttons_, HRectangle(),
            (HPushButton::defaultStyle() & ~(HWindow::tabStop | HWindow::group)) | HPushButton::help |
                HButton::noPointerFocus),
      prompt_(id + promptOffset, &canvas_, &canvas_), infoArea_(id, this), flyText_(this), title_(this),
      messageBox_(this), helpWindow_(this, resourceText(528).c_str(), resourceText(helpTitle).c_str()) {
  list_.setMinimumSize(HSize(303, 141));
  ok_.setText(buttonText(okText)).setHelpId(okHelp);
  cancel_.setText(buttonText(cancelText)).setHelpId(cancelHelp);
  help_.setText(resourceText(helpText)).setHelpId(frameHelpId);
  prompt_.setText(resourceText(promptTextId));
  buttons_.setDeckCount(1).setMargin(HSize(5, 5)).setPad(HSize(8, 0));

  canvas_.addToCell(&prompt_, 2, 2);
  canvas_.addToCell(&list_, 2, 4);
  canvas_.addToCell(&buttons_, 1, 7, 3);
  const HSize cell = HMultiCellCanvas::defaultCell();
  // Column 2 and row 4, where the list sits, are the expandable ones, so the list takes up the
  // extra space when the user resizes the frame. Column 3 and row 8 hold nothing of their own and
  // keep one default cell as a margin.
  canvas_.setColumnWidth(2, static_cast<unsigned long>(cell.width()), true);
  canvas_.setColumnWidth(3, static_cast<unsigned long>(cell.width()));
  canvas_.setRowHeight(4, static_cast<unsigned long>(cell.height()), true);
  canvas_.setRowHeight(8, static_cast<unsigned long>(cell.height()));

  frameHandler_.handleEventsFor(this);
  postHandler_.handleEventsFor(this);
  setClient(&canvas_);
  setHelpId(frameHelpId);
  // Closing the window must not delete this object; its lifetime stays with the code that created
  // it.
  setAutoDeleteObject(false);
  setFocus();
  flyText_.flyOverHelpHandler()->setText(&ok_, okFlyOver, okFlyOver);
  flyText_.flyOverHelpHandler()->setText(&cancel_, cancelFlyOver, cancelFlyOver);
  flyText_.flyOverHelpHandler()->setText(&help_, helpFlyOver, helpFlyOver);
  // The dialog is not yet an observer of queues_, so this first target is not forwarded as
  // QueuesId. The items are read later, in initializeView, so the list must still exist then.
  queues_.setTarget(queues);
  init();
}

KytCSelectQueueView::~KytCSelectQueueView() {
  term();
  // The connections hold actions that capture this and refer to member parts, so they go first,
  // while those parts are still alive.
  connections_.reset();
  for (HStandardNotifier* part : std::initializer_list<HStandardNotifier*>{
           &selectedQueue_, &profile_, &selectionIndex_, &queues_, &flyText_, &list_, &ok_, &cancel_})
    part->removeObserver(*this);
  postHandler_.stopHandlingEventsFor(this);
  frameHandler_.stopHandlingEventsFor(this);
}

KytCSelectQueueView& KytCSelectQueueView::init() {
  // Incremented before use: the first dialog gets 1, the next 2.
  instanceNumber_ = ++classCounter_;
  active_ = 1;
  KytCObjectTrace::write(KytCObjectTrace::created, classId, instanceNumber_);
  return *this;
}

KytCSelectQueueView& KytCSelectQueueView::term() {
  // The destructor calls term as well, so the guard keeps an earlier explicit call from tracing
  // the destruction twice.
  if (termed_)
    return *this;
  termed_ = true;
  active_ = 0;
  KytCObjectTrace::write(KytCObjectTrace::destroyed, classId, instanceNumber_);
  return *this;
}

// The target receives the chosen queue's text when OK is clicked. A target set before
// initializePart is first cleared to an empty string by initializeView.
KytCSelectQueueView& KytCSelectQueueView::setSelectedQueue(HKzStringPart* part) {
  selectedQueue_.setTarget(part);
  return *this;
}

// Set this before initializePart if the dialog is to open with a preselected item, because the
// value is read only on readyId. On OK the list's selection is written back to it.
KytCSelectQueueView& KytCSelectQueueView::setSelectionIndex(HKzLongPart* part) {
  selectionIndex_.setTarget(part);
  return *this;
}

KytCSelectQueueView& KytCSelectQueueView::setProfile(KytCProfile* profile) {
  profile_.setTarget(profile);
  return *this;
}

KytCSelectQueueView& KytCSelectQueueView::setTitleText(const HString& text) {
  // Setting the same title again changes nothing and sends no notification.
  if (text != title_.objectText()) {
    title_.setObjectText(text);
    notify(SelectQueueViewTitleViewTextId);
  }
  return *this;
}

KytCSelectQueueView& KytCSelectQueueView::setPromptText(const HString& text) {
  // An empty text keeps the current prompt, at first the one from the resources.
  if (!text.isEmpty())
    prompt_.setText(text);
  return *this;
}

// Call once, after the targets are set. The order matters: connections must exist before readyId
// is sent, since filling the list, disabling OK and preselecting are all reactions to it. A second
// call would add every connection again.
KytCSelectQueueView& KytCSelectQueueView::initializePart() {
  for (HStandardNotifier* part :
       std::initializer_list<HStandardNotifier*>{&selectedQueue_, &profile_, &selectionIndex_, &queues_})
    part->addObserver(*this);
  makeConnections();
  notify(readyId);
  return *this;
}

// Builds three kinds of connection, all owned by connections_: an event that runs an action, a
// one-time copy, and a binding with an action for each direction. The stored actions outlive this
// function, so they capture this and local helpers by value, never by reference.
void KytCSelectQueueView::makeConnections() {
  HKzConnectionList& list = *connections_;
  enableNotification();
  for (HStandardNotifier* part : std::initializer_list<HStandardNotifier*>{
           &list_, &ok_, &cancel_, &help_, &flyText_, &queues_, &selectedQueue_, &selectedText_, &flyOverHandler_,
           &profile_, &selectionIndex_, &infoArea_})
    part->enableNotification();
  auto onEvent = [&](HStandardNotifier& source, HNotificationId id, std::function<void(const HNotificationEvent&)> action) {
    list.add(std::make_unique<KytCEventConnection>(source, id, std::move(action)));
  };
  auto once = [&](std::function<void()> copy) { list.add(std::make_unique<KytCInitialCopy>(std::move(copy))); };
  auto bind = [&](HStandardNotifier& source, HNotificationId sourceId, HStandardNotifier& target,
                  HNotificationId targetId, std::function<void()> toTarget, std::function<void()> toSource) {
    list.add(std::make_unique<KytCAttributeBinding>(source, sourceId, target, targetId, std::move(toTarget),
                                                    std::move(toSource)));
  };
  // No selection is turned into an empty string, which connections 2 and 8 both rely on.
  auto selectedItemText = [this] {
    const unsigned long at = list_.selection();
    return at == HListBox::notFound ? HString() : list_.itemText(at);
  };

  // Cancel writes neither result: the selected queue stays the empty string set by initializeView,
  // and the selection index keeps its value.
  onEvent(cancel_, HButton::buttonClickId, [this](auto&) { close(); });                          // 1
  // Reads the list directly, not selectedText_, so it does not depend on connection 8 having run.
  // Enabling OK leads on to connection 16, which makes it the default button.
  onEvent(list_, HListBox::selectId, [this, selectedItemText](auto&) {                           // 2
    ok_.enable(!selectedItemText().isEmpty());
  });
  onEvent(*this, readyId, [this](auto&) { ok_.disable(); });                                     // 3
  onEvent(*this, readyId, [this](auto&) { initializeView(); });                                  // 4
  onEvent(*this, readyId, [this](auto&) { list_.setFocus(); });                                  // 5
  onEvent(*this, HFrameWindow::closeId, [this](auto&) { flyText_.setOwner(nullptr); });          // 6
  // Connections 7, 11 and 12 share the OK click. Keep the close last, so that both results are
  // added ahead of it.
  onEvent(ok_, HButton::buttonClickId, [this](auto&) {                                           // 7
    if (selectedQueue_.hasTarget())
      selectedQueue_->setText(selectedText_.text());
  });
  // One way only: the empty second action means that selectedText_ never changes the list. It
  // holds the text until connection 7 copies it out.
  bind(list_, HListBox::selectId, selectedText_, nullptr,                                        // 8
       [this, selectedItemText] { selectedText_.setText(selectedItemText()); }, [] {});
  // initializeView sets the handler's offsets and delay through this target, and skips them while
  // it is null.
  once([this] { flyOverHandler_.setTarget(flyText_.flyOverHelpHandler()); });                   // 9
  // Must follow connection 4, which fills the list, because the range check uses its count. With
  // five queues, 0 to 4 select an item, while -1 or 5 leaves the list unselected.
  onEvent(*this, readyId, [this](auto&) {                                                        // 10
    if (selectionIndex_.hasTarget() && selectionIndex_->value() >= 0 &&
        static_cast<unsigned long>(selectionIndex_->value()) < list_.count())
      list_.select(static_cast<unsigned long>(selectionIndex_->value()));
  });
  onEvent(ok_, HButton::buttonClickId, [this](auto&) {                                           // 11
    if (selectionIndex_.hasTarget())
      selectionIndex_->setValue(static_cast<long>(list_.selection()));
  });
  onEvent(ok_, HButton::buttonClickId, [this](auto&) { close(); });                              // 12
  onEvent(profile_, KytCProfile::showFlyoverLongId, [this](auto&) { addOrRemoveInfoArea(); });   // 13
  // Both directions check for a profile, since the dialog also works without one.
  bind(profile_, KytCProfile::statusFontId, infoArea_, HWindow::fontId,                          // 14
       [this] {
         if (profile_.hasTarget())
           infoArea_.setFont(profile_->statusFont());
       },
       [this] {
         if (profile_.hasTarget())
           profile_->setStatusFont(infoArea_.font());
       });
  bind(profile_, KytCProfile::showFlyoverShortId, flyText_, HKzFlyText::enableId,                // 15
       [this] {
         if (profile_.hasTarget())
           flyText_.enableFlyOverHelp(profile_->isShowFlyoverShort() != 0);
       },
       [this] {
         if (profile_.hasTarget())
           profile_->enableShowFlyoverShort(flyText_.isFlyOverHelpEnabled());
       });
  // The event data is nonzero when OK becomes enabled, so the default emphasis follows the enabled
  // state both ways.
  onEvent(ok_, HWindow::enableId, [this](const HNotificationEvent& event) {                      // 16
    ok_.enableDefault(event.eventData().asLong() != 0);
  });
  once([this] { flyText_.setLongTextControl(&infoArea_); });                                    // 17
  onEvent(list_, HWindow::focusId, [this](const HNotificationEvent& event) {                     // 18
    if (event.eventData().asLong() != 0)
      handleDefaultPushButton();
  });
  list.initialize();
}

KytCSelectQueueView& KytCSelectQueueView::initializeView() {
  const HSize size = defaultFramingSpec().size();
  HWindow* over = owner() ? owner() : HWindowSystem::desktopWindow();
  const HPoint centre = over->rect().center();
  // The position is the centre less half the size: over a window centred at (500, 400), the 380 by
  // 394 frame is placed at (310, 203).
  moveSizeTo(HRectangle(HPoint(centre.x() - size.width() / 2, centre.y() - size.height() / 2), size));
  // A null queue list leaves the list box empty. Items are appended in the order of the queue
  // list.
  if (KytAPIItemList* queues = queues_.target())
    for (const HString& queue : *queues)
      list_.addAsLast(queue.c_str());
  addOrRemoveInfoArea();
  if (HFlyOverHelpHandler* handler = flyOverHandler_.target())
    handler->setFirstTextOffset(50000).setSecondTextOffset(70000).setDelayTime(1000);
  // Clears any earlier text, so an empty string after closing means that no queue was confirmed.
  if (selectedQueue_.hasTarget())
    selectedQueue_->setText(HString());
  return *this;
}

// Runs at start-up and again whenever the profile reports a change of the long fly-over setting.
// Without a profile the info area is not requested.
KytCSelectQueueView& KytCSelectQueueView::addOrRemoveInfoArea() {
  kytdesk_detail::placeInfoArea(*this, infoArea_, profile_.hasTarget() && profile_->isShowFlyoverLong());
  return *this;
}

// Called when the list gains focus. A disabled OK is left alone, so it does not become the default
// before a queue is selected.
KytCSelectQueueView& KytCSelectQueueView::handleDefaultPushButton() {
  if (ok_.isEnabled() && !ok_.isDefault())
    ok_.enableDefault(true);
  return *this;
}

// The variables' new targets become the dialog's own attributes.
HObserver& KytCSelectQueueView::dispatchNotificationEvent(const HNotificationEvent& event) {
  if (!sameId(event.notificationId(), HKzVariable::targetChangedId))
    return *this;
  HStandardNotifier* from = &event.notifier();
  // The sender is recognised by address. One that is none of the four variables gives null, and
  // nothing is sent on.
  const HNotificationId forwarded = from == &queues_           ? QueuesId
                                    : from == &selectedQueue_  ? SelectedQueueId
                                    : from == &profile_        ? ProfileId
                                    : from == &selectionIndex_ ? SelectionIndexId
                                                               : nullptr;
  // The forwarded event names this dialog as its notifier and keeps the original event data.
  if (forwarded)
    notifyObservers(HNotificationEvent(forwarded, *this, true, event.eventData()));
  return *this;
}
