// The product information box, laid out from its resources and centred on the desktop.
#include <kytsvc/KytCProdInfoDialog.h>

#include <haldenui/HResourceId.h>
#include <haldenui/HWindowSystem.h>

#include <QWidget>

#include <algorithm>

namespace {

// The text lines: resource, and column, row and columns spanned in the canvas.
struct Place {
  // Columns and rows are counted from 1.
  unsigned long resource, column, row, columns;
};
// One entry for each element of lines_, in the same order; the constructor goes through both with
// one index, so a new line needs both.
constexpr Place linePlaces[] = {{540, 2, 4, 5},  {541, 2, 6, 5},  {542, 2, 8, 5}, {543, 2, 9, 5},
                                {544, 2, 10, 5}, {551, 2, 20, 5}, {552, 2, 21, 5}};
constexpr Place bitmapPlace{KytCProdInfoDialog::bitmapResource, 3, 2, 3};
// The resource is 0 because the button brings its own text. This must stay the lowest row:
// keepEmptyRows takes its row number as the size of the grid.
constexpr Place buttonsPlace{0, 4, 23, 1};

const HStyle dialogStyle =
    HFrameWindow::dialogBackground | HFrameWindow::systemMenu | HFrameWindow::dialogBorder | HFrameWindow::titleBar;

} // namespace

// Builds the box from the outside in, view port, canvas, then lines, bitmap and button, fills the
// cells, and measures the result only when all contents are in place. The handlers are attached
// last, to the finished window.
KytCProdInfoDialog::KytCProdInfoDialog(HWindow* owner)
    : HFrameWindow(HResourceId(frameResource), HWindowSystem::desktopWindow(), owner, HRectangle(), dialogStyle),
      // No help library: every help request here ends in the suppressed error.
      helpWindow_(this, ""),
      viewPort_(1, this, this),
      canvas_(2, &viewPort_, &viewPort_),
      buttons_(3, &canvas_, &canvas_),
      bitmap_(0, &canvas_, &canvas_),
      lines_{HStaticText(0, &canvas_, &canvas_), HStaticText(0, &canvas_, &canvas_),
             HStaticText(0, &canvas_, &canvas_), HStaticText(0, &canvas_, &canvas_),
             HStaticText(0, &canvas_, &canvas_), HStaticText(0, &canvas_, &canvas_),
             HStaticText(0, &canvas_, &canvas_)},
      button_(buttonId, &buttons_, &buttons_, HRectangle(), HPushButton::defaultStyle() | HPushButton::defaultButton) {
  setClient(&viewPort_);
  bitmap_.setBitmap(HResourceId(bitmapResource));
  canvas_.addToCell(&bitmap_, bitmapPlace.column, bitmapPlace.row, bitmapPlace.columns);
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    const Place& place = linePlaces[i];
    lines_[i].setText(HResourceId(place.resource).string());
    canvas_.addToCell(&lines_[i], place.column, place.row, place.columns);
  }
  button_.setText(HResourceId(buttonId).string());
  buttons_.setMargin(HSize(5, 5));
  canvas_.addToCell(&buttons_, buttonsPlace.column, buttonsPlace.row, buttonsPlace.columns);
  // Nothing is placed in column 1; it is the left margin.
  canvas_.setColumnWidth(1, 10, false);
  // Must come before the size hint is taken, or the spacing rows would be missing from the height.
  keepEmptyRows();

  const QSize contents = canvas_.widget()->sizeHint();
  viewPort_.setViewWindowSize(HSize(contents.width(), contents.height()));
  const HSize desktop = HWindowSystem::desktopWindow()->size();
  // A box larger than the desktop is cut to it, while the view port keeps the full size of the
  // contents.
  const long width = std::min<long>(contents.width(), desktop.width());
  const long height = std::min<long>(contents.height(), desktop.height());
  sizeTo(HSize(width, height));
  // On a desktop 1920 wide, a box of 500 starts at 710. The cut above keeps both offsets from
  // going negative.
  moveTo(HPoint((desktop.width() - width) / 2, (desktop.height() - height) / 2));

  handleEventsFor(this);
  helpSuppress_.handleEventsFor(this);
}

// Detached while the window and both handlers still exist, in the reverse order of attaching.
KytCProdInfoDialog::~KytCProdInfoDialog() {
  helpSuppress_.stopHandlingEventsFor(this);
  stopHandlingEventsFor(this);
}

// The layout counts on rows without a window as spacing cells, which the window layer's grid
// would otherwise collapse.
void KytCProdInfoDialog::keepEmptyRows() {
  // Indexed by row number, so element 0 stays unused. No place may have a row beyond that of the
  // buttons, or it would write past the end.
  bool used[buttonsPlace.row + 1] = {};
  used[bitmapPlace.row] = used[buttonsPlace.row] = true;
  for (const Place& place : linePlaces)
    used[place.row] = true;
  // With the present places, rows 1, 3, 5, 7, 11 to 19 and 22 get the default height.
  for (unsigned long row = 1; row <= buttonsPlace.row; ++row)
    if (!used[row])
      canvas_.setRowHeight(row, static_cast<unsigned long>(HMultiCellCanvas::defaultCell().height()));
}

// Other commands are left to the next handler.
bool KytCProdInfoDialog::command(HCommandEvent& event) {
  if (event.commandId() != buttonId)
    return false;
  dismiss(buttonId);
  return true;
}
