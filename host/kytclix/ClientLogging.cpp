// The batch companion's set-up entry and its trace sink to the server log.
#include "KytXVTTraceFunction.h"

#include <kytclix/KytXVTClientLogging.h>

#include <kytcore/KytAPILog.h>
#include <kytcore/KytAPITrace.h>

#include <kyt/Export.h>
#include <qor/qorcglog.h>

KYT_EXTERN_C void setXVTClientLogging(const char* textDirectory, int16_t exceptionLogging) {
  try {
    HException::setTraceFunction(&KytXVTTraceFunctionObject::KytXVTTraceFn);
    KytAPILog::setClientNlsDir(HString(textDirectory ? textDirectory : ""));
    KytAPILog::setClientLogging();
    if (exceptionLogging == 1) {
      KytAPILog::setExceptionLogging(1);
      KytAPITrace::setXVTTraceLogFunction(&kytXVTTraceLog);
      return;
    }
    KytAPILog::setExceptionLogging(0);
    KytAPITrace::setXVTTraceLogFunction(nullptr);
  } catch (...) {
    // nothing crosses the C entry
  }
}

KYT_EXTERN_C void kytXVTTraceLog(char* text) {
  QORLog("T4VAD", 46, 0, "XXX", 0, 2, 2, "KYT.....", "", "", "", 0, "%s", text ? text : "");
}
