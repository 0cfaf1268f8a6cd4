// What every call of one network mapping walk hands on unchanged: the network id mapped, the
// services of the message part, the release character of the layout in use, where an error text
// goes and whether values are only read (test mode: neither converted nor stored). Per-call
// positions, references and outputs stay parameters.
#pragma once

#include <halden/HString.h>

class CMessage;
class CMessageControlList;
class NetFieldCursor;
class NetMappingServices;

struct MappingContext {
  const HString& networkId;
  NetMappingServices& services;
  const HString& releaseCharacter;
  HString& error;
  int testMode = 0;
  // Where the writer reads the field it writes straight from the tree; null: through the services.
  NetFieldCursor* cursor = nullptr;
};

// One layout's walk: besides the above, the message whose layout is walked and the layout itself,
// which the sequence entries look back into. Built once per layout: an imbedded message's layout
// has its own network id and release character.
struct LayoutMappingContext : MappingContext {
  const CMessage& message;
  const CMessageControlList& layout;
};
