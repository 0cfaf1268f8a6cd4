// The store of the sample installation held by another process, its writers' queue or its
// write lock: the client's connect and the batch demonstration each end within the busy time-out
// with the same text, that the store is in use, never that it is damaged; the store is left as it
// was, and both work once the other process lets go.
#include <kytconn/KytAPIServer.h>
#include <kytcore/KytAPIException.h>
#include <kytsvc/KytCMessageBox.h>

#include <testkit/SampleInstallation.h>
#include <testkit/ScopedEnv.h>
#include <testkit/StoreHolds.h>
#include <testkit/WaitingChild.h>
#include <testkit/WindowTest.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kTimeout = std::chrono::seconds(2);

// The words of a text with every run of blanks and line ends made one blank: the roads break
// the server's reason at different places.
std::string words(const std::string& text) {
  std::istringstream in(text);
  std::string word, joined;
  while (in >> word) joined += (joined.empty() ? "" : " ") + word;
  return joined;
}

// What kyt-demo says on its error output, and its exit status.
std::string demoSays(const testkit::SampleInstallation& kit, int& status) {
  const std::string out = kit.file("demo.out");
  const std::string command = "KYT_SAMPLE_PASSWORD=" + std::string(testkit::kSamplePassword) + " " +
                              testkit::buildDir() + "/bin/kyt-demo >/dev/null 2>" + out;
  status = std::system(command.c_str());
  return testkit::fileText(out);
}

// The box the client shows when its connect fails; empty when it connects.
std::string connectBox() {
  KytAPIServer server("NodeName", "KYTHOST");
  server.initializePart();
  try {
    server.attach();
    server.attached();
  } catch (const KytAPICommError& e) {
    KytCMessageBox box(nullptr);
    return box.transformExceptionText(e).std();
  }
  if (server.attached()) server.detach();
  return "";
}

struct Hold {
  const char* name;
  bool (*take)(const std::string&);
};

} // namespace

TEST(StoreBusyRoads, AHeldStoreEndsTheConnectOfBothRoadsWithTheSameBusyText) {
  ASSERT_EQ(testkit::missingPlugin({"kythost.so", "qornoos.so", "KYTLBO.so"}), "") << "not built";
  const Hold holds[] = {{"writers' queue", testkit::holdWritersQueue},
                        {"write lock", testkit::holdWriteLock}};
  for (const Hold& hold : holds) {
    SCOPED_TRACE(hold.name);
    testkit::SampleInstallation kit;
    testkit::ScopedEnv dir("KYT_DIR", kit.path().c_str());
    std::ofstream(kit.file("server/server.conf"), std::ios::app) << "store_busy_timeout=2\n";
    const std::string store = kit.file("server/qorstore.db");
    ASSERT_EQ(connectBox(), ""); // the store is made at the first start
    const std::string before = testkit::fileText(store);
    ASSERT_FALSE(before.empty());
    testkit::WaitingChild holder([&] { return hold.take(store); });
    ASSERT_TRUE(holder.ready());
    const std::string busy = store + " is in use by another process (process " +
                             std::to_string(holder.pid()) + "); nothing was changed: try again";

    Clock::time_point start = Clock::now();
    int status = 0;
    const std::string demo = demoSays(kit, status);
    EXPECT_LT(Clock::now() - start, kTimeout + std::chrono::seconds(1));
    EXPECT_NE(status, 0);
    EXPECT_NE(words(demo).find("KYT0513E: The local server could not be started. " + busy),
              std::string::npos)
        << demo;

    start = Clock::now();
    const std::string box = connectBox();
    EXPECT_LT(Clock::now() - start, kTimeout + std::chrono::seconds(1));
    EXPECT_EQ(box.rfind("KYT1255E", 0), 0u) << box;
    EXPECT_NE(words(box).find("KYT0513E: The local server could not be started. " + busy),
              std::string::npos)
        << box;
    for (const std::string& said : {demo, box}) {
      EXPECT_EQ(said.find("restore"), std::string::npos) << said;
      // The server program's own text, with no line on the transport's codes before it.
      EXPECT_EQ(said.find("unknown result"), std::string::npos) << said;
    }
    EXPECT_TRUE(testkit::fileText(store) == before) << "the held store was changed";

    holder.release();
    EXPECT_EQ(connectBox(), "");
    const std::string after = demoSays(kit, status);
    EXPECT_EQ(status, 0) << after;
  }
}
