// The network mapping of a part as its definition does it.
#include "DataTreeNetMapping.h"

#include <kytdata/DMessage.h>
#include <kytdata/DMessageNetServices.h>
#include <kytdata/KytMAPI.h>

#include <kytdefs/Message.h>
#include <kytnet/NetMapping.h>

#include <kytprim/KytAPIFieldReference.h>

#include <kytprim/Literals.h>

namespace {

// Returns 0 along with setting the text, so a caller can hand the result straight back.
int noDataTree(const HString& network, HString& error) {
  error = getErrorMessage("kytmp", kytmp::noDataTree, {network});
  return 0;
}

} // namespace

namespace datatree {

int mapMessageFromNet(const CMessage& definition, const HString& network, const HString& text,
                      int& position, DMessage* message, HString& error) {
  if (!message) return noDataTree(network, error);
  // The reference starts empty, so the mapping begins at the top of the part. position belongs to
  // the caller and is passed through to the definition by reference.
  KytAPIFieldReference reference;
  return definition.mapFromNet(network, text, position, *netMappingServicesOver(*message), reference,
                               error);
}

} // namespace datatree
