#include <kytdesk/KytCMessageListEntry.h>

#include <kytsvc/KytCObjectTrace.h>

const HNotificationId KytCMessageListEntry::readyId = "KytCMessageListEntry::readyId";
const HNotificationId KytCMessageListEntry::KeyValue1InfoId = "KytCMessageListEntry::keyValue1Info";
const HNotificationId KytCMessageListEntry::KeyValue2InfoId = "KytCMessageListEntry::keyValue2Info";
const HNotificationId KytCMessageListEntry::KeyValue3InfoId = "KytCMessageListEntry::keyValue3Info";
const HNotificationId KytCMessageListEntry::KeyValue4InfoId = "KytCMessageListEntry::keyValue4Info";
const HNotificationId KytCMessageListEntry::KeyValue5InfoId = "KytCMessageListEntry::keyValue5Info";
const HNotificationId KytCMessageListEntry::SequentialOperationAllowedId =
    "KytCMessageListEntry::sequentialOperationAllowed";
const HNotificationId KytCMessageListEntry::HiddenId = "KytCMessageListEntry::hidden";
const HNotificationId KytCMessageListEntry::inUseId = "KytCMessageListEntry::inUse";
const HNotificationId KytCMessageListEntry::iconId = "KytCMessageListEntry::icon";
unsigned long KytCMessageListEntry::classCounter_ = 0;

namespace {
const HNotificationId keyIds[KytCMessageListEntry::keyValues] = {
    KytCMessageListEntry::KeyValue1InfoId, KytCMessageListEntry::KeyValue2InfoId,
    KytCMessageListEntry::KeyValue3InfoId, KytCMessageListEntry::KeyValue4InfoId,
    KytCMessageListEntry::KeyValue5InfoId};
} // namespace

KytCMessageListEntry::KytCMessageListEntry(const KytAPIMessageListEntry& entry) : KytAPIMessageListEntry(entry) {
  init();
}

KytCMessageListEntry::KytCMessageListEntry(const KytCMessageListEntry& other)
    : KytAPIMessageListEntry(other), keys_(other.keys_), sequential_(other.sequential_) {
  init();
  makeConnections();
}

KytCMessageListEntry::KytCMessageListEntry(const HString& functionId, const HString& messageId)
    : KytAPIMessageListEntry(functionId, messageId) {
  init();
}

KytCMessageListEntry::~KytCMessageListEntry() { term(); }

void KytCMessageListEntry::init() {
  instanceNumber_ = ++classCounter_;
  hidden_ = false;
  inUse_ = false;
  KytCObjectTrace::write(KytCObjectTrace::created, classId, instanceNumber_);
}

void KytCMessageListEntry::term() { KytCObjectTrace::write(KytCObjectTrace::destroyed, classId, instanceNumber_); }

KytCMessageListEntry& KytCMessageListEntry::initializePart() {
  makeConnections();
  notifyObservers(readyId);
  return *this;
}

HString KytCMessageListEntry::keyValueInfo(std::size_t n) const {
  return n >= 1 && n <= keyValues ? keys_[n - 1] : HString();
}

KytCMessageListEntry& KytCMessageListEntry::setKeyValueInfo(std::size_t n, const HString& text) {
  if (n >= 1 && n <= keyValues)
    changeAttribute(keys_[n - 1], text, keyIds[n - 1]);
  return *this;
}

void KytCMessageListEntry::setFlag(bool& flag, int on, HNotificationId id) {
  const bool value = on != 0;
  if (value == flag)
    return;
  flag = value;
  announce(id);
}

KytCMessageListEntry& KytCMessageListEntry::enableSequentialOperationAllowed(int on) {
  setFlag(sequential_, on, SequentialOperationAllowedId);
  return *this;
}

KytCMessageListEntry& KytCMessageListEntry::enableHidden(int on) {
  setFlag(hidden_, on, HiddenId);
  return *this;
}

KytCMessageListEntry& KytCMessageListEntry::enableInUse(int on) {
  setFlag(inUse_, on, inUseId);
  return *this;
}

unsigned long KytCMessageListEntry::iconNumber() const {
  if (inUse_)
    return sequential_ ? 603 : 605;
  return sequential_ ? 604 : 606;
}

HIcon KytCMessageListEntry::icon() const { return HResourceId(iconNumber()).icon(); }

KytCFunctionViewContainerMessageListCnrObj::KytCFunctionViewContainerMessageListCnrObj(KytCMessageListEntry* entry)
    : entry_(entry) {}

void KytCFunctionViewContainerMessageListCnrObj::refreshFromObject() {
  messageId_ = entry_->messageId();
  functionId_ = entry_->functionId();
  info_ = {entry_->messageInfo1(), entry_->messageInfo2(), entry_->messageInfo3(), entry_->messageInfo4(),
           entry_->messageInfo5()};
  for (std::size_t k = 0; k < keys_.size(); ++k)
    keys_[k] = entry_->keyValueInfo(k + 1);
  setIcon(iconColumn, entry_->icon());
  setText(functionColumn, functionId_);
  for (std::size_t n = 0; n < info_.size(); ++n)
    setText(firstInfoColumn + n, info_[n]);
  for (std::size_t k = 0; k < keys_.size(); ++k)
    setText(firstKeyColumn + k, keys_[k]);
}

void KytCFunctionViewContainerMessageListCnrObj::updateToObject() {
  entry_->setMessageId(messageId_);
  for (std::size_t k = 0; k < keys_.size(); ++k)
    entry_->setKeyValueInfo(k + 1, keys_[k]);
  entry_->setMessageInfo1(info_[0]);
  entry_->setMessageInfo2(info_[1]);
  entry_->setMessageInfo3(info_[2]);
  entry_->setMessageInfo4(info_[3]);
  entry_->setMessageInfo5(info_[4]);
  entry_->setFunctionId(functionId_);
}
