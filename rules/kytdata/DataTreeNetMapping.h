// The network mapping of a part from network text: the definition walks its network layout over
// the data tree. The writer walks the tree it reads (WritingTree).
#pragma once

#include <halden/HString.h>

class CMessage;
class DMessage;

namespace datatree {

int mapMessageFromNet(const CMessage& definition, const HString& network, const HString& text,
                      int& position, DMessage* message, HString& error);
} // namespace datatree
