// The exit usage report of a rules load: every rule exit a definition names, once.
#pragma once

#include <kyt/Export.h>

class DClientRules;

// Literal numbers of the exit kinds, the first key of their report lines.
namespace exitKind {
inline constexpr int edit = 391;
inline constexpr int expansion = 392;
inline constexpr int promptUserWindow = 395;
} // namespace exitKind

// Adds the line (literal text of kind, exit number as five digits) unless an equal one is there.
KYT_EXPORT void recordExitUsage(DClientRules& rules, int kindLiteral, int exitNumber);
