// The built-in cross-field check rules: one check object per call, whose methods are the
// numbered rules and which control selects by number. A rule returns 1 when its condition holds
// and 0 when it does not; bad control data, a failed read or a number without a rule raise
// HException with the error text, which the exit turns into its failure.
#pragma once

#include <kytproc/KytAPIFieldReference.h>

#include <halden/HString.h>

class KytAPIMessageManipulationReport;
class KytAPIMessageProcessing;

class DXCrossFieldCheck {
public:
  // The working reference starts as a copy of the result reference, the field a failure points
  // to; the rules set the result reference where their failures are to point.
  DXCrossFieldCheck(int ruleNumber, const HString& controlData,
                    const KytAPIMessageProcessing& processing, const HString& partName,
                    int& returnCode, HString& errorText, KytAPIFieldReference& result);

  // The rule of the number; a number without a rule raises 2155 of kytmp.
  int control();

  int checkAnyDataAreaPresent();

private:
  [[noreturn]] void fail(const HString& text);
  [[noreturn]] void rejectParameters();
  // Reads the item of the working reference; a failed read raises 2146 of kytmp, with the
  // return code and the reference's name, data area and subfield when inserts are wanted.
  void readWorking(KytAPIMessageManipulationReport& report, HString& value, bool inserts = true);

  int ruleNumber_;
  const KytAPIMessageProcessing& processing_;
  const HString& controlData_;
  const HString& partName_;
  int& returnCode_;
  HString& errorText_;
  // Aimed by the rules over sequences and code words, which are not built yet.
  [[maybe_unused]] KytAPIFieldReference& result_;
  KytAPIFieldReference working_;
};
