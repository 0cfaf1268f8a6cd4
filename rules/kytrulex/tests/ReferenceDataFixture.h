// What the reference-data tests share: a processing object that gives its server and owning
// window and records its message windows, and client services that record what they are asked.
#pragma once

#include "RuleExitFixture.h"

#include <kytrulex/KytMuxRetrieveServerData.h>

#include <kytproc/KytAPIMessageWindows.h>
#include <kytproc/KytAPIProcessingAccess.h>

#include <kytcore/KytAPIException.h>

#include <string>
#include <vector>

namespace rulex_test {

// A processing object that gives a server, an owning window and an exit anchor list, and records
// what reaches its message windows.
class Processing : public RecordingProcessing {
public:
  const KytAPIMessageProcessing& handle() { return processing(); }
  KytAPIServer* server() const override { return server_; }
  KytAPIActivityWindowRunner* owningWindow() const override { return window_; }
  KytAPIMPUserExitAnchorList* userExitAnchorList() const override { return anchors_; }
  void enableMessageWindows(int enable) override { windows.push_back(enable); }
  KytAPIMessageWindowHandler& windowHandler() const override {
    return windowHandler_ ? *windowHandler_ : RecordingProcessing::windowHandler();
  }

  KytAPIServer* server_ = nullptr;
  KytAPIMessageWindowHandler* windowHandler_ = nullptr;
  KytAPIMPUserExitAnchorList* anchors_ = nullptr;
  KytAPIActivityWindowRunner* window_ = nullptr;
  std::vector<int> windows;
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

// A window handler that hands the request these services.
class ServicesHandler : public KytAPIMessageWindowHandler {
public:
  explicit ServicesHandler(KytMuxClientServices& services) : services_(services) {}
  KytMuxClientServices* clientServices() override { return &services_; }

private:
  KytMuxClientServices& services_;
};

} // namespace rulex_test
