// A loaded shared library: opened by absolute path only (never searched along the library path
// or the current directory), with its own symbols kept to itself. The library stays loaded for
// the life of the process when the object goes: see the destructor.
#pragma once

#include <halden/HString.h>
#include <kyt/Export.h>

class KYT_EXPORT HDynamicLinkLibrary {
public:
  // Raises HAccessError for a path that is not absolute, a library that others than its owner
  // (this user or root) could have changed or that links out of its directory, or one that
  // cannot be loaded; the text names the path and the reason.
  explicit HDynamicLinkLibrary(const HString& path);
  // Forgets the library without unloading it: an address it gave out (a trace function put in
  // the process-wide slot, a server entry) may still be held, or running, on another thread,
  // and unloading would take the code from under it. Loading the same path again finds it.
  ~HDynamicLinkLibrary();
  HDynamicLinkLibrary(const HDynamicLinkLibrary&) = delete;
  HDynamicLinkLibrary& operator=(const HDynamicLinkLibrary&) = delete;

  // The address of an exported function or object; HAccessError when the library has none.
  void* procAddress(const HString& name) const;
  const HString& fileName() const { return path_; }

private:
  HString path_;
  void* handle_ = nullptr;
};
