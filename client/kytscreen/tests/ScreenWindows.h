// The windows a part's view needs in a test: a shown frame whose client is a view port, the
// editor font, the window id counter and the window's notification part with a recording
// observer.
#pragma once

#include <kytdefs/KytMWMessageProcessingNotification.h>

#include <haldenui/HCanvas.h>
#include <haldenui/HFont.h>
#include <haldenui/HFrameWindow.h>
#include <haldenui/HWindowSystem.h>

#include <testkit/RecordingObserver.h>
#include <testkit/WindowTest.h>

#include <memory>

struct ScreenWindows {
  explicit ScreenWindows(const HSize& size) {
    frame = std::make_unique<HFrameWindow>(100, HWindowSystem::desktopWindow(), nullptr,
                                           HRectangle(HPoint(10, 10), size));
    frame->setDestroyOnClose(false);
    port = std::make_unique<HViewPort>(101, frame.get(), frame.get());
    frame->setClient(port.get());
    frame->show();
    notification.initializePart();
    notification.addObserver(observer);
  }
  // After the part's view is gone.
  void close() {
    port.reset();
    frame.reset();
    testkit::processPending();
  }

  std::unique_ptr<HFrameWindow> frame;
  std::unique_ptr<HViewPort> port;
  HFont font{"DejaVu Sans Mono", 10};
  unsigned long ids = 1000;
  KytMWMessageProcessingNotification notification;
  testkit::RecordingObserver observer;
};
