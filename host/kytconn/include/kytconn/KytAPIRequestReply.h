// One host request in flight: the request tree, the reply once it has arrived, the completion
// flag, the transport error a worker stored for it, and what to announce when it completes.
#pragma once

#include <kytconn/KytAPIPendingError.h>
#include <kytcore/KytAPITree.h>

#include <halden/HSortedCollection.h>
#include <halden/HString.h>
#include <kyt/Export.h>

class HStandardNotifier;
class KytAPICommError;

class KYT_EXPORT KytAPIRequestReply {
public:
  // Notification identifiers, held by pointer to their static texts but ordered and compared by
  // the bytes of the texts, so a request announces them in ascending text order.
  class KYT_EXPORT NotifiersList : public HSet<const char*> {
  public:
    NotifiersList() = default;
    // "(" the identifiers with blanks shown as "_", separated by one blank ")".
    HString print() const;
  };

  KytAPIRequestReply(const unsigned long& key, const KytAPITree& request,
                     const NotifiersList& notifiers, HStandardNotifier* object,
                     const HString& reply);
  // A record owns its stored error; nothing copies records, so a copy would only blur that.
  KytAPIRequestReply(const KytAPIRequestReply&) = delete;
  // Copies everything but the stored error, which stays with the record that holds it.
  KytAPIRequestReply& operator=(const KytAPIRequestReply& other);
  ~KytAPIRequestReply();

  // 1 when both have the same request ID; nothing else is compared.
  int operator==(const KytAPIRequestReply& other) const { return key_ == other.key_ ? 1 : 0; }
  bool operator<(const KytAPIRequestReply& other) const { return key_ < other.key_; }

  const unsigned long& key1() const { return key_; }
  unsigned long key() const { return key_; }
  KytAPIRequestReply& setKey(unsigned long key);

  int executed() const { return executed_; }
  KytAPIRequestReply& setExecuted(const int executed);
  const KytAPITree& request() const { return request_; }
  KytAPIRequestReply& setRequest(const KytAPITree& request);
  const KytAPITree& reply() const { return reply_; }
  KytAPIRequestReply& setReply(const KytAPITree& reply);
  // The stored error, owned by the record; null when none.
  const KytAPICommError* exception() const;
  // Takes over an error created with new (null: none); a stored one goes first.
  KytAPIRequestReply& setException(KytAPICommError* created);
  KytAPIRequestReply& setException(KytAPIPendingError error);
  KytAPIPendingError& pendingError() { return exception_; }
  const NotifiersList& notifiers() const { return notifiers_; }
  KytAPIRequestReply& setNotifiers(const NotifiersList& notifiers);
  HStandardNotifier* object() const { return object_; }
  KytAPIRequestReply& setObject(HStandardNotifier* object);

  // "[ #id | executed | request | reply | error class | identifiers | object ]", passwords hidden;
  // the object shows as "NULL" unless the execute notifier holds it as alive.
  HString print() const;

  // A copy of the request as traces may show it: in a sign-on request the password (third item)
  // and the new password (first child of the fourth item) read "********".
  static KytAPITree maskedRequest(const KytAPITree& request);

private:
  unsigned long key_;
  int executed_ = 0;
  KytAPITree request_;
  KytAPITree reply_;
  KytAPIPendingError exception_;
  NotifiersList notifiers_;
  HStandardNotifier* object_;
};

// The key access of the list of records.
KYT_EXPORT const unsigned long& key(const KytAPIRequestReply& record);
