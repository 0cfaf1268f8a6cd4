// A fresh local server directory per test, the sample password setting, and small helpers.
#pragma once

#include <qor/qorclapi.h>

#include <gtest/gtest.h>
#include <string>

namespace qortest {

inline constexpr const char* kPassword = "Sesame42";

// Makes a temporary KYT_DIR; does not start the library.
class ServerDirFixture : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;
  std::string serverDir() const { return kytDir_ + "/server/"; }
  void writeConfig(const std::string& text) const;

  std::string kytDir_;
};

// Started and signed on as the sample user.
class SignedOnFixture : public ServerDirFixture {
protected:
  void SetUp() override;
  void TearDown() override;
};

int32_t signOn(const char* user = "SAMPLE", const char* password = kPassword);
// The message id of the n-th seeded message of a function (from 0), read through a message list.
std::string messageId(const char* function, int n);
// Puts a small MT 103 with the reference into REPAIR; the store's return code.
int32_t putMessage(const char* reference);

} // namespace qortest
