// A window from the rules, and an upward include that is listed.
#include <haldenui/HWindow.h>
#include "kytrulex/EditExit.h"
