/* The entries of the batch companion plug-in kytclix.so, looked up by these names: the set-up of
 * a batch program's logging, the trace sink that writes trace texts to the server log, and the
 * exception trace function object (an HException::TraceFn) under the name "KytXVTTraceFn". */
#pragma once

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Installs the companion's exception trace function and the client's logging with the text
 * directory; exceptionLogging 1 sends exception and trace records to the server log, any other
 * value prints exception pieces on standard output and gives trace records back to the API log. */
void setXVTClientLogging(const char* textDirectory, int16_t exceptionLogging);
typedef void (*SetXVTClientLoggingFunction)(const char*, int16_t);

/* Writes one finished trace text, unchanged, as a trace record of the server log. */
void kytXVTTraceLog(char* text);
typedef void (*KytXVTTraceLogFunction)(char*);

#ifdef __cplusplus
}
#endif
