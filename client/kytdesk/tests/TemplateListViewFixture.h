// The template window of CREATE as the function opens it, over the real local server signed on
// as SAMPLE through the logon window, with the function list's rules, exits and user.
#pragma once

#include "FunctionListEndToEnd.h"

#include <kytdesk/KytCTemplateListView.h>

#include <testkit/WindowTest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace desktest {

// Counts one notification of a part.
class Heard : public HObserver {
public:
  explicit Heard(HNotificationId id) : id_(id) {}
  HObserver& dispatchNotificationEvent(const HNotificationEvent& event) override {
    if (std::string(event.notificationId()) == id_)
      ++count;
    return *this;
  }
  int count = 0;

private:
  std::string id_;
};

// A template of CREATE in the hands of another session of the same user: each request is
// waited for and its answer taken in, which throws the host's refusal.
class OtherSession {
public:
  OtherSession(KytAPIServer& server, const char* id) : template_(&server, "CREATE", id) {
    template_.enableNotification();
    template_.addObserver(done_);
  }
  ~OtherSession() { template_.removeObserver(done_); }
  void run(const std::function<void(KytAPITemplate&)>& request) {
    const int before = done_.count;
    request(template_);
    EXPECT_TRUE(waitFor([&] { return done_.count > before; }));
    template_.done();
  }
  KytAPITemplate& object() { return template_; }

private:
  Heard done_{KytAPITemplate::doneId};
  KytAPITemplate template_;
};

class TemplateListView : public FunctionListEndToEnd {
protected:
  using View = KytCTemplateListView;

  void SetUp() override {
    FunctionListEndToEnd::SetUp();
    if (HasFatalFailure())
      return;
    ASSERT_NO_FATAL_FAILURE(signOnAsSample(boxes_));
    applications_ = functionList()->applicationList();
    profile_.enableNotification();
    profile_.enableShowFlyoverLong(0);
    function_.enableNotification();
    function_.setCreateTemplateApplicationIndex(1);
    function_.setCreateTemplateCategoryIndex(1);
    function_.setCreateTemplateTypeIndex(1);
  }
  void TearDown() override {
    // The sign-off's question is the base's to answer.
    boxes_.answer = HMessageBox::yes;
    if (View* view = dynamic_cast<View*>(window_.get()))
      delete view;
    list_.reset();
    FunctionListEndToEnd::TearDown();
  }

  KytAPIServer& server() { return view_->clientBase()->server(); }

  // The sample user may create 202: without it the template COVER cannot be shown.
  void forget202() {
    DMessageCategory& cover = applications_.categoryListReference().elementWithKey("SWIFTC2");
    DMessageTypeList kept;
    for (const DMessageType& t : cover.messageList())
      if (t.messageId().messageType() != "202")
        kept.add(t);
    cover.setMessageList(kept);
  }

  // Opens CREATE's template window as the function opens it and waits for the list.
  View& open() {
    list_ = std::make_unique<KytMWTemplateList>(&server());
    list_->setFunctionId("CREATE");
    auto* view = new View(view_.get(), list_.get(), &server(), View::windowId, HWindowSystem::desktopWindow(),
                          functionListView());
    window_ = view->guard();
    view->setMessageApplicationList(&applications_);
    view->setWorkingStorage(functionList()->workingStorage());
    view->setUserExitAnchorList(functionList()->anchorList());
    view->userVariable().setTarget(view_->clientBase()->user());
    view->profileVariable().setTarget(&profile_);
    view->profileForFunctionVariable().setTarget(&function_);
    view->initializePart();
    view->init();
    EXPECT_TRUE(waitIdle(*view)) << view->statusLineControl().text().std();
    return *view;
  }
  bool waitIdle(View& view) {
    return desktest::waitFor([&] {
      return view.isVisible() && view.pendingAction() == View::NoPendingAction && view.apiCriticalCounter() == 0 &&
             view.statusLineControl().text().std().find("KYT1601I") != std::string::npos;
    });
  }
  static std::vector<std::string> listed(View& view) {
    std::vector<std::string> ids;
    for (const auto& row : view.selectionPanelControl().messageTypes())
      ids.push_back(row->messageTypeIdentifier().std());
    std::sort(ids.begin(), ids.end());
    return ids;
  }
  // Whether the host's list of the window holds the template.
  bool listHolds(const char* id) const {
    for (const KytAPITemplateListEntry& entry : list_->templates())
      if (entry.id() == HString(id))
        return true;
    return false;
  }
  // Whether another session is refused the template's lock; a lock it gets goes with it.
  bool lockRefused(const char* id) {
    OtherSession other(server(), id);
    try {
      other.run([](KytAPITemplate& t) { t.retrieve(LOCK); });
    } catch (const HException&) {
      return true;
    }
    return false;
  }
  // The typed text and the action that processes it.
  static void type(View& view, const char* text) {
    HComboBox& box = view.selectionPanelControl().messageTypeBox();
    box.deselectAll();
    box.setText(text);
  }
  std::size_t seen(const char* number) const {
    return static_cast<std::size_t>(std::count_if(boxes_.texts.begin(), boxes_.texts.end(), [&](const std::string& t) {
      return t.find(number) != std::string::npos;
    }));
  }

  desktest::BoxAnswerer boxes_;
  DMessageApplicationList applications_;
  KytCProfile profile_{nullptr, nullptr};
  KytCProfileForFunction function_;
  std::unique_ptr<KytMWTemplateList> list_;
  HWindow::Guard window_;
};

} // namespace desktest
