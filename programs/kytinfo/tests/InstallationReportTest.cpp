// The installation report over a registry file, a program tree and an installation of the
// test, in UTC.
#include <kytinfo/InstallationReport.h>

#include <winsys/Registry.h>

#include <testkit/ScopedEnv.h>
#include <testkit/TempDir.h>

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

const char* const currentKey =
    "HKEY_LOCAL_MACHINE\\SOFTWARE\\Korvo\\Zanto Qel Components\\Zanto Message Processing Client";
const char* const olderKey = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Korvo\\Zanto Windows NT Client";
const char* const uninstallKey =
    "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\"
    "CurrentVersion\\Uninstall\\Zanto Windows NT Client";
const std::string dashes(59, '-');
const std::string listHeader =
    dashes + "\nfile         last write date     length1  check    length2 \n" + dashes + "\n";

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

class Report : public ::testing::Test {
protected:
  Report() {
    ::tzset();
    for (const char* dir : {"bin", "lib/kyt"})
      std::filesystem::create_directories(tree_.path() / dir);
    std::filesystem::create_directories(installation_.path() / "TABLES");
  }

  // A file with the bytes, written at 2001-03-05 14:07:09 UTC.
  std::string write(const std::filesystem::path& path, const std::string& bytes,
                    bool executable = false) {
    std::ofstream(path, std::ios::binary) << bytes;
    std::filesystem::permissions(
        path, executable ? std::filesystem::perms(0755) : std::filesystem::perms(0644));
    stamp(path);
    return path.string();
  }
  static void stamp(const std::filesystem::path& path) {
    struct timespec times[2] = {{983801229, 0}, {983801229, 0}}; // 2001-03-05 14:07:09 UTC
    ::utimensat(AT_FDCWD, path.c_str(), times, 0);
  }
  void setValue(const char* key, const char* name, const std::string& value) {
    registry_.writeValue(key, name, value);
  }
  std::string installation() const { return installation_.path().string(); }
  std::string run(int expectedRc) {
    std::string out;
    kytinfo::ReportSources sources{registry_, HString(tree_.path().string())};
    EXPECT_EQ(kytinfo::printReport(sources, out), expectedRc) << out;
    return out;
  }

  // Destroyed after the zone is put back, so that the process takes it up again.
  struct ZoneReset {
    ~ZoneReset() { ::tzset(); }
  } zoneReset_;
  testkit::ScopedEnv tz_{"TZ", "UTC"};
  testkit::ScopedEnv kytDir_{"KYT_DIR", "/opt/kyt/sample"};
  testkit::ScopedEnv traceDir_{"KYTT_TRC_DIR", nullptr};
  testkit::ScopedEnv traceLevel_{"KYTT_TRC_LVL", "3"};
  testkit::TempDir tree_, installation_, config_;
  winsys::Registry registry_{HString(config_.file("registry.ini"))};
};

} // namespace

TEST(UninstallString, TheDirectoryOfTheRegistrationLibraryOrTheUninstallLog) {
  struct Case {
    const char* name;
    const char* text;
    const char* path;
  };
  const Case cases[] = {
      {"after -c up to the registration library",
       "C:\\WIN\\IsUninst.exe -f\"C:\\Prog\\Uninst.isu\" -cC:\\Prog\\Client\\_ISREG32.DLL",
       "C:/Prog/Client/"},
      {"without -c, the directory of the log after -f",
       "C:\\WIN\\IsUninst.exe -fC:\\Prog\\Client\\DeIsL1.isu", "C:/Prog/Client/"},
      {"-c without the library falls back to -f", "x -cC:\\Prog -fC:\\Prog\\Client\\a.isu",
       "C:/Prog/Client/"},
      {"-c right before the library names nothing", "x -c\\_ISREG32.DLL", ""},
      {"no directory before the log", "x -fUninst.isu", ""},
      {"-f without a log", "x -fC:\\Prog\\Client\\Uninst.log", ""},
      {"neither option", "C:\\WIN\\uninstall.exe", ""},
      {"an option without its blank", "x-cC:\\Prog\\_ISREG32.DLL", ""},
      {"forward separators", "x -c/opt/client/_ISREG32.DLL", "/opt/client/"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(kytinfo::installationPathFromUninstallString(c.text), c.path) << c.name;
}

TEST_F(Report, TheSettingsOfEitherLayout) {
  struct Case {
    const char* name;
    std::vector<std::array<std::string, 3>> values;
    std::string version, serviceLevel, profile, installPath;
  };
  const std::string dir = installation();
  const std::vector<Case> cases = {
      {"current layout",
       {{currentKey, "Version", "4.1"},
        {currentKey, "Service level", "SL07"},
        {currentKey, "Profile path", "/home/op/.config/kyt/"},
        {currentKey, "Path", dir}},
       "4.1",
       "SL07",
       "/home/op/.config/kyt/",
       dir + "/"},
      {"older layout",
       {{std::string(olderKey) + "\\V3.3", "Installed", "1"},
        {std::string(olderKey) + "\\ServiceLevel", "PTF", "PTF12"},
        {std::string(olderKey) + "\\KytProfPath", "Data", "C:\\Prof"},
        {uninstallKey, "UninstallString", "IsUninst.exe -c" + dir + "/_ISREG32.DLL"},
        {currentKey, "Path", "/elsewhere"}},
       "3.3",
       "PTF12",
       "C:\\Prof",
       dir + "/"},
  };
  for (const Case& c : cases) {
    std::filesystem::remove(config_.file("registry.ini"));
    for (const auto& [key, name, value] : c.values) setValue(key.c_str(), name.c_str(), value);
    std::vector<std::string> report = lines(run(0));
    std::vector<std::string> expected = {
        "Zanto Message Processing Client - Installation Information",
        dashes,
        "key            value                                       ",
        dashes,
        "Version:       " + c.version,
        "Service level: " + c.serviceLevel,
        "Profile path:  " + c.profile,
        "KYT_DIR:       /opt/kyt/sample",
        "KYTT_TRC_DIR:  ",
        "KYTT_TRC_LVL:  3",
        "Executable:    " + tree_.path().string() + "/bin/kyt",
        "Install path:  " + c.installPath,
    };
    ASSERT_GE(report.size(), expected.size()) << c.name;
    EXPECT_EQ(std::vector<std::string>(report.begin(), report.begin() + expected.size()), expected)
        << c.name;
  }
}

TEST_F(Report, WithoutAnInstallationPathTheReportEndsInvalid) {
  struct Case {
    const char* name;
    const char* key;
    const char* valueName;
    const char* value;
  };
  const Case cases[] = {
      {"no Path", currentKey, "Version", "4.1"},
      {"an empty Path", currentKey, "Path", ""},
      {"a Path that ends in a separator", currentKey, "Path", "/opt/kyt/sample/"},
      {"a Path that ends in a backslash", currentKey, "Path", "C:\\Prog\\Client\\"},
      {"an older uninstall string naming nothing", uninstallKey, "UninstallString", "setup.exe"},
  };
  for (const Case& c : cases) {
    std::filesystem::remove(config_.file("registry.ini"));
    if (c.key == uninstallKey) setValue((std::string(olderKey) + "\\V3.3").c_str(), "x", "1");
    setValue(c.key, c.valueName, c.value);
    std::vector<std::string> report = lines(run(-1));
    ASSERT_EQ(report.size(), 13u) << c.name;
    EXPECT_EQ(report[10], "Executable:    ") << c.name;
    EXPECT_EQ(report[11], "Install path:  ") << c.name;
    EXPECT_EQ(report[12], "** Error: Installation not valid.") << c.name;
  }
}

TEST_F(Report, TheFourListsOfAnInstallation) {
  setValue(currentKey, "Path", installation());
  write(tree_.path() / "bin/setup.exe", std::string("\x01\x02\xff", 3), true);
  write(tree_.path() / "bin/readme.txt", "not a program");
  write(tree_.path() / "lib/libkytcore.so", "");
  write(tree_.path() / "lib/kyt/kytclix.so", "a");
  write(installation_.path() / "swift.DAT", "");
  std::filesystem::create_directory(installation_.path() / "broken.dat");
  stamp(installation_.path() / "broken.dat");
  write(installation_.path() / "TABLES/VOVIVIDU.QXB", "");
  write(installation_.path() / "TABLES/other.qxb", "");
  write(installation_.path() / "TABLES/notes.txt", "");

  struct stat directory;
  ASSERT_EQ(::stat((installation() + "/broken.dat").c_str(), &directory), 0);
  char directorySize[32];
  std::snprintf(directorySize, sizeof directorySize, "%08lld",
                static_cast<long long>(directory.st_size));

  std::string report = run(0);
  std::string lists = report.substr(report.find("\nZanto Message Processing Client - Executables"));
  // The directory among the data files cannot be read: check value and bytes read are 0.
  EXPECT_EQ(lists, "\nZanto Message Processing Client - Executables\n" + listHeader +
                       "SETUP    EXE 03/05/2001 14:07:08 00000003 00000102 00000003\n"
                       "\nZanto Message Processing Client - Dynamic Link Libraries\n" +
                       listHeader +
                       // The longer name widens the name column of its list.
                       "KYTCLIX    SO  03/05/2001 14:07:08 00000001 00000061 00000001\n"
                       "LIBKYTCORE SO  03/05/2001 14:07:08 00000000 00000000 00000000\n"
                       "\nZanto Message Processing Client - Data Files\n" +
                       listHeader + "BROKEN   DAT 03/05/2001 14:07:08 " + directorySize +
                       " 00000000 00000000\n"
                       "SWIFT    DAT 03/05/2001 14:07:08 00000000 00000000 00000000\n"
                       "\nZanto Message Processing Client - Tables\n" +
                       listHeader +
                       "VOVIVIDU QXB 03/05/2001 14:07:08 00000000 00000000 00000000\n"
                       "OTHER    QXB 03/05/2001 14:07:08 00000000 00000000 00000000\n");
}

TEST_F(Report, ADirectoryWithoutMatchesPrintsOnlyTheHeader) {
  std::set<HString> names;
  std::string out;
  kytinfo::printDirectory({{HString(installation() + "/"), "*.dat"}}, names, out);
  EXPECT_EQ(out, listHeader);
  kytinfo::printDirectory({{HString(installation() + "/missing/"), "*.dat"}}, names, out);
  EXPECT_EQ(out, listHeader + listHeader);
  EXPECT_TRUE(names.empty());
}

TEST_F(Report, TheCheckValueIsTheByteSum) {
  struct Case {
    const char* name;
    std::string bytes;
    std::uint32_t sum;
  };
  const std::vector<Case> cases = {
      {"three bytes", std::string("\x01\x02\xff", 3), 0x102},
      {"empty", "", 0},
      {"more than one block", std::string(3000, '\xff'), 3000u * 255u},
  };
  for (const Case& c : cases) {
    std::string path = write(installation_.path() / "f.bin", c.bytes);
    std::int64_t bytes = -1;
    EXPECT_EQ(kytinfo::calculateCheckSum(HString(path), bytes), c.sum) << c.name;
    EXPECT_EQ(bytes, static_cast<std::int64_t>(c.bytes.size())) << c.name;
  }
  std::int64_t bytes = -1;
  EXPECT_EQ(kytinfo::calculateCheckSum(HString(installation() + "/none"), bytes), 0u);
  EXPECT_EQ(bytes, 0);
}
