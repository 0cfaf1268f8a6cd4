// Small helpers the rules side shares: three-way string order, integer sequences, sorted sets.
// The wait pointer of a frame window is the window layer's (kytsvc/WaitPointer.h).
#pragma once

#include <halden/HString.h>
#include <kyt/Export.h>

#include <set>
#include <vector>

// -1, 0 or 1: bytes as unsigned values, a proper prefix first.
KYT_EXPORT int compare(const HString& a, const HString& b);
// The values in decimal separated by ", ".
KYT_EXPORT HString asString(const std::vector<int>& values);
// Removes from a every element that b also holds.
KYT_EXPORT void uniqueWith(std::set<HString>& a, const std::set<HString>& b);
