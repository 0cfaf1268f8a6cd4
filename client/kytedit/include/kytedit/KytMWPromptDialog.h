// The prompt dialog of the formatted editor: the allowed values of the field that has the focus,
// each with its description, in two columns of a monospaced font; OK writes the chosen value
// into the field. The body and envelope windows create it over the message part they show.
#pragma once

#include <haldenui/HCanvas.h>
#include <haldenui/HFlyOverHelp.h>
#include <haldenui/HFrameWindow.h>
#include <haldenui/HFont.h>
#include <haldenui/HKzContainerControl.h>
#include <kytsvc/KytCProfile.h>
#include <loomkit/HKzConnectionList.h>
#include <loomkit/HKzVariable.h>
#include <loomkit/HObserver.h>

#include <memory>
#include <vector>

class DFontMetrics;
class DScreen;
class DMessage;
class HPushButton;
class HStaticText;
class HTitle;
class KytCContainerHelpHandler;
class KytMWStringPair;

namespace kytedit {
class EditorDialogParts;
}

// The list's object of one row: the value and its description.
class KYT_EXPORT KytMWPromptDialogKzContainerControlCnrObj : public HKzContainerObject {
public:
  static constexpr std::size_t valueColumn = 0;
  static constexpr std::size_t descriptionColumn = 1;
  explicit KytMWPromptDialogKzContainerControlCnrObj(KytMWStringPair* row);
  void refreshFromObject() override;
  void updateToObject() override;
  KytMWStringPair* row() const { return row_; }
  HString value() const { return value_; }
  HString description() const { return description_; }

private:
  KytMWStringPair* row_;
  HString value_;
  HString description_;
};

class KYT_EXPORT KytMWPromptDialog : public HFrameWindow, public HObserver {
public:
  using Rows = std::vector<KytMWStringPair*>;
  using List = HKzContainerControl<KytMWStringPair, Rows, KytMWPromptDialogKzContainerControlCnrObj>;

  static const HNotificationId readyId;
  static const HNotificationId messageId;
  static const HNotificationId initializeWindowId;
  static const HNotificationId profileId;
  static const HNotificationId deferSetFocus;
  static constexpr unsigned long canvasId = 32776;
  static constexpr unsigned long frameHelpId = 11700;
  // The narrowest columns, in characters.
  static constexpr unsigned long minimumValueWidth = 9;
  static constexpr unsigned long minimumDescriptionWidth = 11;

  KytMWPromptDialog(unsigned long id, HWindow* parent, HWindow* owner,
                    const HRectangle& rect = defaultFramingSpec(),
                    const Style& style = defaultStyle(), const char* title = nullptr);
  ~KytMWPromptDialog() override;

  static HRectangle defaultFramingSpec();
  static Style defaultStyle();

  virtual KytMWPromptDialog& initializePart();
  virtual void* message() const { return message_; }
  // The DMessage whose screen's current control is prompted.
  virtual KytMWPromptDialog& setMessage(void* message);
  virtual int isInitializeWindow() const { return initializeWindow_; }
  // Raised every time, so that setting it starts the filling again.
  virtual KytMWPromptDialog& enableInitializeWindow(int on = 1);
  virtual void initAfterVariablesSet();
  // OK takes effect once, whichever of the button, Enter or a double click comes first.
  virtual void checkButtonClickEvent();
  virtual void ok();
  virtual void closePromptWindow();
  virtual void initializeFlyOverHelp();
  virtual void addOrRemoveInfoArea();

  HKzVariablePartPointer<KytCProfile*>& profileVariable();
  const Rows& rows() const { return rows_; }
  List& list() const { return *list_; }
  HPushButton& okButton() const { return *ok_; }
  HPushButton& cancelButton() const { return *cancel_; }
  HPushButton& helpButton() const { return *help_; }
  HStaticText& listLabel() const { return *label_; }
  HKzInfoArea& infoArea() const;
  HString viewTitle() const;
  // The list's character cell; null before the list was filled.
  const DFontMetrics* fontMetrics() const { return metrics_.get(); }

  HObserver& dispatchNotificationEvent(const HNotificationEvent& event) override;

private:
  void build();
  void init();
  void term();
  void makeConnections();
  void deleteRows();
  DScreen* currentControl() const;

  void* message_ = nullptr;
  int initializeWindow_ = 0;
  int okHandled_ = 0;
  Rows rows_;
  Rows items_;
  HFont listFont_;
  std::unique_ptr<DFontMetrics> metrics_;
  std::unique_ptr<HMultiCellCanvas> canvas_;
  std::unique_ptr<HStaticText> label_;
  std::unique_ptr<List> list_;
  std::unique_ptr<HSetCanvas> buttonRow_;
  std::unique_ptr<HPushButton> ok_, cancel_, help_;
  std::unique_ptr<KytCContainerHelpHandler> listHelp_;
  std::unique_ptr<kytedit::EditorDialogParts> parts_;
  std::unique_ptr<HTitle> title_;
  HKzConnectionList connections_;
};

// What the body and envelope windows' prompt factories do: create the dialog over owner, set
// its message and profile, fill it and show it modally. A dialog that closed itself while
// filling (its text already shown) is not shown. True when it was shown.
KYT_EXPORT bool showPromptDialog(unsigned long id, HWindow* owner, DMessage* message,
                                 KytCProfile* profile);
