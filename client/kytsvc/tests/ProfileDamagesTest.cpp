// Settings of the user profile that are read and cannot be understood, a key nothing takes and a
// number that is not one, are named in the client's trace with the file and the line of their
// section; the client works on with what it reads, as before.
#include "ProfileFixture.h"

#include <testkit/RecordingTrace.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The line of the file that holds the section, counted from 1; 0 when none does.
unsigned long lineOf(const std::string& file, const std::string& section) {
  std::stringstream read;
  read << std::ifstream(file, std::ios::binary).rdbuf();
  const std::string text = read.str();
  unsigned long number = 0;
  std::size_t at = 0;
  while (at < text.size()) {
    ++number;
    if (text.compare(at, section.size() + 1, section + "(") == 0)
      return number;
    const std::size_t end = text.find('\n', at);
    if (end == std::string::npos)
      break;
    at = end + 1;
  }
  return 0;
}

std::string traced(const testkit::RecordingTrace& trace) {
  std::string all;
  for (const std::string& piece : trace.pieces())
    all += piece + "\n";
  return all;
}

struct Damage {
  const char* key;
  const char* value;
  const char* complaint;  // after "<file> line <n>, section DESTUSER1: "; empty: none
};

const Damage damages[] = {
    {"PrintLinesPerPagee", "50", "unknown key \"PrintLinesPerPagee\", ignored"},
    {"printlinesperpage", "50", "unknown key \"printlinesperpage\", ignored"},
    {"PrintLinesPerPage", "fifty", "the value \"fifty\" of PrintLinesPerPage is not a whole number, 0 is taken"},
    {"PrintLinesPerPage", "50 lines", "the value \"50 lines\" of PrintLinesPerPage is not a whole number, 50 is taken"},
    {"PrintLinesPerPage", "", "the value \"\" of PrintLinesPerPage is not a whole number, 0 is taken"},
    {"ShowTitleServerId", "yes", "the value \"yes\" of ShowTitleServerId is not a whole number, 0 is taken"},
    {"StandardFontSize", "12.5", "the value \"12.5\" of StandardFontSize is not a whole number, 12 is taken"},
    {"FlvPosX1", "0x20", "the value \"0x20\" of FlvPosX1 is not a whole number, 0 is taken"},
    {"ProfileForFunctionCount", "one", "the value \"one\" of ProfileForFunctionCount is not a whole number, 0 is taken"},
    // Understood: no word.
    {"PrintLinesPerPage", "-3", ""},
    {"PrintLinesPerPage", " 60 ", ""},
    {"FilterText", "12 and more", ""},
    // Written though not read back, or read from the sign-on section only: no stranger either.
    {"FfPosX1", "10", ""},
    {"ShowFlyOverLong", "1", ""},
    {"DefaultUserid", "BOB", ""},
};

TEST_F(ProfileTest, SettingsOfTheUserSectionThatCannotBeUnderstoodAreNamedWithTheFileAndLine) {
  for (const Damage& d : damages) {
    SCOPED_TRACE(std::string(d.key) + "=" + d.value);
    std::filesystem::remove(profileFile());
    auto p = signedOnProfile();
    p->putProfile(1);
    writeValues(profileFile(), "DESTUSER1", {{d.key, d.value}});
    // Written last, this section comes first, so that the line is not the first by chance.
    writeValues(profileFile(), "!AAA", {{"Other", "kept"}});
    const unsigned long line = lineOf(profileFile(), "DESTUSER1");
    ASSERT_GT(line, 1u);

    testkit::RecordingTrace trace;
    p->getProfile();
    EXPECT_FALSE(p->isTerminationRequested());
    const std::string all = traced(trace);
    const std::string place = profileFile() + " line " + std::to_string(line) + ", section DESTUSER1: ";
    if (*d.complaint) {
      EXPECT_NE(all.find(place + d.complaint), std::string::npos) << all;
      EXPECT_EQ(trace.exceptionsLogged(), 1) << all;
    } else {
      EXPECT_EQ(trace.exceptionsLogged(), 0) << all;
    }
  }
}

// A key that is not set leaves its setting as it is without a word, as in a new profile or one of
// an older client; a key missing from an item whose first key is there is a fault, and the trace
// names it.
TEST_F(ProfileTest, KeysNotSetAreNoFaultsButAKeyMissingFromAnItemIsTraced) {
  struct Case {
    std::initializer_list<std::pair<const char*, const char*>> values;
    const char* missing; // the key the trace names; empty: nothing traced
  };
  const Case cases[] = {
      {{{"PrintLinesPerPage", "50"}}, ""},
      {{{"FlvPosX1", "10"}}, "Key \"FlvPosY1\" not found."},
      {{{"StandardFontFamily", "DejaVu Sans"}}, "Key \"StandardFontSize\" not found."},
      {{{"ProfileForFunctionCount", "1"}}, "Key \"MpFmwPosX11\" not found."},
  };
  for (const Case& c : cases) {
    std::filesystem::remove(profileFile());
    auto p = signedOnProfile();
    writeValues(profileFile(), "DESTUSER1", c.values);
    SCOPED_TRACE(c.values.begin()->first);
    testkit::RecordingTrace trace;
    p->getProfile();
    EXPECT_FALSE(p->isTerminationRequested());
    if (!*c.missing) {
      EXPECT_EQ(trace.exceptionsLogged(), 0) << traced(trace);
      EXPECT_EQ(p->printLinesPerPage(), 50);
      continue;
    }
    EXPECT_EQ(trace.exceptionsLogged(), 1) << traced(trace);
    EXPECT_NE(traced(trace).find(c.missing), std::string::npos) << traced(trace);
  }
}

// The sign-on section of a new file, and one written in local mode, lack keys: it is written
// anew, without a word.
TEST_F(ProfileTest, ASignonSectionWithoutItsKeysIsWrittenAnewWithoutATrace) {
  setRegistryPath(dir.path().string());
  for (bool local : {false, true}) {
    SCOPED_TRACE(local ? "local mode's section" : "a new file");
    std::filesystem::remove(profileFile());
    if (local) writeValues(profileFile(), "!Signon!", {{"ProfileAlloc", "ProfileAlloc"}});
    testkit::RecordingTrace trace;
    auto p = makeProfile();
    p->getSignonProfile();
    EXPECT_EQ(trace.exceptionsLogged(), 0) << traced(trace);
    EXPECT_EQ(valueIn(profileFile(), "!Signon!", "DefaultServerIndex"), HString("0"));
  }
}

TEST_F(ProfileTest, ANumberOfTheSignonSectionThatIsNoneIsNamedWithItsLine) {
  setRegistryPath(dir.path().string());
  writeValues(profileFile(), "!Signon!",
              {{"ProfileAlloc", "ProfileAlloc"}, {"DefaultUserid", "BOB"}, {"DefaultServerIndex", "two"}});
  testkit::RecordingTrace trace;
  auto p = makeProfile();
  p->getSignonProfile();
  EXPECT_EQ(p->defaultServerIndex(), 0);
  EXPECT_NE(traced(trace).find(profileFile() + " line 1, section !Signon!: the value \"two\" of "
                               "DefaultServerIndex is not a whole number, 0 is taken"),
            std::string::npos)
      << traced(trace);
}

// A profile of random bytes: the client keeps it whole beside the one it writes, and its trace
// says where, before the sign-on section is written anew.
TEST_F(ProfileTest, AProfileWithLinesThatCannotBeReadIsKeptBesideTheNewOne) {
  std::string random(4096, '\0');
  unsigned state = 7;
  for (char& c : random) {
    state = state * 1103515245u + 12345u;
    c = static_cast<char>(state >> 16);
  }
  std::ofstream(profileFile(), std::ios::binary) << random;
  testkit::RecordingTrace trace;
  auto p = signedOnProfile();
  EXPECT_FALSE(p->isTerminationRequested());
  const std::string copy = profileFile() + ".unreadable";
  std::stringstream kept;
  kept << std::ifstream(copy, std::ios::binary).rdbuf();
  EXPECT_TRUE(kept.str() == random) << "the copy differs";
  EXPECT_EQ(std::filesystem::status(copy).permissions() & std::filesystem::perms::all,
            std::filesystem::status(profileFile()).permissions() & std::filesystem::perms::all);
  EXPECT_NE(traced(trace).find(profileFile() + " holds lines that cannot be read; it is kept as it "
                               "was in " + copy),
            std::string::npos)
      << traced(trace);
  EXPECT_TRUE(valueIn(profileFile(), "!Signon!", "ProfileAlloc").has_value());
}

} // namespace
