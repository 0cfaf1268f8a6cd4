// One search criterion of a message list request: key field, value, operator and two wildcards.
#pragma once

#include <kytcore/KytAPIValueList.h>
#include <kytcore/KytAPIValuePart.h>

#include <halden/HString.h>

#include <array>

class KYT_EXPORT KytAPIKeySearch : public KytAPIValuePart {
public:
  KYTAPI_ATTRIBUTE_ID(id);
  KYTAPI_ATTRIBUTE_ID(value);
  KYTAPI_ATTRIBUTE_ID(operation);
  KYTAPI_ATTRIBUTE_ID(singleCharWC);
  KYTAPI_ATTRIBUTE_ID(multipleCharWC);
  static const Id readyId;

  KytAPIKeySearch(const HString& id, const HString& value, const HString& operation,
                  const HString& singleCharWC, const HString& multipleCharWC);
  KytAPIKeySearch(const KytAPIKeySearch& other);
  KytAPIKeySearch& operator=(const KytAPIKeySearch& other);
  ~KytAPIKeySearch() override;

  virtual KytAPIKeySearch& initializePart();
  virtual const HString& id() const { return id_; }
  virtual KytAPIKeySearch& setId(const HString& id);
  virtual const HString& value() const { return value_; }
  virtual KytAPIKeySearch& setValue(const HString& value);
  virtual const HString& operation() const { return operation_; }
  virtual KytAPIKeySearch& setOperation(const HString& operation);
  virtual const HString& singleCharWC() const { return singleCharWC_; }
  virtual KytAPIKeySearch& setSingleCharWC(const HString& singleCharWC);
  virtual const HString& multipleCharWC() const { return multipleCharWC_; }
  virtual KytAPIKeySearch& setMultipleCharWC(const HString& multipleCharWC);
  virtual HString print() const;

  // All five texts in attribute order: what orders and equates search items.
  std::array<HString, 5> texts() const;
  int operator==(const KytAPIKeySearch& other) const { return texts() == other.texts(); }
  int operator<(const KytAPIKeySearch& other) const { return texts() < other.texts(); }

private:
  HString id_;
  HString value_;
  HString operation_;
  HString singleCharWC_;
  HString multipleCharWC_;
};

struct KytAPIKeySearchKey {
  std::array<HString, 5> operator()(const KytAPIKeySearch& item) const { return item.texts(); }
};

// Search items ordered by all five texts; items equal in all five count as one.
class KYT_EXPORT KytAPIListOfKeySearchItems
    : public KytAPISortedList<KytAPIKeySearch, KytAPIKeySearchKey> {};
