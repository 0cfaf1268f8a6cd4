// Code word tables: a category's ".CDT" file read once per rules load into named tables of code
// words with their texts, and the lookup that marks a table as used.
#pragma once

#include <kytprim/ArenaList.h>
#include <kytprim/Buffer.h>
#include <kytprim/BufferPair.h>
#include <kytprim/RecordKind.h>

#include <halden/HString.h>
#include <kyt/Export.h>

#include <string_view>

class DClientRules;

namespace kytmtg {
inline constexpr int codeWordTableOpenForMessage =
    9184; // message category, type, code word category
inline constexpr int codeWordTableFormatForMessage =
    9185; // message category, type, code word category
inline constexpr int codeWordTableMissingForMessage =
    9186;                                              // message category, type, table, category
inline constexpr int codeWordTableOpenForField = 9187; // field category, field, code word category
inline constexpr int codeWordTableFormatForField = 9188; // field category, field (option), category
inline constexpr int codeWordTableMissingForField =
    9189; // field category, field (option), table, category
inline constexpr int codeWordCategoryUnknown = 9190; // code word category
} // namespace kytmtg

class KYT_EXPORT CCodeWordTable : public CArenaObject {
public:
  static constexpr RecordCode recordCode{"190"};

  // The "190" record and the table name: 1, or 0 with position unchanged.
  int extractKey(HString& line, int& position, HString& errorText, DClientRules& rules);
  // The table's code word list, shared with identical lists of the same load: 1 or 0.
  int extractData(HString& line, int& position, HString& errorText, DClientRules& rules);

  HString table() const { return table_.text(this); }
  std::string_view getKey() const { return table_.view(this); }
  const CBuffer* tablePointer() const { return table_.get(this); }
  const CBufferPairList* codeWords() const { return codeWords_.get(this); }
  void setCodeWords(const CBufferPairList* list) { codeWords_.set(this, list); }

  // The members, for the load-time check of an image (ArenaVerifier.h).
  auto arenaMembers() const { return std::tie(table_, codeWords_); }

private:
  ArenaText table_;
  ArenaRef<const CBufferPairList> codeWords_;
};

// One category's tables in file order, which is ascending order of name.
class KYT_EXPORT CCodeWordTableList : public CArenaList<CCodeWordTable> {
public:
  static constexpr RecordCode recordCode{"191"};

  // Reads the whole table line into this empty list: 1, or 0 with errorText set.
  int get(HString& line, HString& errorText, DClientRules& rules);
  // The code word list of the named table, or null with message 9186 or 9189 in errorText.
  const CBufferPairList* getCodeWordTableDef(HString& errorText, DClientRules& rules,
                                             const HString& tableName) const;
  const CCodeWordTable* elementWithKey(std::string_view name) const;
  int containsElementWithKey(std::string_view name) const {
    return elementWithKey(name) != nullptr;
  }
  void init() {}
};

class KYT_EXPORT CCodeWordTableCategory : public CArenaObject {
public:
  CCodeWordTableCategory() = default;
  CCodeWordTableCategory(const CBuffer* category, const CCodeWordTableList* tables);

  HString category() const { return category_.text(this); }
  std::string_view key() const { return category_.view(this); }
  std::string_view getKey() const { return key(); }
  const CBuffer* categoryPointer() const { return category_.get(this); }
  const CCodeWordTableList* codeWordTableList() const { return tables_.get(this); }
  int compare(std::string_view name) const;
  void move(CCodeWordTableCategory& source);

  // The members, for the load-time check of an image (ArenaVerifier.h).
  auto arenaMembers() const { return std::tie(category_, tables_); }

private:
  ArenaText category_;
  ArenaRef<const CCodeWordTableList> tables_;
};

class KYT_EXPORT CCodeWordTableCategoryList : public CGrowableArenaList<CCodeWordTableCategory> {
public:
  // Loads the category's file once: 1 loaded now or before, 0 with errorText set (nothing added,
  // so a later call reads the file again).
  int loadTable(const HString& category, HString& errorText, DClientRules& rules);
  // The code word list of a table of a loaded category, or null with errorText set. A found
  // table leaves the unused report and joins the usage report.
  const CBufferPairList* getCodeWordTableDef(HString& errorText, DClientRules& rules,
                                             const HString& category,
                                             const HString& tableName) const;
  void init() {}
};

static_assert(sizeof(CCodeWordTable) == 8 && alignof(CCodeWordTable) == 1);
static_assert(sizeof(CCodeWordTableCategory) == 8 && alignof(CCodeWordTableCategory) == 1);
static_assert(sizeof(CCodeWordTableCategoryList) == 12 && alignof(CCodeWordTableCategoryList) == 1);
