// A transport profile in a temporary environment directory: KYT_DIR points at the directory for
// the test and is restored afterwards.
#pragma once

#include <kyttran/areas.h>
#include <kyttran/directory.h>

#include <testkit/TempDir.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace kyttran_test {

class ProfileTest : public ::testing::Test {
protected:
  void SetUp() override {
    if (const char* old = std::getenv("KYT_DIR")) saved_ = old;
    ::setenv("KYT_DIR", dir_.path().c_str(), 1);
  }
  void TearDown() override {
    if (saved_) {
      ::setenv("KYT_DIR", saved_->c_str(), 1);
    } else {
      ::unsetenv("KYT_DIR");
    }
  }

  void writeProfile(const std::string& text, const std::string& name = KYTT_PROFILE_NAME) {
    std::ofstream(dir_.file(name), std::ios::binary) << text;
  }

  // The sample installation's profile as the build tree holds it, else from the source tree.
  static std::string sampleProfile() {
    if (const char* build = std::getenv("KYT_TEST_BUILD_DIR")) {
      std::string copy = std::string(build) + "/share/kyt/sample/" KYTT_PROFILE_NAME;
      if (std::filesystem::exists(copy)) return copy;
    }
    std::filesystem::path here(__FILE__); // <source>/transport/kyttran/tests/
    return (here.parent_path() / "../../../sample/" KYTT_PROFILE_NAME).lexically_normal().string();
  }

  testkit::TempDir dir_;

private:
  std::optional<std::string> saved_;
};

// An SPPA as a caller prepares it: cleared, with the primitive set.
inline SPPA sppaFor(uint16_t primitive) {
  SPPA s{};
  s.primitive = primitive;
  return s;
}

inline std::string text(const char* p) { return p != nullptr ? p : "(null)"; }

} // namespace kyttran_test
