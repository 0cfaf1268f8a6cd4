// The client base's factories: the user object of the connection, and the function list.
#pragma once

#include <kytdesk/KytCDeskContext.h>

#include <haldenui/HFrameWindow.h>
#include <kytconn/KytAPIServer.h>
#include <kytconn/KytAPIUser.h>
#include <kytsvc/KytCProfile.h>
#include <loomkit/HKzVariable.h>

#include <functional>
#include <memory>


class KYT_EXPORT KytCBaseUserFactoryFactory : public HStandardNotifier {
public:
  static const HNotificationId newObjectCreatedId;

  explicit KytCBaseUserFactoryFactory(KytAPIServer& server) : server_(server) {}
  // A new user on the server, its notifications on; the caller owns it. The new object is
  // announced (data: the user).
  KytAPIUser* create();

private:
  KytAPIServer& server_;
};

class KYT_EXPORT KytCBaseFunctionListFactoryFactory : public HStandardNotifier {
public:
  static const HNotificationId newObjectCreatedId;

  using Parts = KytCFunctionListParts;

  // maker: what is made in place of the function list controller; empty for the controller.
  KytCBaseFunctionListFactoryFactory(KytAPIServer& server, HKzVariablePartPointer<KytAPIUser*>& user,
                                     HKzVariablePartPointer<KytCProfile*>& profile,
                                     HKzVariablePartPointer<HFrameWindow*>& owningWindow,
                                     KytCDeskContext::FunctionListMaker maker = {})
      : server_(server), user_(user), profile_(profile), owningWindow_(owningWindow), maker_(std::move(maker)) {}
  // The new function list (the caller owns it), its notifications on and its part initialized,
  // announced with it as data.
  std::unique_ptr<HStandardNotifier> create();

private:
  KytAPIServer& server_;
  HKzVariablePartPointer<KytAPIUser*>& user_;
  HKzVariablePartPointer<KytCProfile*>& profile_;
  HKzVariablePartPointer<HFrameWindow*>& owningWindow_;
  KytCDeskContext::FunctionListMaker maker_;
};
