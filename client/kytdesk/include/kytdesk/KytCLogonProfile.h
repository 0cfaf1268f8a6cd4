// What the logon window and the client's start-up ask of the user profile. The window holds
// its profile through this interface; this class itself keeps nothing and saves nothing.
#pragma once

#include <halden/HString.h>
#include <loomkit/HStandardNotifier.h>

class HWindow;
class HKzStringPart;
class HKzBooleanPart;
class KytCProfile;

class KYT_EXPORT KytCLogonProfile : public HStandardNotifier {
public:
  static const HNotificationId defaultUseridId;
  static const HNotificationId defaultCnvSecurityUseridId;
  static const HNotificationId showTitleUseridId;
  static const HNotificationId showTitleServerId;
  static const HNotificationId terminationRequestedId;

  KytCLogonProfile() = default;
  ~KytCLogonProfile() override;

  // The prefix of the profile file's name (the program name).
  virtual void setProfilePrefix(const HString& prefix);
  // Reads the sign-on section into the default user IDs and the default destination.
  virtual void getSignonProfile();
  virtual HString defaultUserid() const;
  virtual void setDefaultUserid(const HString& userid);
  virtual HString defaultCnvSecurityUserid() const;
  virtual void setDefaultCnvSecurityUserid(const HString& userid);
  // The 1-based position of the default destination; 0 when none.
  virtual long defaultServerIndex() const;
  virtual void setDefaultServerIndex(long index);
  // The chosen destination's nick name, for the titles of the windows.
  virtual void setServerApplicationText(const HString& nickName);
  virtual bool isShowTitleUserid() const;
  virtual bool isShowTitleServer() const;
  virtual void save(int flag);
  // After a sign-on: the sign-on section is written, the user's ID kept and the user's own
  // settings read.
  virtual void putSignonProfile();
  virtual void setUserText(const HString& userid);
  virtual void getProfile();
  // The API trace file the user asked for; empty for none.
  virtual HString traceFile() const;
  // The client services' profile behind this one, for the desktop's parts; null for none.
  virtual KytCProfile* userProfile() const;
};
