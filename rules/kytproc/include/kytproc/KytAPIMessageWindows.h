// What the processing object asks of the window layer for the windows of a message: enable and
// disable a part window, the activity windows over an owning window, and the correspondent
// selection window. The defaults do nothing and have none, so that batch programs never depend
// on windows.
#pragma once

#include <kyt/Export.h>

#include <halden/HString.h>

class HFrameWindow;
class KytAPIActivityWindowRunner;
class KytAPIMessageProcessing;
class KytAPIServer;
class KytMuxClientServices;

class KYT_EXPORT KytAPIMessageWindowHandler {
public:
  virtual ~KytAPIMessageWindowHandler();
  virtual void enable(HFrameWindow* window);
  virtual void disable(HFrameWindow* window);
  virtual KytAPIActivityWindowRunner* activityWindowRunner(HFrameWindow* window);
  // The correspondent selection window over owner, opened on the search text and shown modally:
  // selected the BIC accepted, errorText a failed fetch of the list; both stay empty when the
  // window is closed. By default no window opens and both stay empty.
  virtual void promptCorrespondent(HFrameWindow* owner, const HString& searchText,
                                   KytAPIServer* server, KytAPIMessageProcessing& processing,
                                   HString& selected, HString& errorText);
  // The client's services for a failed reference-data request (its text, a broken connection
  // shown, the message loop left); null by default, which leaves the request's own: logged only.
  virtual KytMuxClientServices* clientServices();
};

// The handler a processing object has until its maker hands it another: no windows.
KYT_EXPORT KytAPIMessageWindowHandler& batchMessageWindowHandler();
