// The canvases: pixel places, cells, decks and the scrolling view port.
#include <haldenui/HCanvas.h>

#include "HaldenQt.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QScrollArea>
#include <QScrollBar>

#include <vector>

// Lays out child windows inside Qt widgets in four ways: a bare widget with no layout of its own,
// a grid addressed by 1-based column and row, decks that are filled in turn, and a scroll area
// around one child. Each constructor builds its Qt widget first and hands it to initialize, after
// which the methods reach it through widget(). The grid canvas recomputes the spacing of its empty
// cells after its cells or track sizes change, while the deck canvas refills its whole grid when a
// child, the orientation or the deck count changes.
HCanvas::HCanvas(unsigned long id, HWindow* parent, HWindow* owner, const HRectangle& rect, const Style& style) {
  initialize(new QWidget(parentWidgetFor(parent)), id, parent, owner, rect, style);
}

namespace {

QGridLayout* plainGrid(QWidget* widget) {
  auto* grid = new QGridLayout(widget);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setSpacing(0);
  return grid;
}

// Caps the value at 16777216 before the cast, so a huge unsigned long cannot turn into a negative
// int on its way to Qt.
int toInt(unsigned long value) { return static_cast<int>(std::min<unsigned long>(value, 1u << 24)); }

} // namespace

HMultiCellCanvas::HMultiCellCanvas(unsigned long id, HWindow* parent, HWindow* owner, const HRectangle& rect,
                                   const Style& style) {
  auto* widget = new QWidget(parentWidgetFor(parent));
  grid_ = plainGrid(widget);
  initialize(widget, id, parent, owner, rect, style);
}

HSize HMultiCellCanvas::defaultCell() { return HSize(10, 10); }

// Moves a window that already has a cell, because it is taken out of the grid before it is added
// again. Columns and rows count from 1 here and from 0 in Qt, and a range of 0 counts as 1: column
// 3, row 2 with ranges 2 and 1 becomes grid row 1, column 2, one row high and two columns wide. A
// null window, one without a widget, or a zero position changes nothing.
HMultiCellCanvas& HMultiCellCanvas::addToCell(HWindow* window, unsigned long column, unsigned long row,
                                              unsigned long columnRange, unsigned long rowRange) {
  if (!window || !window->widget() || column == 0 || row == 0)
    return *this;
  grid_->removeWidget(window->widget());
  // A combo box's field stands at the top of its cells, where its list drops down from.
  const Qt::Alignment align =
      qobject_cast<QComboBox*>(window->widget()) ? Qt::AlignTop : Qt::Alignment();
  grid_->addWidget(window->widget(), toInt(row - 1), toInt(column - 1),
                   toInt(std::max(rowRange, 1UL)), toInt(std::max(columnRange, 1UL)), align);
  spaceEmptyCells();
  return *this;
}

HMultiCellCanvas& HMultiCellCanvas::removeFromCell(HWindow* window) {
  if (window && window->widget()) {
    grid_->removeWidget(window->widget());
    spaceEmptyCells();
  }
  return *this;
}

// A row or column that no control holds by itself alone keeps the default cell size, so the
// empty cells between controls space them; a size set for it wins.
void HMultiCellCanvas::spaceEmptyCells() {
  std::vector<bool> heldRows(static_cast<std::size_t>(grid_->rowCount()), false);
  std::vector<bool> heldColumns(static_cast<std::size_t>(grid_->columnCount()), false);
  for (int i = 0; i < grid_->count(); ++i) {
    int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
    grid_->getItemPosition(i, &row, &column, &rowSpan, &columnSpan);
    // Only an item one row high marks its row as held. A control spanning rows 1 and 2 marks
    // neither, so both keep the default 10 pixels unless another control sits in one of them
    // alone. Columns follow the same rule.
    if (rowSpan == 1 && row >= 0 && row < grid_->rowCount())
      heldRows[static_cast<std::size_t>(row)] = true;
    if (columnSpan == 1 && column >= 0 && column < grid_->columnCount())
      heldColumns[static_cast<std::size_t>(column)] = true;
  }
  const HSize cell = defaultCell();
  // Grid indexes count from 0 but the keys of rows_ and columns_ from 1, hence the r + 1 and c +
  // 1. Held tracks get a minimum of 0, which leaves their size to the control.
  for (std::size_t r = 0; r < heldRows.size(); ++r)
    if (!rows_.count(r + 1))
      grid_->setRowMinimumHeight(static_cast<int>(r), heldRows[r] ? 0 : toInt(cell.height()));
  for (std::size_t c = 0; c < heldColumns.size(); ++c)
    if (!columns_.count(c + 1))
      grid_->setColumnMinimumWidth(static_cast<int>(c), heldColumns[c] ? 0 : toInt(cell.width()));
}

void HMultiCellCanvas::childRemoved(HWindow* child) { removeFromCell(child); }

// The width is recorded before spaceEmptyCells runs, which would otherwise reset it to the default
// or to 0. Naming a column past the end makes the grid grow: with two columns, setting column 5
// also creates columns 3 and 4, and the call at the end gives those two the default width.
HMultiCellCanvas& HMultiCellCanvas::setColumnWidth(unsigned long column, unsigned long width, bool expandable) {
  if (column == 0)
    return *this;
  columns_[column] = Track{width, expandable};
  grid_->setColumnMinimumWidth(toInt(column - 1), toInt(width));
  grid_->setColumnStretch(toInt(column - 1), expandable ? 1 : 0);
  spaceEmptyCells();
  return *this;
}

HMultiCellCanvas& HMultiCellCanvas::setRowHeight(unsigned long row, unsigned long height, bool expandable) {
  if (row != 0) {
    rows_[row] = Track{height, expandable};
    grid_->setRowMinimumHeight(toInt(row - 1), toInt(height));
    grid_->setRowStretch(toInt(row - 1), expandable ? 1 : 0);
    spaceEmptyCells();
  }
  return *this;
}

// Gives back the width set with setColumnWidth, and 0 for a column that was never set;
// columnPixels measures what the layout really gave it.
unsigned long HMultiCellCanvas::columnWidth(unsigned long column) const {
  auto it = columns_.find(column);
  return it == columns_.end() ? 0 : it->second.size;
}

unsigned long HMultiCellCanvas::rowHeight(unsigned long row) const {
  auto it = rows_.find(row);
  return it == rows_.end() ? 0 : it->second.size;
}

bool HMultiCellCanvas::isColumnExpandable(unsigned long column) const {
  auto it = columns_.find(column);
  return it != columns_.end() && it->second.expandable;
}

bool HMultiCellCanvas::isRowExpandable(unsigned long row) const {
  auto it = rows_.find(row);
  return it != rows_.end() && it->second.expandable;
}

// Runs any pending layout first, so the measured width reflects the latest changes. Column 0 and
// columns past the grid's end give 0.
unsigned long HMultiCellCanvas::columnPixels(unsigned long column) const {
  if (column == 0 || toInt(column) > grid_->columnCount())
    return 0;
  grid_->activate();
  return static_cast<unsigned long>(std::max(0, grid_->cellRect(0, toInt(column - 1)).width()));
}

unsigned long HMultiCellCanvas::rowPixels(unsigned long row) const {
  if (row == 0 || toInt(row) > grid_->rowCount())
    return 0;
  grid_->activate();
  return static_cast<unsigned long>(std::max(0, grid_->cellRect(toInt(row - 1), 0).height()));
}

namespace {

// The item's own geometry: the grid's cell rectangles are only sound right after it placed them.
HSize itemPixels(QGridLayout& grid, int index) {
  const QRect cells = grid.itemAt(index)->geometry();
  return HSize(std::max(0, cells.width()), std::max(0, cells.height()));
}

// Gives -1 for a null window, a window without a widget and one the grid does not hold, so callers
// need a single test.
int cellIndex(const QGridLayout& grid, const HWindow* window) {
  return window && window->widget() ? grid.indexOf(window->widget()) : -1;
}

} // namespace

std::optional<HSize> HMultiCellCanvas::cellPixels(const HWindow* window) const {
  const int index = cellIndex(*grid_, window);
  // A layout never given a geometry has placed nothing yet.
  if (index < 0 || !grid_->geometry().isValid())
    return std::nullopt;
  grid_->activate();
  return itemPixels(*grid_, index);
}

// This is no dry run: the grid is really laid out at canvasSize, so the controls are moved and
// resized even though the method is const. Negative sizes count as 0, and a window outside the
// grid gives no value and moves nothing.
std::optional<HSize> HMultiCellCanvas::cellPixels(const HWindow* window, const HSize& canvasSize) const {
  const int index = cellIndex(*grid_, window);
  if (index < 0)
    return std::nullopt;
  grid_->setGeometry(QRect(0, 0, static_cast<int>(std::max(0L, canvasSize.width())),
                           static_cast<int>(std::max(0L, canvasSize.height()))));
  return itemPixels(*grid_, index);
}

HSetCanvas::HSetCanvas(unsigned long id, HWindow* parent, HWindow* owner, const HRectangle& rect,
                       const Style& style)
    : margin_(6, 6), pad_(6, 6) {
  auto* box = new QGroupBox(parentWidgetFor(parent));
  box->setFlat(true);
  box->setStyleSheet("QGroupBox[flat=\"true\"] { border: 0; margin: 0; padding: 0; }");
  grid_ = new QGridLayout(box);
  initialize(box, id, parent, owner, rect, style);
  // The members already hold 6 by 6, but the grid only learns of it through these two setters.
  setMargin(margin_);
  setPad(pad_);
}

QWidget* HSetCanvas::childArea() const { return widget(); }

void HSetCanvas::childAdded(HWindow*) { relayout(); }
void HSetCanvas::childRemoved(HWindow*) { relayout(); }

HSetCanvas& HSetCanvas::setDeckOrientation(DeckOrientation orientation) {
  orientation_ = orientation;
  relayout();
  return *this;
}

// The count is kept at 1 or more because relayout divides by it.
HSetCanvas& HSetCanvas::setDeckCount(unsigned long count) {
  deckCount_ = std::max(count, 1UL);
  relayout();
  return *this;
}

HSetCanvas& HSetCanvas::setMargin(const HSize& margin) {
  margin_ = margin;
  const int w = static_cast<int>(margin.width()), h = static_cast<int>(margin.height());
  grid_->setContentsMargins(w, h, w, h);
  return *this;
}

HSetCanvas& HSetCanvas::setPad(const HSize& pad) {
  pad_ = pad;
  grid_->setHorizontalSpacing(static_cast<int>(pad.width()));
  grid_->setVerticalSpacing(static_cast<int>(pad.height()));
  return *this;
}

// A title brings the group box's frame back by clearing both the flat flag and the style sheet; an
// empty title restores the borderless look the constructor chose.
HSetCanvas& HSetCanvas::setText(const char* title) {
  auto* box = static_cast<QGroupBox*>(widget());
  if (!box)
    return *this;
  const QString text = haldenui::toQt(title);
  box->setTitle(text);
  box->setFlat(text.isEmpty());
  box->setStyleSheet(text.isEmpty() ? "QGroupBox[flat=\"true\"] { border: 0; margin: 0; padding: 0; }" : "");
  return *this;
}

HString HSetCanvas::text() const {
  auto* box = static_cast<QGroupBox*>(widget());
  return box ? haldenui::fromQt(box->title()) : HString();
}

void HSetCanvas::relayout() {
  // Once the widget has gone (its frame was destroyed on close) so has its layout.
  if (!grid_ || !widget())
    return;
  // Deleting a layout item frees only the grid's record of the place; the child widgets live on
  // and are added again below.
  while (QLayoutItem* item = grid_->takeAt(0))
    delete item;
  const std::vector<HWindow*> members = children();
  // Members are dealt out to the decks in turn, in the order children() gives. With two decks,
  // member 4 (the fifth) gets deck 0 and place 2: row 0, column 2 for horizontal decks, and row 2,
  // column 0 otherwise.
  for (std::size_t i = 0; i < members.size(); ++i) {
    const int deck = static_cast<int>(i % deckCount_), place = static_cast<int>(i / deckCount_);
    const bool rows = orientation_ == horizontalDecks;
    grid_->addWidget(members[i]->widget(), rows ? deck : place, rows ? place : deck,
                     Qt::AlignLeft | Qt::AlignVCenter);
  }
}

HViewPort::HViewPort(unsigned long id, HWindow* parent, HWindow* owner, const HRectangle& rect, const Style& style) {
  auto* area = new QScrollArea(parentWidgetFor(parent));
  // The view window keeps its own size instead of being stretched to the port, which is what gives
  // the scroll bars something to scroll.
  area->setWidgetResizable(false);
  area->setFrameShape(QFrame::NoFrame);
  initialize(area, id, parent, owner, rect, style);
}

QWidget* HViewPort::childArea() const {
  auto* area = static_cast<QScrollArea*>(widget());
  return area ? area->viewport() : nullptr;
}

// Only the first child becomes the view window; later ones are left alone until childRemoved frees
// the place. The size is saved and put back because setWidget may resize the child to its size
// hint, and show is needed because a change of parent hides a widget.
void HViewPort::childAdded(HWindow* child) {
  auto* area = static_cast<QScrollArea*>(widget());
  if (viewWindow_ || !area || !child->widget())
    return;
  viewWindow_ = child;
  const QSize size = child->widget()->size();
  area->setWidget(child->widget());
  child->widget()->resize(size);
  child->widget()->show();
}

void HViewPort::childRemoved(HWindow* child) {
  if (child != viewWindow_)
    return;
  viewWindow_ = nullptr;
  // takeWidget gives up the scroll area's ownership, so the area does not delete the child's
  // widget later.
  if (auto* area = static_cast<QScrollArea*>(widget()))
    area->takeWidget();
}

HViewPort& HViewPort::setViewWindowSize(const HSize& size) {
  if (viewWindow_)
    viewWindow_->sizeTo(size);
  return *this;
}

HSize HViewPort::viewWindowSize() const { return viewWindow_ ? viewWindow_->size() : HSize(); }

// Only the length of the range counts, as it becomes the view window's height: 100 to 600 makes it
// 500 high, and verticalScrollRange then reports 0 to 500. A reversed range gives height 0.
HViewPort& HViewPort::setVerticalScrollRange(const HRange& range) {
  if (viewWindow_)
    viewWindow_->sizeTo(HSize(viewWindow_->size().width(), std::max(0L, range.upper() - range.lower())));
  return *this;
}

HRange HViewPort::verticalScrollRange() const { return HRange(0, viewWindowSize().height()); }

// The scroll bar limits the value to its own range, so an offset past the end stops at the end.
HViewPort& HViewPort::scrollViewVerticallyTo(unsigned long offset) {
  if (auto* area = static_cast<QScrollArea*>(widget()))
    area->verticalScrollBar()->setValue(toInt(offset));
  return *this;
}

HViewPort& HViewPort::scrollViewHorizontallyTo(unsigned long offset) {
  if (auto* area = static_cast<QScrollArea*>(widget()))
    area->horizontalScrollBar()->setValue(toInt(offset));
  return *this;
}

unsigned long HViewPort::verticalOffset() const {
  auto* area = static_cast<QScrollArea*>(widget());
  return area ? static_cast<unsigned long>(area->verticalScrollBar()->value()) : 0;
}

unsigned long HViewPort::horizontalOffset() const {
  auto* area = static_cast<QScrollArea*>(widget());
  return area ? static_cast<unsigned long>(area->horizontalScrollBar()->value()) : 0;
}

HSize HViewPort::viewPortSize() const {
  auto* area = static_cast<QScrollArea*>(widget());
  if (!area)
    return HSize();
  const QSize s = area->viewport()->size();
  return HSize(s.width(), s.height());
}

// The intersection matters when the view window is smaller than the port: a 120 by 80 view in a
// 200 by 150 port gives 120 by 80, not the port's size.
HRectangle HViewPort::visibleRectangle() const {
  const HRectangle whole(viewWindowSize());
  const HSize shown = viewPortSize();
  const HRectangle seen(HPoint(static_cast<long>(horizontalOffset()), static_cast<long>(verticalOffset())), shown);
  return whole.intersection(seen);
}
