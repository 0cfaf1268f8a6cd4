// The default screen layout of a message ("automatic screens"): every entry of its message
// layout in the same order, each field shown and printed by its field definition's screen for the
// same layout id.
#pragma once

#include "MessageRecords.h"

namespace tablegen {

// 510 of screen entries: fields as 521, repeatable sequences as 522/523 and sequences as
// 526/527, their partners at the same positions as in the message layout.
Record screenLayout(const MessageDefinition& m, const HString& layoutId);
// 201 holding the one unconditional message screen identifier of the layout id, the layout
// inline.
Record messageScreenIdList(const HString& layoutId, const Record& layout);

} // namespace tablegen
