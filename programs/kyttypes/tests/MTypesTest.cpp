// The message type list class and the flat list over the sample rules, found through the
// registry value "Path" of a registry file of the test.
#include <kyttypes/kyttypes.h>

#include <winsys/Registry.h>

#include <testkit/ScopedEnv.h>
#include <testkit/TitleChains.h>
#include <testkit/TempDir.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using testkit::chainIds;

// Tests MTypes and the flat C list through the whole path from registry value to rules file. The
// fixture keeps an installation directory and a registry file in separate temporary directories,
// and install fills both. It has to run before an MTypes is constructed, because the constructor
// looks up "Path" and builds the lists just once.
const char* const installationKey =
    "HKEY_LOCAL_MACHINE\\SOFTWARE\\Korvo\\Zanto Qel Components\\Zanto Message Processing Client";

class InstalledRules : public ::testing::Test {
protected:
  // The sample rules under the given name in the installation's tables; "Path" as given.
  void install(const std::string& fileName, const std::string& path) {
    std::filesystem::create_directories(dir_.path() / "TABLES");
    std::filesystem::copy_file(
        std::string(std::getenv("KYT_TEST_BUILD_DIR")) + "/share/kyt/sample/TABLES/VOVIVIDU.QXB",
        dir_.file("TABLES/" + fileName));
    winsys::Registry(HString(registryFile_)).writeValue(installationKey, "Path", path);
  }
  std::string installation() const { return dir_.path().string(); }

  testkit::TempDir dir_;
  testkit::TempDir config_;
  // Members are initialised in declaration order: config_ must exist before this path is formed,
  // and the path before registry_ takes its characters.
  std::string registryFile_ = config_.file("registry.ini");
  testkit::ScopedEnv registry_{"KYT_REGISTRY", registryFile_.c_str()};
};

// The acknowledgement (category SWIFTSRV) is not keyed in, so no list offers it.
const std::vector<std::string> sampleTypes = {
    "101", "103", "192", "199", "202", "299", "300", "305", "306", "320", "340", "341", "360",
    "361", "362", "537", "540", "541", "542", "543", "900", "910", "940", "942", "950", "999"};
const std::vector<std::string> sampleCategories = {"SWIFTC1", "SWIFTC2", "SWIFTC3", "SWIFTC5",
                                                   "SWIFTC9"};

} // namespace

TEST_F(InstalledRules, TheListsOfTheDefaultRulesFile) {
  // MTypes adds a separator only where one is missing, so both spellings must lead to the same
  // TABLES directory.
  for (const std::string& path : {installation(), installation() + "/"}) {
    install("VOVIVIDU.QXB", path);
    MTypes types;
    EXPECT_EQ(chainIds(types.getAPPLList()), std::vector<std::string>{"SWIFTFIN"}) << path;
    EXPECT_EQ(chainIds(types.getAPPLList()->catList), sampleCategories);
    // With a single application the flat list has the same categories as the tree.
    EXPECT_EQ(chainIds(types.getCATList()), sampleCategories);
    EXPECT_EQ(chainIds(types.getMTList()), sampleTypes);
    // copy_file refuses an existing target, so the next round's install would throw if the file
    // were still there.
    std::filesystem::remove(dir_.file("TABLES/VOVIVIDU.QXB"));
  }
}

TEST_F(InstalledRules, AFileNameArgumentNamesAnotherFileOfTheTables) {
  install("OTHER.QXB", installation());
  MTypes other(HString("OTHER.QXB"));
  EXPECT_EQ(chainIds(other.getMTList()), sampleTypes);
  // The default constructor asks for VOVIVIDU.QXB, which this installation lacks; nothing is
  // attached and the lists stay null.
  MTypes standard;
  EXPECT_EQ(standard.getMTList(), nullptr);
  EXPECT_EQ(standard.getAPPLList(), nullptr);
}

TEST_F(InstalledRules, WithoutPathNothingIsListed) {
  install("VOVIVIDU.QXB", installation());
  // The rules file stays in place; without the value the tables directory is empty and attach
  // returns before trying any file.
  winsys::Registry(HString(registryFile_)).deleteValue(installationKey, "Path");
  MTypes types;
  EXPECT_EQ(types.getAPPLList(), nullptr);
  EXPECT_EQ(types.getCATList(), nullptr);
  EXPECT_EQ(types.getMTList(), nullptr);
  EXPECT_EQ(kytGetMTList(), nullptr);
  kytFreeMTList();
}

TEST_F(InstalledRules, TheFlatListIsACopyFreedOnce) {
  install("VOVIVIDU.QXB", installation());
  MTLIST* list = kytGetMTList();
  EXPECT_EQ(chainIds(list), sampleTypes);
  // The MTypes behind the list is already destroyed here, so the title must be the copy's own.
  EXPECT_STREQ(list->title, "Request for transfer");
  kytFreeMTList();
  // The first call reset the remembered chain to null, which leaves the second nothing to free.
  kytFreeMTList();
}

TEST_F(InstalledRules, PrintingWritesNothing) {
  install("VOVIVIDU.QXB", installation());
  MTypes types;
  // Capturing starts after construction, so only output of the print methods counts.
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  types.printAPPLList();
  types.printCATList();
  types.printMTList();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}
