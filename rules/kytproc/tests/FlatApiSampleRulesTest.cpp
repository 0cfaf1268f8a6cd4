// The flat functions over the sample rules, on a handle without a host: what a handle does after
// a mapping that failed, and what a customer exit library that cannot be bound tells the caller.
#include <kytproc/KytAPIMPUserExitAnchorList.h>
#include <kytproc/KytAPIMessageProcessing.h>
#include <kytproc/KytMPAPI.h>

#include <kytprim/Literals.h>
#include <kytrulex/CustomerExitEntryPoint.h>

#include <kytconn/KytAPIServer.h>
#include <kytconn/KytAPIUser.h>

#include <testkit/ScopedEnv.h>
#include <testkit/StandInCustomerLibrary.h>
#include <testkit/TempDir.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string buildDir() { return std::getenv("KYT_TEST_BUILD_DIR"); }
std::string samplePath(const std::string& name) { return buildDir() + "/share/kyt/sample/" + name; }

std::string fileText(const std::string& path) {
  std::stringstream text;
  text << std::ifstream(path, std::ios::binary).rdbuf();
  return text.str();
}

std::string replaced(std::string text, const std::string& from, const std::string& to) {
  text.replace(text.find(from), from.size(), to);
  return text;
}

std::string bufferText(const char* buffer, std::size_t size) {
  return std::string(buffer, strnlen(buffer, size));
}

// The check's text as long as it says it is (the buffer is padded); empty when it passed.
std::string checkText(KytMPAPIHandle handle) {
  char result[2048] = "";
  uint32_t length = sizeof result;
  KytMPAPICheckMessage(handle, result, &length);
  return length == 0 ? std::string()
                     : std::string(result, std::min<std::size_t>(length, sizeof result) - 1);
}

std::string noMessageText() { return getErrorMessage("kytmpap_", 1117, {}).std(); }

// The sample rules in a block of the test's own, and handles over it whose server is never
// attached: the processing needs no host.
class SampleRulesHandle : public ::testing::Test {
protected:
  void SetUp() override {
    const std::string directory = samplePath("TABLES");
    int32_t length = KytMPAPIGetLengthOfWorkingStorage((directory + "/VOVIVIDU.QXB").c_str());
    ASSERT_GT(length, 0);
    block_.resize(static_cast<std::size_t>(length));
    char error[512] = "";
    ASSERT_EQ(KytMPAPIInitializeWorkingStorage(block_.data(), length, directory.c_str(), "",
                                               "VOVIVIDU.QXB", error, sizeof error),
              1)
        << error;
    auto* server = new KytAPIServer("", "");
    handle_ = new KytAPIMessageProcessing(block_.data(), server, new KytAPIUser(server),
                                          new KytAPIMPUserExitAnchorList);
  }
  void TearDown() override {
    KytMPAPIDestroy(handle_);
    char error[512];
    if (!block_.empty()) KytMPAPITerminateWorkingStorage(block_.data(), error, sizeof error);
  }

  // 1 mapped; else 0 with the error buffer's text in refusal.
  int mapFromNet(const std::string& text, std::string& refusal) {
    char error[1024] = "";
    int result = KytMPAPIMapFromNet(handle_, text.c_str(), "", error, sizeof error);
    refusal = bufferText(error, sizeof error);
    return result;
  }
  // The check's text; empty when it passed.
  std::string check() { return checkText(handle_); }

  std::vector<char> block_;
  KytMPAPIHandle handle_ = nullptr;
};

// The refusals of the functions that need a message, each with the caller's pointer untouched.
void expectEveryUseRefused(KytMPAPIHandle handle) {
  EXPECT_EQ(checkText(handle), noMessageText());
  char error[1024] = "";
  char kept = 0;
  char* text = &kept;
  EXPECT_EQ(KytMPAPIMapToNet(handle, "", &text, error, sizeof error), 0);
  EXPECT_EQ(bufferText(error, sizeof error), noMessageText());
  EXPECT_EQ(KytMPAPIPrint(handle, "", 0, &text, error, sizeof error), 0);
  EXPECT_EQ(bufferText(error, sizeof error), noMessageText());
  EXPECT_EQ(
      KytMPAPIPrintMessage(handle, &text, 0, 0, "", 0, 0, "", "", "", "", error, sizeof error), 0);
  EXPECT_EQ(bufferText(error, sizeof error), noMessageText());
  EXPECT_EQ(text, &kept);
}

TEST_F(SampleRulesHandle, AFailedMappingLeavesNoMessageUntilAMapOrCreateSucceeds) {
  const std::string mt103 = fileText(samplePath("messages/MT103.fin"));
  struct Case {
    const char* what;
    std::string text;
  };
  const Case failures[] = {
      {"an MT 103 the mapping refuses", replaced(mt103, ":23B:CRED", ":23Q:CRED")},
      {"a text of no type the rules determine", "not a message at all"},
  };
  for (const Case& failure : failures) {
    SCOPED_TRACE(failure.what);
    std::string refusal;
    ASSERT_EQ(mapFromNet(mt103, refusal), 1) << refusal;
    ASSERT_EQ(mapFromNet(failure.text, refusal), 0);
    EXPECT_FALSE(refusal.empty());
    expectEveryUseRefused(handle_);

    // A later successful map holds the message again.
    ASSERT_EQ(mapFromNet(mt103, refusal), 1) << refusal;
    EXPECT_EQ(check(), "");
    char error[512];
    char* back = nullptr;
    ASSERT_EQ(KytMPAPIMapToNet(handle_, "", &back, error, sizeof error), 1) << error;
    EXPECT_EQ(std::string(back), mt103);
    KytMPAPIFree(back);

    // So does a create: the new message is checked, not refused.
    ASSERT_EQ(mapFromNet(failure.text, refusal), 0);
    ASSERT_EQ(KytMPAPICreateMessage(handle_, "SWIFTC1", "103", "", "", error, sizeof error, ""), 1)
        << error;
    const std::string checked = check();
    EXPECT_NE(checked.find("SW20"), std::string::npos) << checked;
    EXPECT_EQ(checked.find("KYT1117"), std::string::npos) << checked;
  }
}

TEST_F(SampleRulesHandle, AFailedWholeMessageMappingLeavesNoMessage) {
  KytMPAPINetMessage message{};
  const std::string text = "not a message at all";
  message.bodyLength = static_cast<int32_t>(text.size());
  message.body = text.c_str();
  char error[512] = "";
  EXPECT_NE(KytMPAPIMapMessageFromNet(handle_, &message, error, sizeof error), 1);
  expectEveryUseRefused(handle_);
}

// A customer exit library the binding refuses: the mapping and the create name it and the exit
// they asked for, as the binding's text 1006 does, each beginning its own text or the text of
// the step that needed the exit.
class RefusedCustomerLibrary : public SampleRulesHandle {
protected:
  static void release() {
    HString unused;
    customerUserExitEntryPoint("", unused, 1);
  }
  // What is wrong with the texts of a mapping and a create under the library; empty when
  // nothing is.
  std::string faults() {
    std::string faults;
    std::string refusal;
    if (mapFromNet(fileText(samplePath("messages/MT103.fin")), refusal) != 0)
      faults += "the mapping succeeded; ";
    if (refusal.rfind(bindingText("KytXUserDetermineMessageId"), 0) != 0)
      faults += "the mapping said: " + refusal + "; ";
    char error[1024] = "";
    if (KytMPAPICreateMessage(handle_, "SWIFTC1", "103", "", "", error, sizeof error, "") != 0)
      faults += "the create succeeded; ";
    const std::string created = bufferText(error, sizeof error);
    if (created.find(bindingText("KytXUserDefaultSetting")) == std::string::npos)
      faults += "the create said: " + created;
    return faults;
  }
  static std::string bindingText(const char* exitName) {
    return getErrorMessage("kytmpap_", 1006, {"kytcust", exitName}).std();
  }
  testkit::TempDir plugins_;
};

TEST_F(RefusedCustomerLibrary, OneThatAnyoneMayWrite) {
  namespace fs = std::filesystem;
  fs::permissions(plugins_.path(), fs::perms(0755));
  fs::copy_file(testkit::standInCustomerDirectory("full") + "/kytcust.so",
                plugins_.file("kytcust.so"));
  fs::permissions(plugins_.file("kytcust.so"), fs::perms(0666));
  testkit::ScopedEnv plugins("KYT_PLUGIN_DIR", plugins_.path().c_str());
  release();
  EXPECT_EQ(faults(), "");
  release();
}

// A library without its identification cannot be let go within the process either: the test
// runs in a child of its own, started afresh, so that no thread an earlier test left running is
// copied into it half way through what it holds.
TEST_F(RefusedCustomerLibrary, OneWithoutItsIdentification) {
  const std::string directory = testkit::standInCustomerDirectory("noid");
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        testkit::ScopedEnv plugins("KYT_PLUGIN_DIR", directory.c_str());
        release();
        const std::string found = faults();
        std::fputs(found.c_str(), stderr);
        std::exit(found.empty() ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

} // namespace
