// The real server program kythost over the seeded sample store, for the end-to-end cases: the
// test kit's sample installation with its transport trace and its server log's trace records
// switched on, and the partner programs that serve the TCP/IP and APPC destinations of its
// profile through their own inbound service and kythost.
#pragma once

#include "LocalServer.h"

#include <testkit/SampleInstallation.h>

#include <gtest/gtest.h>

#include <utility>

namespace kytconn_test {

using testkit::cryptUnusable;
using testkit::fileText;
using testkit::missingPlugin;
inline constexpr const char* kSamplePassword = testkit::kSamplePassword;

class KythostTest : public ::testing::Test {
protected:
  void SetUp() override {
    std::string missing = missingPlugin({"kythost.so", "qornoos.so", "KYTLBO.so", "KYTIPO.so", "kytclix.so"});
    // The build makes every plug-in before this program, so a missing one is a failure.
    ASSERT_EQ(missing, "") << "not built";
    // The sanitized build links libcrypt into every program (see the top-level build).
    ASSERT_FALSE(cryptUnusable()) << "libcrypt was not in the sanitized program at start";
    dir_.enableTraces();
  }

  void startPeer() { dir_.startHostPeer(); }
  void startAppcPartner() { dir_.startAppcPartner(); }

  // Runs on a batch connection: the server program called directly, from a plug-in directory
  // of its own.
  template <class Run>
  void overABatchConnection(Run&& run) {
    for (const char* program : {"kythost.so", "qornoos.so"})
      std::filesystem::copy_file(buildPluginDir() + "/" + program, plugins_.file(program));
    std::filesystem::copy_file(buildPluginDir() + "/kytclix.so", plugins_.file("kytclix.so"));
    runOnABatchConnection(plugins_.path(), "NodeName", "KYTHOST", std::forward<Run>(run));
  }

  testkit::SampleInstallation dir_;
  testkit::TempDir plugins_;
};

} // namespace kytconn_test
