// The tables signature that the server program reports: that of the rules the local server maps
// from the installation's tables, the same section the client loads.
#include "LocalStore.h"

#include <kytdata/MessageProcessing.h>
#include <kytproc/KytAPIWorkingStorage.h>

#include <cstdlib>
#include <filesystem>

using namespace kythosttest;

namespace {

class TablesSignatureTest : public LocalStoreTest {};

std::filesystem::path sampleRules() {
  const char* build = std::getenv("KYT_TEST_BUILD_DIR");
  return std::filesystem::path(build ? build : ".") /
         "share/kyt/sample/TABLES/VOVIVIDU.QXB";
}

} // namespace

TEST_F(TablesSignatureTest, TheServerReportsTheSignatureOfTheSharedTables) {
  std::filesystem::path tables = std::filesystem::path(kytDir_) / "TABLES";
  std::filesystem::create_directory(tables);
  std::filesystem::copy_file(sampleRules(), tables / "VOVIVIDU.QXB");

  void* client = nullptr;
  HString error;
  ASSERT_EQ(KytAPIWorkingStorage::initializeWorkingStorageInSharedMemory(
                HString(tables.string()), "VOVIVIDU.QXB", &client, error),
            1)
      << error.std();
  HString signature = static_cast<CMessageProcessing*>(client)->signature();
  ASSERT_FALSE(signature.isEmpty());
  std::string reply = run("GETTABLESSIGNATURE");
  EXPECT_EQ(reply, "0 " + kythosttest::quoted(signature.std()));
  EXPECT_TRUE(clientReads("GETTABLESSIGNATURE", reply));
  KytAPIWorkingStorage::terminateWorkingStorageInSharedMemory(client, error);
}

TEST_F(TablesSignatureTest, WithoutTheTablesTheServerSaysWhy) {
  std::string reply = run("GETTABLESSIGNATURE");
  EXPECT_EQ(reply.rfind("501 ", 0), 0u) << reply;
  EXPECT_NE(reply.find("VOVIVIDU.QXB"), std::string::npos) << reply;
}
