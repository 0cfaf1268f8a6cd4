// kyt-appc-partner: the APPC partner as a program, for the sample installation.
//   kyt-appc-partner --port N --profile-dir DIR [--tp-name NAME] [--idle-timeout SECONDS]
// Listens on 127.0.0.1 port N (0: a free port) for allocates of the CPI-C stand-in naming the
// partner program NAME (default KYTPTNR), writes the port to standard output and serves until
// SIGTERM or SIGINT. The user ID of an allocate goes on to the inbound service, which checks it
// against the profile's user list; the program itself checks no password.
#include <appc_partner/AppcPartner.h>
#include <testkit/PartnerProgram.h>

#include <strings.h>

#include <cstdio>
#include <cstring>

namespace {

int usage() {
  std::fprintf(stderr,
               "usage: kyt-appc-partner --port N --profile-dir DIR [--tp-name NAME] "
               "[--idle-timeout SECONDS]\n");
  return 2;
}

} // namespace

int main(int argc, char** argv) {
  testkit::AppcPartnerOptions options;
  options.idleTimeoutSeconds = 0;
  auto readTpName = [&options](const char* name, const char* value) {
    if (strcasecmp(name, "--tp-name") != 0) return false;
    if (*value == '\0' || std::strlen(value) > 64) return false;
    options.tpName = value;
    return true;
  };
  if (!testkit::readPartnerOptions(argc, argv, &options, readTpName)) return usage();

  sigset_t stopSignals = testkit::blockStopSignals();
  testkit::AppcPartner partner(options);
  return testkit::serveUntilStopped("kyt-appc-partner", options.port, partner, stopSignals);
}
