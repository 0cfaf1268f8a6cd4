// User exits: only registered libraries from the configured directory run.
#include "QorFixture.h"

#include <filesystem>
#include <string>

#include <sys/stat.h>

using namespace qortest;

// Runs XKDExecUserExit against a test exit library, where the configuration and the state of the
// exit directory decide whether the exit may run. SetUp registers qortestexit together with its
// directory; a test then keeps that configuration or replaces it before the call. A successful
// call hands over a string that goes back through XKDFreeString.
class ExitsTest : public SignedOnFixture {
protected:
  void SetUp() override {
    SignedOnFixture::SetUp();
    writeConfig(std::string("# exits of the tests\nexit_directory = ") + QOR_TEST_EXIT_DIR +
                "\nexit_library=qortestexit\n");
  }
};

TEST_F(ExitsTest, RegisteredExitRuns) {
  char* output = nullptr;
  ASSERT_EQ(XKDExecUserExit("qortestexit", "CCY", "EUR", &output), 0);
  ASSERT_NE(output, nullptr);
  EXPECT_STREQ(output, "Euro");
  XKDFreeString(output);
  // XXX is no failure: the exit answers with 0 and an empty string, which is still allocated and
  // has to be freed.
  ASSERT_EQ(XKDExecUserExit("qortestexit", "CCY", "XXX", &output), 0);
  EXPECT_STREQ(output, "");
  XKDFreeString(output);
}

TEST_F(ExitsTest, Refusals) {
  // A plain name that is not registered differs from a name that is empty or holds a path: the
  // latter is refused as a name, even where the path leads to the registered library.
  const struct {
    const char* library;
    const char* exit;
    int32_t rc;
  } cases[] = {
      {"qorother", "ECHO", XKD_RC_EXIT_NOT_REGISTERED},
      {"", "ECHO", XKD_RC_EXIT_NAME_REFUSED},
      {"../exits/qortestexit", "ECHO", XKD_RC_EXIT_NAME_REFUSED},
      {QOR_TEST_EXIT_DIR "/qortestexit", "ECHO", XKD_RC_EXIT_NAME_REFUSED},
      {"sub\\qortestexit", "ECHO", XKD_RC_EXIT_NAME_REFUSED},
      {"qortestexit", "NOSUCH", XKD_RC_EXIT_FAILED},
  };
  for (const auto& c : cases) {
    // Starts as a non-null pointer, so the null check below proves that a refused call resets it.
    char* output = reinterpret_cast<char*>(this);
    EXPECT_EQ(XKDExecUserExit(c.library, c.exit, "x", &output), c.rc) << c.library;
    EXPECT_EQ(output, nullptr) << c.library;
  }
}

TEST_F(ExitsTest, AnExitDirectoryThatOthersCanWriteRunsNothing) {
  std::string open = kytDir_ + "/open-exits";
  std::filesystem::create_directories(open);
  std::filesystem::copy_file(std::string(QOR_TEST_EXIT_DIR) + "/qortestexit.so",
                             open + "/qortestexit.so");
  writeConfig("exit_directory = " + open + "\nexit_library=qortestexit\n");
  char* output = nullptr;
  ASSERT_EQ(XKDExecUserExit("qortestexit", "CCY", "EUR", &output),
            0); // the same exit runs while closed
  XKDFreeString(output);
  output = nullptr;
  ::chmod(open.c_str(), 0777);
  // Only the directory mode changed since the successful call.
  EXPECT_EQ(XKDExecUserExit("qortestexit", "CCY", "EUR", &output), XKD_RC_EXIT_FAILED);
  EXPECT_EQ(output, nullptr);
}

TEST_F(ExitsTest, AConfigurationThatIsAFifoIsNoConfigurationAndIsNotWaitedFor) {
  std::filesystem::remove(serverDir() + "server.conf");
  // SetUp left a regular file here, and mkfifo fails on an existing path. With no writer, a plain
  // blocking open would hang.
  ASSERT_EQ(::mkfifo((serverDir() + "server.conf").c_str(), 0600), 0);
  char* output = nullptr;
  EXPECT_EQ(XKDExecUserExit("qortestexit", "CCY", "EUR", &output), XKD_RC_EXIT_NOT_REGISTERED);
}

TEST_F(ExitsTest, NothingRunsWithoutConfiguration) {
  writeConfig("");
  char* output = nullptr;
  EXPECT_EQ(XKDExecUserExit("qortestexit", "ECHO", "x", &output), XKD_RC_EXIT_NOT_REGISTERED);
}
