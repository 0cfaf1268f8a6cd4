// The desktop containers keep the in-use emphasis of an object in its entry, quietly.
#pragma once

#include <haldenui/HCnrCtl.h>

namespace kytdesk_detail {

template <class CnrObj> void takeInUse(HCnrEmphasisEvent& event) {
  auto* object = dynamic_cast<CnrObj*>(event.object());
  if (!object)
    return;
  auto* entry = object->entry();
  entry->disableNotification();
  entry->enableInUse(event.isInUse());
  object->refreshFromObject();
  if (HCnrCtl* container = event.container())
    container->refresh(object);
}

} // namespace kytdesk_detail
