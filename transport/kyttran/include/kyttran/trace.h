// The transport's own trace file: time-stamped lines, hexadecimal dumps of PDUs and
// application data with the sign-on data masked, the environment lines, and the file
// routines that the modules use.
#pragma once

#include <kyttran/areas.h>

#include <stddef.h>
#include <stdio.h>

#ifdef __cplusplus
#include <string>
extern "C" {
#endif

/* Trace levels. */
#define KYTT_TRACE_NONE '0'
#define KYTT_TRACE_SERVICE '1'
#define KYTT_TRACE_PDU '2'
#define KYTT_TRACE_DATA '3'

#define KYTT_DUMP_LINE_SIZE 60
#define KYTT_DUMP_LIMIT 1024

typedef struct KYTTFILE {
  FILE* stream;
} KYTTFILE;

KYT_EXTERN_C void kyttfprintf(FILE* stream, const char* format, ...)
    __attribute__((format(printf, 2, 3)));
KYT_EXTERN_C KYTTFILE* kyttfopen(const char* name, const char* mode);
KYT_EXTERN_C void kyttfprintf2(KYTTFILE* file, const char* format, ...)
    __attribute__((format(printf, 2, 3)));
KYT_EXTERN_C int kyttfflush(KYTTFILE* file);
KYT_EXTERN_C int kyttfclose(KYTTFILE* file);

/* One dump line of up to 16 bytes into line (KYTT_DUMP_LINE_SIZE characters and a NUL). */
KYT_EXTERN_C void kyttfxc(char* line, const void* data, size_t length);
KYT_EXTERN_C void kytttd(FILE* stream, const void* data, size_t length, const char* tag);
KYT_EXTERN_C void kytttpe(const void* de, SPPA* sppa, const char* tag);
KYT_EXTERN_C void kytttad(DBD* dbd, SPPA* sppa, const char* tag);
KYT_EXTERN_C void kytthpw(char* text);
KYT_EXTERN_C void kyttgev(const char* tag);

#ifdef __cplusplus
}

namespace kyttran {

// Sign-on masking over length bytes (kytthpw over a NUL-terminated text).
KYT_EXPORT void maskSignOn(char* text, size_t length);

// The trace file path for a connection: trace_dir (empty means the current directory) with a
// separator, the first 8 characters of informal_name (or "kyttso") and ".NNN" with the first
// number 0..999 whose file does not exist; 999 when all exist.
KYT_EXPORT std::string traceFilePath(const char* traceDir, const char* informalName);
// Creates the trace file of traceFilePath (mode 0600, a new file); .999 is replaced only when it
// is a plain file of this user, never through a link. nullptr when it cannot be had.
KYT_EXPORT FILE* openTraceFile(const char* traceDir, const char* informalName,
                               std::string* path = nullptr);

// The local date and time in the C runtime's "%c" form, independent of the process locale.
KYT_EXPORT std::string localDateTime();

// The lines written at connect after the file is opened: the process start line, the
// environment lines (level '3') or their suppression note, and the connection parameters.
KYT_EXPORT void traceProcessStart(FILE* stream, const SPPA& sppa);
KYT_EXPORT void traceConnectParameters(FILE* stream, const SPPA& sppa);

// Names of the codes in the connection parameter lines.
KYT_EXPORT const char* localSysTypeName(char code);
KYT_EXPORT const char* serverSysTypeName(char code);
KYT_EXPORT const char* connectionTypeName(char code);

} // namespace kyttran
#endif
