// A damaged transport profile of the sample installation: the logon window and the batch
// demonstration refuse it with the same text, before anything connects.
#include <kytdesk/KytCDestinationDirectory.h>

#include <halden/HException.h>
#include <testkit/SampleInstallation.h>
#include <testkit/ScopedEnv.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>

namespace {

// The destinations read are thrown away, as only the refusal matters. A profile that is read
// without complaint yields the marker "(read)", which the caller tells apart from a message text.
// Only HException is turned into text; another exception type would fail the test.
std::string windowRefusal() {
  try {
    kytdesk::readDestinations();
  } catch (const HException& e) {
    return e.text();
  }
  return "(read)";
}

// What kyt-demo says on its error output, and its exit status.
std::string demoRefusal(const testkit::SampleInstallation& kit, int& status) {
  const std::string out = kit.file("demo.out");
  // The shell sets the password for this one command and splits the outputs: standard output is
  // dropped, the error output goes to a file in the kit. KYT_DIR is not named here; the program
  // inherits it from the test's environment.
  const std::string command = "KYT_SAMPLE_PASSWORD=" + std::string(testkit::kSamplePassword) + " " +
                              testkit::buildDir() + "/bin/kyt-demo >/dev/null 2>" + out;
  status = std::system(command.c_str());
  return testkit::fileText(out);
}

} // namespace

TEST(ProfileRoads, EveryDamagedProfileIsRefusedAlikeByTheWindowAndTheBatchRoad) {
  struct Case {
    const char* name;
    std::function<void(testkit::SampleInstallation&)> damage;
  };
  // The stream is a temporary, so the file is flushed and closed when the statement ends, before
  // either road reads it.
  const auto write = [](testkit::SampleInstallation& kit, const std::string& text) {
    std::ofstream(kit.file("kyttdts.prf"), std::ios::binary | std::ios::trunc) << text;
  };
  const Case cases[] = {
      {"missing",
       [](testkit::SampleInstallation& kit) { std::remove(kit.file("kyttdts.prf").c_str()); }},
      {"empty", [&](testkit::SampleInstallation& kit) { write(kit, ""); }},
      {"binary",
       [&](testkit::SampleInstallation& kit) {
         // The length is given because the bytes hold a NUL, at which a plain C string would end
         // after four characters. The literal is split after \x7f since the E that follows would
         // be taken as another hex digit.
         write(kit, std::string("\x7f"
                                "ELF\0\x01\x02\n\xff\xfe\n",
                                12));
       }},
      {"truncated",
       [&](testkit::SampleInstallation& kit) {
         write(kit, kit.profile().substr(0, kit.profile().find("APPL") + 30));
       }},
      {"node renamed",
       [](testkit::SampleInstallation& kit) {
         kit.editProfile("local_node_name = NodeName", "local_node_name = Elsewhere");
       }},
      {"unknown keyword",
       [](testkit::SampleInstallation& kit) {
         kit.editProfile("sa_match        = yes", "sa_matchs       = yes");
       }},
      {"no group",
       [&](testkit::SampleInstallation& kit) { write(kit, "  local_node_name = NodeName\n"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case damages a fresh installation, so no damage carries over to the next.
    testkit::SampleInstallation kit;
    testkit::ScopedEnv dir("KYT_DIR", kit.path().c_str());
    c.damage(kit);
    const std::string window = windowRefusal();
    // An ASSERT returns from the whole test, so the cases after this one are not run.
    ASSERT_NE(window, "(read)") << "the window reads the damaged profile";
    // rfind with position 0 tests for a prefix: the text must start with one of the two message
    // numbers.
    EXPECT_EQ(window.rfind("KYT1301E", 0) == 0 || window.rfind("KYT1805E", 0) == 0, true) << window;
    int status = 0;
    const std::string demo = demoRefusal(kit, status);
    EXPECT_NE(status, 0);
    // The window's text need only occur somewhere in the batch's error output, which may hold more
    // around it.
    EXPECT_NE(demo.find(window), std::string::npos) << "window: " << window << "\nbatch: " << demo;
  }
}
