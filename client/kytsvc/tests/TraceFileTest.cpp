// The trace file check of the command line, the logon window and the profile window: a file
// that can be read or made passes, and checking never empties a file that is there.
#include <kytsvc/TraceFile.h>

#include <gtest/gtest.h>
#include <testkit/TempDir.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

// A file that can't be opened yields an empty string, not an error, so the comparison with the
// expected text fails.
std::string contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The stream is a temporary, closed at the end of the statement, so the text is in the file before
// the check opens it.
void write(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

TEST(TraceFile, AnExistingFilePassesAndKeepsWhatItHolds) {
  testkit::TempDir dir;
  const std::string path = dir.file("client.trc");
  write(path, "earlier trace\n");
  EXPECT_TRUE(kytsvc::canOpenOrCreate(HString(path.c_str())));
  EXPECT_EQ(contents(path), "earlier trace\n");
}

TEST(TraceFile, AFileThatCanOnlyBeWrittenIsNotEmptied) {
  testkit::TempDir dir;
  const std::string path = dir.file("client.trc");
  write(path, "earlier trace\n");
  // Without the read right the check has to get by with opening for write, where truncating would
  // lose the text.
  std::filesystem::permissions(path, std::filesystem::perms::owner_write);
  EXPECT_TRUE(kytsvc::canOpenOrCreate(HString(path.c_str())));
  // The read right must be back before contents() runs, or it would return an empty string.
  std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  EXPECT_EQ(contents(path), "earlier trace\n");
}

TEST(TraceFile, AMissingFileIsMadeEmpty) {
  testkit::TempDir dir;
  const std::string path = dir.file("new.trc");
  EXPECT_TRUE(kytsvc::canOpenOrCreate(HString(path.c_str())));
  EXPECT_TRUE(std::filesystem::exists(path));
  EXPECT_EQ(std::filesystem::file_size(path), 0u);
}

TEST(TraceFile, AFileInAMissingDirectoryIsRefused) {
  testkit::TempDir dir;
  const std::string path = dir.file("missing/client.trc");
  EXPECT_FALSE(kytsvc::canOpenOrCreate(HString(path.c_str())));
  // The refusal must not leave the directory behind either.
  EXPECT_FALSE(std::filesystem::exists(dir.file("missing")));
}

} // namespace
