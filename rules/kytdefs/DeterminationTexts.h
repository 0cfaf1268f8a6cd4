// Numbers of the message texts that message determination raises.
#pragma once

namespace kytmp {
inline constexpr int determinationStartBeforeText = 2218;
inline constexpr int determinationEndBeforeStart = 2219;
inline constexpr int determinationResultMissing = 2220;
inline constexpr int determinationEndlessProgram = 2246;
inline constexpr int determinationCutTooLong = 2248;
} // namespace kytmp

namespace kytmtg {
inline constexpr int determinationTableFormat = 9255;
inline constexpr int determinationTableOpen = 9281;
} // namespace kytmtg
