// One queue element (one message) of a host function while the desktop works on it, and the host
// verbs on it: get, get new and block; add, put and replace; requeue and release; route, move,
// delete and delete unlocked; print, report print and authenticate. The state says what the
// object holds on the host; the token is the host's handle of a held element. Every verb is
// refused in the states that cannot take it, and its reply is applied by the next operation that
// collects.
#pragma once

#include <kytconn/KytAPIHostObject.h>
#include <kytconn/KytAPIHostOptions.h>

#include <kytcore/KytAPIAuditInfo.h>
#include <kytcore/KytAPIItemList.h>
#include <kytcore/KytAPIMessage.h>

#include <halden/HString.h>
#include <kyt/Export.h>

#include <cstdint>

class KytAPIServer;

class KYT_EXPORT KytAPIMessageQueueing : public KytAPIHostObject {
public:
  enum ProcessState : std::uint8_t {
    idle = 0,             // no element
    retrieved = 1,        // a message read without a lock
    locked = 2,           // a message read with a lock; the token holds it
    lockedChanged = 3,    // a locked message changed by setMessage
    newElement = 4,       // a new, empty element reserved on the host
    messageSet = 5,       // a message given without a lock, ready to be put
    stored = 6,           // nothing held: stored, replaced, requeued or routed
    blocked = 7,          // a block on an element whose message was not read
    blockedRetrieved = 8, // a block on an element whose message was read without a lock
  };
  static constexpr ProcessState DefaultProcessState = idle;

  static const char* const classId;
  static const char* const readyId;
  static const char* const functionIdId;
  static const char* const messageIdId;
  static const char* const lockOptionId;
  static const char* const message_Id;
  static const char* const targetsId;
  static const char* const doneId;
  static const char* const auditInfoId;
  static const char* const serverResultId;
  static KytAPIInstanceNumbers iNumbers;

  KytAPIMessageQueueing(KytAPIServer* server, const HString& functionId, const HString& messageId);
  // An element not yet on the host that holds the message.
  KytAPIMessageQueueing(KytAPIServer* server, const KytAPIMessage& message);
  KytAPIMessageQueueing(const KytAPIMessageQueueing& other);
  // The server, function id, message id and lock option; idle, nothing held or pending, done 0.
  // The server result stays. A reply still outstanding for this object is never applied.
  KytAPIMessageQueueing& operator=(const KytAPIMessageQueueing& other);
  // Collects the outstanding reply and releases an element still held, waiting for the reply;
  // never throws.
  ~KytAPIMessageQueueing() override;

  virtual KytAPIMessageQueueing& initializePart() override;

  virtual const HString& functionId() const { return iFunctionId; }
  virtual KytAPIMessageQueueing& setFunctionId(const HString& functionId);
  // Takes a pending PUTMESSAGE reply in first (it brings the new message id), nothing else.
  virtual const HString& messageId();
  virtual KytAPIMessageQueueing& setMessageId(const HString& messageId);
  virtual KytAPILockOptions lockOption() const { return iLockOption; }
  virtual KytAPIMessageQueueing& setLockOption(KytAPILockOptions lockOption);
  virtual const KytAPIMessage& message();
  virtual KytAPIMessageQueueing& setMessage(const KytAPIMessage& message);
  virtual const KytAPIItemList& targets();
  virtual long serverResult();
  virtual ProcessState state();
  virtual const KytAPIAuditInfo& auditInfo();
  virtual KytAPIMessageQueueing& setAuditInfo(const KytAPIAuditInfo& auditInfo);
  // 1 once a reply was applied; a pending reply is waited for and applied first.
  virtual int done();

  // The verbs: each returns once the request is on its way.
  KytAPIMessageQueueing& retrieve(const KytAPILockOptions& lockOption);
  KytAPIMessageQueueing& getNew();
  KytAPIMessageQueueing& block();
  KytAPIMessageQueueing& addNew(const KytAPIMessageRouting& routing);
  KytAPIMessageQueueing& store(const KytAPIMessageRouting& routing);
  KytAPIMessageQueueing& replace(const KytAPIMessageRouting& routing);
  KytAPIMessageQueueing& requeue();
  KytAPIMessageQueueing& release();
  KytAPIMessageQueueing& route();
  KytAPIMessageQueueing& move(const HString& newFunctionId);
  KytAPIMessageQueueing& purge();
  KytAPIMessageQueueing& purgeUnlocked();
  KytAPIMessageQueueing& print(const HString& printQueue, const KytAPIMessagePrintModes& mode);
  KytAPIMessageQueueing& reportPrint();
  KytAPIMessageQueueing& authenticate(const KytAPIMessageAuthenticationModes mode);

protected:
  // The frame's storing of reply values, which the verb of the same name would hide.
  using KytAPIHostObject::store;

  void getGetNewReply();
  void getAddNewReply();
  void getBlockReply();
  void getRetrieveReply();
  void getStoreReply();
  void getReplaceReply();
  void getRequeueReply();
  void getReleaseReply();
  void getRouteReply();
  void getMoveReply();
  void getAuthenticateReply();
  void getPurgeReply();
  void getPurgeUnlockedReply();
  void getPrintReply();
  void getReportprintReply();

  void putFunctionId(const HString& value) { put(iFunctionId, value, functionIdId); }
  void putMessageId(const HString& value) { put(iMessageId, value, messageIdId); }
  void putLockOption(KytAPILockOptions value) { put(iLockOption, value, lockOptionId); }
  void putMessage(const KytAPIMessage& value) { put(iMessage, value, message_Id); }
  void putAuditInfo(const KytAPIAuditInfo& value) { put(iAuditInfo, value, auditInfoId); }
  void putTargets(const KytAPIItemList& value) { put(iTargets, value, targetsId); }
  void putServerResult(const long value) { put(iServerResult, value, serverResultId); }
  void putDone(const int& value) { put(iDone, value, doneId); }

  // All fifteen reply handlers; at most one has a reply pending.
  void collect();
  bool isIn(std::initializer_list<ProcessState> states) const;
  HString stateText() const { return HString(static_cast<unsigned>(iState)); }
  // A setter's steps after its check: clear and announce targets and server result.
  void clearResults();
  // What a reply that ends the hold on an element empties.
  void storeEmptyMessage();

  int iGetNewPending = 0;
  int iAddNewPending = 0;
  int iRetrievePending = 0;
  int iBlockPending = 0;
  int iStorePending = 0;
  int iReplacePending = 0;
  int iRequeuePending = 0;
  int iReleasePending = 0;
  int iRoutePending = 0;
  int iMovePending = 0;
  int iAuthenticatePending = 0;
  int iPurgePending = 0;
  int iPurgeUnlockedPending = 0;
  int iPrintPending = 0;
  int iReportPrintPending = 0;
  ProcessState iState = DefaultProcessState;
  HString iToken;
  HString iFunctionId;
  HString iMessageId;
  KytAPILockOptions iLockOption = LOCK;
  KytAPIMessage iMessage{HString(), HString(), KytAPIItemList(), HString(), HString(), HString()};
  KytAPIItemList iTargets;
  long iServerResult = 0;
  int iDone = 0;
  KytAPIAuditInfo iAuditInfo{HString(), HString(), HString(), HString()};
};
