// Test fixture: a TCP/IP connection of this process (kyttso, KYTIPO) to a partner on
// 127.0.0.1, over a transport profile written into a temporary KYT_DIR that serves the
// client and, for the TCP host peer, the server side as well.
#pragma once

#include <testkit/ScriptedServer.h>
#include <testkit/TransportSession.h>

#include <cstdint>
#include <string>

namespace kytipo_test {

struct TcpProfile {
  std::string host = "127.0.0.1";
  uint16_t port = 0;
  int cpTimeout = 10;
  std::string traceLevel = "0";
  std::string authentication = "QTX";
};

inline std::string profileText(const TcpProfile& o, const std::string& dir) {
  std::string p = testkit::profileOpening(o.traceLevel, dir);
  p += std::string("  program_name = ") + testkit::kScriptedProgram + "\n";
  p += "SNODE\n  server_node_name = WS01\n";
  p += "  partner_host = " + o.host + "\n";
  p += "  port_number = " + std::to_string(o.port) + "\n";
  p += "APPL\n  application_name = SERVER1\n  connection_type = TCP/IP\n";
  p += "  cp_timeout = " + std::to_string(o.cpTimeout) + "\n";
  p += "  encryption = NONE\n  authentication = " + o.authentication + "\n";
  return p + testkit::profileClientNode("NONE", o.authentication);
}

class TcpConnection : public testkit::TransportSession {
protected:
  void writeProfile(const TcpProfile& o) { writeProfileText(profileText(o, traceDir())); }

  std::string lines() const {
    std::string all;
    for (int i = 0; i < KYTT_EI_A_LINES; ++i) all += line(i) + " / ";
    return all;
  }
};

// The digits the scripted server program's "@size N" reply consists of.
inline std::string sizedText(std::size_t n) {
  std::string out(n, '0');
  for (std::size_t i = 0; i < n; ++i) out[i] = static_cast<char>('0' + i % 10);
  return out;
}

} // namespace kytipo_test
