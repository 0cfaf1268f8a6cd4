// Where the network rules join the definitions: the network id lists of data areas and
// subfields, the data area rules of a network id, and the network layout entries.
#include <kytnet/DataAreaNet.h>
#include <kytnet/MessageNetField.h>
#include <kytnet/MessageNetLiteral.h>
#include <kytnet/MessageNetSequence.h>
#include <kytnet/NetworkId.h>

#include <kytdefs/DefinitionLinks.h>
#include <kytdefs/MessageControl.h>

#include <kytprim/ClientRules.h>

namespace {

int extractNetworkIdList(CNetworkIdList*& list, HString& text, int& position, HString& error,
                         DClientRules& rules) {
  return extractSharedRule(list, text, position, error, rules);
}

// A network layout is never shared: each network id of a message has its own.
int readNetworkLayout(void*& rule, HString& text, int& position, HString& error,
                      DClientRules& rules) {
  auto* layout = new CMessageControlList;
  rule = layout;
  return layout->extractData(text, position, error, rules);
}

int readDataAreaNet(void*& rule, HString& text, int& position, HString& error,
                    DClientRules& rules) {
  auto* net = new CDataAreaNet;
  rule = net;
  return net->extractData(text, position, error, rules);
}

const bool linked = [] {
  definitionLinks().extractNetworkIdList = &extractNetworkIdList;
  setNetworkRuleReader(CNetworkId::messageLayout, &readNetworkLayout);
  setNetworkRuleReader(CNetworkId::dataArea, &readDataAreaNet);
  setMessageControlEntryReader(netFieldTag, &readMessageControlEntry<CMessageNetField>);
  setMessageControlEntryReader(netLiteralTag, &readMessageControlEntry<CMessageNetLiteral>);
  setMessageControlEntryReader(netEditTag, &readMessageControlEntry<CMessageNetEdit>);
  setMessageControlEntryReader(netBeginSequenceTag,
                               &readMessageControlEntry<CMessageNetBeginSequence>);
  setMessageControlEntryReader(netEndSequenceTag, &readMessageControlEntry<CMessageNetEndSequence>);
  return true;
}();

} // namespace
