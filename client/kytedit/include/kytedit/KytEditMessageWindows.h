// The window layer's side of the processing object's message windows: enabling and disabling a
// part window, and the activity window that a host user exit runs under when it is started over
// a frame. The editor controller hands its handler to the processing object it makes; the
// activity windows need the desktop's notify function that brings host completions to the
// window thread.
#pragma once

#include <kytedit/KytEditClientServices.h>

#include <kytproc/KytAPIActivityWindowRunner.h>
#include <kytproc/KytAPIMessageWindows.h>

#include <haldenui/HWindow.h>

#include <map>
#include <memory>

class KYT_EXPORT KytEditActivityWindowRunner : public KytAPIActivityWindowRunner {
public:
  explicit KytEditActivityWindowRunner(HWindow* owner);
  bool activityWindowOpen() const override;
  // Builds the activity window centred on the owner, shows it modally (the owner disabled
  // meanwhile) and returns its error text. An owner gone meanwhile gets no window: the exit is
  // only started, and the caller's executed() waits for it.
  HString showModally(KytAPIUserExit& userExit, const HString& activityText) override;
  // The warning box with its OK button over the owner; none once the owner is gone.
  void showWarning(const HString& text) override;
  HWindow* owner() const { return owner_.get(); }

private:
  HWindow::Guard owner_;
};

class KYT_EXPORT KytEditMessageWindowHandler : public KytAPIMessageWindowHandler {
public:
  void enable(HFrameWindow* window) override;
  void disable(HFrameWindow* window) override;
  // None while host completions have no way to the window thread (no notify function is
  // installed): the window would never learn that the exit has completed, so the run is direct.
  KytAPIActivityWindowRunner* activityWindowRunner(HFrameWindow* window) override;
  // The correspondent selection window, centred on the owner and shown modally over it.
  void promptCorrespondent(HFrameWindow* owner, const HString& searchText, KytAPIServer* server,
                           KytAPIMessageProcessing& processing, HString& selected,
                           HString& errorText) override;
  KytMuxClientServices* clientServices() override { return &clientServices_; }

private:
  KytEditClientServices clientServices_;
  std::map<const HFrameWindow*, std::unique_ptr<KytEditActivityWindowRunner>> runners_;
};

// The runner of activity windows over owner; null while host completions have no way to the
// window thread or the owner is gone, and the run is then direct.
KYT_EXPORT std::unique_ptr<KytEditActivityWindowRunner> activityWindowRunnerFor(HWindow* owner);
