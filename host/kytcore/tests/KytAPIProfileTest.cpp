// The profile store on real files: lazy loading, the merged write-back, its failures, and two
// processes writing one file.
#include <kytcore/KytAPIException.h>
#include <kytcore/KytAPIProfile.h>

#include <halden/HException.h>

#include <testkit/OtherUser.h>
#include <testkit/TempDir.h>

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Records the error ids and texts of the exceptions the class library logs.
class LoggedIds : public HException::TraceFn {
public:
  // Loose text pieces carry no exception object, so they are dropped. Only logData feeds the two
  // lists.
  void write(const char*) override {}
  void logData(HException& exception) override {
    ids.push_back(exception.errorId());
    texts.push_back(exception.text());
  }
  // logData appends to both lists, but some tests clear just one of them, so an index in ids need
  // not match the same index in texts.
  std::vector<unsigned long> ids;
  std::vector<std::string> texts;
};

// Gives each test its own directory and profile path, and collects what the library logs while the
// test runs. The path is not created here, so a test that needs an existing profile calls write
// first.
class ProfileTest : public ::testing::Test {
protected:
  // The trace function is one setting for the whole library. The old one is kept and put back in
  // TearDown, otherwise the library would go on holding a pointer to a LoggedIds that dies with
  // the fixture.
  void SetUp() override { previous_ = HException::setTraceFunction(&logged); }
  void TearDown() override { HException::setTraceFunction(previous_); }

  void write(const std::string& content) const {
    // Binary mode keeps the CR LF pairs exactly as the tests spell them, and trunc replaces the
    // earlier content instead of adding to it.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
  }
  std::string read() const {
    // A missing file reads as "", just like an empty one, so a test that cares about the
    // difference has to check for existence as well.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
  }
  // Shows whether a temporary file or copy was left beside the profile. The directory iterator
  // gives no fixed order, so callers compare against a single name or look only at the count.
  std::vector<std::string> entries() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
      names.push_back(entry.path().filename());
    return names;
  }

  // Must stay above path: members are initialized in declaration order and the initializer of path
  // calls dir.file.
  testkit::TempDir dir;
  std::string path = dir.file("user.prf");
  LoggedIds logged;

private:
  HException::TraceFn* previous_ = nullptr;
};

// Runs body in a child process and returns its exit status; the child never returns.
template <class Body>
int inChild(Body&& body) {
  // The child starts with a copy of the parent's memory, including open profiles and the fixture.
  // What the body changes there is not seen by the parent, so results come back only through files
  // and the exit status.
  pid_t pid = fork();
  if (pid == 0) {
    int status = 1;
    try {
      status = body();
    } catch (...) {
      // Marks an exception that escaped the body. The bodies in this file return only small
      // numbers of their own, so 99 cannot be mistaken for one of them.
      status = 99;
    }
    // Ends the child without running destructors or exit handlers and without going back into the
    // test runner. Returning instead would run the remaining tests twice and destroy the parent's
    // fixture objects in the child too.
    _exit(status);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  // A child killed by a signal is reported as 128 plus the signal number, so signal 9 gives 137
  // and cannot look like success.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Expects body to raise the numbered profile failure id.
template <class Body>
void expectNumbered(unsigned long id, Body&& body) {
  // Only HAccessError is caught. An exception of another type leaves this helper and fails the
  // test through gtest.
  try {
    body();
    ADD_FAILURE() << "no exception for " << id;
  } catch (const HAccessError& e) {
    EXPECT_EQ(e.errorId(), id);
    // Compares the characters of the group name, not the pointers. Together with the id this tells
    // a numbered profile failure from a plain not-found error, which carries id 0 and an empty
    // group.
    EXPECT_STREQ(e.errorCodeGroup(), KytAPIBasicError::BasicErr);
    EXPECT_FALSE(e.isRecoverable());
  }
}

TEST_F(ProfileTest, ReadOnlyNeedsTheFileAndWritableCreatesItPrivate) {
  // The second constructor argument selects the mode: 0 opens an existing file for reading, 1
  // makes the profile writable and creates the file when it is missing.
  expectNumbered(KytAPIBasicError::ProfileNotFound, [&] { KytAPIProfile(HString(path), 0); });
  // The failed read-only open must not leave a file behind, or the writable open below would find
  // one instead of creating it.
  EXPECT_FALSE(std::filesystem::exists(path));
  { KytAPIProfile profile(HString(path), 1); }
  struct stat st;
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  // The mask removes the file type bits that st_mode also holds, leaving just the permissions to
  // compare.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_EQ(read(), "");
  EXPECT_EQ(KytAPIProfile::validate(HString(path), 0), HString(path));
}

TEST_F(ProfileTest, WritableProfileInAMissingDirectoryCannotBeCreated) {
  // A writable open creates the file but not the directories above it, and reports this as
  // ProfileOpenErr rather than ProfileNotFound.
  expectNumbered(KytAPIBasicError::ProfileOpenErr,
                 [&] { KytAPIProfile(HString(dir.file("none/user.prf")), 1); });
}

// What stands at the profile's path but cannot be read as a file is refused and left as it is:
// a directory, which binds root too, and a file without read permission, which binds others.
TEST_F(ProfileTest, UnreadableExistingFileIsNotEmptied) {
  std::filesystem::create_directory(path);
  std::ofstream(path + "/kept") << "A((k v))\r\n";
  expectNumbered(KytAPIBasicError::ProfileOpenErr, [&] { KytAPIProfile(HString(path), 1); });
  ASSERT_TRUE(std::filesystem::is_directory(path));
  // The line is 8 characters plus CR LF, so 10 bytes show that the file inside the directory is
  // untouched.
  EXPECT_EQ(std::filesystem::file_size(path + "/kept"), 10u);
  std::filesystem::remove_all(path);

  // Root may read a file whatever its permission bits say, so the open below would succeed and the
  // expectation would fail.
  if (geteuid() == 0) return;
  write("A((k v))\r\n");
  // Write permission without read permission is the risky mix: the file could be opened for
  // writing and emptied although its content was never seen.
  chmod(path.c_str(), 0200);
  expectNumbered(KytAPIBasicError::ProfileOpenErr, [&] { KytAPIProfile(HString(path), 1); });
  // Read permission has to return before the check, since read() gives "" for a file it cannot
  // open.
  chmod(path.c_str(), 0600);
  EXPECT_EQ(read(), "A((k v))\r\n");
}

TEST_F(ProfileTest, FileUnreadableForAnotherUserIsNotEmptied) {
  if (!testkit::canSwitchUser())
    GTEST_SKIP() << "only root can run the check as a user who cannot read the file";
  write("A((k v))\r\n");
  chmod(path.c_str(), 0600);
  // Lets the other user enter the directory and even create files in it, so that the mode of the
  // profile itself is the only thing that stops the read.
  chmod(dir.path().c_str(), 0777);
  // The lambda takes a copy of the path and so does not depend on the fixture object.
  std::string file = path;
  EXPECT_TRUE(testkit::holdsAsOtherUser([file] {
    try {
      KytAPIProfile profile(HString(file), 1);
    } catch (const HAccessError& e) {
      // True only for the expected id. A constructor that succeeds falls through to the false
      // below, and the outcome is handed back as a bool for the caller to check.
      return e.errorId() == KytAPIBasicError::ProfileOpenErr;
    }
    return false;
  }));
  EXPECT_EQ(read(), "A((k v))\r\n");
}

TEST_F(ProfileTest, AFifoOrADeviceIsNoProfileAndIsNotWaitedFor) {
  // A blocking open of a FIFO for reading waits until someone opens it for writing. Nobody does
  // here, so such an open would hang the test.
  ASSERT_EQ(mkfifo(dir.file("fifo.prf").c_str(), 0600), 0);
  // Reading /dev/zero never reaches an end, so a loader that trusted the name and read to the end
  // of the file would not return.
  ASSERT_EQ(symlink("/dev/zero", dir.file("zero.prf").c_str()), 0);
  for (const char* file : {"fifo.prf", "zero.prf"}) {
    HString name(dir.file(file));
    // Both modes answer as they do for a path that cannot serve as a file: read-only says not
    // found, writable says it cannot open.
    expectNumbered(KytAPIBasicError::ProfileNotFound, [&] { KytAPIProfile(name, 0); });
    expectNumbered(KytAPIBasicError::ProfileOpenErr, [&] { KytAPIProfile(name, 1); });
  }
}

TEST_F(ProfileTest, UnsupportedOperationsFail) {
  write("");
  KytAPIProfile profile(HString(path), 0);
  expectNumbered(KytAPIBasicError::ProfileFunction, [&] { profile.numberOfApplications(); });
  expectNumbered(KytAPIBasicError::ProfileFunction,
                 [&] { profile.applicationOrKeyAt(KytAPIProfile::Cursor()); });
  // The copy constructor can be called but raises, so code that passes a profile by value compiles
  // and then fails at run time.
  expectNumbered(KytAPIBasicError::ProfileFunction, [&] { KytAPIProfile copy(profile); });
}

TEST_F(ProfileTest, MissingApplicationOrKeyIsInvalid) {
  write("");
  KytAPIProfile profile(HString(path), 0);
  // No default application has been set, so a null application names nothing. That is
  // ProfileInvalid, a different failure from naming an application the file does not have.
  expectNumbered(KytAPIBasicError::ProfileInvalid, [&] { profile.elementWithKey("k", nullptr); });
  expectNumbered(KytAPIBasicError::ProfileInvalid, [&] { profile.elementWithKey(nullptr, "A"); });
  // An empty application name counts as a missing one, in queries as well as in the change below.
  expectNumbered(KytAPIBasicError::ProfileInvalid, [&] { profile.containsApplication(""); });
  expectNumbered(KytAPIBasicError::ProfileInvalid,
                 [&] { profile.addOrReplaceElementWithKey("k", 1L, ""); });
}

TEST_F(ProfileTest, NotFoundErrorsNameTheApplicationOrKey) {
  write("A((k v))\r\n");
  KytAPIProfile profile(HString(path), 0);
  // Makes a null application mean A, so the first two cases must give the same text whether A is
  // named or implied.
  profile.setDefaultApplicationName("A");
  struct Case {
    const char* key;
    const char* application;
    const char* text;
  } cases[] = {{"x", nullptr, "Key \"x\" not found."},
               {"x", "A", "Key \"x\" not found."},
               {"k", "Z", "Application \"Z\" not found."}};
  for (const Case& c : cases) {
    try {
      profile.elementWithKey(c.key, c.application);
      ADD_FAILURE() << c.text;
    } catch (const HAccessError& e) {
      EXPECT_STREQ(e.text(0), c.text);
      // Id 0 and the empty group set a name that was not found apart from the numbered failures,
      // which callers can recognise by id.
      EXPECT_EQ(e.errorId(), 0u);
      EXPECT_STREQ(e.errorCodeGroup(), "");
    }
  }
  // The failed lookups must not disturb the default application or its loaded keys.
  EXPECT_EQ(profile.elementWithKey("k", nullptr), "v");
}

// A key that is not set is answered as such and logs nothing; a lookup that expects the key
// still raises, and its failure is logged.
TEST_F(ProfileTest, AKeyNotSetIsAnsweredWithoutARecordWhereItIsExpected) {
  write("A((k v) (empty \"\"))\r\n");
  KytAPIProfile profile(HString(path), 0);
  profile.setDefaultApplicationName("A");
  struct Case {
    const char* key;
    const char* application;
    // nullopt means not set. An empty HString is a real value, as for the key written with "" in
    // the file, and the two must not be confused.
    std::optional<HString> value;
  } cases[] = {{"k", nullptr, HString("v")},     {"k", "A", HString("v")},
               {"empty", nullptr, HString("")},  {"x", nullptr, std::nullopt},
               {"x", "A", std::nullopt},         {"k", "Z", std::nullopt}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " of " + (c.application ? c.application : "the default"));
    EXPECT_EQ(profile.valueWithKey(c.key, c.application), c.value);
  }
  // gtest evaluates the streamed part only when the check fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(logged.texts.empty()) << logged.texts.front();
  // A null key is a wrong call rather than a key that is not set, so even valueWithKey raises for
  // it.
  expectNumbered(KytAPIBasicError::ProfileInvalid, [&] { profile.valueWithKey(nullptr, "A"); });
  // Removes whatever the invalid call logged, so that the exact comparison below covers the single
  // failed lookup.
  logged.texts.clear();
  EXPECT_THROW(profile.elementWithKey("x", nullptr), HAccessError);
  EXPECT_EQ(logged.texts, std::vector<std::string>{"Key \"x\" not found."});
}

TEST_F(ProfileTest, FirstLineOfANameCountsAndNamesMatchExactly) {
  write("ABC((k abc))\r\nAB((k ab))\r\nAB((k second))\r\nab((k lower))\r\n");
  KytAPIProfile profile(HString(path), 0);
  // ABC stands before AB in the file, so a match by prefix would give "abc". The second AB line is
  // ignored, so "second" is not returned either.
  EXPECT_EQ(profile.elementWithKey("k", "AB"), "ab");
  EXPECT_EQ(profile.elementWithKey("k", "ABC"), "abc");
  EXPECT_EQ(profile.elementWithKey("k", "ab"), "lower");
  // Three of the lines begin with A, yet none of them is named exactly A.
  EXPECT_EQ(profile.containsApplication("A"), 0);
}

TEST_F(ProfileTest, IntegersReadAsStrtolAndLongValuesAsDecimalText) {
  write("N((a 12abc) (b abc) (c \" -7\") (d 99999999999) (e -99999999999))\r\n");
  KytAPIProfile profile(HString(path), 1);
  profile.setDefaultApplicationName("N");
  // As with strtol, the number ends at the first character that does not fit: 12abc gives 12, abc
  // gives 0, and the leading space before -7 is skipped.
  EXPECT_EQ(profile.integerWithKey("a", nullptr), 12);
  EXPECT_EQ(profile.integerWithKey("b", nullptr), 0);
  EXPECT_EQ(profile.integerWithKey("c", nullptr), -7);
  // The value would fit a 64-bit long. The result is held to the 32-bit range all the same, at the
  // upper bound here and at the lower bound for e.
  EXPECT_EQ(profile.integerWithKey("d", nullptr), 2147483647L);
  EXPECT_EQ(profile.integerWithKey("e", "N"), -2147483648L);
  profile.addOrReplaceElementWithKey("f", -5L, nullptr);
  EXPECT_EQ(profile.elementWithKey("f", nullptr), "-5");
}

TEST_F(ProfileTest, NewDefaultApplicationIsWrittenOnceItHasAKey) {
  write("Other((x 1))\r\n");
  // Opens the file to others, so the 0600 checked at the end has to come from the write-back.
  chmod(path.c_str(), 0644);
  {
    KytAPIProfile profile(HString(path), 1);
    profile.setDefaultApplicationName("New");
    // A default application that is not in the file can be set and has no keys. It does not count
    // as contained until it gets its first one.
    EXPECT_EQ(profile.numberOfKeys(nullptr), 0u);
    EXPECT_EQ(profile.containsApplication("New"), 0);
    profile.addOrReplaceElementWithKey("Title", HString("a b"), nullptr);
    profile.addOrReplaceElementWithKey("Count", 5L, nullptr);
    EXPECT_EQ(profile.containsApplication("New"), 1);
    EXPECT_EQ(profile.containsKeyName("Count", nullptr), 1);
    EXPECT_EQ(profile.numberOfKeys("New"), 2u);
  }
  // Count comes before Title although it was added later, so the keys are written in name order.
  // The value with a space is quoted, and the application that was changed stands before the one
  // carried over.
  EXPECT_EQ(read(), "New((Count 5) (Title \"a b\"))\r\nOther((x 1))\r\n");
  struct stat st;
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(ProfileTest, SwitchingTheDefaultKeepsTheKeysOfTheFirst) {
  {
    KytAPIProfile profile(HString(path), 1);
    profile.setDefaultApplicationName("A");
    profile.addOrReplaceElementWithKey("k", HString("1"), nullptr);
    profile.setDefaultApplicationName("B");
    profile.addOrReplaceElementWithKey("k", HString("2"), nullptr);
    profile.addOrReplaceElementWithKey("k", HString("3"), "C");
    // Changing the default does not drop A, whose unsaved key is still answered from memory and is
    // written with the others.
    EXPECT_EQ(profile.elementWithKey("k", "A"), "1");
  }
  EXPECT_EQ(read(), "A((k 1))\r\nB((k 2))\r\nC((k 3))\r\n");
}

TEST_F(ProfileTest, DeletingAnApplicationOrItsLastKeyLeavesItsLine) {
  write("A((a 1) (b 2))\r\nD((k v))\r\nE((k v))\r\n");
  {
    KytAPIProfile profile(HString(path), 1);
    profile.deleteElementWithApplication("D");
    EXPECT_EQ(profile.containsApplication("D"), 1); // forgotten, so loaded again from the file
    // The check above loaded D again, and a held application would be written back. Forgetting it
    // once more leaves its line to be carried over from the file.
    profile.deleteElementWithApplication("D");
    // E is left without keys and so gets no line of its own at write-back. The line in the file
    // therefore stays, and the key is there again at the next load.
    profile.deleteElementWithKey("k", "E");
    profile.setDefaultApplicationName("A");
    // A still has the key b, so its line is replaced and the deletion does reach the file.
    profile.deleteElementWithKey("a", nullptr);
  }
  EXPECT_EQ(read(), "A((b 2))\r\nD((k v))\r\nE((k v))\r\n");
}

TEST_F(ProfileTest, WriteBackPutsHeldApplicationsFirstAndDropsWhatIsNoApplication) {
  write(
      "C((k c))\r\n"
      "# a comment\r\n"
      "\r\n"
      "(no name)\r\n"
      "A((v x<CRLF_INDICATION_PLACEHOLDER>y))\r\n"
      "B((k b))\r\n"
      "A((v second))\r\n"
      "Z((k z))\n");
  {
    KytAPIProfile profile(HString(path), 1);
    // A lookup is enough to make B a held application. It moves to the top although nothing in it
    // was changed.
    EXPECT_EQ(profile.elementWithKey("k", "B"), "b");
  }
  // Behind the held B, the others come in name order, not file order: A stands before C. Only the
  // first A line survives, the comment, the blank line and the nameless line are gone, and the
  // line of Z now ends in CR LF.
  EXPECT_EQ(read(),
            "B((k b))\r\n"
            "A((v x<CRLF_INDICATION_PLACEHOLDER>y))\r\n"
            "C((k c))\r\n"
            "Z((k z))\r\n");
}

TEST_F(ProfileTest, LineEndsAndReservedWordsInValuesRoundTripThroughTheFile) {
  const char* values[] = {"a\r\nb", "a\nb", "a\rb", "\n", "LIST", "ROOT", "", "x \"y\" (z)", "<LF"};
  {
    KytAPIProfile profile(HString(path), 1);
    // The position in the array serves as the key, "0" to "8", so the check below can find each
    // value again.
    for (std::size_t i = 0; i < std::size(values); ++i)
      profile.addOrReplaceElementWithKey(std::to_string(i).c_str(), HString(values[i]), "V");
    // A second application behind V shows that no line end inside a value has split the line and
    // damaged what follows.
    profile.addOrReplaceElementWithKey("k", HString("w"), "W");
  }
  std::string content = read();
  // One line feed for each of the two applications: the line ends inside the values are stored in
  // another form, not as real ones.
  EXPECT_EQ(std::count(content.begin(), content.end(), '\n'), 2);
  // A new profile has to load from disk, so the values below cannot come from the memory of the
  // one that wrote them.
  KytAPIProfile profile(HString(path), 0);
  for (std::size_t i = 0; i < std::size(values); ++i)
    EXPECT_EQ(profile.elementWithKey(std::to_string(i).c_str(), "V"), values[i]) << i;
  EXPECT_EQ(profile.elementWithKey("k", "W"), "w");
}

TEST_F(ProfileTest, ReadOnlyProfileLeavesTheFileAlone) {
  const std::string content = "B((k 1))\r\n# comment\r\nA((k 2))\r\n";
  write(content);
  {
    KytAPIProfile profile(HString(path), 0);
    // A read-only profile accepts the change in memory. Neither flush nor the destructor writes
    // it, and neither raises.
    profile.addOrReplaceElementWithKey("k", HString("changed"), "A");
    profile.flush();
  }
  EXPECT_EQ(read(), content);
}

TEST_F(ProfileTest, BadLineIsLoggedAndSkippedAlone) {
  // B has a nested list in its first line, an unfinished second line and a good third. C has only
  // a line that does not read.
  write("A((k 1))\r\nB((k (1)))\r\nB(( k\r\nB((k 2))\r\nC((k (x)))\r\n");
  {
    KytAPIProfile profile(HString(path), 1);
    profile.addOrReplaceElementWithKey("k", HString("changed"), "A");
    // The lookup tries the lines of B in turn, passes over the two bad ones and takes the third.
    EXPECT_EQ(profile.elementWithKey("k", "B"), "2");
    EXPECT_EQ(std::count(logged.ids.begin(), logged.ids.end(), KytAPIBasicError::ProfileReadErr),
              2);
    // An application whose only line is unreadable is answered as not there. No exception is
    // raised.
    EXPECT_EQ(profile.containsApplication("C"), 0);
    EXPECT_EQ(profile.elementWithKey("k", "A"), "changed");
  }
  // The unreadable line of C is carried over as it was; the bad first lines of B are replaced.
  EXPECT_EQ(read(), "A((k changed))\r\nB((k 2))\r\nC((k (x)))\r\n");
}

// A file with lines that cannot be read and that write-back would drop is kept whole beside it,
// never over an earlier copy, and the log names the copy; a file that loses nothing has none.
TEST_F(ProfileTest, AFileWithLinesThatCannotBeReadIsKeptBesideItBeforeItIsWritten) {
  std::string random(4096, '\0');
  // A fixed start value gives the same bytes in every run, so a failure can be repeated.
  unsigned state = 141;
  for (char& c : random) {
    state = state * 1103515245u + 12345u;
    // The low bits of such a generator repeat after short cycles, so the byte is taken from bits
    // 16 to 23.
    c = static_cast<char>(state >> 16);
  }
  struct Case {
    const char* name;
    std::string content;
  } cases[] = {
      {"random bytes", random},
      {"a line of no application", "A((k 1))\r\nnot a setting\r\n"},
      {"keys of the application written that do not extract", "A((k 1))\r\nS(( k\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs a directory without copies from the one before, as the names of the copies
    // are part of the check.
    std::filesystem::remove_all(dir.path());
    std::filesystem::create_directories(dir.path());
    logged.texts.clear();
    // Changes only S. A line of A is therefore carried over from the file, while unreadable lines
    // of S give way to the new one.
    const auto writeS = [&] {
      KytAPIProfile profile(HString(path), 1);
      profile.addOrReplaceElementWithKey("k", HString("new"), "S");
      profile.flush();
    };
    write(c.content);
    writeS();
    const std::string copy = path + ".unreadable";
    std::ifstream kept(copy, std::ios::binary);
    // The copy is the entire old file, byte for byte, including the lines that could be read.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), c.content);
    EXPECT_EQ(std::filesystem::status(copy).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_NE(read().find("S((k new))\r\n"), std::string::npos);
    std::string all;
    for (const std::string& text : logged.texts) all += text + "\n";
    EXPECT_NE(all.find("The profile " + path + " holds lines that cannot be read; it is kept as "
                       "it was in " + copy),
              std::string::npos)
        << all;
    // Written again with nothing unreadable left: no copy more.
    writeS();
    EXPECT_FALSE(std::filesystem::exists(copy + ".1"));
    // Damaged again: the first copy stays, the second goes beside it.
    write(c.content);
    // The name ending in .unreadable is taken by now, so this copy goes to the same name with .1
    // added.
    writeS();
    std::ifstream first(copy, std::ios::binary), second(copy + ".1", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(first), {}), c.content);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(second), {}), c.content);
  }
  // Blank lines, applications that read and a line carried over as it was leave no copy.
  std::filesystem::remove_all(dir.path());
  std::filesystem::create_directories(dir.path());
  // The unfinished line of C needs no copy because nothing here holds C, so the line goes back as
  // it was. In the third case above a similar line belonged to S, which was being written, and
  // would have been lost.
  write("A((k 1))\r\n   \r\n\r\nB()\r\nC(( k\r\n");
  { KytAPIProfile(HString(path), 1).flush(); }
  EXPECT_EQ(entries(), std::vector<std::string>{"user.prf"});
}

// Fails the first load, as a lost lock directory or a read error would.
class FlakyProfile : public KytAPIProfile {
public:
  using KytAPIProfile::KytAPIProfile;
  KytAPIProfile& readApplFromFile(const HString& application) override {
    if (failures > 0) {
      --failures;
      // Raised before the base class does anything, so the application stays unloaded and a later
      // call can try again.
      throw HAccessError("disk gone");
    }
    return KytAPIProfile::readApplFromFile(application);
  }
  // Counts the loads still to fail. With 1 the second attempt reaches the file, with 2 the second
  // fails as well.
  int failures = 1;
};

TEST_F(ProfileTest, DefaultThatFailedToLoadIsLoadedBeforeItChanges) {
  write("A((a 1) (b 2))\r\n");
  {
    FlakyProfile profile(HString(path), 1);
    // Uses up the one failure without raising it: the name is set, but the keys of A are not
    // loaded.
    profile.setDefaultApplicationName("A");
    // Loads A first and then adds c. Adding to an unloaded A would write a line with c alone and
    // lose a and b.
    profile.addOrReplaceElementWithKey("c", HString("3"), nullptr);
  }
  EXPECT_EQ(read(), "A((a 1) (b 2) (c 3))\r\n");
  {
    FlakyProfile profile(HString(path), 1);
    profile.failures = 2;
    profile.setDefaultApplicationName("A");
    // The second failure meets the change itself, which is refused. The destructor then has no
    // partial A to write, and the file stays as it was.
    EXPECT_THROW(profile.addOrReplaceElementWithKey("d", HString("4"), nullptr), HAccessError);
  }
  EXPECT_EQ(read(), "A((a 1) (b 2) (c 3))\r\n");
}

TEST_F(ProfileTest, FlushReportsAFailedWriteBackAndTheDestructorOnlyLogsIt) {
  std::filesystem::create_directory(dir.path() / "sub");
  std::string inSub = dir.file("sub/user.prf");
  {
    KytAPIProfile profile(HString(inSub), 1);
    profile.addOrReplaceElementWithKey("k", HString("v"), "A");
    // Takes the directory away while the profile holds an unsaved change, so every later
    // write-back must fail.
    std::filesystem::remove_all(dir.path() / "sub");
    expectNumbered(KytAPIBasicError::ProfileOpenErr, [&] { profile.flush(); });
    // Forgets what flush logged. The single id compared below can then come only from the
    // destructor, which tries again and must not throw.
    logged.ids.clear();
  }
  EXPECT_EQ(logged.ids, std::vector<unsigned long>{KytAPIBasicError::ProfileOpenErr});
}

// The memory file of the process opens but every read of its first page fails, as a bad disk would.
TEST_F(ProfileTest, FileThatCannotBeReadIsNeitherLoadedNorWritten) {
  const char* unreadable = "/proc/self/mem";
  KytAPIProfile profile(unreadable, 1);
  // Operations pass the failure on with its id but, as every converted failure, without group.
  for (int add = 0; add < 2; ++add) {
    try {
      if (add)
        profile.addOrReplaceElementWithKey("k", 1L, "A");
      else
        profile.elementWithKey("k", "A");
      ADD_FAILURE() << "loaded";
    } catch (const HAccessError& e) {
      EXPECT_EQ(e.errorId(), KytAPIBasicError::ProfileReadErr);
    }
  }
  // Does not raise although the load fails. The failure appears with the change that follows.
  profile.setDefaultApplicationName("A");
  EXPECT_THROW(profile.addOrReplaceElementWithKey("k", 1L, nullptr), HAccessError);
  // flush raises the numbered error itself, so here the group is present, unlike in the loop
  // above.
  expectNumbered(KytAPIBasicError::ProfileReadErr, [&] { profile.flush(); });
}

TEST_F(ProfileTest, FullDiskLeavesTheOldFileWhole) {
  const std::string content = "A((k 1))\r\nB((k 2))\r\n";
  write(content);
  int status = inChild([&] {
    // Going over the file size limit sends SIGXFSZ, which ends the process by default. With the
    // signal ignored the write fails with an error instead, much as on a full disk.
    signal(SIGXFSZ, SIG_IGN);
    // Sixteen bytes are fewer than the 100-character value needs. The hard limit is lowered as
    // well, which an ordinary process cannot undo, so this is done in a child.
    struct rlimit limit = {16, 16};
    setrlimit(RLIMIT_FSIZE, &limit);
    KytAPIProfile profile(HString(path), 1);
    profile.addOrReplaceElementWithKey("k", HString(std::string(100, 'x')), "A");
    try {
      profile.flush();
    } catch (const HAccessError& e) {
      // Status 0 is the expected failure, 2 another id, and 3 below means that flush reported
      // nothing.
      return e.errorId() == KytAPIBasicError::ProfileWriteErr ? 0 : 2;
    }
    return 3;
  });
  EXPECT_EQ(status, 0);
  EXPECT_EQ(read(), content);
  // The failed write must also have removed its temporary file.
  EXPECT_EQ(entries(), std::vector<std::string>{"user.prf"});
}

// Dies where a crash between writing the new file and putting it in place would.
class CrashingProfile : public KytAPIProfile {
public:
  using KytAPIProfile::KytAPIProfile;

protected:
  // Reached only after the new content has been written. Status 0 thus proves that the write-back
  // got this far, as a flush that returned would end the child with 4.
  void replaceFile(const HString&, const HString&) override { _exit(0); }
};

TEST_F(ProfileTest, CrashBeforeTheRenameLeavesTheOldFileWhole) {
  const std::string content = "A((k 1))\r\nB((k 2))\r\n";
  write(content);
  int status = inChild([&] {
    CrashingProfile profile(HString(path), 1);
    profile.addOrReplaceElementWithKey("k", HString("new"), "A");
    profile.flush();
    return 4;
  });
  EXPECT_EQ(status, 0);
  EXPECT_EQ(read(), content);
  EXPECT_EQ(entries().size(), 2u); // the orphaned temporary file beside it
  {
    KytAPIProfile profile(HString(path), 1);
    profile.addOrReplaceElementWithKey("k", HString("3"), "C");
  }
  // The left-over temporary file does not hinder the next write-back, nor does its content find
  // its way into the profile.
  EXPECT_EQ(read(), "C((k 3))\r\nA((k 1))\r\nB((k 2))\r\n");
}

TEST_F(ProfileTest, WriteBackMergesWhatAnotherProcessWroteMeanwhile) {
  write("A((k 1))\r\nB((k 1))\r\n");
  {
    KytAPIProfile mine(HString(path), 1);
    mine.setDefaultApplicationName("A");
    // The change stays in the memory of this process while the child writes the same file.
    mine.addOrReplaceElementWithKey("k", HString("mine"), nullptr);
    // The child also has a copy of mine, but it ends through _exit, so that copy is not written
    // back there.
    int status = inChild([&] {
      KytAPIProfile theirs(HString(path), 1);
      theirs.addOrReplaceElementWithKey("k", HString("theirs"), "B");
      theirs.addOrReplaceElementWithKey("k", HString("new"), "N");
      theirs.flush();
      return 0;
    });
    ASSERT_EQ(status, 0);
  }
  // This profile held only A. B and N are taken from the file as it stood at write-back, not as it
  // was when the profile was opened.
  EXPECT_EQ(read(), "A((k mine))\r\nB((k theirs))\r\nN((k new))\r\n");
}

TEST_F(ProfileTest, TwoProcessesWritingAtOnceLoseNothing) {
  write("");
  constexpr int rounds = 25;
  auto worker = [&](const char* application) {
    // application is captured by value because the parameter is gone once worker has returned. The
    // other captures refer to things that outlive the closure.
    return [&, application] {
      for (int i = 1; i <= rounds; ++i) {
        KytAPIProfile profile(HString(path), 1);
        profile.setDefaultApplicationName(application);
        // In the first round the key does not exist yet, and integerWithKey would raise for it.
        long seen =
            profile.containsKeyName("n", nullptr) ? profile.integerWithKey("n", nullptr) : 0;
        // Each round opens a new profile and must find the number this process wrote last. A
        // smaller one would mean that the other process had put back an old state.
        if (seen != i - 1) return 1;
        profile.addOrReplaceElementWithKey("n", static_cast<long>(i), nullptr);
        profile.flush();
      }
      return 0;
    };
  };
  pid_t first = fork();
  // Started without waiting, so that P and Q run side by side. inChild waits only for Q, and P is
  // collected afterwards.
  if (first == 0) _exit(worker("P")());
  int second = inChild(worker("Q"));
  int status = 0;
  waitpid(first, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(second, 0);
  KytAPIProfile profile(HString(path), 0);
  EXPECT_EQ(profile.integerWithKey("n", "P"), rounds);
  EXPECT_EQ(profile.integerWithKey("n", "Q"), rounds);
}

} // namespace

namespace {

// Blank lines count: the line is the one an editor shows. A line of the name that does not read
// is passed over for the next one that does.
TEST_F(ProfileTest, AnApplicationKnowsItsLineInTheFileAndItsKeyNames) {
  // The lines an editor shows are 1 blank, 2 OTHER, 3 blank, 4 the broken MINE and 5 the good
  // MINE.
  write("\r\nOTHER((A 1))\r\n\r\nMINE(broken\r\nMINE((B 2) (A \"x\"))\r\n");
  KytAPIProfile profile(HString(path), 0);
  // Asking for the line does not load the application, so the answer is 0 until something such as
  // keyNames has read it.
  EXPECT_EQ(profile.lineOfApplication("MINE"), 0u) << "not read yet";
  // The names come sorted, though B stands before A in the file.
  EXPECT_EQ(profile.keyNames("MINE"), (std::vector<HString>{"A", "B"}));
  EXPECT_EQ(profile.lineOfApplication("MINE"), 5u);
  profile.setDefaultApplicationName("OTHER");
  EXPECT_EQ(profile.keyNames(nullptr), (std::vector<HString>{"A"}));
  EXPECT_EQ(profile.lineOfApplication(nullptr), 2u);
  EXPECT_TRUE(profile.keyNames("NONE").empty());
  EXPECT_EQ(profile.lineOfApplication("NONE"), 0u);
}

} // namespace
