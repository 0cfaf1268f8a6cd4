/*
 * Pairs an envelope id with a message part that the envelope owns through an untyped pointer;
 * facadeOf restores the type for copying and deleting. Copying an envelope copies its part too,
 * for another processing object when one is given, and copyFacade turns a failure into the error
 * number its caller chose.
 */
#include <kytproc/KytAPIMPEnvelope.h>

#include "MessageProcessingErrors.h"

#include <kytdata/KytMAPI.h>

namespace {

KytMAPI* facadeOf(const KytAPIMPEnvelope& envelope) {
  return static_cast<KytMAPI*>(envelope.internalEnvelope());
}

// Any failure of the copy becomes the envelope's own error.
KytMAPI* copyFacade(const KytAPIMPEnvelope& source, KytAPIMessageProcessing* processing,
                    bool newOwner, int number) {
  const KytMAPI* facade = facadeOf(source);
  if (!facade) return nullptr;
  try {
    return newOwner ? new KytMAPI(*facade, processing) : new KytMAPI(*facade);
  } catch (...) {
  }
  // Reached when the copy threw; the number tells construction from assignment.
  kytmpap::raise(number);
}

} // namespace

KytAPIMPEnvelope::KytAPIMPEnvelope(const KytAPIMPEnvelope& other)
    : envelopeId_(other.envelopeId_),
      internalEnvelope_(copyFacade(other, nullptr, false, kytmpap::envelopeCopyFailed)) {}

KytAPIMPEnvelope::KytAPIMPEnvelope(const KytAPIMPEnvelope& other,
                                   KytAPIMessageProcessing* processing)
    : envelopeId_(other.envelopeId_),
      internalEnvelope_(copyFacade(other, processing, true, kytmpap::envelopeCopyFailed)) {}

KytAPIMPEnvelope& KytAPIMPEnvelope::operator=(const KytAPIMPEnvelope& other) {
  if (this == &other) return *this;
  envelopeId_ = other.envelopeId_;
  delete facadeOf(*this);
  // Cleared before the copy, which may raise; the destructor would otherwise delete the old part
  // again. After such a failure the envelope has the new id and no part.
  internalEnvelope_ = nullptr;
  internalEnvelope_ = copyFacade(other, nullptr, false, kytmpap::envelopeAssignFailed);
  return *this;
}

KytAPIMPEnvelope::~KytAPIMPEnvelope() { delete facadeOf(*this); }

KytAPIMPEnvelope& KytAPIMPEnvelope::setEnvelopeId(const HString& id) {
  envelopeId_ = id;
  return *this;
}

KytAPIMPEnvelope& KytAPIMPEnvelope::setInternalEnvelope(void* facade) {
  internalEnvelope_ = facade;
  return *this;
}

HString key(KytAPIMPEnvelope* envelope) { return envelope->envelopeId(); }
