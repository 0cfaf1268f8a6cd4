// The connections the windows of this library make between their parts, over the client
// services' connection kinds, and the centring of a window's rectangle on its owner.
#pragma once

#include <haldenui/HGeometry.h>
#include <kytsvc/KytCCommands.h>
#include <kytsvc/KytCConnections.h>

#include <functional>
#include <memory>

class HWindow;

namespace kytedit {

inline std::unique_ptr<HKzConnectionBase> onEvent(HStandardNotifier& source, HNotificationId id,
                                                  KytCEventConnection::Action action) {
  return std::make_unique<KytCEventConnection>(source, id, std::move(action));
}

// An action that ignores the event's data.
inline KytCEventConnection::Action run(std::function<void()> action) {
  return [action = std::move(action)](const HNotificationEvent&) { action(); };
}

// The entries of a message window's help menu, as offsets from the window's id.
using HelpEntryItems = KytCHelpItems;

// rect moved so that its centre lies on the centre of the owner's rectangle.
HRectangle centredOn(HRectangle rect, const HWindow* owner);

} // namespace kytedit
