// The formatted window of the host related data: the screen of the part in a view port, the
// save, close and help buttons, the editing and view tool bars, four submenus and the
// information area. It shows the data the host keeps beside the message, the operator's comment
// among them; the reject of a message opens it first so that the comment is given. Saving maps
// the data into the host message; closing without saving throws the edits away. The window
// deletes itself once its frame has closed: the controller forgets it then.
#pragma once

#include <kytedit/KytMWMessagePartWindow.h>

#include <haldenui/HCanvas.h>
#include <haldenui/HToolBar.h>

#include <functional>
#include <memory>

struct KytCHelpItems;
class HException;
class HHelpWindow;
class HKzInfoArea;
class HMenuBar;
class HPushButton;
class HTitle;
class KytMWZantoDataViewClientKeyboardHandler;
class KytMWZantoDataViewCommandHandler;
class KytMWZantoDataViewHelpHandler;
class KytMWZantoDataViewMenuHandler;

class KYT_EXPORT KytMWZantoDataViewWindow : public KytMWMessagePartWindow {
public:
  static constexpr const char* classId = "KytMWZantoDataViewWindow";
  static constexpr unsigned long clientCanvasId = 32776;
  static constexpr unsigned long productInformationId = 14600;

  // Controls, submenus and menu items, relative to the window identifier.
  enum Offset : unsigned long {
    buttonCanvas = 1, saveButton = 2, closeButton = 3, helpButton = 4, viewPortOffset = 5, infoAreaOffset = 6,
    editToolBar = 7, cutTool = 8, copyTool = 9, pasteTool = 10, viewToolBar = 11, expandTool = 12,
    collapseTool = 13, fileMenu = 16, editMenu = 17, viewMenu = 18, helpMenu = 19, cutItem = 21, copyItem = 22,
    pasteItem = 23, helpIndexItem = 25, generalHelpItem = 27, usingHelpItem = 28, keysHelpItem = 29,
    onlyFieldsWithDataItem = 33, expandItem = 34, collapseItem = 35, saveItem = 37, saveSeparator = 38,
    closeItem = 39
  };

  static const HNotificationId readyId;
  static const HNotificationId messageProcessingControllerId;
  static const HNotificationId clientViewPortId;
  static const HNotificationId messageProcessingNotifierId;
  static const HNotificationId profileId;
  static const HNotificationId profileForFunctionId;
  static const HNotificationId flyOverHelpHandlerId;
  static const HNotificationId readCurrentControlFailedId;
  static const HNotificationId minimizeEventId;
  static const HNotificationId deferSetFocusId;

  KytMWZantoDataViewWindow(unsigned long id, HWindow* parent, HWindow* owner,
                           const HRectangle& rect = defaultFramingSpec(), const Style& style = defaultStyle(),
                           const char* title = nullptr);
  ~KytMWZantoDataViewWindow() override;

  static HRectangle defaultFramingSpec();
  static Style defaultStyle();

  KytMWZantoDataViewWindow& initializePart() override;
  void setMessageProcessingController(KytMWMessageProcessingController* controller) override;
  void setProfile(KytCProfile* profile) override;
  void setProfileForFunction(KytCProfileForFunction* profile) override;
  void initializeWindow() override;

  int isReadCurrentControlFailed() const { return readCurrentControlFailed_; }
  void enableReadCurrentControlFailed(int value);
  void setTitleText();
  void addOrRemoveInfoArea();
  void showToolBars(HToolBar::Location location);
  void setOnlyFieldsWithData();
  void expandMessage();
  void collapseMessage();
  void cut();
  void copy();
  void paste();
  // 1 when the frame closes (after a question when the data changed), 0 when it stays.
  int confirmClose() override;
  void saveZantoRelatedData();
  void readCurrentControl();
  void popUpDependentWindows();
  // Clicks the push button of the mnemonic, either case: 1 after a click, else 0.
  int clickPushButton(char character);
  void handleRectangleChanged();
  void handleActivateEvent() {}
  void handleGotFocusEvent() { setFocusToCurrentControl(); }
  void deleteFormattedView();
  void resetFlyOverHelp();
  void setFocusToCurrentControl() override;
  void showException(const HException& exception);

  // The parts, for the handlers and the tests.
  HViewPort& viewPort() { return *viewPort_; }
  HMultiCellCanvas& clientCanvas() const { return *canvas_; }
  HSetCanvas& buttonCanvasControl() const { return *buttons_; }
  HPushButton& savePushButton() const { return *save_; }
  HPushButton& closePushButton() const { return *close_; }
  HPushButton& helpPushButton() const { return *help_; }
  HMenuBar& menuBar() const { return *menuBar_; }
  HToolBar& editTools() const { return *editTools_; }
  HToolBar& viewTools() const { return *viewTools_; }
  HKzInfoArea& infoAreaControl() const { return *infoArea_; }
  HHelpWindow* helpWindow() const { return helpWindow_.get(); }
  HTitle& title() const { return *title_; }
  KytMWZantoDataViewCommandHandler& commandHandler() const { return *commandHandler_; }
  const HRectangle& lastRectangle() const { return lastRectangle_; }
  unsigned long instanceNumber() const { return instanceNumber_; }
  static unsigned long classCounter() { return classCounter_; }

private:
  void build();
  void buildMenuBar();
  void buildToolBars();
  void makeConnections();
  static KytCHelpItems helpItems();
  void expandOrCollapse(int expand);
  void makeControllerConnections();
  // The body window, else the text view: the window the related data belong to.
  HFrameWindow* ownerView() const;
  // The reject waits for this window no more; its owner is usable again.
  void dropPendingReject(HFrameWindow* owner);
  void focusOwner(HFrameWindow* owner);
  // Runs a step on the related data; a failure of the class library is shown.
  bool guarded(const std::function<void()>& step);
  void init(unsigned long id);
  void term();

  std::unique_ptr<HMenuBar> menuBar_;
  std::unique_ptr<KytMWZantoDataViewCommandHandler> commandHandler_;
  std::unique_ptr<KytMWZantoDataViewMenuHandler> menuHandler_;
  std::unique_ptr<KytMWZantoDataViewHelpHandler> helpHandler_;
  std::unique_ptr<HMultiCellCanvas> canvas_;
  std::unique_ptr<KytMWZantoDataViewClientKeyboardHandler> keyboardHandler_;
  std::unique_ptr<HSetCanvas> buttons_;
  std::unique_ptr<HPushButton> save_, close_, help_;
  std::unique_ptr<HViewPort> viewPort_;
  std::unique_ptr<HKzInfoArea> infoArea_;
  std::unique_ptr<HToolBar> editTools_, viewTools_;
  std::unique_ptr<HTitle> title_;
  std::unique_ptr<HHelpWindow> helpWindow_;
  std::unique_ptr<HKzConnectionList> controllerConnections_;
  unsigned long windowId_ = 0;
  int readCurrentControlFailed_ = 0;
  HRectangle lastRectangle_;
  unsigned long instanceNumber_ = 0;
  static unsigned long classCounter_;
};
