// The trace file check, opening the file for reading or else for appending.
#include <kytsvc/TraceFile.h>

#include <cstdio>

namespace kytsvc {

bool canOpenOrCreate(const HString& path) {
  for (const char* mode : {"r", "a"})
    if (std::FILE* file = std::fopen(path.c_str(), mode)) {
      std::fclose(file);
      return true;
    }
  return false;
}

} // namespace kytsvc
