/*
 * Ties an envelope's id to the view port of its notebook page.
 */
#include <kytedit/KytMWEnvelopeItems.h>

#include <haldenui/HCanvas.h>

KytMWEnvelopePageItem::KytMWEnvelopePageItem(const HString& envelopeId) : envelopeId_(envelopeId) {}

KytMWEnvelopePageItem::~KytMWEnvelopePageItem() = default;

void KytMWEnvelopePageItem::setViewPort(HViewPort* viewPort) {
  // Resetting to the pointer already held would delete the view port still in use.
  if (viewPort != viewPort_.get())
    viewPort_.reset(viewPort);
}
