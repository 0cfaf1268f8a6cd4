// The integer list of the rule text (record "013"): allowed lengths, explicit repeatable-sequence
// levels. An arena list of 32-bit values right behind the count.
#pragma once

#include <kytprim/ArenaList.h>
#include <kytprim/RecordKind.h>

#include <halden/HSequence.h>
#include <halden/HString.h>

class DClientRules;

// extractData: 1 read, 0 not an integer list record (position unchanged). The list must be the
// last allocation before the call, so that its values follow its count.
class KYT_EXPORT CIntegerList : public CRecordList<CIntegerList, ArenaSigned> {
public:
  static constexpr RecordCode recordCode{"013"};
  static constexpr SharedKindName sharedKind = SharedKindName::integerList;

  // No bounds test: callers iterate 1..count.
  ArenaSigned& elementAtPosition(int position) {
    return *CArenaList<ArenaSigned>::elementAtPosition(position);
  }
  const ArenaSigned& elementAtPosition(int position) const {
    return *CArenaList<ArenaSigned>::elementAtPosition(position);
  }

  // The values in decimal separated by ", ".
  HString asString() const;
  void concatenateToDIntegerList(HSequence<int>& values) const;
  void copyToDIntegerList(HSequence<int>& values) const;
};

static_assert(sizeof(CIntegerList) == 4 && alignof(CIntegerList) == 1);
