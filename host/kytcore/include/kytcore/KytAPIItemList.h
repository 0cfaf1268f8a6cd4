// The system's set of texts: ascending byte order, each text once, strings shared by copies.
#pragma once

#include <kytcore/KytAPIValueList.h>

#include <halden/HString.h>
#include <kyt/Export.h>

struct KytAPIItemKey {
  const HString& operator()(const HString& text) const { return text; }
};

class KYT_EXPORT KytAPIItemList : public KytAPISortedList<HString, KytAPIItemKey> {
public:
  // The set as a text of the request/reply language: a parenthesised list of words.
  HString dump() const;
  // Adds the texts of a text that dump wrote; 1 when it had that shape, 0 (set unchanged) when not.
  // A parse error of the text passes to the caller.
  int extract(const HString& text);
};
