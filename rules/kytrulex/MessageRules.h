// The built-in message rules of the message check exit, and the reads they share: each rule
// reads further data of the part through the live processing object with a report of its own
// and appends its findings to the part's error list.
#pragma once

#include <kytprim/KytAPIFieldReference.h>
#include <kytprim/KytAPIMessageManipulationReport.h>

#include <halden/HSequence.h>
#include <halden/HString.h>
#include <kyt/Export.h>

class KytAPIMessageProcessing;
class KytAPIMPMessageErrorList;

// Reads and queries of one rule through the processing object, each filling the one report.
class MessageRuleReader {
public:
  MessageRuleReader(const KytAPIMessageProcessing& mp, const HString& partName)
      : mp_(mp), partName_(partName) {}

  // Nonzero when the read was carried out; a processing object that is not live reads nothing.
  int read(KytAPIFieldReference& reference, HString& value);
  // The letter option of the reference's field (read with option 1, the option put back to 0).
  int readLetterOption(KytAPIFieldReference& reference, HString& letter);
  int query(KytAPIFieldReference& reference);
  // The occurrences of repeatable sequence `sequence` within the enclosing occurrences: a query
  // of "rs" with those levels and 1; a failed query counts none.
  int occurrences(int sequence, const HSequence<int>& enclosing = HSequence<int>());

  const KytAPIMessageManipulationReport& report() const { return report_; }
  int returnCode() const { return returnCode_; }
  const KytAPIMessageProcessing& processing() const { return mp_; }
  const HString& partName() const { return partName_; }

private:
  const KytAPIMessageProcessing& mp_;
  const HString& partName_;
  KytAPIMessageManipulationReport report_;
  int returnCode_ = 0;
};

// Leading blanks, an optional sign, then the digits up to the first other character; 0 without
// digits ("574I" gives 574).
KYT_EXPORT long leadingNumber(const HString& text);

// The statement balance rule of message types 608, 940, 950, 970 and 972: opening balance plus
// the statement lines must equal the closing balance (kytswift 2512 at the closing balance's
// amount). A missing or unreadable mark or amount ends the rule silently.
KYT_EXPORT void KytXMessageCheckSW62(const KytAPIMessageProcessing& mp, const HString& partName,
                                     KytAPIMPMessageErrorList& errors, const long messageType);

// The legacy-currency rule: an amount in a currency replaced by the euro (or joining it later)
// whose date lies in or after the currency's cut-off year (kytswift 2645); a failed read is
// kytmp 2146 at the reference read.
KYT_EXPORT void KytXMessageCheckE76(const KytAPIMessageProcessing& mp, const HString& partName,
                                    KytAPIMPMessageErrorList& errors, const long messageType);
// One currency and date pair. An empty currency or date text is read through its reference
// (with the option letters and qualifier as conditions); a given one is taken as it is. The year
// stands at yearPosition of the date text: 1 for YYMMDD, 3 for YYYYMMDD.
KYT_EXPORT void KytXMessageCheckE76DependentSubfields(
    const KytAPIMessageProcessing& mp, const HString& partName, KytAPIMPMessageErrorList& errors,
    KytAPIFieldReference& currencyReference, KytAPIFieldReference& dateReference,
    const long yearPosition, HString& currency, HString& date, const HString& currencyOptions,
    const HString& dateOptions, const HString& currencyQualifier, const HString& dateQualifier);
// Searches the occurrences of the reference's field, its innermost level, for the one whose
// qualifier (subfield 1) is `qualifier` under one of the option letters (any when empty): 1 with
// the value and the reference left on that occurrence; 0 when none is, or a read failed.
KYT_EXPORT int KytXMessageCheckE76DetermineGenFieldValue(const KytAPIMessageProcessing& mp,
                                                         const HString& partName,
                                                         KytAPIMPMessageErrorList& errors,
                                                         KytAPIFieldReference& reference,
                                                         HString& value, const HString& qualifier,
                                                         const HString& optionLetters);
