// Containers over a tree view in details form, a model of rows that each name their object, and
// a filter model that hides the objects a filter left out.
#include <haldenui/HCnrCtl.h>
#include <haldenui/HKzContainerControl.h>
#include <haldenui/HMenu.h>

#include "HaldenQt.h"

#include <QEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QScrollBar>
#include <QSortFilterProxyModel>
#include <QSplitter>
#include <QStandardItemModel>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>

// Shows objects as rows of a tree view and keeps rows and objects in step. The object's address
// sits in the first cell of its row, and that link is how view indexes, edits and selections find
// their object. Rows live in a standard item model, a filter model above it drops hidden objects,
// and the views show the filter model, so a position has to be mapped between the two. Qt signals
// come in through lambdas holding a guard to the container and leave as notifications or events.
// An optional second view shares the models and the selection to show the columns right of a
// split.
const HNotificationId HCnrCtl::enterId = "HCnrCtl::enterId";
const HNotificationId HCnrCtl::selectId = "HCnrCtl::selectId";
const HNotificationId HCnrCtl::titleId = "HCnrCtl::titleId";
const HNotificationId HCnrCtl::lastObjectReachedId = "HCnrCtl::lastObjectReachedId";

namespace {

// The role under which the item in column 0 carries the address of its HCnrObj as a quintptr.
// Other columns do not have it, so lookups go to column 0 first.
constexpr int objectRole = Qt::UserRole + 1;

// One style shared by defaultStyle and setDefaultStyle, built at the first call; the setter writes
// through the returned reference.
HStyle& classStyle() {
  static HStyle style = HWindow::visible | HWindow::tabStop | HCnrCtl::extendedSelection | HCnrCtl::miniIcons;
  return style;
}

// Draws the separator lines the columns ask for: right of the cell and below it.
// Whether a mouse button is held on the heading, as while its edge is dragged.
class HeadingDrag : public QObject {
public:
  // The filter is a child of the heading widget, so it is deleted along with it.
  explicit HeadingDrag(QWidget* headings) : QObject(headings) { headings->installEventFilter(this); }
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonPress)
      held = true;
    else if (event->type() == QEvent::MouseButtonRelease)
      held = false;
    // False lets the event go on to the heading, which still has to do the drag itself.
    return false;
  }
  bool held = false;
};

class ColumnLines : public QStyledItemDelegate {
public:
  ColumnLines(HWindow::Guard container, QObject* parent) : QStyledItemDelegate(parent), container_(container) {}
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QStyledItemDelegate::paint(painter, option, index);
    auto* cnr = static_cast<const HCnrCtl*>(container_.get());
    const auto column = static_cast<std::size_t>(index.column());
    // The guard gives null once the container is gone, while the delegate belongs to the view and
    // may still be asked to paint.
    if (!cnr || column >= cnr->numberOfColumns())
      return;
    const HCnrDetailsColumn& details = cnr->column(column);
    // The painter is shared with the cells that follow, so the pen is put back at the end.
    painter->save();
    painter->setPen(option.palette.color(QPalette::Mid));
    // The split bar stands where the split column's line would be.
    const bool splitHere = cnr->isSplit() && column == cnr->splitColumn();
    if (details.hasVerticalSeparator() && !splitHere)
      painter->drawLine(option.rect.topRight(), option.rect.bottomRight());
    if (details.hasHorizontalSeparator())
      painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
    painter->restore();
  }

private:
  HWindow::Guard container_;
};

// Keeps the rows whose object is not hidden.
class ShownObjects : public QSortFilterProxyModel {
public:
  using QSortFilterProxyModel::QSortFilterProxyModel;
  // Hiding an object only sets a flag that no model signal reports, so whoever changes such flags
  // has to call this to have the rows judged again.
  void changed() { invalidateFilter(); }

protected:
  // A row without an object address is kept, since the missing role reads as a null pointer.
  bool filterAcceptsRow(int row, const QModelIndex& parent) const override {
    const QModelIndex index = sourceModel()->index(row, 0, parent);
    auto* object = reinterpret_cast<HCnrObj*>(index.data(objectRole).value<quintptr>());
    return !object || !object->isHidden();
  }
};

// Whoever receives the pointer must cast it back to HCnrObj first, not straight to a derived
// class, as the address of the base part is what went in.
void* asData(HCnrObj* object) { return static_cast<void*>(object); }

} // namespace

HCnrDetailsColumn::HCnrDetailsColumn(const HString& heading, Data data) : heading_(heading), data_(data) {}

HCnrObj::HCnrObj() = default;

// Takes the object's row out first, so that no row is left holding the address of a deleted
// object. The validity check covers a container that went away earlier.
HCnrObj::~HCnrObj() {
  if (container_ && HWindow::isValid(container_))
    container_->removeObject(this);
}

// Grows the value list up to the column asked for, so setting column 3 of a fresh object makes
// four values with the first three empty. Only the object changes here; the row on screen follows
// when the container's refresh fills it again.
HCnrObj& HCnrObj::setText(std::size_t column, const HString& text) {
  if (values_.size() <= column)
    values_.resize(column + 1);
  values_[column].text = text;
  return *this;
}

HCnrObj& HCnrObj::setNumber(std::size_t column, long number) {
  if (values_.size() <= column)
    values_.resize(column + 1);
  values_[column].number = number;
  return *this;
}

HCnrObj& HCnrObj::setIcon(std::size_t column, const HIcon& icon) {
  if (values_.size() <= column)
    values_.resize(column + 1);
  values_[column].icon = icon;
  return *this;
}

// A column that never got a value reads as empty text, and below as 0, rather than being an error.
HString HCnrObj::text(std::size_t column) const { return column < values_.size() ? values_[column].text : HString(); }
long HCnrObj::number(std::size_t column) const { return column < values_.size() ? values_[column].number : 0; }

// Collects and sorts the container's whole selection for each call, so a loop over many objects is
// better served by one call to selectedObjects.
bool HCnrObj::isSelected() const {
  if (!container_)
    return false;
  const std::vector<HCnrObj*> selected = container_->selectedObjects();
  return std::find(selected.begin(), selected.end(), this) != selected.end();
}

HCnrCtl::FilterFn::~FilterFn() = default;
HCnrCtl::CompareFn::~CompareFn() = default;

HStyle HCnrCtl::defaultStyle() { return classStyle(); }
void HCnrCtl::setDefaultStyle(const HStyle& style) { classStyle() = style; }

HCnrCtl::HCnrCtl(unsigned long id, HWindow* parent, HWindow* owner, const HRectangle& rect, const Style& style) {
  auto* widget = new QWidget(parentWidgetFor(parent));
  auto* column = new QVBoxLayout(widget);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(style.contains(titleSeparator) ? 2 : 0);
  titleLabel_ = new QLabel(widget);
  titleLabel_->setObjectName("title");
  titleLabel_->setVisible(false);
  if (style.contains(titleSeparator))
    titleLabel_->setStyleSheet("border-bottom: 1px solid palette(mid);");
  column->addWidget(titleLabel_);
  view_ = new QTreeView(widget);
  view_->setObjectName("objects");
  view_->setRootIsDecorated(false);
  // Lets the view measure one row and use that height for the others, which keeps long lists fast.
  view_->setUniformRowHeights(true);
  // A double click is Enter, so editing starts with F2 or a click on the selected object.
  view_->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
  // When several selection styles are set, single wins over extended and extended over multiple;
  // with none of them the mode is extended.
  view_->setSelectionMode(style.contains(singleSelection)       ? QAbstractItemView::SingleSelection
                          : style.contains(extendedSelection)   ? QAbstractItemView::ExtendedSelection
                          : style.contains(multipleSelection)   ? QAbstractItemView::MultiSelection
                                                                : QAbstractItemView::ExtendedSelection);
  view_->setSelectionBehavior(QAbstractItemView::SelectRows);
  view_->setContextMenuPolicy(Qt::CustomContextMenu);
  column->addWidget(view_, 1);
  model_ = new QStandardItemModel(widget);
  // The views see only this filter model. Its row numbers differ from those of model_ as soon as
  // something is hidden, so source indexes go through mapFromSource before a view gets them.
  proxy_ = new ShownObjects(widget);
  proxy_->setSourceModel(model_);
  view_->setModel(proxy_);
  // Focus given to the container's outer widget lands in the list.
  widget->setFocusProxy(view_);
  initialize(widget, id, parent, owner, rect, style);
  {
    // The lambdas hold a guard instead of this, because a signal or a queued call can arrive when
    // the container no longer exists.
    const Guard self = guard();
    auto later = [self] {
      if (auto* container = static_cast<HCnrCtl*>(self.get()))
        container->fitColumnsLater();
    };
    QObject::connect(model_, &QAbstractItemModel::rowsInserted, widget, later);
    QObject::connect(model_, &QAbstractItemModel::dataChanged, widget, later);
    // Only a resize while the user holds a heading's edge is the user's; the view resizes its
    // sections itself when it shows or stretches them.
    auto* dragging = new HeadingDrag(view_->header()->viewport());
    // Records that the user chose this column's width, which makes fitColumns leave it alone from
    // then on. The list of flags grows only as far as the highest section dragged so far.
    QObject::connect(view_->header(), &QHeaderView::sectionResized, widget, [self, dragging](int section, int, int) {
      auto* container = static_cast<HCnrCtl*>(self.get());
      if (!container || container->fitting_ || section < 0 || !dragging->held)
        return;
      auto& sized = container->userSized_;
      if (sized.size() <= static_cast<std::size_t>(section))
        sized.resize(static_cast<std::size_t>(section) + 1, false);
      sized[static_cast<std::size_t>(section)] = true;
    });
  }
  view_->setItemDelegate(new ColumnLines(guard(), view_));
  setMiniIcons(style.contains(miniIcons));

  const Guard self = guard();
  QObject::connect(view_, &QAbstractItemView::activated, view_, [self](const QModelIndex& index) {
    if (auto* cnr = static_cast<HCnrCtl*>(self.get()))
      haldenui::guarded("HCnrCtl::activated", [&] { cnr->entered(cnr->objectAt(index)); });
  });
  // The selection model was created by setModel above, so these connections have to come after it.
  // setSplitColumn hands the same one to the right view, which is why they serve both parts.
  QObject::connect(view_->selectionModel(), &QItemSelectionModel::selectionChanged, view_, [self] {
    if (auto* cnr = static_cast<HCnrCtl*>(self.get()))
      cnr->notify(selectId);
  });
  QObject::connect(view_->selectionModel(), &QItemSelectionModel::currentChanged, view_,
                   [self](const QModelIndex& current) {
                     auto* cnr = static_cast<HCnrCtl*>(self.get());
                     if (cnr && current.isValid())
                       haldenui::guarded("HCnrCtl::cursor", [&] { cnr->lastReached(current.row()); });
                   });
  // Reaching the bottom by scrolling counts as reaching the last row, even though the cursor stays
  // where it is. The test for a value above 0 leaves out a list too short to scroll, whose maximum
  // is 0.
  QObject::connect(view_->verticalScrollBar(), &QScrollBar::valueChanged, view_, [self](int value) {
    auto* cnr = static_cast<HCnrCtl*>(self.get());
    QScrollBar* bar = cnr ? cnr->view_->verticalScrollBar() : nullptr;
    if (bar && value > 0 && value == bar->maximum())
      haldenui::guarded("HCnrCtl::scroll", [&] { cnr->queryDelta(cnr->proxy_->rowCount() - 1); });
  });
  // This signal also comes when the program fills cells; edited tells the two apart by filling_.
  QObject::connect(model_, &QStandardItemModel::itemChanged, view_, [self](QStandardItem* item) {
    if (auto* cnr = static_cast<HCnrCtl*>(self.get()))
      haldenui::guarded("HCnrCtl::edited", [&] { cnr->edited(item); });
  });
  QObject::connect(view_, &QWidget::customContextMenuRequested, view_, [self](const QPoint& point) {
    if (auto* cnr = static_cast<HCnrCtl*>(self.get()))
      haldenui::guarded("HCnrCtl::popUp", [&] { cnr->requestPopUp(HPoint(point.x(), point.y())); });
  });
}

// The row counts shown rows only. A handler of the notification may destroy the container, so the
// guard is tested before anything else of it is used.
void HCnrCtl::lastReached(int row) {
  const int last = proxy_->rowCount() - 1;
  const Guard self = guard();
  if (row == last)
    notify(lastObjectReachedId, HEventData(asData(objectAt(proxy_->index(row, 0)))));
  if (self.get())
    queryDelta(row);
}

// Asks for more objects once the row is fewer than delta_ rows from the last shown one. With 100
// rows and a delta of 10, row 90 is 9 away and sends the event, while row 89 is 10 away and does
// not. The event's last argument is true only for the last row itself, and a delta of 0 turns all
// this off.
void HCnrCtl::queryDelta(int row) {
  const int last = proxy_->rowCount() - 1;
  if (!delta_ || row < 0 || last < 0 || static_cast<long>(last - row) >= static_cast<long>(delta_))
    return;
  HCnrQueryDeltaEvent event(this, objectAt(proxy_->index(row, 0)), row == last);
  sendEvent(event);
}

// A delta of 0 is raised to 1, because 0 means off; with 1 only the last row sends the event.
HCnrCtl& HCnrCtl::enableCaching(unsigned long delta) {
  delta_ = delta ? delta : 1;
  return *this;
}

HCnrCtl& HCnrCtl::disableCaching() {
  delta_ = 0;
  return *this;
}

// A hidden object has no index in the filter model, so nothing scrolls for it, nor for an object
// that is not in this container.
HCnrCtl& HCnrCtl::scrollToObject(HCnrObj* object) {
  QStandardItem* item = rowOf(object);
  const QModelIndex index = item ? proxy_->mapFromSource(item->index()) : QModelIndex();
  if (index.isValid())
    view_->scrollTo(index);
  return *this;
}

// The container does not delete its objects. It clears their back pointers, so that their
// destructors do not call into it afterwards.
HCnrCtl::~HCnrCtl() {
  for (HCnrObj* object : objects())
    object->container_ = nullptr;
}

// The returned index stays good for the container's life, as columns are never erased from
// columns_. The closing refresh gives the rows already present a cell in the new column.
std::size_t HCnrCtl::addColumn(const HCnrDetailsColumn& column) {
  columns_.push_back(column);
  const int at = static_cast<int>(columns_.size()) - 1;
  model_->setColumnCount(at + 1);
  model_->setHorizontalHeaderItem(at, new QStandardItem(haldenui::toQt(column.heading())));
  showColumns();
  refresh();
  return static_cast<std::size_t>(at);
}

HCnrCtl& HCnrCtl::showColumn(std::size_t index, bool on) {
  if (index >= columns_.size())
    return *this;
  columns_[index].show(on);
  showColumns();
  return *this;
}

// Takes over everything from the given column except the kind of data and the removed mark, which
// stay as they were: replacing a number column with a text column's description leaves it a number
// column, and a removed one does not come back.
HCnrCtl& HCnrCtl::setColumn(std::size_t index, const HCnrDetailsColumn& column) {
  if (index >= columns_.size())
    return *this;
  HCnrDetailsColumn& to = columns_[index];
  const HCnrDetailsColumn::Data data = to.data_;
  const bool removed = to.removed_;
  to = column;
  to.data_ = data;
  to.removed_ = removed;
  model_->setHorizontalHeaderItem(static_cast<int>(index), new QStandardItem(haldenui::toQt(to.heading())));
  showColumns();
  refresh();
  view_->viewport()->update();
  if (rightView_)
    rightView_->viewport()->update();
  return *this;
}

// Like the two setters below, changes one property on a copy and sends it through setColumn, so
// model, views and rows are updated in one place.
HCnrCtl& HCnrCtl::setColumnHeading(std::size_t index, const HString& heading) {
  if (index >= columns_.size())
    return *this;
  return setColumn(index, HCnrDetailsColumn(columns_[index]).setHeading(heading));
}

HCnrCtl& HCnrCtl::setColumnSeparators(std::size_t index, bool vertical, bool horizontal) {
  if (index >= columns_.size())
    return *this;
  return setColumn(index, HCnrDetailsColumn(columns_[index]).setSeparators(vertical, horizontal));
}

// A width of 0 means no fixed width and leaves the column to fitColumns.
HCnrCtl& HCnrCtl::setColumnWidth(std::size_t index, unsigned long pixels) {
  if (index >= columns_.size())
    return *this;
  return setColumn(index, HCnrDetailsColumn(columns_[index]).setWidth(pixels));
}

// Only marks the column. Erasing it would shift the indexes of the columns behind it, which
// callers and the values in the objects rely on.
HCnrCtl& HCnrCtl::removeColumn(std::size_t index) {
  if (index >= columns_.size())
    return *this;
  columns_[index].removed_ = true;
  showColumns();
  return *this;
}

// Searches backwards past removed columns: with four columns and the last removed it gives 2. When
// none is left it gives the number of columns, which is not a valid index.
std::size_t HCnrCtl::lastColumn() const {
  for (std::size_t c = columns_.size(); c-- > 0;)
    if (!columns_[c].isRemoved())
      return c;
  return columns_.size();
}

// The split column is the last one of the left part. The second view is built at the first call
// only; later calls just move the border between the parts.
HCnrCtl& HCnrCtl::setSplitColumn(std::size_t index) {
  split_ = index;
  if (!rightView_) {
    auto* layout = static_cast<QVBoxLayout*>(widget()->layout());
    auto* split = new QSplitter(Qt::Horizontal, widget());
    split->setObjectName("split");
    split->setChildrenCollapsible(false);
    delete layout->replaceWidget(view_, split);  // the item that held the view
    split->addWidget(view_);
    rightView_ = new QTreeView(split);
    rightView_->setObjectName("rightObjects");
    rightView_->setRootIsDecorated(false);
    rightView_->setUniformRowHeights(true);
    rightView_->setEditTriggers(view_->editTriggers());
    rightView_->setSelectionMode(view_->selectionMode());
    rightView_->setSelectionBehavior(QAbstractItemView::SelectRows);
    rightView_->setIconSize(view_->iconSize());
    rightView_->setItemDelegate(view_->itemDelegate());
    // Setting the model gives the view a selection model of its own, so the shared one has to be
    // put in afterwards. Sharing it gives both parts one cursor and one selection.
    rightView_->setModel(proxy_);
    rightView_->setSelectionModel(view_->selectionModel());
    split->addWidget(rightView_);
    // The two parts scroll up and down together.
    QObject::connect(view_->verticalScrollBar(), &QScrollBar::valueChanged, rightView_->verticalScrollBar(),
                     &QScrollBar::setValue);
    QObject::connect(rightView_->verticalScrollBar(), &QScrollBar::valueChanged, view_->verticalScrollBar(),
                     &QScrollBar::setValue);
    const Guard self = guard();
    QObject::connect(rightView_, &QAbstractItemView::activated, rightView_, [self](const QModelIndex& index) {
      if (auto* cnr = static_cast<HCnrCtl*>(self.get()))
        haldenui::guarded("HCnrCtl::activated", [&] { cnr->entered(cnr->objectAt(index)); });
    });
    joinRightView();
  }
  showColumns();
  view_->viewport()->update();
  return *this;
}

namespace {
// A view taking the focus puts the shared cursor on a column it shows, so its keys move it.
class CursorColumn : public QObject {
public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::FocusIn)
      return false;
    auto* view = qobject_cast<QTreeView*>(watched);
    // The cursor is one index shared by both parts, so its column may be hidden in the view that
    // gets the focus. With the split at column 1 and the cursor in column 0, entering the right
    // part moves it to column 2 of the same row if that is shown. NoUpdate leaves the selection as
    // it is.
    const QModelIndex current = view ? view->currentIndex() : QModelIndex();
    if (!current.isValid() || !view->isColumnHidden(current.column()))
      return false;
    for (int c = 0; c < view->model()->columnCount(); ++c)
      if (!view->isColumnHidden(c)) {
        view->selectionModel()->setCurrentIndex(current.siblingAtColumn(c), QItemSelectionModel::NoUpdate);
        break;
      }
    return false;
  }
};
} // namespace

void HCnrCtl::joinRightView() {
  rightView_->setContextMenuPolicy(Qt::CustomContextMenu);
  const Guard self = guard();
  QObject::connect(rightView_, &QWidget::customContextMenuRequested, rightView_, [self](const QPoint& point) {
    if (auto* cnr = static_cast<HCnrCtl*>(self.get()))
      haldenui::guarded("HCnrCtl::popUp", [&] { cnr->popUpIn(cnr->rightView_, HPoint(point.x(), point.y())); });
  });
  // One filter serves both views, so the cursor's column is corrected whichever way the focus
  // goes.
  auto* cursor = new CursorColumn(rightView_);
  view_->installEventFilter(cursor);
  rightView_->installEventFilter(cursor);
  QWidget::setTabOrder(view_, rightView_);
}

namespace {
// Puts the bar of a splitter not laid out yet where it was asked for once it has its width.
class PendingBar : public QObject {
public:
  // Being a named direct child of the splitter lets setSplitBarPosition find and replace a request
  // that is still waiting.
  PendingBar(QSplitter* split, int left) : QObject(split), left_(left) {
    setObjectName(name);
    split->installEventFilter(this);
  }
  static constexpr const char* name = "pendingBar";
  // Gives the left part the width asked for and the right part what remains after the handle: at
  // 400 pixels with a handle of 5, a left of 120 leaves 275. The right part gets at least 1.
  static void place(QSplitter* split, int left) {
    split->setSizes({left, std::max(1, split->width() - left - split->handleWidth())});
  }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Resize)
      return false;
    auto* split = qobject_cast<QSplitter*>(watched);
    if (split && split->width() > 0) {
      place(split, left_);
      // The object is still running its own event filter here, so it must not be deleted on the
      // spot.
      deleteLater();
    }
    return false;
  }

private:
  int left_;
};
} // namespace

// Has an effect only after setSplitColumn has made the splitter; before that the position is
// dropped, not remembered.
HCnrCtl& HCnrCtl::setSplitBarPosition(unsigned long x) {
  auto* split = rightView_ ? qobject_cast<QSplitter*>(rightView_->parentWidget()) : nullptr;
  if (!split)
    return *this;
  delete split->findChild<QObject*>(PendingBar::name, Qt::FindDirectChildrenOnly);  // the last word counts
  // A splitter that is not visible yet may still have a provisional width, so the position then
  // waits for the next resize.
  if (split->width() > 0 && split->isVisible())
    PendingBar::place(split, static_cast<int>(x));
  else
    new PendingBar(split, static_cast<int>(x));
  return *this;
}

// Reports the present width of the left part, so a position still waiting for the splitter's first
// layout does not show here. Without a split it is 0.
unsigned long HCnrCtl::splitBarPosition() const {
  auto* split = rightView_ ? qobject_cast<QSplitter*>(rightView_->parentWidget()) : nullptr;
  return split ? static_cast<unsigned long>(split->sizes().value(0)) : 0;
}

HCnrCtl& HCnrCtl::setFocusToRightPart() {
  (rightView_ ? rightView_ : view_)->setFocus(Qt::OtherFocusReason);
  return *this;
}

// Deals the shown columns out to the two views. With five columns and split_ at 1, the left view
// shows 0 and 1 and the right one 2 to 4; without a right view split_ has no effect. Both views
// hold all columns and merely hide the others', so column numbers mean the same in each.
void HCnrCtl::showColumns() {
  for (std::size_t c = 0; c < columns_.size(); ++c) {
    const int at = static_cast<int>(c);
    const bool shown = columns_[c].isShown();
    view_->setColumnHidden(at, !shown || (rightView_ && c > split_));
    if (rightView_)
      rightView_->setColumnHidden(at, !shown || c <= split_);
    if (const int width = static_cast<int>(columns_[c].width())) {
      view_->setColumnWidth(at, width);
      if (rightView_)
        rightView_->setColumnWidth(at, width);
    }
  }
}

// Gathers many changes into one fit: while a call is queued, further rows and cell changes add
// nothing, so a thousand insertions in a row cost one measurement.
void HCnrCtl::fitColumnsLater() {
  if (fitPending_)
    return;
  fitPending_ = true;
  const Guard self = guard();
  QMetaObject::invokeMethod(view_, [self] {
    if (auto* container = static_cast<HCnrCtl*>(self.get()))
      container->fitColumns();
  }, Qt::QueuedConnection);
}

void HCnrCtl::fitColumns() {
  // Cleared before the work, so a change from here on can queue another fit.
  fitPending_ = false;
  // Keeps the resize signals caused below from being recorded as widths chosen by the user.
  fitting_ = true;
  for (std::size_t c = 0; c < columns_.size(); ++c) {
    const bool sizedByUser = c < userSized_.size() && userSized_[c];
    if (columns_[c].width() || sizedByUser || !columns_[c].isShown())
      continue;
    // The size hint below is asked for through the base class, because QTreeView declares its own
    // version protected.
    const int at = static_cast<int>(c);
    // Never narrower than the heading, so that a column of short values keeps its title.
    for (QTreeView* view : {view_, rightView_})
      if (view && !view->isColumnHidden(at))
        view->setColumnWidth(at, std::max(static_cast<QAbstractItemView*>(view)->sizeHintForColumn(at),
                                          view->header()->sectionSizeHint(at)));
  }
  fitting_ = false;
}

HCnrCtl& HCnrCtl::setTitle(const HString& title) {
  // Compared before title_ is overwritten, so that setting the same title again sends no
  // notification.
  const bool changed = !(title == title_);
  title_ = title;
  titleLabel_->setText(haldenui::toQt(title));
  titleLabel_->setVisible(title.length() > 0);
  // The list is read out by its title, as the operator sees it above the list.
  view_->setAccessibleName(haldenui::toQt(title).simplified());
  if (changed)
    notify(titleId);
  return *this;
}

HCnrCtl& HCnrCtl::setMiniIcons(bool on) {
  miniIcons_ = on;
  view_->setIconSize(on ? QSize(16, 16) : QSize(32, 32));
  if (rightView_)
    rightView_->setIconSize(view_->iconSize());
  return *this;
}

// From the last row back: an object just added is found at once.
QStandardItem* HCnrCtl::rowOf(const HCnrObj* object) const {
  // Searches the source model, so hidden objects are found too. The cost grows with the number of
  // rows, which matters to callers that loop.
  for (int row = model_->rowCount() - 1; row >= 0; --row) {
    QStandardItem* item = model_->item(row, 0);
    if (item && reinterpret_cast<HCnrObj*>(item->data(objectRole).value<quintptr>()) == object)
      return item;
  }
  return nullptr;
}

// Accepts an index of any column and moves to column 0 of the same row, where the address is kept.
// The index must come from the filter model, as the views' indexes do.
HCnrObj* HCnrCtl::objectAt(const QModelIndex& index) const {
  if (!index.isValid())
    return nullptr;
  const QModelIndex first = proxy_->index(index.row(), 0, index.parent());
  return reinterpret_cast<HCnrObj*>(first.data(objectRole).value<quintptr>());
}

void HCnrCtl::fill(HCnrObj* object) {
  if (QStandardItem* first = rowOf(object))
    fillRow(object, first->row());
}

void HCnrCtl::fillItem(QStandardItem* item, HCnrObj* object, std::size_t column) const {
  // A container without columns still has one cell per row, which is treated as text that cannot
  // be edited.
  const HCnrDetailsColumn::Data data = column < columns_.size() ? columns_[column].data() : HCnrDetailsColumn::textData;
  item->setEditable(column < columns_.size() && !columns_[column].isReadOnly() &&
                    data != HCnrDetailsColumn::iconData && !style().contains(readOnly));
  // The number goes in as a number rather than as text, and edited reads it back the same way.
  if (data == HCnrDetailsColumn::numberData)
    item->setData(QVariant::fromValue<qlonglong>(object->number(column)), Qt::DisplayRole);
  else if (data == HCnrDetailsColumn::textData)
    item->setText(haldenui::toQt(object->text(column)));
  if (column < object->values_.size() && object->values_[column].icon.isValid())
    item->setIcon(object->values_[column].icon.asQIcon());
  QFont font = item->font();
  font.setItalic(object->inUse_);  // in-use emphasis
  item->setFont(font);
}

void HCnrCtl::fillRow(HCnrObj* object, int row) {
  // The old value is put back at the end instead of false, so a fill inside another fill does not
  // end the outer one early.
  const bool wasFilling = filling_;
  filling_ = true;
  // At least one cell is needed even without columns, because the first one carries the object's
  // address.
  const int count = std::max<int>(1, static_cast<int>(columns_.size()));
  for (int c = 0; c < count; ++c) {
    QStandardItem* item = model_->item(row, c);
    // Rows that were there before a column was added have no item in it yet.
    if (!item) {
      item = new QStandardItem;
      model_->setItem(row, c, item);
    }
    fillItem(item, object, static_cast<std::size_t>(c));
  }
  model_->item(row, 0)->setData(QVariant::fromValue(reinterpret_cast<quintptr>(object)), objectRole);
  filling_ = wasFilling;
}

// Carries what the user typed from the cell back into the object. Changes made while filling_ is
// set come from the object in the first place and are ignored, as are read-only columns and
// containers.
void HCnrCtl::edited(QStandardItem* item) {
  if (filling_ || !item)
    return;
  const auto column = static_cast<std::size_t>(item->column());
  QStandardItem* first = model_->item(item->row(), 0);
  auto* object = first ? reinterpret_cast<HCnrObj*>(first->data(objectRole).value<quintptr>()) : nullptr;
  if (!object || column >= columns_.size() || columns_[column].isReadOnly() || style().contains(readOnly))
    return;
  if (columns_[column].data() == HCnrDetailsColumn::numberData)
    object->setNumber(column, static_cast<long>(item->data(Qt::DisplayRole).toLongLong()));
  else if (columns_[column].data() == HCnrDetailsColumn::textData)
    object->setText(column, haldenui::fromQt(item->text()));
  else
    return;
  // Comes after the new value is stored, so the part finds it already in place.
  if (auto* part = dynamic_cast<HKzContainerObject*>(object))
    part->updateToObject();
}

// An object belongs to one container at a time: it is taken out of its former one first, and
// adding it again to the same one changes nothing, not even its place. It always arrives shown,
// whatever hid it before.
HCnrCtl& HCnrCtl::addObject(HCnrObj* object, HCnrObj* after) {
  if (!object || object->container_ == this)
    return *this;
  if (object->container_ && HWindow::isValid(object->container_))
    object->container_->removeObject(object);
  object->container_ = this;
  object->hidden_ = false;
  // The row is filled before it goes in: a change to a row in the model is a signal to the
  // views, which made filling a large container quadratic.
  QList<QStandardItem*> items;
  const int count = std::max<int>(1, static_cast<int>(columns_.size()));
  for (int c = 0; c < count; ++c) {
    auto* item = new QStandardItem;
    fillItem(item, object, static_cast<std::size_t>(c));
    items.append(item);
  }
  items.front()->setData(QVariant::fromValue(reinterpret_cast<quintptr>(object)), objectRole);
  // With after at row 4 the new row becomes 5; an after that is null or not in this container puts
  // it at the end. Rows are counted in the source model, so a hidden after works too.
  QStandardItem* before = after ? rowOf(after) : nullptr;
  const int row = before ? before->row() + 1 : model_->rowCount();
  const bool wasFilling = filling_;
  filling_ = true;
  model_->insertRow(row, items);
  filling_ = wasFilling;
  return *this;
}

// Takes out the row but does not delete the object. The remembered object under the pointer is
// dropped as well, since the caller may be the object's own destructor.
HCnrCtl& HCnrCtl::removeObject(HCnrObj* object) {
  if (QStandardItem* item = rowOf(object))
    model_->removeRow(item->row());
  if (object && object->container_ == this)
    object->container_ = nullptr;
  if (underPointer_ == object)
    underPointer_ = nullptr;
  return *this;
}

HCnrCtl& HCnrCtl::removeAllObjects() {
  for (HCnrObj* object : objects())
    object->container_ = nullptr;
  model_->removeRows(0, model_->rowCount());
  underPointer_ = nullptr;
  return *this;
}

// Gives the objects in row order, hidden ones included.
std::vector<HCnrObj*> HCnrCtl::objects() const {
  std::vector<HCnrObj*> out;
  for (int row = 0; row < model_->rowCount(); ++row)
    out.push_back(reinterpret_cast<HCnrObj*>(model_->item(row, 0)->data(objectRole).value<quintptr>()));
  return out;
}

// Counts hidden objects too, unlike shownObjectCount, which asks the filter model.
std::size_t HCnrCtl::objectCount() const { return static_cast<std::size_t>(model_->rowCount()); }
std::size_t HCnrCtl::shownObjectCount() const { return static_cast<std::size_t>(proxy_->rowCount()); }

HCnrObj* HCnrCtl::cursoredObject() const { return objectAt(view_->currentIndex()); }

// Moves the cursor without touching the selection. An object that is hidden or not here leaves the
// cursor where it was.
HCnrCtl& HCnrCtl::setCursor(HCnrObj* object) {
  QStandardItem* item = rowOf(object);
  if (!item)
    return *this;
  const QModelIndex index = proxy_->mapFromSource(item->index());
  if (index.isValid())
    view_->selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
  return *this;
}

HCnrCtl& HCnrCtl::select(HCnrObj* object, bool on) {
  QStandardItem* item = rowOf(object);
  if (!item)
    return *this;
  const QModelIndex index = proxy_->mapFromSource(item->index());
  if (!index.isValid())
    return *this;
  auto flags = (on ? QItemSelectionModel::Select : QItemSelectionModel::Deselect) | QItemSelectionModel::Rows;
  // The selection model does not know the view's mode and would add a second row, so in single
  // selection the old one is cleared explicitly.
  if (on && view_->selectionMode() == QAbstractItemView::SingleSelection)
    flags = QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows;
  view_->selectionModel()->select(index, flags);
  return *this;
}

HCnrCtl& HCnrCtl::selectAll() {
  if (view_->selectionMode() != QAbstractItemView::SingleSelection)
    view_->selectAll();
  return *this;
}

HCnrCtl& HCnrCtl::deselectAll() {
  view_->clearSelection();
  return *this;
}

std::vector<HCnrObj*> HCnrCtl::selectedObjects() const {
  std::vector<HCnrObj*> out;
  for (const QModelIndex& index : view_->selectionModel()->selectedRows())
    out.push_back(objectAt(index));
  // In container order, whatever order the selection was made in.
  const std::vector<HCnrObj*> all = objects();
  std::sort(out.begin(), out.end(), [&](HCnrObj* a, HCnrObj* b) {
    return std::find(all.begin(), all.end(), a) < std::find(all.begin(), all.end(), b);
  });
  return out;
}

// Sends its event only on a real change, and after the row has been redrawn in its new font, so
// handlers meet an object and a row that agree.
HCnrCtl& HCnrCtl::setInUse(HCnrObj* object, bool on) {
  if (!object || object->container_ != this || object->inUse_ == on)
    return *this;
  object->inUse_ = on;
  fill(object);
  HCnrEmphasisEvent event(this, object, on);
  sendEvent(event);
  return *this;
}

std::vector<HCnrObj*> HCnrCtl::inUseObjects() const {
  std::vector<HCnrObj*> out;
  for (HCnrObj* object : objects())
    if (object->isInUse())
      out.push_back(object);
  return out;
}

// Decides anew for each object, so an earlier filter or hideObject no longer counts. The filter
// itself is not kept: objects added later are shown until the next call. The rows are judged once
// at the end rather than for each object.
HCnrCtl& HCnrCtl::filter(const FilterFn& filter) {
  for (HCnrObj* object : objects())
    object->hidden_ = !filter.isMemberOf(object, this);
  static_cast<ShownObjects*>(proxy_)->changed();
  return *this;
}

// Also brings back objects hidden one at a time with hideObject, because both use the same flag.
HCnrCtl& HCnrCtl::removeFilter() {
  for (HCnrObj* object : objects())
    object->hidden_ = false;
  static_cast<ShownObjects*>(proxy_)->changed();
  return *this;
}

HCnrCtl& HCnrCtl::hideObject(HCnrObj* object) {
  if (!object || object->container_ != this || object->hidden_)
    return *this;
  object->hidden_ = true;
  static_cast<ShownObjects*>(proxy_)->changed();
  return *this;
}

HCnrCtl& HCnrCtl::sort(const CompareFn& compare) {
  std::vector<HCnrObj*> order = objects();
  // A negative result puts a before b, and objects that compare equal keep their present order.
  std::stable_sort(order.begin(), order.end(),
                   [&](HCnrObj* a, HCnrObj* b) { return compare.compare(a, b, this) < 0; });
  // Taking the rows out of the model loses both the selection and the cursor, so they are noted
  // first and restored once the rows are back.
  const std::vector<HCnrObj*> selected = selectedObjects();
  HCnrObj* cursored = cursoredObject();
  std::vector<QList<QStandardItem*>> rows;
  // takeRow hands the items over without deleting them, so texts, icons and object addresses
  // survive the move.
  for (HCnrObj* object : order)
    rows.push_back(model_->takeRow(rowOf(object)->row()));
  for (auto& row : rows)
    model_->appendRow(row);
  for (HCnrObj* object : selected)
    select(object);
  if (cursored)
    setCursor(cursored);
  return *this;
}

// Copies the values of one object, or of all when given null, from the objects into their cells.
HCnrCtl& HCnrCtl::refresh(HCnrObj* object) {
  if (object) {
    fill(object);
    return *this;
  }
  // Row by row: looking each object up again would cost a search of the rows for each.
  for (int row = 0; row < model_->rowCount(); ++row)
    if (QStandardItem* item = model_->item(row, 0))
      if (auto* each = reinterpret_cast<HCnrObj*>(item->data(objectRole).value<quintptr>()))
        fillRow(each, row);
  return *this;
}

// The point is relative to the left view's viewport, the same as in the view's own menu signal.
HCnrCtl& HCnrCtl::requestPopUp(const HPoint& point) {
  popUpIn(view_, point);
  return *this;
}

void HCnrCtl::popUpIn(QTreeView* view, const HPoint& point) {
  const QPoint at(static_cast<int>(point.x()), static_cast<int>(point.y()));
  // Set before the event goes out so that handlers can ask which object was hit; it is null over
  // empty space.
  underPointer_ = objectAt(view->indexAt(at));
  HMenuEvent event(HMenuEvent::popUpRequested, this, popUp_);
  event.setPosition(point);
  const Guard self = guard();
  // A handler that returns true has dealt with the request, and one may also have destroyed the
  // container; in both cases the built-in menu stays closed.
  if (sendEvent(event) || !self.get())
    return;
  if (popUp_ && popUp_->numberOfItems()) {
    // The point counts from the viewport of the view that was clicked, while the menu wants it
    // relative to the whole container, which makes a difference below a title or in the right
    // part.
    const QPoint shown = view->viewport()->mapTo(widget(), at);
    popUp_->showAt(HPoint(shown.x(), shown.y()));
  }
}

// The owners get the control event first and the observers the notification afterwards, provided
// the container outlived the first step.
void HCnrCtl::entered(HCnrObj* object) {
  if (!object)
    return;
  const Guard self = guard();
  HControlEvent event(HControlEvent::enter, this);
  routeToOwners(event);
  if (self.get())
    notify(enterId, HEventData(asData(object)));
}

HCnrCtl& HCnrCtl::enterCursored() {
  entered(cursoredObject());
  return *this;
}

// Turns F1 into a help event for the object under the cursor, which may be null. Any other key is
// reported as not handled.
bool HCnrCtl::processKey(HKeyboardEvent& event) {
  if (event.virtualKey() != HKeyboardEvent::f1)
    return false;
  HCnrHelpEvent help(this, cursoredObject());
  return sendEvent(help);
}

// The object travels both as the first event parameter and as a typed member, so general handlers
// and container handlers can each reach it.
HCnrObjectEvent::HCnrObjectEvent(unsigned long message, HCnrCtl* container, HCnrObj* object,
                                 const HEventParameter& parameter2)
    : HEvent(message, HEventParameter(static_cast<const void*>(object)), parameter2, container),
      container_(container), object_(object) {}

// Picks the method by the event's actual class and returns its answer; an event of another class
// is reported as not handled. The explicit this is needed because the local variable help hides
// the method of that name.
bool HCnrHandler::dispatchHandlerEvent(HEvent& event) {
  if (auto* help = dynamic_cast<HCnrHelpEvent*>(&event))
    return this->help(*help);
  if (auto* delta = dynamic_cast<HCnrQueryDeltaEvent*>(&event))
    return deltaReached(*delta);
  if (auto* emphasis = dynamic_cast<HCnrEmphasisEvent*>(&event))
    return inuseChanged(*emphasis);
  return false;
}

// The defaults report the event as not handled, so a derived handler overrides only the ones it
// wants.
bool HCnrHandler::help(HCnrHelpEvent&) { return false; }
bool HCnrHandler::deltaReached(HCnrQueryDeltaEvent&) { return false; }
bool HCnrHandler::inuseChanged(HCnrEmphasisEvent&) { return false; }
