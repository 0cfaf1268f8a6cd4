/*
 * Runs one user exit with the message windows disabled. When there is a window runner whose
 * activity window is not open, the exit goes to showModally, whose failure text is returned;
 * otherwise execute is called directly and a failure shows only as an exception.
 */
#include <kytproc/KytAPIActivityWindowRunner.h>
#include <kytproc/KytAPIProcessingAccess.h>
#include <kytproc/KytAPIUserExitRun.h>

#include <kytconn/KytAPIUserExit.h>

namespace {

// Enables the message windows again however the run ends; a failure to do so must not hide the
// failure that ended the run.
class MessageWindowsDisabled {
public:
  explicit MessageWindowsDisabled(KytAPIProcessingAccess* access) : access_(access) {
    if (access_) access_->enableMessageWindows(0);
  }
  ~MessageWindowsDisabled() {
    if (!access_) return;
    try {
      access_->enableMessageWindows(1);
    } catch (...) {
    }
  }
  MessageWindowsDisabled(const MessageWindowsDisabled&) = delete;
  MessageWindowsDisabled& operator=(const MessageWindowsDisabled&) = delete;

private:
  KytAPIProcessingAccess* access_;
};

} // namespace

HString runUserExit(KytAPIProcessingAccess* access, KytAPIActivityWindowRunner* window,
                    KytAPIUserExit& userExit, const HString& activityText) {
  if (window && !window->activityWindowOpen()) {
    HString failure;
    {
      // This inner block ends before executed() is called, so the windows are enabled again by
      // then. On the direct path below they stay disabled until executed() has returned.
      MessageWindowsDisabled disabled(access);
      failure = window->showModally(userExit, activityText);
    }
    if (failure.isEmpty()) userExit.executed();
    return failure;
  }
  MessageWindowsDisabled disabled(access);
  userExit.execute();
  userExit.executed();
  return HString();
}
