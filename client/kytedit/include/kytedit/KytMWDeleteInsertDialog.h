// The delete/insert dialog of the formatted editor: the elements that enclose the field at the
// cursor, one radio button each, from the outside in. Delete mode erases the chosen imbedded
// message, sequence, repeatable sequence or occurrence, field, data area or subfield; insert mode
// inserts an occurrence of the chosen repeatable sequence.
#pragma once

#include <haldenui/HCanvas.h>
#include <haldenui/HFlyOverHelp.h>
#include <haldenui/HFrameWindow.h>
#include <kytprim/KytAPIFieldReference.h>
#include <kytsvc/KytCProfile.h>
#include <loomkit/HKzConnectionList.h>
#include <loomkit/HKzVariable.h>
#include <loomkit/HObserver.h>

#include <array>
#include <memory>

class DMessage;
class HPushButton;
class HRadioButton;
class HStaticText;
class HTitle;
class KytAPIMessageManipulationReport;

namespace kytedit {
class EditorDialogParts;
}

class KYT_EXPORT KytMWDeleteInsertDialog : public HFrameWindow, public HObserver {
public:
  static const HNotificationId readyId;
  static const HNotificationId insertId;
  static const HNotificationId initializeWindowId;
  static const HNotificationId messageId;
  static const HNotificationId deferFocusId;
  static const HNotificationId profile;
  static const HNotificationId deleteInsertDialogHelpWindow;
  static constexpr unsigned long canvasId = 32776;
  static constexpr int buttons = 22;

  KytMWDeleteInsertDialog(unsigned long id, HWindow* parent, HWindow* owner,
                          const HRectangle& rect = defaultFramingSpec(),
                          const Style& style = defaultStyle(), const char* title = nullptr);
  ~KytMWDeleteInsertDialog() override;

  static HRectangle defaultFramingSpec();
  static Style defaultStyle();

  virtual KytMWDeleteInsertDialog& initializePart();
  virtual int isInsert() const { return insert_; }
  virtual KytMWDeleteInsertDialog& enableInsert(int on = 1);
  virtual int isInitializeWindow() const { return initializeWindow_; }
  // Switching it on builds the choices once and sizes the dialog.
  virtual KytMWDeleteInsertDialog& enableInitializeWindow(int on = 1);
  virtual void* message() const { return message_; }
  // The body's DMessage, whose screen's current control is the field at the cursor.
  virtual KytMWDeleteInsertDialog& setMessage(void* message);
  virtual void initializeFlyOverHelp();
  virtual void resetFlyOverHelp();
  virtual void addOrRemoveInfoArea();
  virtual void sizeWindow();
  // The object text of the title, the editor controller's for the message.
  KytMWDeleteInsertDialog& setTitleObjectText(const HString& text);

  void initAfterVariablesSet();
  void ok();
  // Choice n (1 to 22), row k holding 2k - 1 and 2k; null for any other number.
  HRadioButton* radioButton(int n) const;
  // Entry n stands behind button n.
  const KytAPIFieldReferenceList& choices() const { return choices_; }
  int rowCount() const { return rowCount_; }
  HPushButton& okButton() const { return *ok_; }
  HPushButton& cancelButton() const { return *cancel_; }
  HStaticText& explanation() const { return *text_; }
  HSetCanvas& buttonArea() const { return *area_; }
  HKzVariablePartPointer<KytCProfile*>& profileVariable();
  HString viewTitle() const;

  HObserver& dispatchNotificationEvent(const HNotificationEvent& event) override;

protected:
  // The erase of the data tree; force erases imbedded messages whose type no longer fits.
  virtual int eraseData(int& status, const KytAPIFieldReference& reference,
                        KytAPIMessageManipulationReport& report, int force);

private:
  void build();
  void init();
  void makeConnections();
  void addChoice(int& n, const HString& label, const KytAPIFieldReference& reference, bool twice,
                 bool selected, bool enabled = true);
  DMessage* tree() const;

  int insert_ = 0;
  int initializeWindow_ = 0;
  void* message_ = nullptr;
  int rowCount_ = 0;
  KytAPIFieldReferenceList choices_;
  std::unique_ptr<HMultiCellCanvas> canvas_;
  std::unique_ptr<HStaticText> text_;
  std::unique_ptr<HSetCanvas> area_;
  std::array<std::unique_ptr<HRadioButton>, buttons> radio_;
  std::unique_ptr<HSetCanvas> buttonRow_;
  std::unique_ptr<HPushButton> ok_, cancel_, help_;
  std::unique_ptr<kytedit::EditorDialogParts> parts_;
  std::unique_ptr<HTitle> title_;
  HKzConnectionList connections_;
};

// What the body window's delete/insert factory does: create the dialog over owner for the body's
// data tree in the mode asked, build its choices and show it modally. True when it was shown.
KYT_EXPORT bool showDeleteInsertDialog(unsigned long id, HWindow* owner, DMessage* message,
                                       int insert, const HString& titleObjectText,
                                       KytCProfile* profile);
