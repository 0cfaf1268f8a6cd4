// The test of a date, time or calendar code in one of the 28 fixed formats, offered without a
// check object to the subfield check rules. The date and time check kind adds its record here.
#pragma once

#include <halden/HString.h>
#include <kyt/Export.h>

class KYT_EXPORT CCheckDateTime {
public:
  static constexpr int formatCount = 28;

  // 1 when the value is valid for the format code (0 to 27), else 0. A code outside that range
  // accepts every value.
  static int checkADateTime(HString value, int formatCode);

  // The format's name for messages ("hhmm"); empty for a code outside 0 to 27.
  static HString formatName(int formatCode);
};
