// The one boundary of every C entry: callers written for C cannot take an exception, and one that
// left an entry would unwind through frames that expect none. guardedEntry runs the body and
// turns whatever it throws into the entry's failure code, with the exception's text handed to
// the entry's trace.
#pragma once

#include <kyt/Export.h>

#include <exception>
#include <utility>

// A test program defines this to make an entry's body throw; no program of the system defines
// it, so the boundary costs one test of a null address.
extern "C" KYT_EXPORT __attribute__((weak)) void kytEntryFault(const char* entry);

namespace kyt {

// The text of what was thrown: what() of a standard exception, else a fixed text.
inline const char* thrownText(const std::exception_ptr& thrown) noexcept {
  try {
    std::rethrow_exception(thrown);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
  }
  return "unknown exception";
}

// Runs body() and returns its result; when it throws, report(entry, text) is called and failure
// returned. report must not throw (an exception it raises is dropped).
template <typename R, typename Body, typename Report>
R guardedEntry(const char* entry, R failure, Body&& body, Report&& report) noexcept {
  try {
    if (kytEntryFault != nullptr) kytEntryFault(entry);
    return std::forward<Body>(body)();
  } catch (...) {
    try {
      report(entry, thrownText(std::current_exception()));
    } catch (...) {
    }
  }
  return failure;
}

} // namespace kyt
