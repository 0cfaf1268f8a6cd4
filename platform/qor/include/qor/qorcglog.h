/* The server log: one record per call, appended to server.log in the local server directory.
   Records of kind 2 (trace) are written only when server.conf sets trace_level above 0 (read
   once per process); records of other kinds always. */
#pragma once

#include <kyt/Export.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The format is a fixed literal of the caller; values come only as its arguments. */
KYT_EXTERN_C int QORLog(const char* component, int messageNumber, int code, const char* product,
                        int value1, int value2, int kind, const char* library,
                        const char* messageClass, const char* function, const char* sourceFile,
                        int sourceLine, const char* format, ...)
    __attribute__((format(printf, 13, 14)));

#ifdef __cplusplus
}
#endif
