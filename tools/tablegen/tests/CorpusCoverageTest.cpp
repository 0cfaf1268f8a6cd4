// Every field of the public MT 103 samples has an entry in the sample layout of MT 103: the
// mapping of these files into the message tree and back needs nothing the tables lack.
#include "Source.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

using namespace tablegen;

namespace {

using FieldSet = std::set<std::string>; // "SW32A", "SW20", "SW59"

std::string slurp(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The entries the sample layout of MT 103 allows, name and letter.
FieldSet layoutOf103(const std::string& sourceDir) {
  std::string file = sourceDir + "/sample/tables/swiftc1.yaml";
  FieldSet allowed;
  for (const SourceDocument& d : loadSources({file})) {
    SourceValue doc(d.file, d.root);
    for (const SourceValue& m : doc["messages"].items()) {
      if (m["type"].text() != "103") continue;
      // Field entries, and those inside sequence brackets.
      std::vector<SourceValue> entries = m["fields"].items();
      for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].isMap()) {
          for (const SourceValue& inner : entries[i]["fields"].items()) entries.push_back(inner);
          continue;
        }
        std::istringstream words(entries[i].text().std());
        std::string status, name, letters = "-";
        words >> status >> name >> letters;
        for (char c : letters) allowed.insert(c == '-' ? name : name + c);
      }
    }
  }
  return allowed;
}

// The tags of the user header block and the text block of every MT 103 in the text.
std::vector<FieldSet> fieldsOf103s(const std::string& text) {
  std::vector<FieldSet> messages;
  for (std::size_t at = text.find("{2:"); at != std::string::npos; at = text.find("{2:", at + 3)) {
    if (text.compare(at + 4, 3, "103") != 0) continue;
    std::size_t body = text.find("{4:", at);
    std::size_t end = text.find("-}", body);
    if (body == std::string::npos || end == std::string::npos) continue;
    FieldSet fields;
    std::size_t user = text.find("{3:", at);
    if (user != std::string::npos && user < body)
      for (std::size_t t = text.find("{", user + 3); t != std::string::npos && t < body;
           t = text.find("{", t + 1)) {
        std::size_t colon = text.find(':', t);
        if (colon != std::string::npos && colon < body)
          fields.insert("SW" + text.substr(t + 1, colon - t - 1));
      }
    std::istringstream lines(text.substr(body + 3, end - body - 3));
    for (std::string line; std::getline(lines, line);) {
      if (line.size() < 3 || line[0] != ':') continue;
      std::size_t colon = line.find(':', 1);
      if (colon == std::string::npos) continue;
      fields.insert("SW" + line.substr(1, colon - 1));
    }
    messages.push_back(fields);
  }
  return messages;
}

TEST(CorpusCoverage, EveryFieldOfTheSampleCustomerTransfersIsInTheLayout) {
  const char* source = std::getenv("KYT_TEST_SOURCE_DIR");
  ASSERT_NE(source, nullptr);
  // Where the corpus tests look: KYT_CORPUS_DIR, else beside the sources.
  const char* corpusDir = std::getenv("KYT_CORPUS_DIR");
  std::filesystem::path corpus =
      corpusDir ? std::filesystem::path(corpusDir) : std::filesystem::path(source) / "../shared/corpus";
  if (!std::filesystem::is_directory(corpus))
    GTEST_SKIP() << "no corpus beside the project at " << corpus;
  FieldSet allowed = layoutOf103(source);
  // Each file with the number of MT 103 it holds.
  const std::pair<const char*, std::size_t> files[] = {
      {"prowide-prowide-core-examples/src/main/resources/mt103.txt", 1},
      {"prowide-prowide-core-examples/src/main/resources/mt103.rje", 2},
      {"prowide-prowide-core-examples/src/main/resources/mt103.dos", 2},
      {"prowide-prowide-core/src/test/resources/MT103-bulk-with-ack.rje", 3},
      {"prowide-prowide-core/src/test/resources/MT103-out-ack.rje", 13},
  };
  for (const auto& [file, count] : files) {
    std::vector<FieldSet> messages = fieldsOf103s(slurp(corpus / file));
    EXPECT_EQ(messages.size(), count) << file;
    for (std::size_t i = 0; i < messages.size(); ++i)
      for (const std::string& field : messages[i])
        EXPECT_TRUE(allowed.count(field)) << file << " message " << i + 1 << ": " << field;
  }
}

} // namespace
