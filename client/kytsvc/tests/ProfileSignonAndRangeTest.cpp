// The sign-on section names the keys nothing takes as the user section does, and a number beyond
// the 32 bits the profile's reader holds is named with the value taken, not cut without a word.
#include "ProfileFixture.h"

#include <testkit/RecordingTrace.h>

#include <string>
#include <utility>
#include <vector>

namespace {

std::string traced(const testkit::RecordingTrace& trace) {
  std::string all;
  for (const std::string& piece : trace.pieces())
    all += piece + "\n";
  return all;
}

TEST_F(ProfileTest, TheSignonSectionNamesTheKeysNothingTakes) {
  struct Case {
    const char* name;
    std::vector<std::pair<const char*, const char*>> values;
    const char* complaint;  // after "<file> line 1, section !Signon!: "; empty: none
  };
  const Case cases[] = {
      {"misspelt key", {{"ProfileAlloc", "ProfileAlloc"}, {"DefaultUserId", "BOB"}, {"DefaultServerIndex", "0"}},
       "unknown key \"DefaultUserId\", ignored"},
      {"stranger", {{"ProfileAlloc", "ProfileAlloc"}, {"DefaultUserid", "BOB"}, {"DefaultServerIndex", "0"},
                    {"DefaultCnvSecurityUserid", ""}, {"Colour", "red"}}, "unknown key \"Colour\", ignored"},
      {"the keys it writes", {{"ProfileAlloc", "ProfileAlloc"}, {"DefaultUserid", "BOB"},
                              {"DefaultServerIndex", "1"}, {"DefaultCnvSecurityUserid", "ALICE"}}, ""},
  };
  setRegistryPath(dir.path().string());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(profileFile());
    {
      KytAPIProfile file(HString(profileFile()), 1);
      for (const auto& [key, value] : c.values)
        file.addOrReplaceElementWithKey(key, HString(value), "!Signon!");
      file.flush();
    }
    testkit::RecordingTrace trace;
    auto p = makeProfile();
    p->getSignonProfile();
    EXPECT_FALSE(p->isTerminationRequested());
    const std::string all = traced(trace);
    if (*c.complaint) {
      EXPECT_NE(all.find(profileFile() + " line 1, section !Signon!: " + c.complaint), std::string::npos) << all;
    } else {
      EXPECT_EQ(trace.exceptionsLogged(), 0) << all;
    }
  }
}

TEST_F(ProfileTest, ANumberBeyondThirtyTwoBitsIsNamedWithTheValueTaken) {
  struct Case {
    const char* value;
    long taken;
    bool named;
  };
  const Case cases[] = {{"2147483647", 2147483647L, false},  {"2147483648", 2147483647L, true},
                        {"-2147483648", -2147483647L - 1, false}, {"-2147483649", -2147483647L - 1, true},
                        {"99999999999999999999999", 2147483647L, true}, {"0002147483647", 2147483647L, false}};
  setRegistryPath(dir.path().string());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    std::filesystem::remove(profileFile());
    writeValues(profileFile(), "!Signon!",
                {{"ProfileAlloc", "ProfileAlloc"}, {"DefaultUserid", "BOB"}, {"DefaultServerIndex", c.value},
                 {"DefaultCnvSecurityUserid", ""}});
    testkit::RecordingTrace trace;
    auto p = makeProfile();
    p->getSignonProfile();
    EXPECT_EQ(p->defaultServerIndex(), c.taken);
    const std::string all = traced(trace);
    const std::string complaint = profileFile() + " line 1, section !Signon!: the value \"" + c.value +
                                  "\" of DefaultServerIndex lies beyond the range of a profile number, " +
                                  std::to_string(c.taken) + " is taken";
    EXPECT_EQ(all.find(complaint) != std::string::npos, c.named) << all;
    EXPECT_EQ(trace.exceptionsLogged(), c.named ? 1 : 0) << all;
  }
}

} // namespace
