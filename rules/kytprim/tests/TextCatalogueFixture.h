// Text catalogues of a test, written to a directory that DPATH names for the test's duration.
#pragma once

#include <halden/HString.h>
#include <kytcore/KytAPILog.h>
#include <testkit/TempDir.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// Sets the text directory of both log sets for a scope: the text service then looks in that
// directory alone.
class ScopedTextDirectory {
public:
  explicit ScopedTextDirectory(const std::string& directory)
      : client_(KytAPILog::clientNlsDir()), server_(KytAPILog::serverNlsDir()) {
    KytAPILog::setClientNlsDir(HString(directory));
    KytAPILog::setServerNlsDir(HString(directory));
  }
  ~ScopedTextDirectory() {
    KytAPILog::setClientNlsDir(client_);
    KytAPILog::setServerNlsDir(server_);
  }
  ScopedTextDirectory(const ScopedTextDirectory&) = delete;
  ScopedTextDirectory& operator=(const ScopedTextDirectory&) = delete;

private:
  HString client_;
  HString server_;
};

class TextCatalogueTest : public ::testing::Test {
protected:
  TextCatalogueTest() {
    if (const char* old = std::getenv("DPATH")) saved_ = old;
    ::setenv("DPATH", dir_.path().c_str(), 1);
  }
  ~TextCatalogueTest() override {
    if (saved_)
      ::setenv("DPATH", saved_->c_str(), 1);
    else
      ::unsetenv("DPATH");
  }

  // Writes "<stem>.msg" with the texts, escaping as the catalogue format wants.
  void writeCatalogue(const std::string& stem,
                      const std::vector<std::pair<int, std::string>>& texts) {
    std::ofstream out(dir_.file(stem + ".msg"), std::ios::binary);
    out << "# test texts\n";
    for (const auto& [number, text] : texts) out << number << '\t' << text << "\n";
  }

  // True when the build tree's installed texts hold this catalogue (a fallback test cannot
  // then make it missing).
  static bool installedCatalogue(const std::string& stem) {
    const char* build = std::getenv("KYT_TEST_BUILD_DIR");
    if (!build) return false;
    return std::ifstream(std::string(build) + "/share/kyt/texts/" + stem + ".msg").good();
  }

  testkit::TempDir dir_;
  std::optional<std::string> saved_;
};
