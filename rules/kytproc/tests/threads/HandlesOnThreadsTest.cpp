// Four threads of a batch program, each with a handle of its own on one rules working storage:
// created, the sample MT 103 mapped and checked again and again, destroyed, while the others do
// the same, after binding the customer exit library at once. Run under ThreadSanitizer too: the
// live-handle set and the customer exit binding are shared by all of them.
#include <kytproc/KytAPIMPUserExitAnchorList.h>
#include <kytproc/KytAPIMessageProcessing.h>
#include <kytproc/KytMPAPI.h>

#include <kytconn/KytAPIServer.h>
#include <kytconn/KytAPIUser.h>

#include <kytrulex/CustomerExitEntryPoint.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

std::string fileBytes(const std::string& path) {
  std::stringstream text;
  text << std::ifstream(path, std::ios::binary).rdbuf();
  return text.str();
}

struct HandleRun {
  int mapped = 0;
  int checkedClean = 0;
  std::string failure;
};

void work(void* storage, const std::string& text, HandleRun& run) {
  // Every thread's first exit binds the customer exit library, which none has loaded yet.
  HString bindingError;
  if (!customerUserExitEntryPoint("KytXUserGetLibraryId", bindingError, 0))
    run.failure = "no customer exit: " + bindingError.std();
  auto* server = new KytAPIServer("", "");
  KytMPAPIHandle handle = new KytAPIMessageProcessing(storage, server, new KytAPIUser(server),
                                                      new KytAPIMPUserExitAnchorList);
  for (int i = 0; i < 20; ++i) {
    char error[512] = "";
    if (!KytMPAPIMapFromNet(handle, text.c_str(), "", error, sizeof error)) {
      run.failure = error;
      break;
    }
    ++run.mapped;
    uint32_t length = sizeof error;
    KytMPAPICheckMessage(handle, error, &length);
    if (length == 0) ++run.checkedClean;
    if (KytMPAPIWorkingStorageAddress(handle) != storage) run.failure = "another storage";
  }
  KytMPAPIDestroy(handle);
}

TEST(HandlesOnThreads, FourThreadsMapAndCheckWithAHandleEach) {
  const std::string tables =
      std::string(std::getenv("KYT_TEST_BUILD_DIR")) + "/share/kyt/sample/TABLES";
  const std::string text =
      fileBytes(std::string(std::getenv("KYT_TEST_SOURCE_DIR")) + "/sample/messages/MT103.fin");
  int32_t length = KytMPAPIGetLengthOfWorkingStorage((tables + "/VOVIVIDU.QXB").c_str());
  ASSERT_GT(length, 0);
  std::vector<char> block(static_cast<std::size_t>(length));
  char error[512] = "";
  ASSERT_EQ(KytMPAPIInitializeWorkingStorage(block.data(), length, tables.c_str(), "",
                                             "VOVIVIDU.QXB", error, sizeof error),
            1)
      << error;

  std::vector<HandleRun> runs(4);
  std::vector<std::thread> threads;
  for (HandleRun& run : runs)
    threads.emplace_back(work, block.data(), std::cref(text), std::ref(run));
  for (std::thread& t : threads) t.join();
  for (const HandleRun& run : runs) {
    EXPECT_EQ(run.failure, "");
    EXPECT_EQ(run.mapped, 20);
    EXPECT_EQ(run.checkedClean, 20);
  }
  EXPECT_EQ(KytMPAPITerminateWorkingStorage(block.data(), error, sizeof error), 1) << error;
}

} // namespace
