// kytinfo: reports on the console how the client is installed; exit code 0, or -1 when the
// installation is not valid.
#include <kytinfo/InstallationReport.h>

#include <halden/HApplication.h>
#include <winsys/Registry.h>

#include <cstdio>
#include <exception>

int main() {
  try {
    winsys::Registry registry;
    kytinfo::ReportSources sources{
        registry, HApplication::installationRootFor(HApplication::executablePath())};
    std::string report;
    int rc = kytinfo::printReport(sources, report);
    std::fwrite(report.data(), 1, report.size(), stdout);
    return rc;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "kytinfo: %s\n", e.what());
    return -1;
  }
}
