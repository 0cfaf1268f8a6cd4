// The string list of the rule text (record "015"): a reference list of pooled strings, used for
// code words, list box values, alias names, literals and the categories of an application.
#pragma once

#include <kytprim/ArenaList.h>
#include <kytprim/Buffer.h>
#include <kytprim/RecordKind.h>

#include <halden/HSequence.h>
#include <halden/HString.h>

class DClientRules;

class KYT_EXPORT CBufferList : public CReferenceList<CBuffer> {
public:
  static constexpr RecordCode recordCode{"015"};
  static constexpr SharedKindName sharedKind = SharedKindName::stringList;

  // 1 read, 0 not a string list record (position unchanged). The list must be the last
  // allocation before the call, so that its slots follow its count.
  int extractData(HString& text, int& position, HString& error, DClientRules& rules);

  // Null outside 1..count or for an empty slot.
  const CBuffer* bufferPointer(int position) const {
    return CReferenceList::elementAtPosition(position);
  }
  // Ignored outside 1..count.
  void setBufferPointer(const CBuffer* buffer, int position) {
    setElementAtPosition(position, buffer);
  }
  // Empty where bufferPointer gives null.
  HString elementAtPosition(int position) const;

  void concatenateToDIStringList(HSequence<HString>& strings) const;
  void copyToDIStringList(HSequence<HString>& strings) const;
};

static_assert(sizeof(CBufferList) == 4 && alignof(CBufferList) == 1);
