// The registry, kept in an ini-style text file: one section per key, "name=value" lines below
// it. Keys are written as on Windows ("HKEY_LOCAL_MACHINE\SOFTWARE\Korvo\..."; '/' works too)
// and, like value names, compare without regard to ASCII case. Every call reads the file anew;
// every change rewrites it whole through a temporary file (mode 0600), under a lock that
// serialises writers of all processes, and keeps every line it does not change. A file that
// exists but cannot be read raises HAccessError on every call, so nothing is written over it.
#pragma once

#include <halden/HString.h>
#include <kyt/Export.h>

#include <optional>
#include <vector>

namespace winsys {

class KYT_EXPORT Registry {
public:
  // $KYT_REGISTRY, else $XDG_CONFIG_HOME/kyt/registry.ini, else ~/.config/kyt/registry.ini.
  static HString defaultFileName();

  explicit Registry(const HString& fileName = defaultFileName());
  const HString& fileName() const { return fileName_; }

  // Raises HAccessError when the value (or the file) is not there.
  HString readValue(const HString& key, const HString& valueName) const;
  std::optional<HString> findValue(const HString& key, const HString& valueName) const;
  bool containsKey(const HString& key) const;
  // The value names of the key in the order of the file.
  std::vector<HString> valueNames(const HString& key) const;

  // Creates the file, its directory (0700) and the key as needed. Raises HAccessError when the
  // file cannot be written, HInvalidParameter for an empty key or a value name with '=' or a
  // line end, or one that begins with '#', ';' or '['.
  void writeValue(const HString& key, const HString& valueName, const HString& value);
  // True when the value was there.
  bool deleteValue(const HString& key, const HString& valueName);
  // Removes the key with its values and every key below it; true when anything was removed.
  bool deleteKey(const HString& key);

private:
  HString fileName_;
};

} // namespace winsys
