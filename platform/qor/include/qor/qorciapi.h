/* Registration with the local server daemon, the daemon's directories and named resources. */
#pragma once

#include <kyt/Export.h>
#include <stdint.h>

#define QORD_QUERY_API_DIRECTORY 8 /* QORDQuery item: the server API directory */
#define QORD_NAME_SIZE 145         /* QORDGetName buffer, terminator included */
#define QORD_GET 0                 /* QORDGetName flags: the resource must exist */
#define QORD_OWN_CREATE 5          /* create it and own it */

/* Reason codes in qordapi_reason. */
#define QORD_REASON_NONE 0
#define QORD_REASON_NOT_OPEN 1
#define QORD_REASON_NOT_SIGNED_ON 2
#define QORD_REASON_INVALID_ARGUMENT 3
#define QORD_REASON_OWNED_ELSEWHERE 4
#define QORD_REASON_NOT_FOUND 5
#define QORD_REASON_NO_DIRECTORY 6

#ifdef __cplusplus
extern "C" {
#endif

extern KYT_EXPORT int qordapi_reason;

KYT_EXTERN_C int16_t QORDOpen(void);
KYT_EXTERN_C int16_t QORDSignon(const char* program);
KYT_EXTERN_C int16_t QORDSignoff(void);
/* The text of an item, never null (empty when unknown); valid until the next query. */
KYT_EXTERN_C const char* QORDQuery(int item);
KYT_EXTERN_C int16_t QORDGetName(const char* alias, char* buffer, int flags, const char* appendix);
KYT_EXTERN_C int16_t QORDFreeResource(const char* alias, const char* appendix);

#ifdef __cplusplus
}
#endif
