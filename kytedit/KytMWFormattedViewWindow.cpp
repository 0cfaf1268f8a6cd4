/*
 * Builds a message part window whose client area is a single view port, created and owned by the
 * window.
 */
#include <kytedit/KytMWFormattedViewWindow.h>

KytMWFormattedViewWindow::KytMWFormattedViewWindow(unsigned long id, HWindow* parent, HWindow* owner)
    : KytMWMessagePartWindow(id, parent, owner),
      viewPort_(std::make_unique<HViewPort>(viewPortId, this, this)) {
  setClient(viewPort_.get());
}

KytMWFormattedViewWindow::~KytMWFormattedViewWindow() = default;
