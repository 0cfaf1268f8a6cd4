// Reading the application list table, where generation of the rules starts.
#include <kytdata/MessageApplication.h>
#include <kytdata/MessageEnvelope.h>
#include <kytdata/MessageTitleList.h>
#include <kytdata/Rules.h>

#include "RulesTexts.h"

#include <kytdefs/MessageDetermination.h>
#include <kytdefs/MessageList.h>

#include <kytprim/CharacterSetCategory.h>
#include <kytprim/ClientRules.h>
#include <kytprim/Literals.h>
#include <kytprim/RuleText.h>
#include <kytprim/TableFile.h>

namespace {
constexpr int markerLength = 17;
constexpr int levelLength = 5;
constexpr int stampLength = 12;
} // namespace

HString applicationListCategory(const HString& directory, const HString& fileName) {
  std::string_view name = fileName.view();
  if (!directory.isEmpty() && name.starts_with(directory.view()) &&
      name.size() > directory.length())
    name.remove_prefix(directory.length() + 1);
  else if (auto slash = name.find_last_of('/'); slash != std::string_view::npos)
    name.remove_prefix(slash + 1);
  return HString(name.substr(0, name.find('.')));
}

int CMessageApplicationList::extractData(HString& table, const HString& fileName, HString& error,
                                         DClientRules& rules) {
  const TableKind& kind = *tableKind(0);
  int position = 1;
  if (fieldCharacters(table, position, markerLength) != kind.marker) {
    error = getErrorMessage("kytmtg", kytmtg::applicationListFormat);
    return 0;
  }
  position += markerLength;
  if (readDecimal(table, position, levelLength) != tableFormatLevel) {
    error = getErrorMessage("kytmtg", 9178, {fileName, HString(tableFormatLevel)});
    return 0;
  }
  position += levelLength;
  HString stamp = fieldCharacters(table, position, stampLength);
  rules.loadedTables().insert(
      loadedTableEntry(kind, applicationListCategory(rules.path(), fileName), stamp));
  position += stampLength;
  if (fieldCharacters(table, position, 3) != kind.code) {
    error = getErrorMessage("kytmtg", kytmtg::applicationListFormat, {fileName});
    return 0;
  }
  position += 3;
  allocateElements(readRecordCount(table, position));
  CRules* root = rules.rules();
  auto* charsets = new CCharacterSetCategoryList;
  root->setCharacterSetCategoryList(charsets);
  rules.setCharacterSetCategories(charsets);
  if (!charsets->extractData(table, position, error, rules)) return 0;
  for (CMessageApplication& application : *this)
    if (!application.extractData(table, position, error, rules)) return 0;
  auto* determination = new CMessageDeterminationCategoryList;
  root->setMessageDeterminationCategoryList(determination);
  if (!determination->extractData(table, position, error, rules)) return 0;
  HString envelopeCategory = getLLString(table, position);
  auto* envelopes = new CMessageEnvelopeList;
  root->setMessageEnvelopeList(envelopes);
  if (envelopeCategory.isEmpty()) return 1;
  return envelopes->loadTable(envelopeCategory, error, rules);
}

int CMessageApplication::extractData(HString& table, int& position, HString& error,
                                     DClientRules& rules) {
  if (!skipRecordCode<CMessageApplication>(table, position)) return 0;
  const CBuffer* id = rules.extractString(table, position);
  applicationId_.set(this, id);
  rules.setApplication(applicationId());
  applicationTitle_.set(this, rules.extractString(table, position));
  CBufferList* categories = nullptr;
  if (!extractSharedRule<CBufferList, SharedKindName::hStringList>(categories, table, position,
                                                                   error, rules))
    return 0;
  categoryList_.set(this, categories);
  CMessageCategoryList* loaded = rules.rules()->messageCategoryList();
  for (int i = 1; i <= categories->count(); ++i) {
    HString name = categories->elementAtPosition(i);
    if (!loaded->loadTable(name, error, rules)) return 0;
    const CMessageCategory* category = loaded->elementWithKey(name);
    if (category && category->dataEntryAllowed()) dataEntry_.set(1);
  }
  return 1;
}

void CMessageApplicationList::buildTitleList(DMessageApplicationList& list, int onlyDataEntry,
                                             const CMessageCategoryList* categories) const {
  for (const CMessageApplication& application : *this) {
    if (onlyDataEntry && !application.dataEntryAllowed()) continue;
    DMessageApplication entry;
    HString title = application.applicationTitle();
    entry.setApplicationId(application.applicationId())
        .setApplicationTitle(title.isEmpty() ? application.applicationId() : title);
    if (const CBufferList* names = application.categoryList()) {
      for (int i = 1; i <= names->count(); ++i) {
        HString name = names->elementAtPosition(i);
        if (onlyDataEntry) {
          const CMessageCategory* category =
              categories ? categories->elementWithKey(name) : nullptr;
          if (!category || !category->dataEntryAllowed()) continue;
        }
        entry.categoryListReference().add(name);
      }
    }
    list.add(entry);
  }
}
