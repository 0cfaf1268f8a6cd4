// What the processing object asks of the window layer for the windows of a message: enable and
// disable a part window, and the activity windows over an owning window. The defaults do
// nothing and have none, so that batch programs never depend on windows.
#pragma once

#include <kyt/Export.h>

class HFrameWindow;
class KytAPIActivityWindowRunner;

class KYT_EXPORT KytAPIMessageWindowHandler {
public:
  virtual ~KytAPIMessageWindowHandler();
  virtual void enable(HFrameWindow* window);
  virtual void disable(HFrameWindow* window);
  virtual KytAPIActivityWindowRunner* activityWindowRunner(HFrameWindow* window);
};

// Installs the handler (null restores the default); returns the one it replaces.
KYT_EXPORT KytAPIMessageWindowHandler* setMessageWindowHandler(KytAPIMessageWindowHandler* handler);
KYT_EXPORT KytAPIMessageWindowHandler& messageWindowHandler();
