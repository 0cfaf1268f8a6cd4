// The network layout of a message (rule kind 0 of its network id): the blocks of the network
// form around the field entries of its message layout.
#pragma once

#include "MessageRecords.h"

namespace tablegen {

// 510 of network entries, in message layout order: the basic and application headers as blocks
// 1 and 2 ("{1:" ... "}"), fields with a tag of three digits (user header) or three capitals
// (trailer) as "{tag:" ... "}", then "{4:" CR LF, the body fields as ":tag:" or ":tag\O:" ...
// CR LF, sequences and repeatable sequences as in the message layout, and "-}". A sequence of
// header fields only is a block: "{3:" ... "}" before the text, "{5:" ... "}" after it.
// A repeatable sequence is found by the field that opens each occurrence (its first entry,
// mandatory, one tag, no option letters or exactly one); a message with one that has no such
// field gets no network layout.
// A tagged text (related data, envelopes) is the header ":ZANTO:" word 0xFF, then each field as
// its item: tag, value, 0xFF; an optional item is there when its tag is.
// The copy form (textOnly) holds the text block's fields alone: no header fields or blocks and
// no "{4:" or "-}".
bool hasNetworkLayout(const MessageDefinition& m);
Record networkLayout(const MessageDefinition& m, const HString& networkId, bool textOnly = false);

} // namespace tablegen
