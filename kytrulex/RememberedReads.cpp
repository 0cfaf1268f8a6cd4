/*
 * Holds one thread's reads in a table where each reference has exactly one place, computed by
 * placeOf(). An entry counts only while its epoch equals the table's, and now() starts a new epoch
 * as soon as the check run or either data tree counter has moved. The order for a caller is now(),
 * find(), and after a miss the real read and keep().
 */
#include "RememberedReads.h"

#include <kytrulex/CustomerExitEntryPoint.h>

#include <kytdata/DData.h>
#include <kytdefs/CheckRun.h>

RememberedReads* RememberedReads::now() {
  if (!CheckRun::current() || !shippedCustomerExitsUntraced()) return nullptr;
  thread_local RememberedReads reads;
  if (!reads.sameAsKept()) reads.stamp();
  return &reads;
}

bool RememberedReads::sameAsKept() const {
  return run_ == CheckRun::current() && shape_ == dataTreeShapeCount() &&
         writes_ == dataTreeWriteCount();
}

void RememberedReads::stamp() {
  run_ = CheckRun::current();
  shape_ = dataTreeShapeCount();
  writes_ = dataTreeWriteCount();
  // Raising the epoch invalidates the entries of earlier epochs at once, without clearing the
  // table.
  ++epoch_;
}

// Part and processing object are left out of the hash, so equal references into two parts share a
// place and displace each other.
std::size_t RememberedReads::placeOf(const KytAPIFieldReference& reference) {
  std::size_t h = static_cast<std::size_t>(reference.position()) * 31u +
                  static_cast<std::size_t>(reference.option()) * 7u +
                  static_cast<std::size_t>(reference.dataArea());
  for (const char c : reference.name().view()) h = h * 131u + static_cast<unsigned char>(c);
  for (const char c : reference.subfield().view()) h = h * 131u + static_cast<unsigned char>(c);
  for (const int n : reference.RSLevel()) h = h * 31u + static_cast<unsigned>(n);
  return (h ^ (h >> 7)) % held;
}

const RememberedReads::Read* RememberedReads::find(const KytAPIMessageProcessing& processing,
                                                   const HString& part,
                                                   const KytAPIFieldReference& reference) const {
  // There is no second place to try. As different references can hash alike, the full key is
  // compared; the processing object counts by its address alone.
  const Kept& k = kept_[placeOf(reference)];
  if (k.epoch != epoch_ || k.processing != &processing || !(k.reference == reference) ||
      !(k.part == part))
    return nullptr;
  return &k.read;
}

void RememberedReads::keep(const KytAPIMessageProcessing& processing, const HString& part,
                           const KytAPIFieldReference& reference, const HString& value,
                           int returnCode, const KytAPIMessageManipulationReport& report) {
  // A read that wrote, or a check that began or ended during it, leaves nothing to keep.
  if (!sameAsKept()) return;
  // Whatever held this place is overwritten, including the entry a pointer from an earlier find()
  // refers to, so its contents must be used or copied before the next keep().
  Kept& k = kept_[placeOf(reference)];
  k.epoch = epoch_;
  k.processing = &processing;
  k.part = part;
  k.reference = reference;
  k.read.value = value;
  k.read.returnCode = returnCode;
  k.read.report = report;
}
