// Where the network rules join the definitions: the network id lists of data areas, subfields
// and messages, and the readers and check of the network layout entries.
#include <kytnet/DataAreaNet.h>
#include <kytnet/MessageNetField.h>
#include <kytnet/MessageNetImbeddedMessage.h>
#include <kytnet/MessageNetLiteral.h>
#include <kytnet/MessageNetRS.h>
#include <kytnet/MessageNetSequence.h>
#include <kytnet/NetLayoutWalk.h>
#include <kytnet/NetMapping.h>
#include <kytnet/NetworkId.h>

#include <kytdefs/DefinitionNetworks.h>
#include <kytdefs/MessageControl.h>

#include <kytprim/ClientRules.h>
#include <kytprim/Literals.h>

#include <iterator>

int extractNetworkIdList(CNetworkIdList*& list, HString& text, int& position, HString& error,
                         DClientRules& rules) {
  return extractSharedRule(list, text, position, error, rules);
}

// A network layout is never shared: each network id of a message has its own.
int extractMessageNetworkIdList(CNetworkIdList*& list, HString& text, int& position,
                                HString& error, DClientRules& rules) {
  list = new CNetworkIdList;
  return list->extractData(text, position, error, rules);
}

int validateNetworkIdList(const CNetworkIdList& list, const HString& category,
                          const CMessage& message, HString& error) {
  return list.validateField(category, message, error);
}

const CMessageControlList* messageNetworkLayout(const CNetworkIdList& list,
                                                const HString& networkId) {
  const CNetworkId* id = list.elementWithKey(networkId);
  return id ? id->messageNetworkList() : nullptr;
}

// A message's walk leaves text after it to its caller: an imbedded message ends where the
// outer message goes on.
int mapMessageLayoutFromNet(const CMessageControlList& layout, const CMessage& message,
                            const HString& networkId, const HString& text, int& cursor,
                            NetMappingServices& services, KytAPIFieldReference& reference,
                            HString& error) {
  return kytnet::walkLayoutFromNet(layout, networkId, text, cursor, services, reference, error,
                                   message);
}

int mapMessageLayoutToNet(const CMessageControlList& layout, const CMessage& message,
                          const HString& networkId, HString& text, NetMappingServices& services,
                          KytAPIFieldReference& reference, HString& error) {
  return kytnet::mapLayoutToNet(layout, networkId, text, services, reference, error, message);
}

namespace {

// The readers of the network layout's kinds, by tag from netBeginRSTag.
constexpr MessageControlEntryReader networkEntryReaders[] = {
    &readMessageControlEntry<CMessageNetBeginRS>,
    &readMessageControlEntry<CMessageNetEndRS>,
    &readMessageControlEntry<CMessageNetBeginSequence>,
    &readMessageControlEntry<CMessageNetEndSequence>,
    &readMessageControlEntry<CMessageNetField>,
    &readMessageControlEntry<CMessageNetLiteral>,
    &readMessageControlEntry<CMessageNetImbeddedMessage>,
    &readMessageControlEntry<CMessageNetEdit>,
};
static_assert(std::size(networkEntryReaders) == messageControlTagCount - netBeginRSTag);

} // namespace

int readNetworkLayoutEntry(int tag, CMessageControlPointer& pointer, HString& text, int& position,
                           HString& error, DClientRules& rules) {
  if (tag < netBeginRSTag || tag >= messageControlTagCount) return 0;
  return networkEntryReaders[tag - netBeginRSTag](pointer, text, position, error, rules);
}

int validateNetworkLayoutField(const CMessageControlPointer& element, const HString& category,
                               const CMessage& message, HString& error, const HString& layoutId) {
  return static_cast<const CMessageNetField*>(element.entry())
      ->validateField(category, message, error, layoutId);
}
