// Server-log records of the calls into the server library.
#include <kythost/ServerLog.h>

#include <qor/qorcglog.h>

namespace kythost {

void logCallStart(const char* caller, const char* source, int line) {
  QORLog("T4VAD", 46, 0, "KYT", 0, 2, 2, "QORCLAPI", "Client_EXECTRC", caller, source, line,
         "function called by %s\n", caller);
}

void logCallEnd(const char* caller, const char* source, int line, long rc) {
  QORLog("T4VAD", 46, static_cast<int>(rc), "KYT", 0, 2, 2, "QORCLAPI", "Client_EXECTRC", caller,
         source, line, "returned to %s with rc=%d\n", caller, static_cast<int>(rc));
}

// An error record, so that the reason stands in the log whatever its trace level.
void logCallFailure(const char* caller, const char* source, int line, const char* reason) {
  QORLog("T4VAD", 46, 0, "KYT", 0, 2, 1, "QORCLAPI", "Client_EXECTRC", caller, source, line,
         "failed for %s: %s\n", caller, reason);
}

} // namespace kythost
