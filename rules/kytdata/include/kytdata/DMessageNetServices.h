// The network mapping services over a part's data tree: reads and writes go to the tree, the
// edit, separation and network edit exits to the rule exits of the part's processing object, and
// imbedded messages are determined from the tree's rules. What a caller hands to a definition's
// mapping of the whole message (CMessage::mapFromNet, mapToNet).
#pragma once

#include <kyt/Export.h>

#include <memory>

class DMessage;
class NetMappingServices;

KYT_EXPORT std::unique_ptr<NetMappingServices> netMappingServicesOver(DMessage& tree);
