// Fuzz target: the side-information reader over arbitrary file content.
#include <cpic/sideinfo.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static std::string path = "/tmp/kyt-sideinfo-fuzz-" + std::to_string(::getpid());
  if (FILE* f = std::fopen(path.c_str(), "wb")) {
    std::fwrite(data, 1, size, f);
    std::fclose(f);
  }
  for (const char* name : {"APPC1", "A", "#", ""}) {
    if (auto e = cpic::findSideInfo(path, name)) {
      if (e->port == 0 || e->tpName.size() > 64) __builtin_trap();
    }
  }
  return 0;
}
