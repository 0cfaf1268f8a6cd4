// Test fixture: a TCP/IP connection of this process (kyttso, KYTIPO) to a partner on
// 127.0.0.1, over a transport profile written into a temporary KYT_DIR that serves the
// client and, for the TCP host peer, the server side as well.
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

namespace kytipo_test {

struct TcpProfile {
  std::string host = "127.0.0.1";
  uint16_t port = 0;
  int cpTimeout = 10;
  std::string traceLevel = "0";
  std::string authentication = "QTX";
};

inline std::string profileText(const TcpProfile& o, const std::string& dir) {
  std::string p;
  p += "LNODE\n  local_node_name = WS01\n";
  p += "  zir_trace_level = " + o.traceLevel + "\n";
  p += "  zir_trace_dir = " + dir + "\n";
  p += "APPL\n  application_name = CLIENT1\n";
  p += "APPL\n  application_name = SERVER1\n";
  p += std::string("  program_name = ") + testkit::kScriptedProgram + "\n";
  p += "SNODE\n  server_node_name = WS01\n";
  p += "  partner_host = " + o.host + "\n";
  p += "  port_number = " + std::to_string(o.port) + "\n";
  p += "APPL\n  application_name = SERVER1\n  connection_type = TCP/IP\n";
  p += "  cp_timeout = " + std::to_string(o.cpTimeout) + "\n";
  p += "  encryption = NONE\n  authentication = " + o.authentication + "\n";
  p += "CNODE\n  client_node_name = WS01\n";
  p += "APPL\n  application_name = CLIENT1\n";
  p += "  encryption = NONE\n  authentication = " + o.authentication + "\n";
  return p;
}

class TcpConnection : public ::testing::Test {
 protected:
  void SetUp() override {
    envDir_ = dir_.path().string() + "/";
    ::setenv("KYT_DIR", envDir_.c_str(), 1);
    ::setenv(testkit::kScriptedRepliesVariable, dir_.file("replies").c_str(), 1);
    ::unsetenv("KYT_PLUGIN_DIR");
    writeReplies("*\t@echo\n");
    resetArea();
  }

  void TearDown() override {
    disconnect();
    ::unsetenv("KYT_DIR");
    ::unsetenv(testkit::kScriptedRepliesVariable);
  }

  void writeProfile(const TcpProfile& o) {
    std::ofstream(dir_.file("kyttdts.prf")) << profileText(o, dir_.path().string());
  }
  void writeReplies(const std::string& table) { std::ofstream(dir_.file("replies")) << table; }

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
    const char* passed = dbd.data;
    sppa_.primitive = KYTT_SEND_REQUEST;
    uint32_t ret = kyttso(&sppa_, &dbd, &eia_, nullptr);
    reply_.assign(dbd.data != nullptr ? dbd.data : "", dbd.data != nullptr ? dbd.data_length : 0);
    replySize_ = dbd.data_size;
    replyBufferMoved_ = dbd.data != passed;
    // The module may have replaced the buffer: free what the descriptor holds now.
    if (dbd.data != nullptr) kyttran_free(dbd.data);
    return ret;
  }

  uint32_t disconnect() {
    sppa_.primitive = KYTT_DISCONNECT_REQUEST;
    return kyttso(&sppa_, nullptr, nullptr, nullptr);
  }

  std::string line(int i) const { return eia_.error_lines[i]; }
  std::string lines() const {
    std::string all;
    for (int i = 0; i < KYTT_EI_A_LINES; ++i) all += line(i) + " / ";
    return all;
  }

  testkit::TempDir dir_;
  std::string envDir_;
  char profileName_[16] = "kyttdts.prf";
  SPPA sppa_{};
  EI_A eia_{};
  std::string reply_;
  uint32_t replySize_ = 0;
  bool replyBufferMoved_ = false;
};

// The digits the scripted server program's "@size N" reply consists of.
inline std::string sizedText(std::size_t n) {
  std::string out(n, '0');
  for (std::size_t i = 0; i < n; ++i) out[i] = static_cast<char>('0' + i % 10);
  return out;
}

}  // namespace kytipo_test
