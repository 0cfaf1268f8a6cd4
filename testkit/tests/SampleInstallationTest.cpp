// The sample installation kit: what it makes and sets, that the real local server serves it, that
// its scripted destination answers from the reply table, and that it leaves nothing behind.
#include <testkit/SampleInstallation.h>

#include <kytconn/KytAPIServer.h>
#include <kytconn/KytAPIUser.h>
#include <kyttran/directory.h>

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

// The value is copied into a string, so a later change of the environment does not reach it. An
// unset variable gives nullopt and one set to nothing gives an empty string, which lets a
// before-and-after comparison tell the two apart.
std::optional<std::string> env(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::optional<std::string>(value) : std::nullopt;
}

// Returns the names in the order the directory gives them. The tests rely on that order: one
// compares the whole list, another takes its last entry.
std::vector<std::string> listedNickNames() {
  SPPA sppa{};
  sppa.primitive = KYTT_LIST_DIRECTORY;
  std::vector<std::string> nicks;
  // A failed call gives an empty list, which fails the comparisons of the callers.
  if (kyttds(&sppa, nullptr, nullptr) != 0)
    return nicks;
  // At most 9 characters are read of a name, so one without a terminating null among them still
  // ends there.
  for (uint16_t i = 0; i < sppa.appl_count; ++i)
    nicks.emplace_back(sppa.appl_list[i].informal_name, strnlen(sppa.appl_list[i].informal_name, 9));
  // The release uses the block that the listing filled in, so it has to follow the copying of the
  // names.
  sppa.primitive = KYTT_RELEASE_DIRECTORY;
  kyttds(&sppa, nullptr, nullptr);
  return nicks;
}

} // namespace

TEST(SampleInstallation, MakesItsInstallationAndTakesItAwayAgain) {
  // Both values are read before the kit exists, as the kit changes them.
  const auto kytDirBefore = env("KYT_DIR");
  const auto configBefore = env("XDG_CONFIG_HOME");
  // Declared outside the block so that the path can still be looked at once the kit is destroyed.
  std::filesystem::path made;
  {
    testkit::SampleInstallation kit;
    made = kit.path();
    EXPECT_EQ(env("KYT_DIR"), kit.path().string() + "/");
    for (const char* file : {"kyttdts.prf", "cpic-sideinfo", "TABLES/VOVIVIDU.QXB", "messages/MT103.fin",
                             "server/qorseed.txt", "server/server.conf"})
      EXPECT_TRUE(std::filesystem::exists(kit.file(file))) << file;
    EXPECT_EQ(env("KYT_PLUGIN_DIR"), testkit::buildPluginDir());
    EXPECT_EQ(env("KYT_SAMPLE_PASSWORD"), std::string(testkit::kSamplePassword));
    // The user profile and the registry stay inside the installation.
    EXPECT_EQ(env("XDG_CONFIG_HOME"), (kit.path() / "config").string());
    EXPECT_EQ(env("KYT_REGISTRY"), (kit.path() / "config" / "registry.ini").string());
    EXPECT_EQ(listedNickNames(), (std::vector<std::string>{"LOCAL", "LOCALTCP", "LOCALSNA", "BATCH"}));
  }
  EXPECT_FALSE(std::filesystem::exists(made));
  EXPECT_EQ(env("KYT_DIR"), kytDirBefore);
  EXPECT_EQ(env("XDG_CONFIG_HOME"), configBefore);
}

TEST(SampleInstallation, TheLocalServerSignsTheSampleUserOn) {
  ASSERT_EQ(testkit::missingPlugin({"kythost.so", "qornoos.so", "KYTLBO.so"}), "") << "not built";
  ASSERT_FALSE(testkit::cryptUnusable()) << "libcrypt was not in the sanitized program at start";
  // The kit comes before the server: it sets the environment, and being destroyed last it outlasts
  // the server's use of its files.
  testkit::SampleInstallation kit;
  KytAPIServer server("NodeName", "KYTHOST");
  server.attach();
  ASSERT_EQ(server.attached(), 1);
  KytAPIUser user(&server);
  user.signOnId("SAMPLE", testkit::kSamplePassword, "");
  ASSERT_EQ(user.signedOn(), 1);
  EXPECT_TRUE(std::filesystem::exists(kit.file("server/qorstore.db")));
  user.signOff();
  EXPECT_EQ(user.signedOn(), 0);
  server.detach();
}

TEST(SampleInstallation, TheScriptedDestinationAnswersFromItsTable) {
  ASSERT_EQ(testkit::missingPlugin({"scripted_kytasi.so", "KYTLBO.so"}), "") << "not built";
  testkit::SampleInstallation kit;
  // The destination is added before the directory is listed, and it is expected as the last entry.
  kit.addScriptedDestination("*\t@echo\n");
  const std::vector<std::string> nicks = listedNickNames();
  ASSERT_FALSE(nicks.empty());
  EXPECT_EQ(nicks.back(), testkit::SampleInstallation::scriptedNick);
  KytAPIServer server("NodeName", testkit::SampleInstallation::scriptedApplication);
  server.attach();
  EXPECT_EQ(server.attached(), 1);
  server.detach();
  EXPECT_EQ(server.attached(), 0);
}
