// The one-byte options the message and template verbs send as words. A value outside the named
// ones is legal: the verb table gives the word it goes out as, and the start traces show "?".
#pragma once

#include <cstdint>

enum KytAPISelectionModes : std::uint8_t { FIRST = 0, LAST = 1 };
enum KytAPILockOptions : std::uint8_t { LOCK = 0, NOLOCK = 1 };
enum KytAPIMessageRouting : std::uint8_t { ROUTE = 0, NOROUTE = 1 };
enum KytAPIMessagePrintModes : std::uint8_t { QUEUE = 0, MESSAGE = 1 };
enum KytAPIMessageAuthenticationModes : std::uint8_t { AUTHENTICATE = 0, MARKASFAILED = 1 };
