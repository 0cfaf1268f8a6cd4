// The transport services: the outbound service that the host connection layer calls, the
// inbound service that the loop-back module (and test peers) call, the heap routines for the
// data buffers they exchange, and the entry type that outbound modules and server programs
// export.
#pragma once

#include <kyttran/areas.h>

#include <stdint.h>

#ifdef __cplusplus
#include <string>
extern "C" {
#endif

/* The one signature of kyttso, kyttsi, the outbound modules (kytlbo, kytipo, kytluo) and the
   server program's kytasi. */
typedef uint32_t (*KYTT_ENTRY)(SPPA* sppa, DBD* dbd, EI_A* eia, uint32_t* rc);

/* Outbound service: primitives 1 (connect), 2 (send one request, reply in the same DBD) and
   4 (disconnect). Returns 0, 4, 8, 9 or an outbound module's own nonzero code. */
KYT_EXTERN_C uint32_t kyttso(SPPA* sppa, DBD* dbd, EI_A* eia, uint32_t* rc);

/* Inbound service: indications 6 (connect), 7 (deliver) and 9 (disconnect). Returns 0, 8, or
   the server program's nonzero code. */
KYT_EXTERN_C uint32_t kyttsi(SPPA* sppa, DBD* dbd, EI_A* eia, uint32_t* rc);

/* The heap from which the transport allocates and releases DBD data buffers. */
KYT_EXTERN_C void* kyttran_malloc(uint32_t size);
KYT_EXTERN_C void* kyttran_realloc(void* p, uint32_t size);
KYT_EXTERN_C void kyttran_free(void* p);

#ifdef __cplusplus
}

namespace kyttran {

// The directory that outbound modules and server programs are loaded from: $KYT_PLUGIN_DIR
// when set, else the "kyt" directory beside this library (<libdir>/kyt). Never the current
// directory or PATH.
KYT_EXPORT std::string pluginDirectory();

} // namespace kyttran
#endif
