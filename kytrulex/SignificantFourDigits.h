// The reference code of a rate for the common reference (field 22): its four rightmost digits
// after every non-digit and the trailing zeros are dropped, left-padded with "0".
#pragma once

#include <halden/HString.h>

HString significantFourDigits(const HString& rate);
