// What every flat processing function shares: the error buffer, the check result, the texts
// returned to the caller, the handle check, and the boundary that keeps exceptions inside.
#pragma once

#include <halden/HString.h>

#include <cstdint>

class KytAPIMessageProcessing;

namespace kytmpapi {

enum Number : int {
  notLiveHandle = 1110,
  noBatchPassword = 1111,
  failedWithoutText = 1112,
  checkFailed = 1113,
  missingArgument = 1115,
  handleNotMade = 1116,
  noMessageHeld = 1117,
  batchLogUnwritable = 1148,
};

// Success: an empty text when there is room for its NUL.
void clearErrorBuffer(char* buffer, uint32_t length);
// Failure: the text and its NUL, cut at the length (then without the NUL).
void fillErrorBuffer(char* buffer, uint32_t length, const HString& text);
// The printed check errors into a buffer of *length bytes, and the size a full copy needs.
void fillCheckResult(char* buffer, uint32_t* length, const HString& text);
// A copy for the caller, allocated with malloc; null when there is no memory.
char* returnedText(const HString& text);

// The live processing object of a handle; raises notLiveHandle for any other value, without
// looking at what it points to.
KytAPIMessageProcessing& liveProcessing(void* handle);

// Each create or map replaces the handle's message; one that fails leaves it none, until a later
// one succeeds. The check, the mapping back and the printing raise noMessageHeld for such a
// handle rather than work on the empty message the failure left.
void noteMessageReplaced(const KytAPIMessageProcessing& processing, bool held);
void requireMessage(const KytAPIMessageProcessing& processing);
// A destroyed handle's address may come back for another one.
void forgetHandle(const KytAPIMessageProcessing& processing);

// Raises missingArgument naming the function when an argument it needs is null.
void require(bool given, const char* function);

// The text of the exception in flight: its first text, or failedWithoutText.
HString currentFailureText();
// A failure always tells the caller something: the text of failedWithoutText.
HString failureWithoutText();

// Runs the work, which returns its result and sets the error text; an exception becomes the
// result 0 with its text, and a failure without a text gets failedWithoutText. The buffer
// follows the error buffer rule.
template <class Work>
int32_t withErrorBuffer(char* buffer, uint32_t length, Work&& work) {
  HString error;
  int32_t result = 0;
  try {
    result = work(error);
  } catch (...) {
    fillErrorBuffer(buffer, length, currentFailureText());
    return 0;
  }
  if (result == 1)
    clearErrorBuffer(buffer, length);
  else
    fillErrorBuffer(buffer, length, error.isEmpty() ? failureWithoutText() : error);
  return result;
}

} // namespace kytmpapi
