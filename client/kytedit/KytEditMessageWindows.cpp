/*
 * Opens the activity and correspondent prompt windows modally over a message window and hands
 * their results back as text. A runner keeps its owner through a guard, so an owner destroyed
 * meanwhile is noticed before use. The handler holds one runner for each frame window in runners_
 * and gives none while the execute notifier is the default one.
 */
#include <kytedit/KytEditMessageWindows.h>
#include <kytedit/KytMuxActivityWindow.h>
#include <kytedit/KytMuxPromptCorrespondentWindow.h>

#include "PartConnections.h"

#include <haldenui/HFrameWindow.h>
#include <haldenui/HWindowSystem.h>
#include <kytconn/KytAPIExecuteNotifier.h>
#include <kytconn/KytAPIUserExit.h>
#include <kytsvc/KytCMessageBox.h>


KytEditActivityWindowRunner::KytEditActivityWindowRunner(HWindow* owner)
    : owner_(owner ? owner->guard() : HWindow::Guard()) {}

bool KytEditActivityWindowRunner::activityWindowOpen() const { return KytMuxActivityWindow::isActive() != 0; }

HString KytEditActivityWindowRunner::showModally(KytAPIUserExit& userExit, const HString& activityText) {
  HWindow* owner = owner_.get();
  // With no owner left to show a window over, the work is still carried out, directly and without
  // display, and the returned text is empty.
  if (!HWindow::isValid(owner)) {
    userExit.execute();
    return HString();
  }
  const HRectangle rect = kytedit::centredOn(KytMuxActivityWindow::defaultFramingSpec(), owner);
  KytMuxActivityWindow window(&userExit, activityText, 0, HWindowSystem::desktopWindow(), owner, rect,
                              KytMuxActivityWindow::defaultStyle(),
                              KytMuxActivityWindow::defaultTitle().c_str());
  window.enableNotification();
  window.initializePart();
  window.setFocus();
  // The owner is one of the message windows that the run has just disabled; it must take the
  // activity window's modal run.
  owner->enable();
  window.showModally();
  return window.errorText();
}

void KytEditActivityWindowRunner::showWarning(const HString& text) {
  HWindow* owner = owner_.get();
  if (!HWindow::isValid(owner))
    return;
  KytCMessageBox(owner).show(text.c_str(), HMessageBox::okButton | HMessageBox::warningIcon, 0);
}

void KytEditMessageWindowHandler::promptCorrespondent(HFrameWindow* owner, const HString& searchText,
                                                      KytAPIServer* server,
                                                      KytAPIMessageProcessing& processing,
                                                      HString& selected, HString& errorText) {
  // The window takes a pointer it may write through, so it gets a copy and the caller's search
  // text stays unchanged. Both results are emptied first, so nothing from an earlier prompt
  // survives when the window writes neither.
  HString search = searchText;
  selected = HString();
  errorText = HString();
  // An owner that is gone becomes null, and the prompt still opens.
  HWindow* over = HWindow::isValid(owner) ? owner : nullptr;
  KytMuxPromptCorrespondentWindow window(&search, &selected, &errorText, server, &processing, 0,
                                         HWindowSystem::desktopWindow(), over,
                                         KytMuxPromptCorrespondentWindow::defaultFramingSpec(),
                                         KytMuxPromptCorrespondentWindow::defaultStyle(),
                                         KytMuxPromptCorrespondentWindow::defaultTitle().c_str());
  window.enableNotification();
  window.initializePart();
  window.setFocus();
  window.showModally();
}

void KytEditMessageWindowHandler::enable(HFrameWindow* window) {
  if (HWindow::isValid(window))
    window->enable();
}

void KytEditMessageWindowHandler::disable(HFrameWindow* window) {
  if (HWindow::isValid(window))
    window->disable();
}

std::unique_ptr<KytEditActivityWindowRunner> activityWindowRunnerFor(HWindow* owner) {
  if (KytAPIExecuteNotifier::isDefault() || !HWindow::isValid(owner))
    return nullptr;
  return std::make_unique<KytEditActivityWindowRunner>(owner);
}

KytAPIActivityWindowRunner* KytEditMessageWindowHandler::activityWindowRunner(HFrameWindow* window) {
  if (KytAPIExecuteNotifier::isDefault() || !HWindow::isValid(window))
    return nullptr;
  // The map is keyed by window address. Entries whose owner is gone are dropped before the lookup,
  // since a new window may be created at the address of a destroyed one and would otherwise get
  // its dead runner.
  for (auto it = runners_.begin(); it != runners_.end();)
    it = it->second->owner() ? std::next(it) : runners_.erase(it);
  // The lookup inserts an empty entry for a new window, filled just below. The map keeps
  // ownership, so the pointer returned holds only until a later call finds the owner gone and
  // drops the entry.
  std::unique_ptr<KytEditActivityWindowRunner>& runner = runners_[window];
  if (!runner)
    runner = activityWindowRunnerFor(window);
  return runner.get();
}
