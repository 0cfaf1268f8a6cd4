/*
 * Sets up a user exit for a server, runs it, and reduces the outcome to 1 for success or 0 for
 * failure. The library follows from the server's type, and the exit id is set only when there is a
 * library. A failed run comes back as a returned text or as an exception; a communication failure
 * goes to the client services, taken from the window handler or else from a shared fallback.
 */
#include <kytrulex/KytMuxRetrieveServerData.h>
#include <kytrulex/TaggedExitText.h>

#include <kytproc/KytAPIActivityWindowRunner.h>
#include <kytproc/KytAPIMessageWindows.h>
#include <kytproc/KytAPIProcessingAccess.h>
#include <kytproc/KytAPIUserExitRun.h>

#include <kytconn/KytAPIServer.h>
#include <kytconn/KytAPIUserExit.h>
#include <kytcore/KytAPIException.h>

#include <halden/HException.h>

KytMuxClientServices::~KytMuxClientServices() = default;

HString KytMuxClientServices::exceptionText(const HException& failure) { return failure.what(); }

void KytMuxClientServices::showCommunicationError(const KytAPICommError& failure) {
  KytAPICommError logged(failure);
  logged.logExceptionData();
}

void KytMuxClientServices::leaveMessageLoop() {}

KytMuxClientServices& KytMuxClientServices::of(const KytAPIProcessingAccess* access) {
  // One fallback serves all callers whose window handler gives no services, so it must stay free
  // of per-call state.
  static KytMuxClientServices fallback;
  KytMuxClientServices* given = access ? access->windowHandler().clientServices() : nullptr;
  return given ? *given : fallback;
}

void prepareServerRequest(KytAPIUserExit& userExit, KytAPIServer* server, const HString& exitId,
                          const HString& inputData) {
  // Without a server there is no type, so no library: execute() refuses the request.
  HString library = tagged::userExitLibrary(server ? server->type() : '\0');
  userExit.setId(library.isEmpty() ? HString() : exitId);
  userExit.setUserLib(library);
  userExit.setInputData(inputData);
}

int KytMuxRetrieveServerData(KytAPIServer* server, KytAPIUserExit* userExit,
                             HString& activityText, HString& errorText,
                             const KytAPIMessageProcessing& processing,
                             KytAPIActivityWindowRunner* owner) {
  KytAPIProcessingAccess* access = liveProcessingObjects().find(&processing);
  KytMuxClientServices& services = KytMuxClientServices::of(access);
  // Fixed before the run, so a window that opens during it does not change whether errorText is
  // filled. Without an owner, or with its window open already, a returned failure shows only as 0.
  const bool windowed = owner && !owner->activityWindowOpen();
  try {
    HString failure = runUserExit(access, owner, *userExit, activityText);
    if (windowed) errorText = failure;
    return failure.isEmpty() ? 1 : 0;
  } catch (const KytAPICommError& failure) {
    services.showCommunicationError(failure);
    try {
      if (server) server->setForceDetach(1).detach();
    } catch (const HException&) {
      // The connection is gone already; the client ends either way.
    }
    services.leaveMessageLoop();
    return 0;
  } catch (const HException& failure) {
    errorText = services.exceptionText(failure);
    return 0;
  }
}
