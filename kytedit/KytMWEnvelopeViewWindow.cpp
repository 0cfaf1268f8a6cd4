/*
 * Builds a message part window whose client area is a single notebook, created and owned by the
 * window.
 */
#include <kytedit/KytMWEnvelopeViewWindow.h>

KytMWEnvelopeViewWindow::KytMWEnvelopeViewWindow(unsigned long id, HWindow* parent, HWindow* owner)
    : KytMWMessagePartWindow(id, parent, owner),
      notebook_(std::make_unique<HNotebook>(notebookId, this, this)) {
  setClient(notebook_.get());
}

KytMWEnvelopeViewWindow::~KytMWEnvelopeViewWindow() = default;
