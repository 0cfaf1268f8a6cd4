// The default settings the data tree runs over a part while its data changes, and the re-check
// of its imbedded message types: each walks the part's definition over the part itself.
#pragma once

#include <kytprim/KytAPIFieldReference.h>

#include <halden/HString.h>

class CMessage;
class CMessageControlList;
class DMessage;

namespace datatree {

// The category's rules, the message's own and those of its layout, from the start of the part.
int messageDefaults(const CMessage& definition, const HString& category, DMessage* message,
                    HString& error);
// The default settings of the layout entries first..last (mode as the entries take it) at the
// reference; rebuild and performed come back set as the rules asked.
int layoutDefaults(const CMessageControlList& layout, int first, int last, int mode,
                   const KytAPIFieldReference& reference, DMessage* message, HString& error,
                   int& rebuild, int& performed);
// The layout entry's defaults for the element a write created at the reference (occurrence: the
// new occurrence's number, else 0).
int elementDefaults(const CMessageControlList& layout, int position, int occurrence,
                    const KytAPIFieldReference& reference, DMessage* message, HString& error,
                    int& rebuild, int& performed);
// Determines every imbedded message of the part again; one that holds data under another type
// is erased, or with refuse set the change is refused (0). Undetermined types are no change.
int deleteChangedImbeddedMessages(DMessage* message, int refuse);

} // namespace datatree
