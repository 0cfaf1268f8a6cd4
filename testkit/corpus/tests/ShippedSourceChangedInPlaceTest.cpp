// A bank that keeps its exits in the shipped source changes them there and builds the library with
// the project's own build: in a copy of the tree, the cross-field and read exits of
// rules/kytcust/DefaultExits.cpp are written anew in place and the target kytcust is built. The
// check of the sample MT 103 sees both answers untraced, as the stand-in copy "changed" does, while
// the shipped library checks it clean.
#include <testkit/SampleMessageFiles.h>
#include <testkit/SampleMessageMapping.h>
#include <testkit/ScopedEnv.h>
#include <testkit/TempDir.h>

#include <kytrulex/CustomerExitEntryPoint.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using namespace testkit::corpus;

namespace {

namespace fs = std::filesystem;

std::string readAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The source tree without its build trees and its history.
void copyTree(const fs::path& from, const fs::path& to) {
  fs::create_directories(to);
  for (const fs::directory_entry& entry : fs::directory_iterator(from)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("build", 0) == 0 || name == ".git") continue;
    fs::copy(entry.path(), to / name,
             fs::copy_options::recursive | fs::copy_options::copy_symlinks);
  }
}

// The definition of the exit in the source, whatever form it has there (a function or the default
// form), put in place by the body given.
bool replaceExit(std::string& source, const std::string& exit, const std::string& body) {
  std::size_t at = source.find(exit + "(");
  if (at == std::string::npos) at = source.find(exit + ",");
  if (at == std::string::npos) return false;
  const std::size_t begin = source.rfind('\n', at) + 1;
  std::size_t end = std::string::npos;
  if (source.compare(begin, 27, "KYT_EXIT_LEFT_TO_THE_RULES(") == 0) {
    int depth = 0;
    for (std::size_t i = begin; i < source.size(); ++i) {
      depth += source[i] == '(' ? 1 : source[i] == ')' ? -1 : 0;
      if (source[i] == ')' && depth == 0) {
        end = i + 1;
        break;
      }
    }
  } else {
    end = source.find("\n}\n", at);
    if (end != std::string::npos) end += 2;
  }
  if (end == std::string::npos) return false;
  source.replace(begin, end - begin, body);
  return true;
}

// An exit as the stand-in library "changed" writes it anew (testkit/standin_kytcust), from its
// return type to its closing brace.
std::string writtenAnew(const std::string& source, const std::string& head) {
  const std::size_t begin = source.find(head);
  const std::size_t end = source.find("\n}\n", begin);
  if (begin == std::string::npos || end == std::string::npos) return "";
  return source.substr(begin, end + 2 - begin);
}

// A setting of the build this test runs in, from its cache.
std::string cached(const std::string& build, const std::string& name) {
  std::ifstream cache(fs::path(build) / "CMakeCache.txt");
  for (std::string line; std::getline(cache, line);)
    if (line.rfind(name + ":", 0) == 0) return line.substr(line.find('=') + 1);
  return "";
}

int run(const std::string& command, const fs::path& log) {
  return std::system((command + " >" + log.string() + " 2>&1").c_str());
}

bool holds(const std::vector<std::string>& texts, const std::string& part) {
  return std::any_of(texts.begin(), texts.end(),
                     [&](const std::string& t) { return t.find(part) != std::string::npos; });
}

void releaseCustomerLibrary() {
  HString unused;
  customerUserExitEntryPoint("", unused, 1);
}

TEST(ShippedSourceChangedInPlace, BuiltByTheProjectsBuildGetsEveryCallUntraced) {
  const char* sourceDir = std::getenv("KYT_TEST_SOURCE_DIR");
  const char* buildDir = std::getenv("KYT_TEST_BUILD_DIR");
  ASSERT_NE(sourceDir, nullptr);
  ASSERT_NE(buildDir, nullptr);
  const testkit::TempDir temp;
  const fs::path tree = temp.path() / "kyt";
  copyTree(sourceDir, tree);

  const fs::path exits = tree / "rules/kytcust/DefaultExits.cpp";
  std::string source = readAll(exits);
  const std::string changed =
      readAll(fs::path(sourceDir) / "testkit/standin_kytcust/ChangedExits.cpp");
  const std::string crossField =
      writtenAnew(changed, "CustomerExitResult KytXUserCrossFieldCheck(");
  const std::string read = writtenAnew(changed, "int KytXUserRead(");
  ASSERT_FALSE(crossField.empty());
  ASSERT_FALSE(read.empty());
  ASSERT_TRUE(replaceExit(source, "KytXUserCrossFieldCheck", crossField));
  ASSERT_TRUE(replaceExit(source, "KytXUserRead", read));
  std::ofstream(exits, std::ios::binary | std::ios::trunc) << source;

  // Configured as the build this runs in, so that the compiler cache serves the copy.
  const fs::path build = tree / "build";
  std::string configure = "cd " + tree.string() + " && CCACHE_BASEDIR=" + tree.string() +
                          " CCACHE_NOHASHDIR=1 cmake -S . -B build -G Ninja";
  for (const char* setting : {"CMAKE_BUILD_TYPE", "CMAKE_C_COMPILER", "CMAKE_CXX_COMPILER",
                              "KYT_WERROR", "KYT_SANITIZE", "KYT_TSAN"})
    if (const std::string value = cached(buildDir, setting); !value.empty())
      configure += std::string(" -D") + setting + "=" + value;
  const fs::path log = temp.path() / "build.log";
  ASSERT_EQ(run(configure, log), 0) << readAll(log);
  ASSERT_EQ(run("cd " + tree.string() + " && CCACHE_BASEDIR=" + tree.string() +
                    " CCACHE_NOHASHDIR=1 cmake --build build --target kytcust -j 4",
                log),
            0)
      << readAll(log);
  ASSERT_TRUE(fs::exists(build / "lib/kyt/kytcust.so"));

  const std::string mt103 = testkit::sampleMessageText("MT103.fin");
  ASSERT_FALSE(mt103.empty());
  struct Library {
    fs::path directory;
    bool changed;
  } const libraries[] = {{build / "lib/kyt", true}, {fs::path(buildDir) / "lib/kyt", false}};
  for (const Library& library : libraries) {
    SCOPED_TRACE(library.directory.string());
    releaseCustomerLibrary();
    const testkit::ScopedEnv plugins("KYT_PLUGIN_DIR", library.directory.c_str());
    SampleMessageMapping mapping;
    ASSERT_EQ(mapping.loadError(), "");
    const SampleMessageMapping::Processed p = mapping.determineCheckWriteAndBack(mt103);
    releaseCustomerLibrary();
    if (!library.changed) {
      EXPECT_EQ(p.checkErrors, 0u) << p.checkReport;
      EXPECT_EQ(p.fault, "");
      continue;
    }
    // The cross-field exit refuses the rules of the message with their own texts; the read exit
    // answers the sender's reference, which the check finds without its data area and the writer
    // writes.
    EXPECT_TRUE(holds(p.checkTexts, ": D67: ")) << p.checkReport;
    EXPECT_TRUE(holds(p.checkTexts, "SW20: ")) << p.checkReport;
    EXPECT_NE(p.back.find(":20:HOUSE-READ\r\n"), std::string::npos) << p.back;
  }
}

} // namespace
