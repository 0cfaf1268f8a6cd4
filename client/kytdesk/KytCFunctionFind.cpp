/*
 * Lets the user build search criteria from the key fields that all selected functions share, and
 * hands them back to the caller. The setters store what the caller supplies; initializePart then
 * starts the observing and raises readyId, on which fillCollections reads it once, so the setters
 * belong before that call. From there on control events arrive in dispatchNotificationEvent, which
 * runs the matching action and then recomputes the push buttons. The criteria live in arguments_,
 * kept line for line in step with the argument list box. Find writes them into the caller's list,
 * raises the caller's flag and closes, whereas Cancel only closes.
 */
#include <kytdesk/KytCFunctionFind.h>

#include "InfoArea.h"

#include <haldenui/HResourceId.h>
#include <haldenui/HWindowSystem.h>
#include <kytcore/KytAPIMessageText.h>
#include <kytsvc/KytCObjectTrace.h>
#include <kytsvc/ResourceTexts.h>

#include <algorithm>
#include <utility>

namespace {

using kytsvc::mnemonicText;
using kytsvc::resourceText;

const HStyle listStyle = HWindow::visible | HWindow::tabStop;

} // namespace

const HNotificationId KytCFunctionFind::readyId = "KytCFunctionFind::readyId";
const HNotificationId KytCFunctionFind::selectedFunctionsId = "KytCFunctionFind::selectedFunctions";
const HNotificationId KytCFunctionFind::APISearchItemsId = "KytCFunctionFind::APISearchItems";
const HNotificationId KytCFunctionFind::executeFindId = "KytCFunctionFind::executeFind";
const HNotificationId KytCFunctionFind::functionDescriptionId = "KytCFunctionFind::functionDescription";
const HNotificationId KytCFunctionFind::ProfileId = "KytCFunctionFind::Profile";
const HNotificationId KytCFunctionFind::ServerId = "KytCFunctionFind::Server";
const HNotificationId KytCFunctionFind::deferSetFocusId = "KytCFunctionFind::deferSetFocus";
// Goes up with each init and is not lowered in term, so an instance number is not used twice in
// the trace.
unsigned long KytCFunctionFind::classCounter_ = 0;

// Joins field text, operator and value with two blanks: a field "Sender" with "=" and "ABC" gives
// "Sender  =  ABC". If the selected functions do not share the field, its text stays empty and the
// line begins with the blanks. Without a dialog the result is an empty string.
HString KytCStringGeneratorForKytAPIKeySearch::stringFor(const KytAPIKeySearch& item) const {
  if (!dialog_)
    return HString();
  const KytAPIKeyField* field = dialog_->keyField(item.id());
  return (field ? field->info() : HString()) + "  " + item.operation() + "  " + item.value();
}

// The controls hang on the canvas and the canvas on the view port, while the three push buttons at
// the bottom hang on their own row. Control ids are offsets from the id of the frame. The line
// generator gets this dialog because it looks up field texts through keyField.
KytCFunctionFind::KytCFunctionFind(KytAPIServer* server, unsigned long id, HWindow* parent, HWindow* owner,
                                   const HRectangle& rect, const HStyle& style, const char* title)
    : HFrameWindow(id, parent, owner, rect, style, title), viewPort_(viewPortId, this, this),
      canvas_(id + canvas, &viewPort_, &viewPort_), keyList_(id + keyFieldList, &canvas_, &canvas_, HRectangle(), listStyle),
      operatorList_(id + operatorList, &canvas_, &canvas_, HRectangle(), listStyle),
      value_(id + valueField, &canvas_, &canvas_), single_(id + singleField, &canvas_, &canvas_),
      multiple_(id + multipleField, &canvas_, &canvas_), keyLabel_(id + keyFieldLabel, &canvas_, &canvas_),
      valueLabel_(id + valueLabel, &canvas_, &canvas_), update_(id + updateButton, &canvas_, &canvas_),
      add_(id + addButton, &canvas_, &canvas_),
      argumentList_(id + argumentList, &canvas_, &canvas_, HRectangle(),
                    listStyle | HListBox::extendedSelect | HListBox::multipleSelect),
      selectAll_(id + selectAllButton, &canvas_, &canvas_), deselectAll_(id + deselectAllButton, &canvas_, &canvas_),
      remove_(id + removeButton, &canvas_, &canvas_), description_(id + descriptionField, &canvas_, &canvas_),
      argumentLabel_(id + argumentLabel, &canvas_, &canvas_), singleLabel_(id + singleLabel, &canvas_, &canvas_),
      multipleLabel_(id + multipleLabel, &canvas_, &canvas_), buttons_(id + buttonRow, &canvas_, &canvas_),
      find_(id + findButton, &buttons_, &buttons_, HRectangle(), HPushButton::defaultStyle() | HWindow::group),
      cancel_(id + cancelButton, &buttons_, &buttons_),
      help_(id + helpButton, &buttons_, &buttons_, HRectangle(),
            HWindow::visible | HPushButton::help | HButton::noPointerFocus),
      descriptionLabel_(id + descriptionLabel, &canvas_, &canvas_), info_(id + infoArea, this),
      helpWindow_(this, resourceText(528).c_str(), resourceText(1432).c_str()), lines_(this) {
  frameHandler_.handleEventsFor(this);
  postHandler_.handleEventsFor(this);
  setClient(&viewPort_);
  // Must come before init, which reads the server type to decide on the wildcards.
  server_.setTarget(server);
  value_.setLimit(255);
  // Each wildcard is a single character.
  single_.setLimit(1);
  multiple_.setLimit(1);
  description_.setLimit(50);
  // Starting wildcards from the resources; init replaces them for some server types, so these two
  // lines have to run first.
  single_.setText(resourceText(1404).c_str());
  multiple_.setText(resourceText(1406).c_str());
  keyLabel_.setText(resourceText(1408));
  valueLabel_.setText(resourceText(1409));
  update_.setText(mnemonicText(1410));
  add_.setText(mnemonicText(1412));
  selectAll_.setText(mnemonicText(1415));
  deselectAll_.setText(mnemonicText(1417));
  remove_.setText(mnemonicText(1419));
  argumentLabel_.setText(resourceText(1422));
  singleLabel_.setText(resourceText(1423));
  multipleLabel_.setText(resourceText(1424));
  find_.setText(mnemonicText(1425));
  cancel_.setText(mnemonicText(1427));
  help_.setText(mnemonicText(1430)).setHelpId(frameHelpId);
  descriptionLabel_.setText(resourceText(1431));
  buttons_.setMargin(HSize(5, 5)).setPad(HSize(8, 0));
  // One text id per control, passed for both text arguments of setText below.
  const std::pair<HWindow*, unsigned long> flyOverTexts[] = {
      {&keyList_, 1401}, {&operatorList_, 1402}, {&value_, 1403}, {&single_, 1405}, {&multiple_, 1407},
      {&update_, 1411}, {&add_, 1413}, {&argumentList_, 1414}, {&selectAll_, 1416}, {&deselectAll_, 1418},
      {&remove_, 1420}, {&description_, 1421}, {&find_, 1426}, {&cancel_, 1428}, {&help_, 1429}};
  for (const auto& [control, text] : flyOverTexts)
    flyOver_.setText(control, text, text);
  flyOver_.setLongTextControl(&info_);
  flyOver_.handleEventsFor(this);

  // The numbers are column, row, column span and row span, the spans being 1 when left out. The
  // key list at 2, 4, 4, 9 thus covers columns 2 to 5 and rows 4 to 12.
  canvas_.addToCell(&keyLabel_, 2, 3, 6);
  canvas_.addToCell(&keyList_, 2, 4, 4, 9);
  canvas_.addToCell(&operatorList_, 7, 4, 1, 9);
  canvas_.addToCell(&valueLabel_, 9, 3, 3);
  canvas_.addToCell(&value_, 9, 4, 3);
  canvas_.addToCell(&singleLabel_, 9, 6);
  canvas_.addToCell(&single_, 11, 6);
  canvas_.addToCell(&multipleLabel_, 9, 9);
  canvas_.addToCell(&multiple_, 11, 9);
  canvas_.addToCell(&update_, 9, 11);
  canvas_.addToCell(&add_, 9, 12);
  canvas_.addToCell(&argumentLabel_, 2, 15, 6);
  canvas_.addToCell(&argumentList_, 2, 16, 6, 4);
  canvas_.addToCell(&selectAll_, 9, 17);
  canvas_.addToCell(&deselectAll_, 9, 18);
  canvas_.addToCell(&remove_, 9, 19);
  canvas_.addToCell(&descriptionLabel_, 3, 21);
  canvas_.addToCell(&description_, 5, 21, 3);
  canvas_.addToCell(&buttons_, 2, 23, 10);
  const HSize cell = HMultiCellCanvas::defaultCell();
  // Column 5 runs through the key and argument lists, row 10 through the key and operator lists
  // and row 16 through the argument list. A change to the cells above has to keep these numbers
  // inside the lists.
  canvas_.setColumnWidth(5, static_cast<unsigned long>(cell.width()), true);
  canvas_.setRowHeight(10, static_cast<unsigned long>(cell.height()), true);
  canvas_.setRowHeight(16, static_cast<unsigned long>(cell.height()), true);
  for (unsigned long column : {11ul, 12ul})
    canvas_.setColumnWidth(column, static_cast<unsigned long>(cell.width()));
  canvas_.setRowHeight(24, static_cast<unsigned long>(cell.height()));
  viewPort_.setViewWindowSize(HSize(809, 533));
  // Last, because it reads the server and overwrites wildcard texts set above.
  init();
}

// Detaches the handlers in the reverse order of their attachment, while the members they refer to
// still exist.
KytCFunctionFind::~KytCFunctionFind() {
  term();
  flyOver_.stopHandlingEventsFor(this);
  postHandler_.stopHandlingEventsFor(this);
  frameHandler_.stopHandlingEventsFor(this);
}

// With the desktop's corner at 0, 0 the window starts at 48, 65. A usable position in the profile
// replaces this in setProfile.
HRectangle KytCFunctionFind::defaultFramingSpec() {
  const HPoint desktop = HWindowSystem::desktopWindow()->rect().topLeft();
  return HRectangle(HPoint(desktop.x() + 48, desktop.y() + 65), HSize(817, 593));
}

// The visible bit is masked out, so a frame created with this style stays hidden until it is shown
// explicitly. The minimize button goes the same way.
HStyle KytCFunctionFind::defaultStyle() {
  HStyle style(HFrameWindow::defaultStyle().bits() & ~HFrameWindow::minimizeButton.bits() & ~HWindow::visible.bits());
  return style | HFrameWindow::dialogBackground | HFrameWindow::maximizeButton | HFrameWindow::sizingBorder |
         HFrameWindow::systemMenu;
}

HString KytCFunctionFind::defaultTitle() { return resourceText(1400); }

void KytCFunctionFind::init() {
  instanceNumber_ = ++classCounter_;
  KytCObjectTrace::write(KytCObjectTrace::created, classId, instanceNumber_);
  messageBox_ = std::make_unique<KytCMessageBox>(this);
  // Without a server the type is a blank, which leaves the wildcards editable.
  const char type = server_.hasTarget() ? server_->type() : ' ';
  restricted_ = type == 'C' || type == 'I' || type == 'V';
  // For these server types the wildcards are fixed to % and *: the fields show them read only, and
  // fillCriterion does not overwrite them. criterion still reads them from the fields like any
  // others.
  if (restricted_) {
    for (HEntryField* field : {&single_, &multiple_}) {
      field->enableReadOnly();
      field->setBackgroundColor(HColor::fromSystem(HColor::dialogBackground));
    }
    single_.setText("%");
    multiple_.setText("*");
  }
  setIcon(HResourceId(501));
  setHelpId(frameHelpId);
  // The window deletes itself once closed, so it has to be created with new and must not be
  // deleted again by its creator.
  deleteWhenClosed();
}

// The guard keeps the destroyed trace entry to one per instance.
void KytCFunctionFind::term() {
  if (termed_)
    return;
  termed_ = true;
  KytCObjectTrace::write(KytCObjectTrace::destroyed, classId, instanceNumber_);
}

// Later calls store and notify but do not refill the key list, which is built only on readyId.
KytCFunctionFind& KytCFunctionFind::setSelectedFunctions(const KytAPIListOfFunctionEntries& functions) {
  selected_ = functions;
  notify(selectedFunctionsId);
  return *this;
}

// The list stays the caller's and must outlive the dialog. It is read on readyId and rewritten by
// Find; null means no starting criteria and nothing written back.
KytCFunctionFind& KytCFunctionFind::setAPISearchItems(KytAPIListOfKeySearchItems* items) {
  searchItems_ = items;
  notify(APISearchItemsId);
  return *this;
}

// Set to false on readyId and to true by Find, so the caller can tell Find from Cancel. Null is
// allowed.
KytCFunctionFind& KytCFunctionFind::setExecuteFind(HKzBooleanPart* flag) {
  executeFind_ = flag;
  notify(executeFindId);
  return *this;
}

KytCFunctionFind& KytCFunctionFind::setFunctionDescription(HKzStringPart* description) {
  functionDescription_ = description;
  notify(functionDescriptionId);
  return *this;
}

// Null is allowed and leaves fly-over, font and position as they are.
KytCFunctionFind& KytCFunctionFind::setProfile(KytCProfile* profile) {
  profile_.setTarget(profile);
  if (profile) {
    flyOver_.enable(profile->isShowFlyoverShort());
    info_.setFont(profile->statusFont());
    // A position counts only if both width and height are above zero; a profile with, say, a size
    // of 0 by 0 leaves the window where it is.
    const HRectangle position = profile->ffPos();
    if (position.size().width() > 0 && position.size().height() > 0)
      moveSizeTo(position);
  }
  notify(ProfileId);
  return *this;
}

// Observers must be in place before readyId goes out, since the dialog fills itself on receiving
// its own notification. The two wildcard fields are not observed, so typing in them does not
// recompute the buttons.
KytCFunctionFind& KytCFunctionFind::initializePart() {
  for (HWindow* control : std::initializer_list<HWindow*>{&keyList_, &operatorList_, &value_, &argumentList_, &update_,
                                                          &add_, &selectAll_, &deselectAll_, &remove_, &find_,
                                                          &cancel_, this}) {
    control->enableNotification();
    control->addObserver(*this);
  }
  profile_.enableNotification();
  profile_.addObserver(*this);
  notify(readyId);
  return *this;
}

// Null when the selected functions do not share the field. The pointer goes into keyFields_ and
// holds only until that vector grows.
const KytAPIKeyField* KytCFunctionFind::keyField(const HString& id) const {
  auto found = keyFieldSet_.find(id);
  return found == keyFieldSet_.end() ? nullptr : &keyFields_[found->second];
}

// Offers only the keys that every selected function has, and copies the caller's criteria into
// arguments_.
KytCFunctionFind& KytCFunctionFind::fillCollections() {
  const std::size_t functions = selected_.numberOfElements();
  for (const KytAPIFunctionListEntry& function : selected_) {
    for (const KytAPIKeyField& field : function.keys()) {
      // A shared field is by definition a key of the first function, so the first round finds them
      // all as long as ids are unique within a function. A later function that reaches a known
      // field has nothing new to add.
      if (keyFieldSet_.count(field.id()))
        break;
      // Counts the functions that have this key. With three functions selected and the key in two
      // of them, 2 differs from 3 and the key is not offered.
      const std::size_t offering = static_cast<std::size_t>(
          std::count_if(selected_.begin(), selected_.end(),
                        [&](const KytAPIFunctionListEntry& other) { return other.keys().containsKey(field.id()); }));
      if (offering == functions) {
        // The size before the push is the index of the new element. The same number is its line in
        // keyList_, which the other methods use to get from a selection to the field, so the list
        // must stay in this order.
        keyFieldSet_[field.id()] = keyFields_.size();
        keyFields_.push_back(field);
        keyList_.addAsLast(field.info().c_str());
      }
    }
  }
  // Works on copies, so Cancel leaves the caller's list as it was.
  if (searchItems_)
    for (const KytAPIKeySearch& item : *searchItems_)
      arguments_.push_back(std::make_unique<KytAPIKeySearch>(item));
  showArguments();
  // No shared key means no criterion can be entered, so the user is told and the dialog closes. An
  // empty selection of functions ends here too.
  if (keyFields_.empty()) {
    messageBox_->show(KytAPIMessageText(noCommonKeyText, "kytcmsg.dll"), 0);
    close();
    return *this;
  }
  updatePushButtons();
  postFocus();
  return *this;
}

// Rebuilds the whole box so that line i shows arguments_[i]. Any selection in it is lost.
void KytCFunctionFind::showArguments() {
  argumentList_.removeAll();
  for (const auto& item : arguments_)
    argumentList_.addAsLast(lines_.stringFor(*item).c_str());
}

// Posts instead of setting the focus directly, so the focus moves when the notification comes back
// through the dispatcher, after the current event.
void KytCFunctionFind::postFocus() { KytCPostHandler::postNotification(*this, *this, deferSetFocusId); }

// Empties the list first; with no key selected it stays empty, and then no criterion can be
// complete.
KytCFunctionFind& KytCFunctionFind::updateKeyFieldOperators() {
  operatorList_.removeAll();
  const unsigned long index = keyList_.selection();
  if (index == HListBox::notFound || index >= keyFields_.size())
    return *this;
  for (const HString& word : keyFields_[index].operators())
    operatorList_.addAsLast(word.c_str());
  return *this;
}

// Takes a snapshot of the entry controls. It is complete with a key, an operator and a non-empty
// value; the wildcards do not count towards that.
KytCFunctionFind::Criterion KytCFunctionFind::criterion() const {
  Criterion c;
  const unsigned long key = keyList_.selection();
  const unsigned long operation = operatorList_.selection();
  if (key != HListBox::notFound && key < keyFields_.size())
    c.id = keyFields_[key].id();
  if (operation != HListBox::notFound)
    c.operation = operatorList_.itemText(operation);
  c.value = value_.text();
  c.single = single_.text();
  c.multiple = multiple_.text();
  c.complete = key != HListBox::notFound && operation != HListBox::notFound && !c.value.isEmpty();
  return c;
}

// Compares key, value and operator but not the wildcards, so two criteria that differ only in a
// wildcard count as equal.
bool KytCFunctionFind::duplicates(const Criterion& c) const {
  return std::any_of(arguments_.begin(), arguments_.end(), [&](const std::unique_ptr<KytAPIKeySearch>& item) {
    return item->id() == c.id && item->value() == c.value && item->operation() == c.operation;
  });
}

KytCFunctionFind& KytCFunctionFind::processAddFindAction() {
  const Criterion c = criterion();
  if (!c.complete || duplicates(c))
    return *this;
  arguments_.push_back(std::make_unique<KytAPIKeySearch>(c.id, c.value, c.operation, c.single, c.multiple));
  showArguments();
  // Leaves just the new line selected. The count is at least 1 here, as an argument was added
  // above.
  argumentList_.deselectAll();
  argumentList_.select(argumentList_.count() - 1);
  return *this;
}

// Does not look for duplicates itself; updatePushButtons enables the button only for a new
// criterion and exactly one selected line.
KytCFunctionFind& KytCFunctionFind::processUpdateFindAction() {
  const Criterion c = criterion();
  const unsigned long line = argumentList_.selection();
  if (!c.complete || line == HListBox::notFound || line >= arguments_.size())
    return *this;
  arguments_[line] = std::make_unique<KytAPIKeySearch>(c.id, c.value, c.operation, c.single, c.multiple);
  // Changes the one line instead of rebuilding the box, which would drop the selection.
  argumentList_.setItemText(line, lines_.stringFor(*arguments_[line]).c_str());
  return *this;
}

KytCFunctionFind& KytCFunctionFind::removeSelectedFindArguments() {
  for (unsigned long line = argumentList_.selection(); line != HListBox::notFound; line = argumentList_.selection()) {
    if (line < arguments_.size())
      arguments_.erase(arguments_.begin() + static_cast<std::ptrdiff_t>(line));
    // Stands outside the range check so that the selection shrinks in each round and the loop
    // ends.
    argumentList_.remove(line);
  }
  return *this;
}

// The reverse of criterion: loads the one selected argument into the entry controls. With none or
// several selected the controls keep their contents.
KytCFunctionFind& KytCFunctionFind::fillCriterion() {
  if (argumentList_.numberOfSelections() != 1)
    return *this;
  const unsigned long line = argumentList_.selection();
  if (line >= arguments_.size())
    return *this;
  const KytAPIKeySearch item = *arguments_[line];
  // A key field the selection does not offer leaves the key field (and its operators) alone.
  if (auto found = keyFieldSet_.find(item.id()); found != keyFieldSet_.end() && keyList_.selection() != found->second)
    keyList_.select(found->second);
  // Selecting a key above refills the operator list through the select event of keyList_, so this
  // search has to come after it. Without a match the operator selection stays as it is.
  for (unsigned long i = 0; i < operatorList_.count(); ++i)
    if (operatorList_.itemText(i) == item.operation()) {
      operatorList_.select(i);
      break;
    }
  value_.setText(item.value().c_str());
  if (!restricted_) {
    single_.setText(item.singleCharWC().c_str());
    multiple_.setText(item.multipleCharWC().c_str());
  }
  return *this;
}

// A focused button is about to be disabled, so the focus goes to the key list first. The button is
// touched only when its state really changes.
void KytCFunctionFind::setButton(HPushButton& button, bool enabled) {
  if (!enabled && button.hasFocus())
    postFocus();
  if (button.isEnabled() != enabled)
    button.enable(enabled);
}

// Right after fillCriterion has loaded a line, the criterion equals that line and counts as a
// duplicate. Add and Update therefore stay disabled until key, operator or value changes.
KytCFunctionFind& KytCFunctionFind::updatePushButtons() {
  const Criterion c = criterion();
  const bool fresh = c.complete && !duplicates(c);
  const unsigned long selected = argumentList_.numberOfSelections();
  setButton(add_, fresh);
  setButton(update_, fresh && selected == 1);
  setButton(remove_, selected > 0);
  setButton(deselectAll_, selected > 0);
  // In an empty list 0 is not below 0, so there is nothing to select and the button is off.
  setButton(selectAll_, selected < argumentList_.count());
  setButton(find_, !arguments_.empty());
  return *this;
}

// The one place that changes the caller's list: its old content is replaced by the arguments as
// they stand now. An empty description falls back to the default text.
KytCFunctionFind& KytCFunctionFind::processFindAction() {
  if (searchItems_) {
    searchItems_->removeAll();
    for (const auto& item : arguments_)
      searchItems_->add(*item);
  }
  if (functionDescription_) {
    const HString text = description_.text();
    functionDescription_->setText(text.isEmpty() ? HString(defaultDescription) : text);
  }
  return *this;
}

// Without a profile the long fly-over counts as off.
KytCFunctionFind& KytCFunctionFind::addOrRemoveInfoArea() {
  kytdesk_detail::placeInfoArea(*this, info_, profile_.hasTarget() && profile_->isShowFlyoverLong());
  return *this;
}

KytCFunctionFind& KytCFunctionFind::handleSizeChanged() {
  // A minimized window is not recorded, as its rectangle is no place to reopen at.
  if (profile_.hasTarget() && !isMinimized())
    profile_->setFfPos(rect());
  return *this;
}

HObserver& KytCFunctionFind::dispatchNotificationEvent(const HNotificationEvent& event) {
  HStandardNotifier* from = &event.notifier();
  const HNotificationId id = event.notificationId();
  const bool click = id == HButton::buttonClickId;
  if (from == this) {
    // The collections come first, because the button states depend on the arguments loaded there.
    if (id == readyId) {
      fillCollections();
      if (executeFind_)
        executeFind_->setValue(false);
      updatePushButtons();
      addOrRemoveInfoArea();
      keyList_.setFocus();
    } else if (id == HFrameWindow::closeId) {
      flyOver_.enable(false);
    } else if (id == deferSetFocusId) {
      keyList_.setFocus();
    } else if (id == HWindow::sizeId || id == HWindow::positionId) {
      handleSizeChanged();
    }
  } else if (from == &find_ && click) {
    // The criteria must be in the caller's list before the flag turns true, since an observer of
    // the flag may start the search at once.
    processFindAction();
    if (executeFind_)
      executeFind_->setValue(true);
    close();
  } else if (from == &add_ && click) {
    processAddFindAction();
    updatePushButtons();
  } else if (from == &update_ && click) {
    processUpdateFindAction();
    updatePushButtons();
  } else if (from == &remove_ && click) {
    removeSelectedFindArguments();
    updatePushButtons();
  } else if (from == &selectAll_ && click) {
    for (unsigned long i = 0; i < argumentList_.count(); ++i)
      argumentList_.select(i);
    updatePushButtons();
  } else if (from == &deselectAll_ && click) {
    argumentList_.deselectAll();
    updatePushButtons();
  } else if (from == &cancel_ && click) {
    close();
  } else if (from == &keyList_ && id == HListBox::selectId) {
    // Refilling the operators drops the old operator selection, which the button states depend on,
    // so they are computed afterwards.
    updateKeyFieldOperators();
    updatePushButtons();
  } else if (from == &operatorList_ && id == HListBox::selectId) {
    updatePushButtons();
  } else if (from == &value_ && id == HTextControl::textId) {
    updatePushButtons();
  } else if (from == &argumentList_ && id == HListBox::selectId) {
    fillCriterion();
    updatePushButtons();
  } else if (from == &profile_ && id == KytCProfile::showFlyoverLongId) {
    addOrRemoveInfoArea();
  } else if (from == &profile_ && id == KytCProfile::showFlyoverShortId) {
    flyOver_.enable(profile_->isShowFlyoverShort());
  } else if (from == &profile_ && id == KytCProfile::statusFontId) {
    info_.setFont(profile_->statusFont());
  } else if (from == &profile_ && id == KytCProfile::ffPosId) {
    // Setting the position in handleSizeChanged can bring this event back; the comparison with the
    // current rectangle stops the two from calling each other in turn.
    const HRectangle position = profile_->ffPos();
    if (!position.isEmpty() && !(position == rect()))  // a default is only a place
      moveSizeTo(position);
  }
  return *this;
}
