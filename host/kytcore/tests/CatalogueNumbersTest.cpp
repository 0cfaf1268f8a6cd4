// Every text catalogue of the tree gives each number one text: a second line with the same
// number is never read, so whichever text a caller meant, one of them is lost.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The catalogues of the source tree, leaving out build trees and hidden directories.
std::vector<fs::path> catalogues(const fs::path& root) {
  std::vector<fs::path> found;
  for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator();
       ++it) {
    std::string name = it->path().filename().string();
    if (it->is_directory() && (name.starts_with(".") || name.starts_with("build") ||
                               fs::exists(it->path() / "CMakeCache.txt"))) {
      it.disable_recursion_pending();
      continue;
    }
    if (it->is_regular_file() && it->path().extension() == ".msg") found.push_back(it->path());
  }
  return found;
}

// The numbers given more than once, each with the lines that give it.
std::map<std::string, std::vector<int>> repeatedNumbers(const fs::path& file) {
  std::map<std::string, std::vector<int>> lines;
  std::ifstream in(file);
  std::string line;
  for (int n = 1; std::getline(in, line); ++n) {
    if (line.empty() || line.front() == '#') continue;
    std::size_t tab = line.find('\t');
    if (tab == std::string::npos || tab == 0) continue;
    lines[line.substr(0, tab)].push_back(n);
  }
  std::erase_if(lines, [](const auto& entry) { return entry.second.size() < 2; });
  return lines;
}

TEST(CatalogueNumbersTest, NoCatalogueOfTheTreeGivesANumberTwice) {
  const char* source = std::getenv("KYT_TEST_SOURCE_DIR");
  ASSERT_NE(source, nullptr);
  std::vector<fs::path> files = catalogues(source);
  // The rules texts and the core texts at least are found, so an empty walk cannot pass.
  ASSERT_GE(files.size(), 5u);
  for (const fs::path& file : files)
    for (const auto& [number, at] : repeatedNumbers(file)) {
      std::string where;
      for (int n : at) where += " " + std::to_string(n);
      ADD_FAILURE() << file.string() << ": number " << number << " on lines" << where;
    }
}

} // namespace
