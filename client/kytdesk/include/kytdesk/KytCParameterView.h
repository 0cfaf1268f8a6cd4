// The small dialog in which the operator types the one line of text that some user actions carry.
// OK, usable only while the field holds text, makes the typed text the dialog's EntryFieldText
// and closes; Cancel or the frame's close leave it as it was and raise nothing. The creator
// listens to EntryFieldText, shows the dialog modally and deletes it afterwards.
#pragma once

#include <haldenui/HEntryField.h>
#include <haldenui/HMenu.h>
#include <kytdesk/KytCDialogParts.h>

class KYT_EXPORT KytCParameterView : public HFrameWindow, public HObserver {
public:
  static constexpr const char* classId = "KytCParameterView";
  static constexpr unsigned long canvasId = 32776;
  // The window id the active message creates it with.
  static constexpr unsigned long windowId = 13600;
  static constexpr unsigned long frameHelpId = 2500;
  static constexpr unsigned long textLimit = 252;
  // From the dialog's id; OK, Cancel and Help follow the button bar's.
  enum Offset : unsigned long { entryOffset = 1, buttonsOffset = 2, infoAreaOffset = 6 };
  static const HNotificationId readyId;
  static const HNotificationId ProfileId;
  // Data: the accepted text.
  static const HNotificationId EntryFieldTextId;
  static const HNotificationId ParameterViewTitleId;

  KytCParameterView(unsigned long id, HWindow* parent, HWindow* owner, const HRectangle& rect = defaultFramingSpec(),
                    const Style& style = defaultStyle(), const char* title = nullptr);
  ~KytCParameterView() override;
  KytCParameterView(const KytCParameterView&) = delete;
  KytCParameterView& operator=(const KytCParameterView&) = delete;

  static HRectangle defaultFramingSpec();
  static HStyle defaultStyle();
  // Whether a parameter dialog is open in the process (one at a time).
  static bool isActive() { return class_.active != 0; }

  // Observes its parts, makes the connections and raises readyId: the field takes the focus and
  // OK is disabled until text is typed.
  virtual KytCParameterView& initializePart();
  virtual KytCParameterView& addOrRemoveInfoArea();

  KytCParameterView& setProfile(KytCProfile* profile);
  KytCProfile* profile() const { return profile_.target(); }
  // The text OK accepted; empty until then.
  const HString& entryFieldText() const { return accepted_.text(); }
  KytCParameterView& setEntryFieldText(const HString& text);

  HEntryField& entryField() { return entry_; }
  HPushButton& okButton() { return buttons_.ok; }
  HPushButton& cancelButton() { return buttons_.cancel; }
  HPushButton& helpButton() { return buttons_.help; }
  HKzInfoArea& infoArea() { return infoArea_; }
  HKzFlyText& flyText() { return flyText_; }
  HHelpWindow& helpWindow() { return helpWindow_; }
  KytCMessageBox& messageBox() { return messageBox_; }
  unsigned long instanceNumber() const { return life_.instanceNumber(); }

  HObserver& dispatchNotificationEvent(const HNotificationEvent& event) override;

protected:
  virtual KytCParameterView& init();
  virtual KytCParameterView& term();
  virtual void makeConnections();

private:
  std::unique_ptr<HKzConnectionList> connections_;
  HMultiCellCanvas canvas_;
  HPopUpMenu popUp_;
  HEntryField entry_;
  KytCDialogButtonBar buttons_;
  HKzInfoArea infoArea_;
  HKzFlyText flyText_;
  HTitle title_;
  KytCMessageBox messageBox_;
  HKzVariableClassPointer<HFlyOverHelpHandler*> flyOverHandler_;
  HKzVariablePartPointer<KytCProfile*> profile_;
  HHelpWindow helpWindow_;
  HKzStringPart accepted_;
  KytCFrameHandler frameHandler_;
  KytCPostHandler postHandler_;
  KytCDialogLife life_;
  static KytCDialogLife::Class class_;
};
