// How the controller's operations report what escapes them: one HException with text 2040 of
// "kytmpeu_" and the number of the place as its insert.
#pragma once

#include <halden/HException.h>
#include <halden/HString.h>

#include <vector>

namespace kytedit {

inline constexpr const char* editorMessages = "kytmpeu_";
inline constexpr int internalError = 2040;

// A numbered text of "kytmpeu_" as an exception.
HException editorException(int number, const std::vector<HString>& inserts = {});
[[noreturn]] void throwEditorException(int number, const std::vector<HString>& inserts = {});
[[noreturn]] void throwInternalError(const HString& insert);

// Runs work; whatever escapes it becomes the internal error with the insert.
template <class Work> auto guardedOperation(int insert, Work&& work) -> decltype(work()) {
  try {
    return work();
  } catch (...) {
    throwInternalError(HString(insert));
  }
}

} // namespace kytedit
