#include "DataTreeDefaults.h"
#include "DataTreeNetLinks.h"

#include <kytdata/DataTreeLinks.h>

DataTreeLinks defaultDataTreeLinks() {
  return {datatree::layoutDefaults, datatree::deleteChangedImbeddedMessages,
          datatree::mapMessageFromNet, datatree::mapMessageToNet};
}

DataTreeLinks& dataTreeLinks() {
  static DataTreeLinks links = defaultDataTreeLinks();
  return links;
}
