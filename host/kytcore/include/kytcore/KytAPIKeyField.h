// A key field of a function: its id, a descriptive text and the operators the host accepts.
#pragma once

#include <kytcore/KytAPIItemList.h>
#include <kytcore/KytAPIValuePart.h>

#include <halden/HString.h>

class KYT_EXPORT KytAPIKeyField : public KytAPIValuePart {
public:
  KYTAPI_ATTRIBUTE_ID(id);
  KYTAPI_ATTRIBUTE_ID(info);
  KYTAPI_ATTRIBUTE_ID(operators);
  static const Id readyId;

  KytAPIKeyField(const HString& id, const HString& info, const KytAPIItemList& operators);
  KytAPIKeyField(const KytAPIKeyField& other);
  KytAPIKeyField& operator=(const KytAPIKeyField& other);
  ~KytAPIKeyField() override;

  virtual KytAPIKeyField& initializePart();
  virtual const HString& id() const { return id_; }
  virtual KytAPIKeyField& setId(const HString& id);
  virtual const HString& info() const { return info_; }
  virtual KytAPIKeyField& setInfo(const HString& info);
  virtual const KytAPIItemList& operators() const { return operators_; }
  virtual KytAPIKeyField& setOperators(const KytAPIItemList& operators);
  virtual HString print() const;

  // Equal ids; the text and the operators are not compared.
  int operator==(const KytAPIKeyField& other) const { return id_ == other.id_; }
  const HString& key() const { return id_; }

private:
  HString id_;
  HString info_;
  KytAPIItemList operators_;
};

KYT_EXPORT const HString& key(const KytAPIKeyField& field);

struct KytAPIKeyFieldKey {
  const HString& operator()(const KytAPIKeyField& field) const { return key(field); }
};

// Key fields keyed by id, ascending, one per id.
class KYT_EXPORT KytAPIListOfKeyFields
    : public KytAPISortedList<KytAPIKeyField, KytAPIKeyFieldKey> {};
