// The settings notebook's tests: a caller's profile and the notebook made from it, offscreen.
#pragma once

#include "ModalAnswers.h"
#include "ProfileFixture.h"

#include <kytsvc/KytCProfileView.h>

#include <haldenui/HButtons.h>

#include <kytcore/KytAPILog.h>

#include <testkit/RecordingSpooler.h>
#include <testkit/WindowTest.h>

#include <QApplication>

#include <functional>
#include <string>
#include <vector>

// A caller's profile without its connections, so that the notebook is made here and shown
// without a modal loop; the printer page asks a recording spooler.
class ProfileViewTest : public ProfileTest {
protected:
  using V = KytCProfileView;

  enum class Printer { recording, system };
  // printer: what the notebook's printer page asks, the recording spooler or the system's. The
  // spooler's address is taken here, not in a delegating call, where the object is not yet one.
  explicit ProfileViewTest(Printer printer = Printer::recording)
      : caller(&owner, &localMode, printer == Printer::recording ? &spooler : nullptr) {
    caller.enableNotification();
    KytAPILog::setClientApiDir("");
    KytAPILog::setClientLogFile("");
  }
  ~ProfileViewTest() override {
    if (guard.get()) delete view;
    testkit::processPending();
    KytAPILog::setClientApiDir("");
    KytAPILog::setClientLogFile("");
  }
  V& open() {
    view = caller.viewFactory().create();
    guard = view->guard();
    view->show();
    QApplication::setActiveWindow(view->widget());
    return *view;
  }
  bool isOpen() const { return guard.get() != nullptr; }
  template <class T> T& control(unsigned long offset) { return view->control<T>(offset); }
  void click(unsigned long offset) { control<HButton>(offset).click(); }
  // Runs the action with the answers to the modal windows it brings up.
  std::vector<std::string> answering(std::vector<ModalAnswers::Answer> answers, const std::function<void()>& action) {
    ModalAnswers modal(std::move(answers));
    action();
    // Offscreen, nothing gives the window its activation back.
    if (isOpen()) QApplication::setActiveWindow(view->widget());
    testkit::processPending();
    return modal.seen();
  }

  testkit::RecordingSpooler spooler;
  KytCProfile caller;
  V* view = nullptr;
  HWindow::Guard guard;
};

