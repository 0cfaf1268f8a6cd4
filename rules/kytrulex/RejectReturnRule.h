// The layout of a reject or return notice in field 72 or 79: the notice and the tag concerned,
// a reason code, the reference of the message concerned, then optional reference, charges and
// text lines in this order. The object lives for one rule call; 1 holds, 0 does not with the
// error text set.
#pragma once

#include <halden/HString.h>

class DXFormat;
class KytAPIMessageProcessing;

class DXRejtRetnX {
public:
  // lines: lineCount texts of at most lineLength characters, entry 0 holding line 1; the field
  // number (72 or 79) is given by the length and count of its lines.
  DXRejtRetnX(const KytAPIMessageProcessing& processing, HString* lines, long fieldNumber,
              HString& errorText, long lineCount, long lineLength);
  int check();

private:
  int checkNotice(DXFormat& format);
  int checkReason(DXFormat& format);
  int checkReference(DXFormat& format);
  int checkDetails(DXFormat& format);
  int fail(int number, std::initializer_list<HString> inserts);

  const KytAPIMessageProcessing& processing_;
  HString* lines_;
  HString& errorText_;
  long lineCount_;
  long lineLength_;
  const HString reasonCodes_;
};
