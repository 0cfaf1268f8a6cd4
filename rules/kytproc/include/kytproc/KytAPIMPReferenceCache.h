// What an anchor with a reserved id points to: a cache of host reference data (correspondents,
// nicknames, currencies, authentication relationships) whose elements it created with new and
// never deletes itself. The pointer of such an anchor is a KytAPIMPReferenceCache* converted to
// void*; the anchor list casts it back when it releases the cache.
#pragma once

#include <kyt/Export.h>

class KYT_EXPORT KytAPIMPReferenceCache {
public:
  virtual ~KytAPIMPReferenceCache();
  // Deletes every element that is not null and empties the cache; the cache stays usable.
  virtual void deleteElements() = 0;
};
