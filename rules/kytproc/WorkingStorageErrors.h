// The numbered failures of the working storage operations ("kytmpap_"), raised as the processing
// object's errors are.
#pragma once

#include "MessageProcessingErrors.h"

namespace kytmpap {
inline constexpr int signaturesDiffer = 1004;
inline constexpr int loadIntoBlockFailed = 1013;
inline constexpr int endOfBlockFailed = 1014;
inline constexpr int sectionSetUpFailed = 1015;
inline constexpr int sectionEndFailed = 1016;
inline constexpr int storageTooSmall = 1017;
inline constexpr int signatureFailed = 1092;
inline constexpr int signatureCheckFailed = 1093;
inline constexpr int sectionViewFailed = 1100;
inline constexpr int sectionCreateFailed = 1101;
inline constexpr int sectionInvalidParameter = 1102;
inline constexpr int sectionNoKey = 1103;
inline constexpr int rulesFileNotOpened = 1104;
inline constexpr int sectionStillUsed = 1105;
} // namespace kytmpap
