// What the data string and position expressions read, as far as they need it: the results of a
// message-determination run and the related data of a check or default setting. The layers that
// fill these lists own the classes and give them their other members.
#pragma once

#include <kytprim/KytAPIFieldReference.h>

#include <halden/HSortedCollection.h>
#include <halden/HString.h>
#include <kyt/Export.h>

// One result of a determination run: a text taken by a Data instruction (kind 0) or a position
// found by a Scan instruction (kind 1, the position in decimal as text).
class KYT_EXPORT DKeyStringResult {
public:
  enum Kind : int { dataText = 0, scanPosition = 1 };

  DKeyStringResult(const HString& id, int kind, const HString& text) : id_(id), kind_(kind), text_(text) {}

  const HString& id() const { return id_; }
  int kind() const { return kind_; }
  const HString& text() const { return text_; }

private:
  HString id_;
  int kind_;
  HString text_;
};

inline const HString& key(const DKeyStringResult& result) { return result.id(); }

class KYT_EXPORT DKeyStringResultList : public HKeySortedSet<DKeyStringResult, HString> {
public:
  DKeyStringResultList() : HKeySortedSet(100) {}
};

// One related-data item: its name, the data item it came from and its value.
class KYT_EXPORT DRelatedData {
public:
  DRelatedData(const HString& name, const KytAPIFieldReference& fieldReference, const HString& value)
      : name_(name), fieldReference_(fieldReference), value_(value) {}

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
  DRelatedDataList() : HKeySortedSet(100) {}
};
