// kyt-host-peer: the TCP host peer as a program, for the sample installation.
//   kyt-host-peer --port N --profile-dir DIR [--idle-timeout SECONDS]
// Listens on 127.0.0.1 port N (0: a free port), writes the port it listens on to standard
// output and serves until SIGTERM or SIGINT.
#include <tcp_host_peer/TcpHostPeer.h>
#include <testkit/PartnerProgram.h>

#include <cstdio>

namespace {

int usage() {
  std::fprintf(stderr,
               "usage: kyt-host-peer --port N --profile-dir DIR [--idle-timeout SECONDS]\n");
  return 2;
}

} // namespace

int main(int argc, char** argv) {
  testkit::TcpHostPeerOptions options;
  auto noMore = [](const char*, const char*) { return false; };
  if (!testkit::readPartnerOptions(argc, argv, &options, noMore)) return usage();

  sigset_t stopSignals = testkit::blockStopSignals();
  testkit::TcpHostPeer peer(options);
  return testkit::serveUntilStopped("kyt-host-peer", options.port, peer, stopSignals);
}
