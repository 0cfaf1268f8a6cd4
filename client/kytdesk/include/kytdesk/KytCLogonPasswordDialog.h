// What the two password dialogs of the logon window share: a frame over a multi-cell canvas with
// two masked entry fields of 8 characters and their labels, a row of OK, Cancel and Help, an
// information area for the long fly-over texts, the frame and post handlers, a help window, the
// instance traces and the placement centred over the owner. The OK button is the default push
// button exactly while it is enabled; Cancel empties the fields and closes, OK closes.
#pragma once

#include <haldenui/HButtons.h>
#include <haldenui/HCanvas.h>
#include <haldenui/HEntryField.h>
#include <haldenui/HFlyOverHelp.h>
#include <haldenui/HFrameWindow.h>
#include <haldenui/HHelpWindow.h>
#include <haldenui/HTextControl.h>
#include <kytsvc/KytCFrameHandler.h>
#include <kytsvc/KytCMessageBox.h>
#include <kytsvc/KytCPostHandler.h>

class KYT_EXPORT KytCLogonPasswordDialog : public HFrameWindow, public HObserver {
public:
  static constexpr unsigned long canvasId = 32776;
  static constexpr unsigned long fieldLimit = 8;

  // The resource numbers and help panels of one dialog.
  struct Resources {
    unsigned long firstLabel, secondLabel, ok, okFlyOver, cancel, cancelFlyOver, help, title, helpTitle;
    unsigned long okHelp, cancelHelp, frameHelp;
    // The second column's spare margin row (9 in one dialog, 10 in the other).
    unsigned long marginRow;
  };

  ~KytCLogonPasswordDialog() override;

  static HStyle defaultStyle();

  HEntryField& firstField() { return first_; }
  HEntryField& secondField() { return second_; }
  const HEntryField& firstField() const { return first_; }
  const HEntryField& secondField() const { return second_; }
  HPushButton& okButton() { return ok_; }
  HPushButton& cancelButton() { return cancel_; }
  HPushButton& helpButton() { return help_; }
  HKzInfoArea& infoArea() { return infoArea_; }
  HKzFlyText& flyText() { return flyText_; }
  HMultiCellCanvas& canvas() { return canvas_; }
  KytCMessageBox& messageBox() { return messageBox_; }

  unsigned long instanceNumber() const { return instanceNumber_; }

  HObserver& dispatchNotificationEvent(const HNotificationEvent& event) override;

protected:
  KytCLogonPasswordDialog(const char* classId, unsigned long& counter, const Resources& resources,
                          unsigned long id, HWindow* parent, HWindow* owner, const HRectangle& rect,
                          const HStyle& style);
  // Whether the entries allow OK.
  virtual bool entriesComplete() const = 0;
  // The text of a field changed; the dialog announces it under its own identifier.
  virtual void fieldChanged(HEntryField& field) = 0;
  // Cancel was pressed: empty what the dialog publishes before it closes.
  virtual void cancelled() = 0;
  // Makes the connections, then the ready event's actions: OK disabled, the focus in the first
  // field, the fly-over help on the frame.
  void initializeDialog(HNotificationId readyId);
  void checkEntries();
  void placeOverOwner();
  void term();
  // Switch the fly-over help off when the dialog closes.
  bool flyOverOffOnClose_ = false;

private:
  const char* classId_;
  unsigned long instanceNumber_;
  KytCFrameHandler frameHandler_;
  KytCPostHandler postHandler_;
  HMultiCellCanvas canvas_;
  HStaticText firstLabel_;
  HStaticText secondLabel_;
  HEntryField first_;
  HEntryField second_;
  HSetCanvas buttons_;
  HPushButton ok_;
  HPushButton cancel_;
  HPushButton help_;
  HKzInfoArea infoArea_;
  HKzFlyText flyText_;
  HHelpWindow helpWindow_;
  KytCMessageBox messageBox_;
  bool termed_ = false;
};
