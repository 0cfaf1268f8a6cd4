/*
 * Defines the notification ids of a message type's attributes and the setters that change them. A
 * setter hands its field, the new value and the matching id to one shared set call, then returns
 * the object so that calls can be chained.
 */
#include <kytedit/KytMWMessageType.h>

const HNotificationId KytMWMessageType::readyId = "KytMWMessageType::readyId";
const HNotificationId KytMWMessageType::messageTypeIdentifierId =
    "KytMWMessageType::messageTypeIdentifier";
const HNotificationId KytMWMessageType::messageTypeTitleId = "KytMWMessageType::messageTypeTitle";
const HNotificationId KytMWMessageType::owningCategoryId = "KytMWMessageType::owningCategory";

KytMWMessageType& KytMWMessageType::setMessageTypeIdentifier(const HString& value) {
  set(messageTypeIdentifier_, value, messageTypeIdentifierId);
  return *this;
}
KytMWMessageType& KytMWMessageType::setMessageTypeTitle(const HString& value) {
  set(messageTypeTitle_, value, messageTypeTitleId);
  return *this;
}
KytMWMessageType& KytMWMessageType::setOwningCategory(const HString& value) {
  set(owningCategory_, value, owningCategoryId);
  return *this;
}
