// Test fixture: a local connection of this process (kyttso, KYTLBO, kyttsi, the scripted
// server program) over a transport profile written into a temporary KYT_DIR.
#pragma once

#include <testkit/ScriptedServer.h>
#include <testkit/TransportSession.h>

#include <cstdlib>
#include <string>

namespace kyttran_test {

// The parts of the profile that a case varies. Security words: NONE, QTX, APPL.
struct ProfileOptions {
  std::string clientEncryption = "NONE";
  std::string clientAuthentication = "QTX";
  std::string serverEncryption = "NONE";
  std::string serverAuthentication = "QTX";
  std::string program = testkit::kScriptedProgram;
  std::string traceLevel = "0";
  std::string userList;
  std::string clientUser;
  std::string clientPassword;
};

inline std::string profileText(const ProfileOptions& o, const std::string& traceDir) {
  std::string p = testkit::profileOpening(o.traceLevel, traceDir);
  if (!o.program.empty()) p += "  program_name = " + o.program + "\n";
  if (!o.userList.empty()) p += "  cvsec_user_list = " + o.userList + "\n";
  p += "SNODE\n  server_node_name = WS01\n";
  if (!o.clientUser.empty()) p += "  client_user_id = " + o.clientUser + "\n";
  if (!o.clientPassword.empty()) p += "  client_password = " + o.clientPassword + "\n";
  p += "APPL\n  application_name = SERVER1\n  connection_type = LOCAL\n";
  p += "  encryption = " + o.clientEncryption + "\n";
  p += "  authentication = " + o.clientAuthentication + "\n";
  return p + testkit::profileClientNode(o.serverEncryption, o.serverAuthentication);
}

class LocalConnection : public testkit::TransportSession {
protected:
  void SetUp() override {
    TransportSession::SetUp();
    writeProfile(ProfileOptions{});
  }

  void TearDown() override {
    TransportSession::TearDown();
    ::unsetenv("KYT_PLUGIN_DIR");
  }

  void writeProfile(const ProfileOptions& o) { writeProfileText(profileText(o, traceDir())); }
};

} // namespace kyttran_test
