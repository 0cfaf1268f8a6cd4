// Compiled into every test program: tells the tests where the source and build trees are,
// unless the environment already says so.
#include <cstdlib>

namespace {
struct TestEnvironment {
  TestEnvironment() {
    setenv("KYT_TEST_SOURCE_DIR", KYT_TEST_SOURCE_DIR_DEFAULT, 0);
    setenv("KYT_TEST_BUILD_DIR", KYT_TEST_BUILD_DIR_DEFAULT, 0);
  }
} testEnvironment;
} // namespace
