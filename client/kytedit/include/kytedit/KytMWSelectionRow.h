// What the rows of the three type selection boxes share: string attributes that announce a
// change with their own identifier and no data, and nothing when the value stays the same.
#pragma once

#include <loomkit/HKzConnectionList.h>

#include <halden/HString.h>
#include <kyt/Export.h>

class KYT_EXPORT KytMWSelectionRow : public HKzPart {
public:
  using HKzPart::HKzPart;

protected:
  void set(HString& member, const HString& value, HNotificationId id);
};
