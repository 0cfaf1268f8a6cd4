// The client's start-up.
#include <kytmain/KytMainStartUp.h>

#include <kytmain/KytMainOptions.h>

#include <haldenui/HHelpWindow.h>
#include <haldenui/HWindowSystem.h>
#include <halden/HApplication.h>
#include <halden/HException.h>
#include <halden/HResource.h>
#include <kytcore/KytAPIMessageText.h>
#include <kytcore/KytAPITraceFunction.h>
#include <kytdesk/KytCLogonView.h>
#include <kytsvc/KytCMessageBox.h>

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

HException unrecoverable(unsigned long message) {
  return HException(KytAPIMessageText(message, "kytcmsg.dll").text().c_str(), 0, HException::unrecoverable);
}

// Ends the message loop when the logon window has closed.
class CloseWatch : public HObserver {
public:
  HObserver& dispatchNotificationEvent(const HNotificationEvent& event) override {
    if (event.notificationId() == HFrameWindow::closeId)
      HWindowSystem::quit(0);
    return *this;
  }
};

} // namespace

KytMainStartUp::~KytMainStartUp() = default;

KytCLogonView* KytMainStartUp::createLogonView(bool localMode) {
  return new KytCLogonView(context_, localMode, logonViewId, HWindowSystem::desktopWindow(), nullptr,
                           KytCLogonView::defaultFramingSpec(), KytCLogonView::defaultStyle());
}

void KytMainStartUp::logonViewReady(KytCLogonView&) {}

int KytMainStartUp::run(int argc, char** argv) {
  HException::setTraceFunction(&KytAPITraceFunctionObject::KytAPITraceFn);
  // The window system outlives start(): the box of an exception that ends it needs it.
  std::unique_ptr<HWindowSystem> windowSystem;
  try {
    return start(argc, argv, windowSystem);
  } catch (const HException& exception) {
    if (!HWindowSystem::isInitialized()) {
      std::fprintf(stderr, "%s\n", exception.text());
      return 0;
    }
    KytCMessageBox box(nullptr);
    box.show(exception, 0);
    return 0;
  }
}

int KytMainStartUp::start(int argc, char** argv, std::unique_ptr<HWindowSystem>& windowSystem) {
  // A program has one application object; a caller that made one already keeps it.
  if (HWindowSystem::isInitialized()) {
    HApplication::setArguments(argc, argv);
    HWindowSystem::setUserResourceLibrary("kytresus");
  } else {
    windowSystem = std::make_unique<HWindowSystem>(argc, argv, "kytresus");
  }
  // The window layer's help windows, containers and notebooks have a single style family, so
  // their defaults stay as they are.
  HWindowSystem::initializeThread(queueSize);
  HWindowSystem::setHandleCount(queueSize);

  const kytmain::Options options = kytmain::parseOptions(argc, argv);
  kytmain::applyOptions(options);

  if (!std::getenv("KYT_DIR"))
    throw unrecoverable(1804);

  try {
    HHelpWindow help(nullptr, helpLibrary_.c_str());
  } catch (const HInvalidRequest&) {
    throw unrecoverable(1813);
  }

  std::unique_ptr<KytCLogonView> view;
  for (;;) {
    try {
      view.reset(createLogonView(options.localMode));
      view->programName().setText(options.programName);
      view->initializePart();
      break;
    } catch (const HException& exception) {
      view.reset();
      KytCMessageBox box(nullptr);
      if (box.show(exception.text(), HMessageBox::retryCancelButton | HMessageBox::errorIcon, 0) != HMessageBox::retry)
        HWindowSystem::exit(0);
    }
  }

  view->setAutoDeleteObject(false);
  std::unique_ptr<HSharedResource> marker;
  if (options.localMode) {
    const char* password = std::getenv(localPasswordSetting);
    view->useridEntry().setText(localUserid);
    view->passwordEntry().setText(password && *password ? password : localPasswordDefault);
    marker = std::make_unique<HSharedResource>(localMarker);
    marker->lock();
    view->removeFromWindowList();
    view->initiateLocalLogon();
  } else {
    view->show();
  }

  // The client ends with its logon window, not with whichever window happens to close last.
  QApplication::setQuitOnLastWindowClosed(false);
  CloseWatch watch;
  view->addObserver(watch);
  logonViewReady(*view);
  HWindowSystem::run();
  view->removeObserver(watch);
  if (marker)
    marker->unlock();
  marker.reset();
  view.reset();
  return 0;
}
