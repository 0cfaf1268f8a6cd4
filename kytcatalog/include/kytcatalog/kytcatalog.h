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

/* One message type. */
typedef struct MTLIST {
  char id[9];          /* at most 8 characters, zero-terminated */
  char* title;         /* a separate copy, or null when that copy ran out of memory */
  void* reserved;      /* always zero */
  struct MTLIST* next; /* or null */
} MTLIST;

/* One category of an application. */
typedef struct CATLIST {
  char id[9];
  char* title;
  MTLIST* mtList; /* the category's message types, or null */
  void* reserved;
  struct CATLIST* next;
} CATLIST;

/* One application. */
typedef struct APPLLIST {
  char id[9];
  char* title;
  CATLIST* catList; /* the application's categories, or null */
  void* reserved;
  struct APPLLIST* next;
} APPLLIST;

#pragma pack(pop)

#ifdef __cplusplus
#define KYTCATALOG_ASSERT(condition, text) static_assert(condition, text)
#else
#define KYTCATALOG_ASSERT(condition, text) _Static_assert(condition, text)
#endif
KYTCATALOG_ASSERT(sizeof(void*) == 8, "the record layouts are those of 64-bit pointers");
KYTCATALOG_ASSERT(offsetof(APPLLIST, title) == 9 && offsetof(APPLLIST, catList) == 17 &&
                      offsetof(APPLLIST, reserved) == 25 && offsetof(APPLLIST, next) == 33 &&
                      sizeof(APPLLIST) == 41,
                  "APPLLIST layout");
KYTCATALOG_ASSERT(offsetof(CATLIST, title) == 9 && offsetof(CATLIST, mtList) == 17 &&
                      offsetof(CATLIST, reserved) == 25 && offsetof(CATLIST, next) == 33 &&
                      sizeof(CATLIST) == 41,
                  "CATLIST layout");
KYTCATALOG_ASSERT(offsetof(MTLIST, title) == 9 && offsetof(MTLIST, reserved) == 17 &&
                      offsetof(MTLIST, next) == 25 && sizeof(MTLIST) == 33,
                  "MTLIST layout");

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
