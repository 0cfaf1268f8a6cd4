// The client end of one host connection. It keeps the connection parameters, the transport
// parameter area for the whole connection, the attributes the host returns at connect and the
// requests in flight. Connect, each request and disconnect run on a worker thread of their own,
// one after the other; a worker never throws to its caller but stores what went wrong, and the
// caller's next collecting operation (connected, executed, reply) raises it once on its own
// thread.
#pragma once

#include <kytconn/KytAPIListOfRequestReplies.h>
#include <kytconn/KytAPIPendingError.h>
#include <kytconn/KytAPIRequestReply.h>

#include <halden/HResource.h>
#include <halden/HSortedCollection.h>
#include <halden/HString.h>
#include <halden/HDynamicLinkLibrary.h>
#include <halden/HThread.h>
#include <kyt/Export.h>
#include <kyt/ThreadSafety.h>
#include <kyttran/areas.h>

#include <atomic>
#include <cstdint>
#include <memory>

class HStandardNotifier;
class HException;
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

  // Connection parameters: the string setters and the batch switch refuse while connected. The
  // getters return copies taken under the lock, since another thread may set them.
  virtual HString convSecUserId() const;
  virtual KytAPIClientComm& setConvSecUserId(const HString& value);
  virtual HString convSecPassword() const;
  virtual KytAPIClientComm& setConvSecPassword(const HString& value);
  virtual HString nodeName() const;
  virtual KytAPIClientComm& setNodeName(const HString& value);
  virtual HString applicationName() const;
  virtual KytAPIClientComm& setApplicationName(const HString& value);
  virtual HString dataBaseZIR() const;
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
                                   const KytAPIRequestReply::NotifiersList& notifiers,
                                   HStandardNotifier* object);
  virtual KytAPIClientComm& setConnectNotifiers(const KytAPIRequestReply::NotifiersList& notifiers,
                                                HStandardNotifier* object);
  virtual KytAPIClientComm& setDisConnectNotifiers(
      const KytAPIRequestReply::NotifiersList& notifiers, HStandardNotifier* object);
  // Hands over the reply (or raises the request's error) and forgets the record; the caller's
  // ID becomes 0. Does not wait: callers ask executed first.
  virtual KytAPITree reply(unsigned long& requestId);

  // The instance number; the numbers in use are shared by every object of the process.
  void create() KYT_EXCLUDES(numbersLock());
  void destroy() KYT_EXCLUDES(numbersLock());
  // Loads (not 0) or unloads (0) the server program of batch connections, kythost.so of the
  // plug-in directory.
  void serverLibrary(const int load);
  // Prepares the transport area for a call with the primitive, clearing it first when asked.
  void setSPPA(unsigned short primitive, int clear);

  // The outbound entry the workers call for normal connections: kyttso unless a test put
  // another in its place. Null restores kyttso; returns the one replaced.
  static TransportEntry setOutboundEntry(TransportEntry entry);

  static const char* const classId;
  static kyt::Mutex& numbersLock();
  static uint32_t iCount0 KYT_GUARDED_BY(numbersLock());
  static HSet<uint32_t> iCounters KYT_GUARDED_BY(numbersLock());

  // The sign-on key bytes of the last successful connect.
  char iKey1 = 0;
  char iKey2 = 0;

protected:
  // What a worker takes from the connection parameters, copied under the lock when it starts.
  struct Parameters {
    HString userId;
    HString password;
    HString nodeName;
    HString applicationName;
    HString profile;
  };
  Parameters parameters() const KYT_EXCLUDES(iLock);

  // Worker helpers.
  void raise(unsigned long errorId, const HString& insert = HString());
  [[noreturn]] static void throwStored(KytAPIPendingError& stored);
  void storeError(KytAPIPendingError& place, unsigned long errorId, const char* function,
                  const EI_A* eia = nullptr, const HString& insert = HString());
  void storeConverted(KytAPIPendingError& place, const HException& exception);
  uint32_t callServer(TransportEntry outbound, DBD* dbd, EI_A* eia, uint32_t* rc);
  void traceLine(const char* tag, const HString& requestName, bool after);
  void announce(const KytAPIRequestReply::NotifiersList& notifiers, HStandardNotifier* object);
  void transfer(const KytAPIRequestReplyHandle& record, const KytAPITree& request,
                KytAPIParser& parser, HString& shownRequest) KYT_EXCLUDES(iLock);
  KytAPITree errorReply(KytAPIParser& parser);

  // Worker-owned: only the one running worker (or the destructor after it) touches these.
  SPPA iSPPA;
  HString iSPPAProfile; // the text iSPPA.profile_file points to
  TransportEntry iServerEntry = nullptr;
  std::unique_ptr<HDynamicLinkLibrary> iServerLibrary;
  uint32_t iInstance = 0;
  mutable HPrivateResource iLock;
  // The caller's thread only.
  std::unique_ptr<HThread> iThread;
  HString iConvSecUserId KYT_GUARDED_BY(iLock);
  HString iConvSecPassword KYT_GUARDED_BY(iLock);
  HString iNodeName KYT_GUARDED_BY(iLock);
  HString iApplicationName KYT_GUARDED_BY(iLock);
  HString iDataBaseZIR KYT_GUARDED_BY(iLock);
  char iType KYT_GUARDED_BY(iLock) = ' ';
  // Read without the lock by connected(0) while a worker may set it.
  std::atomic<int> iConnected{0};
  KytAPIListOfRequestReplies iRequests KYT_GUARDED_BY(iLock);
  KytAPIPendingError iConnectError KYT_GUARDED_BY(iLock);
  KytAPIPendingError iDisconnectError KYT_GUARDED_BY(iLock);
  KytAPIPendingError iRequestError KYT_GUARDED_BY(iLock);
  uint32_t iRequestCounter KYT_GUARDED_BY(iLock) = 0;
  uint32_t iCurrentRequest KYT_GUARDED_BY(iLock) = 0;
  KytAPIRequestReply::NotifiersList iConnectNotifiers KYT_GUARDED_BY(iLock);
  KytAPIRequestReply::NotifiersList iDisconnectNotifiers KYT_GUARDED_BY(iLock);
  HStandardNotifier* iConnectObject KYT_GUARDED_BY(iLock) = nullptr;
  HStandardNotifier* iDisconnectObject KYT_GUARDED_BY(iLock) = nullptr;
  uint16_t iTimeout KYT_GUARDED_BY(iLock) = 0;
  HString iTableName KYT_GUARDED_BY(iLock);
  std::atomic<int> iConnectionForBatch{0};
  std::atomic<int> iForceDetach{0};
  int iTransferFailure KYT_GUARDED_BY(iLock) = 0;
};
