// Fuzz target: the side-information reader over arbitrary file content. The content lives in
// an anonymous memory file, read through its /proc/self/fd path, so that no run leaves a file
// behind.
#include <cpic/sideinfo.h>

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const int fd = ::memfd_create("kyt-sideinfo-fuzz", MFD_CLOEXEC);
  static const std::string path = "/proc/self/fd/" + std::to_string(fd);
  if (fd < 0 || ::ftruncate(fd, 0) != 0) __builtin_trap();
  for (size_t done = 0; done < size;) {
    ssize_t n = ::pwrite(fd, data + done, size - done, static_cast<off_t>(done));
    if (n <= 0) __builtin_trap();
    done += static_cast<size_t>(n);
  }
  for (const char* name : {"APPC1", "A", "#", ""}) {
    if (auto e = cpic::findSideInfo(path, name)) {
      if (e->port == 0 || e->tpName.size() > 64) __builtin_trap();
    }
  }
  return 0;
}
