// What every dialog of the formatted editor carries besides its own controls: the help window
// and its handler, the frame and post handlers, the fly-over help with its info area, and the
// user profile that switches them.
#pragma once

#include <haldenui/HCanvas.h>
#include <haldenui/HFlyOverHelp.h>
#include <haldenui/HFrameWindow.h>
#include <loomkit/HKzConnectionList.h>
#include <loomkit/HKzVariable.h>
#include <kytsvc/KytCProfile.h>

#include <initializer_list>
#include <memory>

class HHelpWindow;
class HPushButton;
class KytCFrameHandler;
class KytCHelpHandler;
class KytCPostHandler;

namespace kytedit {

class EditorDialogParts {
public:
  // The help window is titled and named by the two user resource texts; helpId is the frame's.
  EditorDialogParts(HFrameWindow& frame, unsigned long infoAreaId, unsigned long helpId,
                    unsigned long helpTitleText, unsigned long helpLibraryText);
  ~EditorDialogParts();
  EditorDialogParts(const EditorDialogParts&) = delete;
  EditorDialogParts& operator=(const EditorDialogParts&) = delete;

  // The fly-over and profile connections, in the order the dialogs make them.
  void addFlyOverConnections(HKzConnectionList& list, HStandardNotifier& dialog,
                             HNotificationId readyId);
  // The info area follows the profile's long fly-over setting; nothing without a profile.
  void addOrRemoveInfoArea();
  // The icon and the fly-over offsets every window of the editor uses.
  void initializeFlyOverHelp();
  // Switches notification on for the dialog's controls and these parts; the dialog hears the
  // profile variable.
  void enableNotification(HObserver& dialog, std::initializer_list<HStandardNotifier*> controls);
  // The profile variable got a new target.
  bool isProfileChange(const HNotificationEvent& event) const;

  HKzVariablePartPointer<KytCProfile*>& profile() { return profile_; }
  HKzInfoArea& infoArea() { return infoArea_; }
  HKzFlyText& flyText() { return flyText_; }
  HFlyOverHelpHandler* flyOverHelpHandler() const { return flyOverHelpHandler_.target(); }
  HKzVariableClassPointer<HFlyOverHelpHandler*>& flyOverHelpHandlerVariable() { return flyOverHelpHandler_; }
  HHelpWindow* helpWindow() const { return help_.get(); }

private:
  void applyProfile();

  HFrameWindow& frame_;
  HKzInfoArea infoArea_;
  HKzFlyText flyText_;
  HKzVariableClassPointer<HFlyOverHelpHandler*> flyOverHelpHandler_;
  HKzVariablePartPointer<KytCProfile*> profile_;
  std::unique_ptr<HHelpWindow> help_;
  std::unique_ptr<KytCHelpHandler> helpHandler_;
  std::unique_ptr<KytCFrameHandler> frameHandler_;
  std::unique_ptr<KytCPostHandler> postHandler_;
};

// Moves a modeless dialog next to its owner, right of it, else left, else below, else above,
// so that it does not cover what it works on; inside the available area of the owner's screen.
// Where no side has room it keeps to the screen's corner farthest from the owner's centre.
void placeBesideOwner(HWindow& dialog, const HWindow* owner);

// The dialogs' client grid: one expandable column 2 between margin columns 1 and 3, the rows
// given kept at the default cell, the expandable one stretching.
void layOutDialogGrid(HMultiCellCanvas& canvas, std::initializer_list<unsigned long> marginRows,
                      unsigned long expandableRow);

// A push button of a dialog's button row: the default one that starts the row's group and tab
// stop, a plain one, the plain one Escape presses, or the help button that takes no focus from
// the pointer.
enum class DialogButton { first, plain, cancel, help };
std::unique_ptr<HPushButton> dialogButton(HWindow& row, unsigned long id, const HString& text,
                                          unsigned long helpId, DialogButton kind);

// A numbered text of the user resource library, and the same with its mnemonic.
HString resourceText(unsigned long id);
HString mnemonicText(unsigned long id);

} // namespace kytedit
