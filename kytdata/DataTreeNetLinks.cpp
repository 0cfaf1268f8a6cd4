// The network mapping of a part as its definition does it, and the mapping exits of the part's
// processing object.
#include "DataTreeNetLinks.h"

#include <kytdata/DMessage.h>
#include <kytdata/KytMAPI.h>

#include <kytdefs/Message.h>
#include <kytrulex/MappingCompletedExits.h>

#include <kytproc/KytAPIFieldReference.h>

namespace {

KytAPIMessageProcessing* processingOf(const DMessage* message) {
  return message && message->owner() ? message->owner()->messageProcessing() : nullptr;
}

HString partNameOf(const DMessage* message) {
  return message && message->owner() ? message->owner()->partName() : HString();
}

} // namespace

namespace datatree {

int mapMessageFromNet(const CMessage& definition, const HString& network, const HString& text,
                      int& position, DMessage* message, HString& error) {
  KytAPIFieldReference reference;
  return definition.mapFromNet(network, text, position, message, reference, error);
}

int mapMessageToNet(const CMessage& definition, const HString& network, HString& text,
                    DMessage* message, HString& error) {
  KytAPIFieldReference reference;
  return definition.mapToNet(network, text, message, reference, error);
}

int mappingFromNetCompleted(DMessage* message, const HString& network, const HString& text,
                            const HString& category, const HString& messageType,
                            const HString& version, const HString& release, HString& error) {
  KytAPIMessageProcessing* processing = processingOf(message);
  if (!processing) return 1;
  return KytXMappingOfAPartFromNetCompleted(*processing, partNameOf(message), network, text,
                                            category, messageType, version, release, error);
}

int mappingToNetCompleted(DMessage* message, const HString& network, HString& text,
                          const HString& category, const HString& messageType,
                          const HString& version, const HString& release, HString& error) {
  KytAPIMessageProcessing* processing = processingOf(message);
  if (!processing) return 1;
  return KytXMappingOfAPartToNetCompleted(*processing, partNameOf(message), network, text,
                                          category, messageType, version, release, error);
}

} // namespace datatree
