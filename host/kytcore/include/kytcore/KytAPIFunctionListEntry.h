// One function (host message queue) of the signed-on user, and the function list keyed by id.
#pragma once

#include <kytcore/KytAPIItemList.h>
#include <kytcore/KytAPIKeyField.h>
#include <kytcore/KytAPIValuePart.h>

#include <halden/HString.h>

#include <cstdint>

class KYT_EXPORT KytAPIFunctionListEntry : public KytAPIValuePart {
public:
  KYTAPI_ATTRIBUTE_ID(id);
  KYTAPI_ATTRIBUTE_ID(msgCount);
  KYTAPI_ATTRIBUTE_ID(info1);
  KYTAPI_ATTRIBUTE_ID(info2);
  KYTAPI_ATTRIBUTE_ID(properties);
  KYTAPI_ATTRIBUTE_ID(keys);
  KYTAPI_ATTRIBUTE_ID(printQueues);
  static const Id readyId;

  KytAPIFunctionListEntry(const HString& id, std::uint32_t msgCount, const HString& info1,
                          const HString& info2, const KytAPIItemList& properties,
                          const KytAPIListOfKeyFields& keys, const KytAPIItemList& printQueues);
  KytAPIFunctionListEntry(const KytAPIFunctionListEntry& other);
  KytAPIFunctionListEntry& operator=(const KytAPIFunctionListEntry& other);
  ~KytAPIFunctionListEntry() override;

  virtual KytAPIFunctionListEntry& initializePart();
  virtual const HString& id() const { return id_; }
  virtual KytAPIFunctionListEntry& setId(const HString& id);
  virtual std::uint32_t msgCount() const { return msgCount_; }
  virtual KytAPIFunctionListEntry& setMsgCount(std::uint32_t msgCount);
  virtual const HString& info1() const { return info1_; }
  virtual KytAPIFunctionListEntry& setInfo1(const HString& info1);
  virtual const HString& info2() const { return info2_; }
  virtual KytAPIFunctionListEntry& setInfo2(const HString& info2);
  virtual const KytAPIItemList& properties() const { return properties_; }
  virtual KytAPIFunctionListEntry& setProperties(const KytAPIItemList& properties);
  // Key field lists compare by their ids only.
  virtual const KytAPIListOfKeyFields& keys() const { return keys_; }
  virtual KytAPIFunctionListEntry& setKeys(const KytAPIListOfKeyFields& keys);
  virtual const KytAPIItemList& printQueues() const { return printQueues_; }
  virtual KytAPIFunctionListEntry& setPrintQueues(const KytAPIItemList& printQueues);
  virtual HString print() const;

  int operator==(const KytAPIFunctionListEntry& other) const { return id_ == other.id_; }
  const HString& key() const { return id_; }

private:
  HString id_;
  std::uint32_t msgCount_ = 0;
  HString info1_;
  HString info2_;
  KytAPIItemList properties_;
  KytAPIListOfKeyFields keys_;
  KytAPIItemList printQueues_;
};

KYT_EXPORT const HString& key(const KytAPIFunctionListEntry& entry);

struct KytAPIFunctionEntryKey {
  const HString& operator()(const KytAPIFunctionListEntry& entry) const { return key(entry); }
};

// Function entries keyed by id, ascending, one per id.
class KYT_EXPORT KytAPIListOfFunctionEntries
    : public KytAPISortedList<KytAPIFunctionListEntry, KytAPIFunctionEntryKey> {};
