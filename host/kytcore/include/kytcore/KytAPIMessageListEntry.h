// One line of a function's message list, and the list of such lines in the order they were added.
#pragma once

#include <kytcore/KytAPIKeyValue.h>
#include <kytcore/KytAPIValueList.h>
#include <kytcore/KytAPIValuePart.h>

#include <halden/HString.h>

class KYT_EXPORT KytAPIMessageListEntry : public KytAPIValuePart {
public:
  KYTAPI_ATTRIBUTE_ID(functionId);
  KYTAPI_ATTRIBUTE_ID(messageId);
  KYTAPI_ATTRIBUTE_ID(messageInfo1);
  KYTAPI_ATTRIBUTE_ID(messageInfo2);
  KYTAPI_ATTRIBUTE_ID(messageInfo3);
  KYTAPI_ATTRIBUTE_ID(messageInfo4);
  KYTAPI_ATTRIBUTE_ID(messageInfo5);
  KYTAPI_ATTRIBUTE_ID(keyValues);
  KYTAPI_ATTRIBUTE_ID(lastUser);
  static const Id readyId;

  KytAPIMessageListEntry(const HString& functionId, const HString& messageId);
  KytAPIMessageListEntry(const KytAPIMessageListEntry& other);
  KytAPIMessageListEntry& operator=(const KytAPIMessageListEntry& other);
  ~KytAPIMessageListEntry() override;

  virtual KytAPIMessageListEntry& initializePart();
  virtual const HString& functionId() const { return functionId_; }
  virtual KytAPIMessageListEntry& setFunctionId(const HString& functionId);
  virtual const HString& messageId() const { return messageId_; }
  virtual KytAPIMessageListEntry& setMessageId(const HString& messageId);
  virtual const HString& messageInfo1() const { return messageInfo_[0]; }
  virtual KytAPIMessageListEntry& setMessageInfo1(const HString& info);
  virtual const HString& messageInfo2() const { return messageInfo_[1]; }
  virtual KytAPIMessageListEntry& setMessageInfo2(const HString& info);
  virtual const HString& messageInfo3() const { return messageInfo_[2]; }
  virtual KytAPIMessageListEntry& setMessageInfo3(const HString& info);
  virtual const HString& messageInfo4() const { return messageInfo_[3]; }
  virtual KytAPIMessageListEntry& setMessageInfo4(const HString& info);
  virtual const HString& messageInfo5() const { return messageInfo_[4]; }
  virtual KytAPIMessageListEntry& setMessageInfo5(const HString& info);
  virtual const KytAPIListOfKeyValues& keyValues() const { return keyValues_; }
  // Announces on every call, also with the present list.
  virtual KytAPIMessageListEntry& setKeyValues(const KytAPIListOfKeyValues& keyValues);
  virtual const HString& lastUser() const { return lastUser_; }
  virtual KytAPIMessageListEntry& setLastUser(const HString& lastUser);
  virtual HString print() const;

  // Same function and message ids; columns, key values and last user are not compared.
  int operator==(const KytAPIMessageListEntry& other) const;
  // Always 1: the list keeps its entries in adding order.
  int operator<(const KytAPIMessageListEntry&) const { return 1; }

private:
  HString functionId_;
  HString messageId_;
  HString messageInfo_[5];
  KytAPIListOfKeyValues keyValues_;
  HString lastUser_;
};

// Entries in the order they were added, duplicates kept; lookup by value never finds an entry.
class KYT_EXPORT KytAPIListOfMessageEntries : public KytAPIAddingOrderList<KytAPIMessageListEntry> {
};
