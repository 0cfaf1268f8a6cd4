// The rule exit that decides whether a value keyed again agrees with the value the message
// holds. Its one built-in rule, exit 11, compares two amounts as texts after dropping blanks,
// signs and the zeros at both ends; no number is parsed.
#pragma once

#include <halden/HString.h>
#include <kyt/Export.h>

// 1 with equal set (1 agree, 0 differ); 0 with errorText set when the customer exit failed or
// the exit number has no rule (message 2154 of kytmp naming it; equal untouched).
KYT_EXPORT int KytXComparison(int exitNumber, const HString& controlData, const HString& first,
                              const HString& second, int& equal, HString& errorText);

// Comparison 11: 1 when the values agree, 0 when they differ.
KYT_EXPORT int compare11(const HString& first, const HString& second);
