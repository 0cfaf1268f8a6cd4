// A whole connection in this process: a transport profile with a LOCAL destination in a
// temporary KYT_DIR, served by the scripted server program through the loop-back module; or,
// for batch connections, the scripted server program standing in the plug-in directory as
// kythost.
#pragma once

#include <testkit/CommFixture.h>

#include <testkit/ScopedEnv.h>
#include <testkit/ScriptedServer.h>
#include <testkit/TempDir.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace kytconn_test {

inline std::string buildPluginDir() {
  const char* build = std::getenv("KYT_TEST_BUILD_DIR");
  return std::string(build ? build : ".") + "/lib/kyt";
}

// Runs on a batch connection to node and destination: the server program called directly, from
// the plug-ins in pluginDir.
template <class Run>
void runOnABatchConnection(const std::filesystem::path& pluginDir, const char* node,
                           const char* destination, Run&& run) {
  testkit::ScopedEnv plugins("KYT_PLUGIN_DIR", pluginDir.c_str());
  HException::TraceFn* before = HException::traceFunction();
  {
    KytAPIServer server("", "");
    server.setConnectionForBatch(1);
    server.attach(node, destination);
    run(server);
    server.setConnectionForBatch(0);
  }
  HException::setTraceFunction(before);
}

class LocalServer : public ::testing::Test {
protected:
  void SetUp() override {
    KytAPIExecuteNotifier::setNotifyFn(&Mailbox::post);
    Mailbox::instance().drain();
    std::ofstream(dir_.file("kyttdts.prf")) << profile();
    writeReplies("*\t@echo\n");
  }

  void writeReplies(const std::string& table) { std::ofstream(dir_.file("replies")) << table; }

  // The destination SERVER1 at WS01, connection type LOCAL, served by the scripted program.
  std::string profile() const {
    std::string p;
    p += "LNODE\n  local_node_name = WS01\n  zir_trace_level = 0\n";
    p += "  zir_trace_dir = " + dir_.path().string() + "\n";
    p += "APPL\n  application_name = CLIENT1\n";
    p += "APPL\n  application_name = SERVER1\n";
    p += std::string("  program_name = ") + testkit::kScriptedProgram + "\n";
    p += "SNODE\n  server_node_name = WS01\n";
    p += "APPL\n  application_name = SERVER1\n  connection_type = LOCAL\n";
    p += "  encryption = NONE\n  authentication = QTX\n";
    p += "CNODE\n  client_node_name = WS01\n";
    p += "APPL\n  application_name = CLIENT1\n  encryption = NONE\n  authentication = QTX\n";
    return p;
  }

  // A communication object set for the local destination.
  template <class Comm = KytAPIClientComm>
  std::unique_ptr<Comm> localComm() {
    auto c = std::make_unique<Comm>();
    c->setApplicationName("SERVER1").setNodeName("WS01");
    return c;
  }

  // Makes the program named stand in the plug-in directory as kythost.so.
  void installKythost(const char* program) {
    std::filesystem::create_directories(plugins_.path());
    std::filesystem::copy_file(buildPluginDir() + "/" + program + ".so",
                               plugins_.file("kythost.so"));
  }

  testkit::TempDir dir_;
  testkit::TempDir plugins_;
  testkit::ScopedEnv kytDir_{"KYT_DIR", (dir_.path().string() + "/").c_str()};
  testkit::ScopedEnv replies_{testkit::kScriptedRepliesVariable, dir_.file("replies").c_str()};
  testkit::ScopedEnv pluginDir_{"KYT_PLUGIN_DIR", nullptr};
};

} // namespace kytconn_test
