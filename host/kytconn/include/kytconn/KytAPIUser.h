// The user signed on to one host server connection: sign-on and sign-off with the passwords
// scrambled by the connection's key bytes, and the retrieval of the user's functions, print
// queues and move-to queues. The user ID and the signed-on state live in the server object; the
// user object reads and sets them there.
#pragma once

#include <kytconn/KytAPIHostObject.h>

#include <kytcore/KytAPIFunctionListEntry.h>
#include <kytcore/KytAPIItemList.h>
#include <kytcore/KytAPIMsgTypeAppEntry.h>

#include <halden/HString.h>
#include <kyt/Export.h>

class KytAPIServer;

class KYT_EXPORT KytAPIUser : public KytAPIHostObject {
public:
  static const char* const classId;
  static const char* const readyId;
  static const char* const nameId;
  static const char* const languageId;
  static const char* const originId;
  static const char* const messageTypesId;
  static const char* const functionsId;
  static const char* const retrievedId;
  static const char* const printQueuesId;
  static const char* const moveToQueuesId;
  static KytAPIInstanceNumbers iNumbers;

  explicit KytAPIUser(KytAPIServer* server);
  KytAPIUser(const KytAPIUser& other);
  // The server only: attributes empty, nothing pending (a pending request stays with the source).
  KytAPIUser& operator=(const KytAPIUser& other);
  // Collects the outstanding reply and signs off a signed-on live connection; never throws.
  ~KytAPIUser() override;

  virtual KytAPIUser& initializePart() override;

  // The server's user ID; setId refuses while signed on.
  virtual HString id() const;
  virtual KytAPIUser& setId(const HString& userId);

  // From the sign-on reply; available while signed on.
  virtual const HString& name();
  virtual const HString& language();
  virtual const HString& origin();
  virtual const KytAPIListOfMsgTypeAppEntries& messageTypes();
  // From the retrieval; available once a retrieval reply was processed.
  virtual const KytAPIListOfFunctionEntries& functions();
  virtual const KytAPIItemList& printQueues();
  virtual const KytAPIItemList& moveToQueues();

  // Collect a completed sign-on or sign-off (retrieval) first.
  virtual int signedOn();
  virtual int retrieved();

  // The verbs: each returns once the request is on its way. A sign-on first waits for an attach
  // still under way, whose key bytes scramble the passwords, and raises its failure.
  virtual KytAPIUser& signOn(const HString& password, const HString& newPassword);
  virtual KytAPIUser& signOnId(const HString& userId, const HString& password,
                               const HString& newPassword);
  virtual KytAPIUser& signOff();
  virtual KytAPIUser& retrieveFunctions();

  void getSignOnReply();
  void getSignOffReply();
  void getRetrieveReply();

  void putName(const HString& value) { put(iName, value, nameId); }
  void putLanguage(const HString& value) { put(iLanguage, value, languageId); }
  void putOrigin(const HString& value) { put(iOrigin, value, originId); }
  void putMessageTypes(const KytAPIListOfMsgTypeAppEntries& value) {
    put(iMessageTypes, value, messageTypesId);
  }
  void putFunctions(const KytAPIListOfFunctionEntries& value) {
    put(iFunctions, value, functionsId);
  }
  void putPrintQueues(const KytAPIItemList& value) { put(iPrintQueues, value, printQueuesId); }
  void putMoveToQueues(const KytAPIItemList& value) { put(iMoveToQueues, value, moveToQueuesId); }
  void putRetrieved(const int& value) { put(iRetrieved, value, retrievedId); }

protected:
  void collect();
  // A getter's value once the pending reply is in: the sign-on's while signed on, the
  // retrieval's once one was processed.
  template <class V>
  const V& signOnAttribute(const V& member, uint32_t errorId);
  template <class V>
  const V& retrievalAttribute(const V& member);

  int iSignOnPending = 0;
  int iSignOffPending = 0;
  int iRetrievePending = 0;
  HString iName;
  HString iLanguage;
  HString iOrigin;
  KytAPIListOfMsgTypeAppEntries iMessageTypes;
  KytAPIListOfFunctionEntries iFunctions;
  int iRetrieved = 0;
  KytAPIItemList iPrintQueues;
  KytAPIItemList iMoveToQueues;
};
