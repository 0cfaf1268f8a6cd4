// The client base: the non-visual part that holds the desktop's host connection (the server,
// the user once made and the function list once signed on) with the profile and the owning
// window, and raises its parts' events again as its own.
#pragma once

#include <kytdesk/KytCBaseFactories.h>
#include <kytdesk/KytCServerDescription.h>

#include <loomkit/HKzVariable.h>
#include <loomkit/HObserver.h>

#include <memory>

class HFrameWindow;
class KytAPIServer;
class KytAPIUser;
class KytCProfile;

class KYT_EXPORT KytCBase : public HKzPart, public HObserver {
public:
  static const HNotificationId readyId;
  static const HNotificationId ServerDescriptionId;
  static const HNotificationId functionViewViewVisibleId;
  static const HNotificationId ProfileId;
  static const HNotificationId OwningWindowId;
  static const HNotificationId userFunctionsId;
  static const HNotificationId userNameId;
  static const HNotificationId serverAttachedId;
  static const HNotificationId userRetrievedId;
  static const HNotificationId serverDoneId;
  // The function list's events the base acts on.
  static const HNotificationId functionListTerminationRequestedId;
  static const HNotificationId functionListVisibleId;
  static constexpr const char* classId = "KytCBase";

  // functionList: what the function list factory makes in place of the controller; empty for it.
  KytCBase(KytCProfile* profile, HFrameWindow* owningWindow, KytCDeskContext::FunctionListMaker functionList = {});
  ~KytCBase() override;
  KytCBase(const KytCBase&) = delete;
  KytCBase& operator=(const KytCBase&) = delete;

  KytCBase& initializePart() override;
  virtual KytCServerDescription ServerDescription() const { return description_; }
  virtual KytCBase& setServerDescription(const KytCServerDescription& description);
  virtual KytCBase& handleFunctionListViewCloseEvent();
  virtual KytCBase& handleFunctionViewVisible();

  // Through the factories; the base keeps what they make.
  KytAPIUser* createUser() { return userFactory_.create(); }
  HStandardNotifier* createFunctionList();

  KytAPIServer& server() { return *server_; }
  KytAPIUser* user() const { return user_.target(); }
  HStandardNotifier* functionList() const { return functionList_.target(); }
  KytCBaseUserFactoryFactory& userFactory() { return userFactory_; }
  KytCBaseFunctionListFactoryFactory& functionListFactory() { return functionListFactory_; }
  HFrameWindow* owningWindow() const { return owningWindow_.target(); }
  unsigned long instanceNumber() const { return instanceNumber_; }

  HObserver& dispatchNotificationEvent(const HNotificationEvent& event) override;

private:
  void init();
  void term();
  void raise(HNotificationId id, const HNotificationEvent& from);

  std::unique_ptr<KytAPIServer> server_;
  KytCBaseUserFactoryFactory userFactory_;
  HKzVariablePartPointer<KytAPIUser*> user_;
  HKzVariablePartPointer<KytCProfile*> profile_;
  HKzVariablePartPointer<HFrameWindow*> owningWindow_;
  KytCBaseFunctionListFactoryFactory functionListFactory_;
  HKzVariablePartPointer<HStandardNotifier*> functionList_;
  std::unique_ptr<KytAPIUser> ownUser_;
  std::unique_ptr<HStandardNotifier> ownFunctionList_;
  KytCServerDescription description_;
  bool termed_ = false;
  unsigned long instanceNumber_ = 0;
  static unsigned long classCounter_;
};
