// Combo boxes and list boxes; their selection and enter events go to their handlers and then to
// their owners'.
#include <haldenui/HListControls.h>

#include "HaldenQt.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>

using haldenui::fromQt;
using haldenui::toQt;

const HNotificationId HBaseComboBox::selectId = "HBaseComboBox::selectId";
const HNotificationId HBaseComboBox::enterId = "HBaseComboBox::enterId";
const HNotificationId HListBox::selectId = "HListBox::selectId";
const HNotificationId HListBox::enterId = "HListBox::enterId";

namespace {

int indexFor(unsigned long index, int count) {
  return index >= static_cast<unsigned long>(count) ? count : static_cast<int>(index);
}

unsigned long fromIndex(int index) { return index < 0 ? static_cast<unsigned long>(-1) : static_cast<unsigned long>(index); }

// A control's selection or enter event: its handlers and its owners' first, then its notifier.
void raise(const HWindow::Guard& self, HControlEvent::Kind kind, HNotificationId id, const HEventData& data) {
  HWindow* control = self.get();
  if (!control)
    return;
  HControlEvent event(kind, control);
  control->routeToOwners(event);
  if ((control = self.get()))
    control->notify(id, data);
}

// The item primitives of the two widgets, and the checked operations both list kinds share.
void setText(QComboBox* w, int i, const QString& text) { w->setItemText(i, text); }
void setText(QListWidget* w, int i, const QString& text) { w->item(i)->setText(text); }
QString textOf(const QComboBox* w, int i) { return w->itemText(i); }
QString textOf(const QListWidget* w, int i) { return w->item(i)->text(); }
void removeAt(QComboBox* w, int i) { w->removeItem(i); }
void removeAt(QListWidget* w, int i) { delete w->takeItem(i); }

template <typename W> bool holds(const W* w, unsigned long index) {
  return w && index < static_cast<unsigned long>(w->count());
}

template <typename W> unsigned long insertAt(W* w, unsigned long index, const char* text) {
  if (!w)
    return static_cast<unsigned long>(-1);
  const int at = indexFor(index, w->count());
  w->insertItem(at, toQt(text));
  return static_cast<unsigned long>(at);
}

template <typename W> void setTextAt(W* w, unsigned long index, const char* text) {
  if (holds(w, index))
    setText(w, static_cast<int>(index), toQt(text));
}

template <typename W> void removeIndex(W* w, unsigned long index) {
  if (holds(w, index))
    removeAt(w, static_cast<int>(index));
}

template <typename W> HString textAt(const W* w, unsigned long index) {
  return holds(w, index) ? fromQt(textOf(w, static_cast<int>(index))) : HString();
}

} // namespace

HComboBox::HComboBox(unsigned long id, HWindow* parent, HWindow* owner, const HRectangle& rect, const Style& style) {
  auto* combo = new QComboBox(parentWidgetFor(parent));
  combo->setEditable(!style.contains(readOnlyDropDownType));
  combo->setInsertPolicy(QComboBox::NoInsert);
  initialize(combo, id, parent, owner, rect, style);
  connectSignals();
}

QComboBox* HBaseComboBox::box() const { return static_cast<QComboBox*>(widget()); }

void HBaseComboBox::connectSignals() {
  const Guard self = guard();
  QObject::connect(box(), &QComboBox::currentIndexChanged, box(), [self](int index) {
    raise(self, HControlEvent::selected, selectId, HEventData(static_cast<long>(index)));
  });
  QObject::connect(box(), &QComboBox::editTextChanged, box(), [self] {
    if (HWindow* w = self.get())
      w->notify(textId);
  });
  // The field keeps an Enter that takes its completion; the Enter is the box's all the same.
  if (QLineEdit* field = box()->lineEdit())
    QObject::connect(field, &QLineEdit::returnPressed, box(),
                     [self] { raise(self, HControlEvent::enter, enterId, HEventData()); });
}

bool HBaseComboBox::processKey(HKeyboardEvent& event) {
  if (box() && box()->lineEdit())
    return false; // the field's own Enter raises it
  if (event.virtualKey() == HKeyboardEvent::newLine || event.virtualKey() == HKeyboardEvent::enter)
    raise(guard(), HControlEvent::enter, enterId, HEventData());
  return false;
}

unsigned long HBaseComboBox::addAsLast(const char* text) { return add(count(), text); }
unsigned long HBaseComboBox::addAsFirst(const char* text) { return add(0, text); }

unsigned long HBaseComboBox::add(unsigned long index, const char* text) { return insertAt(box(), index, text); }

HBaseComboBox& HBaseComboBox::setItemText(unsigned long index, const char* text) {
  setTextAt(box(), index, text);
  return *this;
}

HBaseComboBox& HBaseComboBox::remove(unsigned long index) {
  removeIndex(box(), index);
  return *this;
}

HBaseComboBox& HBaseComboBox::removeAll() { if (box()) box()->clear(); return *this; }
unsigned long HBaseComboBox::count() const { return box() ? static_cast<unsigned long>(box()->count()) : 0; }

HString HBaseComboBox::itemText(unsigned long index) const { return textAt(box(), index); }

HBaseComboBox& HBaseComboBox::select(unsigned long index, bool on) {
  if (!box() || index >= count())
    return *this;
  if (on)
    box()->setCurrentIndex(static_cast<int>(index));
  else if (box()->currentIndex() == static_cast<int>(index))
    box()->setCurrentIndex(-1);
  return *this;
}

HBaseComboBox& HBaseComboBox::deselectAll() { if (box()) box()->setCurrentIndex(-1); return *this; }
unsigned long HBaseComboBox::locateText(const char* text, bool caseSensitive, SearchType type,
                                        unsigned long start) const {
  const HString wanted = caseSensitive ? HString(text ? text : "") : HString(text ? text : "").upperCased();
  for (unsigned long index = start == notFound ? 0 : start; index < count(); ++index) {
    const HString item = caseSensitive ? itemText(index) : itemText(index).upperCased();
    const bool match = type == exactMatch ? item == wanted
                       : type == prefix   ? item.startsWith(wanted.view())
                                          : item.includes(wanted.view());
    if (match)
      return index;
  }
  return notFound;
}

unsigned long HBaseComboBox::selection() const { return box() ? fromIndex(box()->currentIndex()) : notFound; }
bool HBaseComboBox::isSelected(unsigned long index) const { return selection() == index && index != notFound; }

HBaseComboBox& HBaseComboBox::setText(const char* text) {
  if (!box())
    return *this;
  if (box()->isEditable())
    box()->setEditText(toQt(text));
  else
    box()->setCurrentIndex(box()->findText(toQt(text)));
  return *this;
}

HString HBaseComboBox::text() const { return box() ? fromQt(box()->currentText()) : HString(); }

HBaseComboBox& HBaseComboBox::setLimit(unsigned long limit) {
  if (box() && box()->lineEdit())
    box()->lineEdit()->setMaxLength(static_cast<int>(std::min<unsigned long>(limit, 32767)));
  return *this;
}

HListBox::HListBox(unsigned long id, HWindow* parent, HWindow* owner, const HRectangle& rect, const Style& style) {
  auto* list = new QListWidget(parentWidgetFor(parent));
  if (style.contains(multipleSelect))
    list->setSelectionMode(QAbstractItemView::MultiSelection);
  else if (style.contains(extendedSelect))
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
  else
    list->setSelectionMode(QAbstractItemView::SingleSelection);
  list->setHorizontalScrollBarPolicy(style.contains(horizontalScroll) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
  initialize(list, id, parent, owner, rect, style);
  const Guard self = guard();
  QObject::connect(list, &QListWidget::itemSelectionChanged, list, [self] {
    auto* box = static_cast<HListBox*>(self.get());
    if (box)
      raise(self, HControlEvent::selected, selectId, HEventData(static_cast<long>(box->selection())));
  });
  QObject::connect(list, &QListWidget::itemActivated, list, [self] {
    raise(self, HControlEvent::enter, enterId, HEventData());
  });
}

QListWidget* HListBox::list() const { return static_cast<QListWidget*>(widget()); }

unsigned long HListBox::addAsLast(const char* text) { return add(count(), text); }
unsigned long HListBox::addAsFirst(const char* text) { return add(0, text); }

unsigned long HListBox::add(unsigned long index, const char* text) { return insertAt(list(), index, text); }

HListBox& HListBox::setItemText(unsigned long index, const char* text) {
  setTextAt(list(), index, text);
  return *this;
}

HListBox& HListBox::remove(unsigned long index) {
  removeIndex(list(), index);
  return *this;
}

HListBox& HListBox::removeAll() { if (list()) list()->clear(); return *this; }
unsigned long HListBox::count() const { return list() ? static_cast<unsigned long>(list()->count()) : 0; }

HString HListBox::itemText(unsigned long index) const { return textAt(list(), index); }

HListBox& HListBox::select(unsigned long index, bool on) {
  if (!list() || index >= count())
    return *this;
  QListWidgetItem* item = list()->item(static_cast<int>(index));
  if (on && list()->selectionMode() == QAbstractItemView::SingleSelection)
    list()->setCurrentItem(item);
  item->setSelected(on);
  return *this;
}

HListBox& HListBox::deselectAll() { if (list()) list()->clearSelection(); return *this; }

unsigned long HListBox::selection() const {
  if (!list())
    return notFound;
  for (int i = 0; i < list()->count(); ++i)
    if (list()->item(i)->isSelected())
      return static_cast<unsigned long>(i);
  return notFound;
}

bool HListBox::isSelected(unsigned long index) const {
  return list() && index < count() && list()->item(static_cast<int>(index))->isSelected();
}

unsigned long HListBox::numberOfSelections() const {
  return list() ? static_cast<unsigned long>(list()->selectedItems().size()) : 0;
}

HListBox& HListBox::setTop(unsigned long index) {
  if (list() && index < count())
    list()->scrollToItem(list()->item(static_cast<int>(index)), QAbstractItemView::PositionAtTop);
  return *this;
}
