// The exported query functions: each borrows the server's rules storage, builds the title list
// over it, copies it into records of the C heap and gives the storage back before it returns.
#include <kytcatalog/Queries.h>
#include <kytcatalog/kytcatalog.h>

#include <kytdata/MessageProcessing.h>
#include <kytdata/MessageTitleList.h>

#include <qor/qorcdfof.h>

#include <cstdlib>
#include <new>

namespace {

constexpr int storageTextSize = 200;

// Runs copy over the title list of the storage. The copies start the caller's chain anew: what
// *list pointed to before stays the caller's and is not linked in. Nothing leaves a C entry: a
// failure while the title list is built means the rules are not usable (6), a heap exhausted
// beneath it is 8.
template <class Copy>
int32_t withTitleList(Copy copy) {
  char text[storageTextSize] = {};
  CMessageProcessing* storage = QorMPGetStorage(text, storageTextSize);
  if (storage == nullptr) return KYTCATALOG_NO_STORAGE;
  int32_t result = KYTCATALOG_NO_STORAGE;
  try {
    DMessageApplicationList titles;
    storage->buildTitleList(titles, 1);
    result = copy(titles);
  } catch (const std::bad_alloc&) {
    result = KYTCATALOG_NO_MEMORY;
  } catch (...) {
    result = KYTCATALOG_NO_STORAGE;
  }
  QorMPFreeStorage();
  return result;
}

} // namespace

KYT_EXTERN_C int32_t KYTQueryAllMT(APPLLIST** list) {
  if (list == nullptr) return KYTCATALOG_NO_STORAGE;
  return withTitleList([list](const DMessageApplicationList& titles) {
    *list = nullptr;
    return kytcatalog::copyApplications(titles, nullptr, list, std::malloc);
  });
}

KYT_EXTERN_C int32_t KYTQueryFINMT(APPLLIST** list) {
  if (list == nullptr) return KYTCATALOG_NO_STORAGE;
  return withTitleList([list](const DMessageApplicationList& titles) {
    const HString fin("SWIFTFIN");
    *list = nullptr;
    return kytcatalog::copyApplications(titles, &fin, list, std::malloc);
  });
}

KYT_EXTERN_C int32_t KYTQueryFilterMT(char* messageTypePattern, char* applicationId, char* category,
                                      MTLIST** list) {
  if (messageTypePattern == nullptr || applicationId == nullptr || category == nullptr ||
      list == nullptr)
    return KYTCATALOG_NO_STORAGE;
  return withTitleList([&](const DMessageApplicationList& titles) {
    *list = nullptr;
    return kytcatalog::copyMessageTypes(titles, HString(messageTypePattern), HString(applicationId),
                                        HString(category), list, std::malloc);
  });
}

namespace {

void stMtlsFreeCatList(CATLIST* list) {
  kytcatalog::freeChain(list, [](CATLIST& c) { KYTFreeMTList(c.mtList); });
}

} // namespace

KYT_EXTERN_C void KYTFreeApplList(APPLLIST* list) {
  kytcatalog::freeChain(list, [](APPLLIST& a) { stMtlsFreeCatList(a.catList); });
}

KYT_EXTERN_C void KYTFreeMTList(MTLIST* list) { kytcatalog::freeChain(list); }
