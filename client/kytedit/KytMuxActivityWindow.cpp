// The activity window: no title bar, no system menu, no buttons; Escape and the window system's
// close do not end it, only the completion of the exit or a failed start does.
#include <kytedit/KytMuxActivityWindow.h>

#include "PartConnections.h"

#include <haldenui/HCanvas.h>
#include <haldenui/HHandler.h>
#include <haldenui/HTextControl.h>
#include <kytconn/KytAPIUserExit.h>
#include <kytcore/KytAPIException.h>
#include <kytsvc/KytCMessageBox.h>

#include <halden/HException.h>

const HNotificationId KytMuxActivityWindow::readyId = "KytMuxActivityWindow::readyId";
const HNotificationId KytMuxActivityWindow::activityTextId = "KytMuxActivityWindow::activityText";
const HNotificationId KytMuxActivityWindow::errorTextId = "KytMuxActivityWindow::ErrorText";

namespace {

int activeFlag = 0;

// The window system's close (Alt+F4, the window manager) is swallowed: the window has nothing to
// cancel the request with, and closes only by itself.
class StayOpenHandler : public HCommandHandler {
public:
  bool systemCommand(HCommandEvent& event) override { return event.commandId() == HSystemMenu::idClose; }
};

} // namespace

KytMuxActivityWindow::KytMuxActivityWindow(KytAPIUserExit* userExit, const HString& activityText,
                                           unsigned long id, HWindow* parent, HWindow* owner,
                                           const HRectangle& rect, const Style& style, const char* title)
    : HFrameWindow(id, parent, owner, rect, style, title ? title : defaultTitle().c_str()) {
  // The caller owns the object for its call: closing ends the modal loop and frees nothing.
  setDestroyOnClose(false);
  canvas_ = std::make_unique<HMultiCellCanvas>(canvasId, this, this);
  setClient(canvas_.get());
  text_ = std::make_unique<HStaticText>(this->id() + 1, canvas_.get(), canvas_.get());
  text_->setAlignment(HStaticText::topLeft).enableWordWrap();
  canvas_->addToCell(text_.get(), 2, 3);
  const HSize cell = HMultiCellCanvas::defaultCell();
  canvas_->setColumnWidth(2, cell.width(), true);
  canvas_->setColumnWidth(3, cell.width(), false);
  canvas_->setRowHeight(4, cell.height(), false);
  messageBox_ = std::make_unique<KytCMessageBox>(this);
  errorText_.addObserver(*this);
  stayOpen_ = std::make_unique<StayOpenHandler>();
  stayOpen_->handleEventsFor(this);
  setFocus();
  userExit_.setTarget(userExit);
  activityText_ = activityText;
  activeFlag = 1;
}

KytMuxActivityWindow::~KytMuxActivityWindow() {
  activeFlag = 0;
  errorText_.removeObserver(*this);
  stayOpen_.reset();
}

int KytMuxActivityWindow::isActive() { return activeFlag; }

HRectangle KytMuxActivityWindow::defaultFramingSpec() {
  return HRectangle(HPoint(20, 124), HSize(581, 80));
}

HFrameWindow::Style KytMuxActivityWindow::defaultStyle() {
  Style style = HFrameWindow::defaultStyle();
  style &= ~(titleBar | systemMenu | minimizeButton | maximizeButton | sizingBorder | shellPosition);
  return style | dialogBackground | dialogBorder;
}

HString KytMuxActivityWindow::defaultTitle() { return "FrameWindow"; }

KytMuxActivityWindow& KytMuxActivityWindow::initializePart() {
  using kytedit::onEvent;
  // The completion reaches only an exit whose notification is on.
  if (userExit_.hasTarget())
    userExit_.target()->enableNotification();
  userExit_.enableNotification();
  connections_.add(onEvent(userExit_, KytAPIUserExit::executedId, [this](const HNotificationEvent&) {
    if (userExit_.hasTarget())
      handleServerExecutionCompleted();
  }));
  connections_.add(onEvent(*this, readyId, [this](const HNotificationEvent&) { initiateServerExecution(); }));
  // The text control shows the activity text, and what is put into the control is the text.
  connections_.add(std::make_unique<KytCAttributeBinding>(
      *this, activityTextId, *text_, HTextControl::textId, [this] { text_->setText(activityText()); },
      [this] { setActivityText(text_->text()); }));
  enableNotification();
  errorText_.enableNotification();
  connections_.initialize();
  notifyObservers(HNotificationEvent(readyId, *this, false));
  return *this;
}

KytMuxActivityWindow& KytMuxActivityWindow::setActivityText(const HString& text) {
  if (text == activityText_)
    return *this;
  activityText_ = text;
  notifyObservers(HNotificationEvent(activityTextId, *this, true, HEventData(activityText_)));
  return *this;
}

void KytMuxActivityWindow::initiateServerExecution() {
  errorText_.setText(HString());
  if (!userExit_.hasTarget()) {
    close();
    return;
  }
  try {
    userExit_.target()->execute();
  } catch (const KytAPIException& failure) {
    errorText_.setText(messageBox_->transformExceptionText(failure));
    close();
  } catch (const HException& failure) {
    errorText_.setText(messageBox_->transformExceptionText(failure));
    close();
  }
}

void KytMuxActivityWindow::handleServerExecutionCompleted() { close(); }

HObserver& KytMuxActivityWindow::dispatchNotificationEvent(const HNotificationEvent& event) {
  if (&event.notifier() == static_cast<HStandardNotifier*>(&errorText_) &&
      event.notificationId() == HKzDataTypePart::valueId)
    notifyObservers(HNotificationEvent(errorTextId, *this, true, event.eventData()));
  return *this;
}
