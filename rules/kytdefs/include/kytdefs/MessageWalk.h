// What the walks of a message layout need of the message and of their caller: the walk's address
// (a stretch's reference name and number, and the repeatable-sequence levels), whether the
// addressed stretch is there, where checking errors go and how default setting rules are applied
// at the address. The message processing layer answers it from its field reference, its message
// data, its error list and the default setting service.
#pragma once

#include <halden/HSequence.h>
#include <halden/HString.h>
#include <kyt/Export.h>

#include <memory>

class CBufferPairList;
struct CheckContext;
class DRetypeList;
class KytAPIFieldReference;
class KytAPIMPMessageErrorList;

class KYT_EXPORT MessageWalk {
public:
  struct Presence {
    int occurrences = 0; // of an addressed repeatable sequence
    bool exists = false; // the occurrence the last level numbers, or the sequence
  };

  virtual ~MessageWalk();
  // Addresses a stretch: name "rs" or "sequence" and its number, no option, data area or subfield.
  virtual void addressStretch(const HString& name, int number) = 0;
  // The occurrence numbers of the enclosing repeatable sequences, outermost first.
  virtual HSequence<int>& rsLevels() = 0;
  virtual Presence query() const = 0;
  // A checking error for the walk's address as it stands, shown with that address.
  virtual void addError(const HString& text) = 0;
  // Nonzero: absent mandatory data is not reported.
  virtual int mandatoryDataFlag() const = 0;
  // Applies the default setting groups that the pairs name at the walk's address: 1, or 0 with
  // the error text set.
  virtual int applyDefaultSetting(const CBufferPairList& rules, HString& error) = 0;
  // The same at a field's own reference (a field entry's rules). A walk without a field
  // reference never reaches a field entry, so by default nothing is applied.
  virtual int applyDefaultSettingAt(const CBufferPairList& rules,
                                    const KytAPIFieldReference& reference, HString& error);

  // What the field and imbedded message entries work on directly: the walk's field reference,
  // the message data with the access that answers for it, and the error list. A walk without
  // reference or errors passes those entries over; one without message data answers as without.
  virtual KytAPIFieldReference* fieldReference() { return nullptr; }
  virtual CheckContext checkContext() const;
  virtual KytAPIMPMessageErrorList* errorList() { return nullptr; }
  // Where the retype walk's field entries add what is to be keyed again; none outside that walk.
  virtual DRetypeList* retypeList() { return nullptr; }
  // Nonzero: imbedded messages are checked without their cross-field checks.
  virtual int crossFieldFlag() const { return 0; }
  // A walk like this one over reference (an imbedded message's own), with the same data, errors
  // and services; null when this walk cannot make one.
  virtual std::unique_ptr<MessageWalk> nestedWalk(KytAPIFieldReference& reference,
                                                  int mandatoryDataFlag);
};
