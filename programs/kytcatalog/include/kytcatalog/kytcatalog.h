/* The message type query functions of kytcatalog: the applications, categories and message types
 * of the loaded rules as chains of plain C records, built from the server's rules storage.
 * The records are byte-packed; pointers are those of the platform (8 bytes here). Every record
 * and title belongs to the caller once a query returns and is freed only with KYTFreeApplList or
 * KYTFreeMTList. */
#pragma once

#include <kyt/Export.h>

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#pragma pack(push, 1)
#include <kytcatalog/TitleRecords.h>
#pragma pack(pop)
KYT_TITLE_RECORDS_LAYOUT(9, 17, 25, 33, 41, 9, 17, 25, 33);

/* Results of the queries. */
#define KYTCATALOG_OK 0
#define KYTCATALOG_NO_STORAGE 6 /* no rules storage, or a null argument: nothing was built */
#define KYTCATALOG_NO_MEMORY 8  /* the chain holds what was built before memory ran out */

/* *list must be null on entry; it receives the first new record. */
KYT_EXPORT int32_t KYTQueryAllMT(APPLLIST** list);
/* Only the application "SWIFTFIN". */
KYT_EXPORT int32_t KYTQueryFINMT(APPLLIST** list);
/* The message types of one category of one application that match the pattern ("*" any run,
 * "?" one character). */
KYT_EXPORT int32_t KYTQueryFilterMT(char* messageTypePattern, char* applicationId, char* category,
                                    MTLIST** list);
/* Free a chain with everything below it; null does nothing. */
KYT_EXPORT void KYTFreeApplList(APPLLIST* list);
KYT_EXPORT void KYTFreeMTList(MTLIST* list);

#ifdef __cplusplus
}
#endif
