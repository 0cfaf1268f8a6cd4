// The client's start-up: the options, the environment and the help library are checked, the
// logon window is created (again on Retry after a failure), shown or started on the local
// logon, and the window thread's message loop runs until the logon window closes.
#pragma once

#include <halden/HString.h>
#include <kyt/Export.h>
#include <kytdesk/KytCDeskContext.h>

#include <memory>

class HWindowSystem;
class KytCLogonView;

class KYT_EXPORT KytMainStartUp {
public:
  static constexpr unsigned long logonViewId = 15000;
  static constexpr unsigned long queueSize = 400;
  static constexpr const char* localUserid = "CLIENT";
  static constexpr const char* localMarker = "KYTCLIENT";
  // The setting of the local mode's password, and its default.
  static constexpr const char* localPasswordSetting = "KYT_LOCAL_PASSWORD";
  static constexpr const char* localPasswordDefault = "QZR";

  KytMainStartUp() = default;
  // context: what the logon window makes in place of its own profile and function list.
  explicit KytMainStartUp(KytCDeskContext context) : context_(std::move(context)) {}
  virtual ~KytMainStartUp();
  KytMainStartUp(const KytMainStartUp&) = delete;
  KytMainStartUp& operator=(const KytMainStartUp&) = delete;

  // Returns 0 on every path that returns; Cancel after a failed creation of the logon window
  // ends the process with 0.
  int run(int argc, char** argv);

  // The help library that must be there ("kytdesk.hlp").
  KytMainStartUp& setHelpLibrary(const HString& library) { helpLibrary_ = library; return *this; }

protected:
  // Makes the logon window (first step of each attempt).
  virtual KytCLogonView* createLogonView(bool localMode);
  // The window is up, just before the message loop runs.
  virtual void logonViewReady(KytCLogonView& view);

private:
  int start(int argc, char** argv, std::unique_ptr<HWindowSystem>& windowSystem);

  HString helpLibrary_ = "kytdesk.hlp";
  KytCDeskContext context_;
};
