// The dialog that asks the user where the profile file is to live: one entry field with OK,
// Cancel and Help. OK hands the typed text over as EntryFieldText, which the profile binds to
// its path text; everything done with the answer is the profile's. The dialog carries the
// client's fly-over help, following the profile's fly-over settings and status font.
#pragma once

#include <kytsvc/KytCProfile.h>

#include <haldenui/HButtons.h>
#include <haldenui/HCanvas.h>
#include <haldenui/HEntryField.h>
#include <haldenui/HFlyOverHelp.h>
#include <haldenui/HFrameWindow.h>
#include <haldenui/HTextControl.h>
#include <loomkit/HKzConnectionList.h>
#include <loomkit/HKzDataTypePart.h>
#include <loomkit/HKzVariable.h>
#include <loomkit/HObserver.h>

#include <memory>

class HHelpWindow;

class KYT_EXPORT KytCProfileLocationView : public HFrameWindow, public HObserver {
public:
  static constexpr const char* classId = "KytCProfileLocationView";
  static constexpr unsigned long canvasId = 32776;
  static constexpr unsigned long helpPanel = 3300;
  static constexpr unsigned long pathLimit = 252;

  static const HNotificationId readyId;
  static const HNotificationId Profile;
  static const HNotificationId EntryFieldText;

  // The frame is placed at its default rectangle, centred on the desktop, whatever rect says.
  KytCProfileLocationView(unsigned long windowId, HWindow* parent, HWindow* owner,
                          const HRectangle& rect, const HStyle& style, const char* title);
  ~KytCProfileLocationView() override;

  static HRectangle defaultFramingSpec();
  static HStyle defaultStyle();

  virtual KytCProfileLocationView& initializePart();
  virtual KytCProfileLocationView& addOrRemoveInfoArea();
  virtual void init();
  virtual void term();

  HKzVariablePartPointer<KytCProfile*>& profileVariable() { return profile_; }
  HKzStringPart& entryFieldTextPart() { return entryFieldText_; }
  const HString& entryFieldText() const { return entryFieldText_.text(); }

  HEntryField& pathEntryField() { return pathEntryField_; }
  HPushButton& okButton() { return okButton_; }
  HPushButton& cancelButton() { return cancelButton_; }
  HPushButton& helpButton() { return helpButton_; }
  HKzInfoArea& infoArea() { return infoArea_; }
  HKzFlyText& flyText() { return flyText_; }
  HFlyOverHelpHandler* flyOverHelpHandler() const { return flyOverHelpHandler_.target(); }
  bool hasHelpWindow() const { return helpWindow_ != nullptr; }
  long instanceNumber() const { return instanceNumber_; }
  static long classCounter() { return classCounter_; }

  HObserver& dispatchNotificationEvent(const HNotificationEvent& event) override;

private:
  void placeControls();
  void makeConnections();
  void writeTrace(unsigned long textId) const;

  std::unique_ptr<HKzConnectionList> connections_;
  HMultiCellCanvas canvas_;
  HEntryField pathEntryField_;
  HSetCanvas buttonsCanvas_;
  HPushButton okButton_;
  HPushButton cancelButton_;
  HPushButton helpButton_;
  HStaticText text1_;
  HStaticText text2_;
  HKzInfoArea infoArea_;
  HKzFlyText flyText_;
  HTitle title_;
  HKzVariableClassPointer<HFlyOverHelpHandler*> flyOverHelpHandler_;
  HKzVariablePartPointer<KytCProfile*> profile_;
  std::unique_ptr<HHelpWindow> helpWindow_;
  HKzStringPart entryFieldText_;
  long instanceNumber_ = 0;

  static long classCounter_;
};
