// One envelope of a message being processed: its identifier and the part facade that holds its
// data tree, which the envelope owns.
#pragma once

#include <halden/HString.h>
#include <kyt/Export.h>

class KytAPIMessageProcessing;

class KYT_EXPORT KytAPIMPEnvelope {
public:
  KytAPIMPEnvelope() = default;
  KytAPIMPEnvelope(const KytAPIMPEnvelope& other);
  // The copy's facade belongs to the given processing object.
  KytAPIMPEnvelope(const KytAPIMPEnvelope& other, KytAPIMessageProcessing* processing);
  KytAPIMPEnvelope& operator=(const KytAPIMPEnvelope& other);
  virtual ~KytAPIMPEnvelope();

  virtual const HString& envelopeId() const { return envelopeId_; }
  virtual KytAPIMPEnvelope& setEnvelopeId(const HString& id);
  // The KytMAPI of the envelope part, null when none.
  virtual void* internalEnvelope() const { return internalEnvelope_; }
  // Only stores the pointer: a caller that replaces the facade destroys the previous one.
  virtual KytAPIMPEnvelope& setInternalEnvelope(void* facade);

private:
  HString envelopeId_;
  void* internalEnvelope_ = nullptr;
};

// The key of the processing object's envelope set.
KYT_EXPORT HString key(KytAPIMPEnvelope* envelope);
