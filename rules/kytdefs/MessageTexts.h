// Numbers of the message texts that the message definitions raise.
#pragma once

namespace kytmtg {
inline constexpr int messageTableCode = 9175;
inline constexpr int messageTableOpen = 9179;
inline constexpr int messageTableFormat = 9180;
inline constexpr int baseCategoryOpen = 9193;
inline constexpr int baseMessageMissing = 9194;
inline constexpr int baseCategoryLoading = 9195;
} // namespace kytmtg

namespace kytmp {
inline constexpr int occurrenceMissing = 2111;
inline constexpr int versionWithoutRelease = 2120;
inline constexpr int categoryNotLoaded = 2122;
inline constexpr int messageTypeMissing = 2123;
inline constexpr int networkIdMissing = 2127;
inline constexpr int sequenceMissing = 2193;
} // namespace kytmp
