// Code word tables: reading a category's file, the loaded categories, and the lookup that moves a
// table from the unused to the usage report.
#include <kytcheck/CodeWordTable.h>

#include <kytprim/ClientRules.h>
#include <kytprim/Literals.h>
#include <kytprim/RuleText.h>
#include <kytprim/SortedData.h>
#include <kytprim/TableFile.h>

#include <vector>

namespace {

// Loads code word tables by category and finds the words of a named table. loadTable reads a
// category's file as one line, lets the table list parse it and adds the list under the category
// name; a lookup then goes from category to table. The rules object supplies the context for error
// texts and the two reports: parsing enters each table as unused, and a successful lookup moves it
// to usage. Parsing files its lines under the rules' current category, the lookup under its
// argument, so both must agree for a line to be found again.
constexpr int codeWordTableKind = 4;

// Reduces the comparison to -1, 0 or 1. Table names and category names are both ordered by it.
int compareText(std::string_view a, std::string_view b) {
  int c = a.compare(b);
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// The loading context decides the texts: a field's definitions name the field, a message's the
// message.
bool inFieldContext(DClientRules& rules) { return !rules.fieldCategory().isEmpty(); }

HString fieldWithOption(DClientRules& rules) {
  HString name = rules.fieldName();
  // A field name "32" with option "A" gives "32 A"; without an option the bare name is used.
  if (!rules.option().isEmpty()) name += " " + rules.option();
  return name;
}

// Names the field without its option, unlike the format and missing table texts.
HString openError(DClientRules& rules) {
  if (inFieldContext(rules))
    return getErrorMessage("kytmtg", kytmtg::codeWordTableOpenForField,
                           {rules.fieldCategory(), rules.fieldName(), rules.codeWordCategory()});
  return getErrorMessage("kytmtg", kytmtg::codeWordTableOpenForMessage,
                         {rules.messageCategory(), rules.messageType(), rules.codeWordCategory()});
}

HString formatError(DClientRules& rules) {
  if (inFieldContext(rules))
    return getErrorMessage(
        "kytmtg", kytmtg::codeWordTableFormatForField,
        {rules.fieldCategory(), fieldWithOption(rules), rules.codeWordCategory()});
  return getErrorMessage("kytmtg", kytmtg::codeWordTableFormatForMessage,
                         {rules.messageCategory(), rules.messageType(), rules.codeWordCategory()});
}

HString missingError(DClientRules& rules, const HString& tableName) {
  if (inFieldContext(rules))
    return getErrorMessage(
        "kytmtg", kytmtg::codeWordTableMissingForField,
        {rules.fieldCategory(), fieldWithOption(rules), tableName, rules.codeWordCategory()});
  return getErrorMessage(
      "kytmtg", kytmtg::codeWordTableMissingForMessage,
      {rules.messageCategory(), rules.messageType(), tableName, rules.codeWordCategory()});
}

// Used both to enter a line and to remove it, so the two always build the same pair of keys.
DSortedData reportLine(const HString& category, const HString& table) {
  DSortedData line(0);
  line.setKey1(category);
  line.setKey2(table);
  return line;
}

// A category name that would lead out of the table directory.
bool leavesTableDirectory(const HString& category) {
  // The test is on the whole name, so two dots in the middle, as in "a..b", are refused as well.
  std::string_view v = category.view();
  return v.find('/') != std::string_view::npos || v.find("..") != std::string_view::npos;
}

} // namespace

int CCodeWordTable::extractKey(HString& line, int& position, HString&, DClientRules& rules) {
  if (!skipRecordCode<CCodeWordTable>(line, position)) return 0;
  table_.set(this, rules.extractString(line, position));
  return 1;
}

// Continues where extractKey stopped, so it must follow it on the same line and position. The
// pointer is stored even when the read fails, and the caller learns of that from the return value.
int CCodeWordTable::extractData(HString& line, int& position, HString& errorText,
                                DClientRules& rules) {
  CBufferPairList* words = nullptr;
  const int read = extractSharedRule(words, line, position, errorText, rules);
  codeWords_.set(this, words);
  return read;
}

int CCodeWordTableList::get(HString& line, HString& errorText, DClientRules& rules) {
  int position = 1;
  // The header is checked against the rules' current category, which must therefore be set before
  // this call. For a wrong format level errorText is left as the header check left it; every other
  // failure gets the format error.
  switch (checkTableHeader(*tableKind(codeWordTableKind), line, position, rules.codeWordCategory(),
                           errorText, rules.loadedTables())) {
    case TableHeaderResult::ok:
      break;
    case TableHeaderResult::wrongFormatLevel:
      return 0;
    default:
      errorText = formatError(rules);
      return 0;
  }
  // The count is read from the line itself, and the elements are created first and then filled in
  // place in the order of the line.
  allocateElements(readRecordCount(line, position));
  DSortedDataList* unused = rules.codewordUnusedReport();
  for (CCodeWordTable& table : *this) {
    // Key and data share one position that runs on through all tables, so after a failed read the
    // next table's start is unknown and the whole list is given up.
    if (!table.extractKey(line, position, errorText, rules) ||
        !table.extractData(line, position, errorText, rules)) {
      errorText = formatError(rules);
      return 0;
    }
    // The unused report is optional. Each table starts in it and leaves it at its first successful
    // lookup.
    if (unused) unused->add(reportLine(rules.codeWordCategory(), table.table()));
  }
  return 1;
}

const CCodeWordTable* CCodeWordTableList::elementWithKey(std::string_view name) const {
  // The search probes by position and follows the sign of the comparison, so it relies on the
  // tables standing in ascending order of compareText.
  KeyedSearchResult r = keyedSearch(
      count(), [&](int mid) { return compareText(name, elementAtPosition(mid)->getKey()); });
  return r.found ? elementAtPosition(r.position) : nullptr;
}

const CBufferPairList* CCodeWordTableList::getCodeWordTableDef(HString& errorText,
                                                               DClientRules& rules,
                                                               const HString& tableName) const {
  const CCodeWordTable* table = elementWithKey(tableName.view());
  if (table) return table->codeWords();
  errorText = missingError(rules, tableName);
  return nullptr;
}

CCodeWordTableCategory::CCodeWordTableCategory(const CBuffer* category,
                                               const CCodeWordTableList* tables) {
  category_.set(this, category);
  tables_.set(this, tables);
}

// The sign is that of the name against this element's key, so a name that sorts before the key
// gives -1.
int CCodeWordTableCategory::compare(std::string_view name) const {
  return compareText(name, key());
}

// Hands both members over from the source; each moveFrom is told the new and the old owner.
void CCodeWordTableCategory::move(CCodeWordTableCategory& source) {
  category_.moveFrom(this, source.category_, &source);
  tables_.moveFrom(this, source.tables_, &source);
}

int CCodeWordTableCategoryList::loadTable(const HString& category, HString& errorText,
                                          DClientRules& rules) {
  // A category already loaded counts as success without reading the file again, so callers can ask
  // before every lookup.
  if (containsElementWithKey(category.view())) return 1;
  HString line;
  // The name is tested first, so a refused one never becomes a file name. It is reported with the
  // same open error as a file that cannot be read.
  if (leavesTableDirectory(category) ||
      !readTableLine(tableFileName(rules.path(), category, *tableKind(codeWordTableKind)), line)) {
    errorText = openError(rules);
    return 0;
  }
  auto* tables = new CCodeWordTableList;
  // The category is added only after its whole line was parsed, so a failed load does not leave a
  // partly read category in the list.
  if (!tables->get(line, errorText, rules)) return 0;
  auto* element = new CCodeWordTableCategory(rules.getString(category), tables);
  addByMoving(*element);
  return 1;
}

const CBufferPairList* CCodeWordTableCategoryList::getCodeWordTableDef(
    HString& errorText, DClientRules& rules, const HString& category,
    const HString& tableName) const {
  const CCodeWordTableCategory* element = elementWithKey(category.view());
  // Both callers load the category first; a lookup in one never loaded finds nothing.
  if (!element || !element->codeWordTableList()) {
    errorText = getErrorMessage("kytmtg", kytmtg::codeWordCategoryUnknown, {category});
    return nullptr;
  }
  const CBufferPairList* words =
      element->codeWordTableList()->getCodeWordTableDef(errorText, rules, tableName);
  // The error text for a missing table was already set by the inner lookup, and neither report is
  // touched.
  if (!words) return nullptr;
  const DSortedData line = reportLine(category, tableName);
  // The line moves from unused to usage only now that the words are found. Each report may be
  // absent without affecting the other.
  if (DSortedDataList* unused = rules.codewordUnusedReport()) unused->remove(line);
  if (DSortedDataList* usage = rules.codewordUsageReport()) usage->add(line);
  return words;
}
