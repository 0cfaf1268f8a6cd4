// The built-in cross-field check rules: one check object per call, whose methods are the
// numbered rules and which control selects by number. A rule returns 1 when its condition holds
// and 0 when it does not; bad control data, a failed read or a number without a rule raise
// HException with the error text, which the exit turns into its failure.
#pragma once

#include "MessageRules.h"

#include <kytprim/DeferredText.h>
#include <kytprim/KytAPIFieldReference.h>
#include <kytprim/KytAPIMessageManipulationReport.h>

#include <halden/HSequence.h>
#include <halden/HString.h>

#include <memory>
#include <vector>

class KytAPIMessageProcessing;

class DXCrossFieldCheck {
public:
  // The working reference starts as a copy of the result reference, the field a failure points
  // to; the rules set the result reference where their failures are to point.
  DXCrossFieldCheck(int ruleNumber, const HString& controlData,
                    const KytAPIMessageProcessing& processing, const HString& partName,
                    int& returnCode, DeferredText& errorText, KytAPIFieldReference& result);

  // The rule of the number; a number without a rule raises 2155 of kytmp.
  int control();

  // Rules by fixed field positions of the network's message types; none takes control data.
  int checkT22T94T95();
  int checkE75();
  int checkE88E89();
  int checkE81MT538();
  int checkCodewordCombinations();
  int checkAnyInRSEquals();
  int checkNestedRSPresent();
  int checkGenericField();
  int checkSubfieldsInRS();
  int checkQualifierOrder();
  int checkSeqPresentInNumOcc();
  int checkSubSeqPresentInNumOcc();
  int checkAnyDataAreaPresent();
  int checkGenericCodewordCombinations();

  // Whether the repeatable sequence rsNumber has an occurrence below the working reference's
  // levels, searched depth first through the occurrences of the enclosing ones (outermost
  // first). The working reference keeps the levels of the path where it was found.
  int checkNestedRSPresentQueryRS(int rsNumber, const HSequence<int>& enclosingRSNumbers);

private:
  struct GenericFieldRule;
  // The control data of a generic field rule as read before from the same text, or read now;
  // control data that do not make such a rule raise the invalid-parameters text.
  std::shared_ptr<const GenericFieldRule> genericFieldRule();
  GenericFieldRule readGenericFieldRule();

  // The lines of the control data, as split before from the same text or split now.
  const std::vector<HString>& controlLines();

  [[noreturn]] void fail(const HString& text);
  // The text is the invalid-parameters text followed by the addition.
  [[noreturn]] void rejectParameters(const HString& addition = HString());
  // Reads the item of the working reference; a failed read raises 2146 of kytmp, with the
  // return code and the reference's name, data area and subfield when inserts are wanted.
  void readWorking(KytAPIMessageManipulationReport& report, HString& value, bool inserts = true);
  // A read or query of the reference; a failed one raises 2146 of kytmp with the return code and
  // the reference's name, data area and subfield.
  void readAt(KytAPIFieldReference& reference, KytAPIMessageManipulationReport& report,
              HString& value);
  void queryAt(KytAPIFieldReference& reference, KytAPIMessageManipulationReport& report);
  // Nonzero when the access was carried out; the return code tells why not. A read made before in
  // the same check run answers again where nothing can have changed it.
  int tryRead(KytAPIFieldReference& reference, KytAPIMessageManipulationReport& report,
              HString& value, int& returnCode);
  int tryQuery(KytAPIFieldReference& reference, KytAPIMessageManipulationReport& report,
               int& returnCode);
  [[noreturn]] void failedAccess(int returnCode, const KytAPIFieldReference& reference);
  // Aims the working reference at an item, option 0.
  void aimWorking(const HString& name, int position, int dataArea, const HString& subfield);
  // The occurrences of the enclosing repeatable sequence rs, queried (data area 1, no subfield)
  // with the result reference at it; a failed query raises 2146.
  int enclosingOccurrences(int rs, KytAPIMessageManipulationReport& report);
  // Whether the field of the working reference, in its occurrence, has one of the letter options
  // (read through option 1); any field does when there are none.
  bool hasOneOfTheOptions(const HString& options, KytAPIMessageManipulationReport& report);
  // The occurrence walk over the repeatable sequence one level below the working reference's
  // levels: each visit runs with n = 1, 2, ... as the last level, which is removed after it. The
  // limit is given, or else the occurrence count that the report holds after the visit of
  // occurrence 1, which is therefore always made. A visit returns false to end the walk. Returns
  // the limit.
  template <class Visit>
  int walkOccurrences(const KytAPIMessageManipulationReport& report, Visit&& visit,
                      int limit = -1);
  // Reads or queries the reference through the reader, whose report then tells what was found;
  // one that fails raises 2146 of kytmp with the reference's inserts.
  void read(KytAPIFieldReference& reference, HString& value);
  void query(KytAPIFieldReference& reference);
  // A rule tied to message types that meets another: 2500 of kytswift with the rule number.
  [[noreturn]] void notThisMessageType();

  int ruleNumber_;
  const KytAPIMessageProcessing& processing_;
  const HString& controlData_;
  const HString& partName_;
  int& returnCode_;
  DeferredText& errorText_;
  KytAPIFieldReference& result_;
  KytAPIFieldReference working_;
  MessageRuleReader reader_;
  std::shared_ptr<const std::vector<HString>> lines_;
};

// Here, so that each rule's visit is called straight: the walks run per field occurrence.
template <class Visit>
int DXCrossFieldCheck::walkOccurrences(const KytAPIMessageManipulationReport& report,
                                       Visit&& visit, int limit) {
  const bool counted = limit < 0;
  if (counted) limit = 1;
  HSequence<int>& levels = working_.RSLevel();
  for (int n = 1; n <= limit; ++n) {
    levels.add(n);
    const bool goOn = visit(n);
    if (n == 1 && counted) limit = report.numberOfOccurrences();
    levels.removeLast();
    if (!goOn) break;
  }
  return limit;
}
