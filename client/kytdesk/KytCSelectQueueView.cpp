// The select-queue dialog: its parts, layout and the reactions wired between them.
#include <kytdesk/KytCSelectQueueView.h>

#include "DialogConnections.h"
#include "InfoArea.h"

namespace {

using kytdesk_detail::resourceText;

constexpr unsigned long okFlyOver = 2800, okText = 2801, cancelFlyOver = 2802, cancelText = 2803,
                        helpFlyOver = 2804, helpText = 2805, promptTextId = 2806, helpTitle = 2807;
// Help ids of the OK and cancel buttons; the help button uses frameHelpId instead.
constexpr unsigned long okHelp = 2901, cancelHelp = 2902;

} // namespace

const HNotificationId KytCSelectQueueView::readyId = "KytCSelectQueueView::readyId";
const HNotificationId KytCSelectQueueView::QueuesId = "KytCSelectQueueView::Queues";
const HNotificationId KytCSelectQueueView::SelectQueueViewTitleViewTextId =
    "KytCSelectQueueView::SelectQueueViewTitleViewText";
const HNotificationId KytCSelectQueueView::SelectedQueueId = "KytCSelectQueueView::SelectedQueue";
const HNotificationId KytCSelectQueueView::ProfileId = "KytCSelectQueueView::Profile";
const HNotificationId KytCSelectQueueView::SelectionIndexId = "KytCSelectQueueView::SelectionIndex";
KytCDialogLife::Class KytCSelectQueueView::class_{classId};

// The size is what counts: initializeView() places the dialog anew from 380 by 394 and the owner,
// so the point (64, 18) holds only until the ready event.
HRectangle KytCSelectQueueView::defaultFramingSpec() { return HRectangle(HPoint(64, 18), HSize(380, 394)); }

HStyle KytCSelectQueueView::defaultStyle() {
  // These bits are cleared before the others are added. A style named in both steps would
  // therefore end up set.
  const HStyle off = HFrameWindow::dialogBorder | HFrameWindow::minimizeButton;
  return (HFrameWindow::defaultStyle() & ~off) | HFrameWindow::dialogBackground | HFrameWindow::maximizeButton |
         HFrameWindow::noMoveWithOwner | HFrameWindow::sizingBorder | HFrameWindow::systemMenu;
}

// The queues are not copied into the list here. The variable keeps the pointer and
// initializeView() walks it at ready, so the caller's list must live at least until
// initializePart() has run. A null pointer gives an empty list box.
KytCSelectQueueView::KytCSelectQueueView(KytAPIItemList* queues, unsigned long id, HWindow* parent, HWindow* owner,
                                         const HRectangle& rect, const Style& style, const char* title)
    : HFrameWindow(id, parent, owner, rect, style, title), connections_(std::make_unique<HKzConnectionList>()),
      canvas_(canvasId, this, this), list_(id + listOffset, &canvas_, &canvas_, HRectangle(),
                                           HListBox::defaultStyle() | HWindow::tabStop | HWindow::group),
      buttons_(id + buttonsOffset, &canvas_),
      prompt_(id + promptOffset, &canvas_, &canvas_), infoArea_(id, this), flyText_(this), title_(this),
      messageBox_(this), helpWindow_(this, resourceText(528).c_str(), resourceText(helpTitle).c_str()) {
  list_.setMinimumSize(HSize(303, 141));
  buttons_.setTexts({okText, okHelp, cancelText, cancelHelp, helpText, frameHelpId});
  prompt_.setText(resourceText(promptTextId));

  canvas_.addToCell(&prompt_, 2, 2);
  canvas_.addToCell(&list_, 2, 4);
  // Columns 1 to 3 of row 7, one column wider on each side than the prompt and the list, which sit
  // in column 2.
  canvas_.addToCell(&buttons_, 1, 7, 3);
  const HSize cell = HMultiCellCanvas::defaultCell();
  canvas_.setColumnWidth(2, static_cast<unsigned long>(cell.width()), true);
  canvas_.setColumnWidth(3, static_cast<unsigned long>(cell.width()));
  canvas_.setRowHeight(4, static_cast<unsigned long>(cell.height()), true);
  canvas_.setRowHeight(8, static_cast<unsigned long>(cell.height()));

  frameHandler_.handleEventsFor(this);
  postHandler_.handleEventsFor(this);
  setClient(&canvas_);
  setHelpId(frameHelpId);
  // Closing does not delete the object, so whoever created the dialog remains its owner and has to
  // delete it.
  setAutoDeleteObject(false);
  setFocus();
  flyText_.flyOverHelpHandler()->setText(&buttons_.ok, okFlyOver, okFlyOver);
  flyText_.flyOverHelpHandler()->setText(&buttons_.cancel, cancelFlyOver, cancelFlyOver);
  flyText_.flyOverHelpHandler()->setText(&buttons_.help, helpFlyOver, helpFlyOver);
  // Set before initializePart() registers the dialog as an observer, so this first target is not
  // passed on as QueuesId.
  queues_.setTarget(queues);
  init();
}

// The lambdas in connections_ use the controls and go first. Then the dialog withdraws as
// observer, so that no part can call back into it while the members are being destroyed.
KytCSelectQueueView::~KytCSelectQueueView() {
  term();
  connections_.reset();
  for (HStandardNotifier* part : std::initializer_list<HStandardNotifier*>{
           &selectedQueue_, &profile_, &selectionIndex_, &queues_, &flyText_, &list_, &buttons_.ok, &buttons_.cancel})
    part->removeObserver(*this);
  postHandler_.stopHandlingEventsFor(this);
  frameHandler_.stopHandlingEventsFor(this);
}

KytCSelectQueueView& KytCSelectQueueView::init() {
  life_.start(class_);
  return *this;
}

KytCSelectQueueView& KytCSelectQueueView::term() {
  life_.end();
  return *this;
}

KytCSelectQueueView& KytCSelectQueueView::setSelectedQueue(HKzStringPart* part) {
  selectedQueue_.setTarget(part);
  return *this;
}

// Call this before initializePart() if a former place is to be selected again: the value is read
// once, at the ready event. The part is written again on OK.
KytCSelectQueueView& KytCSelectQueueView::setSelectionIndex(HKzLongPart* part) {
  selectionIndex_.setTarget(part);
  return *this;
}

KytCSelectQueueView& KytCSelectQueueView::setProfile(KytCProfile* profile) {
  profile_.setTarget(profile);
  return *this;
}

// The comparison suppresses the notification when the title stays the same, so a listener that
// sets the title in return does not start a loop.
KytCSelectQueueView& KytCSelectQueueView::setTitleText(const HString& text) {
  if (text != title_.objectText()) {
    title_.setObjectText(text);
    notify(SelectQueueViewTitleViewTextId);
  }
  return *this;
}

KytCSelectQueueView& KytCSelectQueueView::setPromptText(const HString& text) {
  // An empty text leaves the prompt as it is, at first resource text 2806, so the prompt cannot be
  // blanked through this method.
  if (!text.isEmpty())
    prompt_.setText(text);
  return *this;
}

// Observers first, then connections, then ready: filling the list, disabling OK and restoring the
// selection are all reactions to readyId and would be missed if it were sent earlier.
KytCSelectQueueView& KytCSelectQueueView::initializePart() {
  for (HStandardNotifier* part :
       std::initializer_list<HStandardNotifier*>{&selectedQueue_, &profile_, &selectionIndex_, &queues_})
    part->addObserver(*this);
  makeConnections();
  notify(readyId);
  return *this;
}

void KytCSelectQueueView::makeConnections() {
  enableNotification();
  for (HStandardNotifier* part : std::initializer_list<HStandardNotifier*>{
           &list_, &buttons_.ok, &buttons_.cancel, &buttons_.help, &flyText_, &queues_, &selectedQueue_,
           &selectedText_, &flyOverHandler_, &profile_, &selectionIndex_, &infoArea_})
    part->enableNotification();
  kytdesk_detail::DialogConnections wire(*connections_);
  // notFound must not reach itemText(), so no selection yields an empty string. The lambda is
  // captured by value below, because the connections outlive this function.
  auto selectedItemText = [this] {
    const unsigned long at = list_.selection();
    return at == HListBox::notFound ? HString() : list_.itemText(at);
  };

  // Connections that hear the same event act in the order they are made here.
  wire.onEvent(buttons_.cancel, HButton::buttonClickId, [this](auto&) { close(); });
  // OK is offered only while a queue is selected.
  wire.onEvent(list_, HListBox::selectId, [this, selectedItemText](auto&) {
    buttons_.ok.enable(!selectedItemText().isEmpty());
  });
  // Ready reactions build on each other: OK is disabled, the list filled and focused, and only
  // then, further down, the old place selected. A selection made earlier would meet an empty list.
  wire.onEvent(*this, readyId, [this](auto&) { buttons_.ok.disable(); });
  wire.onEvent(*this, readyId, [this](auto&) { initializeView(); });
  wire.onEvent(*this, readyId, [this](auto&) { list_.setFocus(); });
  wire.onEvent(*this, HFrameWindow::closeId, [this](auto&) { flyText_.setOwner(nullptr); });
  // OK hands back the queue chosen and its place in the list, then closes.
  wire.onEvent(buttons_.ok, HButton::buttonClickId, [this](auto&) {
    if (selectedQueue_.hasTarget())
      selectedQueue_->setText(selectedText_.text());
  });
  // Keeps selectedText_ in step with the list, which is why the OK reaction above can hand it back
  // without asking the list box again.
  wire.bind(list_, HListBox::selectId, selectedText_, nullptr,
            [this, selectedItemText] { selectedText_.setText(selectedItemText()); }, [] {});
  wire.once([this] { flyOverHandler_.setTarget(flyText_.flyOverHelpHandler()); });
  // The place chosen last time is selected again.
  wire.onEvent(*this, readyId, [this](auto&) {
    // Places count from 0. With three queues a stored 2 selects the last one, while 3, left from a
    // longer list, or -1 selects nothing. The sign is tested before the cast, which would turn -1
    // into a huge number.
    if (selectionIndex_.hasTarget() && selectionIndex_->value() >= 0 &&
        static_cast<unsigned long>(selectionIndex_->value()) < list_.count())
      list_.select(static_cast<unsigned long>(selectionIndex_->value()));
  });
  wire.onEvent(buttons_.ok, HButton::buttonClickId, [this](auto&) {
    if (selectionIndex_.hasTarget())
      selectionIndex_->setValue(static_cast<long>(list_.selection()));
  });
  // Made after the two connections that hand back text and index, so both results are set by the
  // time the dialog closes.
  wire.onEvent(buttons_.ok, HButton::buttonClickId, [this](auto&) { close(); });
  // The profile's fly-over help and status font; OK is the default button while it is enabled.
  wire.onEvent(profile_, KytCProfile::showFlyoverLongId, [this](auto&) { addOrRemoveInfoArea(); });
  wire.statusFont(profile_, infoArea_);
  wire.shortFlyOver(profile_, flyText_);
  wire.defaultWhileEnabled(buttons_.ok);
  wire.once([this] { flyText_.setLongTextControl(&infoArea_); });
  // Back in the list, the default button is worked out again.
  wire.onEvent(list_, HWindow::focusId, [this](const HNotificationEvent& event) {
    if (event.eventData().asLong() != 0)
      handleDefaultPushButton();
  });
  connections_->initialize();
}

// Appends to the list without clearing it, so a second run would show each queue twice. It is
// wired to the ready event only.
KytCSelectQueueView& KytCSelectQueueView::initializeView() {
  moveSizeTo(kytdesk_detail::centredOn(defaultFramingSpec().size(), owner()));
  if (KytAPIItemList* queues = queues_.target())
    for (const HString& queue : *queues)
      list_.addAsLast(queue.c_str());
  addOrRemoveInfoArea();
  if (HFlyOverHelpHandler* handler = flyOverHandler_.target())
    kytdesk_detail::setDialogFlyOverTexts(*handler);
  // Clears what an earlier use left behind. Only OK writes the text again, so after cancel the
  // caller finds it empty.
  if (selectedQueue_.hasTarget())
    selectedQueue_->setText(HString());
  return *this;
}

KytCSelectQueueView& KytCSelectQueueView::addOrRemoveInfoArea() {
  // The && keeps an empty profile_ from being dereferenced; without a profile the information area
  // is not shown.
  kytdesk_detail::placeInfoArea(*this, infoArea_, profile_.hasTarget() && profile_->isShowFlyoverLong());
  return *this;
}

KytCSelectQueueView& KytCSelectQueueView::handleDefaultPushButton() {
  // Does nothing while OK is disabled, so a click or Enter cannot be directed at a button that
  // takes none, and nothing if OK is already the default.
  if (buttons_.ok.isEnabled() && !buttons_.ok.isDefault())
    buttons_.ok.enableDefault(true);
  return *this;
}

// The variables' new targets become the dialog's own attributes.
HObserver& KytCSelectQueueView::dispatchNotificationEvent(const HNotificationEvent& event) {
  // All four variables send this same event id; the source in each row decides which attribute id
  // goes out.
  const HNotificationId changed = HKzVariable::targetChangedId;
  kytdesk_detail::forward(*this, event,
                          {{&queues_, changed, QueuesId},
                           {&selectedQueue_, changed, SelectedQueueId},
                           {&profile_, changed, ProfileId},
                           {&selectionIndex_, changed, SelectionIndexId}});
  return *this;
}
