// The literal table (fixed texts by number) and numbered message texts of the message libraries.
#pragma once

#include <halden/HString.h>
#include <kyt/Export.h>

#include <cstddef>
#include <vector>

KYT_EXPORT HString getLiteral(int number);
KYT_EXPORT std::size_t literalCount();

// Message number of the message library named by its base name ("kytmtg"), with up to nine
// inserts; never fails (falls back to message 2100 of "kytmp", then to literal 1000).
KYT_EXPORT HString getErrorMessage(const HString& library, int number,
                                   const std::vector<HString>& inserts);
KYT_EXPORT HString getErrorMessage(const HString& library, int number);

// Message numbers of "kytmtg" raised by the primitives.
namespace kytmtg {
inline constexpr int formatLevel = 9178;
inline constexpr int arenaExhausted = 9254;
} // namespace kytmtg
