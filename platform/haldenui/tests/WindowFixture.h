// What the window tests share: a shown, active frame with a multi-cell canvas as client, and a
// bounded wait.
#pragma once

#include <haldenui/HCanvas.h>
#include <haldenui/HFrameWindow.h>
#include <haldenui/HWindowSystem.h>

#include <testkit/WaitFor.h>
#include <testkit/WindowTest.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include <functional>
#include <memory>

inline bool waitFor(const std::function<bool()>& condition, int milliseconds = 5000) {
  return testkit::waitFor(condition, milliseconds);
}

class WindowTest : public ::testing::Test {
protected:
  void SetUp() override {
    frame = std::make_unique<HFrameWindow>(100, HWindowSystem::desktopWindow(), nullptr,
                                           HRectangle(HPoint(10, 10), HSize(400, 300)));
    frame->setDestroyOnClose(false);
    canvas = std::make_unique<HMultiCellCanvas>(101, frame.get(), frame.get());
    frame->setClient(canvas.get());
  }
  void TearDown() override {
    children.clear();
    canvas.reset();
    frame.reset();
    testkit::processPending();
  }
  // Shows the frame and waits until it is the active window, so that focus and keys work.
  void activate() {
    frame->show();
    frame->widget()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame->widget()));
  }
  template <typename Control, typename... Args> Control* add(unsigned long id, Args&&... args) {
    auto control = std::make_unique<Control>(id, canvas.get(), canvas.get(), std::forward<Args>(args)...);
    Control* raw = control.get();
    children.push_back(std::move(control));
    return raw;
  }

  std::unique_ptr<HFrameWindow> frame;
  std::unique_ptr<HMultiCellCanvas> canvas;
  std::vector<std::unique_ptr<HWindow>> children;
};
