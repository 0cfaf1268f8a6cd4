// Test fixture: a local connection of this process (kyttso, KYTLBO, kyttsi, the scripted
// server program) over a transport profile written into a temporary KYT_DIR.
#pragma once

#include <kyttran/areas.h>
#include <kyttran/services.h>
#include <testkit/ScriptedServer.h>
#include <testkit/TempDir.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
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
  std::string p;
  p += "LNODE\n  local_node_name = WS01\n";
  p += "  zir_trace_level = " + o.traceLevel + "\n";
  p += "  zir_trace_dir = " + traceDir + "\n";
  p += "APPL\n  application_name = CLIENT1\n";
  p += "APPL\n  application_name = SERVER1\n";
  if (!o.program.empty()) p += "  program_name = " + o.program + "\n";
  if (!o.userList.empty()) p += "  cvsec_user_list = " + o.userList + "\n";
  p += "SNODE\n  server_node_name = WS01\n";
  if (!o.clientUser.empty()) p += "  client_user_id = " + o.clientUser + "\n";
  if (!o.clientPassword.empty()) p += "  client_password = " + o.clientPassword + "\n";
  p += "APPL\n  application_name = SERVER1\n  connection_type = LOCAL\n";
  p += "  encryption = " + o.clientEncryption + "\n";
  p += "  authentication = " + o.clientAuthentication + "\n";
  p += "CNODE\n  client_node_name = WS01\n";
  p += "APPL\n  application_name = CLIENT1\n";
  p += "  encryption = " + o.serverEncryption + "\n";
  p += "  authentication = " + o.serverAuthentication + "\n";
  return p;
}

class LocalConnection : public ::testing::Test {
 protected:
  void SetUp() override {
    envDir_ = dir_.path().string() + "/";
    ::setenv("KYT_DIR", envDir_.c_str(), 1);
    ::setenv(testkit::kScriptedRepliesVariable, dir_.file("replies").c_str(), 1);
    ::unsetenv("KYT_PLUGIN_DIR");
    writeProfile(ProfileOptions{});
    writeReplies("*\t@echo\n");
    resetArea();
  }

  void TearDown() override {
    disconnect();
    ::unsetenv("KYT_DIR");
    ::unsetenv(testkit::kScriptedRepliesVariable);
    ::unsetenv("KYT_PLUGIN_DIR");
  }

  void writeProfile(const ProfileOptions& o) {
    std::ofstream(dir_.file("kyttdts.prf")) << profileText(o, dir_.path().string());
  }
  void writeReplies(const std::string& table) { std::ofstream(dir_.file("replies")) << table; }

  // A cleared area with what the host connection layer sets before a connect.
  void resetArea() {
    std::memset(&sppa_, 0, sizeof sppa_);
    sppa_.profile_file = profileName_;
    std::strcpy(sppa_.server_appl_name, "SERVER1");
    std::strcpy(sppa_.server_node_name, "WS01");
    sppa_.asl_correlation[0] = 8;
  }

  uint32_t connect() {
    std::memset(&eia_, 0, sizeof eia_);
    sppa_.primitive = KYTT_CONNECT_REQUEST;
    uint32_t rc = 77;
    uint32_t ret = kyttso(&sppa_, nullptr, &eia_, &rc);
    EXPECT_EQ(ret, rc);
    return ret;
  }

  // Sends text in a caller buffer of bufferSize bytes (0: the next multiple of 1024 above its
  // length); the reply lands in reply_.
  uint32_t send(const std::string& text, uint32_t bufferSize = 0) {
    std::memset(&eia_, 0, sizeof eia_);
    if (bufferSize == 0) bufferSize = (static_cast<uint32_t>(text.size()) / 1024 + 1) * 1024;
    DBD dbd{};
    dbd.data = static_cast<char*>(kyttran_malloc(bufferSize));
    dbd.data_size = bufferSize;
    dbd.data_length = static_cast<uint32_t>(text.size());
    dbd.data_format = '0';
    std::memcpy(dbd.data, text.data(), text.size());
    passedBuffer_ = dbd.data;
    sppa_.primitive = KYTT_SEND_REQUEST;
    uint32_t ret = kyttso(&sppa_, &dbd, &eia_, nullptr);
    reply_.assign(dbd.data, dbd.data_length);
    replySize_ = dbd.data_size;
    replyBufferMoved_ = dbd.data != passedBuffer_;
    // The transport may have replaced the buffer: free what the descriptor holds now.
    kyttran_free(dbd.data);
    return ret;
  }

  uint32_t disconnect() {
    sppa_.primitive = KYTT_DISCONNECT_REQUEST;
    return kyttso(&sppa_, nullptr, nullptr, nullptr);
  }

  std::string line(int i) const { return eia_.error_lines[i]; }

  testkit::TempDir dir_;
  std::string envDir_;
  char profileName_[16] = "kyttdts.prf";
  SPPA sppa_{};
  EI_A eia_{};
  std::string reply_;
  uint32_t replySize_ = 0;
  bool replyBufferMoved_ = false;
  const char* passedBuffer_ = nullptr;
};

}  // namespace kyttran_test
