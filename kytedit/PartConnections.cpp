/*
 * Centres rectangles and ties actions to window commands, with the help entries built on whatever
 * command function the caller supplies.
 */
#include "PartConnections.h"

#include <haldenui/HHelpWindow.h>
#include <haldenui/HWindow.h>

#include <utility>

namespace kytedit {

// A rectangle centred at (50, 40) with an owner centred at (200, 150) moves by (150, 110); its
// size stays the same. An invalid owner leaves it where it is.
HRectangle centredOn(HRectangle rect, const HWindow* owner) {
  if (!HWindow::isValid(owner))
    return rect;
  const HPoint target = owner->rect().center();
  const HPoint centre = rect.center();
  return rect.moveBy(HPoint(target.x() - centre.x(), target.y() - centre.y()));
}

void onCommand(HKzConnectionList& list, std::initializer_list<HStandardNotifier*> sources,
               unsigned long command, std::function<void()> action) {
  // Both sides are cut to 16 bits, so command 76736 matches event data 11200 (76736 - 65536).
  const unsigned long wanted = command & 0xFFFF;
  // Each source gets its own connection and copy of the action. No source may be null.
  for (HStandardNotifier* source : sources)
    list.add(onEvent(*source, HWindow::commandId, [wanted, action](const HNotificationEvent& e) {
      if ((static_cast<unsigned long>(e.eventData().asLong()) & 0xFFFF) == wanted)
        action();
    }));
}

void onHelpEntries(const std::function<void(unsigned long, std::function<void()>)>& onCommand,
                   const HelpEntryItems& items, std::function<HHelpWindow*()> helpWindow) {
  const std::pair<unsigned long, HHelpWindow::Kind> entries[] = {{items.index, HHelpWindow::index},
                                                                 {items.general, HHelpWindow::general},
                                                                 {items.usingHelp, HHelpWindow::helpOnHelp},
                                                                 {items.keys, HHelpWindow::keys}};
  for (const auto& [item, kind] : entries)
    onCommand(item, [helpWindow, kind = kind] {
      // Asked at each choice, so a missing help window makes the entry do nothing.
      if (HHelpWindow* help = helpWindow())
        help->show(kind);
    });
}

} // namespace kytedit
