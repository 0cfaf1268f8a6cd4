/*
 * Runs a panel of three dependent boxes: choosing an application fills the categories, and
 * choosing a category fills the message types. Each box is backed by a vector of rows in the same
 * order, so a box index is also a row index, while remembered positions count from 1 and use 0 for
 * no selection. update rebuilds the applications and selects the remembered one, and the select
 * handlers then carry the restore down through the other two boxes. The refilling_ counter mutes
 * selection handling while boxes are rebuilt, and updating_ tells the handlers to use remembered
 * positions instead of the first row. The application list is only pointed to and must stay alive
 * while selections are handled.
 */
#include <kytedit/KytMWSelectTypeBasePart.h>

#include <kytdata/MessageTitleList.h>
#include <kytprim/Literals.h>

#include <haldenui/HEvent.h>
#include <haldenui/HListControls.h>
#include <haldenui/HResourceId.h>
#include <haldenui/HTextControl.h>
#include <loomkit/HKzMnemonicString.h>

#include <halden/HException.h>

#include <QComboBox>
#include <QLineEdit>

// The name is turned into text exactly as written, so applicationPosition gives
// "KytMWSelectTypeBasePart::applicationPosition", without the Id suffix of its constant, while
// readyId keeps the suffix.
#define KYT_PANEL_ID(name) "KytMWSelectTypeBasePart::" #name

const HNotificationId KytMWSelectTypeBasePart::readyId = KYT_PANEL_ID(readyId);
const HNotificationId KytMWSelectTypeBasePart::messageApplicationListId =
    KYT_PANEL_ID(messageApplicationList);
const HNotificationId KytMWSelectTypeBasePart::applicationPositionId = KYT_PANEL_ID(applicationPosition);
const HNotificationId KytMWSelectTypeBasePart::categoryPositionId = KYT_PANEL_ID(categoryPosition);
const HNotificationId KytMWSelectTypeBasePart::messageTypePositionId = KYT_PANEL_ID(messageTypePosition);
const HNotificationId KytMWSelectTypeBasePart::applicationHasFocusId = KYT_PANEL_ID(applicationHasFocus);
const HNotificationId KytMWSelectTypeBasePart::categoryHasFocusId = KYT_PANEL_ID(categoryHasFocus);
const HNotificationId KytMWSelectTypeBasePart::messageTypeHasFocusId = KYT_PANEL_ID(messageTypeHasFocus);
const HNotificationId KytMWSelectTypeBasePart::updatingId = KYT_PANEL_ID(updating);

const char* const KytMWSelectTypeBasePart::messageApplicationComboBox = KYT_PANEL_ID(messageApplicationComboBox);
const char* const KytMWSelectTypeBasePart::messageCategoryComboBox = KYT_PANEL_ID(messageCategoryComboBox);
const char* const KytMWSelectTypeBasePart::messageTypeComboBox = KYT_PANEL_ID(messageTypeComboBox);
const char* const KytMWSelectTypeBasePart::messageApplicationCollection =
    KYT_PANEL_ID(messageApplicationCollection);
const char* const KytMWSelectTypeBasePart::messageCategoryCollection = KYT_PANEL_ID(messageCategoryCollection);
const char* const KytMWSelectTypeBasePart::messageTypeCollection = KYT_PANEL_ID(messageTypeCollection);
const char* const KytMWSelectTypeBasePart::messageTypeStaticText = KYT_PANEL_ID(messageTypeStaticText);
const char* const KytMWSelectTypeBasePart::textMessageTypeStaticText = KYT_PANEL_ID(textMessageTypeStaticText);
// This and the next three names, like textMessageTypeStaticText, serve as notification ids when
// dispatchNotificationEvent passes on an event of a child control in the panel's own name.
const char* const KytMWSelectTypeBasePart::messageTypeComboBoxEnterEvent =
    KYT_PANEL_ID(messageTypeComboBoxEnterEvent);
const char* const KytMWSelectTypeBasePart::messageTypeComboBoxSelection =
    KYT_PANEL_ID(messageTypeComboBoxSelection);
const char* const KytMWSelectTypeBasePart::messageTypeComboBoxFont = KYT_PANEL_ID(messageTypeComboBoxFont);
const char* const KytMWSelectTypeBasePart::messageTypeStaticTextFont = KYT_PANEL_ID(messageTypeStaticTextFont);

namespace {

// Width to which displayText brings the identifier, so that the titles behind shorter identifiers
// line up.
constexpr std::size_t typeWidth = 11;

HString resourceText(unsigned long id) { return HResourceId(id, "kytresus").string(); }

// Rows are silenced before they go, so nothing hears of a row being deleted.
template <class Row> void deleteRows(std::vector<std::unique_ptr<Row>>& rows) {
  for (auto& row : rows) row->disableNotification();
  rows.clear();
}

// Relies on box and vector being in the same order. An index at or past the end gives null instead
// of reading outside the vector.
template <class Row> Row* rowAt(const std::vector<std::unique_ptr<Row>>& rows, const HComboBox& box) {
  const unsigned long at = box.selection();
  return at < rows.size() ? rows[at].get() : nullptr;
}

// Turns the zero-based box index into a position: index 0 becomes 1, and no selection becomes 0.
long positionOf(const HComboBox& box) {
  const unsigned long at = box.selection();
  return at == HBaseComboBox::notFound ? 0 : static_cast<long>(at) + 1;
}

// The cast makes a negative position huge, so it counts as beyond. With 3 rows, 4 and -1 are
// beyond, but 3 and 0 are not; 0 passes even with no rows and later simply selects nothing.
bool beyond(long position, std::size_t rows) {
  return static_cast<unsigned long>(position) > rows;
}

} // namespace

// The window system swallows what a handler throws; the panel keeps it for update to report.
bool KytMWApplicationComboBoxSelectHandler::selected(HControlEvent&) {
  try {
    panel_.applicationSelected();
  } catch (...) {
    panel_.failed_ = true;
    throw;
  }
  return false;
}

// This handler can run inside the application's selection. Both set the same flag, so update
// learns of a failure at either level.
bool KytMWCategoryComboBoxSelectHandler::selected(HControlEvent&) {
  try {
    panel_.categorySelected();
  } catch (...) {
    panel_.failed_ = true;
    throw;
  }
  return false;
}

KytMWSelectTypeBasePart::KytMWSelectTypeBasePart(unsigned long id, HWindow* parent, HWindow* owner,
                                                 const HRectangle& rect,
                                                 const HMultiCellCanvas::Style& style)
    : HMultiCellCanvas(id, parent, owner, rect, style) {
  // Application and category can only be picked from their lists; the message type box below gets
  // the default style instead.
  const HStyle dropDown = HComboBox::visible | HComboBox::tabStop | HComboBox::readOnlyDropDownType;
  // The children take the ids from id + 1 to id + 8, so those must be free for this panel.
  applicationLabel_ = std::make_unique<HStaticText>(id + 1, this, this);
  applicationBox_ = std::make_unique<HComboBox>(id + 2, this, this, HRectangle(), dropDown);
  categoryLabel_ = std::make_unique<HStaticText>(id + 3, this, this);
  categoryBox_ = std::make_unique<HComboBox>(id + 4, this, this, HRectangle(), dropDown);
  messageTypeLabel_ = std::make_unique<HStaticText>(id + 5, this, this);
  messageTypeBox_ = std::make_unique<HComboBox>(id + 6, this, this, HRectangle(),
                                                HComboBox::defaultStyle());
  filler1_ = std::make_unique<HStaticText>(id + 7, this, this);
  filler2_ = std::make_unique<HStaticText>(id + 8, this, this);

  addToCell(applicationLabel_.get(), 2, 2);
  addToCell(applicationBox_.get(), 4, 2);
  addToCell(categoryLabel_.get(), 2, 4);
  addToCell(categoryBox_.get(), 4, 4);
  // Label and box of the message type span the three columns 2 to 4, the same ones that label,
  // filler and box share in the rows above.
  addToCell(messageTypeLabel_.get(), 2, 6, 3, 1);
  addToCell(messageTypeBox_.get(), 2, 7, 3, 1);
  addToCell(filler1_.get(), 3, 2);
  addToCell(filler2_.get(), 3, 4);
  // Column 4 and row 7 are the expandable ones, so extra space goes to the boxes and above all to
  // the message type box, which lies in both.
  setColumnWidth(4, defaultCell().width(), true);
  setColumnWidth(5, defaultCell().width());
  setRowHeight(7, defaultCell().height(), true);
  setRowHeight(8, defaultCell().height());

  // A label has no control to hand its mnemonic to, so it shows its text without the marker.
  applicationLabel_->setText(HKzMnemonicString::withoutMnemonic(resourceText(13400)));
  categoryLabel_->setText(HKzMnemonicString::withoutMnemonic(resourceText(13402)));
  messageTypeLabel_->setText(HKzMnemonicString::withoutMnemonic(resourceText(13404)));
  filler1_->setText(resourceText(13406));
  filler2_->setText(resourceText(13407));
  applicationBox_->setLimit(99).setMinimumSize(HSize(40, 25));
  categoryBox_->setLimit(99).setMinimumSize(HSize(40, 25));
  messageTypeBox_->setLimit(199).setMinimumSize(HSize(70, 100));
  applicationBox_->setHelpId(13304);
  categoryBox_->setHelpId(13308);

  applicationHandler_ = std::make_unique<KytMWApplicationComboBoxSelectHandler>(*this);
  applicationHandler_->handleEventsFor(applicationBox_.get());
  categoryHandler_ = std::make_unique<KytMWCategoryComboBoxSelectHandler>(*this);
  categoryHandler_->handleEventsFor(categoryBox_.get());
  init();
}

KytMWSelectTypeBasePart::~KytMWSelectTypeBasePart() {
  // The handlers are detached first, so no selection event can reach the panel while its rows are
  // being deleted.
  applicationHandler_->stopHandlingEventsFor(applicationBox_.get());
  categoryHandler_->stopHandlingEventsFor(categoryBox_.get());
  // Raised without being lowered again, as the panel is going away and should ignore any selection
  // from here on.
  ++refilling_;
  deleteRows(messageTypes_);
  deleteRows(categories_);
  deleteRows(applications_);
}

HRectangle KytMWSelectTypeBasePart::defaultFramingSpec() { return HRectangle(0, 0, 395, 217); }

// Resets the list pointer and the flags but leaves the remembered positions alone.
void KytMWSelectTypeBasePart::init() {
  list_ = nullptr;
  updating_ = applicationHasFocus_ = categoryHasFocus_ = messageTypeHasFocus_ = 0;
}

KytMWSelectTypeBasePart& KytMWSelectTypeBasePart::initializePart() {
  for (HWindow* part : std::initializer_list<HWindow*>{applicationBox_.get(), categoryBox_.get(),
                                                       messageTypeBox_.get(), messageTypeLabel_.get()}) {
    part->enableNotification();
    part->addObserver(*this);
  }
  enableNotification();
  // Sent last, so whoever waits for it finds the child controls already observed.
  notifyObservers(HNotificationEvent(readyId, *this, false));
  return *this;
}

// Receives the events of the controls observed in initializePart. Focus events update the focus
// flags; events of the message type box and its label are sent on under the panel's ids with their
// data unchanged. Application and category selections do not come through here but through the
// select handlers.
HObserver& KytMWSelectTypeBasePart::dispatchNotificationEvent(const HNotificationEvent& event) {
  const HStandardNotifier* source = &event.notifier();
  const HNotificationId id = event.notificationId();
  const auto reraise = [&](HNotificationId as) {
    notifyObservers(HNotificationEvent(as, *this, false, event.eventData()));
  };
  // Zero data is skipped, so a flag stays set until another of the three boxes takes the focus or
  // resetFocus is called.
  if (id == HWindow::focusId && event.eventData().asLong() != 0) {
    if (source == applicationBox_.get()) enableApplicationHasFocus(1);
    if (source == categoryBox_.get()) enableCategoryHasFocus(1);
    if (source == messageTypeBox_.get()) {
      enableMessageTypeHasFocus(1);
      // Typing into the field replaces what it shows, as it does when tabbed to.
      if (auto* box = qobject_cast<QComboBox*>(messageTypeBox_->widget()); box && box->lineEdit())
        box->lineEdit()->selectAll();
    }
  }
  if (source == messageTypeBox_.get()) {
    if (id == HTextControl::textId) selectMessageType();
    if (id == HBaseComboBox::enterId) reraise(messageTypeComboBoxEnterEvent);
    // Clearing and refilling the box also moves its selection; the counter keeps those changes
    // from going out as a choice by the user.
    if (id == HBaseComboBox::selectId && refilling_ == 0) reraise(messageTypeComboBoxSelection);
    if (id == HWindow::fontId) reraise(messageTypeComboBoxFont);
  } else if (source == messageTypeLabel_.get()) {
    if (id == HTextControl::textId) reraise(textMessageTypeStaticText);
    if (id == HWindow::fontId) reraise(messageTypeStaticTextFont);
  }
  return *this;
}

KytMWSelectTypeBasePart& KytMWSelectTypeBasePart::setMessageApplicationList(DMessageApplicationList* list) {
  // Only the pointer is compared. A list changed in place sends no notification here, but update
  // still rebuilds the rows from it.
  if (list_ != list) {
    list_ = list;
    notifyObservers(messageApplicationListId);
  }
  return *this;
}

// Stores before notifying, so observers already read the new value. Setting the same value again
// is silent, and the result tells whether anything changed.
bool KytMWSelectTypeBasePart::setPosition(long& member, long value, HNotificationId id) {
  if (member == value) return false;
  member = value;
  notifyObservers(id);
  return true;
}

// Like the two setters below, this remembers a position without moving the selection in the box;
// update applies it.
KytMWSelectTypeBasePart& KytMWSelectTypeBasePart::setApplicationPosition(long position) {
  setPosition(applicationPosition_, position, applicationPositionId);
  return *this;
}
KytMWSelectTypeBasePart& KytMWSelectTypeBasePart::setCategoryPosition(long position) {
  setPosition(categoryPosition_, position, categoryPositionId);
  return *this;
}
KytMWSelectTypeBasePart& KytMWSelectTypeBasePart::setMessageTypePosition(long position) {
  setPosition(messageTypePosition_, position, messageTypePositionId);
  return *this;
}

// While this is on, applicationSelected and categorySelected go on to the remembered positions
// instead of to the first row.
KytMWSelectTypeBasePart& KytMWSelectTypeBasePart::enableUpdating(int on) {
  if (updating_ != on) {
    updating_ = on;
    notifyObservers(updatingId);
  }
  return *this;
}

KytMWSelectTypeBasePart& KytMWSelectTypeBasePart::enableApplicationHasFocus(int on) {
  // Values other than 1 are ignored, so the flag cannot be cleared this way; resetFocus does that,
  // without notifying. Observers are told even if the box already had the focus.
  if (on != 1) return *this;
  applicationHasFocus_ = 1;
  categoryHasFocus_ = messageTypeHasFocus_ = 0;
  notifyObservers(applicationHasFocusId);
  return *this;
}
KytMWSelectTypeBasePart& KytMWSelectTypeBasePart::enableCategoryHasFocus(int on) {
  if (on != 1) return *this;
  categoryHasFocus_ = 1;
  applicationHasFocus_ = messageTypeHasFocus_ = 0;
  notifyObservers(categoryHasFocusId);
  return *this;
}
KytMWSelectTypeBasePart& KytMWSelectTypeBasePart::enableMessageTypeHasFocus(int on) {
  if (on != 1) return *this;
  messageTypeHasFocus_ = 1;
  applicationHasFocus_ = categoryHasFocus_ = 0;
  notifyObservers(messageTypeHasFocusId);
  return *this;
}

KytMWSelectTypeBasePart& KytMWSelectTypeBasePart::resetFocus() {
  applicationHasFocus_ = categoryHasFocus_ = messageTypeHasFocus_ = 0;
  return *this;
}

KytMWSelectTypeBasePart& KytMWSelectTypeBasePart::selectMessageType() { return *this; }

// An identifier of 3 characters is widened by 8 to reach 11. One of 11 or more is kept whole, and
// its title follows directly.
HString KytMWSelectTypeBasePart::displayText(const KytMWMessageType& row) {
  HString id = row.messageTypeIdentifier();
  if (id.length() < typeWidth) id.leftJustify(typeWidth);
  return id + row.messageTypeTitle();
}

void KytMWSelectTypeBasePart::showApplications() {
  // A counter rather than a flag, so that guarded sections may nest. Without it, emptying and
  // filling the box could run applicationSelected halfway through the rebuild.
  ++refilling_;
  applicationBox_->removeAll();
  for (const auto& row : applications_) applicationBox_->addAsLast(row->applicationTitle().c_str());
  // Leaves no row selected, so that the selection comes from selectPosition alone.
  applicationBox_->deselectAll();
  --refilling_;
}

void KytMWSelectTypeBasePart::showCategories() {
  ++refilling_;
  categoryBox_->removeAll();
  for (const auto& row : categories_) categoryBox_->addAsLast(row->categoryTitle().c_str());
  categoryBox_->deselectAll();
  --refilling_;
}

void KytMWSelectTypeBasePart::showMessageTypes() {
  ++refilling_;
  messageTypeBox_->removeAll();
  for (const auto& row : messageTypes_) messageTypeBox_->addAsLast(displayText(*row).c_str());
  messageTypeBox_->deselectAll();
  --refilling_;
}

// Position 3 selects index 2. Positions below 1 or past the last row are ignored and leave the
// selection as it is. Selecting is what sets off the handler that fills the next box.
void KytMWSelectTypeBasePart::selectPosition(HComboBox& box, long position) {
  if (position < 1 || static_cast<unsigned long>(position) > box.count()) return;
  box.select(static_cast<unsigned long>(position) - 1);
}

// Restores in one chain: with 2, 3 and 5 remembered, it selects the second application, whose
// handler fills the categories and selects the third, whose handler fills the types and selects
// the fifth. A null list gives an empty application box and no selection. Any failure leaves as
// one unrecoverable HException.
KytMWSelectTypeBasePart& KytMWSelectTypeBasePart::update(DMessageApplicationList* list, int) {
  try {
    setMessageApplicationList(list);
    deleteRows(applications_);
    if (list != nullptr) {
      for (const DMessageApplication& application : *list) {
        auto row = std::make_unique<KytMWMessageApplication>();
        row->setApplicationIdentifier(application.applicationId());
        row->setApplicationTitle(application.applicationTitle());
        applications_.push_back(std::move(row));
      }
    }
    showApplications();
    long p = applicationPosition_;
    // The category and type positions belong to the application, so all three fall back to 1
    // together when it no longer exists.
    if (beyond(p, applications_.size())) {
      setApplicationPosition(1);
      setCategoryPosition(1);
      setMessageTypePosition(1);
      p = 1;
    }
    enableUpdating(1);
    // Cleared right before the selection and read right after it, so the flag speaks for this run
    // only.
    failed_ = false;
    selectPosition(*applicationBox_, p);
    enableUpdating(0);
    if (failed_) throw HException("a list lookup failed");
  } catch (...) {
    // Must be switched off on failure too, or later choices by the user would be treated as a
    // restore.
    enableUpdating(0);
    HALDEN_THROW(HException(getErrorMessage("kytmpeu_", 2040, {"2"}).c_str(), 0,
                            HException::unrecoverable));
  }
  return *this;
}

// Rebuilds the categories for the chosen application and selects one, which in turn makes
// categorySelected fill the types. Does nothing during a refill or with no selection.
void KytMWSelectTypeBasePart::applicationSelected() {
  if (refilling_ != 0) return;
  const long p = positionOf(*applicationBox_);
  if (p == 0) return;
  setApplicationPosition(p);
  const HString id = applications_[std::size_t(p - 1)]->applicationIdentifier();
  deleteRows(categories_);
  // The old types belong to the previous application, so rows and box are emptied before the new
  // categories are looked up.
  deleteRows(messageTypes_);
  showMessageTypes();
  fillCategories(list_->elementWithKey(id));
  showCategories();
  long c = 1;
  if (updating_ != 0) {
    c = categoryPosition_;
    // With 4 remembered but only 2 category rows, both the category and the type go back to 1,
    // since the type position was counted within the lost category.
    if (beyond(c, categories_.size())) {
      c = 1;
      setCategoryPosition(1);
      setMessageTypePosition(1);
    }
  }
  selectPosition(*categoryBox_, c);
}

void KytMWSelectTypeBasePart::fillCategories(const DMessageApplication& application) {
  const HSequence<HString>& ids = application.categoryList();
  // The row for all categories appears only when there are at least two to combine. Three
  // categories give 4 rows with the first real one at position 2; a single category gives 1 row
  // and sits at position 1.
  if (ids.numberOfElements() >= 2) {
    auto all = std::make_unique<KytMWMessageCategory>();
    all->setCategoryIdentifier(KytMWMessageCategory::allCategories);
    all->setCategoryTitle(resourceText(14817));
    categories_.push_back(std::move(all));
  }
  for (const HString& id : ids) {
    const DMessageCategory& category = list_->categoryList().elementWithKey(id);
    auto row = std::make_unique<KytMWMessageCategory>();
    row->setCategoryIdentifier(category.category());
    row->setCategoryTitle(category.categoryTitle());
    categories_.push_back(std::move(row));
  }
}

// Needs a selection in both boxes, as the row for all categories can only be resolved through the
// application. The chosen type's position is not recorded here; saveSelectedPositions does that.
void KytMWSelectTypeBasePart::categorySelected() {
  if (refilling_ != 0) return;
  const long p = positionOf(*categoryBox_);
  if (p == 0) return;
  setCategoryPosition(p);
  const KytMWMessageCategory& category = *categories_[std::size_t(p - 1)];
  const long a = positionOf(*applicationBox_);
  if (a == 0) return;
  const HString application = applications_[std::size_t(a - 1)]->applicationIdentifier();
  deleteRows(messageTypes_);
  fillMessageTypes(list_->elementWithKey(application), category);
  showMessageTypes();
  long t = 1;
  if (updating_ != 0) {
    // Only the type falls back to 1 here; the category has just been selected and stays.
    t = messageTypePosition_;
    if (beyond(t, messageTypes_.size())) {
      t = 1;
      setMessageTypePosition(1);
    }
  }
  selectPosition(*messageTypeBox_, t);
}

void KytMWSelectTypeBasePart::fillMessageTypes(const DMessageApplication& application,
                                               const KytMWMessageCategory& row) {
  const auto rowOf = [](const DMessageType& type, const HString& category) {
    auto made = std::make_unique<KytMWMessageType>();
    made->setMessageTypeIdentifier(type.messageId().messageType());
    made->setMessageTypeTitle(type.messageTitle());
    made->setOwningCategory(category);
    return made;
  };
  // A single category keeps the order of its own message list; only the combined view is sorted.
  if (row.categoryIdentifier() != KytMWMessageCategory::allCategories) {
    for (const DMessageType& type :
         list_->categoryList().elementWithKey(row.categoryIdentifier()).messageList())
      messageTypes_.push_back(rowOf(type, row.categoryIdentifier()));
    return;
  }
  // Ascending by identifier; an identifier already present gets the new row in front of it.
  for (const HString& id : application.categoryList()) {
    const DMessageCategory& category = list_->categoryList().elementWithKey(id);
    for (const DMessageType& type : category.messageList()) {
      // The row carries its real category even in the combined view, so equal identifiers from
      // different categories can still be told apart.
      auto made = rowOf(type, category.category());
      auto at = messageTypes_.begin();
      // Identifiers compare as text, so 1000 comes before 200. With 100 and 200 present, another
      // 200 stops at the existing one and is inserted before it.
      while (at != messageTypes_.end() &&
             (*at)->messageTypeIdentifier().std() < made->messageTypeIdentifier().std())
        ++at;
      messageTypes_.insert(at, std::move(made));
    }
  }
}

// Empties rows and boxes but keeps the remembered positions, so a later update can restore them.
// Save the positions before this call, as afterwards there is no selection left to read.
KytMWSelectTypeBasePart& KytMWSelectTypeBasePart::clear() {
  deleteRows(messageTypes_);
  deleteRows(categories_);
  deleteRows(applications_);
  ++refilling_;
  messageTypeBox_->removeAll();
  categoryBox_->removeAll();
  applicationBox_->removeAll();
  --refilling_;
  return *this;
}

KytMWSelectTypeBasePart& KytMWSelectTypeBasePart::saveSelectedPositions() {
  const long application = positionOf(*applicationBox_);
  // Without an application the earlier positions are kept. Otherwise a missing category or type is
  // stored as 0, which update later restores as no selection.
  if (application == 0) return *this;
  setApplicationPosition(application);
  setCategoryPosition(positionOf(*categoryBox_));
  setMessageTypePosition(positionOf(*messageTypeBox_));
  return *this;
}

// Takes the row out of both the vector and the box to keep their indexes matched; position 3
// removes index 2 from each. The application list is not changed, so the type returns when the
// category is filled again. Positions out of range are ignored.
KytMWSelectTypeBasePart& KytMWSelectTypeBasePart::removeMessageType(long position) {
  if (position < 1 || static_cast<std::size_t>(position) > messageTypes_.size()) return *this;
  ++refilling_;
  messageTypes_.erase(messageTypes_.begin() + (position - 1));
  messageTypeBox_->remove(static_cast<unsigned long>(position) - 1);
  messageTypeBox_->deselectAll();
  --refilling_;
  return *this;
}

// The panel keeps ownership of the row returned here and by the two methods below. The pointer is
// valid only until those rows are refilled, cleared or removed, and is null when no row matches
// the selection.
KytMWMessageApplication* KytMWSelectTypeBasePart::selectedApplication() const {
  return rowAt(applications_, *applicationBox_);
}
KytMWMessageCategory* KytMWSelectTypeBasePart::selectedCategory() const {
  return rowAt(categories_, *categoryBox_);
}
KytMWMessageType* KytMWSelectTypeBasePart::selectedMessageType() const {
  return rowAt(messageTypes_, *messageTypeBox_);
}
