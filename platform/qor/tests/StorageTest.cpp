// The server's rules storage: the shared rules section of the installation's tables.
#include <qor/qorcdfof.h>

#include <kytdata/MessageProcessing.h>
#include <kytproc/KytAPISharedRulesSection.h>
#include <kytproc/KytAPIWorkingStorage.h>

#include <testkit/ScopedEnv.h>
#include <testkit/TempDir.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

// Checks how the rules storage is obtained, first with no rules file in the installation directory
// and then with a copy of the sample file. The failing case looks at the reason text and its
// bounds. The other case opens the same tables a second time through the client's interface and
// compares the two signatures.
TEST(StorageTest, WithoutTheRulesFileTheReasonIsGivenBounded) {
  testkit::TempDir kytDir;
  testkit::ScopedEnv env("KYT_DIR", kytDir.path().c_str());
  char reason[200] = {};
  EXPECT_EQ(QorMPGetStorage(reason, sizeof reason), nullptr);
  std::string text = reason;
  EXPECT_EQ(text.rfind("the shared rules section of the server is not available: ", 0), 0u)
      << text; // from its catalogue
  EXPECT_NE(text.find("VOVIVIDU.QXB"), std::string::npos) << text;
  // Eight bytes take seven characters and the null. The filling of x makes strlen give 7 only if
  // the long reason was cut and ended inside the buffer.
  char small[8];
  std::memset(small, 'x', sizeof small);
  EXPECT_EQ(QorMPGetStorage(small, sizeof small), nullptr);
  EXPECT_EQ(std::strlen(small), 7u);
  // A caller that wants no reason may pass null with size 0.
  EXPECT_EQ(QorMPGetStorage(nullptr, 0), nullptr);
  QorMPFreeStorage();
}

TEST(StorageTest, TheStorageIsTheSharedSectionOfTheTables) {
  testkit::TempDir kytDir;
  testkit::ScopedEnv env("KYT_DIR", kytDir.path().c_str());
  const char* build = std::getenv("KYT_TEST_BUILD_DIR");
  std::filesystem::path sample = std::filesystem::path(build ? build : ".") /
                                 "share/kyt/sample/TABLES/VOVIVIDU.QXB";
  std::filesystem::create_directory(kytDir.path() / "TABLES");
  std::filesystem::copy_file(sample, kytDir.path() / "TABLES/VOVIVIDU.QXB");
  char reason[200] = {};
  CMessageProcessing* storage = QorMPGetStorage(reason, sizeof reason);
  ASSERT_NE(storage, nullptr) << reason;
  EXPECT_STREQ(reason, "");
  EXPECT_FALSE(storage->signature().isEmpty());
  // The client's section of the same tables is the same section.
  void* client = nullptr;
  HString error;
  ASSERT_EQ(KytAPIWorkingStorage::initializeWorkingStorageInSharedMemory(
                HString((kytDir.path() / "TABLES").string()), "VOVIVIDU.QXB", &client, error),
            1)
      << error.std();
  // The storage obtained above already holds the section, so this second opening must not report
  // it as loaded.
  EXPECT_FALSE(KytAPIWorkingStorage::sharedSection()->loaded());
  EXPECT_EQ(static_cast<CMessageProcessing*>(client)->signature().std(),
            storage->signature().std());
  // Both signatures have been read by now; neither pointer is used after its release.
  QorMPFreeStorage();
  KytAPIWorkingStorage::terminateWorkingStorageInSharedMemory(client, error);
}
