// The stand-in batch companion library: an exception trace function object under the entry name
// the server object looks up, appending each piece it is given to a file, one a line.
#include <testkit/ScriptedClix.h>

#include <halden/HException.h>
#include <kyt/Export.h>

#include <cstdio>
#include <cstdlib>

namespace {

class RecordingTraceFunction : public HException::TraceFn {
public:
  void write(const char* buffer) override {
    const char* path = std::getenv(testkit::kScriptedClixLogVariable);
    if (path == nullptr || *path == '\0') return;
    if (std::FILE* f = std::fopen(path, "a")) {
      std::fprintf(f, "%s\n", buffer);
      std::fclose(f);
    }
  }
};

} // namespace

// Usable as soon as the library is loaded, without a call to set it up.
extern "C" KYT_EXPORT RecordingTraceFunction KytXVTTraceFn;
RecordingTraceFunction KytXVTTraceFn;
