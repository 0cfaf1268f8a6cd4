// The block names of the field-16 occurrences of a message type, in layout order: the opening
// and the closing field of a block carry the same name. Constant data compiled into the library.
#pragma once

#include <halden/HString.h>
#include <kyt/Export.h>

#include <string_view>

class KytAPIFieldReference;
class KytAPIMessageProcessing;

// blocks[p - 1] belongs to the occurrence at position p; a name may list alternatives separated
// by ":" ("INCOME:TREATBENF").
struct DF16MessageTable {
  std::string_view messageType;
  const std::string_view* blocks;
  int numberOfBlocks;
};

// The block name expected at the field-16 occurrence that ref addresses, for the type of the
// message that holds it (an imbedded message's own type); empty when the type cannot be read,
// has no list, or the position is outside it.
KYT_EXPORT HString getSWIFTfield16CodeWord(const KytAPIMessageProcessing& mp,
                                           const HString& partName,
                                           const KytAPIFieldReference& ref);
