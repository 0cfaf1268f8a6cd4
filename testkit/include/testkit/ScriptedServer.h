// The scripted server program (scripted_kytasi.so in the plug-in directory): a kytasi that
// answers request texts from a table, for tests that run a whole connection in one process.
//
// The table is read at every connect indication from the file named by KYT_SCRIPTED_REPLIES,
// or is the built-in one (every request echoed) when the variable is unset. One entry a line:
// the request text, a TAB, the reply; "#" starts a comment line; "\n", "\t" and "\\" are
// escapes. The request "*" matches any request without an entry of its own; "@connect" and
// "@disconnect" are the entries of those indications. Replies beginning with "@" are actions:
//   @echo       the request itself
//   @size N     N bytes of the repeated digits "0123456789"
//   @fail N     store N through rc and fill the EI_A (error type 14, RC N)
//   @spoil T    reply T, but move the connection's security index, so that the reply's
//               authentication value no longer matches
// A request without an entry fails with 2 (exceptional condition).
#pragma once

#include <cstdint>

namespace testkit {

inline constexpr const char* kScriptedProgram = "scripted_kytasi";
inline constexpr const char* kScriptedNoEntryProgram = "scripted_noentry";
inline constexpr const char* kScriptedRepliesVariable = "KYT_SCRIPTED_REPLIES";
// The sign-on key bytes the program stores in asl_correlation bytes 1 and 2 at connect.
inline constexpr uint8_t kScriptedKey1 = 0x5A;
inline constexpr uint8_t kScriptedKey2 = 0xA5;

} // namespace testkit
