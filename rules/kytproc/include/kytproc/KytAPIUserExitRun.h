// One run of a server user exit for a message in work: under the activity window of the owning
// window when there is one and no activity window is open, else directly; the message windows
// are disabled for the run and enabled again however it ends.
#pragma once

#include <halden/HString.h>
#include <kyt/Export.h>

class KytAPIActivityWindowRunner;
class KytAPIProcessingAccess;
class KytAPIUserExit;

// Returns the failure text of the activity window (the reply is then not taken in), or empty
// once the reply is in. Failures of execute() and executed() pass to the caller. access may be
// null (no message windows to disable).
KYT_EXPORT HString runUserExit(KytAPIProcessingAccess* access, KytAPIActivityWindowRunner* window,
                               KytAPIUserExit& userExit, const HString& activityText);
