/*
 * Holds the function behind one row of the list, which is the API's function data plus an in-use
 * flag that decides the icon, together with the container object that displays it. Data goes from
 * the entry to the row's columns in refreshFromObject and back in updateToObject, which leaves the
 * flag and the icon alone. A counter shared by the class numbers the entries for the trace.
 */
#include <kytdesk/KytCFunctionListEntry.h>

#include <kytsvc/KytCObjectTrace.h>

const HNotificationId KytCFunctionListEntry::readyId = "KytCFunctionListEntry::readyId";
const HNotificationId KytCFunctionListEntry::inUseId = "KytCFunctionListEntry::inUse";
const HNotificationId KytCFunctionListEntry::iconId = "KytCFunctionListEntry::icon";
unsigned long KytCFunctionListEntry::classCounter_ = 0;

// Makes no connections, unlike the other two constructors; they are left to initializePart.
KytCFunctionListEntry::KytCFunctionListEntry()
    : KytAPIFunctionListEntry(HString(), 0, HString(), HString(), KytAPIItemList(), KytAPIListOfKeyFields(),
                              KytAPIItemList()) {
  init();
}

KytCFunctionListEntry::KytCFunctionListEntry(const KytAPIFunctionListEntry& entry) : KytAPIFunctionListEntry(entry) {
  init();
  makeConnections();
}

// A copy starts as an object of its own: it gets a new instance number and is not in use, whatever
// the state of the source.
KytCFunctionListEntry::KytCFunctionListEntry(const KytCFunctionListEntry& other) : KytAPIFunctionListEntry(other) {
  init();
  makeConnections();
}

KytCFunctionListEntry::~KytCFunctionListEntry() { term(); }

void KytCFunctionListEntry::init() {
  instanceNumber_ = ++classCounter_;
  inUse_ = false;
  KytCObjectTrace::write(KytCObjectTrace::created, classId, instanceNumber_);
}

void KytCFunctionListEntry::term() { KytCObjectTrace::write(KytCObjectTrace::destroyed, classId, instanceNumber_); }

KytCFunctionListEntry& KytCFunctionListEntry::initializePart() {
  makeConnections();
  notifyObservers(readyId);
  return *this;
}

// Non-zero means on. Setting the state the entry already has returns early, so observers hear of
// real changes only.
KytCFunctionListEntry& KytCFunctionListEntry::enableInUse(int on) {
  const bool value = on != 0;
  if (value == inUse_)
    return *this;
  inUse_ = value;
  notifyObservers(HNotificationEvent(inUseId, *this, true, HEventData(static_cast<long>(value))));
  return *this;
}

// Compares as many characters as the prefix has. With a prefix of A, B and a blank, the id AB
// matches and ABC does not. An empty prefix matches nothing, since otherwise it would match every
// id.
bool KytCFunctionListEntry::isResultsId(const HString& id) {
  const std::string prefix = HResourceId(resultsPrefixText).string().std();
  // A shorter id counts as padded with blanks.
  std::string start = id.std().substr(0, prefix.size());
  start.resize(prefix.size(), ' ');
  return !prefix.empty() && start == prefix;
}

unsigned long KytCFunctionListEntry::iconNumber() const {
  if (!inUse_)
    return closedIcon;
  return isResultsId(id()) ? openResultsIcon : openIcon;
}

HIcon KytCFunctionListEntry::icon() const { return HResourceId(iconNumber()).icon(); }

void KytCFunctionListViewContainerFunctionListCnrObj::refreshFromObject() {
  info1_ = entry_->info1();
  msgCount_ = entry_->msgCount();
  id_ = entry_->id();
  setIcon(iconColumn, entry_->icon());
  setText(idColumn, id_);
  setText(infoColumn, info1_);
  setNumber(countColumn, static_cast<long>(msgCount_));
}

void KytCFunctionListViewContainerFunctionListCnrObj::updateToObject() {
  entry_->setId(id_);
  entry_->setInfo1(info1_);
  entry_->setMsgCount(static_cast<std::uint32_t>(msgCount_));
}
