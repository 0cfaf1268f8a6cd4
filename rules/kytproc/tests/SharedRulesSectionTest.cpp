// The shared rules section: its names, creating and attaching from other processes, its lifetime
// and the tables signature.
#include <kytproc/KytAPIMPUserExitAnchorList.h>
#include <kytproc/KytAPIMessageProcessing.h>
#include <kytproc/KytAPISharedRulesSection.h>
#include <kytproc/KytMPAPI.h>
#include <kytproc/KytAPIWorkingStorage.h>

#include <kytconn/KytAPIServer.h>
#include <kytconn/KytAPIUser.h>
#include <kytcore/KytAPIException.h>
#include <kytdata/MessageProcessing.h>
#include <kytprim/Environment.h>
#include <kytprim/Literals.h>

#include <halden/HResource.h>
#include <testkit/TempDir.h>
#include <testkit/WaitingChild.h>
#include <winsys/FileMapping.h>

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Names = KytAPISharedRulesSectionNames;

// Opens and ends the section through KytAPIWorkingStorage over a copy of the sample rules in a
// temporary directory. Loading is told from attaching by the signature seen: tests swap the file
// for a same-size copy with another signature, so the old signature must come from the section and
// the new one from the file. Other holders are separate processes, forked here or run by the
// testkit's waiting child. The open section is state of the whole process, so the fixture's
// TearDown ends one that a test leaves open.
std::string readBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The stream is a temporary, so the bytes are flushed and the file closed when the statement ends;
// the next line of a test can load the new content. A failed write is not reported here.
void writeBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Without KYT_TEST_BUILD_DIR the path is taken from the working directory:
// "./share/kyt/sample/TABLES/VOVIVIDU.QXB".
std::string sampleRulesPath() {
  const char* build = std::getenv("KYT_TEST_BUILD_DIR");
  return (std::filesystem::path(build ? build : ".") /
          "share/kyt/sample/TABLES/VOVIVIDU.QXB")
      .string();
}

// The signature of a rules file, loaded into a block of this process.
std::string signatureOfFile(const std::string& path) {
  std::filesystem::path p(path);
  // A length of 0 means the file could not be measured; the block is then empty and the check
  // below stops before its data is used.
  std::vector<char> block(KytAPIWorkingStorage::getLengthOfWorkingStorage(HString(path)));
  HString error;
  if (block.empty() || !KytAPIWorkingStorage::initializeWorkingStorage(
                           block.data(), long(block.size()), HString(p.parent_path().string()), "",
                           HString(p.filename().string()), error)) {
    // ASSERT macros need a void function, so this records a failure and returns an empty text, on
    // which SetUp stops.
    ADD_FAILURE() << "cannot load " << path << ": " << error.std();
    return {};
  }
  // The text is copied out first and the environment cleared while the block still exists, since
  // the block is freed on return.
  std::string signature = reinterpret_cast<CMessageProcessing*>(block.data())->signature().std();
  SEnvironment().clear();
  return signature;
}

// Runs body in a child process and gives back what it wrote; the child ends with _exit, so
// nothing of the test framework runs twice.
std::string inChild(const std::function<std::string()>& body) {
  int out[2];
  if (pipe(out) != 0) return "pipe failed";
  pid_t pid = fork();
  if (pid == 0) {
    close(out[0]);
    std::string text;
    // An exception must not unwind into the child's copy of the test runner. Its text goes through
    // the pipe instead and shows up in the parent's comparison.
    try {
      text = body();
    } catch (const std::exception& e) {
      text = std::string("exception: ") + e.what();
    }
    ssize_t ignored = write(out[1], text.data(), text.size());
    (void)ignored;
    _exit(0);
  }
  // The parent has to close its own write end, or the read loop below would never see the end of
  // the pipe.
  close(out[1]);
  std::string text;
  char buffer[256];
  // Reading to the end comes before waitpid: a child with more text than the pipe holds would
  // block in write while the parent waited for it to exit.
  for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) text.append(buffer, size_t(n));
  close(out[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  return text;
}

// What a process sees when it opens the section: result, whether it loaded, signature.
std::string openAndDescribe(const HString& dir, const HString& file) {
  void* address = nullptr;
  HString error;
  int rc = KytAPIWorkingStorage::initializeWorkingStorageInSharedMemory(dir, file, &address, error);
  // A refusal gives "0 " and the error text, so a failed comparison in the parent shows the
  // reason.
  if (rc != 1) return "0 " + error.std();
  std::string text = std::string("1 ") +
                     (KytAPIWorkingStorage::sharedSection()->loaded() ? "loaded " : "attached ") +
                     static_cast<CMessageProcessing*>(address)->signature().std();
  // The child ends with _exit, which runs no destructors, so it has to leave the section itself.
  // The description is built before this call because it reads from the view.
  KytAPIWorkingStorage::terminateWorkingStorageInSharedMemory(address, error);
  return text;
}

// Fixture with a rules file in a directory of its own. Section names derive from the directory, so
// tests in different directories do not meet in one section.
class SharedRulesSectionTest : public ::testing::Test {
protected:
  void SetUp() override {
    sample_ = readBytes(sampleRulesPath());
    ASSERT_FALSE(sample_.empty()) << "the build writes " << sampleRulesPath();
    writeBytes(rulesPath(), sample_);
    signature_ = signatureOfFile(rulesPath());
    ASSERT_FALSE(signature_.empty());
    // The same file with one letter of its signature changed: same size, other tables.
    other_ = sample_;
    auto at = other_.find(signature_);
    ASSERT_NE(at, std::string::npos);
    // The signature stands in the file as plain text, so it can be found and changed in place. A
    // final 'X' becomes 'Y' and any other letter becomes 'X', so the result differs whatever the
    // signature ends with.
    char& last = other_[at + signature_.size() - 1];
    last = last == 'X' ? 'Y' : 'X';
    otherSignature_ = signature_;
    otherSignature_.back() = last;
  }
  // A non-null address_ means the section is still open. A test that ends it by a direct call must
  // reset address_ itself.
  void TearDown() override {
    if (address_) KytAPIWorkingStorage::terminateWorkingStorageInSharedMemory(address_, error_);
  }

  std::string rulesPath() const { return dir_.file("VOVIVIDU.QXB"); }
  HString dir() const { return HString(dir_.path().string()); }
  // Needs an absolute directory: of() gives an empty optional for a relative one, which must not
  // be dereferenced.
  HString sectionName() const { return Names::of(dir(), "VOVIVIDU.QXB")->sectionName; }
  int openSection() {
    return KytAPIWorkingStorage::initializeWorkingStorageInSharedMemory(dir(), "VOVIVIDU.QXB",
                                                                        &address_, error_);
  }
  std::string signatureHere() const {
    return static_cast<CMessageProcessing*>(address_)->signature().std();
  }
  // Resetting address_ keeps TearDown from ending the same section twice.
  void closeSection() {
    KytAPIWorkingStorage::terminateWorkingStorageInSharedMemory(address_, error_);
    address_ = nullptr;
  }

  testkit::TempDir dir_;
  std::string sample_, other_, signature_, otherSignature_;
  void* address_ = nullptr;
  HString error_;
};

} // namespace

TEST(SharedRulesSectionNames, FromDrivesServersAndPosixPaths) {
  // Each row has the directory, then the expected key, base name and file path. For C:\rules the
  // colon goes and "kyt" follows the drive, giving C\kyt\rules\; separators turn into underscores
  // and the file name is added, giving C_kyt_rules_VOVIVIDU.QXB. POSIX keys start with "kyt"
  // instead, and a colon inside such a path is kept.
  struct Case {
    const char* dir;
    const char* key;
    const char* base;
    const char* path;
  } cases[] = {
      {"C:\\rules", "C\\kyt\\rules\\", "C_kyt_rules_VOVIVIDU.QXB", "C:\\rules\\VOVIVIDU.QXB"},
      {"C:\\rules\\", "C\\kyt\\rules\\", "C_kyt_rules_VOVIVIDU.QXB", "C:\\rules\\VOVIVIDU.QXB"},
      {"D:\\RULES\\TABLES\\", "D\\kyt\\RULES\\TABLES\\", "D_kyt_RULES_TABLES_VOVIVIDU.QXB",
       "D:\\RULES\\TABLES\\VOVIVIDU.QXB"},
      {"D:\\RULES\\TABLES", "D\\kyt\\RULES\\TABLES\\", "D_kyt_RULES_TABLES_VOVIVIDU.QXB",
       "D:\\RULES\\TABLES\\VOVIVIDU.QXB"},
      {"\\\\srv\\share\\rules", "srv\\kyt\\share\\rules\\", "srv_kyt_share_rules_VOVIVIDU.QXB",
       "\\\\srv\\share\\rules\\VOVIVIDU.QXB"},
      {"\\\\SRV1\\SHR\\TABLES\\", "SRV1\\kyt\\SHR\\TABLES\\", "SRV1_kyt_SHR_TABLES_VOVIVIDU.QXB",
       "\\\\SRV1\\SHR\\TABLES\\VOVIVIDU.QXB"},
      {"\\\\srv", "srv\\kyt\\", "srv_kyt_VOVIVIDU.QXB", "\\\\srv\\VOVIVIDU.QXB"},
      {"\\\\SRV1", "SRV1\\kyt\\", "SRV1_kyt_VOVIVIDU.QXB", "\\\\SRV1\\VOVIVIDU.QXB"},
      {"/a/b", "kyt/a/b/", "kyt_a_b_VOVIVIDU.QXB", "/a/b/VOVIVIDU.QXB"},
      {"/a/b/", "kyt/a/b/", "kyt_a_b_VOVIVIDU.QXB", "/a/b/VOVIVIDU.QXB"},
      {"/a//b\\", "kyt/a/b/", "kyt_a_b_VOVIVIDU.QXB", "/a/b/VOVIVIDU.QXB"},
      {"/opt/kyt\\TABLES\\", "kyt/opt/kyt/TABLES/", "kyt_opt_kyt_TABLES_VOVIVIDU.QXB",
       "/opt/kyt/TABLES/VOVIVIDU.QXB"},
      {"/", "kyt/", "kyt_VOVIVIDU.QXB", "/VOVIVIDU.QXB"},
      {"/opt/a:b", "kyt/opt/a:b/", "kyt_opt_a:b_VOVIVIDU.QXB", "/opt/a:b/VOVIVIDU.QXB"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dir);
    auto names = Names::of(c.dir, "VOVIVIDU.QXB");
    ASSERT_TRUE(names.has_value());
    EXPECT_EQ(names->key.std(), c.key);
    EXPECT_EQ(names->baseName.std(), c.base);
    EXPECT_EQ(names->sectionName.std(), std::string("_SHAREMEM_") + c.base);
    EXPECT_EQ(names->filePath.std(), c.path);
  }
  // None of these starts with a drive, a server or a slash. A relative directory depends on the
  // process's working directory, so it cannot name a section shared between processes.
  for (const char* relative : {"rules", "RULES\\TABLES", "", "a/b"})
    EXPECT_FALSE(Names::of(relative, "VOVIVIDU.QXB").has_value()) << relative;
}

TEST(SharedRulesSectionNames, ADirectoryWithoutAKeyFails) {
  // Starts non-null so that the check for nullptr proves the failing call wrote the result.
  void* address = reinterpret_cast<void*>(1);
  HString error;
  EXPECT_EQ(KytAPIWorkingStorage::initializeWorkingStorageInSharedMemory("RULES\\TABLES", "X.QXB",
                                                                         &address, error),
            0);
  EXPECT_EQ(address, nullptr);
  EXPECT_EQ(error.std(), getErrorMessage("kytmpap_", 1103, {"RULES\\TABLES"}).std());
  // The comparison above would also hold if the message text had no place for its parameter; this
  // makes sure the directory is really named.
  EXPECT_NE(error.std().find("RULES\\TABLES"), std::string::npos);
}

TEST(WorkingStorageLength, IsTheFileAndFiftySixBytes) {
  testkit::TempDir dir;
  writeBytes(dir.file("empty"), "");
  writeBytes(dir.file("ten"), "0123456789");
  // An empty file still needs 56 bytes and one of ten bytes 66, so 0 is free to mean failure, as
  // for the missing file and the directory below.
  EXPECT_EQ(KytAPIWorkingStorage::getLengthOfWorkingStorage(HString(dir.file("empty"))), 56u);
  EXPECT_EQ(KytAPIWorkingStorage::getLengthOfWorkingStorage(HString(dir.file("ten"))), 66u);
  EXPECT_EQ(KytAPIWorkingStorage::getLengthOfWorkingStorage(HString(dir.file("missing"))), 0u);
  EXPECT_EQ(KytAPIWorkingStorage::getLengthOfWorkingStorage(HString(dir.path().string())), 0u);
}

// A damaged file is refused where the section is loaded, naming the file and the first bad
// offset, and no section is left for another process to attach to.
TEST_F(SharedRulesSectionTest, ADamagedFileIsRefusedAndLeavesNoSection) {
  std::string damaged = sample_;
  // The root's category list reference, far behind the image.
  damaged[22 + 12] = 0;
  damaged[22 + 13] = 0;
  damaged[22 + 14] = 0;
  damaged[22 + 15] = 0x70;
  // Bytes 34 to 37 are now 00 00 00 70, low byte first 0x70000000. The offset in the expected
  // error is the first of them, 22 + 12 = 34.
  writeBytes(rulesPath(), damaged);
  EXPECT_EQ(openSection(), 0);
  EXPECT_EQ(address_, nullptr);
  EXPECT_EQ(error_, getErrorMessage("kytmp", 2132, {HString(rulesPath()), "34"}));
  writeBytes(rulesPath(), sample_);
  ASSERT_EQ(openSection(), 1) << error_;
  // Loaded, not attached: a section left by the refused attempt would have been attached to
  // instead.
  EXPECT_TRUE(KytAPIWorkingStorage::sharedSection()->loaded());
}

// The view is not taken from under a handle that still reads its rules from it.
TEST_F(SharedRulesSectionTest, EndingTheSectionWhileAHandleUsesItIsRefused) {
  ASSERT_EQ(openSection(), 1) << error_;
  auto* server = new KytAPIServer("", "");
  auto* handle = new KytAPIMessageProcessing(address_, server, new KytAPIUser(server),
                                             new KytAPIMPUserExitAnchorList);
  HString error;
  EXPECT_EQ(KytAPIWorkingStorage::terminateWorkingStorageInSharedMemory(address_, error), 0);
  EXPECT_EQ(error, getErrorMessage("kytmpap_", 1105, {"1"}));
  // Still mapped and readable.
  EXPECT_EQ(signatureHere(), signature_);
  // The handle has to go first; only then does the same terminate call succeed.
  KytMPAPIDestroy(handle);
  EXPECT_EQ(KytAPIWorkingStorage::terminateWorkingStorageInSharedMemory(address_, error), 1)
      << error;
  // The section was ended by a direct call, so TearDown must find no address.
  address_ = nullptr;
}

TEST_F(SharedRulesSectionTest, ASecondProcessAttachesWithoutReadingTheFile) {
  ASSERT_EQ(openSection(), 1) << error_.std();
  EXPECT_TRUE(KytAPIWorkingStorage::sharedSection()->loaded());
  EXPECT_EQ(signatureHere(), signature_);
  // Another file now: a process that read it would see the other signature.
  writeBytes(rulesPath(), other_);
  // The child is forked while this process has the section open and marked as loaded, yet must
  // report "attached": the flag has to describe the child's own opening, not the inherited one.
  EXPECT_EQ(inChild([&] { return openAndDescribe(dir(), "VOVIVIDU.QXB"); }),
            "1 attached " + signature_);
  // With and without the final separator it is the same section.
  EXPECT_EQ(inChild([&] { return openAndDescribe(dir() + "/", "VOVIVIDU.QXB"); }),
            "1 attached " + signature_);

  // The last process leaving removes it; the next one loads the changed file.
  closeSection();
  // The child's leaving did not count for this process, which was the last holder until
  // closeSection.
  EXPECT_FALSE(winsys::FileMapping::exists(sectionName()));
  EXPECT_EQ(inChild([&] { return openAndDescribe(dir(), "VOVIVIDU.QXB"); }),
            "1 loaded " + otherSignature_);
  EXPECT_FALSE(winsys::FileMapping::exists(sectionName()));
}

TEST_F(SharedRulesSectionTest, TerminateThenInitialiseAttachesWhileAnotherProcessHoldsIt) {
  // Both functions of the holder use these variables, so the section is ended at the address where
  // it was opened. They are declared before the holder and so outlive it.
  void* address = nullptr;
  HString childError;
  testkit::WaitingChild holder(
      [&] {
        return KytAPIWorkingStorage::initializeWorkingStorageInSharedMemory(
                   dir(), "VOVIVIDU.QXB", &address, childError) == 1;
      },
      [&] { KytAPIWorkingStorage::terminateWorkingStorageInSharedMemory(address, childError); });
  ASSERT_TRUE(holder.ready());
  // Replaced only once the holder is ready, so the holder has loaded the original tables.
  writeBytes(rulesPath(), other_);
  ASSERT_EQ(openSection(), 1) << error_.std();
  EXPECT_FALSE(KytAPIWorkingStorage::sharedSection()->loaded());
  closeSection();
  // Leaving and coming back does not refresh the tables while the holder remains: the old
  // signature is still seen although the file now has the other one.
  ASSERT_EQ(openSection(), 1) << error_.std();
  EXPECT_FALSE(KytAPIWorkingStorage::sharedSection()->loaded());
  EXPECT_EQ(signatureHere(), signature_);
  closeSection();
  // The check on the next line relies on the holder having ended its section by the time release()
  // returns.
  holder.release();
  EXPECT_FALSE(winsys::FileMapping::exists(sectionName()));
  ASSERT_EQ(openSection(), 1) << error_.std();
  EXPECT_TRUE(KytAPIWorkingStorage::sharedSection()->loaded());
  EXPECT_EQ(signatureHere(), otherSignature_);
}

TEST_F(SharedRulesSectionTest, AKilledProcessDoesNotKeepTheSectionAlive) {
  // No closing function is given: the holder is killed and never terminates its section.
  testkit::WaitingChild holder([&] {
    void* address = nullptr;
    HString error;
    return KytAPIWorkingStorage::initializeWorkingStorageInSharedMemory(dir(), "VOVIVIDU.QXB",
                                                                        &address, error) == 1;
  });
  ASSERT_TRUE(holder.ready());
  EXPECT_TRUE(holder.kill());
  // The object outlives the process on POSIX; the next one finds nobody holding it.
  EXPECT_TRUE(winsys::FileMapping::exists(sectionName()));
  writeBytes(rulesPath(), other_);
  ASSERT_EQ(openSection(), 1) << error_.std();
  // Attaching to the leftover object would show the old signature. The section has to be loaded
  // afresh, and the other signature below proves that its content was replaced.
  EXPECT_TRUE(KytAPIWorkingStorage::sharedSection()->loaded());
  EXPECT_EQ(signatureHere(), otherSignature_);
}

TEST_F(SharedRulesSectionTest, AFailedLoadLeavesNoSection) {
  writeBytes(rulesPath(),
             "not a rules file at all, but long enough to be read: " + std::string(200, 'x'));
  // A non-null start shows that the failed open resets the address. TearDown depends on this too,
  // as it would otherwise terminate at address 1.
  address_ = reinterpret_cast<void*>(1);
  EXPECT_EQ(openSection(), 0);
  EXPECT_EQ(address_, nullptr);
  EXPECT_FALSE(error_.isEmpty());
  // Nothing of the attempt may remain: no section object in this process, no mapping under the
  // name and no arena start in the environment.
  EXPECT_EQ(KytAPIWorkingStorage::sharedSection(), nullptr);
  EXPECT_FALSE(winsys::FileMapping::exists(sectionName()));
  EXPECT_EQ(SEnvironment().startOfSharedMemory(), nullptr);

  // The same process can try again at once; a failed load does not block a later one.
  writeBytes(rulesPath(), sample_);
  ASSERT_EQ(openSection(), 1) << error_.std();
  EXPECT_TRUE(KytAPIWorkingStorage::sharedSection()->loaded());
  EXPECT_EQ(signatureHere(), signature_);
}

TEST_F(SharedRulesSectionTest, AMissingFileFailsEvenWhileTheSectionExists) {
  ASSERT_EQ(openSection(), 1) << error_.std();
  // Kept to show by pointer that the failed second open neither replaces nor drops the section
  // already held.
  const KytAPISharedRulesSection* held = KytAPIWorkingStorage::sharedSection();
  // The section alone would be enough to attach to, but opening still requires the file to be
  // there.
  std::filesystem::remove(rulesPath());
  void* again = reinterpret_cast<void*>(1);
  HString error;
  EXPECT_EQ(KytAPIWorkingStorage::initializeWorkingStorageInSharedMemory(dir(), "VOVIVIDU.QXB",
                                                                         &again, error),
            0);
  EXPECT_EQ(again, nullptr);
  EXPECT_EQ(error.std(), getErrorMessage("kytmpap_", 1104, {HString(rulesPath())}).std());
  EXPECT_EQ(KytAPIWorkingStorage::sharedSection(), held);
  EXPECT_EQ(signatureHere(), signature_);
}

TEST_F(SharedRulesSectionTest, AFileNameIsNeverAPath) {
  std::filesystem::create_directory(dir_.file("sub"));
  // A valid rules file stands at this place, so the refusal of the first name is due to its form
  // and not to a missing file.
  writeBytes(dir_.file("sub/VOVIVIDU.QXB"), sample_);
  for (const char* name : {"sub/VOVIVIDU.QXB", "..", "sub\\VOVIVIDU.QXB", ""}) {
    SCOPED_TRACE(name);
    void* address = nullptr;
    HString error;
    EXPECT_EQ(
        KytAPIWorkingStorage::initializeWorkingStorageInSharedMemory(dir(), name, &address, error),
        0);
    EXPECT_EQ(address, nullptr);
    // rfind with position 0 matches only at the start, so this tests that the message begins with
    // KYT1104E.
    EXPECT_EQ(error.std().rfind("KYT1104E", 0), 0u) << error.std();
  }
}

TEST_F(SharedRulesSectionTest, SectionAndLockFilesAreTheUsersAlone) {
  // With no mask the modes seen below are those the code asks for. Under a mask of 077 a request
  // for 0666 would also come out as 0600 and pass unnoticed.
  mode_t old = umask(0);
  int rc = openSection();
  // Restored before the assertion, which returns from the test on failure and would leave the
  // process without a mask.
  umask(old);
  ASSERT_EQ(rc, 1) << error_.std();
  struct stat st;
  // Linux shows POSIX shared memory objects under /dev/shm; the object name brings its own leading
  // slash.
  std::string object = "/dev/shm" + winsys::FileMapping::objectName(sectionName()).std();
  ASSERT_EQ(stat(object.c_str(), &st), 0) << object;
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  ASSERT_EQ(stat(winsys::FileMapping::holderFileName(sectionName()).c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  // The lock goes by the base name, without the _SHAREMEM_ prefix of the section.
  HSharedResource lock(Names::of(dir(), "VOVIVIDU.QXB")->baseName);
  ASSERT_EQ(stat(lock.lockFileName().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(SharedRulesSectionTest, TerminateLeavesNoArenaInTheView) {
  ASSERT_EQ(openSection(), 1) << error_.std();
  // The arena starts at the view itself, so its address has to be dropped with the view; kept, it
  // would point into unmapped memory.
  EXPECT_EQ(SEnvironment().startOfSharedMemory(), address_);
  closeSection();
  EXPECT_EQ(SEnvironment().startOfSharedMemory(), nullptr);
  EXPECT_EQ(KytAPIWorkingStorage::sharedSection(), nullptr);
}

TEST_F(SharedRulesSectionTest, SignatureIsComparedExactly) {
  ASSERT_EQ(openSection(), 1) << error_.std();
  HString signature, error = "stale";
  EXPECT_EQ(KytAPIWorkingStorage::rulesSignatureOf(address_, signature, error), 1);
  EXPECT_EQ(signature.std(), signature_);
  EXPECT_TRUE(error.isEmpty());

  std::string lower = signature_;
  // The cast is needed because tolower is undefined for negative values other than EOF, which a
  // plain char can hold.
  for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
  // Without a capital letter the lower-case entry would equal the signature and the loop below
  // would fail for the wrong reason.
  ASSERT_NE(lower, signature_);
  // Differences in case only, a trailing blank, a lost first letter, no text at all and a changed
  // last letter: trimming, folding or comparing a prefix would let one of them through.
  const std::string differing[] = {lower, signature_ + " ", signature_.substr(1), "",
                                   otherSignature_};
  EXPECT_EQ(KytAPIWorkingStorage::checkRulesSignatureOf(address_, HString(signature_), error), 1);
  EXPECT_TRUE(error.isEmpty());
  for (const std::string& host : differing) {
    SCOPED_TRACE(host);
    EXPECT_EQ(KytAPIWorkingStorage::checkRulesSignatureOf(address_, HString(host), error), 0);
    EXPECT_EQ(error.std(), getErrorMessage("kytmpap_", 1004).std());
  }
  // A null address is an error of the caller and throws, while a mismatch returns 0 with a text.
  EXPECT_THROW(KytAPIWorkingStorage::checkRulesSignatureOf(nullptr, "", error),
               KytAPIMessageProcessingError);
}

TEST(RulesSignature, AHeaderWithoutRulesHasTheEmptySignature) {
  // Sixteen zero bytes serve as the header, aligned to 8 for access as an object. The signature
  // starts as "stale", so the empty result has to be written by the call.
  alignas(8) char block[16] = {};
  HString signature = "stale", error;
  EXPECT_EQ(KytAPIWorkingStorage::rulesSignatureOf(block, signature, error), 1);
  EXPECT_TRUE(signature.isEmpty());
  // Empty matches empty here, whereas against loaded tables an empty signature is refused.
  EXPECT_EQ(KytAPIWorkingStorage::checkRulesSignatureOf(block, "", error), 1);
}

TEST(SharedRulesSectionLongNames, ADeepDirectoryStillGivesOneSection) {
  testkit::TempDir root;
  std::filesystem::path deep = root.path();
  // Three names of 120 letters give 360 in all, so the section name passes 255 while each
  // directory name stays below the usual limit of 255 for one path component.
  for (char c : {'a', 'b', 'c'}) deep /= std::string(120, c);
  std::filesystem::create_directories(deep);
  writeBytes((deep / "VOVIVIDU.QXB").string(), readBytes(sampleRulesPath()));
  HString dir(deep.string());
  auto names = Names::of(dir, "VOVIVIDU.QXB");
  ASSERT_TRUE(names.has_value());
  EXPECT_GT(names->sectionName.std().size(), 255u);
  // The object is a single file name and has to fit that limit, so the long section name cannot be
  // used as it stands.
  EXPECT_LE(winsys::FileMapping::objectName(names->sectionName).std().size(), 255u);

  void* address = nullptr;
  HString error;
  ASSERT_EQ(KytAPIWorkingStorage::initializeWorkingStorageInSharedMemory(dir, "VOVIVIDU.QXB",
                                                                         &address, error),
            1)
      << error.std();
  std::string signature = static_cast<CMessageProcessing*>(address)->signature().std();
  // The child works out the object name for itself, from the spelling with a final slash.
  // Attaching proves that the shortened name comes out the same in both processes.
  EXPECT_EQ(inChild([&] { return openAndDescribe(dir + "/", "VOVIVIDU.QXB"); }),
            "1 attached " + signature);
  KytAPIWorkingStorage::terminateWorkingStorageInSharedMemory(address, error);
  EXPECT_FALSE(winsys::FileMapping::exists(names->sectionName));
}
