/*
 * Holds a category's identifier and title behind chainable setters that pass member, value and
 * notification id to set().
 */
#include <kytedit/KytMWMessageCategory.h>

const HNotificationId KytMWMessageCategory::readyId = "KytMWMessageCategory::readyId";
const HNotificationId KytMWMessageCategory::categoryIdentifierId =
    "KytMWMessageCategory::categoryIdentifier";
const HNotificationId KytMWMessageCategory::categoryTitleId = "KytMWMessageCategory::categoryTitle";
// A plain character pointer: compare its text, since == between two such pointers compares
// addresses.
const char* const KytMWMessageCategory::allCategories = "<ALL_CAT>";

KytMWMessageCategory& KytMWMessageCategory::setCategoryIdentifier(const HString& value) {
  set(categoryIdentifier_, value, categoryIdentifierId);
  return *this;
}
KytMWMessageCategory& KytMWMessageCategory::setCategoryTitle(const HString& value) {
  set(categoryTitle_, value, categoryTitleId);
  return *this;
}
