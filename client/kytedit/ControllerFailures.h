// How the controller's operations report what escapes them: one HException with text 2040 of
// "kytmpeu_" and the number of the place as its insert.
#pragma once

#include <halden/HException.h>
#include <halden/HString.h>

#include <vector>

class HFrameWindow;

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

// Runs work; what escapes it is shown as the internal error with the insert, logged first and
// owned by owner. False when it failed.
template <class Controller, class Work>
bool shownOnFailure(Controller& controller, int insert, HFrameWindow* owner, Work&& work) {
  try {
    work();
    return true;
  } catch (...) {
    HException failure = editorException(internalError, {HString(insert)});
    controller.logAndShowException(failure, owner);
    return false;
  }
}

} // namespace kytedit
