// Test fixture: an APPC connection of this process (kyttso, KYTLUO, the CPI-C stand-in) to a
// partner on 127.0.0.1, over a transport profile and a side-information file written into a
// temporary KYT_DIR.
#pragma once

#include <cpic/Listener.h>
#include <cpic/cpic.h>
#include <cpic/sideinfo.h>
#include <kyttran/areas.h>
#include <kyttran/services.h>
#include <testkit/ScriptedServer.h>
#include <testkit/TempDir.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace kytluo_test {

struct ProfileOptions {
  std::string authentication = "QTX";
  std::string traceLevel = "0";
  std::string clientUser;
  std::string clientPassword;
  std::string symbDestination = "APPC1";
  std::string partnerTp = "KYTPTNR";
};

inline std::string profileText(const ProfileOptions& o, const std::string& traceDir) {
  std::string p;
  p += "LNODE\n  local_node_name = WS01\n";
  p += "  zir_trace_level = " + o.traceLevel + "\n";
  p += "  zir_trace_dir = " + traceDir + "\n";
  p += "APPL\n  application_name = CLIENT1\n";
  p += "APPL\n  application_name = SERVER1\n";
  p += "  program_name = " + std::string(testkit::kScriptedProgram) + "\n";
  p += "SNODE\n  server_node_name = WS01\n";
  p += "  symb_destination = " + o.symbDestination + "\n";
  if (!o.partnerTp.empty()) p += "  partner_tp_name = " + o.partnerTp + "\n";
  if (!o.clientUser.empty()) p += "  client_user_id = " + o.clientUser + "\n";
  if (!o.clientPassword.empty()) p += "  client_password = " + o.clientPassword + "\n";
  p += "APPL\n  application_name = SERVER1\n  connection_type = SNA\n";
  p += "  encryption = NONE\n  authentication = " + o.authentication + "\n";
  p += "CNODE\n  client_node_name = WS01\n";
  p += "APPL\n  application_name = CLIENT1\n";
  p += "  encryption = NONE\n  authentication = " + o.authentication + "\n";
  return p;
}

class AppcConnection : public ::testing::Test {
 protected:
  void SetUp() override {
    envDir_ = dir_.path().string() + "/";
    ::setenv("KYT_DIR", envDir_.c_str(), 1);
    ::setenv(testkit::kScriptedRepliesVariable, dir_.file("replies").c_str(), 1);
    ::unsetenv("KYT_PLUGIN_DIR");
    ::unsetenv(cpic::kSideInfoVariable);
    writeProfile(ProfileOptions{});
    writeReplies("*\t@echo\n");
    resetArea();
  }

  void TearDown() override {
    disconnect();
    ::unsetenv("KYT_DIR");
    ::unsetenv(testkit::kScriptedRepliesVariable);
  }

  void writeProfile(const ProfileOptions& o) {
    std::ofstream(dir_.file("kyttdts.prf")) << profileText(o, dir_.path().string());
  }
  void writeReplies(const std::string& table) { std::ofstream(dir_.file("replies")) << table; }
  void writeSideInfo(uint16_t port, int waitSeconds = 20, const std::string& name = "APPC1") {
    std::ofstream(dir_.file(cpic::kSideInfoFileName))
        << "# test partner\n" << name << " 127.0.0.1 " << port << " KYTPTNR " << waitSeconds << "\n";
  }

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

  uint32_t send(const std::string& text) {
    std::memset(&eia_, 0, sizeof eia_);
    uint32_t size = (static_cast<uint32_t>(text.size()) / 1024 + 1) * 1024;
    DBD dbd{};
    dbd.data = static_cast<char*>(kyttran_malloc(size));
    dbd.data_size = size;
    dbd.data_length = static_cast<uint32_t>(text.size());
    dbd.data_format = '0';
    std::memcpy(dbd.data, text.data(), text.size());
    sppa_.primitive = KYTT_SEND_REQUEST;
    uint32_t ret = kyttso(&sppa_, &dbd, &eia_, nullptr);
    reply_.assign(dbd.data != nullptr ? dbd.data : "", dbd.data_length);
    replySize_ = dbd.data_size;
    kyttran_free(dbd.data);
    return ret;
  }

  uint32_t disconnect() {
    sppa_.primitive = KYTT_DISCONNECT_REQUEST;
    return kyttso(&sppa_, nullptr, nullptr, nullptr);
  }

  // Everything the transport trace files of the directory hold.
  std::string traces() const {
    std::string all;
    for (const auto& e : std::filesystem::directory_iterator(dir_.path())) {
      std::string name = e.path().filename().string();
      if (name.rfind("SERVER1.", 0) != 0 && name.rfind("kyttso.", 0) != 0) continue;
      std::ifstream in(e.path());
      std::stringstream s;
      s << in.rdbuf();
      all += s.str();
    }
    return all;
  }

  std::string explain() const {
    std::ostringstream s;
    s << "type " << eia_.error_type << " RC " << eia_.rc << " RS " << eia_.rs << " EC " << eia_.ec;
    for (const auto& l : eia_.error_lines) s << " / " << l;
    return s.str();
  }

  testkit::TempDir dir_;
  std::string envDir_;
  char profileName_[16] = "kyttdts.prf";
  SPPA sppa_{};
  EI_A eia_{};
  std::string reply_;
  uint32_t replySize_ = 0;
};

}  // namespace kytluo_test
