// A part of the sample sources compiles to the same tables as the whole, or is refused naming the
// kind and category of the source it needs; with those added, its tables are the whole's.
#include "../Compiler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <regex>

using namespace tablegen;

namespace {

std::vector<std::string> sampleSources() {
  const char* top = std::getenv("KYT_TEST_SOURCE_DIR");
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(
           std::filesystem::path(top ? top : ".") / "sample/tables"))
    if (entry.path().extension() == ".yaml") files.push_back(entry.path().string());
  std::sort(files.begin(), files.end());
  return files;
}

std::map<std::string, std::string> tablesOf(const std::vector<std::string>& files) {
  std::vector<SourceDocument> documents = loadSources(files);
  requireSources(documents);
  std::vector<CompiledTable> compiled = compileTables(documents);
  // What the compiler accepts also loads, as it checks before it writes.
  EXPECT_EQ(readBackThroughReaders(compiled, errorGroupsOf(documents)), "") << files.front();
  std::map<std::string, std::string> tables;
  for (const CompiledTable& t : compiled) tables[t.fileName] = t.text.std();
  return tables;
}

// The sample source that holds the document of that kind and category.
std::string sourceOf(const std::vector<std::string>& files, const std::string& kind,
                     const std::string& category) {
  for (const std::string& f : files)
    for (const SourceDocument& d : loadSources({f}))
      if (d.root["kind"].as<std::string>() == kind &&
          (category.empty() || d.root["category"].as<std::string>() == category))
        return f;
  return "";
}

TEST(PartialCompile, EachSourceGivesTheWholesTablesOrNamesWhatItNeeds) {
  const std::vector<std::string> all = sampleSources();
  ASSERT_GE(all.size(), 15u);
  const std::map<std::string, std::string> whole = tablesOf(all);
  const std::regex need("source of kind (\\w+)(?: and category (\\w+))?");
  int refused = 0;
  for (const std::string& source : all) {
    std::vector<std::string> part{source};
    std::map<std::string, std::string> tables;
    for (;;) {
      try {
        tables = tablesOf(part);
        break;
      } catch (const SourceError& e) {
        std::smatch m;
        const std::string what = e.what();
        ASSERT_TRUE(std::regex_search(what, m, need)) << what;
        const std::string needed = sourceOf(all, m[1], m[2]);
        ASSERT_FALSE(needed.empty()) << what;
        ASSERT_EQ(std::find(part.begin(), part.end(), needed), part.end()) << what;
        part.push_back(needed);
        ++refused;
      }
    }
    for (const auto& [name, text] : tables) {
      ASSERT_TRUE(whole.count(name)) << name;
      EXPECT_EQ(text, whole.at(name))
          << name << " from " << source << " with " << part.size() - 1 << " sources it needs";
    }
  }
  // The message sources need the field sources, and those the code words.
  EXPECT_GE(refused, 8);
}

TEST(PartialCompile, TheRefusalNamesTheSourceAndWhatItNeeds) {
  const std::string swiftc1 = sourceOf(sampleSources(), "messages", "SWIFTC1");
  try {
    requireSources(loadSources({swiftc1}));
    ADD_FAILURE() << "the customer payments compiled without their fields";
  } catch (const SourceError& e) {
    EXPECT_EQ(e.where().file, swiftc1);
    EXPECT_NE(std::string(e.what()).find(
                  "the fields of category SWIFTF are in none of the sources: compile with the "
                  "source of kind fields and category SWIFTF"),
              std::string::npos)
        << e.what();
  }
}

} // namespace
