// The requests in flight of one communication object, keyed by request ID in ascending order;
// the list owns its records through shared handles.
#pragma once

#include <kytconn/KytAPIRequestReply.h>

#include <halden/HMngElemPointer.h>
#include <halden/HSortedCollection.h>
#include <halden/HString.h>
#include <kyt/Export.h>

using KytAPIRequestReplyHandle = HMngElemPointer<KytAPIRequestReply>;

class KYT_EXPORT KytAPIListOfRequestReplies
    : public HSortedMap<KytAPIRequestReplyHandle, unsigned long> {
public:
  KytAPIListOfRequestReplies() = default;

  // Takes ownership; adds nothing when a record of that ID is held already.
  bool add(KytAPIRequestReply* record) { return add(KytAPIRequestReplyHandle(record)); }
  bool add(const KytAPIRequestReplyHandle& record);
  // Raises HNotContainsKeyException when no record has the ID.
  void removeElementWithKey(const unsigned long& key);

  // "(" the records' text forms in ascending ID order, separated by one blank ")".
  HString print() const;
};
