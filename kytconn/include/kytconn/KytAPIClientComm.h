// The client end of one host connection. It keeps the connection parameters, the transport
// parameter area for the whole connection, the attributes the host returns at connect and the
// requests in flight. Connect, each request and disconnect run on a worker thread of their own,
// one after the other; a worker never throws to its caller but stores what went wrong, and the
// caller's next collecting operation (connected, executed, reply) raises it once on its own
// thread.
#pragma once

#include <kytconn/KytAPIListOfRequestReplies.h>
#include <kytconn/KytAPIRequestReply.h>

#include <halden/HResource.h>
#include <halden/HSortedCollection.h>
#include <halden/HString.h>
#include <kyt/Export.h>
#include <kyttran/areas.h>

#include <atomic>
#include <cstdint>

class HStandardNotifier;
class HDynamicLinkLibrary;
class HException;
class HThread;
class KytAPICommError;
class KytAPIParser;
class KytAPITree;

class KYT_EXPORT KytAPIClientComm {
public:
  enum Services { execute_service = 0, connect_service = 1, disconnect_service = 2 };

  // The entry type of the outbound transport and of the server program (kyttso, kytasi).
  using TransportEntry = uint32_t (*)(SPPA*, DBD*, EI_A*, uint32_t*);

  KytAPIClientComm();
  KytAPIClientComm(const KytAPIClientComm&) = delete;
  KytAPIClientComm& operator=(const KytAPIClientComm&) = delete;
  // Waits for a running worker and disconnects a connection still open; never throws.
  virtual ~KytAPIClientComm();

  // classId "_" the instance number, e.g. "KytAPIClientComm_1".
  virtual HString asString() const;
  // Waits without limit for the last started worker, tracing the wait under the name.
  virtual void wait(const HString& name);
  // Starts a worker for the service (the request ID matters for execute only) and returns at
  // once; waits first for the previous worker, so services run strictly one after the other.
  virtual KytAPIClientComm& setThread(const Services service, const unsigned long requestId);

  // The worker bodies; disconnect is also called directly by the destructor.
  virtual void connect();
  virtual void disconnect();
  virtual void execute();

  // Connection parameters: the string setters and the batch switch refuse while connected.
  virtual const HString& convSecUserId() const { return iConvSecUserId; }
  virtual KytAPIClientComm& setConvSecUserId(const HString& value);
  virtual const HString& convSecPassword() const { return iConvSecPassword; }
  virtual KytAPIClientComm& setConvSecPassword(const HString& value);
  virtual const HString& nodeName() const { return iNodeName; }
  virtual KytAPIClientComm& setNodeName(const HString& value);
  virtual const HString& applicationName() const { return iApplicationName; }
  virtual KytAPIClientComm& setApplicationName(const HString& value);
  virtual const HString& dataBaseZIR() const { return iDataBaseZIR; }
  virtual KytAPIClientComm& setDataBaseZIR(const HString& value);
  virtual int connectionForBatch() const { return iConnectionForBatch; }
  virtual KytAPIClientComm& setConnectionForBatch(const int value);
  virtual int forceDetach() const { return iForceDetach; }
  virtual KytAPIClientComm& setForceDetach(const int value);

  // What the host returned at connect; a stored connect or disconnect error is raised first,
  // NotConnected while not connected.
  virtual char type();
  virtual uint16_t timeout();
  virtual HString& tableName();

  // 0: the flag at once. Otherwise waits for the worker, raises a stored connect error, then a
  // stored disconnect error, else returns the flag.
  virtual int connected(int check);
  // Waits for the request's worker unless it is done; raises a stored error once.
  virtual int executed(const unsigned long requestId);
  virtual KytAPITree request(const unsigned long& requestId);
  // Records the request under a new ID and returns it; the caller's previous record goes.
  virtual unsigned long setRequest(const KytAPITree& request, const unsigned long& previousId,
                                   const KytAPIRequestReply::NotifiersList& notifiers, HStandardNotifier* object);
  virtual KytAPIClientComm& setConnectNotifiers(const KytAPIRequestReply::NotifiersList& notifiers,
                                                HStandardNotifier* object);
  virtual KytAPIClientComm& setDisConnectNotifiers(const KytAPIRequestReply::NotifiersList& notifiers,
                                                   HStandardNotifier* object);
  // Hands over the reply (or raises the request's error) and forgets the record; the caller's
  // ID becomes 0. Does not wait: callers ask executed first.
  virtual KytAPITree reply(unsigned long& requestId);

  void create();
  void destroy();
  // Loads (not 0) or unloads (0) the server program of batch connections, kythost.so of the
  // plug-in directory.
  void serverLibrary(const int load);
  // Prepares the transport area for a call with the primitive, clearing it first when asked.
  void setSPPA(unsigned short primitive, int clear);

  // The outbound entry the workers call for normal connections: kyttso unless a test put
  // another in its place. Null restores kyttso; returns the one replaced.
  static TransportEntry setOutboundEntry(TransportEntry entry);

  static const char* const classId;
  static uint32_t iCount0;
  static HSet<uint32_t> iCounters;

  // The sign-on key bytes of the last successful connect.
  char iKey1 = 0;
  char iKey2 = 0;

protected:
  // Worker helpers.
  void raise(unsigned long errorId, const HString& insert = HString());
  [[noreturn]] static void throwStored(KytAPICommError*& stored);
  void storeError(KytAPICommError*& place, unsigned long errorId, const char* function, const EI_A* eia = nullptr,
                  const HString& insert = HString());
  void storeConverted(KytAPICommError*& place, const HException& exception);
  uint32_t callServer(TransportEntry outbound, DBD* dbd, EI_A* eia, uint32_t* rc);
  void traceLine(const char* tag, const HString& requestName, bool after);
  void announce(const KytAPIRequestReply::NotifiersList& notifiers, HStandardNotifier* object);
  void transfer(const KytAPIRequestReplyHandle& record, const KytAPITree& request, KytAPIParser& parser,
                HString& shownRequest);
  KytAPITree errorReply(KytAPIParser& parser);

  SPPA iSPPA;
  TransportEntry iServerEntry = nullptr;
  HDynamicLinkLibrary* iServerLibrary = nullptr;
  uint32_t iInstance = 0;
  HPrivateResource iLock;
  HThread* iThread = nullptr;
  HString iConvSecUserId;
  HString iConvSecPassword;
  HString iNodeName;
  HString iApplicationName;
  HString iDataBaseZIR;
  char iType = ' ';
  // Read without the lock by connected(0) while a worker may set it.
  std::atomic<int> iConnected{0};
  KytAPIListOfRequestReplies iRequests;
  KytAPICommError* iConnectError = nullptr;
  KytAPICommError* iDisconnectError = nullptr;
  KytAPICommError* iRequestError = nullptr;
  uint32_t iRequestCounter = 0;
  uint32_t iCurrentRequest = 0;
  KytAPIRequestReply::NotifiersList iConnectNotifiers;
  KytAPIRequestReply::NotifiersList iDisconnectNotifiers;
  HStandardNotifier* iConnectObject = nullptr;
  HStandardNotifier* iDisconnectObject = nullptr;
  uint16_t iTimeout = 0;
  HString iTableName;
  std::atomic<int> iConnectionForBatch{0};
  std::atomic<int> iForceDetach{0};
  int iTransferFailure = 0;
};
