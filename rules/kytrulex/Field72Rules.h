// The code-word layout of field 72: every non-empty line opens with a code word of 1 to 8
// letters and digits or with the continuation "//". The straight-through variant allows no
// reject or return notice, the code word INS at most once with a bank identifier code, and no
// /OCMT/ anywhere, also when split over two lines. Each object lives for one rule call on the
// caller's six lines; 1 holds, 0 does not with the error text set.
#pragma once

#include <halden/HString.h>

class DXFormat;
class KytAPIMessageProcessing;

class DXFld72 {
public:
  DXFld72(const KytAPIMessageProcessing& processing, HString* lines, HString& errorText);
  int check();

private:
  const KytAPIMessageProcessing& processing_;
  HString* lines_;
  HString& errorText_;
};

class DXFld72_STP {
public:
  DXFld72_STP(const KytAPIMessageProcessing& processing, HString* lines, HString& errorText);
  int check();

private:
  const KytAPIMessageProcessing& processing_;
  HString* lines_;
  HString& errorText_;
};
