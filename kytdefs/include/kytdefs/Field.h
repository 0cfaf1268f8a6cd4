// The definition of one field for one key: its data areas, its screen identifiers and whether it
// must hold data.
#pragma once

#include <kytdefs/FieldId.h>

class CDataAreaList;
class CScreenIdList;
class DClientRules;

namespace kytmtg {
inline constexpr int baseCategoryOpen = 9197;
inline constexpr int baseFieldMissing = 9198;
inline constexpr int baseCategoryLoading = 9199;
} // namespace kytmtg

class KYT_EXPORT CField : public CFieldId {
public:
  // The field data of a definition entry: 1 read, 0 failed (error set by the failing part, or
  // empty for a record code the caller names).
  int extractData(HString& text, int& position, HString& error, DClientRules& rules);
  // The one string of a field alias entry; always 1.
  int extractNonSharedAliasData(HString& text, int& position, HString& error, DClientRules& rules);
  // Takes the other definition's data areas, screen identifiers and data-required rule.
  void addAlias(const CField& other);

  CDataAreaList* dataAreaList() const { return dataAreaList_.get(this); }
  void setDataAreaList(const CDataAreaList* list) { dataAreaList_.set(this, list); }
  CScreenIdList* screenIdList() const { return screenIdList_.get(this); }
  void setScreenIdList(const CScreenIdList* list) { screenIdList_.set(this, list); }
  int dataRequired() const { return dataRequired_.get(); }
  int getMaximumDataAreas() const;
  int hasAnOptionInAScreenDefinition() const;

private:
  int extractBaseField(HString& text, int& position, HString& error, DClientRules& rules);

  ArenaRef<CDataAreaList> dataAreaList_;
  ArenaRef<CScreenIdList> screenIdList_;
  ArenaSigned dataRequired_;
};

static_assert(sizeof(CField) == 40 && alignof(CField) == 1);
