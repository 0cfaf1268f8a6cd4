// Numbers of the "kytmp" messages that the value checks raise.
#pragma once

namespace kytmp {
inline constexpr int trailingWhiteSpace = 2118;     // no inserts
inline constexpr int amountTooLong = 2161;          // "2", the maximum length
inline constexpr int decimalSeparator = 2162;       // the separator
inline constexpr int thousandsGrouping = 2163;      // the delimiter
inline constexpr int currencyItemMissing = 2164;    // the name of the related data item
inline constexpr int amountDecimals = 2165;         // the maximum number of decimals
inline constexpr int dateTimeInvalid = 2177;        // the format name
inline constexpr int dateTimePartInvalid = 2178;    // start position, end position, format name
inline constexpr int amountCharacter = 2201;        // the notation name
} // namespace kytmp
