// One message template of a host function: fetch with or without a lock, store a new one,
// replace or release a locked one, delete one. The state says whether the object holds a lock on
// the host and whether its content was changed; the token is the host's handle of a fetched
// template.
#pragma once

#include <kytconn/KytAPIHostObject.h>
#include <kytconn/KytAPIHostOptions.h>

#include <kytcore/KytAPIItemList.h>
#include <kytcore/KytAPIMessage.h>

#include <halden/HString.h>
#include <kyt/Export.h>

#include <cstdint>

class KytAPIServer;

class KYT_EXPORT KytAPITemplate : public KytAPIHostObject {
public:
  enum ProcessState : std::uint8_t {
    empty = 0,         // nothing fetched, deleted, or a changed locked template released
    fetched = 1,       // fetched without a lock, or the lock given up
    locked = 2,        // fetched and locked, unchanged
    lockedChanged = 3, // locked and changed
    changed = 4,       // changed without a lock: content for a new template
    stored = 5,        // stored or replaced
  };
  static constexpr ProcessState DefaultProcessState = empty;

  static const char* const classId;
  static const char* const readyId;
  static const char* const lockOptionId;
  static const char* const functionIdId;
  static const char* const templateIdId;
  static const char* const messageId;
  static const char* const infoId;
  static const char* const doneId;
  static KytAPIInstanceNumbers iNumbers;

  KytAPITemplate(KytAPIServer* server, const HString& functionId, const HString& templateId);
  KytAPITemplate(KytAPIServer* server, const KytAPIMessage& message);
  KytAPITemplate(const KytAPITemplate& other);
  // The server, function id and template id; empty, nothing held or pending, lock option LOCK,
  // done 0. The info stays.
  KytAPITemplate& operator=(const KytAPITemplate& other);
  // Collects the outstanding reply and releases a lock still held, waiting for the reply;
  // never throws.
  ~KytAPITemplate() override;

  virtual KytAPITemplate& initializePart() override;

  virtual KytAPILockOptions lockOption() const { return iLockOption; }
  virtual KytAPITemplate& setLockOption(KytAPILockOptions lockOption);
  virtual const HString& functionId() const { return iFunctionId; }
  virtual KytAPITemplate& setFunctionId(const HString& functionId);
  // Takes a pending PUTTEMPLATE reply in first, nothing else.
  virtual const HString& templateId();
  virtual KytAPITemplate& setTemplateId(const HString& templateId);
  virtual const KytAPIMessage& message();
  virtual KytAPITemplate& setMessage(const KytAPIMessage& message);
  virtual const HString& info();
  virtual KytAPITemplate& setInfo(const HString& info);
  virtual ProcessState state();
  // 1 once a reply was applied; a pending reply is waited for and applied first.
  virtual int done();

  // The verbs: each returns once the request is on its way.
  virtual KytAPITemplate& retrieve(const KytAPILockOptions& lockOption);
  virtual KytAPITemplate& store();
  virtual KytAPITemplate& replace();
  virtual KytAPITemplate& release();
  virtual KytAPITemplate& purge();

protected:
  using KytAPIHostObject::store;

  void getRetrieveReply();
  void getStoreReply();
  void getReplaceReply();
  void getReleaseReply();
  void getPurgeReply();

  void putLockOption(KytAPILockOptions value) { put(iLockOption, value, lockOptionId); }
  void putFunctionId(const HString& value) { put(iFunctionId, value, functionIdId); }
  void putTemplateId(const HString& value) { put(iTemplateId, value, templateIdId); }
  void putMessage(const KytAPIMessage& value) { put(iMessage, value, messageId); }
  void putInfo(const HString& value) { put(iInfo, value, infoId); }
  void putDone(const int& value) { put(iDone, value, doneId); }

  void collect();
  // The refusal of the identity setters while a lock is held.
  void refuseWhileLocked() const;
  // setInfo and setMessage: a locked template becomes changed, an unlocked one new content.
  void markChanged();

  int iRetrievePending = 0;
  int iStorePending = 0;
  int iReplacePending = 0;
  int iReleasePending = 0;
  int iPurgePending = 0;
  ProcessState iState = DefaultProcessState;
  HString iToken;
  KytAPILockOptions iLockOption = LOCK;
  HString iFunctionId;
  HString iTemplateId;
  HString iInfo;
  KytAPIMessage iMessage{HString(), HString(), KytAPIItemList(), HString(), HString(), HString()};
  int iDone = 0;
};
