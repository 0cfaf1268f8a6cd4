// Loading of outbound modules and server programs: by absolute path from the plug-in
// directory only, with the system error number that the services report on failure.
#pragma once

#include <string>

namespace kyttran::detail {

struct Plugin {
  void* handle = nullptr;
  void* entry = nullptr;
};

enum class LoadFailure { None, Library, Entry };

// A module or server program, once its entry was handed out, is never unloaded while the process
// runs: a caller on another thread may still be inside it, or hold its entry for the next call.
//
// Loads <pluginDirectory()>/<file> and looks up symbol in it. On failure *code receives an
// errno value and *detail the loader's explanation; a library whose entry is missing is
// released again.
LoadFailure loadPlugin(const std::string& file, const char* symbol, Plugin& out, int* code,
                       std::string* detail);

} // namespace kyttran::detail
