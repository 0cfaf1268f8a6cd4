// The logon window's profile in the product: the user profile of the client services, its
// sign-on section read and written through it, and its events raised again under the logon
// profile's identifiers.
#pragma once

#include <kytdesk/KytCLogonProfile.h>

#include <loomkit/HObserver.h>

#include <memory>

class KytCProfile;

class KYT_EXPORT KytCLogonUserProfile : public KytCLogonProfile, public HObserver {
public:
  KytCLogonUserProfile(HWindow* owner, HKzBooleanPart& localIndicator);
  ~KytCLogonUserProfile() override;

  void setProfilePrefix(const HString& prefix) override;
  void getSignonProfile() override;
  HString defaultUserid() const override;
  void setDefaultUserid(const HString& userid) override;
  HString defaultCnvSecurityUserid() const override;
  void setDefaultCnvSecurityUserid(const HString& userid) override;
  long defaultServerIndex() const override;
  void setDefaultServerIndex(long index) override;
  void setServerApplicationText(const HString& nickName) override;
  bool isShowTitleUserid() const override;
  bool isShowTitleServer() const override;
  void save(int flag) override;
  void putSignonProfile() override;
  void setUserText(const HString& userid) override;
  void getProfile() override;
  HString traceFile() const override;
  KytCProfile* userProfile() const override { return profile_.get(); }

  KytCProfile& profile() const { return *profile_; }
  HObserver& dispatchNotificationEvent(const HNotificationEvent& event) override;

private:
  std::unique_ptr<KytCProfile> profile_;
};
