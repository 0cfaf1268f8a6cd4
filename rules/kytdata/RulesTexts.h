// Numbers of the message texts that the rules storage raises.
#pragma once

namespace kytmtg {
// Names text numbers as compile-time constants in two namespaces whose values do not overlap, 9172
// to 9213 and 2122 to 2222, so the number alone tells the group.
inline constexpr int applicationListFormat = 9172;
inline constexpr int envelopeTableFormat = 9209;
inline constexpr int envelopeTableOpen = 9211;
inline constexpr int envelopeMessageMissing = 9212;
inline constexpr int envelopeDataEntry = 9213;
} // namespace kytmtg

namespace kytmp {
// Not in numeric order: 2125 is followed by 2160, then 2132, so compare a new number with the
// whole group; the compiler accepts duplicates.
inline constexpr int rulesFileUnreadable = 2125;
inline constexpr int rulesFileLevel = 2160;
inline constexpr int rulesFileDamaged = 2132;
inline constexpr int categoryNotLoaded = 2122;
inline constexpr int newMessageDefaultSetting = 2222;
inline constexpr int screenLayoutMissing = 2124;
inline constexpr int networkTextLeftOver = 2140;
inline constexpr int notDetermined = 2149;
inline constexpr int mappingBackFailed = 2202;
inline constexpr int otherMessageType = 2213;
} // namespace kytmp
