// The whole report: the settings, then the four file lists of a valid installation.
#include <kytinfo/InstallationReport.h>

namespace kytinfo {

namespace {

void list(const char* heading, const std::vector<FileSource>& sources, std::set<HString>& names,
          std::string& out) {
  out += "\n";
  out += heading;
  out += "\n";
  printDirectory(sources, names, out);
}

} // namespace

int printReport(const ReportSources& sources, std::string& out) {
  out += "Zanto Message Processing Client - Installation Information\n";
  HString path = printInstallationData(sources, out);
  if (path.isEmpty()) {
    out += "** Error: Installation not valid.\n";
    return -1;
  }
  const HString& tree = sources.programTree;
  std::set<HString> names;
  list("Zanto Message Processing Client - Executables", {{tree + "/bin/", "", true}}, names, out);
  list("Zanto Message Processing Client - Dynamic Link Libraries",
       {{tree + "/lib/", "*.so"}, {tree + "/lib/kyt/", "*.so"}}, names, out);
  list("Zanto Message Processing Client - Data Files", {{path, "*.dat"}}, names, out);
  list("Zanto Message Processing Client - Tables", {{path + "TABLES/", "*.QXB"}}, names, out);
  return 0;
}

} // namespace kytinfo
