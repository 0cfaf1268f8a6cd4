// The letter options that the cross-field rules of one check run read, kept per field occurrence
// with the report of the read: the rules of a message test the options of the same few fields
// over and over. They are kept only within one check run, while the shipped customer exits are
// bound and untraced (a customer's read exit and a traced run see every read), and only while no
// data tree has been written, erased or changed its shape since they were read.
#pragma once

#include <kytprim/KytAPIFieldReference.h>
#include <kytprim/KytAPIMessageManipulationReport.h>

#include <halden/HString.h>

#include <array>
#include <cstddef>
#include <cstdint>

class KytAPIMessageProcessing;

class RememberedLetterOptions {
public:
  struct Read {
    HString option;
    KytAPIMessageManipulationReport report;
  };

  // This thread's options as they may be used now, emptied where what they were read from may
  // have changed; null where none may be used.
  static RememberedLetterOptions* now();

  // The read of option 1 at the part's reference kept before, or null.
  const Read* find(const KytAPIMessageProcessing& processing, const HString& part,
                   const KytAPIFieldReference& reference) const;
  // Keeps a read made since now() answered, unless something changed in the meantime.
  void keep(const KytAPIMessageProcessing& processing, const HString& part,
            const KytAPIFieldReference& reference, const HString& option,
            const KytAPIMessageManipulationReport& report);

private:
  struct Kept {
    const KytAPIMessageProcessing* processing = nullptr;
    HString part;
    KytAPIFieldReference reference;
    Read read;
  };
  // A message's rules test a handful of fields; beyond that the oldest goes.
  static constexpr std::size_t held = 16;

  bool sameAsKept() const;
  void stamp();

  std::uint64_t run_ = 0;
  std::uint64_t shape_ = 0;
  std::uint64_t writes_ = 0;
  std::array<Kept, held> kept_;
  std::size_t count_ = 0;
  std::size_t next_ = 0;
};
