// The message definitions of the categories: one message list per category, read from the
// category's ".MDT" table, and the category list of the rules storage sorted by name.
#pragma once

#include <kytdefs/Message.h>

#include <kytprim/ArenaList.h>
#include <kytprim/BufferPair.h>

#include <halden/HString.h>
#include <kyt/Export.h>

#include <vector>

class DClientRules;

// What the title lists show of the loaded message types.
struct MessageTypeTitle {
  HString messageType;
  HString version;
  HString release;
  HString title;
};
struct MessageCategoryTitle {
  HString category;
  HString title;
  std::vector<MessageTypeTitle> messageTypes;
};

// The messages of one category in key order, right behind the header.
class KYT_EXPORT CMessageList : public CArenaObject {
public:
  CMessageList() { count_.set(0); }
  // Reads the whole table (its first line) into this empty list, the last allocation.
  int get(HString& line, HString& error, DClientRules& rules);
  // The definition, or null with the error text set.
  const CMessage* getMessageDef(const HString& category, const HString& messageType,
                                const HString& version, const HString& release,
                                HString& error) const;
  CMessage* elementWithKey(const MessageKey& key);
  const CMessage* elementWithKey(const MessageKey& key) const;
  int containsElementWithKey(const MessageKey& key) const { return elementWithKey(key) ? 1 : 0; }
  int isDataEntryAllowed() const;
  void buildTitleList(std::vector<MessageTypeTitle>& types, int onlyDataEntry) const;

  HString categoryTitle() const { return categoryTitle_.text(this); }
  const CBuffer* categoryTitlePointer() const { return categoryTitle_.get(this); }
  void setCategoryTitlePointer(const CBuffer* b) { categoryTitle_.set(this, b); }
  const CBufferPairList* defaultSettingRules() const { return defaultSettingRules_.get(this); }
  void setDefaultSettingRules(const CBufferPairList* list) { defaultSettingRules_.set(this, list); }

  int count() const { return count_.get(); }
  // The messages lie behind the count, the title and the rules; no bounds test.
  CMessage* elementAtPosition(int i);
  const CMessage* elementAtPosition(int i) const;

private:
  int readDataEntry(HString& line, int& position, HString& error, DClientRules& rules);
  int readAliasEntry(CMessage& message, HString& line, int& position, HString& error,
                     DClientRules& rules);

  ArenaSigned count_;
  ArenaText categoryTitle_;
  ArenaRef<const CBufferPairList> defaultSettingRules_;
};

static_assert(sizeof(CMessageList) == 12 && alignof(CMessageList) == 1);

class KYT_EXPORT CMessageCategory : public CArenaObject {
public:
  CMessageCategory() = default;
  void set(const CBuffer* category, const CMessageList* list);
  // Carries the fields over and leaves other empty.
  void move(CMessageCategory& other);

  HString key() const { return category(); }
  HString category() const { return category_.text(this); }
  const CBuffer* categoryPointer() const { return category_.get(this); }
  const CMessageList* messageList() const { return messageList_.get(this); }
  int dataEntryAllowed() const { return dataEntryAllowed_.get(); }
  int compare(const HString& name) const;
  void buildTitleList(std::vector<MessageCategoryTitle>& categories, int onlyDataEntry) const;

  // The members, for the load-time check of an image (ArenaVerifier.h).
  auto arenaMembers() const { return std::tie(category_, messageList_, dataEntryAllowed_); }

private:
  ArenaText category_;
  ArenaRef<const CMessageList> messageList_;
  ArenaSigned dataEntryAllowed_;
};

class KYT_EXPORT CMessageCategoryList : public CGrowableArenaList<CMessageCategory> {
public:
  // Loads the category's table once; 1 loaded now or before, 0 with the error text set.
  int loadTable(const HString& category, HString& error, DClientRules& rules);
  // Reads the category from the text of its table, its file's first line.
  int loadTableText(const HString& category, HString line, HString& error, DClientRules& rules);
  // The definition, or null with the error text set; loads nothing.
  const CMessage* getMessageDef(const HString& category, const HString& messageType,
                                const HString& version, const HString& release,
                                HString& error) const;
  void buildTitleList(std::vector<MessageCategoryTitle>& categories, int onlyDataEntry) const;
};

// The category list that the tables being read load their base categories into: set for the
// duration of a load by loadTable, so that a message reader reaches it through its context.
KYT_EXPORT CMessageCategoryList* loadingMessageCategoryList();

static_assert(sizeof(CMessageCategory) == 12 && alignof(CMessageCategory) == 1);
