/* The flat processing functions: message processing for batch programs, without windows and
 * without the library's classes. Plain C, so that C programs include it as it is.
 *
 * Order of use: set up the rules working storage (in the program's own memory or in the shared
 * rules section), create a handle on it, create or map, check, map back and print messages
 * through the handle, destroy the handle, free every returned text with KytMPAPIFree, end the
 * working storage.
 *
 * Error buffer (errorText, errorLength): on success its first byte becomes NUL (when the length
 * is at least 1). On failure the error text and one NUL are copied from the start, at most
 * errorLength bytes: a buffer shorter than the text gets exactly errorLength bytes of the text
 * and NO terminating NUL. Callers use the length, never a NUL they did not make room for.
 *
 * Returned texts (the network text of KytMPAPIMapToNet, the printouts) are allocated for the
 * caller, stored only on success, and released with KytMPAPIFree.
 *
 * A handle that is not live (never created, or destroyed) is refused with an error, never used.
 * The single-part functions work on the message body. Each create or map replaces the handle's
 * message; after one that failed the handle holds none, and the check, the mapping back and the
 * printing refuse it (text 1117) until a create or map succeeds. No function lets an exception
 * out.
 *
 * Threads: one handle is used by one thread at a time; different handles may be used on
 * different threads at once, over one working storage (the rules are only read). Set up the
 * working storage before the threads start and end it after the last handle is destroyed: the
 * shared rules section refuses to end while a handle of this process still uses it. */
#ifndef KYTPROC_KYTMPAPI_H
#define KYTPROC_KYTMPAPI_H

#include <kyt/Export.h>

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef void* KytMPAPIHandle;

/* A whole host message. A length greater than 0 says that its text is given; each text is
 * read up to its NUL. */
typedef struct KytMPAPINetMessage {
  int32_t bodyLength;
  int32_t relatedDataLength;
  int32_t firstEnvelopeLength;
  int32_t secondEnvelopeLength;
  const char* body;
  const char* relatedData;
  const char* firstEnvelope;
  const char* secondEnvelope;
} KytMPAPINetMessage;

/* Signs on with the user ID and the installation's batch sign-on password (the setting
 * KYT_BATCH_PASSWORD); null when any step fails. */
KYT_EXPORT KytMPAPIHandle KytMPAPICreate(void* workingStorage, const char* userId);
/* Over a batch connection to the local server program in this process; no sign-on. */
KYT_EXPORT KytMPAPIHandle KytMPAPICreateForLocalBatch(void* workingStorage, char* errorText,
                                                      uint32_t errorLength);
/* Releases the handle with its server, user and exit anchor list; null is ignored. */
KYT_EXPORT void KytMPAPIDestroy(KytMPAPIHandle handle);

/* 1 created, 0 failed. */
KYT_EXPORT int32_t KytMPAPICreateMessage(KytMPAPIHandle handle, const char* category,
                                         const char* messageType, const char* version,
                                         const char* release, char* errorText, uint32_t errorLength,
                                         const char* relatedData);
/* An empty network name selects the default network of the message definition. 1 or 0. */
KYT_EXPORT int32_t KytMPAPIMapFromNet(KytMPAPIHandle handle, const char* networkText,
                                      const char* networkName, char* errorText,
                                      uint32_t errorLength);
/* 1 with *networkText allocated, 0 with *networkText as it was. */
KYT_EXPORT int32_t KytMPAPIMapToNet(KytMPAPIHandle handle, const char* networkName,
                                    char** networkText, char* errorText, uint32_t errorLength);
/* 1 mapped, 4 the mapping reported errors, 0 failed. */
KYT_EXPORT int32_t KytMPAPIMapMessageFromNet(KytMPAPIHandle handle,
                                             const KytMPAPINetMessage* message, char* errorText,
                                             uint32_t errorLength);
/* Always 0. *errorLength in: the buffer's size. Out: 0 when the check passed (the buffer is
 * not touched); else the size a complete copy of the error list needs, and the buffer holds
 * its first (size in - 1) characters, blank-padded, and a NUL (nothing for a size of 0). */
KYT_EXPORT int32_t KytMPAPICheckMessage(KytMPAPIHandle handle, char* errorText,
                                        uint32_t* errorLength);
/* 1 with *printout allocated, 0 failed. */
KYT_EXPORT int32_t KytMPAPIPrint(KytMPAPIHandle handle, const char* printText, int16_t printOption,
                                 char** printout, char* errorText, uint32_t errorLength);
KYT_EXPORT int32_t KytMPAPIPrintMessage(KytMPAPIHandle handle, char** printout, int16_t printOption,
                                        int16_t bodyAsNetworkText, const char* networkTextHeading,
                                        int16_t paginate, uint32_t linesPerPage, const char* title,
                                        const char* printText, const char* firstHeader,
                                        const char* secondHeader, char* errorText,
                                        uint32_t errorLength);
/* The working storage the handle was created on; null for a handle that is not live. */
KYT_EXPORT void* KytMPAPIWorkingStorageAddress(KytMPAPIHandle handle);

/* The size in bytes a working storage for the rules file needs; 0 when it cannot be opened. */
KYT_EXPORT int32_t KytMPAPIGetLengthOfWorkingStorage(const char* rulesFilePath);
/* Loads the rules file into the caller's memory: 1 or 0. */
KYT_EXPORT int32_t KytMPAPIInitializeWorkingStorage(void* address, int32_t length,
                                                    const char* directory, const char* unused,
                                                    const char* fileName, char* errorText,
                                                    uint32_t errorLength);
KYT_EXPORT int32_t KytMPAPITerminateWorkingStorage(void* address, char* errorText,
                                                   uint32_t errorLength);
/* Loads or attaches the workstation's shared rules section: 1 with *address its view, 0 with
 * *address null. */
KYT_EXPORT int32_t KytMPAPIInitializeWorkingStorageInSharedMemory(const char* directory,
                                                                  const char* fileName,
                                                                  void** address, char* errorText,
                                                                  uint32_t errorLength);
KYT_EXPORT int32_t KytMPAPITerminateWorkingStorageInSharedMemory(void* address, char* errorText,
                                                                 uint32_t errorLength);
/* Releases a text returned by KytMPAPIMapToNet, KytMPAPIPrint or KytMPAPIPrintMessage; null is
 * ignored. */
KYT_EXPORT void KytMPAPIFree(void* text);

#ifdef __cplusplus
}
#endif

#endif
