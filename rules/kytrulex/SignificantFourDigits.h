// The parts of the common reference (field 22). The reference code of a rate: its four
// rightmost digits after every non-digit and the trailing zeros are dropped, left-padded with
// "0".
#pragma once

#include <halden/HString.h>
#include <kyt/Export.h>

KYT_EXPORT HString significantFourDigits(const HString& rate);

// A party part: the bank and location codes of a 12-character address (characters 1 to 4 and
// 7 and 8; blanks beyond a shorter one).
HString partyCode(const HString& address);
