/*
 * Gives a message application its notification ids and two chainable setters; both pass the
 * member, the new value and the matching id to set() and return the object, so calls can follow
 * one another.
 */
#include <kytedit/KytMWMessageApplication.h>

const HNotificationId KytMWMessageApplication::readyId = "KytMWMessageApplication::readyId";
const HNotificationId KytMWMessageApplication::applicationIdentifierId =
    "KytMWMessageApplication::applicationIdentifier";
const HNotificationId KytMWMessageApplication::applicationTitleId =
    "KytMWMessageApplication::applicationTitle";

KytMWMessageApplication& KytMWMessageApplication::setApplicationIdentifier(const HString& value) {
  set(applicationIdentifier_, value, applicationIdentifierId);
  return *this;
}
KytMWMessageApplication& KytMWMessageApplication::setApplicationTitle(const HString& value) {
  set(applicationTitle_, value, applicationTitleId);
  return *this;
}
