// The settings notebook: nine pages whose controls edit a private working copy of the profile.
// The caller's profile is copied in when the window is ready and copied back only by OK; Cancel
// keeps only the window's position. The profile's show opens it modally through its factory.
#pragma once

#include <kytsvc/KytCProfile.h>

#include <haldenui/HCanvas.h>
#include <haldenui/HFrameWindow.h>
#include <haldenui/HHandler.h>
#include <haldenui/HKzFontDialog.h>
#include <haldenui/HNotebook.h>
#include <loomkit/HKzConnectionList.h>
#include <loomkit/HKzDataTypePart.h>
#include <loomkit/HKzVariable.h>
#include <loomkit/HObserver.h>

#include <map>
#include <memory>
#include <vector>

class HEntryField;
class HHelpWindow;
class HPrintSpooler;
class HPushButton;
class KytCFrameHandler;
class KytCMessageBox;
class KytCNotebookTabHelpHandler;
class KytCPostHandler;
class KytCProfileViewKeyboardHandler;

class KYT_EXPORT KytCProfileView : public HFrameWindow, public HObserver {
public:
  static constexpr const char* classId = "KytCProfileView";
  static constexpr unsigned long clientCanvasId = 32776;
  static constexpr unsigned long helpPanel = 800;

  static const HNotificationId readyId;
  static const HNotificationId oKPushButtonButtonClickEvent;
  static const HNotificationId profile;
  static const HNotificationId showUserId;
  static const HNotificationId showServerId;
  static const HNotificationId LocalIndicator;
  static const HNotificationId deferSetFocusId;

  // The controls by the offset of their window id from the view's.
  enum Control : unsigned long {
    notebookViewPort = 1, settingsNotebook = 2,
    viewPageCanvas = 3, titleGroupBox, showTitleServerCheckBox, showTitleUseridCheckBox,
    toolbarGroupBox, showToolbarTextCheckBox, showToolbarGraphicCheckBox, flyoverGroupBox,
    showFlyoverShortCheckBox,
    printerPageCanvas = 12, printerGroupBox, printerQueueEntryField, printerRadioButton,
    fileRadioButton, printerQueuePushButton, printerPropertiesPushButton, printerFontPushButton,
    fontsPageCanvas = 20, standardFontGroupBox, standardFontEntryField, standardFontPushButton,
    standardMonoFontGroupBox, standardMonoFontEntryField, standardMonoFontPushButton,
    mpMonoFontGroupBox, mpMonoFontEntryField, mpMonoFontPushButton, statusFontGroupBox,
    statusFontEntryField, statusFontPushButton,
    colorsPageCanvas = 33, groundGroupBox, groundCanvas, foregroundRadioButton,
    backgroundRadioButton, areaGroupBox, colorStaticText, areaComboBox, defaultColorsPushButton,
    colorGroupBox, colorOrRGBCanvas, colorRadioButton, rgbRadioButton, colorComboBox, rgbGroupBox,
    greenStaticText, blueStaticText, redStaticText, colorTestEntryField, redSpinButton,
    greenSpinButton, blueSpinButton,
    tracePageCanvas = 55, traceGroupBox, clientEuiTraceCheckBox, mpEuiTraceCheckBox,
    apiTraceCheckBox, dataStreamTraceCheckBox, serverTraceCheckBox, traceFileGroupBox,
    traceFileEntryField, traceNote2StaticText, traceNote3StaticText, traceNote4StaticText,
    traceNote1StaticText,
    processingPageCanvas = 68, confirmGroupBox, confirmOnOKLeaveCheckBox,
    confirmOnOKRestoreCheckBox, checkingErrorsGroupBox, popUpCheckingErrorsOnAcceptCheckBox,
    popUpCheckingErrorsOnRouteToTelexCheckBox, defaultProcessingPushButton,
    interactionPageCanvas = 76, automaticOptionFillCanvas, automaticOptionFill1RadioButton,
    automaticOptionFill2RadioButton, automaticOptionFill3RadioButton, rsDisplayCanvas,
    rsDisplay1RadioButton, rsDisplay2RadioButton, powerTypingCanvas, powerTyping1RadioButton,
    powerTyping2RadioButton, screenControlCheckCanvas, screenControlCheck1RadioButton,
    screenControlCheck2RadioButton, screenControlCheck3RadioButton,
    fieldsDisplayPageCanvas = 91, fieldsDisplayGroupBox, msgAuthorizeStaticText,
    msgCreateStaticText, msgDispatchStaticText, msgDisplayStaticText, msgEditStaticText,
    msgRetypeStaticText, requestHeading1StaticText, requestHeading2StaticText,
    onlyFieldsWithDataHeading1StaticText, onlyFieldsWithDataHeading2StaticText,
    collapsedHeading1StaticText, collapsedHeading2StaticText, tmpDisplayStaticText,
    tmpEditStaticText,
    // The 32 canvases and check boxes of the fields display grid: row by row, each a canvas
    // followed by its check box, the only-fields-with-data column first.
    fieldsDisplayFirstCanvas = 107,
    defaultFieldsDisplayPushButton = 139, separatorStaticText,
    keysPageCanvas = 141, actionKeysGroupBox, actionStaticText, actionKeyStaticText,
    actionComboBox, actionKeyComboBox, actionShiftCheckBox, actionCtrlCheckBox, actionAltCheckBox,
    defaultActionsCanvas, defaultActionsPushButton, stringKeysGroupBox, stringStaticText,
    stringKeyStaticText, stringTextStaticText, stringComboBox, stringKeyComboBox,
    stringShiftCheckBox, stringCtrlCheckBox, stringAltCheckBox, stringTextMultiLineEdit,
    stringButtonsCanvas, addStringPushButton, removeStringPushButton, updateStringPushButton,
    saveSettingsCanvas = 166, saveSettingsCheckBox, buttonsCanvas, oKPushButton,
    cancelPushButton, helpPushButton
  };
  enum Page { viewPage, printerPage, fontsPage, colorsPage, tracePage, processingPage,
              interactionPage, fieldsDisplayPage, keysPage, pageCount };

  // spooler: what the printer page asks; null for the system's.
  KytCProfileView(HKzBooleanPart* localIndicator, unsigned long windowId, HWindow* parent,
                  HWindow* owner, const HRectangle& rect, const HStyle& style, const char* title,
                  HPrintSpooler* spooler = nullptr);
  ~KytCProfileView() override;

  static HRectangle defaultFramingSpec();
  static HStyle defaultStyle();
  static HString defaultTitle();

  virtual KytCProfileView& initializePart();
  virtual void updateStandardFont();
  virtual void updateStandardMonoFont();
  virtual void updateMpMonoFont();
  virtual void updateStatusFont();
  virtual void intializeView();
  virtual void handleOkPressed();
  virtual void handleCancelPressed();
  virtual void handlePrinterPressed();
  virtual void handlePrinterPropertiesPressed();
  virtual void handlePrinterFontPressed();
  virtual void handleFilePressed();
  virtual void handlePrinterQueuePressed();
  virtual void updatePrinterButtons();
  virtual void init();
  virtual void term();
  // The colours, interaction, fields display and keys pages; all act on the working profile.
  virtual void handleAreaChanged();
  virtual void handleForeOrBackGround();
  virtual void handleColorOrRGB(int colorChosen);
  virtual void handleColorChanged();
  virtual void handleRGBChanged();
  virtual void handleDefaultColors();
  virtual void handleDefaultProcessing();
  virtual void updateMPInteractionButtons();
  virtual void readMPInteractionButtons();
  virtual void updateMPStringKeyButtons();
  virtual void handleSelectedStringChanged();
  virtual void handleUpdateString();
  virtual void handleRemoveString();
  virtual void handleAddString();
  virtual void handleComboBoxTextChanged();
  virtual void fillStringKeyCollection();
  virtual void handleActionChanged();
  virtual void handleDefaultActions();
  virtual void handleDefaultFieldsDisplay();
  virtual void handleActionKeyChanged();
  // True when no key string uses an action's keys; else the two quoted name lists.
  virtual bool checkStringKeys(HString& stringNames, HString& actionNames);
  // True when the three action keys differ; else the quoted names of the equal ones.
  virtual bool checkActionKeys(HString& names);
  virtual void handlePushButtonsGotFocusEvent();

  // The representation the colours page shows: 2 RGB, else 0 for the default entry, 1 a named colour.
  int getNewColorRepresentation();
  // Paints the sample: which 0 the foreground, 1 the background, 2 both.
  void setColorTest(const HColor& foreground, const HColor& background, int which);
  // Shows one side of an area (its mode and colour) on the colours page.
  void setColorArea(int mode, const HColor& color);
  // The named colour of a palette index; black for the indexes without one.
  static long colorValueFromIndex(unsigned long index);
  // The colour list's position of a named colour; black's for any other value.
  static unsigned long colorPosFromValue(long value);
  // The named colour at a position of the colour list; black for position 0 and beyond 16.
  static long colorValueFromPos(unsigned long position);
  // Alt and a mnemonic: S toggles save settings, O is OK, C Cancel; true when one was clicked.
  bool clickPushButton(char character);

  HObserver& dispatchNotificationEvent(const HNotificationEvent& event) override;

  // The control at the offset from the view's window id; null when there is none.
  HWindow* control(unsigned long offset) const;
  template <class T> T& control(unsigned long offset) const {
    return dynamic_cast<T&>(*control(offset));
  }
  HNotebook& notebook() const { return control<HNotebook>(settingsNotebook); }
  unsigned long pageId(Page page) const { return pageIds_[page]; }

  KytCProfile& workingProfile() { return *workingProfile_; }
  HKzVariablePartPointer<KytCProfile*>& profileVariable() { return profile_; }
  HKzVariablePartPointer<HKzBooleanPart*>& localIndicatorVariable() { return localIndicator_; }
  HKzFontDialog& fontDialog() { return fontDialog_; }
  HKzBooleanPart& printerOptionPart() { return printerOptionPart_; }
  bool hasHelpWindow() const { return helpWindow_ != nullptr; }
  long instanceNumber() const { return instanceNumber_; }
  static long classCounter() { return classCounter_; }

protected:
  // Set while updateMPInteractionButtons selects the radio buttons, which then write nothing.
  bool updatingInteraction_ = false;

private:
  HPrintSpooler& spooler() const;
  KytCProfileCustomColor* selectedArea();
  bool editsForeground() const;
  // The key string the keys page shows, named by the selected entry or else the typed text.
  KytCProfileCustomKeyString keyStringOnPage(bool typedName) const;
  void silentlySelect(unsigned long list, unsigned long position);
  void silentlyCheck(unsigned long box, bool on);
  template <class T, class... Extra>
  T& make(unsigned long offset, HWindow* parent, const HStyle& style, Extra... extra);
  HMultiCellCanvas& makePage(unsigned long offset);
  void buildControls();
  void buildViewAndPrinterPages();
  void buildFontsAndColorsPages();
  void buildTraceAndProcessingPages();
  void buildInteractionAndFieldsPages();
  void buildKeysPage();
  void buildButtons();
  void addPages();
  void makeConnections();
  void bindFlags(HKzConnectionList& list, std::initializer_list<unsigned long> offsets);
  void bindFont(HKzConnectionList& list, unsigned long field);
  void onClick(HKzConnectionList& list, unsigned long offset, void (KytCProfileView::*operation)());
  void changeFont(unsigned long field, unsigned long button, bool fixedWidthOnly);
  void showDescriptionOf(const HString& queue);
  void switchToFile();
  void refuse(unsigned long message, Page page, unsigned long focus, const HString& insert1 = HString(),
              const HString& insert2 = HString());
  void toFront(unsigned long focus);

  std::unique_ptr<HKzConnectionList> connections_;
  // Every control, in creation order; deleted in the reverse order.
  std::vector<std::unique_ptr<HWindow>> controls_;
  std::map<unsigned long, HWindow*> byOffset_;
  unsigned long pageIds_[pageCount] = {};
  std::unique_ptr<KytCMessageBox> messageBox_;
  std::unique_ptr<KytCProfile> workingProfile_;
  HKzVariablePartPointer<KytCProfile*> profile_;
  HKzFontDialog fontDialog_;
  HKzBooleanPart fontDialogOkPart_;
  std::unique_ptr<HHelpWindow> helpWindow_;
  HKzBooleanPart printerOptionPart_;
  HKzVariablePartPointer<HKzBooleanPart*> localIndicator_;
  std::unique_ptr<KytCNotebookTabHelpHandler> notebookTabHelpHandler_;
  std::unique_ptr<KytCFrameHandler> frameHandler_;
  std::unique_ptr<KytCPostHandler> postHandler_;
  std::unique_ptr<KytCProfileViewKeyboardHandler> keyboardHandler_;
  long instanceNumber_ = 0;

  HPrintSpooler* printSpooler_;

  static long classCounter_;
};

// The notebook's keys: the main Enter key does nothing, Alt and a mnemonic presses its control.
class KYT_EXPORT KytCProfileViewKeyboardHandler : public HKeyboardHandler {
public:
  explicit KytCProfileViewKeyboardHandler(KytCProfileView* view) : view_(view) {}
  bool characterKeyPress(HKeyboardEvent& event) override;
  bool virtualKeyPress(HKeyboardEvent& event) override;

private:
  KytCProfileView* view_;
};
