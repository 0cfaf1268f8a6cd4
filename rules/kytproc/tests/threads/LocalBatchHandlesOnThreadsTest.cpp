// Threads of a batch program that each make a local batch handle, map and check the sample MT 103
// through it and end it, again and again, while the others do the same: the in-process server's
// connects and disconnects of the handles meet on every thread at once. Run under the sanitizers
// too.
#include <kytproc/KytMPAPI.h>

#include <testkit/SampleInstallation.h>

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

struct ThreadRun {
  int rounds = 0;
  std::string failure;
};

void makeUseAndEnd(void* storage, const std::string& text, int rounds, ThreadRun& run) {
  for (int i = 0; i < rounds && run.failure.empty(); ++i) {
    char error[1024] = "";
    KytMPAPIHandle handle = KytMPAPICreateForLocalBatch(storage, error, sizeof error);
    if (!handle) {
      run.failure = std::string("no handle: ") + error;
      break;
    }
    if (!KytMPAPIMapFromNet(handle, text.c_str(), "", error, sizeof error)) {
      run.failure = std::string("mapping: ") + error;
    } else {
      uint32_t length = sizeof error;
      KytMPAPICheckMessage(handle, error, &length);
      if (length != 0) run.failure = std::string("check: ") + std::string(error, length);
    }
    KytMPAPIDestroy(handle);
    ++run.rounds;
  }
}

TEST(LocalBatchHandlesOnThreads, ThreadsMakeUseAndEndTheirHandlesAtOnce) {
  testkit::SampleInstallation kit;
  const std::string tables = kit.file("TABLES");
  const std::string text = testkit::fileText(kit.file("messages/MT103.fin"));
  ASSERT_FALSE(text.empty());
  const int32_t length = KytMPAPIGetLengthOfWorkingStorage((tables + "/VOVIVIDU.QXB").c_str());
  ASSERT_GT(length, 0);
  std::vector<char> block(static_cast<std::size_t>(length));
  char error[512] = "";
  ASSERT_EQ(KytMPAPIInitializeWorkingStorage(block.data(), length, tables.c_str(), "",
                                             "VOVIVIDU.QXB", error, sizeof error),
            1)
      << error;
  for (const int count : {2, 8}) {
    SCOPED_TRACE(std::to_string(count) + " threads");
    constexpr int kRounds = 12;
    std::vector<ThreadRun> runs(static_cast<std::size_t>(count));
    std::vector<std::thread> threads;
    for (ThreadRun& run : runs)
      threads.emplace_back(makeUseAndEnd, block.data(), std::cref(text), kRounds, std::ref(run));
    for (std::thread& t : threads) t.join();
    for (const ThreadRun& run : runs) {
      EXPECT_EQ(run.failure, "");
      EXPECT_EQ(run.rounds, kRounds);
    }
  }
  // The server went with the last handle: a handle made now starts it again.
  KytMPAPIHandle again = KytMPAPICreateForLocalBatch(block.data(), error, sizeof error);
  EXPECT_NE(again, nullptr) << error;
  KytMPAPIDestroy(again);
  EXPECT_EQ(KytMPAPITerminateWorkingStorage(block.data(), error, sizeof error), 1) << error;
}

} // namespace
