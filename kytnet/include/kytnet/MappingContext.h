// What every call of one network mapping walk hands on unchanged: the network id mapped, the
// services of the message part, the release character of the layout in use, where an error text
// goes and whether values are only read (test mode: neither converted nor stored). Per-call
// positions, references and outputs stay parameters.
#pragma once

#include <halden/HString.h>

class NetMappingServices;

struct MappingContext {
  const HString& networkId;
  NetMappingServices& services;
  const HString& releaseCharacter;
  HString& error;
  int testMode = 0;
};
