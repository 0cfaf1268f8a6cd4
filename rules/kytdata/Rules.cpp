// Generating the rules storage from the application list table, and its signature.
#include <kytdata/MessageApplication.h>
#include <kytdata/MessageEnvelope.h>
#include <kytdata/MessageTitleList.h>
#include <kytdata/Rules.h>

#include <kytcheck/CodeWordTable.h>

#include <kytdefs/DefaultSetting.h>
#include <kytdefs/FieldCategoryList.h>
#include <kytdefs/MessageList.h>

#include <kytprim/CharacterSetCategory.h>
#include <kytprim/ClientRules.h>

#include <algorithm>
#include <cctype>
#include <cstring>

HString tablesSignature(const LoadedTableSet& loadedTables) {
  std::string joined;
  for (const HString& entry : loadedTables) joined += entry.std();
  std::transform(joined.begin(), joined.end(), joined.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return HString(std::move(joined));
}

int CRules::generateMessageProcessingStorage(
    HString& applicationTable, const HString& directory, const HString& applicationFileName,
    HString& error, HSequence<HString>* errorGroups,
    HSequence<HString>* errorGroupsCorrespondingFileName, DSortedDataList* exitReport,
    DSortedDataList* overrideErrorMessageReport, DSortedDataList* codewordUsageReport,
    DSortedDataList* fieldUnusedReport, DSortedDataList* codewordUnusedReport,
    DSortedDataList* defaultUnusedReport, DSortedDataList* characterSetUnusedReport) {
  DClientRules context(directory, errorGroups, errorGroupsCorrespondingFileName, exitReport,
                       overrideErrorMessageReport, codewordUsageReport, fieldUnusedReport,
                       codewordUnusedReport, defaultUnusedReport, characterSetUnusedReport, this);
  setMessageCategoryList(new CMessageCategoryList);
  setFieldCategoryList(new CFieldCategoryList);
  context.setFieldCategories(fieldCategoryList());
  setCodeWordTableCategoryList(new CCodeWordTableCategoryList);
  context.setCodeWordCategories(codeWordTableCategoryList());
  setDefaultSettingCategoryList(new CDefaultSettingCategoryList);
  context.setDefaultSettingCategories(defaultSettingCategoryList());
  setCharacterSetCategoryList(new CCharacterSetCategoryList);
  context.setCharacterSetCategories(characterSetCategoryList());
  auto* applications = new CMessageApplicationList;
  setMessageApplicationList(applications);
  if (!applications->extractData(applicationTable, applicationFileName, error, context)) return 0;
  HString text = tablesSignature(context.loadedTables());
  signature_.setLength(static_cast<int>(text.length()));
  if (text.isEmpty()) return 1;
  void* bytes = SEnvironment().allocate(text.length());
  std::memcpy(bytes, text.std().data(), text.length());
  signature_.setData(bytes);
  return 1;
}

const CMessage* CRules::getMessageDef(const HString& category, const HString& messageType,
                                      const HString& version, const HString& release,
                                      HString& error) const {
  const CMessageCategoryList* categories = messageCategoryList();
  if (!categories) return nullptr;
  return categories->getMessageDef(category, messageType, version, release, error);
}

void CRules::buildTitleList(DMessageApplicationList& list, int onlyDataEntry) const {
  if (const CMessageApplicationList* applications = messageApplicationList())
    applications->buildTitleList(list, onlyDataEntry, messageCategoryList());
  const CMessageCategoryList* categories = messageCategoryList();
  if (!categories) return;
  std::vector<MessageCategoryTitle> titles;
  categories->buildTitleList(titles, onlyDataEntry);
  for (const MessageCategoryTitle& t : titles) {
    DMessageCategory category;
    category.setCategory(t.category).setCategoryTitle(t.title.isEmpty() ? t.category : t.title);
    for (const MessageTypeTitle& m : t.messageTypes) {
      DMessageType type;
      type.setMessageId(DMessageId(m.messageType).setVersion(m.version).setRelease(m.release))
          .setMessageTitle(m.title);
      category.messageListReference().add(type);
    }
    list.categoryListReference().add(category);
  }
}
