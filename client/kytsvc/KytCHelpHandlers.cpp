// The container, notebook page and error-suppressing help handlers.
#include <kytsvc/KytCContainerHelpHandler.h>
#include <kytsvc/KytCHelpSuppressHandler.h>
#include <kytsvc/KytCNotebookTabHelpHandler.h>

#include <haldenui/HHelpWindow.h>

#include <cstdint>

bool KytCContainerHelpHandler::help(HCnrHelpEvent&) {
  if (!helpWindow_ || helpId_ == 0)
    return false;
  helpWindow_->show(static_cast<unsigned long>(helpId_));
  return true;
}

bool KytCNotebookTabHelpHandler::help(HPageHelpEvent& event) {
  const auto helpId = reinterpret_cast<std::uintptr_t>(event.userData());
  HHelpWindow* helpWindow = HHelpWindow::helpWindowFor(event.notebook());
  if (helpId == 0 || !helpWindow)
    return false;
  helpWindow->show(static_cast<unsigned long>(helpId));
  return true;
}

bool KytCHelpSuppressHandler::handleError(HHelpEvent&) { return true; }
