// A runtime directory of the test's own (XDG_RUNTIME_DIR), so that the named locks a client takes,
// such as the running local client's marker, are not shared with other tests running at once.
#pragma once

#include <testkit/ScopedEnv.h>
#include <testkit/TempDir.h>

namespace testkit {

class PrivateRuntimeDir {
public:
  const std::filesystem::path& path() const { return dir_.path(); }

private:
  TempDir dir_;
  ScopedEnv setting_{"XDG_RUNTIME_DIR", dir_.path().c_str()};
};

} // namespace testkit
