// Test fixture: an APPC connection of this process (kyttso, KYTLUO, the CPI-C stand-in) to a
// partner on 127.0.0.1, over a transport profile and a side-information file written into a
// temporary KYT_DIR.
#pragma once

#include <cpic/Listener.h>
#include <cpic/cpic.h>
#include <cpic/sideinfo.h>
#include <testkit/ScriptedServer.h>
#include <testkit/TransportSession.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace kytluo_test {

// The defaults fit the defaults of writeSideInfo: APPC1 is the destination in both, so a test only
// has to add the port of its partner.
struct ProfileOptions {
  std::string authentication = "QTX";
  std::string traceLevel = "0";
  std::string clientUser;
  std::string clientPassword;
  std::string symbDestination = "APPC1";
  std::string partnerTp = "KYTPTNR";
  int cpTimeout = 0; // 0: none in the profile
};

// An empty partner_tp_name, user or password drops its line altogether, so a test can tell a
// missing keyword from a set one.
inline std::string profileText(const ProfileOptions& o, const std::string& traceDir) {
  std::string p = testkit::profileOpening(o.traceLevel, traceDir);
  p += "  program_name = " + std::string(testkit::kScriptedProgram) + "\n";
  p += "SNODE\n  server_node_name = WS01\n";
  p += "  symb_destination = " + o.symbDestination + "\n";
  if (!o.partnerTp.empty()) p += "  partner_tp_name = " + o.partnerTp + "\n";
  if (!o.clientUser.empty()) p += "  client_user_id = " + o.clientUser + "\n";
  if (!o.clientPassword.empty()) p += "  client_password = " + o.clientPassword + "\n";
  p += "APPL\n  application_name = SERVER1\n  connection_type = SNA\n";
  if (o.cpTimeout > 0) p += "  cp_timeout = " + std::to_string(o.cpTimeout) + "\n";
  p += "  encryption = NONE\n  authentication = " + o.authentication + "\n";
  // The client node gets the same authentication as the APPL section, so one option changes both
  // sides of the profile together.
  return p + testkit::profileClientNode("NONE", o.authentication);
}

class AppcConnection : public testkit::TransportSession {
protected:
  // The variable is cleared first so that a value inherited from the environment cannot take part
  // in the test.
  void SetUp() override {
    ::unsetenv(cpic::kSideInfoVariable);
    TransportSession::SetUp();
    // Written after the base SetUp, because the profile text needs the trace directory. A test or
    // derived fixture may write another one before it connects.
    writeProfile(ProfileOptions{});
  }

  void writeProfile(const ProfileOptions& o) { writeProfileText(profileText(o, traceDir())); }
  // A negative wait leaves the wait field out.
  void writeSideInfo(uint16_t port, int waitSeconds = 20, const std::string& name = "APPC1") {
    // Opening truncates the file, so a second call replaces the destination instead of adding one.
    std::ofstream out(dir_.file(cpic::kSideInfoFileName));
    out << "# test partner\n" << name << " 127.0.0.1 " << port << " KYTPTNR";
    if (waitSeconds >= 0) out << " " << waitSeconds;
    out << "\n";
  }

  // Everything the transport trace files of the directory hold.
  std::string traces() const {
    std::string all;
    for (const auto& e : std::filesystem::directory_iterator(dir_.path())) {
      std::string name = e.path().filename().string();
      // rfind with position 0 is a prefix test. It keeps the profile and the side information,
      // which lie in the same directory, out of the result.
      if (name.rfind("SERVER1.", 0) != 0 && name.rfind("kyttso.", 0) != 0) continue;
      std::ifstream in(e.path());
      std::stringstream s;
      s << in.rdbuf();
      all += s.str();
    }
    // Directory order is unspecified, so callers can look for a text but not rely on which file
    // comes first.
    return all;
  }

  std::string explain() const {
    std::ostringstream s;
    s << "type " << eia_.error_type << " RC " << eia_.rc << " RS " << eia_.rs << " EC " << eia_.ec;
    for (const auto& l : eia_.error_lines) s << " / " << l;
    return s.str();
  }
};

} // namespace kytluo_test
