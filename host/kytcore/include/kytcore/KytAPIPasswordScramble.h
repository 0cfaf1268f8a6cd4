// The scramble of sign-on passwords with the two key bytes of a connection: the client's
// encrypt and the server program's decrypt, its exact inverse. Both sides must use these
// constants; they are chosen so that every scrambled value fits the digit count that the width
// limit gives, for every byte and every pair of non-zero key bytes.
#pragma once

#include <halden/HString.h>
#include <kyt/Export.h>

namespace KytAPIPasswordScramble {
// The phase bound: phases run 0, 1, ..., P, P - 1, ..., 1, 0, 1, ...
inline constexpr int P = 4;
// The width factor of the width limit.
inline constexpr int M = 1275;

// The width limit of a key pair; it does not depend on the text.
KYT_EXPORT double widthLimit(const char firstKey, const char secondKey);
// The number of hexadecimal digits that double2hex writes for a limit.
KYT_EXPORT int digitCount(const double limit);
// The scrambled value of one byte at one phase (k1 not 0).
KYT_EXPORT double scrambleValue(unsigned char x, const char firstKey, const char secondKey,
                                int phase);
// The phase after p, and the direction after it.
KYT_EXPORT int nextPhase(int phase, bool& goingUp);
} // namespace KytAPIPasswordScramble

// Capital hexadecimal digits of value, as many as the limit gives; digits beyond them are dropped.
KYT_EXPORT HString double2hex(const double value, const double limit);
// The value of a hexadecimal text; a character that is not a hexadecimal digit counts as 0.
KYT_EXPORT double hex2double(const HString& text);
// The client's scramble: the text unchanged when the first key byte is 0.
KYT_EXPORT HString encrypt(const HString& text, const char firstKey, const char secondKey);
// The server's unscramble, the inverse of encrypt with the same key bytes.
KYT_EXPORT HString decrypt(const HString& text, const char firstKey, const char secondKey);
