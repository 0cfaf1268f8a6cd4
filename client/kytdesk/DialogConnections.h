// What the desktop's small dialogs share: their texts from the user resource library, their
// place centred on another window, and the connections between the profile, the fly-over text,
// the information area and the OK button that each of them wires alike.
#pragma once

#include <haldenui/HButtons.h>
#include <haldenui/HFlyOverHelp.h>
#include <haldenui/HFrameWindow.h>
#include <kytsvc/KytCConnections.h>
#include <kytsvc/KytCProfile.h>
#include <kytsvc/ResourceTexts.h>
#include <loomkit/HKzVariable.h>

#include <functional>
#include <initializer_list>

namespace kytdesk_detail {

using kytsvc::mnemonicText;
using kytsvc::resourceText;
// A rectangle of the size centred on the window's (the desktop's when there is none).
HRectangle centredOn(const HSize& size, const HWindow* over);
// The least size that shows the canvas whole, with the window below it (the information area) at
// the height it asks for.
HSize canvasSize(const HWindow& canvas, const HWindow& below);
// A fixed dialog: the frame's default style without minimize, maximize and system menu, with the
// dialog's background and border, staying where it is when its owner moves.
HStyle fixedDialogStyle();

// Adds the dialogs' connections to a list, in the order they are asked for.
class DialogConnections {
public:
  using Copy = std::function<void()>;
  explicit DialogConnections(HKzConnectionList& list) : list_(list) {}

  void onEvent(HStandardNotifier& source, HNotificationId id, KytCEventConnection::Action action);
  // The same, for an action that needs nothing of the event.
  void onEvent(HStandardNotifier& source, HNotificationId id, Copy action);
  // Copies once, when the list is initialised.
  void once(Copy copy);
  void bind(HStandardNotifier& source, HNotificationId sourceId, HStandardNotifier& target, HNotificationId targetId,
            Copy toTarget, Copy toSource);

  // The information area takes the profile's status font and the profile follows the area's;
  // nothing while the profile variable is empty.
  void statusFont(HKzVariablePartPointer<KytCProfile*>& profile, HKzInfoArea& area);
  // The fly-over text's short help is on exactly while the profile's setting is, both ways.
  void shortFlyOver(HKzVariablePartPointer<KytCProfile*>& profile, HKzFlyText& flyText);
  // The button is the frame's default push button exactly while it is enabled.
  void defaultWhileEnabled(HPushButton& button);

private:
  HKzConnectionList& list_;
};

// An event of one of a dialog's parts raised again as the dialog's own attribute, with its data.
struct Forward {
  const HStandardNotifier* from;
  HNotificationId id;
  HNotificationId as;
};
void forward(HStandardNotifier& dialog, const HNotificationEvent& event, std::initializer_list<Forward> forwards);

// The fly-over texts of the windows without texts of their own: the short one at the window id
// plus 50000, the long one plus 70000, shown after a second.
void setDialogFlyOverTexts(HFlyOverHelpHandler& handler);

} // namespace kytdesk_detail
