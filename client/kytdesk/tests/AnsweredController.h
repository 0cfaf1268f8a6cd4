// An editor controller for the active message's tests: it records the answers instead of
// showing them, and knows its message's reference and type without rules.
#pragma once

#include <kytedit/KytMWMessageProcessingController.h>

#include <string>
#include <vector>

namespace desktest {

// Records the answers instead of showing them, and knows its message's type without rules.
class AnsweredController : public KytMWMessageProcessingController {
public:
  struct Answer {
    std::string name, detail;
    Response response;
    std::string text;
  };
  void completeProcessingOfMessage(HString name, HString detail, Response response, HString text) override {
    answers.push_back({name.std(), detail.std(), response, text.std()});
  }
  void completeProcessingOnError(HString name, HString detail, Response response, HString text) override {
    answers.push_back({"error " + name.std(), detail.std(), response, text.std()});
  }
  HString messageReference() const override { return "REF1"; }
  MessageInstanceInformation getMessageInstanceInformation() override {
    MessageInstanceInformation info;
    info.applicationId = "SWIFTFIN";
    info.category = "SWIFTC1";
    info.messageType = "103";
    return info;
  }
  std::vector<Answer> answers;
};

} // namespace desktest
