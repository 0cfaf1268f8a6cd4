// The registry file: missing values raise access errors, writes survive a reload, keys and names
// ignore case, and the file is private to its user.
#include <halden/HException.h>
#include <winsys/Environment.h>
#include <winsys/Registry.h>

#include <gtest/gtest.h>
#include <testkit/RecordingTrace.h>
#include <testkit/OtherUser.h>
#include <testkit/ScopedEnv.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <sys/stat.h>

namespace {

// Four levels deep, so that tests can also address the key through a parent, as the deletion of
// "Korvo" does.
const char* const korvo = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Korvo\\Zanto";

// Gives each test a directory of its own, removed with all its contents afterwards. The registry
// file in it is only named, not created, so a test starts with no file unless it writes one.
class RegistryTest : public ::testing::Test {
protected:
  void SetUp() override {
    // mkdtemp replaces the six X characters in place, so the pattern must be a writable string and
    // root_ is taken from it only after the call.
    std::string pattern = (std::filesystem::temp_directory_path() / "kyt-reg-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    // Neither "config" nor "kyt" exists yet: the first write has to create both.
    file_ = (root_ / "config" / "kyt" / "registry.ini").string();
  }
  void TearDown() override {
    // The overload with an error code does not throw when something cannot be removed.
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }
  std::filesystem::path root_;
  std::string file_;
};

} // namespace

TEST_F(RegistryTest, ReadingWhatIsNotThereRaisesAccessError) {
  winsys::Registry registry(file_.c_str());
  EXPECT_THROW(registry.readValue(korvo, "Profile path"), HAccessError); // no file yet
  registry.writeValue(korvo, "Other", "x");
  EXPECT_THROW(registry.readValue(korvo, "Profile path"), HAccessError);
  // After the missing file and the missing value, this is the third case: the key itself is
  // missing.
  EXPECT_THROW(registry.readValue("HKEY_LOCAL_MACHINE\\SOFTWARE\\Nobody", "Other"), HAccessError);
  // findValue reports the same absence as an empty result instead of an exception.
  EXPECT_FALSE(registry.findValue(korvo, "Profile path").has_value());
}

TEST_F(RegistryTest, WritesSurviveAndCompareWithoutCase) {
  {
    winsys::Registry registry(file_.c_str());
    registry.writeValue(korvo, "Profile path", "/home/u/.config/kyt/");
    // Raw line breaks would split the value over two lines of the file, so it must be escaped on
    // writing and restored on reading.
    registry.writeValue(korvo, "Note", "two\nlines\tand \\ back");
    // Forward slashes, a trailing slash and another case still mean the same key and value. This
    // replaces "/home/u/.config/kyt/", and the name keeps its first spelling, as valueNames shows
    // below.
    registry.writeValue("HKEY_LOCAL_MACHINE/SOFTWARE/Korvo/Zanto/", "profile PATH", "/srv/kyt/");
  }
  // A second object has nothing but the file to read from.
  winsys::Registry again(file_.c_str());
  EXPECT_EQ(again.readValue("hkey_local_machine\\software\\korvo\\zanto", "Profile path"),
            "/srv/kyt/");
  EXPECT_EQ(again.readValue(korvo, "note"), "two\nlines\tand \\ back");
  EXPECT_EQ(again.valueNames(korvo), (std::vector<HString>{"Profile path", "Note"}));

  struct stat st;
  ASSERT_EQ(stat(file_.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  ASSERT_EQ(stat((root_ / "config" / "kyt").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  // No temporary file is left beside it.
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(root_ / "config" / "kyt"))
    files += entry.path().filename().string().find(".tmp") == std::string::npos ? 0 : 1;
  EXPECT_EQ(files, 0);
}

TEST_F(RegistryTest, DeletesValuesAndKeysWithTheirSubkeys) {
  winsys::Registry registry(file_.c_str());
  registry.writeValue(korvo, "A", "1");
  registry.writeValue(std::string(korvo) + "\\Sub", "B", "2");
  registry.writeValue("HKEY_LOCAL_MACHINE\\SOFTWARE\\KorvoOther", "C", "3");
  EXPECT_TRUE(registry.deleteValue(korvo, "a"));
  EXPECT_FALSE(registry.deleteValue(korvo, "a"));
  // Losing its only value does not remove the key.
  EXPECT_TRUE(registry.containsKey(korvo));
  // "Korvo" was never written itself, only keys beneath it; deleting it takes "Zanto" and
  // "Zanto\Sub" along.
  EXPECT_TRUE(registry.deleteKey("HKEY_LOCAL_MACHINE\\SOFTWARE\\Korvo"));
  EXPECT_FALSE(registry.containsKey(std::string(korvo) + "\\Sub"));
  // "KorvoOther" begins with the same letters but is no subkey, so keys must be matched by whole
  // path components and not as plain text prefixes.
  EXPECT_EQ(registry.readValue("HKEY_LOCAL_MACHINE\\SOFTWARE\\KorvoOther", "C"), "3");
}

TEST_F(RegistryTest, RefusesNamesThatWouldBreakTheFile) {
  winsys::Registry registry(file_.c_str());
  EXPECT_THROW(registry.writeValue("", "A", "1"), HInvalidParameter);
  // The bracket would close the key line early and the line break would start a second one.
  EXPECT_THROW(registry.writeValue("HKEY]\n[evil", "A", "1"), HInvalidParameter);
  // The first '=' ends the name: stored as "A=B=1", this would read back as "A" with the value
  // "B=1".
  EXPECT_THROW(registry.writeValue(korvo, "A=B", "1"), HInvalidParameter);
  EXPECT_THROW(registry.writeValue(korvo, "A\nB", "1"), HInvalidParameter);
}

// A line that begins with '#' or ';' is a comment and one in brackets a key: a value name that
// would start such a line cannot be stored, so it is refused rather than lost on the next read.
TEST_F(RegistryTest, RefusesValueNamesThatWouldReadBackAsCommentsOrKeys) {
  winsys::Registry registry(file_.c_str());
  registry.writeValue(korvo, "Kept", "1");
  struct {
    const char* name;
    const char* value;
  } cases[] = {{"#count", "3"}, {";count", "3"}, {"[count", "3]"}};
  for (const auto& c : cases) {
    EXPECT_THROW(registry.writeValue(korvo, c.name, c.value), HInvalidParameter) << c.name;
    // The third case would be stored as "[count=3]", which reads back as a key named "count=3".
    EXPECT_FALSE(registry.containsKey("count=3")) << c.name;
  }
  EXPECT_EQ(registry.valueNames(korvo), (std::vector<HString>{"Kept"}));
  registry.writeValue(korvo, "a#b;c[d]", "fine"); // only the first character matters
  EXPECT_EQ(registry.readValue(korvo, "a#b;c[d]"), "fine");
}

TEST_F(RegistryTest, DefaultFileFollowsTheEnvironment) {
  {
    // KYT_REGISTRY comes first and is the complete file name; nothing is added to it.
    testkit::ScopedEnv file("KYT_REGISTRY", "/etc/kyt/reg.ini");
    EXPECT_EQ(winsys::Registry::defaultFileName(), "/etc/kyt/reg.ini");
  }
  // Taken out for the rest of the test, since a setting from outside would win over the two
  // fallbacks checked next.
  testkit::ScopedEnv noFile("KYT_REGISTRY", nullptr);
  {
    testkit::ScopedEnv config("XDG_CONFIG_HOME", "/cfg");
    EXPECT_EQ(winsys::Registry::defaultFileName(), "/cfg/kyt/registry.ini");
  }
  testkit::ScopedEnv noConfig("XDG_CONFIG_HOME", nullptr);
  // The last fallback adds ".config" itself, while XDG_CONFIG_HOME already stands for that
  // directory.
  testkit::ScopedEnv home("HOME", "/home/u");
  EXPECT_EQ(winsys::Registry::defaultFileName(), "/home/u/.config/kyt/registry.ini");
}

TEST_F(RegistryTest, AMissingValueIsLoggedAsItIsThrown) {
  // Has to exist before the throw in order to record it.
  testkit::RecordingTrace trace;
  winsys::Registry registry(file_.c_str());
  EXPECT_THROW(registry.readValue(korvo, "Profile path"), HAccessError);
  EXPECT_EQ(trace.exceptionsLogged(), 1);
  // Both words must occur in one and the same piece, not spread over two.
  bool named = false;
  for (const std::string& piece : trace.pieces())
    named = named || (piece.find("HAccessError") != std::string::npos &&
                      piece.find("thrown") != std::string::npos);
  EXPECT_TRUE(named);
}

TEST_F(RegistryTest, AWriteKeepsEveryLineOfAHandEditedFile) {
  std::filesystem::create_directories(root_ / "config" / "kyt");
  // Mixes what a hand edit can leave behind: a comment, a value before any key, a CRLF ending, a
  // line without '=', an indented key line, one without its closing bracket and an unknown escape.
  const std::string edited =
      "; written by hand\n"
      "orphan=before any key\n"
      "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Korvo\\Zanto]\r\n"
      "# the profile\n"
      "Profile path=/home/u/kyt\n"
      "not a value line\n"
      " [HKEY_LOCAL_MACHINE\\SOFTWARE\\Korvo\\Blank]\n"
      "Under blank=1\n"
      "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Korvo\\Open\n"
      "Under open=2\n"
      "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Korvo\\Other]\n"
      "Escaped=a\\qb\\\\c\n";
  std::ofstream(file_, std::ios::binary) << edited;
  winsys::Registry registry(file_.c_str());
  registry.writeValue(korvo, "Profile path", "/home/u/new");
  registry.writeValue(korvo, "Added", "x\ry");

  std::ifstream in(file_, std::ios::binary);
  std::string written((std::istreambuf_iterator<char>(in)), {});
  std::string expected = edited;
  // Three differences are expected and no more: the CRLF becomes a plain line end, the 11
  // characters of the old path are replaced, and one line is added.
  expected.replace(expected.find("\r\n"), 2, "\n");
  expected.replace(expected.find("/home/u/kyt"), 11, "/home/u/new");
  // 17 is the length of the searched line with its line end. The new value goes behind the last
  // line of its own key, before the indented key line, and its carriage return is written as the
  // two characters \r.
  expected.insert(expected.find("not a value line\n") + 17, "Added=x\\ry\n");
  EXPECT_EQ(written, expected);
  EXPECT_EQ(registry.readValue(korvo, "Added"), "x\ry");
  // The file holds a\qb\\c: the unknown escape \q stays as it is, and the doubled backslash
  // becomes one.
  EXPECT_EQ(registry.readValue("HKEY_LOCAL_MACHINE\\SOFTWARE\\Korvo\\Other", "Escaped"),
            "a\\qb\\c");
  // Values under a key line that is not well formed belong to no key, never to the one before.
  EXPECT_EQ(registry.valueNames(korvo), (std::vector<HString>{"Profile path", "Added"}));
  EXPECT_FALSE(registry.findValue(korvo, "Under blank"));
  EXPECT_FALSE(registry.findValue(korvo, "Under open"));
  EXPECT_FALSE(registry.findValue("HKEY_LOCAL_MACHINE", "orphan"));
}

TEST_F(RegistryTest, AFileThatCannotBeReadIsAnErrorAndIsNotReplaced) {
  std::filesystem::create_directories(root_ / "config" / "kyt");
  // Opening a FIFO for reading normally blocks until a writer comes, so a plain open would hang
  // here.
  ASSERT_EQ(mkfifo(file_.c_str(), 0600), 0);
  winsys::Registry fifo(file_.c_str());
  EXPECT_THROW(fifo.findValue(korvo, "Profile path"), HAccessError); // and does not hang
  // A write has to keep the existing lines, so it fails as well when they cannot be read.
  EXPECT_THROW(fifo.writeValue(korvo, "Profile path", "x"), HAccessError);
  struct stat st {};
  ASSERT_EQ(lstat(file_.c_str(), &st), 0);
  // Still the FIFO: no regular file was moved into its place.
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
  std::filesystem::remove(file_);

  if (!testkit::canSwitchUser())
    GTEST_SKIP() << "only root can run the check as a user who cannot read the file";
  winsys::Registry registry(file_.c_str());
  registry.writeValue(korvo, "Profile path", "/home/u/kyt");
  // Opens the way for the other user down to a writable directory, so that only the file's own
  // mode stands against him. Replacing the file by a rename would be possible there, so the
  // refusal must come from the failed read.
  chmod(root_.c_str(), 0755);
  chmod((root_ / "config").c_str(), 0777);
  chmod((root_ / "config" / "kyt").c_str(), 0777);
  std::string file = file_;
  EXPECT_TRUE(testkit::holdsAsOtherUser([file] {
    winsys::Registry other(file.c_str());
    try {
      other.writeValue(korvo, "Added", "x");
    } catch (const HAccessError& e) {
      return std::string(e.what()).find("Permission denied") != std::string::npos;
    }
    return false;
  }));
  // The refused write left the owner's value as it was.
  EXPECT_EQ(registry.readValue(korvo, "Profile path"), "/home/u/kyt");
}
