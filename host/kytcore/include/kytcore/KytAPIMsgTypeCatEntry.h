// A message category of the catalogue: its name and its message types.
#pragma once

#include <kytcore/KytAPIItemList.h>
#include <kytcore/KytAPIValuePart.h>

#include <halden/HString.h>

class KYT_EXPORT KytAPIMsgTypeCatEntry : public KytAPIValuePart {
public:
  KYTAPI_ATTRIBUTE_ID(category);
  KYTAPI_ATTRIBUTE_ID(types);
  static const Id readyId;

  KytAPIMsgTypeCatEntry();
  KytAPIMsgTypeCatEntry(const KytAPIMsgTypeCatEntry& other);
  KytAPIMsgTypeCatEntry& operator=(const KytAPIMsgTypeCatEntry& other);
  ~KytAPIMsgTypeCatEntry() override;

  virtual KytAPIMsgTypeCatEntry& initializePart();
  virtual const HString& category() const { return category_; }
  virtual KytAPIMsgTypeCatEntry& setCategory(const HString& category);
  virtual const KytAPIItemList& types() const { return types_; }
  // Changes made through it announce nothing.
  virtual KytAPIItemList& types() { return types_; }
  // Announces on every call, also with the present set.
  virtual KytAPIMsgTypeCatEntry& setTypes(const KytAPIItemList& types);

  HString print() const;
  // By name alone; the message types are not compared.
  int operator==(const KytAPIMsgTypeCatEntry& other) const { return category_ == other.category_; }
  int operator<(const KytAPIMsgTypeCatEntry& other) const { return category_ < other.category_; }

private:
  HString category_;
  KytAPIItemList types_;
};

struct KytAPIMsgTypeCatEntryKey {
  const HString& operator()(const KytAPIMsgTypeCatEntry& entry) const { return entry.category(); }
};

// Category entries by name, ascending, one per name.
class KYT_EXPORT KytAPIListOfMsgTypeCatEntries
    : public KytAPISortedList<KytAPIMsgTypeCatEntry, KytAPIMsgTypeCatEntryKey> {};
