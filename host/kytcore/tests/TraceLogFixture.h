// A fixture for tests of texts, log settings and trace records: a temporary directory as API
// and text directory, no active groups, no sink, and the environment and settings put back.
#pragma once

#include <kytcore/KytAPILog.h>
#include <kytcore/KytAPITrace.h>

#include <testkit/TempDir.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

namespace kyttest {

inline void writeFile(const std::string& path, const std::string& content) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << content;
}

inline std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

// Sets an environment variable for one scope.
class ScopedEnv {
public:
  ScopedEnv(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }

private:
  const char* name_;
  std::optional<std::string> old_;
};

class TraceLogFixture : public ::testing::Test {
protected:
  void SetUp() override {
    KytAPITrace::resetAllTraces();
    KytAPITrace::setXVTTraceLogFunction(nullptr);
    KytAPILog::setClientLogging();
    KytAPILog::setClientApiDir(HString(dir.path().string()));
    KytAPILog::setClientNlsDir(HString(dir.path().string()));
    KytAPILog::setClientLogFile("api.log");
    KytAPILog::setExceptionLogging(1);
  }
  void TearDown() override {
    KytAPITrace::resetAllTraces();
    KytAPITrace::setXVTTraceLogFunction(nullptr);
    KytAPILog::setClientLogging();
    KytAPILog::setClientApiDir("./");
    KytAPILog::setClientNlsDir("");
    KytAPILog::setClientLogFile("");
  }

  std::string logPath() const { return dir.file("api.log"); }
  std::string log() const { return readFile(logPath()); }

  testkit::TempDir dir;
};

} // namespace kyttest
