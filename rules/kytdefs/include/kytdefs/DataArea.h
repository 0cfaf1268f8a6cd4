// Data area definitions: a range of data area numbers with their status, subfields and network
// rules; the data areas of a field definition.
#pragma once

#include <kytprim/ArenaList.h>
#include <kytprim/RecordKind.h>

class CNetworkIdList;
class CSubfieldList;
class DClientRules;
struct CheckContext;
class KytAPIFieldReference;
class KytAPIMessageManipulationReport;
class KytAPIMPMessageErrorList;
class DRetypeList;

// How an absent data area counts.
enum DataAreaStatus : int {
  dataAreaMandatory = 0,
  dataAreaOptional = 1,
  dataAreaOptionalAtEnd = 2
};

class KYT_EXPORT CDataArea : public CArenaObject {
public:
  static constexpr RecordCode recordCode{"001"};

  // 1 read, 0 another code (no text) or a failing sub-rule (its text).
  int extractData(HString& text, int& position, HString& error, DClientRules& rules);
  int isDefinitionFor(int number) const {
    return firstDataArea() <= number && number <= lastDataArea() ? 1 : 0;
  }
  // Checks the data areas of this definition in the field occurrence the reference addresses:
  // 0 when a subfield check stops the checking, else 1.
  int checkDataArea(KytAPIFieldReference& reference, KytAPIMPMessageErrorList& errors,
                    const CheckContext& context) const;
  // The retype subfields with data of the data areas of this definition that the field holds.
  void buildRetypeDataList(const CheckContext& context, KytAPIFieldReference& reference,
                           DRetypeList& retypes) const;
  // An absent optional data area passes; any other goes to its subfields.
  int checkControl(const KytAPIFieldReference& reference, int multiLine, int last,
                   const CheckContext& context, HString& error,
                   const KytAPIMessageManipulationReport& report, const HString& text) const;

  int firstDataArea() const { return firstDataArea_.get(); }
  int lastDataArea() const { return lastDataArea_.get(); }
  int status() const { return status_.get(); }
  CNetworkIdList* networkIdList() const { return networkIdList_.get(this); }
  void setNetworkIdList(const CNetworkIdList* list) { networkIdList_.set(this, list); }
  CSubfieldList* subfieldList() const { return subfieldList_.get(this); }
  void setSubfieldList(const CSubfieldList* list) { subfieldList_.set(this, list); }

  // The members, for the load-time check of an image (ArenaVerifier.h).
  auto arenaMembers() const {
    return std::tie(firstDataArea_, lastDataArea_, status_, networkIdList_, subfieldList_);
  }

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
  int getMaximumDataAreas() const {
    return count() > 0 ? elementAtPosition(count())->lastDataArea() : 0;
  }
  void buildRetypeDataList(const CheckContext& context, KytAPIFieldReference& reference,
                           DRetypeList& retypes) const;
  // Every definition's checkDataArea in order: 0 at the first that stops, else 1.
  int checkField(KytAPIFieldReference& reference, KytAPIMPMessageErrorList& errors,
                 const CheckContext& context) const;
  // The first definition covering the number, or null.
  const CDataArea* definitionFor(int number) const;
  // The text of a screen control: one data area, or (multi-line 1) the data areas from the
  // reference's up to last, one per CR LF line. 1 valid, 0 with error (2101 for a data area the
  // definition does not have).
  int checkControl(const KytAPIFieldReference& reference, int multiLine, int last,
                   const CheckContext& context, HString& error,
                   const KytAPIMessageManipulationReport& report, const HString& text) const;
  void init() {}
};

static_assert(sizeof(CDataArea) == 20 && alignof(CDataArea) == 1);
static_assert(sizeof(CDataAreaList) == 4 && alignof(CDataAreaList) == 1);
