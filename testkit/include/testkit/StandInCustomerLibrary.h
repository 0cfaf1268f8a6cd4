// The stand-in customer exit libraries (testkit/standin_kytcust): where each lies, and a scope
// that points the plug-in directory at one of them. The rule exit binding keeps what it loaded
// until it is told to let it go, so the scope releases it at both ends.
#pragma once

#include <testkit/ScopedEnv.h>

#include <cstdlib>
#include <string>

namespace testkit {

inline constexpr const char* kStandInAnswerVariable = "KYT_STANDIN_ANSWER";
// The field name that the stand-in's cross-field exit gives the reference it is handed.
inline constexpr const char* kStandInReferenceVariable = "KYT_STANDIN_REFERENCE";
// How many errors the stand-in's message check adds to the part's list.
inline constexpr const char* kStandInMessageErrorsVariable = "KYT_STANDIN_MESSAGE_ERRORS";

// "full", "partial" (identification, comparison and read only) or "noid" (no identification);
// "unmarked" (the shipped source without the marks of its default exits, so that every exit is
// called) or "changed" (that source with its cross-field and read exits written anew).
inline std::string standInCustomerDirectory(const std::string& kind) {
  const char* build = std::getenv("KYT_TEST_BUILD_DIR");
  return std::string(build ? build : ".") + "/tests/customer-libraries/" + kind;
}

} // namespace testkit
