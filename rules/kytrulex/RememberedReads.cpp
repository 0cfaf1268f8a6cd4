/*
 * Keeps the reads of one check run in a table per thread and decides when they may still be used.
 * A caller asks now() for the table, tries find(), and after a real read of its own hands the
 * result to keep(). The run, the shape and write counts of the data trees and the customer exit
 * bindings are noted together; a change in one of them starts a new epoch, which makes the older
 * entries invalid.
 */
#include "RememberedReads.h"

#include <kytrulex/CustomerExitEntryPoint.h>

#include <kytdata/DData.h>
#include <kytdefs/CheckRun.h>
#include <kytprim/ThreadTable.h>

RememberedReads* RememberedReads::now() {
  const std::uint64_t run = CheckRun::current();
  // Run number 0 means that no check run is active, so there is nothing the reads could belong to.
  if (!run || !customerExitsLeftToTheRulesUntraced()) return nullptr;
  thread_local RememberedReads* kept = nullptr;
  RememberedReads& reads = kytprim::threadTable(kept);
  const std::uint64_t shape = dataTreeShapeCount();
  const std::uint64_t writes = dataTreeWriteCount();
  const std::uint64_t bindings = customerExitBindings();
  if (reads.run_ != run || reads.shape_ != shape || reads.writes_ != writes ||
      reads.bindings_ != bindings) {
    reads.run_ = run;
    reads.shape_ = shape;
    reads.writes_ = writes;
    reads.bindings_ = bindings;
    // Raising the epoch empties the table without touching its entries. The first call in a run
    // raises it to at least 1, so fresh entries with epoch 0 do not match.
    ++reads.epoch_;
  }
  return &reads;
}

bool RememberedReads::sameAsKept() const {
  return run_ == CheckRun::current() && shape_ == dataTreeShapeCount() &&
         writes_ == dataTreeWriteCount() && bindings_ == customerExitBindings();
}

// The lengths and the last and middle characters of names and subfields tell most apart
// ("SW23", "SW50"; "1", "10").
std::size_t RememberedReads::placeOf(const KytAPIFieldReference& reference) {
  // For "SW23" this mixes in the length 4, the last character "3" and the middle one "2". The
  // empty text returns early because back() needs a character.
  const auto ends = [](std::size_t h, std::string_view text) {
    h = h * 31u + text.size();
    if (text.empty()) return h;
    h = h * 131u + static_cast<unsigned char>(text.back());
    return h * 131u + static_cast<unsigned char>(text[text.size() / 2]);
  };
  std::size_t h = static_cast<std::size_t>(reference.position()) * 31u +
                  static_cast<std::size_t>(reference.option()) * 7u +
                  static_cast<std::size_t>(reference.dataArea());
  h = ends(ends(h, reference.name().view()), reference.subfield().view());
  for (const int n : reference.RSLevel()) h = h * 31u + static_cast<unsigned>(n);
  // The remainder by 128 uses the low seven bits alone, so the shift first folds higher bits into
  // them.
  return (h ^ (h >> 7)) % held;
}

const RememberedReads::Read* RememberedReads::find(const KytAPIMessageProcessing& processing,
                                                   const HString& part,
                                                   const KytAPIFieldReference& reference) const {
  const Kept& k = kept_[placeOf(reference)];
  // Different items can share a place, and neither the part nor the processing object enters
  // placeOf. The full comparison turns such a clash into a miss instead of a wrong value.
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
  // Overwrites whatever held the place, so a pointer that find() returned earlier may now show
  // another read.
  Kept& k = kept_[placeOf(reference)];
  k.epoch = epoch_;
  k.processing = &processing;
  k.part = part;
  k.reference = reference;
  k.read.value = value;
  k.read.returnCode = returnCode;
  k.read.report = report;
}
