// The flat processing functions of one handle: creating and destroying it, and the message
// operations on it. Each converts its C arguments, calls one operation of the processing object
// and converts the result back; nothing thrown beneath leaves a function.
#include <kytproc/KytMPAPI.h>

#include "BatchLog.h"
#include "FlatCall.h"
#include "MessageProcessingErrors.h"

#include <kytprim/KytAPIMPMessageError.h>
#include <kytproc/KytAPIMPUserExitAnchorList.h>
#include <kytproc/KytAPIMessageProcessing.h>

#include <kytconn/KytAPIServer.h>
#include <kytconn/KytAPIUser.h>
#include <kytcore/KytAPIItemList.h>
#include <kytcore/KytAPIMessage.h>

#include <cstdlib>
#include <memory>

using namespace kytmpapi;

namespace {

// The setting that holds the password batch programs sign on with; there is no built-in one.
constexpr char batchPasswordSetting[] = "KYT_BATCH_PASSWORD";

HString textOf(const char* text) { return text ? HString(text) : HString(); }

HString batchPassword() {
  const char* password = std::getenv(batchPasswordSetting);
  // An unset and an empty setting count alike: both are raised as the caller's error.
  if (!password || !*password)
    kytmpap::raise(noBatchPassword, {batchPasswordSetting}, kytmpap::callerError);
  return password;
}

// What a handle owns besides its processing object, until the processing object holds it.
struct HandleParts {
  // Members are destroyed in reverse order, so on a failure the user goes before the server it was
  // built on. Keep the server declared first.
  std::unique_ptr<KytAPIServer> server;
  std::unique_ptr<KytAPIUser> user;
  std::unique_ptr<KytAPIMPUserExitAnchorList> anchors;

  KytMPAPIHandle processingOn(void* workingStorage) {
    anchors = std::make_unique<KytAPIMPUserExitAnchorList>();
    // The constructor gets plain pointers while the parts still own the objects: if it throws, the
    // parts delete them. Only after it has succeeded do the releases pass ownership to the handle,
    // for KytMPAPIDestroy to end.
    auto* processing =
        new KytAPIMessageProcessing(workingStorage, server.get(), user.get(), anchors.get());
    server.release();
    user.release();
    anchors.release();
    return processing;
  }
};

// Runs a create or a map, which replaces the handle's message: only one that succeeds leaves one.
template <class Work>
int32_t replacingMessage(KytAPIMessageProcessing& processing, Work&& work) {
  int32_t result = 0;
  try {
    result = work();
  } catch (...) {
    noteMessageReplaced(processing, false);
    throw;
  }
  // Only 1 counts as success. A result of 4 from KytMPAPIMapMessageFromNet, though not zero, marks
  // the handle as having no message and is returned unchanged.
  noteMessageReplaced(processing, result == 1);
  return result;
}

} // namespace

KytMPAPIHandle KytMPAPICreate(void* workingStorage, const char* userId) {
  try {
    // Read before anything is built: without the setting, no server object is made or attached.
    HString password = batchPassword();
    HandleParts parts;
    parts.server = std::make_unique<KytAPIServer>("NodeName", "ApplName");
    parts.server->attach();
    parts.server->type();
    parts.user = std::make_unique<KytAPIUser>(parts.server.get());
    parts.user->signOnId(textOf(userId), password, "");
    parts.user->name();
    return parts.processingOn(workingStorage);
  } catch (...) {
    // There is no error buffer: the reason goes to the batch log. What the parts made is gone.
    logHandleNotMade(textOf(userId), currentFailureText());
    return nullptr;
  }
}

// Unlike KytMPAPICreate, no sign-on takes place, so neither a user id nor the password setting is
// needed, and the reason for a failure goes to the caller's buffer instead of the batch log.
KytMPAPIHandle KytMPAPICreateForLocalBatch(void* workingStorage, char* errorText,
                                           uint32_t errorLength) {
  try {
    HandleParts parts;
    parts.server = std::make_unique<KytAPIServer>("NODE", "APPL");
    parts.server->setConnectionForBatch(1);
    parts.server->attach();
    parts.server->type();
    parts.user = std::make_unique<KytAPIUser>(parts.server.get());
    KytMPAPIHandle handle = parts.processingOn(workingStorage);
    // Cleared once the handle exists, so that text left in the buffer by an earlier call is not
    // taken for a failure.
    clearErrorBuffer(errorText, errorLength);
    return handle;
  } catch (...) {
    fillErrorBuffer(errorText, errorLength, currentFailureText());
    return nullptr;
  }
}

void KytMPAPIDestroy(KytMPAPIHandle handle) {
  try {
    if (!handle) return;
    KytAPIMessageProcessing& processing = liveProcessing(handle);
    // The anchor list, user and server were released to the handle by processingOn, so they are
    // deleted here. The list is ended before it is deleted, and the user goes before the server it
    // was built on.
    if (KytAPIMPUserExitAnchorList* anchors = processing.userExitAnchorList()) {
      anchors->terminateAnchorList();
      delete anchors;
    }
    delete processing.user();
    delete processing.server();
    // Taken out of the live handles before the memory goes, so that a lookup cannot return a
    // deleted object.
    forgetHandle(processing);
    delete &processing;
  } catch (...) {
    // A handle that is not live is left alone.
  }
}

int32_t KytMPAPICreateMessage(KytMPAPIHandle handle, const char* category, const char* messageType,
                              const char* version, const char* release, char* errorText,
                              uint32_t errorLength, const char* relatedData) {
  return withErrorBuffer(errorText, errorLength, [&](HString& error) {
    KytAPIMessageProcessing& processing = liveProcessing(handle);
    return replacingMessage(processing, [&] {
      return processing.createMessage(textOf(category), textOf(messageType), textOf(version),
                                      textOf(release), error, textOf(relatedData), nullptr);
    });
  });
}

int32_t KytMPAPIMapFromNet(KytMPAPIHandle handle, const char* networkText, const char* networkName,
                           char* errorText, uint32_t errorLength) {
  return withErrorBuffer(errorText, errorLength, [&](HString& error) {
    KytAPIMessageProcessing& processing = liveProcessing(handle);
    return replacingMessage(processing, [&] {
      // The name goes before the text here, the reverse of their order in the flat function. Both
      // are HString, so swapping them would still compile.
      return processing.mapMessagePartFromNet(KytAPIMessageProcessing::bodyPart,
                                              textOf(networkName), textOf(networkText), error,
                                              nullptr);
    });
  });
}

int32_t KytMPAPIMapToNet(KytMPAPIHandle handle, const char* networkName, char** networkText,
                         char* errorText, uint32_t errorLength) {
  return withErrorBuffer(errorText, errorLength, [&](HString& error) {
    // Checked before the mapping, so a caller without a place for the result fails before any work
    // is done. *networkText is written only on success; after a 0 or an exception it keeps its old
    // value.
    require(networkText != nullptr, "KytMPAPIMapToNet");
    KytAPIMessageProcessing& processing = liveProcessing(handle);
    requireMessage(processing);
    HString text;
    if (!processing.mapMessagePartToNet(KytAPIMessageProcessing::bodyPart, textOf(networkName),
                                        text, error, nullptr))
      return 0;
    char* copy = returnedText(text);
    if (!copy) throw std::bad_alloc();
    *networkText = copy;
    return 1;
  });
}

int32_t KytMPAPIMapMessageFromNet(KytMPAPIHandle handle, const KytMPAPINetMessage* message,
                                  char* errorText, uint32_t errorLength) {
  return withErrorBuffer(errorText, errorLength, [&](HString& error) {
    KytAPIMessageProcessing& processing = liveProcessing(handle);
    require(message != nullptr, "KytMPAPIMapMessageFromNet");
    KytAPIMessage host("", "", KytAPIItemList(), "", "", "");
    // A length only says whether its part is present: textOf gets the pointer alone, so a body
    // given with length 5 is taken up to its terminating null, not cut at 5 characters. Length 0
    // leaves the part out, even with text behind the pointer.
    if (message->bodyLength > 0) host.setBody(textOf(message->body));
    if (message->relatedDataLength > 0) host.setRelatedData(textOf(message->relatedData));
    for (auto [length, text] : {std::pair{message->firstEnvelopeLength, message->firstEnvelope},
                                std::pair{message->secondEnvelopeLength, message->secondEnvelope}})
      if (length > 0) {
        HString envelope = textOf(text);
        host.setEnvelope(&envelope);
      }
    // A refused mapping gives 4, not 0, so callers must test for 1 rather than for nonzero.
    return replacingMessage(
        processing, [&] { return processing.mapFromKytAPIMessage(host, error, nullptr) ? 1 : 4; });
  });
}

// Every path returns 0, so the outcome is read from *errorLength: 0 after a passed check,
// otherwise what fillCheckResult makes of it. Without that pointer nothing is checked.
int32_t KytMPAPICheckMessage(KytMPAPIHandle handle, char* errorText, uint32_t* errorLength) {
  if (!errorLength) return 0;
  try {
    KytAPIMessageProcessing& processing = liveProcessing(handle);
    requireMessage(processing);
    KytAPIMPMessageErrorList errors;
    int checked = processing.checkMessagePart(KytAPIMessageProcessing::bodyPart, errors, nullptr);
    // Both tests are needed: errors in the list count even when the check returns nonzero, and a
    // check that returns zero with an empty list has failed too.
    if (checked && errors.isEmpty()) {
      *errorLength = 0;
      return 0;
    }
    HString printed;
    errors.print(printed);
    // A check that failed without naming an error still failed.
    if (printed.isEmpty()) printed = kytmpap::text(checkFailed);
    fillCheckResult(errorText, errorLength, printed);
  } catch (...) {
    fillCheckResult(errorText, errorLength, currentFailureText());
  }
  return 0;
}

int32_t KytMPAPIPrint(KytMPAPIHandle handle, const char* printText, int16_t printOption,
                      char** printout, char* errorText, uint32_t errorLength) {
  return withErrorBuffer(errorText, errorLength, [&](HString&) {
    require(printout != nullptr, "KytMPAPIPrint");
    KytAPIMessageProcessing& processing = liveProcessing(handle);
    requireMessage(processing);
    HString text;
    // No result is tested here: unless something throws, the call ends in 1, whereas
    // KytMPAPIPrintMessage also returns 0 when printMessage does.
    processing.printMessagePart(KytAPIMessageProcessing::bodyPart, text, printOption,
                                textOf(printText), nullptr);
    char* copy = returnedText(text);
    if (!copy) throw std::bad_alloc();
    *printout = copy;
    return 1;
  });
}

int32_t KytMPAPIPrintMessage(KytMPAPIHandle handle, char** printout, int16_t printOption,
                             int16_t bodyAsNetworkText, const char* networkTextHeading,
                             int16_t paginate, uint32_t linesPerPage, const char* title,
                             const char* printText, const char* firstHeader,
                             const char* secondHeader, char* errorText, uint32_t errorLength) {
  return withErrorBuffer(errorText, errorLength, [&](HString& error) {
    require(printout != nullptr, "KytMPAPIPrintMessage");
    KytAPIMessageProcessing& processing = liveProcessing(handle);
    requireMessage(processing);
    HString text;
    if (!processing.printMessage(text, error, printOption, bodyAsNetworkText,
                                 textOf(networkTextHeading), paginate, linesPerPage, textOf(title),
                                 textOf(printText), textOf(firstHeader), textOf(secondHeader),
                                 nullptr))
      return 0;
    char* copy = returnedText(text);
    if (!copy) throw std::bad_alloc();
    *printout = copy;
    return 1;
  });
}

void* KytMPAPIWorkingStorageAddress(KytMPAPIHandle handle) {
  try {
    return liveProcessing(handle).workingStorageAddress();
  } catch (...) {
    return nullptr;
  }
}

// std::free ignores null and otherwise needs memory from malloc or its relatives, so texts handed
// out for release here must be allocated that way, not with new[].
void KytMPAPIFree(void* text) { std::free(text); }
