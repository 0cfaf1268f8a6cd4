// The frame every host object follows: instance numbers and names, object and operation traces,
// registration with the execute notifier, sending a verb of the verb table through the
// connection's communication object, collecting its reply on the caller's thread (return code,
// grammar), and announcing attributes. A host class adds its attributes, its verbs (a few lines
// each around send) and its reply handlers (around takeReply or takeClosingReply).
//
// The base is a loomkit part (HKzPart, itself an HStandardNotifier): observers connect to the
// attributes by identifier, notification is off until initializePart, and the ready event comes
// from initializePart. The value objects' base is not used, because host objects announce on
// every put, not only on change.
#pragma once

#include <kytconn/KytAPIPendingError.h>
#include <kytconn/KytAPIVerbTable.h>

#include <halden/HException.h>
#include <halden/HSortedCollection.h>
#include <halden/HString.h>
#include <kyt/Export.h>
#include <loomkit/HKzConnectionList.h>

#include <cstdint>
#include <exception>
#include <mutex>
#include <initializer_list>
#include <vector>

class KytAPIClientComm;
class KytAPIItemList;
class KytAPIServer;
class KytAPITree;

// The instance numbers of one host class: 1 and up, never 0, skipping numbers in use.
class KYT_EXPORT KytAPIInstanceNumbers {
public:
  explicit KytAPIInstanceNumbers(std::size_t sizeHint = 100) : iCounters(sizeHint) {}
  // The next free number, or 0 when every number is taken. Objects of one class are made and
  // destroyed on several threads (a batch program's handles), so the numbers are guarded.
  uint32_t create();
  void destroy(uint32_t number);
  bool inUse(uint32_t number) const;
  // How many numbers may be in use at once: all there are, unless a test says fewer.
  void setCapacity(std::size_t capacity) { capacity_ = capacity; }

  uint32_t iCount0 = 0;
  HSet<uint32_t> iCounters;

private:
  mutable std::mutex mutex_;
  std::size_t capacity_ = UINT32_MAX;
};

// What the frame needs to know of a host class.
struct KytAPIHostClass {
  const char* classId;
  const char* readyId;
  KytAPIHostArea area;
  uint32_t createFailure; // the area error raised when no instance number is free
  KytAPIInstanceNumbers* numbers;
};

class KYT_EXPORT KytAPIHostObject : public HKzPart {
public:
  // classId "_" the instance number, e.g. "KytAPIUser_1".
  HString asString() const override;
  uint32_t instanceNumber() const { return instance_; }
  unsigned long requestId() const { return requestId_; }
  KytAPIServer* server() const { return server_; }

  // The connection the object sends through: its server's.
  virtual KytAPIClientComm& communication();

  // The area error of a host area with its error code group, as a pending error ready to be
  // raised (or logged and dropped). A precondition error has rc 0 and "no text available".
  // With a location the error is also written to the exception log.
  static KytAPIPendingError areaError(KytAPIHostArea area, const HString& text, uint32_t errorId,
                                      long serverRC, const HString& serverText,
                                      const HExceptionLocation* logAt = nullptr);
  [[noreturn]] static void raiseAreaError(KytAPIHostArea area, uint32_t errorId);

  // The node text of a top-level item (1-based); empty past the last.
  static const HString& item(const KytAPITree& tree, std::size_t position);
  // The child tree at a 1-based position, or null past the last.
  static const KytAPITree* child(const KytAPITree& tree, std::size_t position);
  // The node texts of a group's children as a set of texts; empty for null.
  static KytAPIItemList itemsOf(const KytAPITree* group);

protected:
  // Construction steps 1-4: the notifier base, the connection list, the instance number (or the
  // class's CreateFailure), the object trace. The derived constructor stores its arguments and
  // calls joinNotifier() last.
  KytAPIHostObject(const KytAPIHostClass& hostClass, KytAPIServer* server);
  // A new instance number and the source's server; the derived copy constructor assigns the
  // input attributes and calls joinNotifier() last.
  KytAPIHostObject(const KytAPIHostObject& other);
  // The server pointer; the request id becomes 0 (a pending reply stays with the source).
  KytAPIHostObject& operator=(const KytAPIHostObject& other);
  // Gives the instance number back. Derived destructors call leaveNotifier() first.
  ~KytAPIHostObject() override;

  void joinNotifier();
  // Leaves the execute notifier and writes the DestructObject trace.
  void leaveNotifier();

  // Operation traces "(?) Name::operation()" and "(.) Name::operation()".
  void traceEntry(const char* operation) const;
  void traceExit(const char* operation) const;
  // The two traces of one operation: the entry record at once, the exit record when the
  // operation returns. An operation left by an exception writes no exit record.
  class OperationTrace {
  public:
    OperationTrace(const KytAPIHostObject& object, const char* operation);
    ~OperationTrace();
    OperationTrace(const OperationTrace&) = delete;
    OperationTrace& operator=(const OperationTrace&) = delete;

  private:
    const KytAPIHostObject& object_;
    const char* operation_;
    int exceptions_;
  };
  // A numbered action trace of "kytatrce.dll" with up to fifteen inserts.
  void traceAction(uint32_t traceId, std::initializer_list<HString> inserts) const;
  // Whether action records are written: callers ask first, so that the inserts are not made
  // for nothing.
  static bool actionTraced();

  // A failed precondition of this class's area, its text with the inserts given.
  [[noreturn]] void raise(uint32_t errorId) const;
  [[noreturn]] void raise(uint32_t errorId, const HString& insert1,
                          const HString& insert2 = HString()) const;

  // In a destructor's handler of an error that can reach no caller: writes the error being
  // handled to the exception log with the location, and swallows whatever that raises.
  static void logDropped(const char* function) noexcept;

  // Verb steps 5 to 9: the pending flag, the request from the table, its notifications (with the
  // conditional ones when asked), setRequest and the execute worker.
  void send(KytAPIVerbId verb, int& pending, const std::vector<KytAPIArgument>& arguments,
            bool withConditional = false);

  // Reply handler steps 1 to 6. False when no reply is pending. Otherwise the reply, checked for
  // its return code (the verb's error) and matched against the verb's grammar.
  bool takeReply(KytAPIVerbId verb, int& pending, KytAPITree& reply);

  // The closing handlers: with the server's force-detach on, a communication error, a return
  // code error (logged) and, when dropMismatch, a grammar mismatch are dropped, and the state ends
  // anyway; the handler then writes its end trace with "forced" instead of "regular". refused,
  // when given, says whether a forced end came from the host's refusal (or a failed transfer).
  enum class Closing { notPending, regular, forced };
  Closing takeClosingReply(KytAPIVerbId verb, int& pending, KytAPITree& reply, bool dropMismatch,
                           const char* handlerName, bool* refused = nullptr);

  // Completion-flag getters: whether the pending reply has arrived (waits for its worker).
  bool replyArrived(int pending);

  // Announcement: an attribute-changed event with the identifier and no data, on every call.
  void announce(const char* id);
  // A put operation: assign and announce.
  template <class V>
  void put(V& attribute, const V& value, const char* id) {
    attribute = value;
    announce(id);
  }
  // How reply handlers store: announced when no notify function is installed (batch use), else
  // assigned only, since the notifier delivers the request's notifications.
  template <class V>
  void store(V& attribute, const V& value, const char* id) {
    if (announcesItself()) {
      put(attribute, value, id);
      return;
    }
    attribute = value;
  }
  static bool announcesItself();

  unsigned long requestId_ = 0;

private:
  // The verb's return-code error when the reply's first item is a non-zero number, else null.
  KytAPIPendingError returnCodeError(const KytAPIVerb& verb, const KytAPITree& reply,
                                     const HExceptionLocation* logAt = nullptr) const;
  static void matchGrammar(const KytAPIVerb& verb, const KytAPITree& reply);
  void objectTrace(uint32_t traceId) const;

  const KytAPIHostClass* class_;
  uint32_t instance_ = 0;
  KytAPIServer* server_;
};
