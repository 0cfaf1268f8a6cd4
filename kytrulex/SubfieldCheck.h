// The built-in subfield check rules: one check object per call, whose methods are the numbered
// rules and which control selects by number. A rule returns 1 when the subfield holds (also when
// it does not apply) and 0 when it does not; a rule that cannot go on raises HException with
// the error text.
#pragma once

#include <halden/HString.h>

class DXSubfieldCheck {
public:
  // The rules built in judge the value by the control data alone; the rules that read the
  // qualifier tables or further data of the part will take the processing object, the part name
  // and the reference.
  DXSubfieldCheck(int ruleNumber, const HString& controlData, HString value, HString& errorText);

  // The rule of the number; a number without a rule fails with 2156 of kytmp.
  int control();

  int checkBlankLine();
  int checkAllBlanks();
  int checkSW41D();
  int checkEnvironment();

private:
  int ruleNumber_;
  const HString& controlData_;
  HString value_;
  HString& errorText_;
};
