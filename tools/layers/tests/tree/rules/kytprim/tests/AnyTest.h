// Tests may reach anything.
#include <kytrulex/EditExit.h>
