// The one place where the primitives ask for a numbered text of a text library: the message
// text service of the foundation layer.
#pragma once

#include <halden/HString.h>

#include <array>

using MessageInserts = std::array<HString, 9>;

// Text number of the library file (such as "kytmtg.DLL") with the inserts placed; when it cannot
// be had, the service's fallback that begins "KYT0000E: Unable to load text from resource DLL ".
HString lookupMessageText(unsigned long number, const HString& libraryFile,
                          const MessageInserts& inserts);

inline constexpr const char* missingTextPrefix = "KYT0000E: Unable to load text from resource DLL ";
