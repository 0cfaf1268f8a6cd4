// The related expansion controls of a field screen control: which expansion, at an offset from
// the control in its screen list, is built again after the operator changes the control.
#pragma once

#include <kytprim/RecordKind.h>

#include <halden/HString.h>

class DClientRules;

class KYT_EXPORT CRelatedExpansionControl : public CArenaObject {
public:
  static constexpr RecordCode recordCode{"205"};

  // 1 read, 0 another record code (position unchanged).
  int extractKey(HString& text, int& position, HString& error, DClientRules& rules);
  int extractData(HString& text, int& position, HString& error, DClientRules& rules) {
    return extractKey(text, position, error, rules);
  }
  // Both keys, each as five digits with leading zeros.
  HString getKey() const;

  int firstKey() const { return firstKey_.get(); }
  int secondKey() const { return secondKey_.get(); }
  int screenOffset() const { return screenOffset_.get(); }

  // The members, for the load-time check of an image (ArenaVerifier.h).
  auto arenaMembers() const { return std::tie(firstKey_, secondKey_, screenOffset_); }

private:
  ArenaSigned firstKey_;
  ArenaSigned secondKey_;
  ArenaSigned screenOffset_;
};

// Sorted by key text.
class KYT_EXPORT CRelatedExpansionControlList
    : public CRecordList<CRelatedExpansionControlList, CRelatedExpansionControl> {
public:
  static constexpr RecordCode recordCode{"206"};
  static constexpr SharedKindName sharedKind = SharedKindName::relatedExpansionControlList;

  int containsElementWithKey(const HString& key) const { return elementWithKey(key) != nullptr; }
  const CRelatedExpansionControl* elementWithKey(const HString& key) const;
  CRelatedExpansionControl* elementWithKey(const HString& key);
};

static_assert(sizeof(CRelatedExpansionControl) == 12 && alignof(CRelatedExpansionControl) == 1);
static_assert(sizeof(CRelatedExpansionControlList) == 4 &&
              alignof(CRelatedExpansionControlList) == 1);
