// The text view's modeless find dialog: it collects the text to find, whether case is ignored,
// the direction and where the search starts, and asks the text view to search; the search, the
// cursor on a hit and the not-found indication are the text view's.
#pragma once

#include <haldenui/HFrameWindow.h>
#include <haldenui/HHandler.h>
#include <kytsvc/KytCProfile.h>
#include <loomkit/HKzConnectionList.h>
#include <loomkit/HKzVariable.h>
#include <loomkit/HObserver.h>

#include <memory>

class HCheckBox;
class HEntryField;
class HKzInfoArea;
class HMultiCellCanvas;
class HPushButton;
class HRadioButton;
class HSetCanvas;
class HStaticText;
class HTitle;
class KytMWFindDialog;

namespace kytedit {
class EditorDialogParts;
}

// What the dialog asks of the window whose text it searches.
class KYT_EXPORT KytMWFindDialogTextView {
public:
  virtual ~KytMWFindDialogTextView();
  // 1 when a hit was found and the cursor put on it.
  virtual int findString(const HString& text, char startMode, int direction, int ignoreCase) = 0;
  virtual void indicateNotFound(int flag) = 0;
  virtual void messageTextSetFocus() = 0;
  virtual void setFindDialogAddress(KytMWFindDialog* dialog) = 0;
  // The object part of the dialog's title.
  virtual HString findTitleObjectText() const = 0;
};

// The start choice of the three radio buttons.
class KYT_EXPORT KytMWFindDialogSelectHandler : public HSelectHandler {
public:
  explicit KytMWFindDialogSelectHandler(KytMWFindDialog& dialog) : dialog_(dialog) {}
  bool selected(HControlEvent& event) override;
  // The choice of the radio button with this identifier; others do nothing.
  void choose(unsigned long controlId);

private:
  KytMWFindDialog& dialog_;
};

class KYT_EXPORT KytMWFindDialog : public HFrameWindow, public HObserver {
public:
  static const HNotificationId readyId;
  static const HNotificationId findStringId;
  static const HNotificationId ignoreCaseId;
  static const HNotificationId reverseSearchId;
  static const HNotificationId startAtTopId;
  static const HNotificationId startAtBottomId;
  static const HNotificationId findDialogAddressId;
  static const HNotificationId textViewId;
  static const HNotificationId profileId;
  static constexpr unsigned long canvasId = 32776;
  static constexpr unsigned long frameHelpId = 13100;
  enum Offset : unsigned long {
    entryCanvas = 1, label = 2, entry = 3, options = 4, ignoreCaseBox = 5, reverseBox = 6, startGroup = 7,
    atCursor = 8, atTop = 9, atBottom = 10, buttonRow = 11, findButton = 12, cancelButton = 13,
    helpButton = 14, infoArea = 15
  };

  KytMWFindDialog(unsigned long id, HWindow* parent, HWindow* owner,
                  const HRectangle& rect = defaultFramingSpec(), const Style& style = defaultStyle(),
                  const char* title = nullptr);
  ~KytMWFindDialog() override;

  static HRectangle defaultFramingSpec();
  static Style defaultStyle();

  virtual KytMWFindDialog& initializePart();
  virtual HString findString() const { return findString_; }
  virtual KytMWFindDialog& setFindString(const HString& text);
  virtual int ignoreCase() const { return ignoreCase_; }
  virtual KytMWFindDialog& enableIgnoreCase(int on = 1);
  virtual int reverseSearch() const { return reverseSearch_; }
  virtual KytMWFindDialog& enableReverseSearch(int on = 1);
  virtual KytMWFindDialog& indicateStartAtCursor();
  virtual int startAtTop() const { return startAtTop_; }
  virtual KytMWFindDialog& enableStartAtTop(int on = 1);
  virtual int startAtBottom() const { return startAtBottom_; }
  virtual KytMWFindDialog& enableStartAtBottom(int on = 1);
  virtual KytMWFindDialog* findDialogAddress() { return this; }
  virtual KytMWFindDialog& initialize();
  virtual void find();
  virtual void initializeFlyOverHelp();
  virtual void addOrRemoveInfoArea();

  KytMWFindDialogTextView* textView() const { return textView_; }
  // Tells the text view of the dialog; null when it has gone.
  KytMWFindDialog& setTextView(KytMWFindDialogTextView* view);
  HKzVariablePartPointer<KytCProfile*>& profileVariable();

  HEntryField& entryField() const { return *entry_; }
  HStaticText& labelControl() const { return *label_; }
  HCheckBox& ignoreCaseCheckBox() const { return *ignoreCaseBox_; }
  HCheckBox& reverseSearchCheckBox() const { return *reverseBox_; }
  HRadioButton& startAtCursorButton() const { return *atCursor_; }
  HRadioButton& startAtTopButton() const { return *atTop_; }
  HRadioButton& startAtBottomButton() const { return *atBottom_; }
  HPushButton& findPushButton() const { return *find_; }
  HPushButton& cancelPushButton() const { return *cancel_; }
  HKzInfoArea& infoAreaControl() const;
  HString viewTitle() const;

  HObserver& dispatchNotificationEvent(const HNotificationEvent& event) override;

private:
  void build();
  void init();
  void makeConnections();
  void applyStartChoice();
  // True when the flag changed; then its notification is raised.
  bool setFlag(int& flag, int on, HNotificationId id);

  HString findString_;
  int ignoreCase_ = 1;
  int reverseSearch_ = 0;
  int startAtTop_ = 0;
  int startAtBottom_ = 0;
  KytMWFindDialogTextView* textView_ = nullptr;
  std::unique_ptr<HMultiCellCanvas> canvas_, entryCanvas_;
  std::unique_ptr<HStaticText> label_;
  std::unique_ptr<HEntryField> entry_;
  std::unique_ptr<HSetCanvas> options_, startGroup_, buttonRow_;
  std::unique_ptr<HCheckBox> ignoreCaseBox_, reverseBox_;
  std::unique_ptr<HRadioButton> atCursor_, atTop_, atBottom_;
  std::unique_ptr<HPushButton> find_, cancel_, help_;
  std::unique_ptr<kytedit::EditorDialogParts> parts_;
  std::unique_ptr<KytMWFindDialogSelectHandler> selectHandler_;
  std::unique_ptr<HTitle> title_;
  HKzConnectionList connections_;
};
