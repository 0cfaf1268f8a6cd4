// The message tables of the categories: loading a category once, and finding a definition.
#include <kytdefs/DefaultSetting.h>
#include <kytdefs/MessageList.h>

#include "MessageTexts.h"

#include <kytprim/ClientRules.h>
#include <kytprim/Helpers.h>
#include <kytprim/Literals.h>
#include <kytprim/RuleText.h>
#include <kytprim/TableFile.h>

#include <algorithm>

namespace {

thread_local CMessageCategoryList* currentCategories = nullptr;

const TableKind& messageTable() { return *tableKind(2); }

HString tableFormatError(DClientRules& rules) {
  return getErrorMessage("kytmtg", kytmtg::messageTableFormat,
                         {rules.application(), rules.messageCategory()});
}

// A category names a file of the tables directory and nothing else.
bool isPlainName(const HString& category) {
  return !category.includes("/") && !category.includes("..");
}

// Right-aligned in nine characters, as the keys of a lookup are compared; a longer text is kept
// whole rather than cut, so that two long versions never meet.
HString aligned(const HString& text) {
  if (text.length() >= 9) return text;
  return HString(9 - text.length(), ' ') + text;
}

// Keeps the category list that base categories load into for the duration of one load.
class CategoryScope {
public:
  explicit CategoryScope(CMessageCategoryList* list) : previous_(currentCategories) {
    currentCategories = list;
  }
  ~CategoryScope() { currentCategories = previous_; }
  CategoryScope(const CategoryScope&) = delete;
  CategoryScope& operator=(const CategoryScope&) = delete;

private:
  CMessageCategoryList* previous_;
};

} // namespace

CMessageCategoryList* loadingMessageCategoryList() { return currentCategories; }

CMessage* CMessageList::elementAtPosition(int i) {
  return reinterpret_cast<CMessage*>(reinterpret_cast<char*>(this) + sizeof(*this) +
                                     std::size_t(i - 1) * sizeof(CMessage));
}

const CMessage* CMessageList::elementAtPosition(int i) const {
  return const_cast<CMessageList*>(this)->elementAtPosition(i);
}

CMessage* CMessageList::elementWithKey(const MessageKey& key) {
  KeyedSearchResult r =
      keyedSearch(count(), [&](int mid) { return -elementAtPosition(mid)->compare(key); });
  return r.found ? elementAtPosition(r.position) : nullptr;
}

const CMessage* CMessageList::elementWithKey(const MessageKey& key) const {
  return const_cast<CMessageList*>(this)->elementWithKey(key);
}

int CMessageList::get(HString& line, HString& error, DClientRules& rules) {
  int position = 1;
  switch (checkTableHeader(messageTable(), line, position, rules.messageCategory(), error,
                           rules.loadedTables())) {
    case TableHeaderResult::ok:
      break;
    case TableHeaderResult::wrongFormatLevel:
      return 0;
    case TableHeaderResult::wrongMarker:
      error = tableFormatError(rules);
      return 0;
    case TableHeaderResult::wrongTableCode:
      error = getErrorMessage("kytmtg", kytmtg::messageTableCode, {rules.messageCategory()});
      return 0;
  }
  int n = readRecordCount(line, position);
  allocateArenaSlots<CMessage>(n, elementAtPosition(1));
  count_.set(n);
  for (int i = 1; i <= n; ++i) {
    if (!elementAtPosition(i)->extractKey(line, position, error, rules)) {
      error = tableFormatError(rules);
      return 0;
    }
  }
  int entries = readRecordCount(line, position);
  for (int i = 0; i < entries; ++i)
    if (!readDataEntry(line, position, error, rules)) return 0;
  categoryTitle_.set(this, rules.extractString(line, position));
  CBufferPairList* pairs = nullptr;
  int read = extractSharedRule(pairs, line, position, error, rules);
  defaultSettingRules_.set(this, pairs);
  if (!read) {
    error = tableFormatError(rules);
    return 0;
  }
  if (pairs &&
      !loadDefaultSettingTables(*pairs, namedByCategory, 0, error, rules))
    return 0;
  return 1;
}

int CMessageList::readDataEntry(HString& line, int& position, HString& error, DClientRules& rules) {
  int load = getBoolean(line, position);
  int length = std::max(getInteger(line, position), 0);
  if (!load) {
    position += length;
    return 1;
  }
  position += 3;
  MessageKey key;
  CMessage* message = key.extractKeyLocally(line, position) ? elementWithKey(key) : nullptr;
  if (!message) {
    error = tableFormatError(rules);
    return 0;
  }
  error = HString();
  if (!message->extractData(line, position, error, rules)) {
    if (error.isEmpty()) error = tableFormatError(rules);
    return 0;
  }
  int aliases = readRecordCount(line, position);
  for (int i = 0; i < aliases; ++i)
    if (!readAliasEntry(*message, line, position, error, rules)) return 0;
  return 1;
}

int CMessageList::readAliasEntry(CMessage& message, HString& line, int& position, HString& error,
                                 DClientRules& rules) {
  int length = std::max(getInteger(line, position), 0);
  char flag = fieldCharacters(line, position + 3, 1).charAt(1);
  if (flag >= '2' && flag <= '9') {
    position += length;
    return 1;
  }
  MessageKey key;
  CMessage* alias = key.extractKeyLocally(line, position) ? elementWithKey(key) : nullptr;
  if (!alias) {
    error = tableFormatError(rules);
    return 0;
  }
  if (alias != &message && !alias->addAlias(message, error, rules)) return 0;
  return alias->extractNonSharedAliasData(line, position, error, rules);
}

const CMessage* CMessageList::getMessageDef(const HString& category, const HString& messageType,
                                            const HString& version, const HString& release,
                                            HString& error) const {
  if (version.isEmpty() != release.isEmpty()) {
    error = getErrorMessage("kytmp", kytmp::versionWithoutRelease);
    return nullptr;
  }
  bool latest = version.isEmpty();
  for (int i = count(); i >= 1; --i) {
    const CMessage* message = elementAtPosition(i);
    int c = compare(messageType, message->messageType());
    if (c > 0) break;
    if (c != 0) continue;
    if (latest || (aligned(version) == aligned(message->version()) &&
                   aligned(release) == aligned(message->release())))
      return message;
  }
  error = getErrorMessage("kytmp", kytmp::messageTypeMissing, {messageType, category});
  return nullptr;
}

int CMessageList::isDataEntryAllowed() const {
  for (int i = 1; i <= count(); ++i)
    if (elementAtPosition(i)->dataEntryAllowed()) return 1;
  return 0;
}

void CMessageList::buildTitleList(std::vector<MessageTypeTitle>& types, int onlyDataEntry) const {
  for (int i = 1; i <= count(); ++i) {
    const CMessage* message = elementAtPosition(i);
    if (onlyDataEntry && !message->dataEntryAllowed()) continue;
    types.push_back(
        {message->messageType(), message->version(), message->release(), message->messageTitle()});
  }
}

void CMessageCategory::set(const CBuffer* category, const CMessageList* list) {
  category_.set(this, category);
  messageList_.set(this, list);
  dataEntryAllowed_.set(list ? list->isDataEntryAllowed() : 0);
}

void CMessageCategory::move(CMessageCategory& other) {
  category_.moveFrom(this, other.category_, &other);
  messageList_.moveFrom(this, other.messageList_, &other);
  dataEntryAllowed_.set(other.dataEntryAllowed());
}

int CMessageCategory::compare(const HString& name) const { return ::compare(name, category()); }

void CMessageCategory::buildTitleList(std::vector<MessageCategoryTitle>& categories,
                                      int onlyDataEntry) const {
  if (onlyDataEntry && !dataEntryAllowed()) return;
  const CMessageList* list = messageList();
  MessageCategoryTitle entry{category(), list ? list->categoryTitle() : HString(), {}};
  if (entry.title.isEmpty()) entry.title = entry.category;
  if (list) list->buildTitleList(entry.messageTypes, onlyDataEntry);
  categories.push_back(std::move(entry));
}

int CMessageCategoryList::loadTable(const HString& category, HString& error, DClientRules& rules) {
  rules.setMessageCategory(category);
  if (containsElementWithKey(category)) return 1;
  HString line;
  if (!isPlainName(category) ||
      !readTableLine(tableFileName(rules.path(), category, messageTable()), line)) {
    error = getErrorMessage("kytmtg", kytmtg::messageTableOpen, {rules.application(), category});
    return 0;
  }
  return loadTableText(category, line, error, rules);
}

int CMessageCategoryList::loadTableText(const HString& category, HString line, HString& error,
                                        DClientRules& rules) {
  CategoryScope scope(this);
  rules.loadingMessageCategories().add(category);
  auto* list = new CMessageList;
  int read = list->get(line, error, rules);
  rules.loadingMessageCategories().removeLast();
  if (!read) return 0;
  const CBuffer* name = rules.getString(category);
  auto* element = new CMessageCategory;
  element->set(name, list);
  addByMoving(*element);
  return 1;
}

const CMessage* CMessageCategoryList::getMessageDef(const HString& category,
                                                    const HString& messageType,
                                                    const HString& version, const HString& release,
                                                    HString& error) const {
  const CMessageCategory* element = elementWithKey(category);
  if (!element || !element->messageList()) {
    error = getErrorMessage("kytmp", kytmp::categoryNotLoaded, {category});
    return nullptr;
  }
  return element->messageList()->getMessageDef(category, messageType, version, release, error);
}

void CMessageCategoryList::buildTitleList(std::vector<MessageCategoryTitle>& categories,
                                          int onlyDataEntry) const {
  for (int i = 1; i <= count(); ++i)
    elementAtPosition(i)->buildTitleList(categories, onlyDataEntry);
}
