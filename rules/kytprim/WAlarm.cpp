// The entry fields' alarm: deliberately silent.
#include <kytprim/WAlarm.h>

void WAlarm() {}
