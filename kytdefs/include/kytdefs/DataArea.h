// Data area definitions: a range of data area numbers with their status, subfields and network
// rules; the data areas of a field definition.
#pragma once

#include <kytprim/ArenaList.h>
#include <kytprim/RecordKind.h>

class CNetworkIdList;
class CSubfieldList;
class DClientRules;

// How an absent data area counts.
enum DataAreaStatus : int { dataAreaMandatory = 0, dataAreaOptional = 1, dataAreaOptionalAtEnd = 2 };

class KYT_EXPORT CDataArea : public CArenaObject {
public:
  static constexpr RecordCode recordCode{"001"};

  // 1 read, 0 another code (no text) or a failing sub-rule (its text).
  int extractData(HString& text, int& position, HString& error, DClientRules& rules);
  int isDefinitionFor(int number) const { return firstDataArea() <= number && number <= lastDataArea() ? 1 : 0; }

  int firstDataArea() const { return firstDataArea_.get(); }
  int lastDataArea() const { return lastDataArea_.get(); }
  int status() const { return status_.get(); }
  CNetworkIdList* networkIdList() const { return networkIdList_.get(this); }
  void setNetworkIdList(const CNetworkIdList* list) { networkIdList_.set(this, list); }
  CSubfieldList* subfieldList() const { return subfieldList_.get(this); }
  void setSubfieldList(const CSubfieldList* list) { subfieldList_.set(this, list); }

private:
  ArenaSigned firstDataArea_;
  ArenaSigned lastDataArea_;
  ArenaSigned status_;
  ArenaRef<CNetworkIdList> networkIdList_;
  ArenaRef<CSubfieldList> subfieldList_;
};

// An entry is its length (not used) and the data area record.
class KYT_EXPORT CDataAreaEntry : public CDataArea {
public:
  int extractData(HString& text, int& position, HString& error, DClientRules& rules);
};

class KYT_EXPORT CDataAreaList : public CRecordList<CDataAreaList, CDataAreaEntry> {
public:
  static constexpr RecordCode recordCode{"002"};
  static constexpr SharedKindName sharedKind = SharedKindName::dataAreaList;

  // The highest data area number the definition allows: the last definition's last number.
  int getMaximumDataAreas() const { return count() > 0 ? elementAtPosition(count())->lastDataArea() : 0; }
  // The first definition covering the number, or null.
  const CDataArea* definitionFor(int number) const;
  void init() {}
};

static_assert(sizeof(CDataArea) == 20 && alignof(CDataArea) == 1);
static_assert(sizeof(CDataAreaList) == 4 && alignof(CDataAreaList) == 1);
