// The network mapping of a part as its definition does it, and the mapping exits of the part's
// processing object.
#include "DataTreeNetLinks.h"

#include <kytdata/DMessage.h>
#include <kytdata/DMessageNetServices.h>
#include <kytdata/KytMAPI.h>

#include <kytdefs/Message.h>
#include <kytnet/NetMapping.h>
#include <kytrulex/MappingCompletedExits.h>

#include <kytproc/KytAPIFieldReference.h>

#include <kytprim/Literals.h>

namespace {

// Null for a null message as well as for a tree without an owner, so the completion functions need
// a single test.
KytAPIMessageProcessing* processingOf(const DMessage* message) {
  return message && message->owner() ? message->owner()->messageProcessing() : nullptr;
}

HString partNameOf(const DMessage* message) {
  return message && message->owner() ? message->owner()->partName() : HString();
}

// Sets the error text with the network as its insert and returns 0, so both mapping functions can
// return the result directly.
int noDataTree(const HString& network, HString& error) {
  error = getErrorMessage("kytmp", kytmp::noDataTree, {network});
  return 0;
}

} // namespace

namespace datatree {

int mapMessageFromNet(const CMessage& definition, const HString& network, const HString& text,
                      int& position, DMessage* message, HString& error) {
  // Tested before the pointer is dereferenced for the services below.
  if (!message) return noDataTree(network, error);
  KytAPIFieldReference reference;
  // The services are a temporary that lives until the end of this full expression, so they cover
  // the whole mapping but must not be kept by the definition. The mapping starts from an empty
  // reference and moves position as the caller's own variable.
  return definition.mapFromNet(network, text, position, *netMappingServicesOver(*message), reference,
                               error);
}

int mapMessageToNet(const CMessage& definition, const HString& network, HString& text,
                    DMessage* message, HString& error) {
  if (!message) return noDataTree(network, error);
  KytAPIFieldReference reference;
  // Same lifetime rule as in mapMessageFromNet: the services end with this statement.
  return definition.mapToNet(network, text, *netMappingServicesOver(*message), reference, error);
}

int mappingFromNetCompleted(DMessage* message, const HString& network, const HString& text,
                            const HString& category, const HString& messageType,
                            const HString& version, const HString& release, HString& error) {
  KytAPIMessageProcessing* processing = processingOf(message);
  // The exit is optional: a part without a processing object counts as completed, so the result is
  // 1 and error is not touched.
  if (!processing) return 1;
  return KytXMappingOfAPartFromNetCompleted(*processing, partNameOf(message), network, text,
                                            category, messageType, version, release, error);
}

// Counterpart of mappingFromNetCompleted for the outgoing direction. Here text is not const, so
// the exit can still change the network text that was built.
int mappingToNetCompleted(DMessage* message, const HString& network, HString& text,
                          const HString& category, const HString& messageType,
                          const HString& version, const HString& release, HString& error) {
  KytAPIMessageProcessing* processing = processingOf(message);
  if (!processing) return 1;
  return KytXMappingOfAPartToNetCompleted(*processing, partNameOf(message), network, text,
                                          category, messageType, version, release, error);
}

} // namespace datatree
