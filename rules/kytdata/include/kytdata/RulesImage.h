// The load-time check of a rules image: the root and everything reached from it.
#pragma once

#include <kyt/Export.h>

#include <cstddef>

class CRules;

// True when every reference reached from root lands inside the length bytes that start at root,
// on room for an object of the kind its holder expects, and every list and text lies inside them;
// else false with the lowest offset from root of a place found wrong. The image is only read.
KYT_EXPORT bool verifyRulesImage(const CRules& root, std::size_t length, std::size_t& badOffset);
