/*
 * Runs the file functions against real files, links, FIFOs and directories made in a temporary
 * directory. Most tests walk a table of cases and compare the error code, a piece of the message
 * or both, so a change of wording in the library can fail them. Checks that need a second user run
 * only where testkit::canSwitchUser() allows it; elsewhere they are skipped and the rest of the
 * test still counts.
 */
#include <fileio/SafeFile.h>

#include <testkit/OtherUser.h>
#include <testkit/TempDir.h>

#include <gtest/gtest.h>

#include <fstream>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using fileio::FileError;

namespace {

// The temporary stream is closed at the end of its statement, so the content is on file before the
// mode changes. chmod sets the exact mode, which creation alone would not, as the umask takes bits
// away.
void writeFile(const std::string& path, const std::string& content, mode_t mode = 0600) {
  std::ofstream(path, std::ios::binary) << content;
  chmod(path.c_str(), mode);
}

// Gives the permission bits without the file type, and 0 when the path cannot be examined, so a
// missing file fails a comparison with 0600. lstat reports on a link itself.
mode_t modeOf(const std::string& path) {
  struct stat st {};
  return lstat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

} // namespace

TEST(SafeFile, ReaderRefusesHostileShapesWithoutBlocking) {
  testkit::TempDir dir;
  writeFile(dir.file("plain"), "a\r\nb\n");
  // 100 bytes are over the bound of 64 used in the table, and exactly at the bound of 100 used at
  // the end.
  writeFile(dir.file("large"), std::string(100, 'x'));
  ASSERT_EQ(mkfifo(dir.file("fifo").c_str(), 0600), 0);
  // A reader that missed the device type would never meet an end here.
  ASSERT_EQ(symlink("/dev/zero", dir.file("zero").c_str()), 0);
  // The target is never created, so following the link gives ENOENT, the same as the missing file.
  ASSERT_EQ(symlink(dir.file("gone").c_str(), dir.file("dangling").c_str()), 0);
  ASSERT_EQ(symlink(dir.file("plain").c_str(), dir.file("link").c_str()), 0);
  struct Case {
    const char* name;
    std::string path;
    fileio::Links links;
    int code;
    const char* says;
  } cases[] = {
      {"FIFO", dir.file("fifo"), fileio::Links::Follow, EINVAL, "is a FIFO, not a regular file"},
      {"link to /dev/zero", dir.file("zero"), fileio::Links::Follow, EINVAL,
       "is a character device"},
      {"dangling link", dir.file("dangling"), fileio::Links::Follow, ENOENT, "No such file"},
      {"missing file", dir.file("gone"), fileio::Links::Follow, ENOENT, "No such file"},
      {"directory", dir.path().string(), fileio::Links::Follow, EINVAL, "is a directory"},
      {"larger than the bound", dir.file("large"), fileio::Links::Follow, EFBIG,
       "larger than 64 bytes"},
      {"link where links are refused", dir.file("link"), fileio::Links::Refuse, ELOOP,
       "symbolic link"},
  };
  for (const Case& c : cases) {
    FileError error;
    EXPECT_FALSE(fileio::readRegularFile(c.path, 64, error, c.links)) << c.name;
    EXPECT_EQ(error.code, c.code) << c.name;
    EXPECT_NE(error.text.find(c.says), std::string::npos) << c.name << ": " << error.text;
    // rfind with position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(error.text.rfind(c.path, 0), 0u) << c.name << ": the text names the file";
  }
  FileError error;
  // The link refused in the table is followed by default, and the CR LF comes back unchanged
  // because the reader translates nothing.
  EXPECT_EQ(fileio::readRegularFile(dir.file("link"), 64, error), "a\r\nb\n");
  // A file of exactly limit bytes is accepted; only more is refused.
  EXPECT_EQ(fileio::readRegularFile(dir.file("large"), 100, error), std::string(100, 'x'));
}

TEST(SafeFile, UnreadableFileIsAnErrorForAnotherUser) {
  if (!testkit::canSwitchUser()) GTEST_SKIP() << "only root can run a check as another user";
  testkit::TempDir dir;
  // Others need search permission on the directory; without it EACCES could come from there
  // instead of from the file's own 0600.
  chmod(dir.path().c_str(), 0755);
  writeFile(dir.file("secret"), "value", 0600);
  EXPECT_TRUE(testkit::holdsAsOtherUser([&] {
    FileError error;
    return !fileio::readRegularFile(dir.file("secret"), fileio::kReadLimit, error) &&
           error.code == EACCES;
  }));
}

// The same link gives two codes: ELOOP from O_NOFOLLOW for Truncate and Append, but EEXIST for
// CreateNew, because O_EXCL refuses whatever already has the name. The FIFO case would hang if the
// open were blocking.
TEST(SafeFile, PrivateFilesAreCreated0600AndNeverThroughALink) {
  testkit::TempDir dir;
  writeFile(dir.file("target"), "keep");
  ASSERT_EQ(symlink(dir.file("target").c_str(), dir.file("link").c_str()), 0);
  ASSERT_EQ(mkfifo(dir.file("fifo").c_str(), 0600), 0);
  writeFile(dir.file("foreign"), "keep");
  bool root = testkit::canSwitchUser();
  // Only root can give a file away, so without root the file stays this user's and the ownership
  // check below is left out.
  if (root) {
    ASSERT_EQ(chown(dir.file("foreign").c_str(), testkit::kOtherUser, testkit::kOtherUser), 0);
  }
  struct Case {
    const char* name;
    std::string path;
    fileio::WriteMode mode;
    int code;
  } cases[] = {
      {"link truncated", dir.file("link"), fileio::WriteMode::Truncate, ELOOP},
      {"link appended to", dir.file("link"), fileio::WriteMode::Append, ELOOP},
      {"link as a new file", dir.file("link"), fileio::WriteMode::CreateNew, EEXIST},
      {"existing file as a new file", dir.file("target"), fileio::WriteMode::CreateNew, EEXIST},
      {"FIFO without a reader, at once", dir.file("fifo"), fileio::WriteMode::Append, ENXIO},
  };
  for (const Case& c : cases) {
    FileError error;
    EXPECT_EQ(fileio::openPrivateFile(c.path, c.mode, error), -1) << c.name;
    EXPECT_EQ(error.code, c.code) << c.name << ": " << error.text;
  }
  if (root) {
    FileError error;
    EXPECT_EQ(fileio::openPrivateFile(dir.file("foreign"), fileio::WriteMode::Truncate, error), -1);
    EXPECT_NE(error.text.find("belongs to another user"), std::string::npos) << error.text;
  }
  // The target must have kept its content through all refused opens, above all the Truncate
  // through the link.
  std::ifstream kept(dir.file("target"));
  std::string content((std::istreambuf_iterator<char>(kept)), {});
  EXPECT_EQ(content, "keep");

  // Each mode gets a name of its own, new0 to new2, so all three have to create their file.
  for (fileio::WriteMode mode :
       {fileio::WriteMode::CreateNew, fileio::WriteMode::Truncate, fileio::WriteMode::Append}) {
    std::string path = dir.file("new" + std::to_string(static_cast<int>(mode)));
    FileError error;
    std::FILE* out = fileio::openPrivateStream(path, mode, error);
    ASSERT_NE(out, nullptr) << error.text;
    std::fputs("line\n", out);
    std::fclose(out);
    EXPECT_EQ(modeOf(path), 0600u);
  }
}

TEST(SafeFile, PrivateDirectoryMustBeThisUsersOwnAndClosed) {
  testkit::TempDir dir;
  mkdir(dir.file("open").c_str(), 0700);
  // chmod is needed because the umask would usually take the write bits out of a mode given to
  // mkdir.
  chmod(dir.file("open").c_str(), 0777);
  mkdir(dir.file("elsewhere").c_str(), 0700);
  // The directory behind the link is this user's and has mode 0700, so the link itself is the only
  // ground for refusal.
  ASSERT_EQ(symlink(dir.file("elsewhere").c_str(), dir.file("link").c_str()), 0);
  writeFile(dir.file("file"), "");
  struct Case {
    const char* name;
    std::string path;
    const char* says;
  } cases[] = {
      {"writable by others", dir.file("open"), "can be written by other users"},
      {"link to a directory", dir.file("link"), "is a symbolic link"},
      {"regular file", dir.file("file"), "not a directory"},
  };
  for (const Case& c : cases) {
    FileError error;
    // All three paths exist, so mkdir fails with EEXIST and the refusal has to come from the check
    // after it.
    EXPECT_FALSE(fileio::ensurePrivateDirectory(c.path, error)) << c.name;
    EXPECT_NE(error.text.find(c.says), std::string::npos) << c.name << ": " << error.text;
  }
  if (testkit::canSwitchUser()) {
    mkdir(dir.file("foreign").c_str(), 0700);
    ASSERT_EQ(chown(dir.file("foreign").c_str(), testkit::kOtherUser, testkit::kOtherUser), 0);
    FileError error;
    EXPECT_FALSE(fileio::checkPrivateDirectory(dir.file("foreign"), error));
    EXPECT_NE(error.text.find("belongs to another user"), std::string::npos) << error.text;
  }
  FileError error;
  // The trailing slash must be dropped, and the new directory must pass the same check as an
  // existing one.
  EXPECT_TRUE(fileio::ensurePrivateDirectory(dir.file("made/"), error)) << error.text;
  EXPECT_EQ(modeOf(dir.file("made")), 0700u);
}

TEST(SafeFile, PluginsComeOnlyFromClosedDirectoriesAsClosedFiles) {
  testkit::TempDir dir;
  std::string lib = dir.file("lib");
  std::string open = dir.file("open");
  mkdir(lib.c_str(), 0755);
  mkdir(open.c_str(), 0755);
  chmod(open.c_str(), 0777);
  // The plug-ins are empty files: the check looks at place, type, owner and mode, never at the
  // content.
  writeFile(lib + "/good.so", "", 0755);
  writeFile(lib + "/writable.so", "", 0755);
  chmod((lib + "/writable.so").c_str(), 0777);
  writeFile(open + "/any.so", "", 0755);
  // Owner and mode of this file are acceptable, so out.so can be refused only for leading out of
  // lib.
  writeFile(dir.file("outside.so"), "", 0755);
  ASSERT_EQ(symlink((lib + "/good.so").c_str(), (lib + "/inside.so").c_str()), 0);
  ASSERT_EQ(symlink(dir.file("outside.so").c_str(), (lib + "/out.so").c_str()), 0);
  struct Case {
    const char* name;
    std::string path;
    const char* says; // null: loadable
  } cases[] = {
      {"plain plug-in", lib + "/good.so", nullptr},
      {"link inside its directory", lib + "/inside.so", nullptr},
      {"link out of its directory", lib + "/out.so", "is a link out of its directory"},
      {"file writable by others", lib + "/writable.so", "can be written by other users"},
      {"directory writable by others", open + "/any.so", "can be written by other users"},
      {"relative path", "lib/good.so", "is not an absolute path"},
      {"missing file", lib + "/none.so", "No such file"},
  };
  for (const Case& c : cases) {
    FileError error;
    // Without an expected message the check must succeed; with one it must fail.
    EXPECT_EQ(fileio::checkPluginFile(c.path, error), c.says == nullptr)
        << c.name << ": " << error.text;
    if (c.says) {
      EXPECT_NE(error.text.find(c.says), std::string::npos) << c.name << ": " << error.text;
    }
  }
}
