/* The title records of the message type libraries, their fields in order: kytcatalog.h takes
 * them byte-packed, kyttypes.h with natural alignment. A program includes one of the two, so
 * this file has no include guard of its own. */

#include <stddef.h>

/* One message type. */
typedef struct MTLIST {
  char id[9];          /* at most 8 characters, zero-terminated */
  char* title;         /* a separate copy, or null when that copy ran out of memory */
  void* reserved;      /* carries no value */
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

#ifndef KYT_TITLE_RECORDS_LAYOUT
#ifdef __cplusplus
#define KYT_TITLE_RECORDS_ASSERT(condition, text) static_assert(condition, text)
#else
#define KYT_TITLE_RECORDS_ASSERT(condition, text) _Static_assert(condition, text)
#endif
/* The offsets of title, the inner list, reserved and next, and the sizes, of APPLLIST and
 * CATLIST (t, i, r, n, s) and of MTLIST (mt, mr, mn, ms). */
#define KYT_TITLE_RECORDS_LAYOUT(t, i, r, n, s, mt, mr, mn, ms)                                    \
  KYT_TITLE_RECORDS_ASSERT(sizeof(void*) == 8, "the layouts are those of 64-bit pointers");        \
  KYT_TITLE_RECORDS_ASSERT(offsetof(APPLLIST, title) == t && offsetof(APPLLIST, catList) == i &&   \
                               offsetof(APPLLIST, reserved) == r &&                                \
                               offsetof(APPLLIST, next) == n && sizeof(APPLLIST) == s,             \
                           "APPLLIST layout");                                                     \
  KYT_TITLE_RECORDS_ASSERT(offsetof(CATLIST, title) == t && offsetof(CATLIST, mtList) == i &&      \
                               offsetof(CATLIST, reserved) == r && offsetof(CATLIST, next) == n && \
                               sizeof(CATLIST) == s,                                               \
                           "CATLIST layout");                                                      \
  KYT_TITLE_RECORDS_ASSERT(offsetof(MTLIST, title) == mt && offsetof(MTLIST, reserved) == mr &&    \
                               offsetof(MTLIST, next) == mn && sizeof(MTLIST) == ms,               \
                           "MTLIST layout")
#endif
