/*
 * Keeps one program-wide table of mapping functions, preset to the datatree versions and
 * replaceable by reference.
 */
#include "DataTreeNetLinks.h"

#include <kytdata/DataTreeLinks.h>

DataTreeLinks defaultDataTreeLinks() {
  return {datatree::mapMessageFromNet, datatree::mapMessageToNet};
}

DataTreeLinks& dataTreeLinks() {
  static DataTreeLinks links = defaultDataTreeLinks();
  return links;
}
