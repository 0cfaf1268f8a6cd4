// Shared fixtures of the connection tests: a host object that registers with the execute
// notifier, an observer that records what reaches it, a mailbox that stands for the window
// thread's queue, a fake transport behind the outbound seam, a trace sink, and a probe that
// shows the communication object's transport area.
#pragma once

#include <kytconn/KytAPIClientComm.h>
#include <kytconn/KytAPIExecuteNotifier.h>
#include <kytconn/KytAPIServer.h>

#include <kytcore/KytAPIException.h>
#include <kytcore/KytAPIParser.h>
#include <kytcore/KytAPITrace.h>
#include <kytcore/KytAPITree.h>

#include <loomkit/HObserver.h>
#include <loomkit/HStandardNotifier.h>

#include <testkit/DescriptorReply.h>

#include <gtest/gtest.h>

#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <functional>
#include <mutex>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace kytconn_test {

// A host object: registered as the last step of construction, removed as the first of
// destruction, as the notifier's contract asks.
class TestHost : public HStandardNotifier {
public:
  explicit TestHost(std::string name = "TestHost") : name_(std::move(name)) {
    KytAPIExecuteNotifier::addObject(this);
  }
  ~TestHost() override { KytAPIExecuteNotifier::removeObject(this); }
  HString asString() const override { return HString(name_); }

private:
  std::string name_;
};

class Recorder : public HObserver {
public:
  HObserver& dispatchNotificationEvent(const HNotificationEvent& event) override {
    ids.emplace_back(event.notificationId());
    return *this;
  }
  std::vector<std::string> ids;
};

// The window thread's queue: the notify function posts, the owner thread takes.
class Mailbox {
public:
  struct Event {
    const char* identifier;
    HStandardNotifier* object;
  };
  static Mailbox& instance() {
    static Mailbox* box = new Mailbox;
    return *box;
  }
  static void post(const char* identifier, HStandardNotifier* object) {
    Mailbox& box = instance();
    std::lock_guard<std::mutex> lock(box.mutex_);
    box.events_.push_back({identifier, object});
    box.ready_.notify_all();
  }
  Event take() {
    std::unique_lock<std::mutex> lock(mutex_);
    ready_.wait(lock, [this] { return !events_.empty(); });
    Event e = events_.front();
    events_.pop_front();
    return e;
  }
  std::vector<Event> drain() {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<Event> all(events_.begin(), events_.end());
    events_.clear();
    return all;
  }

private:
  std::mutex mutex_;
  std::condition_variable ready_;
  std::deque<Event> events_;
};

// What a transport call saw.
struct Call {
  unsigned primitive;
  bool hadDbd;
  uint32_t bufferSize;
  std::string text;
  SPPA sppa;
};

// The outbound transport of the tests: each call is recorded and answered by the script.
class FakeTransport {
public:
  using Script = std::function<uint32_t(SPPA*, DBD*, EI_A*)>;

  FakeTransport() {
    current() = this;
    previous_ = KytAPIClientComm::setOutboundEntry(&entry);
  }
  ~FakeTransport() {
    KytAPIClientComm::setOutboundEntry(previous_);
    current() = nullptr;
  }

  // The default answers: connect and disconnect succeed, a request gets the reply text.
  Script script = [this](SPPA*, DBD* dbd, EI_A*) -> uint32_t {
    if (dbd != nullptr) setReply(*dbd, reply);
    return 0;
  };
  std::string reply = "0 OK";
  std::vector<Call> calls;

  // Puts text into the descriptor as a transport does, growing the buffer when it must.
  static void setReply(DBD& dbd, const std::string& text) { testkit::putReply(dbd, text); }
  // Fills the error area as a failing layer does.
  static void fail(EI_A* eia, uint32_t type, uint32_t rc, const char* line) {
    if (eia == nullptr) return;
    eia->error_type = type;
    eia->rc = rc;
    eia->rs = 7;
    eia->ec = 3;
    std::strncpy(eia->error_lines[0], line, KYTT_EI_A_LINE_SIZE - 1);
  }

  static uint32_t entry(SPPA* sppa, DBD* dbd, EI_A* eia, uint32_t* rc) {
    FakeTransport* self = current();
    Call call{sppa->primitive, dbd != nullptr, dbd ? dbd->data_size : 0,
              dbd ? std::string(dbd->data, dbd->data_length) : std::string(), *sppa};
    self->calls.push_back(call);
    uint32_t result = self->script(sppa, dbd, eia);
    if (rc != nullptr) *rc = result;
    return result;
  }

private:
  static FakeTransport*& current() {
    static FakeTransport* fake = nullptr;
    return fake;
  }
  KytAPIClientComm::TransportEntry previous_;
};

// Trace records written while a case runs (the process-wide sink of the trace writer).
class TraceCapture {
public:
  explicit TraceCapture(std::initializer_list<KytAPITrace::TraceGroup> groups) {
    KytAPITrace::resetAllTraces();
    for (auto g : groups) KytAPITrace::addTrace(g);
    records() = {};
    KytAPITrace::setXVTTraceLogFunction(&sink);
  }
  ~TraceCapture() {
    KytAPITrace::setXVTTraceLogFunction(nullptr);
    KytAPITrace::resetAllTraces();
    KytAPITrace::removeTrace(KytAPITrace::Develope);
  }
  std::vector<std::string> all() {
    std::lock_guard<std::mutex> lock(guard());
    return records();
  }
  std::string joined() {
    std::string out;
    for (const std::string& r : all()) out += r + "\n";
    return out;
  }

private:
  static void sink(char* text) {
    std::lock_guard<std::mutex> lock(guard());
    records().emplace_back(text);
  }
  static std::vector<std::string>& records() {
    static std::vector<std::string> r;
    return r;
  }
  static std::mutex& guard() {
    static std::mutex m;
    return m;
  }
};

// Shows the transport area and the counters of a communication object.
class ProbeComm : public KytAPIClientComm {
public:
  const SPPA& sppa() const { return iSPPA; }
  void setRequestCounter(uint32_t value) { iRequestCounter = value; }
  bool transferFailed() const { return iTransferFailure != 0; }
  bool serverLoaded() const { return iServerLibrary != nullptr; }
  TransportEntry serverEntry() const { return iServerEntry; }
};

// A request tree: the verb and its arguments as top-level items.
inline KytAPITree requestTree(std::initializer_list<const char*> items) {
  KytAPITree tree(KytAPIParser::ReservedRoot);
  for (const char* item : items) tree.nodeList().add(KytAPITree(HString(item)));
  return tree;
}

inline std::string firstItem(const KytAPITree& tree) {
  if (tree.nodeListC().isEmpty()) return {};
  return tree.nodeListC().elementAtPosition(1).nodeC().std();
}

// The error a call raises, or nullopt-like empty id 0 when it raises none.
template <class F>
unsigned long raisedId(F&& f) {
  try {
    f();
  } catch (const KytAPICommError& e) {
    return e.errorId();
  }
  return 0;
}

// A server object attached over the fake transport, for the tests of the host objects.
class AttachedServerTest : public ::testing::Test {
protected:
  void SetUp() override { attachServer(); }
  void TearDown() override { server_.reset(); }
  void attachServer() {
    server_ = std::make_unique<KytAPIServer>("WS01", "SERVER1");
    server_->attach();
    ASSERT_EQ(server_->attached(), 1);
  }
  // The request texts that reached the transport.
  std::vector<std::string> requests() const {
    std::vector<std::string> out;
    for (const Call& c : fake_.calls)
      if (c.hadDbd) out.push_back(c.text);
    return out;
  }

  FakeTransport fake_;
  std::unique_ptr<KytAPIServer> server_;
};

// Runs body in a new process of this test program that runs only the current test, for cases
// that need process state an earlier test may have changed for good: the notify function once
// installed, a companion library without its entry once loaded. The child reports its failures
// as they happen and exits non-zero after any.
template <class Body>
void inFreshProcess(Body&& body) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        body();
        std::fflush(nullptr);
        std::_Exit(::testing::Test::HasFailure() ? 1 : 0);
      },
      ::testing::ExitedWithCode(0), "");
}

} // namespace kytconn_test
