// Test fixtures of the local server.
#include "QorFixture.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace qortest {

// Gives a test its own directory under the temporary directory and points KYT_DIR at it before the
// library is started. The signed-on fixture builds on this by starting the server and signing on,
// and it signs off before the base fixture stops the server and deletes the files. The helpers
// wrap sign-on, the message list and the putting of a message; the last two count on a user being
// signed on.
void ServerDirFixture::SetUp() {
  std::string pattern = (std::filesystem::temp_directory_path() / "qortest-XXXXXX").string();
  // mkdtemp replaces the X characters in place, so pattern must be a writable string, and it holds
  // the real path afterwards.
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  kytDir_ = pattern;
  ::setenv("KYT_DIR", kytDir_.c_str(), 1);
  ::setenv("KYT_SAMPLE_PASSWORD", kPassword, 1);
}

void ServerDirFixture::TearDown() {
  XKDTermServer();
  std::error_code ignored;
  // The error code overload keeps a failed removal from throwing out of the teardown.
  std::filesystem::remove_all(kytDir_, ignored);
}

void ServerDirFixture::writeConfig(const std::string& text) const {
  std::filesystem::create_directories(serverDir());
  std::ofstream(serverDir() + "server.conf") << text;
}

void SignedOnFixture::SetUp() {
  ServerDirFixture::SetUp();
  ASSERT_EQ(XKDInitServer(), 0);
  ASSERT_EQ(signOn(), 0);
}

void SignedOnFixture::TearDown() {
  XKDSignOff();
  ServerDirFixture::TearDown();
}

int32_t signOn(const char* user, const char* password) {
  // Nine bytes hold eight characters and the null; snprintf cuts a longer text.
  char id[9] = {};
  char pw[9] = {};
  std::snprintf(id, sizeof id, "%s", user);
  std::snprintf(pw, sizeof pw, "%s", password);
  char origin[13], name[65], language[9];
  uint32_t session = 0;
  return XKDSignOn(id, pw, "test at host [LOCAL]", &session, origin, name, language);
}

std::string messageId(const char* function, int n) {
  SQUEUENAME name{};
  std::snprintf(name.name, sizeof name.name, "%s", function);
  char key[XKD_START_KEY_SIZE];
  std::memset(key, 1, 42);
  key[42] = 0;
  uint32_t found = 0;
  char headers[XKD_HEADERS_SIZE];
  PSMSGLISTENTRY entries = nullptr;
  if (XKDMsgList(&name, nullptr, 1, 0, key, 100, &found, headers, &entries) != 0) return {};
  // The id is copied because the entries are freed before the return. It stays empty when n lies
  // past the end.
  std::string id;
  int i = 0;
  for (PSMSGLISTENTRY e = entries; e; e = e->next, ++i)
    if (i == n) id = e->messageId;
  XKDFreeMsgList(entries);
  return id;
}

int32_t putMessage(const char* reference) {
  SMSGTYPE type{{"SWIFTFIN"}, {"SWIFTC1"}, {"103"}};
  SMSGRDATA data{};
  SMSGENV env{};
  char mid[XKD_MESSAGE_ID_SIZE] = {};
  char targets[XKD_TARGETS_SIZE];
  const std::string text = std::string("{4:\r\n:20:") + reference + "\r\n-}";
  return XKDPutMsg("REPAIR", text.c_str(), &data, &env, 0, nullptr, &type, mid, targets);
}

} // namespace qortest
