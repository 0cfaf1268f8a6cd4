// The scripted host of the message and template object tests: an attached server whose fake
// transport answers each request by its verb word from a table, fails the transfer of one verb
// on request, and can hold replies back until the test lets them go.
#pragma once

#include <testkit/CommFixture.h>

#include <kytcore/KytAPIException.h>
#include <kytcore/KytAPIItemList.h>
#include <kytcore/KytAPILog.h>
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

// The host API error that a call raises; a failure of the test when it raises none.
template <class E, class F>
E raised(F&& f) {
  try {
    f();
  } catch (const E& e) {
    return e;
  }
  ADD_FAILURE() << "nothing raised";
  return E("", 0, HException::recoverable, 0, "");
}

inline std::string lastText(const HException& e) { return e.text(e.textCount() - 1); }

inline std::vector<std::string> words(const KytAPIItemList& list) {
  std::vector<std::string> out;
  for (const HString& w : list) out.push_back(w.std());
  return out;
}

inline KytAPIItemList itemList(std::initializer_list<const char*> texts) {
  KytAPIItemList list;
  for (const char* t : texts) list.add(HString(t));
  return list;
}

} // namespace kytconn_test
