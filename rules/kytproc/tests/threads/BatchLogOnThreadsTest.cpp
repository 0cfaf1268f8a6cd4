// Eight threads of a batch program whose creates are refused at once, all into one batch log:
// every record stands whole, one after the other. Run under ThreadSanitizer too: the log's lock
// and the once-only warning are shared by all of them.
#include <kytproc/KytMPAPI.h>

#include <testkit/ScopedEnv.h>
#include <testkit/TempDir.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

std::string fileText(const std::string& path) {
  std::stringstream text;
  text << std::ifstream(path, std::ios::binary).rdbuf();
  return text.str();
}

TEST(BatchLogOnThreads, RecordsOfSeveralThreadsDoNotMix) {
  testkit::TempDir dir;
  const std::string log = dir.file("batch.log");
  testkit::ScopedEnv batchLog("KYT_BATCH_LOG", log.c_str());
  // Without a batch password every create is refused before it reaches anything else.
  testkit::ScopedEnv password("KYT_BATCH_PASSWORD", nullptr);
  char storage[64] = {};
  constexpr int threads = 8, each = 25;
  std::vector<std::thread> running;
  for (int t = 0; t < threads; ++t)
    running.emplace_back([&storage] {
      for (int i = 0; i < each; ++i) EXPECT_EQ(KytMPAPICreate(storage, "SAMPLE"), nullptr);
    });
  for (std::thread& t : running) t.join();
  const std::string text = fileText(log);
  int records = 0;
  for (std::size_t at = text.find("\n-X-> "); at != std::string::npos; ++records) {
    const std::size_t next = text.find("\n-X-> ", at + 1);
    const std::string record = text.substr(at, next == std::string::npos ? next : next - at);
    // The header's line, the location's four, the error id, group and text heading, the text.
    EXPECT_EQ(std::count(record.begin(), record.end(), '\n'), 10) << record;
    EXPECT_NE(record.find("\n   Exception text is:\n      KYT1116E: No message processing handle "
                          "was made for the user SAMPLE: KYT1111E"),
              std::string::npos)
        << record;
    at = next;
  }
  EXPECT_EQ(records, threads * each);
}

} // namespace
