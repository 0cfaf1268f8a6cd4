// Related data: the named values a rule gathers from a message before it evaluates, each with
// the reference it was read from; the list holds one item per name, ordered by name.
#pragma once

#include <kytprim/KytAPIFieldReference.h>

#include <halden/HSortedCollection.h>
#include <halden/HString.h>
#include <kyt/Export.h>

class KYT_EXPORT DRelatedData {
public:
  DRelatedData() = default;
  DRelatedData(const HString& name, const KytAPIFieldReference& reference, const HString& value)
      : name_(name), fieldReference_(reference), value_(value) {}
  DRelatedData(const DRelatedData&) = default;
  DRelatedData& operator=(const DRelatedData& other);

  const HString& name() const { return name_; }
  const KytAPIFieldReference& fieldReference() const { return fieldReference_; }
  const HString& value() const { return value_; }

private:
  HString name_;
  KytAPIFieldReference fieldReference_;
  HString value_;
};

inline const HString& key(const DRelatedData& item) { return item.name(); }

class KYT_EXPORT DRelatedDataList : public HKeySortedSet<DRelatedData, HString> {
public:
  DRelatedDataList() = default;
  DRelatedDataList(const DRelatedDataList&) = default;
  DRelatedDataList& operator=(const DRelatedDataList& other);

  // Adds the other's items whose names are not here; an item already here keeps its value.
  void unionWith(const DRelatedDataList& other);
};
