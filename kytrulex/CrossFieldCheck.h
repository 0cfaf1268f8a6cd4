// The built-in cross-field check rules: one check object per call, whose methods are the
// numbered rules and which control selects by number. A rule returns 1 when its condition holds
// and 0 when it does not; bad control data, a failed read or a number without a rule raise
// HException with the error text, which the exit turns into its failure.
#pragma once

#include <kytproc/KytAPIFieldReference.h>

#include <halden/HString.h>

class KytAPIMessageProcessing;

class DXCrossFieldCheck {
public:
  // The working reference starts as a copy of the field a failure points to; the rule built in
  // leaves that field as the caller gave it.
  DXCrossFieldCheck(int ruleNumber, const HString& controlData,
                    const KytAPIMessageProcessing& processing, const HString& partName,
                    HString& errorText, const KytAPIFieldReference& result);

  int control();

  int checkAnyDataAreaPresent();

private:
  [[noreturn]] void fail(const HString& text);
  [[noreturn]] void rejectParameters();

  int ruleNumber_;
  const HString& controlData_;
  const KytAPIMessageProcessing& processing_;
  const HString& partName_;
  HString& errorText_;
  KytAPIFieldReference working_;
};
