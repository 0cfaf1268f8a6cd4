// What the data string and position expressions read: the results of a message-determination run
// and the related data of a check or default setting (the data tree's related data list).
#pragma once

#include <kytprim/DRelatedData.h>

#include <halden/HSortedCollection.h>
#include <halden/HString.h>
#include <kyt/Export.h>

// One result of a determination run: a text taken by a Data instruction (kind 0) or a position
// found by a Scan instruction (kind 1, the position in decimal as text).
class KYT_EXPORT DKeyStringResult {
public:
  enum Kind : int { dataText = 0, scanPosition = 1 };

  DKeyStringResult(const HString& id, int kind, const HString& text)
      : id_(id), kind_(kind), text_(text) {}

  const HString& id() const { return id_; }
  int kind() const { return kind_; }
  const HString& text() const { return text_; }

private:
  HString id_;
  int kind_;
  HString text_;
};

inline const HString& key(const DKeyStringResult& result) { return result.id(); }

// A run keeps a few results, and every rule tried makes a list: no room is reserved ahead.
class KYT_EXPORT DKeyStringResultList : public HKeySortedSet<DKeyStringResult, HString> {};
