// The scripted host of the message and template object tests: an attached server whose fake
// transport answers each request by its verb word from a table, fails the transfer of one verb
// on request, and can hold replies back until the test lets them go.
#pragma once

#include "ApiValues.h"

#include <testkit/CommFixture.h>

#include <kytcore/KytAPIException.h>
#include <kytcore/KytAPIItemList.h>
#include <kytcore/KytAPILog.h>
#include <kytcore/KytAPITrace.h>
#include <kytcore/KytAPITraceFunction.h>

#include <testkit/TempDir.h>

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

namespace kytconn_test {

class ScriptedHostTest : public AttachedServerTest {
protected:
  void SetUp() override {
    fake_.script = [this](SPPA*, DBD* dbd, EI_A* eia) -> uint32_t {
      if (dbd == nullptr) return 0;
      std::string request(dbd->data, dbd->data_length);
      std::string verb = request.substr(0, request.find(' '));
      if (failing_ == verb) {
        FakeTransport::fail(eia, 14, 8, "link down");
        return 8;
      }
      auto found = replies_.find(verb);
      FakeTransport::setReply(*dbd, found == replies_.end() ? "0" : found->second);
      return 0;
    };
    attachServer();
  }

  // The requests sent since the last call, oldest first.
  std::vector<std::string> sentSince() {
    std::vector<std::string> all = requests();
    std::vector<std::string> fresh(all.begin() + static_cast<std::ptrdiff_t>(seen_), all.end());
    seen_ = all.size();
    return fresh;
  }
  std::string lastSent() {
    std::vector<std::string> fresh = sentSince();
    return fresh.empty() ? std::string() : fresh.back();
  }

  // Releases part under a forced detach while the host answers reply to verb, or the transfer
  // of verb fails; its completion raises nothing. The action traces of the release.
  template <class Part>
  std::string forcedRelease(Part& part, const std::string& verb, const char* reply,
                            bool transferFails) {
    replies_[verb] = reply;
    if (transferFails) failing_ = verb;
    server_->setForceDetach(1);
    TraceCapture trace({KytAPITrace::APIAction});
    part.release();
    EXPECT_NO_THROW(EXPECT_EQ(part.done(), 1));
    return trace.joined();
  }

  // A verb the state table refuses: its error id and group, no host code or text, the state
  // kept and nothing sent.
  template <class Error, class Part, class Call, class State>
  void expectRefused(Part& part, Call&& call, State state, uint32_t errorId, const char* group) {
    Error e = raised<Error>([&] { call(part); });
    EXPECT_EQ(e.errorId(), errorId);
    EXPECT_EQ(e.serverRC(), 0);
    EXPECT_EQ(e.serverText().std(), "no text available");
    EXPECT_STREQ(e.errorCodeGroup(), group);
    EXPECT_EQ(part.state(), state);
    EXPECT_TRUE(sentSince().empty());
  }
  // A verb the state table takes: completed, the state after, and one request of that verb.
  template <class Part, class Call, class State>
  void expectTaken(Part& part, Call&& call, State after, const std::string& verb) {
    call(part);
    EXPECT_EQ(part.done(), 1);
    EXPECT_EQ(part.state(), after);
    std::vector<std::string> sent = sentSince();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].substr(0, sent[0].find(' ')), verb);
  }

  std::map<std::string, std::string> replies_;
  std::string failing_;

private:
  std::size_t seen_ = 0;
};

// The exception log of the client while a case runs: kytcore's trace function writing into a
// file of a temporary API directory.
class ExceptionLog {
public:
  ExceptionLog()
      : previous_(HException::setTraceFunction(&KytAPITraceFunctionObject::KytAPITraceFn)) {
    KytAPILog::setExceptionLogging(1);
    KytAPILog::setClientApiDir(HString(dir_.path().string() + "/"));
    KytAPILog::setClientLogFile("api.log");
  }
  ~ExceptionLog() {
    KytAPILog::setClientLogFile("");
    HException::setTraceFunction(previous_);
  }
  std::string text() const {
    std::stringstream all;
    all << std::ifstream(dir_.file("api.log")).rdbuf();
    return all.str();
  }

private:
  testkit::TempDir dir_;
  HException::TraceFn* previous_;
};

// What part announces while call runs on it and its completion is asked, in order.
template <class Part, class Call>
std::vector<std::string> announcedDuring(Part& part, Call&& call) {
  Recorder recorder;
  part.addObserver(recorder);
  part.initializePart();
  recorder.ids.clear();
  call(part);
  part.done();
  part.removeObserver(recorder);
  return recorder.ids;
}

// The identifiers of the next count events the notify function posts, in order.
inline std::vector<std::string> delivered(std::size_t count) {
  std::vector<std::string> ids;
  for (std::size_t i = 0; i < count; ++i) ids.emplace_back(Mailbox::instance().take().identifier);
  return ids;
}

// The notification ids of a class: each name behind the class's prefix.
inline std::vector<std::string> prefixed(const std::string& prefix,
                                         const std::vector<std::string>& names) {
  std::vector<std::string> ids;
  for (const std::string& name : names) ids.push_back(prefix + name);
  return ids;
}

} // namespace kytconn_test
