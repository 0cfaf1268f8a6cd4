// One host destination of the logon window.
#include <kytdesk/KytCServerDescription.h>

#include <kytsvc/KytCObjectTrace.h>

const HNotificationId KytCServerDescription::readyId = "KytCServerDescription::readyId";
const HNotificationId KytCServerDescription::descriptionId = "KytCServerDescription::descriptionId";
const HNotificationId KytCServerDescription::nodeId = "KytCServerDescription::nodeId";
const HNotificationId KytCServerDescription::applicationId = "KytCServerDescription::applicationId";
const HNotificationId KytCServerDescription::nickNameId = "KytCServerDescription::nickNameId";
const HNotificationId KytCServerDescription::communicationTCPIPId = "KytCServerDescription::communicationTCPIPId";
const HNotificationId KytCServerDescription::communicationCPICId = "KytCServerDescription::communicationCPICId";
const HNotificationId KytCServerDescription::communicationLOCALId = "KytCServerDescription::communicationLOCALId";
const HNotificationId KytCServerDescription::tableNameId = "KytCServerDescription::tableNameId";
const HNotificationId KytCServerDescription::traceFileNameId = "KytCServerDescription::traceFileNameId";
const HNotificationId KytCServerDescription::conversationSecurityPromptId =
    "KytCServerDescription::conversationSecurityPromptId";
// Raised by init() and not lowered by term(), so a number is not given out again after its object
// is gone.
unsigned long KytCServerDescription::classCounter_ = 0;

KytCServerDescription::KytCServerDescription() : HKzPart(readyId) { init(); }

// The values are copied straight into the members, not through the setters, so a copy sends no
// change notifications. It draws its own instance number in init() and is wired at once by
// makeConnections().
KytCServerDescription::KytCServerDescription(const KytCServerDescription& other)
    : HKzPart(other), description_(other.description_), node_(other.node_),
      application_(other.application_), nickName_(other.nickName_), tableName_(other.tableName_),
      traceFileName_(other.traceFileName_), tcpip_(other.tcpip_), cpic_(other.cpic_),
      local_(other.local_), prompt_(other.prompt_) {
  init();
  makeConnections();
}

KytCServerDescription::~KytCServerDescription() { term(); }

// Only node and application identify a destination. Two descriptions with the same node and
// application but different nicknames or communication flags compare equal, so equality does not
// mean that takeValuesOf() would change nothing.
bool KytCServerDescription::operator==(const KytCServerDescription& other) const {
  return node_ == other.node_ && application_ == other.application_;
}

// Goes through the ten setters, so observers hear one event for each value that differs and none
// for the rest. During the run they can see a mixture: at nodeId the node is new while the
// application is still the old one.
KytCServerDescription& KytCServerDescription::takeValuesOf(const KytCServerDescription& other) {
  setDescription(other.description());
  setNode(other.node());
  setApplication(other.application());
  setNickName(other.nickName());
  enableCommunicationTCPIP(other.isCommunicationTCPIP());
  enableCommunicationCPIC(other.isCommunicationCPIC());
  enableCommunicationLOCAL(other.isCommunicationLOCAL());
  setTableName(other.tableName());
  setTraceFileName(other.traceFileName());
  enableConversationSecurityPrompt(other.isConversationSecurityPrompt());
  return *this;
}

KytCServerDescription& KytCServerDescription::initializePart() {
  HKzPart::initializePart();
  return *this;
}

void KytCServerDescription::init() {
  // The number is kept in the object so that term() can write the destroyed entry under the same
  // number as the created one.
  instanceNumber_ = ++classCounter_;
  KytCObjectTrace::write(KytCObjectTrace::created, classId, instanceNumber_);
}

void KytCServerDescription::term() {
  KytCObjectTrace::write(KytCObjectTrace::destroyed, classId, instanceNumber_);
}

// Returns before the notification if nothing changes, which also ends the echo when two
// descriptions update each other. The member is assigned first, so an observer that reads the
// value back gets the new one.
KytCServerDescription& KytCServerDescription::change(HString& member, const HString& value, HNotificationId id) {
  if (member == value)
    return *this;
  member = value;
  notifyObservers(id);
  return *this;
}

// The same rule for the flags; the type of the member passed in selects the overload.
KytCServerDescription& KytCServerDescription::change(bool& member, bool value, HNotificationId id) {
  if (member == value)
    return *this;
  member = value;
  notifyObservers(id);
  return *this;
}

KytCServerDescription& KytCServerDescription::setDescription(const HString& text) {
  return change(description_, text, descriptionId);
}
// Changes what operator== compares, so a description can stop being equal to one it matched
// before; setApplication() has the same effect.
KytCServerDescription& KytCServerDescription::setNode(const HString& text) { return change(node_, text, nodeId); }
KytCServerDescription& KytCServerDescription::setApplication(const HString& text) {
  return change(application_, text, applicationId);
}
KytCServerDescription& KytCServerDescription::setNickName(const HString& text) {
  return change(nickName_, text, nickNameId);
}
// The three communication flags are independent here: switching one on does not switch the others
// off. A caller that wants exactly one has to clear the other two.
KytCServerDescription& KytCServerDescription::enableCommunicationTCPIP(bool on) {
  return change(tcpip_, on, communicationTCPIPId);
}
KytCServerDescription& KytCServerDescription::enableCommunicationCPIC(bool on) {
  return change(cpic_, on, communicationCPICId);
}
KytCServerDescription& KytCServerDescription::enableCommunicationLOCAL(bool on) {
  return change(local_, on, communicationLOCALId);
}
KytCServerDescription& KytCServerDescription::setTableName(const HString& text) {
  return change(tableName_, text, tableNameId);
}
KytCServerDescription& KytCServerDescription::setTraceFileName(const HString& text) {
  return change(traceFileName_, text, traceFileNameId);
}
KytCServerDescription& KytCServerDescription::enableConversationSecurityPrompt(bool on) {
  return change(prompt_, on, conversationSecurityPromptId);
}
