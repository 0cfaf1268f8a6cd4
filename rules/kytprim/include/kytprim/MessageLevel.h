// The message levels of the rule text (record "020"): the imbedded-message levels a check or
// default setting addresses, each a position and its repeatable-sequence levels, and their
// conversion into the levels of a field reference.
#pragma once

#include <kytprim/ArenaList.h>
#include <kytprim/IntegerList.h>
#include <kytprim/KytAPIFieldReference.h>
#include <kytprim/RecordKind.h>

#include <halden/HString.h>

class DClientRules;

class KYT_EXPORT CMessageLevel : public CArenaObject {
public:
  static constexpr RecordCode recordCode{"020"};

  // 1 read, 0 failed (position unchanged on a wrong code). The repeatable-sequence levels are a
  // shared integer list.
  int extractData(HString& text, int& position, HString& error, DClientRules& rules);

  int position() const { return position_.get(); }
  const CIntegerList* RSLevel() const { return rsLevel_.get(this); }
  void setRSLevel(CIntegerList* list) { rsLevel_.set(this, list); }

  // The members, for the load-time check of an image (ArenaVerifier.h).
  auto arenaMembers() const { return std::tie(position_, rsLevel_); }

private:
  ArenaSigned position_;
  ArenaRef<CIntegerList> rsLevel_;
};

// extractData: 1 read, 0 failed; stops at the first failing level, leaving the later ones empty.
class KYT_EXPORT CMessageLevelList : public CRecordList<CMessageLevelList, CMessageLevel> {
public:
  static constexpr RecordCode recordCode{"020"};
  static constexpr SharedKindName sharedKind = SharedKindName::messageLevelList;

  operator KytAPIFieldReference::MessageLevelList() const;
};

static_assert(sizeof(CMessageLevel) == 8 && alignof(CMessageLevel) == 1);
static_assert(sizeof(CMessageLevelList) == 4 && alignof(CMessageLevelList) == 1);
