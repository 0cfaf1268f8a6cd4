// The function list window: controls, parts, the retrieval, fill, filter and sort of the user's
// functions, the status line and the activity indication.
#include <kytdesk/KytCFunctionListView.h>

#include <kytdesk/KytCFunctionList.h>
#include <kytdesk/KytCLogonView.h>

#include "ContainerInUse.h"
#include "StatusLineText.h"

#include "InfoArea.h"

#include <haldenui/HResourceId.h>
#include <haldenui/HWindowSystem.h>
#include <halden/HException.h>
#include <kytconn/KytAPIServer.h>
#include <kytconn/KytAPIUser.h>
#include <kytcore/KytAPIException.h>
#include <kytcore/KytAPIMessageText.h>
#include <kytsvc/KytCObjectTrace.h>
#include <kytsvc/KytCProfile.h>
#include <kytsvc/ResourceTexts.h>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <string>
#include <utility>

namespace {

using kytdesk_detail::timeNow;
using kytdesk_detail::withoutLineBreaks;

using kytsvc::mnemonicText;
using kytsvc::resourceText;

// The texts of the filter box follow one another from this resource id in the order of
// filterWords, so the entry at index 4 shows text 1206.
constexpr unsigned long firstFilterText = 1202;
// The position of a word is the index of its entry in the box. The words are looked up in a
// function's properties, while the operator sees the resource texts, so the two may differ but
// must keep the same order.
constexpr const char* filterWords[KytCFunctionListView::KytCFunctionListContainerFilter::entries] = {
    "<All>", "<All active>", "<All filled>", "<All results>", "Display", "Edit", "Create", "CorrectInc", "Retype"};

const HStyle containerStyle = HWindow::visible | HWindow::tabStop | HWindow::group | HCnrCtl::extendedSelection |
                              HCnrCtl::multipleSelection | HCnrCtl::readOnly | HCnrCtl::miniIcons |
                              HCnrCtl::titleSeparator;

} // namespace

const HNotificationId KytCFunctionListView::readyId = "KytCFunctionListView::readyId";
const HNotificationId KytCFunctionListView::userActionId = "KytCFunctionListView::userAction";
const HNotificationId KytCFunctionListView::functionListSequenceModifiedId =
    "KytCFunctionListView::functionListSequenceModified";
const HNotificationId KytCFunctionListView::closingId = "KytCFunctionListView::closing";
const HNotificationId KytCFunctionListView::functionViewMinimizedId = "KytCFunctionListView::functionViewMinimized";
const HNotificationId KytCFunctionListView::visibleId = "KytCFunctionListView::visible";
const HNotificationId KytCFunctionListView::closeFunctionListId = "KytCFunctionListView::closeFunctionList";
unsigned long KytCFunctionListView::classCounter_ = 0;

bool KytCFunctionListViewContainerHandler::inuseChanged(HCnrEmphasisEvent& event) {
  kytdesk_detail::takeInUse<KytCFunctionListViewContainerFunctionListCnrObj>(event);
  return false;
}

// Returns true only when a panel was shown; without a help window or a panel number the request is
// left unhandled.
bool KytCFunctionListViewContainerHandler::help(HCnrHelpEvent&) {
  if (!helpWindow_ || panel_ == 0)
    return false;
  helpWindow_->show(panel_);
  return true;
}

// Gives the index of the chosen entry, or -1 when the box holds a typed pattern. The selected
// entry's text is compared with the entry field because a selection can remain after the operator
// has typed something else.
long KytCFunctionListView::KytCFunctionListContainerFilter::chosenEntry(const HBaseComboBox& box) {
  const unsigned long index = box.selection();
  if (index == HBaseComboBox::notFound || index >= entries || box.itemText(index) != box.text())
    return -1;
  return static_cast<long>(index);
}

const char* KytCFunctionListView::KytCFunctionListContainerFilter::word(long entry) {
  return entry >= 0 && entry < entries ? filterWords[entry] : "";
}

// Tells whether a row passes the filter. For -1 the typed text is a pattern for the id, and an
// empty one lets every row through. The named cases test the row's state, and the remaining
// entries ask whether the function has the property of that word.
bool KytCFunctionListView::KytCFunctionListContainerFilter::decides(
    const KytCFunctionListViewContainerFunctionListCnrObj& object, long entry) const {
  const KytCFunctionListEntry& function = *object.entry();
  switch (entry) {
  case -1: {
    const HString pattern = box_.text();
    return pattern.isEmpty() || function.id().isLike(pattern.view());
  }
  case all:
    return true;
  case allActive:
    return object.isInUse();
  case allFilled:
    return function.msgCount() != 0;
  case allResults:
    return KytCFunctionListEntry::isResultsId(function.id());
  default:
    return function.properties().containsKey(HString(word(entry)));
  }
}

// Counts the rejected rows as a side effect, so the counter has to be zero before a filter run,
// and asking twice about a rejected row counts it twice. An object of another class is rejected
// and counted too.
bool KytCFunctionListView::KytCFunctionListContainerFilter::isMemberOf(HCnrObj* object, HCnrCtl*) const {
  auto* function = dynamic_cast<KytCFunctionListViewContainerFunctionListCnrObj*>(object);
  const bool member = function && decides(*function, chosenEntry(box_));
  if (!member)
    counter_.setValue(static_cast<short>(counter_.value() + 1));
  return member;
}

// The controls take their ids as offsets from the window's own id, so the ids from id upwards must
// be free for them. The canvas is the exception, with a fixed id.
KytCFunctionListView::KytCFunctionListView(KytAPIUser* user, KytAPIServer* server, KytCFunctionList* functionList,
                                           unsigned long id, HWindow* parent, HWindow* owner, const HRectangle& rect,
                                           const HStyle& style, const char* title)
    : HFrameWindow(id, parent, owner, rect, style, title), closeHandler_(*this), closeMessageHandler_(*this),
      functionList_(functionList),
      toolBar_(id + toolBar, this), filterLabel_(id + filterLabel, &toolBar_, &toolBar_, HRectangle(),
                                                 HStaticText::defaultStyle() | HWindow::group),
      filter_(id + filterBox, &toolBar_, &toolBar_, HRectangle(),
              HWindow::visible | HWindow::tabStop | HWindow::group | HComboBox::dropDownType),
      canvas_(canvasId, this, this), container_(id + container, &canvas_, &canvas_, HRectangle(), containerStyle),
      status_(id + statusLine, &canvas_, &canvas_, HRectangle(), kytdesk_detail::statusLineStyle()),
      firstRow_(id + firstRow, &canvas_, &canvas_),
      open_(id + openButton, &firstRow_, &firstRow_, HRectangle(),
            HPushButton::defaultStyle() | HWindow::group),
      find_(id + findButton, &firstRow_, &firstRow_), secondRow_(id + secondRow, &canvas_, &canvas_),
      close_(id + closeButton, &secondRow_, &secondRow_, HRectangle(), HPushButton::defaultStyle() | HWindow::group),
      help_(id + helpButton, &secondRow_, &secondRow_, HRectangle(),
            HWindow::visible | HPushButton::help | HButton::noPointerFocus),
      outline_(id + outlineBox, &canvas_, &canvas_), indicator_(id + activityIndicator, this, this),
      info_(id + infoArea, this), helpWindow_(this, resourceText(528).c_str(), resourceText(1297).c_str()),
      title_(this), statusResizeHandler_(&canvas_, &status_), containerHandler_(&helpWindow_, frameHelpId),
      filterHelpHandler_(&helpWindow_, this, frameHelpId, filterHelpId, id + filterBox, nullptr),
      popUpHelpHandler_(&helpWindow_, this, 0, 0, 0, &popUpHelpTables_), menuHandler_(*this),
      containerMenuHandler_(*this) {
  frameHandler_.handleEventsFor(this);
  postHandler_.handleEventsFor(this);
  closeHandler_.handleEventsFor(this);
  closeMessageHandler_.handleEventsFor(this);
  statusResizeHandler_.handleEventsFor(&canvas_);
  canvasKeys_.handleEventsFor(&canvas_);
  containerKeys_.handleEventsFor(&container_);
  containerHandler_.handleEventsFor(&container_);
  menuHandler_.handleEventsFor(this);
  filterHelpHandler_.handleEventsFor(this);
  popUpHelpHandler_.handleEventsFor(this);
  containerMenuHandler_.handleEventsFor(&container_);
  setClient(&canvas_);
  user_.setTarget(user);
  server_.setTarget(server);

  filterLabel_.setText(resourceText(1200));
  for (unsigned long i = 0; i < KytCFunctionListContainerFilter::entries; ++i)
    filter_.addAsLast(resourceText(firstFilterText + i).c_str());
  // The entry field starts empty, so that the window's first view puts the default filter in.
  filter_.deselectAll();
  filter_.setText("");
  filter_.setLimit(20);
  filter_.setHelpId(frameHelpId);
  container_.addColumn(HCnrDetailsColumn(HString(), HCnrDetailsColumn::iconData));
  container_.addColumn(HCnrDetailsColumn(resourceText(1216)).setSeparators(true, true));
  container_.addColumn(HCnrDetailsColumn(resourceText(1217)).setSeparators(true, true));
  container_.addColumn(HCnrDetailsColumn(resourceText(1218), HCnrDetailsColumn::numberData).setSeparators(false, true));
  container_.setColumnWidth(0, 24);
  container_.setColumnWidth(1, 110);
  container_.setColumnWidth(2, 260);
  container_.setTitle(resourceText(1214));
  container_.setHelpId(frameHelpId);
  // The container works on sequence_ itself, so a change to the sequence has to be followed by
  // refreshItems, and the entries must outlive their rows.
  container_.setItems(&sequence_);
  status_.setFont(HFont("Monospace", 10));
  open_.setText(mnemonicText(1220)).setHelpId(1311);
  find_.setText(mnemonicText(1221)).setHelpId(1308);
  close_.setText(mnemonicText(1223)).setHelpId(1303);
  help_.setText(mnemonicText(1226)).setHelpId(frameHelpId);
  firstRow_.setMargin(HSize(5, 5)).setPad(HSize(8, 0));
  secondRow_.setMargin(HSize(5, 5)).setPad(HSize(8, 0));
  indicator_.setMinimumSize(HSize(25, 25));

  canvas_.addToCell(&outline_, 2, 2, 4, 8);
  canvas_.addToCell(&container_, 3, 4, 2);
  canvas_.addToCell(&status_, 3, 6, 2);
  canvas_.addToCell(&firstRow_, 3, 8);
  canvas_.addToCell(&secondRow_, 3, 10);
  const HSize cell = HMultiCellCanvas::defaultCell();
  for (unsigned long column : {1ul, 2ul, 3ul, 5ul, 6ul})
    canvas_.setColumnWidth(column, static_cast<unsigned long>(cell.width()));
  canvas_.setColumnWidth(4, static_cast<unsigned long>(cell.width()), true);
  for (unsigned long row : {1ul, 2ul, 5ul, 6ul, 7ul, 10ul})
    canvas_.setRowHeight(row, static_cast<unsigned long>(cell.height()));
  canvas_.setRowHeight(4, static_cast<unsigned long>(cell.height()), true);
  const std::pair<HWindow*, unsigned long> flyOverTexts[] = {
      {&filter_, 1201}, {&open_, 1219}, {&find_, 1222}, {&close_, 1224}, {&help_, 1225}};
  for (const auto& [control, text] : flyOverTexts)
    flyOver_.setText(control, text, text);
  flyOver_.setLongTextControl(&info_);
  flyOver_.handleEventsFor(this);
  // The menus must exist before initializePart, which uses menuBar_ and popUp_ without a test.
  buildMenus();
  init(id);
}

// term() comes first, while the container and the other controls still exist. The handlers are
// then taken off in the reverse of the order in which the constructor attached them.
KytCFunctionListView::~KytCFunctionListView() {
  term();
  flyOver_.stopHandlingEventsFor(this);
  containerMenuHandler_.stopHandlingEventsFor(&container_);
  popUpHelpHandler_.stopHandlingEventsFor(this);
  filterHelpHandler_.stopHandlingEventsFor(this);
  menuHandler_.stopHandlingEventsFor(this);
  containerHandler_.stopHandlingEventsFor(&container_);
  containerKeys_.stopHandlingEventsFor(&container_);
  canvasKeys_.stopHandlingEventsFor(&canvas_);
  statusResizeHandler_.stopHandlingEventsFor(&canvas_);
  closeMessageHandler_.stopHandlingEventsFor(this);
  closeHandler_.stopHandlingEventsFor(this);
  postHandler_.stopHandlingEventsFor(this);
  frameHandler_.stopHandlingEventsFor(this);
}

// The place is relative to the desktop's top left corner: a desktop starting at (0, 0) puts the
// window at (165, 35), with a size of 540 by 630.
HRectangle KytCFunctionListView::defaultFramingSpec() {
  const HPoint desktop = HWindowSystem::desktopWindow()->rect().topLeft();
  return HRectangle(HPoint(desktop.x() + 165, desktop.y() + 35), HSize(540, 630));
}

// Takes the visible bit out of the frame's default style, so that the window is created unseen.
// fillFunctionListContainer shows it once there are functions to list.
HStyle KytCFunctionListView::defaultStyle() {
  return HStyle(HFrameWindow::defaultStyle().bits() & ~HWindow::visible.bits()) | HFrameWindow::dialogBackground;
}

void KytCFunctionListView::init(unsigned long) {
  instanceNumber_ = ++classCounter_;
  closing_ = 0;
  useSelection_ = 0;
  firstFill_ = 0;
  userAction_ = NoAction;
  deleteWhenClosed();
  // Only entries with a help number go into the table, keyed by the same id the control or menu
  // item has in this window.
  for (const PopUpEntry& entry : popUpEntries())
    if (entry.help)
      popUpHelpTable_.insert(KytCHelpHandler::HelpPair(id() + entry.offset, entry.help));
  // Must be there before the first retrieval, which reports its errors through it.
  messageBox_ = std::make_unique<KytCMessageBox>(this);
  KytCObjectTrace::write(KytCObjectTrace::created, classId, instanceNumber_);
}

// Runs its body once, however often it is called.
void KytCFunctionListView::term() {
  if (termed_)
    return;
  termed_ = true;
  popUpHelpTable_.clear();
  KytCObjectTrace::write(KytCObjectTrace::destroyed, classId, instanceNumber_);
  // The controller is told while the entries still exist, and the pointer is then dropped so that
  // it is not called again from here.
  if (functionList_)
    functionList_->functionListViewEnded(this);
  functionList_ = nullptr;
  // The container lets go of the sequence before the entries are deleted; otherwise its rows would
  // point to freed objects.
  container_.setItems(nullptr);
  for (KytCFunctionListEntry* entry : sequence_)
    delete entry;
  sequence_.clear();
}

// Takes over the profile's values at the start; later changes come in through
// dispatchNotificationEvent. A null profile is stored and the present settings stay.
KytCFunctionListView& KytCFunctionListView::setProfile(KytCProfile* profile) {
  profile_.setTarget(profile);
  if (!profile)
    return *this;
  sortOrder_.setValue(profile->isSortAscending() != 0);
  flyOver_.enable(profile->isShowFlyoverShort());
  // A stored position without width or height is no usable window size, so the window then stays
  // where it is.
  const HRectangle position = profile->flvPos();
  if (position.size().width() > 0 && position.size().height() > 0)
    moveSizeTo(position);
  status_.setFont(profile->statusFont());
  container_.setFont(profile->standardFont());
  filter_.setText(profile->filterText().c_str());
  return *this;
}

// Switches on notification for the parts, registers this window as their observer and then raises
// readyId. The window observes itself, which is how readyId reaches ready(), so the registration
// has to come before notify.
KytCFunctionListView& KytCFunctionListView::initializePart() {
  for (HWindow* control : std::initializer_list<HWindow*>{&filter_, &container_, &open_, &find_, &close_, this})
    control->enableNotification();
  for (HStandardNotifier* part : std::initializer_list<HStandardNotifier*>{
           &user_, &server_, &profile_, &refreshTime_, &sortOrder_, &filterCounter_, &normalCounter_,
           &criticalCounter_})
    part->enableNotification();
  menuBar_->enableNotification();
  popUp_->enableNotification();
  for (HStandardNotifier* part : std::initializer_list<HStandardNotifier*>{
           &filter_, &container_, &open_, &find_, &close_, &user_, &profile_, &refreshTime_, &sortOrder_, this,
           menuBar_.get(), popUp_.get()})
    part->addObserver(*this);
  notify(readyId);
  return *this;
}

// Keeps the window hidden and starts the retrieval. The functions arrive later with the user's
// retrievedId, and the first fill shows the window.
void KytCFunctionListView::ready() {
  hide();
  indicator_.setBitmaps(HResourceId(504), 5);
  indicator_.setAnimationRate(150);
  addExtension(&indicator_, aboveClient);
  retrieveFunctionList();
  initializeView();
  container_.setFocus();
}

KytCFunctionListView& KytCFunctionListView::initializeView() {
  setTitle();
  setIcon(HResourceId(501));
  container_.setMiniIcons(true);
  addOrRemoveInfoArea();
  setFocus();
  positionOnSiblings();
  // An empty field means that the profile gave no filter, so the default text goes in.
  if (filter_.text().isEmpty())
    filter_.setText(resourceText(530).c_str());
  // Selecting the entry whose text stands in the field makes chosenEntry treat it as a listed
  // filter. A text that is not in the list stays as a typed pattern.
  const unsigned long index = filter_.locateText(filter_.text().c_str(), false);
  if (index != HBaseComboBox::notFound)
    filter_.select(index);
  return *this;
}

// The action is stored before observers are told, because processUserAction reads it back from the
// window and does not get it as a parameter.
KytCFunctionListView& KytCFunctionListView::setUserAction(std::uint8_t action) {
  userAction_ = action;
  notify(userActionId, HEventData(static_cast<long>(action)));
  return *this;
}

// Any non-zero value means closing. An unchanged state is not reported.
KytCFunctionListView& KytCFunctionListView::enableClosing(int on) {
  const int value = on != 0;
  if (value == closing_)
    return *this;
  closing_ = value;
  notify(closingId, HEventData(static_cast<long>(value)));
  return *this;
}

KytCFunctionListView& KytCFunctionListView::addOrRemoveInfoArea() {
  kytdesk_detail::placeInfoArea(*this, info_, profile_.hasTarget() && profile_->isShowFlyoverLong());
  return *this;
}

// A logon window as owner supplies the object part of its title, another frame its whole title.
// With no such owner the object text is empty.
KytCFunctionListView& KytCFunctionListView::setTitle() {
  HString text;
  if (auto* logon = dynamic_cast<KytCLogonView*>(owner()))
    text = logon->titleParts().objectText();
  else if (auto* frame = dynamic_cast<HFrameWindow*>(owner()))
    text = frame->title();
  title_.setObjectText(text);
  return *this;
}

void KytCFunctionListView::postNotification(HNotificationId id) { KytCPostHandler::postNotification(*this, *this, id); }

// Empties the list and asks for the functions anew. The critical indication raised here stays on
// after a successful call, since the fill lowers it when the functions are there.
KytCFunctionListView& KytCFunctionListView::retrieveFunctionList() {
  if (!sequence_.empty())
    cleanupFunctionListSequence();
  try {
    indicateApiCriticalActive();
    buildStatusLine(KytAPIMessageText(1403, "kytcmsg.dll"));
    user_->retrieveFunctions();
  } catch (const HException& error) {
    messageBox_->show(error, 0);
    // No fill follows a failed request, so the indication raised above is lowered here.
    indicateApiCriticalInactive();
  }
  return *this;
}

// Runs the action and turns its exceptions into a message box. Returns true when nothing was
// thrown; otherwise false, with the message's text in text if the caller passed a place for it.
template <typename Action> bool KytCFunctionListView::showApiErrors(Action action, HString* text) {
  try {
    action();
    return true;
  } catch (const KytAPICommError& error) {
    messageBox_->show(error, 0);
  } catch (const KytAPIException& error) {
    messageBox_->show(error, 0);
  } catch (const HException& error) {
    messageBox_->show(error, 0);
  }
  if (text)
    *text = messageBox_->transformedExceptionText();
  return false;
}

// Puts the error into the status line, where buildStatusLine() leaves it standing, and ends the
// critical indication that retrieveFunctionList began.
void KytCFunctionListView::handleFillError(const HString& text) {
  KytCLogonView::stopApi(this);
  buildStatusLine(text);
  indicateApiCriticalInactive();
}

// Replaces the rows with the functions just retrieved. An empty result is reported and closes the
// window.
KytCFunctionListView& KytCFunctionListView::fillFunctionListContainer() {
  HString text;
  bool closed = false;
  const bool done = showApiErrors(
      [&] {
        if (!user_->retrieved())
          return;
        const KytAPIListOfFunctionEntries& functions = user_->functions();
        if (functions.isEmpty()) {
          messageBox_->show(KytAPIMessageText(1235, "kytcmsg.dll"), 0);
          // Set before close(), so that an exception from closing is not handled as a failed fill
          // on a window that is going away.
          closed = true;
          close();
          return;
        }
        // The new entries are built aside first. If reading the functions throws, the present rows
        // have not been touched.
        KytCFunctionListSequence fresh;
        for (const KytAPIFunctionListEntry& function : functions) {
          auto* entry = new KytCFunctionListEntry(function);
          entry->disableNotification();
          fresh.push_back(entry);
        }
        cleanupFunctionListSequence();
        sequence_ = std::move(fresh);
        container_.refreshItems();
        // The valueId that this part raises leads back to buildStatusLine. The filter run below
        // builds the line once more with the new count.
        refreshTime_.setText(timeNow());
        indicateApiCriticalInactive();
        // Needs the new sequence in place, because the status line takes its total from sequence_.
        filterFunctionListContainer(container_, filter_, filterCounter_);
        sortFunctionListSequence(sortOrder_.value());
        // The fresh entries are not in use and the rows of open find results went with the old
        // sequence, so observers have to bring both up to date.
        postNotification(functionListSequenceModifiedId);
        if (!isVisible()) {
          positionOnSiblings();
          setFocus();
          // The ready event's focus could not take while the first retrieval disabled the
          // window: the list has it now, on its first row.
          container_.setFocus();
          show();
          indicator_.show();
          notify(visibleId);
        }
        // The table signature check is started once per window, after the first fill, and not on a
        // refresh.
        if (!firstFill_) {
          firstFill_ = 1;
          if (functionList_)
            functionList_->initiateCheckTableSignature();
        }
      },
      &text);
  if (!done && !closed)
    handleFillError(text);
  return *this;
}

// Applies the filter and brings everything that depends on it up to date. The selection is lost
// here; a caller that needs it wraps the call in saveSelection and restoreSelection.
KytCFunctionListView& KytCFunctionListView::filterFunctionListContainer(KytCFunctionListContainer& container,
                                                                        HBaseComboBox& box, HKzShortPart& counter) {
  // The filter adds one for each row it rejects, so a count left from the last run would make the
  // number of shown rows too small.
  counter.setValue(0);
  container.filter(KytCFunctionListContainerFilter(box, counter));
  container.refresh();
  processDeselectAllFunctionListContainer();
  buildStatusLine();
  updatePushButtons();
  return *this;
}

// Compares the ids byte by byte and not by the rules of a language, so in ASCII capitals come
// before small letters, Z before a.
int KytCFunctionListView::sequenceCompareAscending(const KytCFunctionListEntry* a, const KytCFunctionListEntry* b) {
  return std::strcmp(a->id().c_str(), b->id().c_str());
}

int KytCFunctionListView::sequenceCompareDescending(const KytCFunctionListEntry* a, const KytCFunctionListEntry* b) {
  return -sequenceCompareAscending(a, b);
}

// Non-zero sorts ascending. Entries with equal ids keep their present order in both directions,
// because the sort is stable and the comparison gives 0 for them.
KytCFunctionListView& KytCFunctionListView::sortFunctionListSequence(int ascending) {
  auto compare = ascending ? &sequenceCompareAscending : &sequenceCompareDescending;
  std::stable_sort(sequence_.begin(), sequence_.end(),
                   [compare](const KytCFunctionListEntry* a, const KytCFunctionListEntry* b) { return compare(a, b) < 0; });
  container_.refreshItems();
  return *this;
}

// Refreshes the counts without wiping out another message. The line is rewritten when it is blank
// or contains 1401 or 1403, the numbers of the count and retrieval messages; an error text stays.
KytCFunctionListView& KytCFunctionListView::buildStatusLine() {
  std::string current = status_.text().std();
  current.erase(0, current.find_first_not_of(' ') == std::string::npos ? current.size() : current.find_first_not_of(' '));
  if (current.empty() || current.find("1401") != std::string::npos || current.find("1403") != std::string::npos) {
    const long total = static_cast<long>(sequence_.size());
    // With 40 entries and 15 rejected by the filter, the line reports 40 in total and 25 shown.
    const long shown = total - filterCounter_.value();
    status_.setText(KytAPIMessageText(1401, "kytcmsg.dll", refreshTime_.text(), HString(std::to_string(total).c_str()),
                                      HString(std::to_string(shown).c_str()))
                        .text());
  }
  sizeStatusLine();
  return *this;
}

KytCFunctionListView& KytCFunctionListView::buildStatusLine(const KytAPIMessageText& text) {
  return buildStatusLine(const_cast<KytAPIMessageText&>(text).text());
}

// The line breaks are taken out because the text goes into a one-line display, and the line is
// then sized to the new text.
KytCFunctionListView& KytCFunctionListView::buildStatusLine(const HString& text) {
  status_.setText(withoutLineBreaks(text));
  sizeStatusLine();
  return *this;
}

void KytCFunctionListView::sizeStatusLine() { kytdesk_detail::sizeStatusLine(canvas_, status_); }

// Calls may be nested, and each needs its indicateApiNormalInactive. The first call disables the
// window and the last counterpart enables it: an action during a retrieval takes the counter from
// 1 to 2 and back to 1, and the window stays disabled. The inactivity timer restarts on nested
// calls too.
KytCFunctionListView& KytCFunctionListView::indicateApiNormalActive() {
  KytCLogonView::restartApiInactivityTimer();
  normalCounter_.setValue(static_cast<short>(normalCounter_.value() + 1));
  if (normalCounter_.value() == 1)
    disable();
  return *this;
}

KytCFunctionListView& KytCFunctionListView::indicateApiNormalInactive() {
  normalCounter_.setValue(static_cast<short>(normalCounter_.value() - 1));
  if (normalCounter_.value() == 0)
    enable();
  return *this;
}

// Adds the animation and the wait pointer to the normal indication, which it raises as well. It
// must therefore be ended with indicateApiCriticalInactive, which lowers both counters.
KytCFunctionListView& KytCFunctionListView::indicateApiCriticalActive() {
  criticalCounter_.setValue(static_cast<short>(criticalCounter_.value() + 1));
  if (criticalCounter_.value() == 1) {
    indicator_.startAnimation();
    setWaitPointer(true);
  }
  return indicateApiNormalActive();
}

KytCFunctionListView& KytCFunctionListView::indicateApiCriticalInactive() {
  criticalCounter_.setValue(static_cast<short>(criticalCounter_.value() - 1));
  if (criticalCounter_.value() == 0) {
    indicator_.stopAnimation();
    setWaitPointer(false);
  }
  return indicateApiNormalInactive();
}

// Hidden rows are left out, so that an action on the selection does not reach functions the
// operator cannot see.
KytCFunctionListView& KytCFunctionListView::processSelectAllFunctionListContainer() {
  for (HCnrObj* object : container_.objects())
    if (!object->isHidden())
      container_.select(object);
  container_.refresh();
  return *this;
}

// Hidden rows are included here, because a row may have been selected before the filter hid it.
KytCFunctionListView& KytCFunctionListView::processDeselectAllFunctionListContainer() {
  for (HCnrObj* object : container_.objects())
    container_.select(object, false);
  container_.refresh();
  return *this;
}

// Remembers ids and not row objects, so the selection can be found again even when the rows have
// been rebuilt. What an earlier call saved is dropped.
KytCFunctionListView& KytCFunctionListView::saveSelection() {
  savedSelection_.clear();
  for (HCnrObj* object : container_.selectedObjects())
    if (auto* function = dynamic_cast<KytCFunctionListViewContainerFunctionListCnrObj*>(object))
      savedSelection_.insert(function->entry()->id());
  return *this;
}

// Adds the saved rows to the present selection without clearing it first. Rows that the filter now
// hides are not selected again.
KytCFunctionListView& KytCFunctionListView::restoreSelection() {
  for (HCnrObj* object : container_.objects())
    if (auto* function = dynamic_cast<KytCFunctionListViewContainerFunctionListCnrObj*>(object))
      if (!object->isHidden() && savedSelection_.count(function->entry()->id()))
        container_.select(object);
  return *this;
}

// Leaves the cursor alone and sets the flag that makes chosenFunctions take the selection for the
// next open or find, even when the cursor is on an unselected row.
KytCFunctionListView& KytCFunctionListView::resetContainerCursor() {
  useSelection_ = 1;
  return *this;
}

// Open needs at least one visible row in the selection; find also needs search keys in every
// selected function. With three visible rows selected, one of them without keys, open is enabled
// and find is not. An empty selection disables both.
KytCFunctionListView& KytCFunctionListView::updatePushButtons() {
  bool visible = false, keys = true;
  for (HCnrObj* object : container_.selectedObjects()) {
    auto* function = dynamic_cast<KytCFunctionListViewContainerFunctionListCnrObj*>(object);
    if (!function)
      continue;
    visible = visible || !object->isHidden();
    keys = keys && !function->entry()->keys().isEmpty();
  }
  // The button is touched only when its state changes.
  if (open_.isEnabled() != visible)
    open_.enable(visible);
  if (find_.isEnabled() != (visible && keys))
    find_.enable(visible && keys);
  return *this;
}

// The rectangle of a minimized window is not kept, since the window would otherwise come back with
// it at the next start.
KytCFunctionListView& KytCFunctionListView::handleSizeChanged() {
  if (profile_.hasTarget() && !isMinimized())
    profile_->setFlvPos(rect());
  return *this;
}

// When a function window has been minimized, the list comes forward in its place, unless the
// operator has minimized the list too.
KytCFunctionListView& KytCFunctionListView::handleSecondaryMinimizedEvent() {
  if (!isMinimized()) {
    setFocus();
    positionOnSiblings();
    show();
  }
  return *this;
}

KytCFunctionListView& KytCFunctionListView::cleanupFunctionListSequence() {
  // The container must give up its rows before the entries behind them are deleted. The pointers
  // are therefore set aside, the filter and the rows removed, and the entries deleted last.
  KytCFunctionListSequence copy = sequence_;
  container_.removeFilter();
  sequence_.clear();
  container_.refreshItems();
  for (KytCFunctionListEntry* entry : copy) {
    entry->disableNotification();
    delete entry;
  }
  return *this;
}

// Sorts the events by sender first and by id second, since different parts raise the same id, such
// as buttonClickId or valueId.
HObserver& KytCFunctionListView::dispatchNotificationEvent(const HNotificationEvent& event) {
  HStandardNotifier* from = &event.notifier();
  const HNotificationId id = event.notificationId();
  if (from == this) {
    if (id == readyId)
      ready();
    else if (id == functionViewMinimizedId)
      handleSecondaryMinimizedEvent();
    else if (id == HWindow::sizeId || id == HWindow::positionId)
      handleSizeChanged();
    else if (id == HFrameWindow::closeId && !closeReported_) {
      // Raised here, before the frame goes, rather than posted to a window that is then gone:
      // the controller hears of the sign-off once.
      closeReported_ = true;
      notifyObservers(HNotificationEvent(closeFunctionListId, *this));
    } else if (id == HWindow::commandId) {
      // The frame raises the commands of its accelerator keys (F5), the menus those chosen there.
      menuCommand(static_cast<unsigned long>(event.eventData().asLong()));
    }
  } else if (from == &user_ && id == KytAPIUser::retrievedId) {
    fillFunctionListContainer();
  } else if (from == &container_) {
    // Enter on a row does not ask for the selection, so chosenFunctions takes the row under the
    // cursor, or the whole selection if that row belongs to it.
    if (id == HCnrCtl::enterId)
      setUserAction(OpenFunction);
    else if (id == HCnrCtl::selectId)
      updatePushButtons();
  } else if (from == &open_ && id == HButton::buttonClickId) {
    // Has to come before setUserAction, because the controller reads the flag while it handles the
    // action.
    resetContainerCursor();
    setUserAction(OpenSelected);
  } else if (from == &find_ && id == HButton::buttonClickId) {
    resetContainerCursor();
    setUserAction(FindInSelected);
  } else if (from == &close_ && id == HButton::buttonClickId) {
    close();
  } else if (from == &filter_) {
    // Typing alone does not filter; the rows change when an entry is selected or Enter is pressed.
    if (id == HBaseComboBox::selectId || id == HBaseComboBox::enterId)
      filterFunctionListContainer(container_, filter_, filterCounter_);
    // The text is stored in the profile as it changes. The comparison here and the one for
    // filterTextId below keep the box and the profile from setting each other in a circle.
    if (id == HTextControl::textId && profile_.hasTarget() && profile_->filterText() != filter_.text())
      profile_->setFilterText(filter_.text());
  } else if (from == &refreshTime_ && id == HKzDataTypePart::valueId) {
    buildStatusLine();
  } else if ((from == menuBar_.get() || from == popUp_.get()) && id == HWindow::commandId) {
    menuCommand(static_cast<unsigned long>(event.eventData().asLong()));
  } else if (from == &sortOrder_ && id == HKzDataTypePart::valueId) {
    checkSortItems();
    // The profile is written only when its order differs, which ends the exchange with the
    // sortAscendingId branch below.
    if (profile_.hasTarget() && (profile_->isSortAscending() != 0) != sortOrder_.value())
      profile_->enableSortAscending(sortOrder_.value());
  } else if (from == &profile_) {
    KytCProfile& profile = *profile_.target();
    // Moving the window stores its position in the profile, which reports it back here. The
    // comparison with rect() stops that round.
    if (id == KytCProfile::flvPosId) {
      const HRectangle position = profile.flvPos();
      if (!position.isEmpty() && !(position == rect()))  // a default is only a place
        moveSizeTo(position);
    } else if (id == KytCProfile::statusFontId) {
      // The information area shares the status line's font, so both are changed together.
      status_.setFont(profile.statusFont());
      info_.setFont(profile.statusFont());
    } else if (id == KytCProfile::standardFontId) {
      container_.setFont(profile.standardFont());
    } else if (id == KytCProfile::filterTextId) {
      if (profile.filterText() != filter_.text())
        filter_.setText(profile.filterText().c_str());
    } else if (id == KytCProfile::sortAscendingId) {
      sortOrder_.setValue(profile.isSortAscending() != 0);
    } else if (id == KytCProfile::showTitleServerId || id == KytCProfile::showTitleUseridId) {
      setTitle();
    } else if (id == KytCProfile::showFlyoverLongId) {
      addOrRemoveInfoArea();
    } else if (id == KytCProfile::showFlyoverShortId) {
      flyOver_.enable(profile.isShowFlyoverShort());
    }
  }
  return *this;
}
