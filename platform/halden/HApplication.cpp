// Arguments and installation directories of the running program.
#include <halden/HApplication.h>

#include <cstdlib>
#include <filesystem>
#include <mutex>

namespace {
std::mutex argumentsMutex;
// A static inside the function is built on first use, so code that runs during static
// initialisation can already call this.
std::vector<HString>& storedArguments() {
  static std::vector<HString> arguments;
  return arguments;
}
} // namespace

void HApplication::setArguments(int argc, const char* const* argv) {
  std::lock_guard<std::mutex> guard(argumentsMutex);
  std::vector<HString>& arguments = storedArguments();
  arguments.clear();
  // A null argv leaves the list empty. A null entry becomes an empty text, so the entries after it
  // keep their index.
  for (int i = 0; argv && i < argc; ++i) arguments.emplace_back(argv[i] ? argv[i] : "");
}

// Refers to the stored list itself, so a later setArguments changes what the caller sees.
const std::vector<HString>& HApplication::arguments() { return storedArguments(); }

HString HApplication::argument(std::size_t index) {
  const std::vector<HString>& arguments = storedArguments();
  return index < arguments.size() ? arguments[index] : HString();
}

HString HApplication::executablePath() {
  std::error_code error;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? HString() : HString(self.string());
}

HString HApplication::installationRootFor(const HString& programPath) {
  if (programPath.isEmpty()) return HString();
  std::filesystem::path binDir = std::filesystem::path(programPath.std()).parent_path();
  std::error_code error;
  // Climbs from the program's directory: for /opt/k/bin/prog it tries /opt/k/bin, /opt/k, /opt and
  // /, and returns the first that holds share/kyt.
  for (std::filesystem::path dir = binDir; !dir.empty(); dir = dir.parent_path()) {
    if (std::filesystem::is_directory(dir / "share" / "kyt", error)) return HString(dir.string());
    // The parent of the root is the root again, so the loop would not end without this.
    if (dir == dir.root_path()) break;
  }
  // Nothing found: the parent of the program's directory, here /opt/k.
  return HString(binDir.parent_path().string());
}

HString HApplication::installationRoot() {
  const char* home = std::getenv("KYT_HOME");
  if (home && home[0] != '\0') {
    HString root(home);
    root.stripTrailingCharacters("/");
    // A value of slashes alone is stripped to nothing and means the root.
    return root.isEmpty() ? HString("/") : root;
  }
  return installationRootFor(executablePath());
}
