// Message list entry.
#include <kytcore/KytAPIMessageListEntry.h>

const KytAPIValuePart::Id KytAPIMessageListEntry::functionIdId =
    "KytAPIMessageListEntry::functionId";
const KytAPIValuePart::Id KytAPIMessageListEntry::messageIdId = "KytAPIMessageListEntry::messageId";
const KytAPIValuePart::Id KytAPIMessageListEntry::messageInfo1Id =
    "KytAPIMessageListEntry::messageInfo1";
const KytAPIValuePart::Id KytAPIMessageListEntry::messageInfo2Id =
    "KytAPIMessageListEntry::messageInfo2";
const KytAPIValuePart::Id KytAPIMessageListEntry::messageInfo3Id =
    "KytAPIMessageListEntry::messageInfo3";
const KytAPIValuePart::Id KytAPIMessageListEntry::messageInfo4Id =
    "KytAPIMessageListEntry::messageInfo4";
const KytAPIValuePart::Id KytAPIMessageListEntry::messageInfo5Id =
    "KytAPIMessageListEntry::messageInfo5";
const KytAPIValuePart::Id KytAPIMessageListEntry::keyValuesId = "KytAPIMessageListEntry::keyValues";
const KytAPIValuePart::Id KytAPIMessageListEntry::lastUserId = "KytAPIMessageListEntry::lastUser";
const KytAPIValuePart::Id KytAPIMessageListEntry::readyId = "KytAPIMessageListEntry::readyId";

KytAPIMessageListEntry::KytAPIMessageListEntry(const HString& functionId, const HString& messageId)
    : functionId_(functionId), messageId_(messageId) {}

KytAPIMessageListEntry::KytAPIMessageListEntry(const KytAPIMessageListEntry& other)
    : KytAPIValuePart(other) {
  *this = other;
}

KytAPIMessageListEntry& KytAPIMessageListEntry::operator=(const KytAPIMessageListEntry& other) {
  functionId_ = other.functionId();
  messageId_ = other.messageId();
  messageInfo_[0] = other.messageInfo1();
  messageInfo_[1] = other.messageInfo2();
  messageInfo_[2] = other.messageInfo3();
  messageInfo_[3] = other.messageInfo4();
  messageInfo_[4] = other.messageInfo5();
  keyValues_ = other.keyValues();
  lastUser_ = other.lastUser();
  return *this;
}

KytAPIMessageListEntry::~KytAPIMessageListEntry() = default;

KytAPIMessageListEntry& KytAPIMessageListEntry::initializePart() {
  initialize(readyId);
  return *this;
}

KytAPIMessageListEntry& KytAPIMessageListEntry::setFunctionId(const HString& functionId) {
  changeAttribute(functionId_, functionId, functionIdId);
  return *this;
}

KytAPIMessageListEntry& KytAPIMessageListEntry::setMessageId(const HString& messageId) {
  changeAttribute(messageId_, messageId, messageIdId);
  return *this;
}

KytAPIMessageListEntry& KytAPIMessageListEntry::setMessageInfo1(const HString& info) {
  changeAttribute(messageInfo_[0], info, messageInfo1Id);
  return *this;
}

KytAPIMessageListEntry& KytAPIMessageListEntry::setMessageInfo2(const HString& info) {
  changeAttribute(messageInfo_[1], info, messageInfo2Id);
  return *this;
}

KytAPIMessageListEntry& KytAPIMessageListEntry::setMessageInfo3(const HString& info) {
  changeAttribute(messageInfo_[2], info, messageInfo3Id);
  return *this;
}

KytAPIMessageListEntry& KytAPIMessageListEntry::setMessageInfo4(const HString& info) {
  changeAttribute(messageInfo_[3], info, messageInfo4Id);
  return *this;
}

KytAPIMessageListEntry& KytAPIMessageListEntry::setMessageInfo5(const HString& info) {
  changeAttribute(messageInfo_[4], info, messageInfo5Id);
  return *this;
}

KytAPIMessageListEntry& KytAPIMessageListEntry::setKeyValues(
    const KytAPIListOfKeyValues& keyValues) {
  replaceAttribute(keyValues_, keyValues, keyValuesId);
  return *this;
}

KytAPIMessageListEntry& KytAPIMessageListEntry::setLastUser(const HString& lastUser) {
  changeAttribute(lastUser_, lastUser, lastUserId);
  return *this;
}

int KytAPIMessageListEntry::operator==(const KytAPIMessageListEntry& other) const {
  return functionId_ == other.functionId_ && messageId_ == other.messageId_;
}

HString KytAPIMessageListEntry::print() const {
  KytAPIPrintForm form;
  form.add(functionId_).add(messageId_);
  for (const HString& info : messageInfo_) form.add(info);
  return form.addForm(keyValues_.print()).add(lastUser_).result();
}
