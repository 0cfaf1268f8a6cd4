/*
 * Holds one thread's reads in an array of sixteen entries that is searched in order and refilled
 * as a ring. A caller asks now() first, which empties the store if the check run or either data
 * tree counter has moved, then tries find(), and after a real read hands the outcome to keep().
 * find() does not look at the counters itself, so now() has to be asked again before each lookup.
 */
#include "RememberedLetterOptions.h"

#include <kytrulex/CustomerExitEntryPoint.h>

#include <kytdata/DData.h>
#include <kytdefs/CheckRun.h>

RememberedLetterOptions* RememberedLetterOptions::now() {
  if (!CheckRun::current() || !shippedCustomerExitsUntraced()) return nullptr;
  thread_local RememberedLetterOptions options;
  if (!options.sameAsKept()) options.stamp();
  return &options;
}

bool RememberedLetterOptions::sameAsKept() const {
  return run_ == CheckRun::current() && shape_ == dataTreeShapeCount() &&
         writes_ == dataTreeWriteCount();
}

void RememberedLetterOptions::stamp() {
  run_ = CheckRun::current();
  shape_ = dataTreeShapeCount();
  writes_ = dataTreeWriteCount();
  // Old entries stay in the array; find() stops at count_, so zero is enough to hide them.
  count_ = 0;
  next_ = 0;
}

const RememberedLetterOptions::Read* RememberedLetterOptions::find(
    const KytAPIMessageProcessing& processing, const HString& part,
    const KytAPIFieldReference& reference) const {
  for (std::size_t i = 0; i < count_; ++i) {
    const Kept& k = kept_[i];
    // The fields' names and occurrences tell the kept reads apart most often.
    if (k.reference.position() != reference.position() ||
        k.reference.RSLevel().numberOfElements() != reference.RSLevel().numberOfElements() ||
        k.reference.name().view() != reference.name().view())
      continue;
    if (k.processing == &processing && k.reference == reference && k.part == part)
      return &k.read;
  }
  return nullptr;
}

void RememberedLetterOptions::keep(const KytAPIMessageProcessing& processing, const HString& part,
                                   const KytAPIFieldReference& reference, const HString& option,
                                   const KytAPIMessageManipulationReport& report) {
  // A read that wrote, or a check that began or ended during it, leaves nothing to keep.
  if (!sameAsKept()) return;
  // Entries 0 to 15 fill first; the seventeenth read then replaces entry 0 and moves next_ to 1,
  // and after entry 15 it wraps to 0. Nothing looks for an equal entry, so callers should keep
  // only what find() missed.
  std::size_t at = count_;
  if (count_ < held) {
    ++count_;
  } else {
    at = next_;
    next_ = (next_ + 1) % held;
  }
  Kept& k = kept_[at];
  k.processing = &processing;
  k.part = part;
  k.reference = reference;
  k.read.option = option;
  k.read.report = report;
}
