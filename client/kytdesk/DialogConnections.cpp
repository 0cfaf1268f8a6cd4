/*
 * Places and styles the desktop's small dialogs and fills an HKzConnectionList with their wiring.
 * Calls on DialogConnections end in the list as an event connection, a one-time copy or a two-way
 * binding; statusFont, shortFlyOver and defaultWhileEnabled are built on these. Their lambdas hold
 * references, so the profile variable, the text, the area and the button must live as long as the
 * connections can fire. forward works apart from the list and turns a part's event into one of the
 * dialog.
 */
#include "DialogConnections.h"

#include <haldenui/HWindowSystem.h>

#include <QWidget>

#include <algorithm>
#include <memory>

namespace kytdesk_detail {

HRectangle centredOn(const HSize& size, const HWindow* over) {
  if (!over)
    over = HWindowSystem::desktopWindow();
  // Half the size is taken off the centre: a 300 by 200 dialog over a centre of (500, 400) starts
  // at (350, 300).
  const HPoint centre = over->rect().center();
  return HRectangle(HPoint(centre.x() - size.width() / 2, centre.y() - size.height() / 2), size);
}

HSize canvasSize(const HWindow& canvas, const HWindow& below) {
  // A minimum hint of 200 by 80 and a size hint of 240 by 60 give 240 by 80; an area 20 high makes
  // it 240 by 100. Qt hints are -1 for a widget without layout, hence the width of at least 1.
  const QSize least = canvas.widget()->minimumSizeHint().expandedTo(canvas.widget()->sizeHint());
  const long extra = below.widget() ? below.widget()->sizeHint().height() : 0;
  return HSize(std::max<long>(least.width(), 1), least.height() + extra);
}

HStyle fixedDialogStyle() {
  const HStyle off = HFrameWindow::minimizeButton | HFrameWindow::maximizeButton | HFrameWindow::systemMenu;
  return (HFrameWindow::defaultStyle() & ~off) | HFrameWindow::dialogBackground | HFrameWindow::dialogBorder |
         HFrameWindow::noMoveWithOwner;
}

void DialogConnections::onEvent(HStandardNotifier& source, HNotificationId id, KytCEventConnection::Action action) {
  addEventConnection(list_, source, id, std::move(action));
}

void DialogConnections::onEvent(HStandardNotifier& source, HNotificationId id, Copy action) {
  onEvent(source, id,
          KytCEventConnection::Action([action = std::move(action)](const HNotificationEvent&) { action(); }));
}

void DialogConnections::once(Copy copy) { list_.add(std::make_unique<KytCInitialCopy>(std::move(copy))); }

void DialogConnections::bind(HStandardNotifier& source, HNotificationId sourceId, HStandardNotifier& target,
                             HNotificationId targetId, Copy toTarget, Copy toSource) {
  list_.add(std::make_unique<KytCAttributeBinding>(source, sourceId, target, targetId, std::move(toTarget),
                                                   std::move(toSource)));
}

void DialogConnections::statusFont(HKzVariablePartPointer<KytCProfile*>& profile, HKzInfoArea& area) {
  bind(
      profile, KytCProfile::statusFontId, area, HWindow::fontId,
      [&] {
        // Tested when the copy runs, not when it is bound, so a profile set later is still taken.
        if (profile.hasTarget())
          area.setFont(profile->statusFont());
      },
      [&] {
        if (profile.hasTarget())
          profile->setStatusFont(area.font());
      });
}

void DialogConnections::shortFlyOver(HKzVariablePartPointer<KytCProfile*>& profile, HKzFlyText& flyText) {
  bind(
      profile, KytCProfile::showFlyoverShortId, flyText, HKzFlyText::enableId,
      [&] {
        if (profile.hasTarget())
          flyText.enableFlyOverHelp(profile->isShowFlyoverShort() != 0);
      },
      [&] {
        if (profile.hasTarget())
          profile->enableShowFlyoverShort(flyText.isFlyOverHelpEnabled());
      });
}

void DialogConnections::defaultWhileEnabled(HPushButton& button) {
  onEvent(button, HWindow::enableId, KytCEventConnection::Action([&button](const HNotificationEvent& event) {
            button.enableDefault(event.eventData().asLong() != 0);
          }));
}

void forward(HStandardNotifier& dialog, const HNotificationEvent& event, std::initializer_list<Forward> forwards) {
  // The first match ends the search, so an event is raised at most once. Senders are matched by
  // address, so two parts may share an id; an unlisted event is dropped.
  for (const Forward& f : forwards)
    if (&event.notifier() == f.from && event.notificationId() == f.id) {
      dialog.notifyObservers(HNotificationEvent(f.as, dialog, true, event.eventData()));
      return;
    }
}

void setDialogFlyOverTexts(HFlyOverHelpHandler& handler) {
  handler.setFirstTextOffset(50000).setSecondTextOffset(70000).setDelayTime(1000);
}

} // namespace kytdesk_detail
