// The retype list: the fields the operator keys a second time for verification, in the order the
// definition added them; what is left when the part is checked is reported as errors.
#pragma once

#include <kytprim/KytAPIFieldReference.h>

#include <halden/HSequence.h>
#include <kyt/Export.h>

class KytAPIMPMessageErrorList;

class KYT_EXPORT DRetype {
public:
  explicit DRetype(const KytAPIFieldReference& reference) : reference_(reference) {}
  DRetype(const DRetype&) = default;
  DRetype& operator=(const DRetype& other);

  const KytAPIFieldReference& reference() const { return reference_; }
  // How often the field has been keyed again; the screen objects raise it.
  int attemptCount() const { return attemptCount_; }
  void setAttemptCount(int count) { attemptCount_ = count; }

private:
  KytAPIFieldReference reference_;
  int attemptCount_ = 0;
};

class KYT_EXPORT DRetypeList : public HSequence<DRetype> {
public:
  DRetypeList() : HSequence(100) {}
  DRetypeList(const DRetypeList&) = default;
  DRetypeList& operator=(const DRetypeList& other);

  // 1-based position of the first entry whose reference equals it in every member; 0 for none.
  int positionOf(const KytAPIFieldReference& reference) const;
  // Appends one error per entry left, in list order.
  void checkMessage(KytAPIMPMessageErrorList& errors) const;
};
