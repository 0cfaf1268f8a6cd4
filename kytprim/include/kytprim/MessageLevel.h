// The message levels of the rule text (record "020"): the imbedded-message levels a check or
// default setting addresses, each a position and its repeatable-sequence levels, and their
// conversion into the levels of a field reference.
#pragma once

#include <kytprim/ArenaList.h>
#include <kytprim/KytAPIFieldReference.h>

#include <halden/HString.h>

class CIntegerList;
class DClientRules;

class KYT_EXPORT CMessageLevel : public CArenaObject {
public:
  CMessageLevel();
  // 1 read, 0 failed (position unchanged on a wrong code). The repeatable-sequence levels are a
  // shared integer list.
  int extractData(HString& text, int& position, HString& error, DClientRules& rules);

  int position() const { return position_.get(); }
  const CIntegerList* RSLevel() const;
  void setRSLevel(CIntegerList* list) { rsLevel_.set(this, list); }

private:
  ArenaSigned position_;
  ArenaReference rsLevel_;
};

class KYT_EXPORT CMessageLevelList : public CArenaList<CMessageLevel> {
public:
  // 1 read, 0 failed; stops at the first failing level, leaving the later ones empty.
  int extractData(HString& text, int& position, HString& error, DClientRules& rules);
  operator KytAPIFieldReference::MessageLevelList() const;
};

static_assert(sizeof(CMessageLevel) == 8 && alignof(CMessageLevel) == 1);
static_assert(sizeof(CMessageLevelList) == 4 && alignof(CMessageLevelList) == 1);
