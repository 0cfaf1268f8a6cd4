// The flat message type list of the C entries: one process-wide chain, copied from a list
// object that goes again, with its rules attachment, once the copy is made.
#include <kyttypes/TypeLists.h>
#include <kyttypes/kyttypes.h>

#include <cstdlib>

namespace {
MTLIST* latestList = nullptr;
}

KYT_EXTERN_C MTLIST* kytGetMTList(void) {
  latestList = nullptr;
  try {
    MTypes types;
    latestList = kyttypes::copyTypeList(types.getMTList(), std::malloc);
  } catch (...) {
    // nothing leaves the C entry; the caller sees no list
  }
  return latestList;
}

KYT_EXTERN_C void kytFreeMTList(void) {
  kyttypes::freeTypeList(latestList);
  latestList = nullptr;
}
