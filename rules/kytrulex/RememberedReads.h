// The reads that the cross-field rules of one check run made, kept per item with the report of
// the read: the rules of a message read the letter options and qualifiers of the same few fields
// over and over. They are kept only within one check run, while the shipped customer exits are
// bound and untraced (a customer's read exit and a traced run see every read), and only while no
// data tree has been written, erased or changed its shape and the library has not been bound
// again since they were read.
#pragma once

#include <kytprim/KytAPIFieldReference.h>
#include <kytprim/KytAPIMessageManipulationReport.h>

#include <halden/HString.h>
#include <kyt/Export.h>

#include <array>
#include <cstddef>
#include <cstdint>

class KytAPIMessageProcessing;

// Exported for its tests.
class KYT_EXPORT RememberedReads {
public:
  struct Read {
    HString value;
    int returnCode = 0;
    KytAPIMessageManipulationReport report;
  };

  // This thread's reads as they may be used now, emptied where what they were read from may
  // have changed; null where none may be used.
  static RememberedReads* now();

  // The read of the part's reference kept before, or null.
  const Read* find(const KytAPIMessageProcessing& processing, const HString& part,
                   const KytAPIFieldReference& reference) const;
  // Keeps a read carried out since now() answered, unless something changed in the meantime.
  void keep(const KytAPIMessageProcessing& processing, const HString& part,
            const KytAPIFieldReference& reference, const HString& value, int returnCode,
            const KytAPIMessageManipulationReport& report);

private:
  struct Kept {
    std::uint64_t epoch = 0;
    const KytAPIMessageProcessing* processing = nullptr;
    HString part;
    KytAPIFieldReference reference;
    Read read;
  };
  // A message's rules read a few dozen items again; an item takes the place its address gives,
  // and the one held there before goes.
  static constexpr std::size_t held = 128;
  static std::size_t placeOf(const KytAPIFieldReference& reference);

  bool sameAsKept() const;

  std::uint64_t run_ = 0;
  std::uint64_t shape_ = 0;
  std::uint64_t writes_ = 0;
  std::uint64_t bindings_ = 0; // the customer library's loads and releases
  // Only the places kept since the run, the shape or the writes last changed hold reads.
  std::uint64_t epoch_ = 0;
  std::array<Kept, held> kept_;
};
