// The do-nothing profile of the logon window.
#include <kytdesk/KytCLogonProfile.h>

const HNotificationId KytCLogonProfile::defaultUseridId = "KytCProfile::defaultUserid";
const HNotificationId KytCLogonProfile::defaultCnvSecurityUseridId = "KytCProfile::defaultCnvSecurityUserid";
const HNotificationId KytCLogonProfile::showTitleUseridId = "KytCProfile::showTitleUserid";
const HNotificationId KytCLogonProfile::showTitleServerId = "KytCProfile::showTitleServer";
const HNotificationId KytCLogonProfile::terminationRequestedId = "KytCProfile::TerminationRequested";

KytCLogonProfile::~KytCLogonProfile() = default;

void KytCLogonProfile::setProfilePrefix(const HString&) {}
void KytCLogonProfile::getSignonProfile() {}
HString KytCLogonProfile::defaultUserid() const { return HString(); }
void KytCLogonProfile::setDefaultUserid(const HString&) {}
HString KytCLogonProfile::defaultCnvSecurityUserid() const { return HString(); }
void KytCLogonProfile::setDefaultCnvSecurityUserid(const HString&) {}
long KytCLogonProfile::defaultServerIndex() const { return 0; }
void KytCLogonProfile::setDefaultServerIndex(long) {}
void KytCLogonProfile::setServerApplicationText(const HString&) {}
bool KytCLogonProfile::isShowTitleUserid() const { return false; }
bool KytCLogonProfile::isShowTitleServer() const { return false; }
void KytCLogonProfile::save(int) {}
void KytCLogonProfile::putSignonProfile() {}
void KytCLogonProfile::setUserText(const HString&) {}
void KytCLogonProfile::getProfile() {}
HString KytCLogonProfile::traceFile() const { return HString(); }
KytCProfile* KytCLogonProfile::userProfile() const { return nullptr; }
