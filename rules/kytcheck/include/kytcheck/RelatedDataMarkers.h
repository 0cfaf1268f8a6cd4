// Insert markers in error texts: "%" and a name, replaced by the data of the related data item of
// that name.
#pragma once

#include <halden/HString.h>

#include <kyt/Export.h>

class DRelatedDataList;

// What a marker's name is made of: a subfield's inserts name their items by number, a cross-check
// rule's by any letters and digits.
enum class MarkerName { digits, lettersAndDigits };

// Left to right, each marker's name is the longest run of its characters; the text put in is not
// scanned again (a "%" in related data is the data's own), and a marker naming no item stays as
// written.
KYT_EXPORT HString replaceRelatedDataMarkers(const HString& text, const DRelatedDataList& related,
                                             MarkerName name);
