// The modal dialog in which the operator picks templates of the template window to delete. The
// creator fills the list box, shows the dialog modally and reads indexSet afterwards: the 1-based
// positions of the items chosen, in list order, set only by Delete. The dialog deletes nothing.
#pragma once

#include <haldenui/HButtons.h>
#include <haldenui/HCanvas.h>
#include <haldenui/HFlyOverHelp.h>
#include <haldenui/HFrameWindow.h>
#include <haldenui/HHelpWindow.h>
#include <haldenui/HListControls.h>
#include <haldenui/HStaticControls.h>
#include <kytsvc/KytCFrameHandler.h>
#include <kytsvc/KytCMessageBox.h>
#include <kytsvc/KytCPostHandler.h>
#include <kytsvc/KytCProfile.h>
#include <loomkit/HKzVariable.h>

#include <vector>

class KYT_EXPORT KytCDeleteTemplatesDialog : public HFrameWindow, public HObserver {
public:
  static const HNotificationId readyId;
  static const HNotificationId profileId;
  static const HNotificationId deleteTemplatesTitleObjectTextId;
  static const HNotificationId deleteTemplatesTitleTextId;
  static const HNotificationId indexSetId;
  static const HNotificationId deleteTemplatesListBoxId;
  static constexpr const char* classId = "KytCDeleteTemplatesDialog";
  static constexpr unsigned long canvasId = 32776;
  static constexpr unsigned long frameHelpId = 3900;
  // The id the template window creates it with.
  static constexpr unsigned long windowId = 15100;

  KytCDeleteTemplatesDialog(unsigned long id, HWindow* parent, HWindow* owner,
                            const HRectangle& rect = defaultFramingSpec(),
                            const HStyle& style = defaultStyle(), const char* title = nullptr);
  ~KytCDeleteTemplatesDialog() override;

  static HRectangle defaultFramingSpec();
  static HStyle defaultStyle();

  virtual KytCDeleteTemplatesDialog& initializePart();
  virtual int initializeView();
  virtual int addOrRemoveInfoArea();
  virtual int updatePushButtons();
  virtual int prepareListOfTemplates();

  KytCDeleteTemplatesDialog& setProfile(KytCProfile* profile);
  KytCProfile* profile() const { return profile_.target(); }
  KytCDeleteTemplatesDialog& setTitleObjectText(const HString& text);
  KytCDeleteTemplatesDialog& setTitleText(const HString& text);
  HString titleText() const { return title_.text(); }

  const std::vector<long>& indexSet() const { return indexSet_; }
  HListBox& deleteTemplatesListBox() { return list_; }
  HPushButton& selectAllButton() { return selectAll_; }
  HPushButton& deselectAllButton() { return deselectAll_; }
  HPushButton& deleteButton() { return delete_; }
  HPushButton& cancelButton() { return cancel_; }
  HPushButton& helpButton() { return help_; }
  HKzInfoArea& infoArea() { return infoArea_; }
  HKzFlyText& flyText() { return flyText_; }
  KytCMessageBox& messageBox() { return messageBox_; }
  unsigned long instanceNumber() const { return instanceNumber_; }

  HObserver& dispatchNotificationEvent(const HNotificationEvent& event) override;

private:
  void init();
  void term();
  void applyProfile();
  void selectAll(bool on);

  KytCFrameHandler frameHandler_;
  KytCPostHandler postHandler_;
  HMultiCellCanvas canvas_;
  HGroupBox frameBox_;
  HListBox list_;
  HSetCanvas selectionButtons_;
  HPushButton selectAll_;
  HPushButton deselectAll_;
  HSetCanvas dialogButtons_;
  HPushButton delete_;
  HPushButton cancel_;
  HPushButton help_;
  HKzInfoArea infoArea_;
  HKzFlyText flyText_;
  HTitle title_;
  KytCMessageBox messageBox_;
  HKzVariablePartPointer<KytCProfile*> profile_;
  HHelpWindow helpWindow_;
  std::vector<long> indexSet_;
  bool termed_ = false;
  unsigned long instanceNumber_ = 0;
  static unsigned long classCounter_;
};
