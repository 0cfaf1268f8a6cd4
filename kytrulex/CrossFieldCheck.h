// The built-in cross-field check rules: one check object per call, whose methods are the
// numbered rules and which control selects by number. A rule returns 1 when its condition holds
// and 0 when it does not; bad control data, a failed read or a number without a rule raise
// HException with the error text, which the exit turns into its failure.
#pragma once

#include "MessageRules.h"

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

  // Rules by fixed field positions of the network's message types; none takes control data.
  int checkT22T94T95();
  int checkE75();
  int checkE88E89();
  int checkE81MT538();
  int checkAnyDataAreaPresent();

private:
  [[noreturn]] void fail(const HString& text);
  [[noreturn]] void rejectParameters();
  // Reads the item of the working reference; a failed read raises 2146 of kytmp, with the
  // return code and the reference's name, data area and subfield when inserts are wanted.
  void readWorking(KytAPIMessageManipulationReport& report, HString& value, bool inserts = true);
  // Reads or queries the reference through the reader, whose report then tells what was found;
  // one that fails raises 2146 of kytmp with the reference's inserts.
  void read(KytAPIFieldReference& reference, HString& value);
  void query(KytAPIFieldReference& reference);
  [[noreturn]] void failedRead(const KytAPIFieldReference& reference, int returnCode);
  // A rule tied to message types that meets another: 2500 of kytswift with the rule number.
  [[noreturn]] void notThisMessageType();

  int ruleNumber_;
  const KytAPIMessageProcessing& processing_;
  const HString& controlData_;
  const HString& partName_;
  int& returnCode_;
  HString& errorText_;
  KytAPIFieldReference& result_;
  KytAPIFieldReference working_;
  MessageRuleReader reader_;
};
