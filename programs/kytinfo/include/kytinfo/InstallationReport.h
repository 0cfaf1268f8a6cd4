// The installation report of kytinfo: the product's registry settings and environment, the
// program and installation paths, and the file lists with their dates, sizes and check values.
#pragma once

#include <halden/HString.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace winsys {
class Registry;
}

namespace kytinfo {

// Where the report looks: the registry, and the program tree (bin/, lib/, lib/kyt/) that holds
// the running program.
struct ReportSources {
  const winsys::Registry& registry;
  HString programTree;
};

// The installation directory of an older installation's uninstall string, with a "/" at its
// end; empty when the string names none.
HString installationPathFromUninstallString(const HString& uninstallString);

// Prints the settings table and returns the installation path, empty when there is none.
HString printInstallationData(const ReportSources& sources, std::string& out);

// One place a file list reads: a directory and a file name pattern without case ("*" and "?"),
// or, with executablesOnly, the regular files with an execute bit.
struct FileSource {
  HString directory; // ends in "/"
  HString pattern;
  bool executablesOnly = false;
};

// Prints a list's header and one line per matching file of the sources, sorted by name, and
// adds the names to the set.
void printDirectory(const std::vector<FileSource>& sources, std::set<HString>& names,
                    std::string& out);

// The 32-bit sum of the file's bytes, with the number of bytes read; 0 and 0 when it cannot be
// read.
std::uint32_t calculateCheckSum(const HString& fileName, std::int64_t& bytesRead);

// The whole report; 0, or -1 when the installation is not valid.
int printReport(const ReportSources& sources, std::string& out);

} // namespace kytinfo
