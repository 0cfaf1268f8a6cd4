// kyt-appc-partner: the APPC partner as a program, for the sample installation.
//   kyt-appc-partner --port N --profile-dir DIR [--tp-name NAME] [--idle-timeout SECONDS]
// Listens on 127.0.0.1 port N (0: a free port) for allocates of the CPI-C stand-in naming the
// partner program NAME (default KYTPTNR), writes the port to standard output and serves until
// SIGTERM or SIGINT. The user ID of an allocate goes on to the inbound service, which checks it
// against the profile's user list; the program itself checks no password.
#include <appc_partner/AppcPartner.h>

#include <signal.h>
#include <strings.h>

#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

bool readNumber(const char* text, int max, int* out) {
  const char* end = text + std::strlen(text);
  auto [p, ec] = std::from_chars(text, end, *out);
  return ec == std::errc{} && p == end && *out >= 0 && *out <= max;
}

int usage() {
  std::fprintf(stderr,
               "usage: kyt-appc-partner --port N --profile-dir DIR [--tp-name NAME] "
               "[--idle-timeout SECONDS]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  testkit::AppcPartnerOptions options;
  options.idleTimeoutSeconds = 0;
  bool havePort = false;
  for (int i = 1; i < argc; ++i) {
    if (i + 1 >= argc) return usage();
    const char* value = argv[++i];
    int n = 0;
    if (strcasecmp(argv[i - 1], "--port") == 0 && readNumber(value, 65535, &n)) {
      options.port = static_cast<uint16_t>(n);
      havePort = true;
    } else if (strcasecmp(argv[i - 1], "--profile-dir") == 0 && *value != '\0') {
      options.envDir = value;
    } else if (strcasecmp(argv[i - 1], "--tp-name") == 0 && *value != '\0' &&
               std::strlen(value) <= 64) {
      options.tpName = value;
    } else if (strcasecmp(argv[i - 1], "--idle-timeout") == 0 && readNumber(value, 86400, &n)) {
      options.idleTimeoutSeconds = n;
    } else {
      return usage();
    }
  }
  if (!havePort || options.envDir.empty()) return usage();

  // The signals are taken by sigwait below, never by a handler; threads inherit the mask.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGTERM);
  sigaddset(&stopSignals, SIGINT);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  testkit::AppcPartner partner(options);
  std::string error;
  if (!partner.start(&error)) {
    std::fprintf(stderr, "kyt-appc-partner: cannot listen on 127.0.0.1 port %u: %s\n",
                 static_cast<unsigned>(options.port), error.c_str());
    return 1;
  }
  std::printf("%u\n", static_cast<unsigned>(partner.port()));
  std::fflush(stdout);
  int signal = 0;
  sigwait(&stopSignals, &signal);
  partner.stop();
  return 0;
}
