// A count of the rule arena's changes, for whatever remembers facts learnt from the rules.
#pragma once

#include <kyt/Export.h>

#include <cstdint>

// Moves whenever a block is set, restored or forgotten and whenever anything is allocated in it,
// so that what was learnt under one count is never trusted under another, even when a new image
// lands at the old address.
KYT_EXPORT std::uint64_t rulesLoadCount();
