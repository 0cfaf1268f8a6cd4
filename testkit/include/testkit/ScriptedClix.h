// The stand-in batch companion library (scripted_kytclix.so in the plug-in directory), for tests
// that switch a server to batch connections: link it into a plug-in directory as kytclix.so.
// Its trace function object appends every piece it receives, one a line, to the file named by
// KYT_SCRIPTED_CLIX_LOG.
#pragma once

namespace testkit {

inline constexpr const char* kScriptedClixProgram = "scripted_kytclix";
inline constexpr const char* kScriptedClixLogVariable = "KYT_SCRIPTED_CLIX_LOG";

} // namespace testkit
