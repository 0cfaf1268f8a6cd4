// The client base's factories: the user object of the connection, and the function list, which
// the desktop's function list controller installs its maker for.
#pragma once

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

  // What the function list is made with.
  struct Parts {
    KytAPIUser* user;
    KytAPIServer* server;
    KytCProfile* profile;
    HFrameWindow* owningWindow;
  };
  // Makes the function list, its notifications on and its part initialized.
  using Maker = std::function<std::unique_ptr<HStandardNotifier>(const Parts&)>;
  // An empty maker makes no function list.
  static void setMaker(Maker maker);

  KytCBaseFunctionListFactoryFactory(KytAPIServer& server, HKzVariablePartPointer<KytAPIUser*>& user,
                                     HKzVariablePartPointer<KytCProfile*>& profile,
                                     HKzVariablePartPointer<HFrameWindow*>& owningWindow)
      : server_(server), user_(user), profile_(profile), owningWindow_(owningWindow) {}
  // The new function list (the caller owns it), announced with it as data; null without a maker.
  std::unique_ptr<HStandardNotifier> create();

private:
  KytAPIServer& server_;
  HKzVariablePartPointer<KytAPIUser*>& user_;
  HKzVariablePartPointer<KytCProfile*>& profile_;
  HKzVariablePartPointer<HFrameWindow*>& owningWindow_;
};
