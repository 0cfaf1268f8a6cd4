// The command line and the run of the partner programs of the sample installation: "--name
// value" pairs, then serving on 127.0.0.1 until SIGTERM or SIGINT. Header-only, so that the
// programs need nothing of testkit but its include directory.
#pragma once

#include <signal.h>
#include <strings.h>

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

namespace testkit {

// A whole number from 0 to max with nothing after it.
inline bool readProgramNumber(const char* text, int max, int* out) {
  const char* end = text + std::strlen(text);
  auto [p, ec] = std::from_chars(text, end, *out);
  return ec == std::errc{} && p == end && *out >= 0 && *out <= max;
}

// Reads the options every partner takes (--port, --profile-dir, --idle-timeout) into options;
// any other name, or one of those with a bad value, goes to extra(name, value), which says
// whether it took it. False for a name without a value, one nobody took, or a line without
// --port or --profile-dir.
template <class Options, class Extra>
bool readPartnerOptions(int argc, char** argv, Options* options, Extra extra) {
  bool havePort = false;
  for (int i = 1; i < argc; ++i) {
    if (i + 1 >= argc) return false;
    const char* name = argv[i];
    const char* value = argv[++i];
    int n = 0;
    if (strcasecmp(name, "--port") == 0 && readProgramNumber(value, 65535, &n)) {
      options->port = static_cast<uint16_t>(n);
      havePort = true;
    } else if (strcasecmp(name, "--profile-dir") == 0 && *value != '\0') {
      options->envDir = value;
    } else if (strcasecmp(name, "--idle-timeout") == 0 && readProgramNumber(value, 86400, &n)) {
      options->idleTimeoutSeconds = n;
    } else if (!extra(name, value)) {
      return false;
    }
  }
  return havePort && !options->envDir.empty();
}

// Blocks SIGTERM and SIGINT; threads started afterwards inherit the mask, so the signals are
// taken by the sigwait of serveUntilStopped, never by a handler. Call before the server exists.
inline sigset_t blockStopSignals() {
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGTERM);
  sigaddset(&stopSignals, SIGINT);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  return stopSignals;
}

// Starts the server, writes the port it listens on to standard output and serves until one of
// stopSignals arrives. The program's exit status: 0, or 1 when it cannot listen.
template <class Server>
int serveUntilStopped(const char* program, uint16_t port, Server& server,
                      const sigset_t& stopSignals) {
  std::string error;
  if (!server.start(&error)) {
    std::fprintf(stderr, "%s: cannot listen on 127.0.0.1 port %u: %s\n", program,
                 static_cast<unsigned>(port), error.c_str());
    return 1;
  }
  std::printf("%u\n", static_cast<unsigned>(server.port()));
  std::fflush(stdout);
  int signal = 0;
  sigwait(&stopSignals, &signal);
  server.stop();
  return 0;
}

} // namespace testkit
