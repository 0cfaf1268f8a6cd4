// The activity window of a host request, as the processing layers see it: a modal window over
// the owning window that starts the request, shows what is being done and closes when the reply
// has come; and the warnings of the rule exits over that window. The window layer implements
// it; batch programs have none.
#pragma once

#include <halden/HString.h>
#include <kyt/Export.h>

class KytAPIUserExit;

class KYT_EXPORT KytAPIActivityWindowRunner {
public:
  virtual ~KytAPIActivityWindowRunner();
  // Whether an activity window is open at the moment (only one is open at a time).
  virtual bool activityWindowOpen() const = 0;
  // Builds the activity window for the user exit with the text (window ID 0, the desktop as
  // parent, centred on the owning window), enables the owning window and shows the activity
  // window modally; it starts the user exit and closes when the reply has come. Returns the
  // failure text of the request, empty when it succeeded.
  virtual HString showModally(KytAPIUserExit& userExit, const HString& activityText) = 0;
  // A warning over the owning window that the user acknowledges with OK; none by default.
  virtual void showWarning(const HString& text);
};
