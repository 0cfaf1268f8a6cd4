// Starting and ending the library for a connection, and the server check.
#include "../common/ServerDir.h"
#include "Remembered.h"
#include "Seed.h"
#include "Server.h"
#include "Store.h"

#include <qor/qorclapi.h>

using namespace qor;

static void endSession(Server& s) {
  if (s.session == 0) return;
  try {
    Statement(s.db, "DELETE FROM sessions WHERE id = ?").bind(1, s.session).run();
  } catch (const StoreError&) {
    // the session dies with its process anyway (endDeadSessions)
  }
  s.session = 0;
  s.user.clear();
}

static std::int32_t startServer() {
  Server& s = server();
  startFailure().clear();
  callFailure().clear();
  // The start reads the time-out anew, as every open of the store does.
  CallDeadline deadline(readStoreBusyTimeout());
  if (!s.mutex.lockUntil(CallDeadline::current())) {
    // Another thread's call holds the library, waiting for the store.
    startFailure() = storeBusyText(serverDirectory() + "qorstore.db");
    return XKD_RC_BUSY;
  }
  std::lock_guard lock(s.mutex, std::adopt_lock);
  if (s.db) return XKD_RC_OK;
  if (!ensureServerDirectory(&startFailure())) return XKD_RC_NOT_PREPARED;
  try {
    sqlite3* db = nullptr;
    std::int32_t rc = prepareStore(serverDirectory() + "qorstore.db", db);
    if (rc == XKD_RC_NOT_PREPARED)
      startFailure() = "no seed file or no KYT_SAMPLE_PASSWORD setting for a new store";
    if (rc != XKD_RC_OK) return rc;
    // What processes that went without signing off left behind goes now, with their locks.
    try {
      Transaction t(db);
      endDeadSessions(db);
      t.commit();
    } catch (const StoreError& e) {
      startFailure() = e.what();
      closeStore(db);
      return dynamic_cast<const StoreBusy*>(&e) ? XKD_RC_BUSY : XKD_RC_STORAGE;
    }
    s.db = db;
    return XKD_RC_OK;
  } catch (const StoreBusy& e) {
    startFailure() = e.what();
    return XKD_RC_BUSY;
  } catch (const StoreError& e) {
    startFailure() = e.what();
    return XKD_RC_STORAGE;
  }
}

static std::int32_t stopServer() {
  Server& s = server();
  std::lock_guard lock(s.mutex);
  if (!s.db) return XKD_RC_NOT_STARTED;
  endSession(s);
  closeStore(s.db);
  s.db = nullptr;
  return XKD_RC_OK;
}

KYT_EXTERN_C int32_t XKDInitServer(void) { return startServer(); }

// A local batch connection runs in the client's own process: the same start.
KYT_EXTERN_C int32_t XKDBeginUserExitExecution(void) { return startServer(); }

KYT_EXTERN_C const char* XKDGetStartError(void) { return startFailure().c_str(); }

KYT_EXTERN_C const char* XKDGetStoreError(void) { return callFailure().c_str(); }

KYT_EXTERN_C int32_t XKDTermServer(void) { return stopServer(); }

KYT_EXTERN_C int32_t XKDEndUserExitExecution(void) { return stopServer(); }

KYT_EXTERN_C int32_t XKDCheckServer(void) {
  static Remembered<bool> found; // the session's row, as long as the store did not change
  return signedOnCall([](Server& s) -> std::int32_t {
    bool& there = found.current(s);
    if (!there) {
      Statement q(s.db, "SELECT COUNT(*) FROM sessions WHERE id = ?");
      q.bind(1, s.session);
      there = q.step() && q.integer(0) == 1;
    }
    return there ? XKD_RC_OK : XKD_RC_NOT_SIGNED_ON;
  });
}

namespace qor {
void endSignedOnSession(Server& s) { endSession(s); }
} // namespace qor
