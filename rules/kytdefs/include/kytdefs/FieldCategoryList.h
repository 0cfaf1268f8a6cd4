// The field definition tables (".FDT"): the definitions of one field category in key order, the
// loaded categories of the rules, loading on demand and the lookup with its fallbacks.
#pragma once

#include <kytdefs/Field.h>

#include <kytprim/ArenaList.h>
#include <kytprim/Buffer.h>

#include <halden/HString.h>

#include <string_view>

class DClientRules;

namespace kytmtg {
inline constexpr int fieldTableOpen = 9181;
inline constexpr int fieldTableFormat = 9182;
} // namespace kytmtg

class KYT_EXPORT CFieldList : public CArenaList<CField> {
public:
  // Reads a whole table line into this empty list: 1 read, 0 with error set.
  int get(HString& line, HString& error, DClientRules& rules);
  // The definition for the key with the fallbacks of category, type and variant, or null.
  const CField* getFieldDef(const FieldKeyView& key) const;
  const CField* elementWithKey(const FieldKeyView& key) const;
  CField* elementWithKey(const FieldKeyView& key);
  int containsElementWithKey(const FieldKeyView& key) const {
    return elementWithKey(key) != nullptr;
  }
  void init() {}

private:
  int readDefinitionEntry(HString& line, int& position, HString& error, DClientRules& rules);
  int readAliasEntry(HString& line, int& position, CField& field, HString& error,
                     DClientRules& rules);
};

class KYT_EXPORT CFieldCategory : public CArenaObject {
public:
  HString category() const { return category_.text(this); }
  std::string_view key() const { return category_.view(this); }
  const CBuffer* categoryPointer() const { return category_.get(this); }
  void setCategoryPointer(const CBuffer* b) { category_.set(this, b); }
  CFieldList* fieldList() const { return fieldList_.get(this); }
  void setFieldList(const CFieldList* list) { fieldList_.set(this, list); }
  // The name against this element's name: -1, 0 or 1.
  int compare(std::string_view name) const;
  void move(CFieldCategory& from);

  // The members, for the load-time check of an image (ArenaVerifier.h).
  auto arenaMembers() const { return std::tie(category_, fieldList_); }

private:
  ArenaText category_;
  ArenaRef<CFieldList> fieldList_;
};

class KYT_EXPORT CFieldCategoryList : public CGrowableArenaList<CFieldCategory> {
public:
  // Loads the category's table once: 1 loaded now or before, 0 with error set (nothing added).
  int loadTable(const HString& category, HString& error, DClientRules& rules);
  // The definition for the key in a loaded category, or null; no error text. A found definition
  // leaves the field unused report.
  const CField* getFieldDef(DClientRules& rules, const HString& category,
                            const FieldKeyView& key) const;
  void add(const HString& category, const CFieldList* list, DClientRules& rules);
  void init() {}
};

static_assert(sizeof(CFieldCategory) == 8 && alignof(CFieldCategory) == 1);
static_assert(sizeof(CFieldCategoryList) == 12 && alignof(CFieldCategoryList) == 1);
