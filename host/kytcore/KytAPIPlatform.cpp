// Platform services of the log and trace code.
#include "KytAPIPlatform.h"

#include <halden/HResource.h>
#include <winsys/WindowMessage.h>

#include <sys/syscall.h>
#include <unistd.h>

#include <exception>

namespace kytcore {

HSharedResource* createSharedResource(const HString& name) { return new HSharedResource(name); }

void releaseSharedResource(HSharedResource* resource) { delete resource; }

bool lockResource(HSharedResource* resource) {
  try {
    resource->lock();
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

void unlockResource(HSharedResource* resource) {
  try {
    resource->unlock();
  } catch (const std::exception&) {
  }
}

unsigned long registerWindowMessage(const HString& name) {
  return winsys::registerWindowMessage(name);
}

long processId() { return static_cast<long>(getpid()); }
long threadId() { return static_cast<long>(syscall(SYS_gettid)); }

} // namespace kytcore
