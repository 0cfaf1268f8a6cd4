// What the customer exit tests share: a binding released before and after each test, the trace
// records of the MPAction group, and a processing object that the exits can reach through the
// set of live processing objects.
#pragma once

#include <kytrulex/CustomerExitEntryPoint.h>

#include <kytproc/KytAPIProcessingAccess.h>

#include <kytcore/KytAPITrace.h>

#include <testkit/ScopedEnv.h>
#include <testkit/StandInCustomerLibrary.h>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kytcust_test {

inline std::vector<std::string>& traced() {
  static std::vector<std::string> records;
  return records;
}

inline void releaseCustomerLibrary() {
  HString unused;
  customerUserExitEntryPoint("", unused, 1);
}

// Stands for a message's processing object: only the queue related data is used here.
class FakeProcessing : public KytAPIProcessingAccess {
public:
  FakeProcessing() { liveProcessingObjects().enter(processing(), this); }
  ~FakeProcessing() override { liveProcessingObjects().leave(processing()); }

  // The processing object as the exits receive it: an address that the live set knows.
  KytAPIMessageProcessing* processing() {
    return reinterpret_cast<KytAPIMessageProcessing*>(&tag_);
  }

  HString messageTitle() const override { return "title"; }
  HString messageReference() const override { return "reference"; }
  int readMessageData(int&, const HString&, KytAPIFieldReference&, KytAPIMessageManipulationReport&,
                      HString&) override {
    return 0;
  }
  int writeMessageData(int&, const HString&, KytAPIFieldReference&,
                       KytAPIMessageManipulationReport&, const HString&) override {
    return 0;
  }
  int eraseMessageData(int&, const HString&, KytAPIFieldReference&,
                       KytAPIMessageManipulationReport&) override {
    return 0;
  }
  int queryMessageData(int&, const HString&, KytAPIFieldReference&,
                       KytAPIMessageManipulationReport&) const override {
    return 0;
  }
  KytAPIServer* server() const override { return nullptr; }
  KytAPIActivityWindowRunner* owningWindow() const override { return nullptr; }
  void enableMessageWindows(int) override {}
  HSet<HString>* queueRelatedData() override { return related_ ? &*related_ : nullptr; }

  std::optional<HSet<HString>> related_ = HSet<HString>();

private:
  char tag_ = 0;
};

class CustomerExitTest : public ::testing::Test {
protected:
  void SetUp() override {
    releaseCustomerLibrary();
    traced().clear();
    KytAPITrace::addTrace(KytAPITrace::MPAction);
    KytAPITrace::setXVTTraceLogFunction([](char* text) { traced().emplace_back(text); });
  }
  void TearDown() override {
    KytAPITrace::setXVTTraceLogFunction(nullptr);
    KytAPITrace::removeTrace(KytAPITrace::MPAction);
    releaseCustomerLibrary();
  }

  // Points the plug-in directory at a stand-in library ("full", "partial", "noid") or at any
  // directory; the binding loads from there at its next load.
  void useLibraryIn(const std::string& directory) {
    releaseCustomerLibrary();
    pluginDir_.reset();
    pluginDir_ = std::make_unique<testkit::ScopedEnv>("KYT_PLUGIN_DIR", directory.c_str());
  }
  void useStandIn(const std::string& kind) {
    useLibraryIn(testkit::standInCustomerDirectory(kind));
  }
  void answer(int value) {
    answer_.reset();
    answer_ = std::make_unique<testkit::ScopedEnv>(testkit::kStandInAnswerVariable,
                                                   std::to_string(value).c_str());
  }

  std::unique_ptr<testkit::ScopedEnv> pluginDir_;
  std::unique_ptr<testkit::ScopedEnv> answer_;
};

} // namespace kytcust_test
