// The element list of one level of the data tree, in key order; assignment copies the subtree.
#pragma once

#include <kytdata/DData.h>

class KYT_EXPORT DDataList : public HKeySortedSet<DData, DDataKey> {
public:
  DDataList() : HKeySortedSet(100) {}
  DDataList(const DDataList&) = default;
  DDataList& operator=(const DDataList& other);

  // The element of that key, or null.
  DDataElement* elementWithKeyOrNull(const DDataKey& key) const;
  // Adds an item of that key owning element (which must be new to the list).
  void addElement(const DDataKey& key, DDataElement* element);
};
