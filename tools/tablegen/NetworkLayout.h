// The network layout of a message (rule kind 0 of its network id): the blocks of the network
// form around the field entries of its message layout.
#pragma once

#include "MessageRecords.h"

namespace tablegen {

// 510 of network entries, in message layout order: the basic and application headers as blocks
// 1 and 2 ("{1:" ... "}"), fields with a three-digit tag as "{tag:" ... "}", then "{4:" CR LF,
// the body fields as ":tag:" or ":tag\O:" ... CR LF, sequences and repeatable sequences as in
// the message layout, and "-}".
// Repeatable sequences are not mapped to or from network text yet, and a table whose layout holds
// them does not load: such a message gets no network layout.
bool hasNetworkLayout(const MessageDefinition& m);
Record networkLayout(const MessageDefinition& m, const HString& networkId);

} // namespace tablegen
