#include <kytedit/KytMWSelectionRow.h>

void KytMWSelectionRow::set(HString& member, const HString& value, HNotificationId id) {
  if (member == value) return;
  member = value;
  notifyObservers(id);
}
