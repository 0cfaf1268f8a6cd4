// Registered window messages: stable per name, distinct between names, from 0xC000 up.
#include <winsys/WindowMessage.h>

#include <gtest/gtest.h>

#include <set>
#include <thread>
#include <vector>

TEST(WindowMessage, SameNameSameNumberOtherNameOtherNumber) {
  unsigned long api = winsys::registerWindowMessage("Kyt_WindowMessageTest_APItoServer312");
  unsigned long cli = winsys::registerWindowMessage("Kyt_WindowMessageTest_EndUserInterface312");
  EXPECT_GE(api, winsys::firstRegisteredMessage);
  EXPECT_LE(api, winsys::lastRegisteredMessage);
  EXPECT_NE(api, cli);
  EXPECT_EQ(winsys::registerWindowMessage("Kyt_WindowMessageTest_APItoServer312"), api);
  // Unlike registry names, message names that differ only in case get different numbers.
  EXPECT_NE(winsys::registerWindowMessage("kyt_windowmessagetest_apitoserver312"), api);
  // The empty name gets 0, which lies outside the registered range.
  EXPECT_EQ(winsys::registerWindowMessage(""), 0u);
}

TEST(WindowMessage, ThreadsRegisteringTheSameNamesAgree) {
  constexpr int names = 50;
  // All rows have their full size before the threads start and each thread writes only its own, so
  // the results need no lock.
  std::vector<std::vector<unsigned long>> seen(4, std::vector<unsigned long>(names));
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&, t] {
      for (int i = 0; i < names; ++i)
        seen[t][i] = winsys::registerWindowMessage(HString("Kyt_Threaded_") + HString(i));
    });
  // The rows may be read only after every thread has ended.
  for (auto& t : threads) t.join();
  std::set<unsigned long> distinct(seen[0].begin(), seen[0].end());
  // 50 names must give 50 different numbers; the loop below then compares the other three threads
  // with the first.
  EXPECT_EQ(distinct.size(), static_cast<std::size_t>(names));
  for (int t = 1; t < 4; ++t) EXPECT_EQ(seen[t], seen[0]);
}
