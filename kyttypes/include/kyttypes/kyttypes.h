/* The message type list of kyttypes: the applications, categories and message types of the
 * installed rules, as the class MTypes and as a flat C list. The records carry the fields of
 * kytcatalog's in the same order, laid out with natural alignment. */
#pragma once

#include <kyt/Export.h>

#include <stddef.h>

#ifdef __cplusplus
#include <halden/HString.h>
extern "C" {
#endif

typedef struct MTLIST {
  char id[9];     /* at most 8 characters, zero-terminated */
  char* title;    /* a separate copy */
  void* reserved; /* carries no value */
  struct MTLIST* next;
} MTLIST;

typedef struct CATLIST {
  char id[9];
  char* title;
  MTLIST* mtList; /* null in the flat category list */
  void* reserved;
  struct CATLIST* next;
} CATLIST;

typedef struct APPLLIST {
  char id[9];
  char* title;
  CATLIST* catList;
  void* reserved;
  struct APPLLIST* next;
} APPLLIST;

#ifdef __cplusplus
#define KYTTYPES_ASSERT(condition, text) static_assert(condition, text)
#else
#define KYTTYPES_ASSERT(condition, text) _Static_assert(condition, text)
#endif
KYTTYPES_ASSERT(sizeof(void*) == 8, "the record layouts are those of 64-bit pointers");
KYTTYPES_ASSERT(offsetof(APPLLIST, title) == 16 && offsetof(APPLLIST, catList) == 24 &&
                    offsetof(APPLLIST, reserved) == 32 && offsetof(APPLLIST, next) == 40 &&
                    sizeof(APPLLIST) == 48,
                "APPLLIST layout");
KYTTYPES_ASSERT(offsetof(CATLIST, title) == 16 && offsetof(CATLIST, mtList) == 24 &&
                    offsetof(CATLIST, reserved) == 32 && offsetof(CATLIST, next) == 40 &&
                    sizeof(CATLIST) == 48,
                "CATLIST layout");
KYTTYPES_ASSERT(offsetof(MTLIST, title) == 16 && offsetof(MTLIST, reserved) == 24 &&
                    offsetof(MTLIST, next) == 32 && sizeof(MTLIST) == 40,
                "MTLIST layout");

/* A copy of every message type of the installed rules in walk order, or null when there is
 * none or memory ran out. The chain is held until kytFreeMTList; a later call starts another. */
KYT_EXPORT MTLIST* kytGetMTList(void);
/* Frees the chain of the latest kytGetMTList; again, or without one, it does nothing. */
KYT_EXPORT void kytFreeMTList(void);

#ifdef __cplusplus
}

// The installed rules' application tree and its flat category and message type lists, built
// once from the rules file that the registry value "Path" locates, kept until destruction.
class KYT_EXPORT MTypes {
public:
  MTypes();
  explicit MTypes(HString fileName);
  ~MTypes();
  MTypes(const MTypes&) = delete;
  MTypes& operator=(const MTypes&) = delete;

  APPLLIST* getAPPLList() { return applList_; }
  CATLIST* getCATList() { return catList_; }
  MTLIST* getMTList() { return mtList_; }
  // Each walks its list and writes nothing.
  void printAPPLList();
  void printCATList();
  void printMTList();

private:
  void attach();

  MTLIST* mtList_ = nullptr;
  CATLIST* catList_ = nullptr;
  APPLLIST* applList_ = nullptr;
  void* storage_ = nullptr;
  HString tablesDirectory_;
  HString tablesFileName_;
  HString tablesSubdirectory_;
};
#endif
