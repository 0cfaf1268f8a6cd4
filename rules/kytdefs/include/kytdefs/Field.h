// The definition of one field for one key: its data areas, its screen identifiers and whether it
// must hold data.
#pragma once

#include <kytdefs/FieldId.h>

class CDataAreaList;
class CFieldScreenList;
class CScreenIdList;
class DClientRules;
struct CheckContext;
class KytAPIFieldReference;
class KytAPIMessageManipulationReport;
class KytAPIMPMessageErrorList;
class DRetypeList;

namespace kytmtg {
inline constexpr int baseCategoryOpen = 9197;
inline constexpr int baseFieldMissing = 9198;
inline constexpr int baseCategoryLoading = 9199;
} // namespace kytmtg
namespace kytmp {
inline constexpr int noScreenDefinition = 2126;
inline constexpr int fieldDataRequired = 2200;
} // namespace kytmp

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
  // Checks a field occurrence: 0 when checking must stop; a required field without data adds
  // 2200 and goes on. The reference is left as the checks set it.
  int checkField(KytAPIFieldReference& reference, KytAPIMPMessageErrorList& errors,
                 const CheckContext& context) const;
  void buildRetypeDataList(const CheckContext& context, KytAPIFieldReference& reference,
                           DRetypeList& retypes) const;
  // The data areas' check of a screen control's text; 0 with 2101 for a definition read without
  // data areas.
  int checkControl(const KytAPIFieldReference& reference, int multiLine, int last,
                   const CheckContext& context, HString& error,
                   const KytAPIMessageManipulationReport& report, const HString& text) const;
  int hasAnOptionInAScreenDefinition() const;
  // The screen controls of the field for the layout id, as the view is built from them: null with
  // the check's text when a condition failed, or with 2126 (field name, layout id) when none
  // serves.
  const CFieldScreenList* screenDefinition(const HString& layoutId,
                                           const KytAPIFieldReference& reference,
                                           const CheckContext& context, HString& error) const;

private:
  int extractBaseField(HString& text, int& position, HString& error, DClientRules& rules);

public:
  // The members, for the load-time check of an image (ArenaVerifier.h).
  auto arenaMembers() const {
    return std::tuple_cat(CFieldId::arenaMembers(),
                          std::tie(dataAreaList_, screenIdList_, dataRequired_));
  }

private:
  ArenaRef<CDataAreaList> dataAreaList_;
  ArenaRef<CScreenIdList> screenIdList_;
  ArenaSigned dataRequired_;
};

static_assert(sizeof(CField) == 40 && alignof(CField) == 1);
