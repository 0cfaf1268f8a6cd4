// The small modal window shown while a host user exit runs over a window: it starts the exit
// once it is ready, shows one activity text and closes by itself when the execution has
// completed. When the exit cannot even be started it closes at once and keeps the failure's text
// for its creator. At most one is up in the process: a request that starts while one is shown
// runs without a window.
#pragma once

#include <haldenui/HFrameWindow.h>
#include <loomkit/HKzConnectionList.h>
#include <loomkit/HKzDataTypePart.h>
#include <loomkit/HKzVariable.h>
#include <loomkit/HObserver.h>
#include <kytconn/KytAPIUserExit.h>

#include <memory>

class HHandler;
class HMultiCellCanvas;
class HStaticText;
class KytAPIUserExit;
class KytCMessageBox;

class KYT_EXPORT KytMuxActivityWindow : public HFrameWindow, public HObserver {
public:
  static const HNotificationId readyId;
  static const HNotificationId activityTextId;
  static const HNotificationId errorTextId;
  static constexpr unsigned long canvasId = 32776;

  KytMuxActivityWindow(KytAPIUserExit* userExit, const HString& activityText, unsigned long id,
                       HWindow* parent, HWindow* owner, const HRectangle& rect = defaultFramingSpec(),
                       const Style& style = defaultStyle(), const char* title = nullptr);
  ~KytMuxActivityWindow() override;

  // Makes the connections, then raises ready, which starts the exit.
  virtual KytMuxActivityWindow& initializePart();
  virtual HString activityText() const { return activityText_; }
  virtual KytMuxActivityWindow& setActivityText(const HString& text);
  virtual void initiateServerExecution();
  virtual void handleServerExecutionCompleted();

  // Empty once the exit was started and its execution has completed; else the start's failure.
  HString errorText() const { return errorText_.value(); }
  HStaticText& textControl() const { return *text_; }

  // Set at the end of every construction, cleared at the start of every destruction.
  static int isActive();
  static HRectangle defaultFramingSpec();
  static Style defaultStyle();
  static HString defaultTitle();

  HObserver& dispatchNotificationEvent(const HNotificationEvent& event) override;

private:
  HKzVariablePartPointer<KytAPIUserExit*> userExit_;
  HString activityText_;
  HKzStringPart errorText_;
  std::unique_ptr<KytCMessageBox> messageBox_;
  std::unique_ptr<HMultiCellCanvas> canvas_;
  std::unique_ptr<HStaticText> text_;
  std::unique_ptr<HHandler> stayOpen_;
  HKzConnectionList connections_;
};
