// Shared libraries through dlopen. RTLD_LOCAL keeps the classes of two plug-ins that share
// names from interposing each other.
#include <halden/HDynamicLinkLibrary.h>
#include <halden/HException.h>

#include <fileio/SafeFile.h>

#include <dlfcn.h>

namespace {
HString loaderReason() {
  const char* reason = dlerror();
  return reason ? HString(reason) : HString("unknown reason");
}
} // namespace

HDynamicLinkLibrary::HDynamicLinkLibrary(const HString& path) : path_(path) {
  if (!path.startsWith("/")) {
    HString text = "a library is loaded by absolute path only: " + path;
    HALDEN_THROW(HAccessError(text.c_str()));
  }
  // Code runs only from where nobody but its owner (this user or root) can put it.
  fileio::FileError refused;
  if (!fileio::checkPluginFile(path.std(), refused)) {
    HString text = "cannot load the library " + HString(refused.text);
    HALDEN_THROW(HAccessError(text.c_str()));
  }
  handle_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle_) {
    HString text = "cannot load the library " + path + ": " + loaderReason();
    HALDEN_THROW(HAccessError(text.c_str()));
  }
}

// Plug-ins are never unloaded while the process runs (see the header): no dlclose here.
HDynamicLinkLibrary::~HDynamicLinkLibrary() = default;

void* HDynamicLinkLibrary::procAddress(const HString& name) const {
  dlerror();
  void* address = dlsym(handle_, name.c_str());
  // A symbol may lawfully be null; only the loader's error says it is missing.
  const char* reason = dlerror();
  if (!reason && address) return address;
  HString text = "the library " + path_ + " has no entry " + name;
  if (reason) text += HString(": ") + reason;
  HALDEN_THROW(HAccessError(text.c_str()));
}
