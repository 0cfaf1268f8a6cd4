// What the log and trace code needs of the platform, in one place: the named lock of the log
// file, registered window messages, process and thread IDs. Internal.
#pragma once

#include <halden/HString.h>

class HSharedResource;

namespace kytcore {

// A lock shared by every process that names it. Raises what the platform raises.
HSharedResource* createSharedResource(const HString& name);
void releaseSharedResource(HSharedResource* resource);
// Waits as long as it takes; false when the lock cannot be used at all.
bool lockResource(HSharedResource* resource);
void unlockResource(HSharedResource* resource);

// The message number registered for name in this process; 0 when registration fails.
unsigned long registerWindowMessage(const HString& name);

long processId();
long threadId();

} // namespace kytcore
