#include <kytdesk/KytCLogonUserProfile.h>

#include <kytsvc/KytCProfile.h>

KytCLogonUserProfile::KytCLogonUserProfile(HWindow* owner, HKzBooleanPart& localIndicator)
    : profile_(std::make_unique<KytCProfile>(owner, &localIndicator)) {
  profile_->initializePart();
  profile_->addObserver(*this);
}

KytCLogonUserProfile::~KytCLogonUserProfile() {
  profile_->removeObserver(*this);
}

void KytCLogonUserProfile::setProfilePrefix(const HString& prefix) { profile_->setProfilePrefix(prefix); }
void KytCLogonUserProfile::getSignonProfile() { profile_->getSignonProfile(); }
HString KytCLogonUserProfile::defaultUserid() const { return profile_->defaultUserid(); }
void KytCLogonUserProfile::setDefaultUserid(const HString& userid) { profile_->setDefaultUserid(userid); }
HString KytCLogonUserProfile::defaultCnvSecurityUserid() const { return profile_->defaultCnvSecurityUserid(); }
void KytCLogonUserProfile::setDefaultCnvSecurityUserid(const HString& userid) {
  profile_->setDefaultCnvSecurityUserid(userid);
}
long KytCLogonUserProfile::defaultServerIndex() const { return profile_->defaultServerIndex(); }
void KytCLogonUserProfile::setDefaultServerIndex(long index) { profile_->setDefaultServerIndex(index); }
void KytCLogonUserProfile::setServerApplicationText(const HString& nickName) {
  profile_->serverApplicationTextPart().setText(nickName);
}
bool KytCLogonUserProfile::isShowTitleUserid() const { return profile_->isShowTitleUserid() != 0; }
bool KytCLogonUserProfile::isShowTitleServer() const { return profile_->isShowTitleServer() != 0; }
void KytCLogonUserProfile::save(int flag) { profile_->save(flag); }
void KytCLogonUserProfile::putSignonProfile() { profile_->putSignonProfile(); }
void KytCLogonUserProfile::setUserText(const HString& userid) { profile_->userTextPart().setText(userid); }
void KytCLogonUserProfile::getProfile() { profile_->getProfile(); }
HString KytCLogonUserProfile::traceFile() const { return profile_->traceFile(); }

HObserver& KytCLogonUserProfile::dispatchNotificationEvent(const HNotificationEvent& event) {
  const HNotificationId id = event.notificationId();
  HNotificationId raised = nullptr;
  if (id == KytCProfile::defaultUseridId)
    raised = defaultUseridId;
  else if (id == KytCProfile::defaultCnvSecurityUseridId)
    raised = defaultCnvSecurityUseridId;
  else if (id == KytCProfile::showTitleUseridId)
    raised = showTitleUseridId;
  else if (id == KytCProfile::showTitleServerId)
    raised = showTitleServerId;
  else if (id == KytCProfile::TerminationRequested)
    raised = terminationRequestedId;
  if (raised)
    notifyObservers(HNotificationEvent(raised, *this, true, event.eventData()));
  return *this;
}
