// The three lists of MTypes built from a title list, and the flat copy of kytGetMTList, with
// the heap handed in.
#pragma once

#include <kyttypes/kyttypes.h>

#include <kytcatalog/TitleChain.h>

#include <kyt/Export.h>

class DMessageApplicationList;

namespace kyttypes {

struct TypeLists {
  APPLLIST* applications = nullptr;
  CATLIST* categories = nullptr;
  MTLIST* messageTypes = nullptr;
};

// A record whose allocation fails is missing; a failed append to a flat list ends the walk over
// the rest of the application's categories or of the category's types.
KYT_EXPORT TypeLists buildTypeLists(const DMessageApplicationList& titles,
                                    kytcatalog::Allocate allocate);
KYT_EXPORT void freeTypeLists(TypeLists& lists);
// A copy of the chain, or null (with nothing left allocated) when memory ran out.
KYT_EXPORT MTLIST* copyTypeList(const MTLIST* list, kytcatalog::Allocate allocate);
KYT_EXPORT void freeTypeList(MTLIST* list);

} // namespace kyttypes
