// What the reference-data tests share: a processing object that gives its server and owning
// window and records its message windows, and client services that record what they are asked.
#pragma once

#include <kytrulex/KytMuxRetrieveServerData.h>

#include <kytproc/KytAPIProcessingAccess.h>

#include <kytcore/KytAPIException.h>

#include <string>
#include <vector>

namespace rulex_test {

// A processing object that only gives its server and owning window and counts what reaches its
// message windows.
class Processing : public KytAPIProcessingAccess {
public:
  Processing() { liveProcessingObjects().enter(handle(), this); }
  ~Processing() override { liveProcessingObjects().leave(handle()); }
  const KytAPIMessageProcessing& processing() { return *handle(); }

  HString messageTitle() const override { return {}; }
  HString messageReference() const override { return {}; }
  int readMessageData(int&, const HString&, KytAPIFieldReference&,
                      KytAPIMessageManipulationReport&, HString&) override {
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
  KytAPIServer* server() const override { return server_; }
  KytAPIActivityWindowRunner* owningWindow() const override { return window_; }
  void enableMessageWindows(int enable) override { windows.push_back(enable); }
  HSet<HString>* queueRelatedData() override { return nullptr; }

  KytAPIServer* server_ = nullptr;
  KytAPIActivityWindowRunner* window_ = nullptr;
  std::vector<int> windows;

private:
  KytAPIMessageProcessing* handle() { return reinterpret_cast<KytAPIMessageProcessing*>(&tag_); }
  char tag_ = 0;
};

class RecordingServices : public KytMuxClientServices {
public:
  HString exceptionText(const HException& failure) override {
    return "text of " + HString(failure.what());
  }
  void showCommunicationError(const KytAPICommError& failure) override {
    shownErrors.push_back(failure.what());
  }
  void leaveMessageLoop() override { ++loopsLeft; }
  std::vector<std::string> shownErrors;
  int loopsLeft = 0;
};

} // namespace rulex_test
