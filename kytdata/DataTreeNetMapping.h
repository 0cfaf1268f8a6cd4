// The network mapping of a part: the definition walks its network layout over the data tree.
#pragma once

#include <halden/HString.h>

class CMessage;
class DMessage;

namespace datatree {

int mapMessageFromNet(const CMessage& definition, const HString& network, const HString& text,
                      int& position, DMessage* message, HString& error);
int mapMessageToNet(const CMessage& definition, const HString& network, HString& text,
                    DMessage* message, HString& error);
} // namespace datatree
