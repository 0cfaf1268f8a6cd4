// The status line follows the canvas width and wraps its text into as many lines as it needs.
#include <kytsvc/KytCStatusLineResizeHandler.h>

#include <haldenui/HCanvas.h>
#include <haldenui/HTextControl.h>
#include <kytsvc/KytCObjectTrace.h>

#include <QLayout>
#include <QWidget>

#include <algorithm>
#include <optional>

unsigned long KytCStatusLineResizeHandler::classCounter_ = 0;

KytCStatusLineResizeHandler::KytCStatusLineResizeHandler(HMultiCellCanvas* canvas, HStaticText* statusText)
    : instanceNumber_(++classCounter_), canvas_(canvas), statusText_(statusText) {
  KytCObjectTrace::write(KytCObjectTrace::created, classId, instanceNumber_);
}

KytCStatusLineResizeHandler::~KytCStatusLineResizeHandler() {
  KytCObjectTrace::write(KytCObjectTrace::destroyed, classId, instanceNumber_);
}

bool KytCStatusLineResizeHandler::windowResize(HResizeEvent& event) {
  // Only the canvas's own size counts, not that of a window it is also attached to.
  if (!statusText_ || !HWindow::isValid(statusText_) || event.window() != canvas_)
    return false;
  const HSize current = statusText_->minimumSize();
  // The first resize of a window has no old size (the toolkit says -1): that is no change, the
  // text keeps the width its owner gave it. Counting it from 0 would add the whole canvas width.
  const long oldWidth = event.oldSize().width();
  const long change = oldWidth < 0 ? 0 : event.newSize().width() - oldWidth;
  // A canvas narrowed below the text's width leaves no negative width.
  long width = std::max(0L, current.width() + change);
  // Never wider than the canvas gives the text's cells: the canvas would grow the window by the
  // excess, a resize that widens the text again, on and on. The cells are those of the new size:
  // on the first size the canvas has not been laid out yet.
  const std::optional<HSize> room = canvas_->cellPixels(statusText_, event.newSize());
  if (room)
    width = std::min(width, room->width());
  // The text shows as wide as its cells and wraps there, whatever its least width.
  const long shown = room ? room->width() : width;
  const HFont font = statusText_->font();
  const long lines = static_cast<long>(font.textLines(statusText_->text().c_str(), static_cast<unsigned long>(shown)));
  const HSize wanted(width, lines * static_cast<long>(font.maxCharHeight()));
  if (!(wanted == current)) {
    statusText_->setMinimumSize(wanted);
    fitCanvas(event.newSize().width());
    statusText_->setLayoutChanged();
  }
  return false;
}

// A text spanning cells that hold other windows can ask the canvas for more than the cells give
// it: the canvas's least width then passes the new size, the window grows, and the next resize
// widens the text again, without end. The text gives up the excess, so the canvas fits the size.
void KytCStatusLineResizeHandler::fitCanvas(long canvasWidth) {
  QLayout* grid = canvas_->widget() ? canvas_->widget()->layout() : nullptr;
  if (!grid)
    return;
  for (int tries = 0; tries < 4; ++tries) {
    grid->invalidate();
    const long excess = grid->minimumSize().width() - canvasWidth;
    const HSize current = statusText_->minimumSize();
    if (excess <= 0 || current.width() == 0)
      return;
    statusText_->setMinimumSize(HSize(std::max(0L, current.width() - excess), current.height()));
  }
}
