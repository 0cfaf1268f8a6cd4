// Identify conditions that look at nothing but the network text at the cursor. Most data areas
// and subfields are told apart by their first characters, and the same few characters come back
// line after line: such a condition's outcome is kept per thread by the characters it reads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

class CCheckList;
class CExpressionList;

namespace kytnet {

// How many characters from the cursor the checks read when each of them is a literal check of
// that many characters of the network text, asked without a condition of its own; npos when any
// check may read more or anything else.
std::size_t textReadBy(const CCheckList& checks);

// The outcome kept for the checks and condition over the characters seen, or null. A cursor
// before the text and one at or past its end both see nothing; beforeText tells them apart.
const int* keptIdentified(const CCheckList& checks, const CExpressionList& condition, int direction,
                          bool beforeText, std::string_view seen);
// Keeps holds for them, unless the rules moved or an exit was asked since the counts watched.
void keepIdentified(const CCheckList& checks, const CExpressionList& condition, int direction,
                    bool beforeText, std::string_view seen, int holds, std::uint64_t watchedLoads,
                    std::uint64_t watchedExitCalls);

} // namespace kytnet
