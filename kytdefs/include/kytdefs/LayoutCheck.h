// What the checking walk of a message layout needs of the message and of its caller: the walk's
// address (a stretch's reference name and number, and the repeatable-sequence levels), whether the
// addressed stretch is there, and where checking errors go. The message processing layer answers
// it from its field reference, its message data and its error list.
#pragma once

#include <halden/HSequence.h>
#include <halden/HString.h>
#include <kyt/Export.h>

class KYT_EXPORT LayoutCheck {
public:
  struct Presence {
    int occurrences = 0; // of an addressed repeatable sequence
    bool exists = false; // the occurrence the last level numbers, or the sequence
  };

  virtual ~LayoutCheck();
  // Addresses a stretch: name "rs" or "sequence" and its number, no option, data area or subfield.
  virtual void addressStretch(const HString& name, int number) = 0;
  // The occurrence numbers of the enclosing repeatable sequences, outermost first.
  virtual HSequence<int>& rsLevels() = 0;
  virtual Presence query() const = 0;
  // A checking error for the walk's address as it stands, shown with that address.
  virtual void addError(const HString& text) = 0;
  // Nonzero: absent mandatory data is not reported.
  virtual int mandatoryDataFlag() const = 0;
};
