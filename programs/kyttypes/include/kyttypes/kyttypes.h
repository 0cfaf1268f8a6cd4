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

#include <kytcatalog/TitleRecords.h>
KYT_TITLE_RECORDS_LAYOUT(16, 24, 32, 40, 48, 16, 24, 32, 40);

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
