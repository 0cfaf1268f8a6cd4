// The value of one key field in one message of a message list.
#pragma once

#include <kytcore/KytAPIValueList.h>
#include <kytcore/KytAPIValuePart.h>

#include <halden/HString.h>

class KYT_EXPORT KytAPIKeyValue : public KytAPIValuePart {
public:
  KYTAPI_ATTRIBUTE_ID(id);
  KYTAPI_ATTRIBUTE_ID(value);
  static const Id readyId;

  KytAPIKeyValue(const HString& id, const HString& value);
  KytAPIKeyValue(const KytAPIKeyValue& other);
  KytAPIKeyValue& operator=(const KytAPIKeyValue& other);
  ~KytAPIKeyValue() override;

  virtual KytAPIKeyValue& initializePart();
  virtual const HString& id() const { return id_; }
  virtual KytAPIKeyValue& setId(const HString& id);
  virtual const HString& value() const { return value_; }
  virtual KytAPIKeyValue& setValue(const HString& value);
  virtual HString print() const;

  // Equal ids; the values are not compared.
  int operator==(const KytAPIKeyValue& other) const { return id_ == other.id_; }
  const HString& key() const { return id_; }

private:
  HString id_;
  HString value_;
};

KYT_EXPORT const HString& key(const KytAPIKeyValue& value);

struct KytAPIKeyValueKey {
  const HString& operator()(const KytAPIKeyValue& value) const { return key(value); }
};

// Key values keyed by id, ascending, one per id.
class KYT_EXPORT KytAPIListOfKeyValues
    : public KytAPISortedList<KytAPIKeyValue, KytAPIKeyValueKey> {};
