/* Signal entries. The library is loaded by name (lib/kyt/qornoos.so); its entries are looked up by
   the plain names below. Handlers run on a thread of the library that waits for the signal, never
   inside a signal handler, so they may use stdio and locks. SIGKILL cannot be caught: it is
   accepted and nothing is installed. */
#pragma once

#include <kyt/Export.h>

#define QORNOOS_GET_SIGNAL_ENTRY_POINT "getSignalEntryPoint"
#define QORNOOS_SET_SIGNAL "setSignal"

#ifdef __cplusplus
extern "C" {
#endif

typedef void (*QorSignalHandler)(int signal);
typedef void* (*QorGetSignalEntryPoint)(void);
typedef int (*QorSetSignal)(void* token, int signal, QorSignalHandler handler);

/* A token for setSignal, null when signals cannot be served. */
KYT_EXTERN_C void* getSignalEntryPoint(void);
/* Installs the handler for one signal, or removes it with a null handler; 0 = accepted. */
KYT_EXTERN_C int setSignal(void* token, int signal, QorSignalHandler handler);

#ifdef __cplusplus
}
#endif
