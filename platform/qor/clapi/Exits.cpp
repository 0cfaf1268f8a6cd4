// User exits for reference data. Only libraries registered in server.conf ("exit_library=NAME")
// run, loaded by plain name from the configured directory ("exit_directory", absolute or relative
// to the server directory, default "exits"); a name with a path separator never reaches the loader.
#include "../common/ServerDir.h"
#include "Server.h"

#include <qor/qorclapi.h>

#include <fileio/SafeFile.h>

#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <vector>

using namespace qor;

namespace {

constexpr std::size_t kOutputSize = 32768;

bool plainName(const std::string& name) {
  return !name.empty() && name.find('/') == std::string::npos &&
         name.find('\\') == std::string::npos;
}

std::string exitDirectory(const ServerConfig& config) {
  std::string dir = config.value("exit_directory");
  if (dir.empty()) dir = "exits";
  if (dir.front() != '/') dir = serverDirectory() + dir;
  return dir;
}

std::int32_t runExit(const std::string& path, const char* exitId, const char* input,
                     char** output) {
  // An exit runs only from where nobody but its owner (this user or root) can put it.
  fileio::FileError refused;
  if (!fileio::checkPluginFile(path, refused)) return XKD_RC_EXIT_FAILED;
  void* library = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!library) return XKD_RC_EXIT_FAILED;
  auto entry = reinterpret_cast<XKDUserExitEntry>(::dlsym(library, XKD_USER_EXIT_ENTRY));
  if (!entry) {
    ::dlclose(library);
    return XKD_RC_EXIT_FAILED;
  }
  std::vector<char> buffer(kOutputSize, '\0');
  std::int32_t rc = entry(exitId, input ? input : "", buffer.data(), buffer.size());
  ::dlclose(library);
  if (rc != 0) return XKD_RC_EXIT_FAILED;
  buffer.back() = '\0';
  std::size_t length = std::strlen(buffer.data());
  *output = static_cast<char*>(std::malloc(length + 1));
  if (!*output) return XKD_RC_STORAGE;
  std::memcpy(*output, buffer.data(), length + 1);
  return XKD_RC_OK;
}

} // namespace

KYT_EXTERN_C int32_t XKDExecUserExit(const char* library, const char* exitId, const char* input,
                                     char** output) {
  return signedOnCall([&](Server&) -> std::int32_t {
    if (!library || !exitId || !output) return XKD_RC_INVALID_ARGUMENT;
    *output = nullptr;
    std::string name(library);
    if (!plainName(name)) return XKD_RC_EXIT_NAME_REFUSED;
    ServerConfig config = readServerConfig();
    bool registered = false;
    for (const std::string& r : config.all("exit_library"))
      registered = registered || (plainName(r) && r == name);
    if (!registered) return XKD_RC_EXIT_NOT_REGISTERED;
    return runExit(exitDirectory(config) + "/" + name + ".so", exitId, input, output);
  });
}
