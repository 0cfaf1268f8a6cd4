// The manipulation report: clearing, merging the reports of several writes, the customer form.
#include <kytprim/KytAPIMessageManipulationReport.h>

#include <kytprim/AssignUnlessBothEmpty.h>

#include <kytprim/CustomerForms.h>

using Report = KytAPIMessageManipulationReport;
using CustomerReport = KytAPICustomerMessageProcessing::MessageReport;
using kytprim::assignUnlessBothEmpty;

// Records what an operation on a message found and changed, as integer flags, counts and texts. A
// report is emptied with clear, filled, and can then take in the reports of further writes through
// merge, which gathers the changes but leaves this report's findings alone. isClear tests exactly
// the members that clear resets, so the two have to be changed together. Assignment and the two
// customer mappings also list members one by one, and a new member has to be added to each of them
// that concerns it.
Report& Report::operator=(const Report& other) {
  if (this == &other) return *this;
  messagePresent_ = other.messagePresent_;
  sequencePresent_ = other.sequencePresent_;
  occurrencePresent_ = other.occurrencePresent_;
  fieldPresent_ = other.fieldPresent_;
  optionPresent_ = other.optionPresent_;
  dataPresent_ = other.dataPresent_;
  dataAreaPresent_ = other.dataAreaPresent_;
  subfieldPresent_ = other.subfieldPresent_;
  dataAreaCreated_ = other.dataAreaCreated_;
  dataAreaErased_ = other.dataAreaErased_;
  firstDataAreaCreated_ = other.firstDataAreaCreated_;
  fieldCreated_ = other.fieldCreated_;
  fieldErased_ = other.fieldErased_;
  lastOccurrenceCreated_ = other.lastOccurrenceCreated_;
  lastOccurrenceErased_ = other.lastOccurrenceErased_;
  occurrenceCreated_ = other.occurrenceCreated_;
  occurrenceErased_ = other.occurrenceErased_;
  optionWritten_ = other.optionWritten_;
  optionErased_ = other.optionErased_;
  subfieldCreated_ = other.subfieldCreated_;
  subfieldErased_ = other.subfieldErased_;
  sequenceMandatory_ = other.sequenceMandatory_;
  numberOfOccurrences_ = other.numberOfOccurrences_;
  minimumOccurrences_ = other.minimumOccurrences_;
  maximumOccurrences_ = other.maximumOccurrences_;
  lastDataArea_ = other.lastDataArea_;
  lastSubfield_ = other.lastSubfield_;
  maximumDataAreas_ = other.maximumDataAreas_;
  defaultSettingPerformed_ = other.defaultSettingPerformed_;
  defaultSettingFailed_ = other.defaultSettingFailed_;
  defaultSettingRebuild_ = other.defaultSettingRebuild_;
  // Sequences and texts go through the helper because they are often empty on both sides, in which
  // case there is nothing to copy.
  assignUnlessBothEmpty(RSNumbers_, other.RSNumbers_);
  assignUnlessBothEmpty(option_, other.option_);
  assignUnlessBothEmpty(optionList_, other.optionList_);
  assignUnlessBothEmpty(defaultSettingErrorText_, other.defaultSettingErrorText_);
  return *this;
}

void Report::clear() {
  messagePresent_ = 0;
  sequencePresent_ = 0;
  occurrencePresent_ = 0;
  fieldPresent_ = 0;
  optionPresent_ = 0;
  dataPresent_ = 0;
  dataAreaPresent_ = 0;
  subfieldPresent_ = 0;
  dataAreaCreated_ = 0;
  dataAreaErased_ = 0;
  firstDataAreaCreated_ = 0;
  fieldCreated_ = 0;
  fieldErased_ = 0;
  lastOccurrenceCreated_ = 0;
  lastOccurrenceErased_ = 0;
  occurrenceCreated_ = 0;
  occurrenceErased_ = 0;
  optionWritten_ = 0;
  optionErased_ = 0;
  subfieldCreated_ = 0;
  subfieldErased_ = 0;
  sequenceMandatory_ = 0;
  numberOfOccurrences_ = 0;
  minimumOccurrences_ = 0;
  maximumOccurrences_ = 0;
  lastDataArea_ = 0;
  lastSubfield_ = 0;
  defaultSettingPerformed_ = 0;
  defaultSettingFailed_ = 0;
  defaultSettingRebuild_ = 0;
  // The empty value is -1 here, not 0, and isClear compares with the same number. Changing it in
  // one place alone would make a freshly cleared report count as used.
  maximumDataAreas_ = -1;
  // Emptied in place: a report renewed per read keeps its texts' room.
  option_.std().clear();
  defaultSettingErrorText_.std().clear();
  RSNumbers_.removeAll();
}

// A bitwise OR is zero only when all its operands are zero, so one test covers the whole group. A
// sum would not do, since 2 and -2 would cancel out.
bool Report::isClear() const {
  const int flags = messagePresent_ | sequencePresent_ | occurrencePresent_ | fieldPresent_ |
                    optionPresent_ | dataPresent_ | dataAreaPresent_ | subfieldPresent_ |
                    dataAreaCreated_ | dataAreaErased_ | firstDataAreaCreated_ | fieldCreated_ |
                    fieldErased_ | lastOccurrenceCreated_ | lastOccurrenceErased_ |
                    occurrenceCreated_ | occurrenceErased_ | optionWritten_ | optionErased_ |
                    subfieldCreated_ | subfieldErased_ | sequenceMandatory_ | numberOfOccurrences_ |
                    minimumOccurrences_ | maximumOccurrences_ | lastDataArea_ | lastSubfield_ |
                    defaultSettingPerformed_ | defaultSettingFailed_ | defaultSettingRebuild_;
  // maximumDataAreas_ is tested apart from the others because its empty value of -1 would make the
  // OR non-zero.
  return flags == 0 && maximumDataAreas_ == -1 && option_.isEmpty() &&
         defaultSettingErrorText_.isEmpty() && RSNumbers_.isEmpty();
}

// Passing the report's own sequence changes nothing, because the addresses are compared first.
void Report::setRSNumbers(const HSequence<int>& numbers) {
  // Assigned in place: the numbers' room is kept from one operation to the next. Most items lie in
  // no repeatable sequence, so both are mostly empty.
  if (&numbers != &RSNumbers_) assignUnlessBothEmpty(RSNumbers_, numbers);
}

// Adds the changes made by another write to this report. Flags for things created, erased or
// written and for default setting are combined, so a flag once set stays set. Presence flags, RS
// numbers, occurrence counts, limits and the option are not touched and go on describing this
// report's own operation.
void Report::merge(const Report& other) {
  // The first failure's text is kept: it is taken only while this report has no failure yet.
  if (!defaultSettingFailed_ && other.defaultSettingFailed_)
    defaultSettingErrorText_ = other.defaultSettingErrorText_;
  // The logical OR also normalizes: whatever non-zero value either side holds, the result is 1.
  dataAreaCreated_ = dataAreaCreated_ || other.dataAreaCreated_;
  dataAreaErased_ = dataAreaErased_ || other.dataAreaErased_;
  firstDataAreaCreated_ = firstDataAreaCreated_ || other.firstDataAreaCreated_;
  fieldCreated_ = fieldCreated_ || other.fieldCreated_;
  fieldErased_ = fieldErased_ || other.fieldErased_;
  lastOccurrenceCreated_ = lastOccurrenceCreated_ || other.lastOccurrenceCreated_;
  lastOccurrenceErased_ = lastOccurrenceErased_ || other.lastOccurrenceErased_;
  occurrenceCreated_ = occurrenceCreated_ || other.occurrenceCreated_;
  occurrenceErased_ = occurrenceErased_ || other.occurrenceErased_;
  optionWritten_ = optionWritten_ || other.optionWritten_;
  optionErased_ = optionErased_ || other.optionErased_;
  subfieldCreated_ = subfieldCreated_ || other.subfieldCreated_;
  subfieldErased_ = subfieldErased_ || other.subfieldErased_;
  defaultSettingPerformed_ = defaultSettingPerformed_ || other.defaultSettingPerformed_;
  // Has to come after the error text is chosen above. Were the flag combined first, this report
  // would already seem to have failed and the first failure's text would be lost. Merging a
  // success, then a failure with text "x", then one with text "y" leaves "x" in place.
  defaultSettingFailed_ = defaultSettingFailed_ || other.defaultSettingFailed_;
  defaultSettingRebuild_ = defaultSettingRebuild_ || other.defaultSettingRebuild_;
}

// Builds a new customer report on each call; a caller that already holds one can hand it to
// assignCustomerForm and have it overwritten instead.
CustomerReport Report::mapReportToCustomer() const {
  CustomerReport customer;
  assignCustomerForm(*this, customer);
  return customer;
}

// Works through the report's public getters and overwrites the members of an existing customer
// report. The default-setting flags and their error text are not passed on, so they cannot be
// recovered from the customer form.
void assignCustomerForm(const Report& report, CustomerReport& customer) {
  customer.messagePresent = report.messagePresent();
  customer.sequencePresent = report.sequencePresent();
  customer.occurrencePresent = report.occurrencePresent();
  customer.fieldPresent = report.fieldPresent();
  customer.optionPresent = report.optionPresent();
  customer.dataPresent = report.dataPresent();
  customer.dataAreaPresent = report.dataAreaPresent();
  customer.subfieldPresent = report.subfieldPresent();
  customer.dataAreaCreated = report.dataAreaCreated();
  customer.dataAreaErased = report.dataAreaErased();
  customer.firstDataAreaCreated = report.firstDataAreaCreated();
  customer.fieldCreated = report.fieldCreated();
  customer.fieldErased = report.fieldErased();
  customer.lastOccurrenceCreated = report.lastOccurrenceCreated();
  customer.lastOccurrenceErased = report.lastOccurrenceErased();
  customer.occurrenceCreated = report.occurrenceCreated();
  customer.occurrenceErased = report.occurrenceErased();
  customer.optionWritten = report.optionWritten();
  customer.optionErased = report.optionErased();
  customer.subfieldCreated = report.subfieldCreated();
  customer.subfieldErased = report.subfieldErased();
  customer.sequenceMandatory = report.sequenceMandatory();
  // Assigned into the existing sequence, so a customer report that is used again can keep the room
  // it has.
  assignUnlessBothEmpty(customer.RSNumbers, report.RSNumbers());
  customer.numberOfOccurrences = report.numberOfOccurrences();
  customer.minimumOccurrences = report.minimumOccurrences();
  customer.maximumOccurrences = report.maximumOccurrences();
  assignUnlessBothEmpty(customer.option, report.option());
  assignUnlessBothEmpty(customer.optionList, report.optionList());
  customer.lastDataArea = report.lastDataArea();
  customer.lastSubfield = report.lastSubfield();
  // The -1 of a cleared report is handed over without translation, so a reader of the customer
  // form has to expect it beside real counts.
  customer.maximumDataAreas = report.maximumDataAreas();
}

// The counterpart of assignCustomerForm. Since the customer form brings no default-setting
// results, those members keep what they held before; a report that is used again needs clear first
// if old results must not survive.
Report& Report::mapReportFromCustomer(const CustomerReport& customer) {
  messagePresent_ = customer.messagePresent;
  sequencePresent_ = customer.sequencePresent;
  occurrencePresent_ = customer.occurrencePresent;
  fieldPresent_ = customer.fieldPresent;
  optionPresent_ = customer.optionPresent;
  dataPresent_ = customer.dataPresent;
  dataAreaPresent_ = customer.dataAreaPresent;
  subfieldPresent_ = customer.subfieldPresent;
  dataAreaCreated_ = customer.dataAreaCreated;
  dataAreaErased_ = customer.dataAreaErased;
  firstDataAreaCreated_ = customer.firstDataAreaCreated;
  fieldCreated_ = customer.fieldCreated;
  fieldErased_ = customer.fieldErased;
  lastOccurrenceCreated_ = customer.lastOccurrenceCreated;
  lastOccurrenceErased_ = customer.lastOccurrenceErased;
  occurrenceCreated_ = customer.occurrenceCreated;
  occurrenceErased_ = customer.occurrenceErased;
  optionWritten_ = customer.optionWritten;
  optionErased_ = customer.optionErased;
  subfieldCreated_ = customer.subfieldCreated;
  subfieldErased_ = customer.subfieldErased;
  sequenceMandatory_ = customer.sequenceMandatory;
  // Goes through the setter to share its in-place assignment.
  setRSNumbers(customer.RSNumbers);
  numberOfOccurrences_ = customer.numberOfOccurrences;
  minimumOccurrences_ = customer.minimumOccurrences;
  maximumOccurrences_ = customer.maximumOccurrences;
  option_ = customer.option;
  optionList_ = customer.optionList;
  lastDataArea_ = customer.lastDataArea;
  lastSubfield_ = customer.lastSubfield;
  maximumDataAreas_ = customer.maximumDataAreas;
  return *this;
}
