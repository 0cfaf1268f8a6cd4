// Test fixture base: one connection of this process through kyttso over a transport profile in
// a temporary KYT_DIR, served by the scripted server program from a reply table there. The
// fixtures of the outbound modules add their own profile and whatever their partner needs.
// Header-only: the tests that use it link kyttran, which is built after testkit.
#pragma once

#include <kyttran/areas.h>
#include <kyttran/services.h>
#include <testkit/ScriptedServer.h>
#include <testkit/TempDir.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

namespace testkit {

// The profile's opening: the local node (trace level and directory) and the two applications.
inline std::string profileOpening(const std::string& traceLevel, const std::string& traceDir) {
  std::string p;
  p += "LNODE\n  local_node_name = WS01\n";
  p += "  zir_trace_level = " + traceLevel + "\n";
  p += "  zir_trace_dir = " + traceDir + "\n";
  p += "APPL\n  application_name = CLIENT1\n";
  p += "APPL\n  application_name = SERVER1\n";
  return p;
}

// The profile's closing: the client node, whose application takes the given security words.
inline std::string profileClientNode(const std::string& encryption,
                                     const std::string& authentication) {
  return "CNODE\n  client_node_name = WS01\nAPPL\n  application_name = CLIENT1\n"
         "  encryption = " +
         encryption + "\n  authentication = " + authentication + "\n";
}

class TransportSession : public ::testing::Test {
protected:
  void SetUp() override {
    envDir_ = dir_.path().string() + "/";
    ::setenv("KYT_DIR", envDir_.c_str(), 1);
    ::setenv(kScriptedRepliesVariable, dir_.file("replies").c_str(), 1);
    ::unsetenv("KYT_PLUGIN_DIR");
    writeReplies("*\t@echo\n");
    resetArea();
  }

  void TearDown() override {
    disconnect();
    ::unsetenv("KYT_DIR");
    ::unsetenv(kScriptedRepliesVariable);
  }

  std::string traceDir() const { return dir_.path().string(); }
  void writeProfileText(const std::string& text) {
    std::ofstream(dir_.file("kyttdts.prf")) << text;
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
    reply_.assign(dbd.data != nullptr ? dbd.data : "", dbd.data != nullptr ? dbd.data_length : 0);
    replySize_ = dbd.data_size;
    replyBufferMoved_ = dbd.data != passedBuffer_;
    // The transport may have replaced the buffer: free what the descriptor holds now.
    if (dbd.data != nullptr) kyttran_free(dbd.data);
    return ret;
  }

  uint32_t disconnect() {
    sppa_.primitive = KYTT_DISCONNECT_REQUEST;
    return kyttso(&sppa_, nullptr, nullptr, nullptr);
  }

  std::string line(int i) const { return eia_.error_lines[i]; }

  TempDir dir_;
  std::string envDir_;
  char profileName_[16] = "kyttdts.prf";
  SPPA sppa_{};
  EI_A eia_{};
  std::string reply_;
  uint32_t replySize_ = 0;
  bool replyBufferMoved_ = false;
  const char* passedBuffer_ = nullptr;
};

} // namespace testkit
