// The connections the windows of this library make between their parts, over the client
// services' connection kinds, and the centring of a window's rectangle on its owner.
#pragma once

#include <haldenui/HGeometry.h>
#include <kytsvc/KytCConnections.h>

#include <functional>
#include <initializer_list>
#include <memory>

class HHelpWindow;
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

// The window's command, whichever source raises it: the keys raise it on the frame, the menus
// on the menu bar, the tool buttons on their tool bar. Only its low 16 bits travel.
void onCommand(HKzConnectionList& list, std::initializer_list<HStandardNotifier*> sources,
               unsigned long command, std::function<void()> action);

// The entries of a message window's help menu, as offsets from the window's id, in menu order.
struct HelpEntryItems {
  unsigned long index, general, usingHelp, keys;
};

// Each help entry, when chosen, shows its kind of help on the window's help window, when it has
// one: the help index, the window's general help, help on using help, the keys help.
void onHelpEntries(const std::function<void(unsigned long, std::function<void()>)>& onCommand,
                   const HelpEntryItems& items, std::function<HHelpWindow*()> helpWindow);

// rect moved so that its centre lies on the centre of the owner's rectangle.
HRectangle centredOn(HRectangle rect, const HWindow* owner);

} // namespace kytedit
