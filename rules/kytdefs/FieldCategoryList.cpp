// Field definition tables: reading a category's table, the loaded categories and the lookup of
// a definition with its fallbacks.
#include <kytdefs/FieldCategoryList.h>

#include <kytprim/ClientRules.h>
#include <kytprim/Literals.h>
#include <kytprim/RuleText.h>
#include <kytprim/SortedData.h>
#include <kytprim/TableFile.h>

namespace {

constexpr int fieldTableKind = 3;

// The standard compare promises only a sign, so the result is brought to -1, 0 or 1.
int compareText(std::string_view a, std::string_view b) {
  int c = a.compare(b);
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// Version and release each right-aligned in nine characters: the order in which versions count.
std::string versionText(std::string_view version, std::string_view release) {
  // Padding makes text order follow numeric order: release "2" becomes eight blanks and "2" and
  // sorts before "10", which has seven blanks. Unpadded, "10" would come first. Texts longer than
  // nine characters are not cut.
  std::string text;
  if (version.size() < 9) text.append(9 - version.size(), ' ');
  text += version;
  if (release.size() < 9) text.append(9 - release.size(), ' ');
  text += release;
  return text;
}

// The field name is passed in because the one in rules changes while the entries are read.
HString formatError(DClientRules& rules, const HString& fieldName) {
  return getErrorMessage(
      "kytmtg", kytmtg::fieldTableFormat,
      {rules.messageCategory(), rules.messageType(), fieldName, rules.fieldCategory()});
}

// CFieldList::get adds such a line and CFieldCategoryList::getFieldDef removes it, so both must
// build it here for the two to match.
DSortedData unusedLine(const HString& category, const HString& keyText) {
  DSortedData line(0);
  line.setKey1(category);
  line.setKey2(keyText);
  return line;
}

// A category name that would lead out of the table directory.
bool leavesTableDirectory(const HString& category) {
  // Two dots are refused anywhere in the name, so "a..b" is turned down as well as "../a".
  // loadTable reports such a name like a table that cannot be opened.
  std::string_view v = category.view();
  return v.find('/') != std::string_view::npos || v.find("..") != std::string_view::npos;
}

} // namespace

// Reads the header, then all keys, then the definitions. The keys come first because definitions
// and aliases are read into elements found by key. They stay in table order, and the searches need
// that to be the order of compareFieldKeys.
int CFieldList::get(HString& line, HString& error, DClientRules& rules) {
  // A copy taken before readDefinitionEntry overwrites the name in rules, so format errors name
  // the field that was asked for.
  const HString fieldName = rules.fieldName();
  int position = 1;
  switch (checkTableHeader(*tableKind(fieldTableKind), line, position, rules.fieldCategory(), error,
                           rules.loadedTables())) {
    case TableHeaderResult::ok:
      break;
    // Leaves error as checkTableHeader set it, where the other failures get the general format
    // message.
    case TableHeaderResult::wrongFormatLevel:
      return 0;
    default:
      error = formatError(rules, fieldName);
      return 0;
  }
  allocateElements(readRecordCount(line, position));
  for (CField& field : *this) {
    if (!field.extractKey(line, position, error, rules)) {
      error = formatError(rules, fieldName);
      return 0;
    }
    // Every key starts as unused and is taken off the report when a lookup returns it.
    if (DSortedDataList* unused = rules.fieldUnusedReport())
      unused->add(unusedLine(rules.fieldCategory(), field.dump()));
  }
  int entries = readRecordCount(line, position);
  for (int i = 0; i < entries; ++i) {
    if (readDefinitionEntry(line, position, error, rules)) continue;
    if (error.isEmpty()) error = formatError(rules, fieldName);
    return 0;
  }
  return 1;
}

// 0 with error empty where the table's format is at fault.
int CFieldList::readDefinitionEntry(HString& line, int& position, HString& error,
                                    DClientRules& rules) {
  // An entry not marked for loading is skipped by its length, counted from behind the length
  // field: at position 100 with length 40, reading goes on at 140. A negative length counts as 0,
  // so position cannot move backwards.
  int load = getBoolean(line, position);
  int length = getInteger(line, position);
  if (!load) {
    position += std::max(length, 0);
    return 1;
  }
  position += 3; // not used
  DFieldKey key;
  if (!key.extractKeyLocally(line, position)) return 0;
  // The name and, further down, the option are set before extractData because the readers beneath
  // it name them in their messages.
  rules.setFieldName(key.fieldName);
  // An entry for a key the table did not list has no field to read into.
  CField* field = elementWithKey(key.view());
  if (!field) return 0;
  rules.setOption(key.option);
  if (!field->extractData(line, position, error, rules)) return 0;
  rules.setOption(HString());
  // The aliases follow the definition and copy from it, so the field must be completely read by
  // now.
  int aliases = readRecordCount(line, position);
  for (int a = 0; a < aliases; ++a)
    if (!readAliasEntry(line, position, *field, error, rules)) return 0;
  return 1;
}

int CFieldList::readAliasEntry(HString& line, int& position, CField& field, HString& error,
                               DClientRules& rules) {
  int length = getInteger(line, position);
  // Looks ahead without moving position. With position 200 behind the length and length 60, the
  // flag stands at 203; a '3' there skips the entry to 260, while a '1' lets the key be read from
  // 200.
  char flag = fieldCharacters(line, position + 3, 1).view()[0];
  if (flag >= '2' && flag <= '9') {
    position += std::max(length, 0);
    return 1;
  }
  DFieldKey key;
  if (!key.extractKeyLocally(line, position)) return 0;
  // An alias must be among the keys the table listed, as an exact match without fallbacks.
  CField* alias = elementWithKey(key.view());
  if (!alias) return 0;
  alias->addAlias(field);
  alias->extractNonSharedAliasData(line, position, error, rules);
  return 1;
}

// Exact search over the whole key. Positions count from 1, and null means the key is not in the
// list.
CField* CFieldList::elementWithKey(const FieldKeyView& key) {
  KeyedSearchResult r = keyedSearch(
      count(), [&](int mid) { return compareFieldKeys(key, elementAtPosition(mid)->keyView()); });
  return r.found ? elementAtPosition(r.position) : nullptr;
}

// The cast only shares the search: the other overload changes nothing, and the result goes out as
// const again.
const CField* CFieldList::elementWithKey(const FieldKeyView& key) const {
  return const_cast<CFieldList*>(this)->elementWithKey(key);
}

// Finds the most specific definition that fits. Blank values sort first, so walking backwards from
// the last key of the name leads from specific to general keys. For category "1" and type "202"
// with keys "1"/"103" and "1"/blank, the first is passed, the type becomes blank, and the second
// fits if variant and version do.
const CField* CFieldList::getFieldDef(const FieldKeyView& key) const {
  KeyedSearchResult r = keyedSearch(count(), [&](int mid) {
    return compareText(key.fieldName, elementAtPosition(mid)->keyView().fieldName);
  });
  if (!r.found) return nullptr;
  // The search compares names only and may hit any of several equal ones, so step on to the last
  // of them.
  int i = r.position;
  while (i < count() && elementAtPosition(i + 1)->keyView().fieldName == key.fieldName) ++i;
  std::string_view category = key.messageCategory;
  std::string_view type = key.messageType;
  int variant = key.variant;
  const std::string wanted = versionText(key.version, key.release);
  for (; i >= 1; --i) {
    const CField* element = elementAtPosition(i);
    FieldKeyView e = element->keyView();
    int byName = compareText(key.fieldName, e.fieldName);
    if (byName > 0) return nullptr;
    if (byName != 0) continue;
    // The option has no fallback. Once the walk is below the wanted option, no later step can
    // match.
    int byOption = compareText(key.option, e.option);
    if (byOption > 0) return nullptr;
    if (byOption != 0) continue;
    // The walk has passed the place where the wanted category would stand, so only definitions
    // with blank category and type remain possible. The type and the variant, which falls back to
    // 0, are relaxed likewise below.
    if (category > e.messageCategory) {
      category = {};
      type = {};
    }
    if (category == e.messageCategory && type > e.messageType) type = {};
    if (category == e.messageCategory && type == e.messageType && variant > e.variant) variant = 0;
    // Takes the first key met that is not later than the wanted version. For version 5 release 2,
    // an entry 5/10 is passed over and 5/1 is taken.
    if (category == e.messageCategory && type == e.messageType && variant == e.variant &&
        wanted >= versionText(e.version, e.release))
      return element;
  }
  return nullptr;
}

int CFieldCategory::compare(std::string_view name) const { return compareText(name, key()); }

void CFieldCategory::move(CFieldCategory& from) {
  category_.moveFrom(this, from.category_, &from);
  fieldList_.moveFrom(this, from.fieldList_, &from);
}

// A category already loaded succeeds at once. One whose read fails is not entered, so the next
// request reads its file again.
int CFieldCategoryList::loadTable(const HString& category, HString& error, DClientRules& rules) {
  if (containsElementWithKey(category.view())) return 1;
  HString line;
  if (leavesTableDirectory(category) ||
      !readTableLine(tableFileName(rules.path(), category, *tableKind(fieldTableKind)), line)) {
    error = getErrorMessage(
        "kytmtg", kytmtg::fieldTableOpen,
        {rules.messageCategory(), rules.messageType(), rules.fieldName(), rules.fieldCategory()});
    return 0;
  }
  HSequence<HString>& loading = rules.loadingFieldCategories();
  loading.add(category);
  auto* list = new CFieldList;
  int read = list->get(line, error, rules);
  // Taken off before the result is tested, so a failed read does not leave the category marked as
  // loading. Nested loads have removed their own entries by then, so the last one is this
  // category.
  loading.removeLast();
  if (!read) return 0;
  add(category, list, rules);
  return 1;
}

// Searches loaded categories only; loadTable must have run before. Null stands both for a category
// not loaded and for a definition not found.
const CField* CFieldCategoryList::getFieldDef(DClientRules& rules, const HString& category,
                                              const FieldKeyView& key) const {
  const CFieldCategory* element = elementWithKey(category.view());
  if (!element || !element->fieldList()) return nullptr;
  const CField* found = element->fieldList()->getFieldDef(key);
  if (!found) return nullptr;
  // The key found is removed, not the key asked for, since a fallback may have led to a more
  // general one.
  if (DSortedDataList* unused = rules.fieldUnusedReport())
    unused->remove(unusedLine(category, found->dump()));
  return found;
}

// A category already present keeps its first list.
void CFieldCategoryList::add(const HString& category, const CFieldList* list, DClientRules& rules) {
  if (containsElementWithKey(category.view())) return;
  auto* element = new CFieldCategory;
  element->setCategoryPointer(rules.getString(category));
  element->setFieldList(list);
  addByMoving(*element);
}
