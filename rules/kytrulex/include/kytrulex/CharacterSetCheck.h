// The rule exit of character sets that name an exit number. It has no built-in rule: every exit
// number belongs to the customer exit.
#pragma once

#include <halden/HString.h>
#include <kyt/Export.h>

// 1 with valid set by the customer exit; 0 with errorText set when the customer exit rejected the
// text, is missing, or left the check to a built-in rule (message 2121 naming the exit number).
KYT_EXPORT int KytXCharacterSetCheck(int exitNumber, const HString& controlData,
                                     const HString& text, int& valid, HString& errorText);
