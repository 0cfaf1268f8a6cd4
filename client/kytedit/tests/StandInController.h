// A stand-in for the editor controller that opens the message type selection dialog: it
// records what the dialog hands it and raises the controller's events when the test says so.
#pragma once

#include <kytedit/KytMWSelectMessageTypeController.h>
#include <kytedit/KytMWSelectMessageTypeDialog.h>

#include <loomkit/HKzConnectionList.h>

#include <string>
#include <vector>

namespace kytedit_test {

class StandInController : public KytMWSelectMessageTypeController {
public:
  static constexpr HNotificationId selectedId = "StandInController::messageTypeSelected";
  static constexpr HNotificationId titleId = "StandInController::titleObjectText";

  StandInController() { notifier.enableNotification(); }
  HStandardNotifier& controllerNotifier() override { return notifier; }
  HNotificationId messageTypeSelectedEvent() const override { return selectedId; }
  HNotificationId titleObjectTextEvent() const override { return titleId; }
  HString titleObjectText() const override { return "CREATE"; }
  KytMWTemplateList* templateList() const override { return list; }
  KytAPIServer* server() const override { return server_; }
  int createFromGivenMessageType(const HString& category, const HString& type, const HString&,
                                 const HString&) override {
    created.push_back(category.std() + "/" + type.std());
    return createResult;
  }
  void createFromGivenTemplate(const HString& id, const HString& function, const HString&,
                               const HString&) override {
    created.push_back("template " + id.std() + " of " + function.std());
  }
  void enableSelectMessageTypeClosed(int closed) override { closedReported = closed; }
  void setSelectMessageTypeAvailable(KytMWSelectMessageTypeDialog* dialog) override {
    available = dialog;
  }

  HKzPart notifier{"StandInController::readyId"};
  KytMWTemplateList* list = nullptr;
  KytAPIServer* server_ = nullptr;
  std::vector<std::string> created;
  int createResult = 1;
  int closedReported = 0;
  KytMWSelectMessageTypeDialog* available = nullptr;
};

} // namespace kytedit_test
