// What the desktop makes in place of its own objects, handed down from the start-up to the logon
// window and from there to the client base. An empty maker leaves the product's own object: the
// client services' user profile, the function list controller.
#pragma once

#include <functional>
#include <memory>

class HFrameWindow;
class HKzBooleanPart;
class HKzStringPart;
class HStandardNotifier;
class HWindow;
class KytAPIServer;
class KytAPIUser;
class KytCLogonProfile;
class KytCProfile;

// What the function list is made with.
struct KytCFunctionListParts {
  KytAPIUser* user;
  KytAPIServer* server;
  KytCProfile* profile;
  HFrameWindow* owningWindow;
};

struct KytCDeskContext {
  // The profile of the logon window owner, with its program-name and local-mode parts.
  using ProfileMaker = std::function<std::unique_ptr<KytCLogonProfile>(HWindow* owner, HKzStringPart& programName,
                                                                       HKzBooleanPart& localIndicator)>;
  // The function list, its notifications on and its part initialized.
  using FunctionListMaker = std::function<std::unique_ptr<HStandardNotifier>(const KytCFunctionListParts&)>;

  ProfileMaker profile{};
  FunctionListMaker functionList{};
};
