/* The server's rules storage. */
#pragma once

#include <kyt/Export.h>

#ifdef __cplusplus
class CMessageProcessing;
extern "C" {
#else
typedef struct CMessageProcessing CMessageProcessing;
#endif

/* The rules storage, or null with the reason in the buffer (at most size bytes, terminator
 * included). */
KYT_EXTERN_C CMessageProcessing* QorMPGetStorage(char* errorText, int size);
KYT_EXTERN_C void QorMPFreeStorage(void);

#ifdef __cplusplus
}
#endif
