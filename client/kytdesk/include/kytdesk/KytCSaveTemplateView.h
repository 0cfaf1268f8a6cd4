// The small modal dialog in which the operator names a new template: a name of at most 8 and a
// description of at most 40 characters, both needed before OK is usable. OK copies the two texts
// into TemplateName and TemplateDescription and closes; Cancel or the frame's close copy nothing.
// The dialog sends nothing to the host. Its window object deletes itself once its window is
// destroyed by the close, so the creator binds to the two attributes before the modal show and
// does not delete a dialog that has been closed.
#pragma once

#include <haldenui/HEntryField.h>
#include <haldenui/HTextControl.h>
#include <kytdesk/KytCDialogParts.h>

class KYT_EXPORT KytCSaveTemplateView : public HFrameWindow, public HObserver {
public:
  static constexpr const char* classId = "KytCSaveTemplateView";
  static constexpr unsigned long canvasId = 32776;
  // The window id the active message creates it with.
  static constexpr unsigned long windowId = 13900;
  static constexpr unsigned long frameHelpId = 2700;
  static constexpr unsigned long nameLimit = 8;
  static constexpr unsigned long descriptionLimit = 40;
  // From the dialog's id; OK, Cancel and Help follow the button bar's.
  enum Offset : unsigned long {
    nameLabelOffset = 1,
    descriptionLabelOffset = 2,
    nameOffset = 3,
    descriptionOffset = 4,
    buttonsOffset = 5
  };
  static const HNotificationId readyId;
  static const HNotificationId ProfileId;
  // Data: the new text.
  static const HNotificationId TemplateNameId;
  static const HNotificationId TemplateDescriptionId;

  KytCSaveTemplateView(unsigned long id, HWindow* parent, HWindow* owner, const HRectangle& rect = defaultFramingSpec(),
                       const Style& style = defaultStyle(), const char* title = nullptr);
  ~KytCSaveTemplateView() override;
  KytCSaveTemplateView(const KytCSaveTemplateView&) = delete;
  KytCSaveTemplateView& operator=(const KytCSaveTemplateView&) = delete;

  static HRectangle defaultFramingSpec();
  static HStyle defaultStyle();
  // Whether a save-as-template dialog is open in the process (one at a time).
  static bool isActive() { return class_.active != 0; }

  // Observes its parts, makes the connections and raises readyId: the name field takes the focus
  // and OK is disabled until both fields hold text.
  virtual KytCSaveTemplateView& initializePart();
  virtual KytCSaveTemplateView& addOrRemoveInfoArea();

  KytCSaveTemplateView& setProfile(KytCProfile* profile);
  KytCProfile* profile() const { return profile_.target(); }
  // The texts OK confirmed; empty until then.
  const HString& templateName() const { return name_.text(); }
  KytCSaveTemplateView& setTemplateName(const HString& text);
  const HString& templateDescription() const { return description_.text(); }
  KytCSaveTemplateView& setTemplateDescription(const HString& text);

  HEntryField& nameField() { return nameField_; }
  HEntryField& descriptionField() { return descriptionField_; }
  HStaticText& nameLabel() { return nameLabel_; }
  HStaticText& descriptionLabel() { return descriptionLabel_; }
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
  virtual KytCSaveTemplateView& init();
  virtual KytCSaveTemplateView& term();
  virtual void makeConnections();

private:
  // OK is usable while both fields hold text.
  void checkOk();

  std::unique_ptr<HKzConnectionList> connections_;
  HMultiCellCanvas canvas_;
  HStaticText nameLabel_;
  HStaticText descriptionLabel_;
  HEntryField nameField_;
  HEntryField descriptionField_;
  KytCDialogButtonBar buttons_;
  HKzInfoArea infoArea_;
  HKzFlyText flyText_;
  HTitle title_;
  KytCMessageBox messageBox_;
  HKzVariablePartPointer<KytCProfile*> profile_;
  HKzVariableClassPointer<HFlyOverHelpHandler*> flyOverHandler_;
  HHelpWindow helpWindow_;
  HKzStringPart name_;
  HKzStringPart description_;
  KytCFrameHandler frameHandler_;
  KytCPostHandler postHandler_;
  KytCDialogLife life_;
  static KytCDialogLife::Class class_;
};
