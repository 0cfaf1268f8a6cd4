/*
 * Moves texts and failures across the flat call boundary: caller buffers are filled within their
 * stated length, and failed checks are raised for withErrorBuffer to turn into text. A raw handle
 * becomes a reference through liveProcessing, which the message checks then take. They share one
 * process-wide set of handles without a message, written by noteMessageReplaced and read by
 * requireMessage, both under its mutex.
 */
#include "FlatCall.h"

#include "MessageProcessingErrors.h"

#include <kytproc/KytAPIMessageProcessing.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <mutex>
#include <unordered_set>

namespace kytmpapi {

void clearErrorBuffer(char* buffer, uint32_t length) {
  if (buffer && length >= 1) buffer[0] = '\0';
}

void fillErrorBuffer(char* buffer, uint32_t length, const HString& text) {
  if (!buffer || length == 0) return;
  // A 3-character text copies 4 bytes with its NUL into a length of 10, but just its 3 characters
  // into a length of 3.
  std::size_t stored = std::min<std::size_t>(text.length() + 1, length);
  std::memcpy(buffer, text.c_str(), stored);
}

void fillCheckResult(char* buffer, uint32_t* length, const HString& text) {
  if (*length != 0 && buffer) {
    // With *length 6 and the text AB, room is 5: two characters, three blanks, then the NUL;
    // *length becomes 3. Testing for 0 first keeps this subtraction from wrapping.
    std::size_t room = *length - 1;
    std::size_t copied = std::min<std::size_t>(text.length(), room);
    std::memcpy(buffer, text.c_str(), copied);
    std::memset(buffer + copied, ' ', room - copied);
    buffer[room] = '\0';
  }
  *length = static_cast<uint32_t>(text.length() + 1);
}

char* returnedText(const HString& text) {
  char* copy = static_cast<char*>(std::malloc(text.length() + 1));
  if (copy) std::memcpy(copy, text.c_str(), text.length() + 1);
  return copy;
}

KytAPIMessageProcessing& liveProcessing(void* handle) {
  auto* processing = static_cast<KytAPIMessageProcessing*>(handle);
  if (!handle || !KytAPIMessageProcessing::isValidObject(processing))
    kytmpap::raise(notLiveHandle, {}, kytmpap::callerError);
  return *processing;
}

namespace {

// The handles of this process that hold no message; handles on several threads share it.
struct HandlesWithoutMessage {
  std::mutex mutex;
  std::unordered_set<const KytAPIMessageProcessing*> handles;
};

HandlesWithoutMessage& withoutMessage() {
  static HandlesWithoutMessage state;
  return state;
}

} // namespace

void noteMessageReplaced(const KytAPIMessageProcessing& processing, bool held) {
  HandlesWithoutMessage& state = withoutMessage();
  std::lock_guard<std::mutex> lock(state.mutex);
  if (held)
    state.handles.erase(&processing);
  else
    state.handles.insert(&processing);
}

void requireMessage(const KytAPIMessageProcessing& processing) {
  HandlesWithoutMessage& state = withoutMessage();
  std::lock_guard<std::mutex> lock(state.mutex);
  // The set holds just the handles noted without a message, so one that was never noted passes.
  if (state.handles.count(&processing)) kytmpap::raise(noMessageHeld, {}, kytmpap::callerError);
}

void forgetHandle(const KytAPIMessageProcessing& processing) {
  noteMessageReplaced(processing, true);
}

void require(bool given, const char* function) {
  if (!given) kytmpap::raise(missingArgument, {function}, kytmpap::callerError);
}

HString currentFailureText() {
  try {
    // Rethrowing needs an exception being handled; without one the program terminates.
    throw;
  } catch (const std::exception& failure) {
    const char* what = failure.what();
    if (what && *what) return what;
  } catch (...) {
  }
  return failureWithoutText();
}

HString failureWithoutText() { return kytmpap::text(failedWithoutText); }

} // namespace kytmpapi
