// What a data operation on a message part reports about the item its field reference addressed:
// presence, counts and bounds, what it created or erased, and the default setting it triggered.
// Members 1-31 are the customer's report; the four default-setting members exist only here.
#pragma once

#include <kytprim/AssignUnlessBothEmpty.h>
#include <kytprim/KytAPICustomerMessageProcessing.h>

#include <halden/HSequence.h>
#include <halden/HString.h>
#include <kyt/Export.h>

// Holds the outcome of an operation as plain values that the code performing it fills in through
// the setters. The inline setters each store one value and adjust no other member, so agreement
// between members, such as a count and its bounds, rests with the caller. A report used for
// another operation needs clear() first, since a setter that is not called leaves the earlier
// value standing. Several operations can be summed up with merge(), and the two map methods
// exchange the result with the customer's structure, which knows nothing of default settings.
class KYT_EXPORT KytAPIMessageManipulationReport {
public:
  // The members start as clear() leaves them.
  KytAPIMessageManipulationReport() = default;
  // The members take their initial values first and the assignment then overwrites them. A member
  // added to the class is therefore copied here only if operator= handles it; otherwise the copy
  // silently keeps the initial value.
  KytAPIMessageManipulationReport(const KytAPIMessageManipulationReport& other) { *this = other; }
  // Declaring the copy operations suppresses the implicit moves, so std::move on a report still
  // copies its strings and its sequence.
  KytAPIMessageManipulationReport& operator=(const KytAPIMessageManipulationReport& other);

  // Everything back to its new value except optionList, which an earlier operation may have set.
  void clear();
  // Whether everything is as clear() leaves it (the option list aside).
  bool isClear() const;
  // ORs what the other operation created, erased and triggered into this report; the status of
  // the addressed item stays this report's.
  void merge(const KytAPIMessageManipulationReport& other);

  // The four default-setting members are lost on this way out: a report with
  // defaultSettingPerformed 1, mapped to the customer and back into a new report, reads 0 there.
  KytAPICustomerMessageProcessing::MessageReport mapReportToCustomer() const;
  // Members 1-31 only; the default-setting members stay.
  KytAPIMessageManipulationReport& mapReportFromCustomer(
      const KytAPICustomerMessageProcessing::MessageReport& customer);

  // The numbering 1-31 follows the order of these accessors, from messagePresent as 1 to
  // maximumDataAreas as 31, with RSNumbers as 23. It does not follow the order in which the
  // members are stored.
  int messagePresent() const { return messagePresent_; }
  void setMessagePresent(int value) { messagePresent_ = value; }
  int sequencePresent() const { return sequencePresent_; }
  void setSequencePresent(int value) { sequencePresent_ = value; }
  int occurrencePresent() const { return occurrencePresent_; }
  void setOccurrencePresent(int value) { occurrencePresent_ = value; }
  int fieldPresent() const { return fieldPresent_; }
  void setFieldPresent(int value) { fieldPresent_ = value; }
  int optionPresent() const { return optionPresent_; }
  void setOptionPresent(int value) { optionPresent_ = value; }
  int dataPresent() const { return dataPresent_; }
  void setDataPresent(int value) { dataPresent_ = value; }
  int dataAreaPresent() const { return dataAreaPresent_; }
  void setDataAreaPresent(int value) { dataAreaPresent_ = value; }
  int subfieldPresent() const { return subfieldPresent_; }
  void setSubfieldPresent(int value) { subfieldPresent_ = value; }
  int dataAreaCreated() const { return dataAreaCreated_; }
  void setDataAreaCreated(int value) { dataAreaCreated_ = value; }
  int dataAreaErased() const { return dataAreaErased_; }
  void setDataAreaErased(int value) { dataAreaErased_ = value; }
  int firstDataAreaCreated() const { return firstDataAreaCreated_; }
  void setFirstDataAreaCreated(int value) { firstDataAreaCreated_ = value; }
  int fieldCreated() const { return fieldCreated_; }
  void setFieldCreated(int value) { fieldCreated_ = value; }
  int fieldErased() const { return fieldErased_; }
  void setFieldErased(int value) { fieldErased_ = value; }
  int lastOccurrenceCreated() const { return lastOccurrenceCreated_; }
  void setLastOccurrenceCreated(int value) { lastOccurrenceCreated_ = value; }
  int lastOccurrenceErased() const { return lastOccurrenceErased_; }
  void setLastOccurrenceErased(int value) { lastOccurrenceErased_ = value; }
  int occurrenceCreated() const { return occurrenceCreated_; }
  void setOccurrenceCreated(int value) { occurrenceCreated_ = value; }
  int occurrenceErased() const { return occurrenceErased_; }
  void setOccurrenceErased(int value) { occurrenceErased_ = value; }
  int optionWritten() const { return optionWritten_; }
  void setOptionWritten(int value) { optionWritten_ = value; }
  int optionErased() const { return optionErased_; }
  void setOptionErased(int value) { optionErased_ = value; }
  int subfieldCreated() const { return subfieldCreated_; }
  void setSubfieldCreated(int value) { subfieldCreated_ = value; }
  int subfieldErased() const { return subfieldErased_; }
  void setSubfieldErased(int value) { subfieldErased_ = value; }
  int sequenceMandatory() const { return sequenceMandatory_; }
  void setSequenceMandatory(int value) { sequenceMandatory_ = value; }
  // The reference is to the member itself, so it shows later changes and must not outlive the
  // report; the string getters below behave the same way.
  const HSequence<int>& RSNumbers() const { return RSNumbers_; }
  void setRSNumbers(const HSequence<int>& numbers);
  int numberOfOccurrences() const { return numberOfOccurrences_; }
  void setNumberOfOccurrences(int value) { numberOfOccurrences_ = value; }
  int minimumOccurrences() const { return minimumOccurrences_; }
  void setMinimumOccurrences(int value) { minimumOccurrences_ = value; }
  int maximumOccurrences() const { return maximumOccurrences_; }
  void setMaximumOccurrences(int value) { maximumOccurrences_ = value; }
  const HString& option() const { return option_; }
  void setOption(const HString& value) { kytprim::assignUnlessBothEmpty(option_, value); }
  const HString& optionList() const { return optionList_; }
  // A list set here outlives clear(), and isClear() ignores it: a report holding nothing but an
  // option list still counts as clear.
  void setOptionList(const HString& value) { kytprim::assignUnlessBothEmpty(optionList_, value); }
  int lastDataArea() const { return lastDataArea_; }
  void setLastDataArea(int value) { lastDataArea_ = value; }
  int lastSubfield() const { return lastSubfield_; }
  void setLastSubfield(int value) { lastSubfield_ = value; }
  int maximumDataAreas() const { return maximumDataAreas_; }
  void setMaximumDataAreas(int value) { maximumDataAreas_ = value; }
  int defaultSettingPerformed() const { return defaultSettingPerformed_; }
  void setDefaultSettingPerformed(int value) { defaultSettingPerformed_ = value; }
  int defaultSettingFailed() const { return defaultSettingFailed_; }
  void setDefaultSettingFailed(int value) { defaultSettingFailed_ = value; }
  // Set independently of defaultSettingFailed, yet part of the clear state: a text left here alone
  // keeps isClear() from being true.
  const HString& defaultSettingErrorText() const { return defaultSettingErrorText_; }
  void setDefaultSettingErrorText(const HString& value) { defaultSettingErrorText_ = value; }
  int defaultSettingRebuild() const { return defaultSettingRebuild_; }
  void setDefaultSettingRebuild(int value) { defaultSettingRebuild_ = value; }

private:
  // The numbers side by side, so that a copy, a clear and the test for it take them as a block.
  int messagePresent_ = 0;
  int sequencePresent_ = 0;
  int occurrencePresent_ = 0;
  int fieldPresent_ = 0;
  int optionPresent_ = 0;
  int dataPresent_ = 0;
  int dataAreaPresent_ = 0;
  int subfieldPresent_ = 0;
  // After a merge, a created and an erased member can both be set: created 1, erased 0 merged with
  // created 0, erased 1 gives 1 and 1. The pair then does not tell which came last.
  int dataAreaCreated_ = 0;
  int dataAreaErased_ = 0;
  int firstDataAreaCreated_ = 0;
  int fieldCreated_ = 0;
  int fieldErased_ = 0;
  int lastOccurrenceCreated_ = 0;
  int lastOccurrenceErased_ = 0;
  int occurrenceCreated_ = 0;
  int occurrenceErased_ = 0;
  int optionWritten_ = 0;
  int optionErased_ = 0;
  int subfieldCreated_ = 0;
  int subfieldErased_ = 0;
  int sequenceMandatory_ = 0;
  int numberOfOccurrences_ = 0;
  int minimumOccurrences_ = 0;
  int maximumOccurrences_ = 0;
  int lastDataArea_ = 0;
  int lastSubfield_ = 0;
  // The one number that does not start as 0, so filling the whole block with zeros would not give
  // the clear state; clear() and isClear() have to treat -1 as its initial value.
  int maximumDataAreas_ = -1;
  int defaultSettingPerformed_ = 0;
  int defaultSettingFailed_ = 0;
  // Last of the 31 numbers in the block. A new number belongs within this run to be covered by the
  // block operations. The first 28 are the customer's, the last three are not, so the block as a
  // whole does not match the customer's report.
  int defaultSettingRebuild_ = 0;
  // From here on the members own storage and need their own assignment and comparison; they must
  // stay outside the block of numbers, because a bytewise copy would leave two reports sharing
  // what one of them releases.
  HSequence<int> RSNumbers_;
  HString option_;
  HString optionList_;
  HString defaultSettingErrorText_;
};
