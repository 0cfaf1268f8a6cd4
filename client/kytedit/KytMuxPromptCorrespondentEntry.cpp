#include <kytedit/KytMuxPromptCorrespondentWindow.h>

const HNotificationId KytMuxPromptCorrespondentEntry::readyId = "KytMuxPromptCorrespondentEntry::readyId";
const HNotificationId KytMuxPromptCorrespondentEntry::bicId = "KytMuxPromptCorrespondentEntry::bic";
const HNotificationId KytMuxPromptCorrespondentEntry::nameId = "KytMuxPromptCorrespondentEntry::name";
const HNotificationId KytMuxPromptCorrespondentEntry::branchId = "KytMuxPromptCorrespondentEntry::branch";
const HNotificationId KytMuxPromptCorrespondentEntry::cityId = "KytMuxPromptCorrespondentEntry::city";

KytMuxPromptCorrespondentEntry& KytMuxPromptCorrespondentEntry::initializePart() {
  enableNotification();
  notifyObservers(HNotificationEvent(readyId, *this, false));
  return *this;
}

KytMuxPromptCorrespondentEntry& KytMuxPromptCorrespondentEntry::set(HString& member, const HString& value,
                                                                    HNotificationId id) {
  if (member == value)
    return *this;
  member = value;
  notifyObservers(HNotificationEvent(id, *this, true, HEventData(member)));
  return *this;
}

KytMuxPromptCorrespondentEntry& KytMuxPromptCorrespondentEntry::setBic(const HString& value) {
  return set(bic_, value, bicId);
}
KytMuxPromptCorrespondentEntry& KytMuxPromptCorrespondentEntry::setName(const HString& value) {
  return set(name_, value, nameId);
}
KytMuxPromptCorrespondentEntry& KytMuxPromptCorrespondentEntry::setBranch(const HString& value) {
  return set(branch_, value, branchId);
}
KytMuxPromptCorrespondentEntry& KytMuxPromptCorrespondentEntry::setCity(const HString& value) {
  return set(city_, value, cityId);
}
