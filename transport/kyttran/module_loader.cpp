// Plug-in loading for the outbound and inbound services. Modules are found only in the
// installation's plug-in directory, located from this library's own file, so that neither the
// current directory nor PATH can put a foreign module into the process.
#include "module_loader.h"

#include <kyttran/services.h>

#include <fileio/SafeFile.h>

#include <dlfcn.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>

namespace kyttran {

std::string pluginDirectory() {
  if (const char* env = std::getenv("KYT_PLUGIN_DIR"); env != nullptr && *env != '\0') return env;
  Dl_info info{};
  if (dladdr(reinterpret_cast<void*>(&kyttran_malloc), &info) == 0 || info.dli_fname == nullptr) {
    return {};
  }
  std::error_code ec;
  std::filesystem::path lib = std::filesystem::weakly_canonical(info.dli_fname, ec);
  if (ec || !lib.is_absolute()) return {};
  return (lib.parent_path() / "kyt").string();
}

} // namespace kyttran

namespace kyttran::detail {

LoadFailure loadPlugin(const std::string& file, const char* symbol, Plugin& out, int* code,
                       std::string* detail) {
  out = Plugin{};
  *code = 0;
  detail->clear();
  // A name is one file of the plug-in directory, never a path of its own.
  if (file.empty() || file.find_first_of("/\\") != std::string::npos || file == "." ||
      file == "..") {
    *code = EINVAL;
    *detail = "invalid module name";
    return LoadFailure::Library;
  }
  std::string dir = pluginDirectory();
  if (dir.empty()) {
    *code = ENOENT;
    *detail = "plug-in directory not found";
    return LoadFailure::Library;
  }
  if (dir.front() != '/') {
    *code = EINVAL;
    *detail = "KYT_PLUGIN_DIR must be an absolute path: " + dir;
    return LoadFailure::Library;
  }
  std::string path = dir + "/" + file;
  *detail = path;
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) {
    *code = errno != 0 ? errno : ENOENT;
    return LoadFailure::Library;
  }
  // Code runs only from where nobody but its owner (this user or root) can put it.
  fileio::FileError refused;
  if (!fileio::checkPluginFile(path, refused)) {
    *code = refused.code;
    *detail = refused.why + ": " + path; // the reason first: it must survive a cut line
    return LoadFailure::Library;
  }
  dlerror();
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    const char* why = dlerror();
    *code = ELIBBAD;
    if (why != nullptr) *detail = why;
    return LoadFailure::Library;
  }
  dlerror();
  void* entry = dlsym(handle, symbol);
  if (entry == nullptr) {
    const char* why = dlerror();
    *code = ENOSYS;
    if (why != nullptr) *detail = why;
    dlclose(handle);
    return LoadFailure::Entry;
  }
  out.handle = handle;
  out.entry = entry;
  return LoadFailure::None;
}

} // namespace kyttran::detail
