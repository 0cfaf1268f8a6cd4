// What maps of the corpus already: the first line of every field of every covered statement, read
// into its subfields through the network rules of the sample tables and written back byte for
// byte; for the statement lines (field 61) also the mark and the amount they read into.
#include "CorpusFiles.h"

#include <testkit/SampleFieldRules.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <memory>

using namespace testkit::corpus;

namespace {

// Statement lines of covered statements that are not in the network's format of field 61; the
// rules may read them, but not into the subfields they stand for.
struct KnownFault {
  const char* path;
  const char* line;
  const char* reason;
};
const KnownFault knownFaults[] = {
    {"wolph-mt940/mt940_tests/ASNB/mt940_with_spaces_for_entry_date.txt",
     "200101    D65,00NOVBNL47INGB9999999999", "the entry date is four spaces"},
    {"wolph-mt940/mt940_tests/ASNB/mt940_with_spaces_for_entry_date.txt",
     "200131    D903,76NIDBNL08ABNA9999999999", "the entry date is four spaces"},
    {"wolph-mt940/mt940_tests/citi/mt940.txt", "240312    DD212,39NMSCNONREF//",
     "the entry date is four spaces and no reference follows \"//\""},
    {"wolph-mt940/mt940_tests/citi/mt940.txt", "240312    DD369,28NDEFNONREF//",
     "the entry date is four spaces and no reference follows \"//\""},
    {"wolph-mt940/mt940_tests/citi/mt940.txt", "240312    CD0,00NDEFNONREF//",
     "the entry date is four spaces and no reference follows \"//\""},
    {"wolph-mt940/mt940_tests/citi/mt940.txt", "240312    DD561,08NDEFNONREF//",
     "the entry date is four spaces and no reference follows \"//\""},
};

// What is wrong with a line's way through the rules; empty when it read into a mark and an amount
// and came back as it was.
std::string faultOf(const SampleFieldRules& rules, const std::string& line) {
  std::map<int, std::string> values;
  std::string back, error;
  if (!rules.roundTripFirstLine("SW61", "", line, values, back, error)) return error;
  if (back != line) return "came back as " + back;
  const std::string& mark = values[3];
  if (mark != "C" && mark != "D" && mark != "RC" && mark != "RD") return "mark '" + mark + "'";
  const std::string& amount = values[5];
  if (amount.empty() || amount.find_first_not_of("0123456789,") != std::string::npos)
    return "amount '" + amount + "'";
  return "";
}

// The corpus and the field rules of the sample tables; skipped where the corpus is not at hand.
class CorpusRoundTrip : public ::testing::Test {
protected:
  void SetUp() override {
    root_ = corpusRoot();
    if (!std::filesystem::is_directory(root_))
      GTEST_SKIP() << "the public sample corpus is not at " << root_
                   << "; set KYT_CORPUS_DIR to where it is";
    const char* source = std::getenv("KYT_TEST_SOURCE_DIR");
    types_ = sampleTableTypes();
    rules_ = std::make_unique<SampleFieldRules>(source ? source : ".");
    ASSERT_TRUE(rules_->loaded()) << rules_->error();
  }

  std::filesystem::path root_;
  std::set<std::string> types_;
  std::unique_ptr<SampleFieldRules> rules_;
};
using StatementLineRoundTrip = CorpusRoundTrip;
using StatementFieldRoundTrip = CorpusRoundTrip;

TEST_F(StatementLineRoundTrip, EveryCoveredStatementLineComesBackAsItWas) {
  const std::filesystem::path& root = root_;
  const std::set<std::string>& types = types_;
  SampleFieldRules& rules = *rules_;
  std::map<std::pair<std::string, std::string>, const char*> known;
  for (const KnownFault& k : knownFaults) known[{k.path, k.line}] = k.reason;
  std::set<std::pair<std::string, std::string>> seen;
  int lines = 0, leftOut = 0;
  for (const std::string& path : messageFiles(root)) {
    CorpusFile file = loadCorpusText(readFile(root / path));
    int fileLines = 0;
    for (std::size_t i = 0; i < file.messages.size(); ++i) {
      const CorpusMessage& m = file.messages[i];
      if (!classify(m, types).covered()) continue;
      for (const std::string& line : fieldFirstLines(m.text, "61")) {
        ++fileLines;
        std::string fault = faultOf(rules, line);
        auto k = known.find({path, line});
        if (k == known.end()) {
          EXPECT_EQ(fault, "") << path << " message " << i + 1 << ": " << line;
          continue;
        }
        seen.insert(k->first);
        ++leftOut;
        EXPECT_NE(fault, "") << path << ": " << line << " maps now; take it off the known faults";
        std::cout << path << " message " << i + 1 << ": statement line left out: " << k->second
                  << " (" << fault << ")\n";
      }
    }
    if (fileLines) std::cout << path << ": statement lines: " << fileLines << "\n";
    lines += fileLines;
  }
  for (const auto& [key, reason] : known)
    EXPECT_TRUE(seen.count(key)) << "a known fault not in the corpus: " << key.first << ": "
                                 << key.second;
  std::cout << "statement lines: " << lines
            << ", read into their subfields and back: " << lines - leftOut
            << ", left out: " << leftOut << "\n";
  EXPECT_GT(lines, 0);
}

// Fields of covered statements that the sample tables do not define or that are not what they
// seem, by file and tag, with how many there are.
struct KnownField {
  const char* path;
  const char* tag;
  int count;
  const char* reason;
};
const KnownField knownFields[] = {
    {"svenstaro-mt940-rs/tests/data/mt940/special-cases/unexpected_tag.sta", "12", 1,
     "a time wrapped onto a new line of field 86 (\":12:11\") reads as a field 12"},
    {"svenstaro-mt940-rs/tests/data/mt940/special-cases/unknown_tag.sta", "12", 1,
     "a time wrapped onto a new line of field 86 (\":12:11\") reads as a field 12"},
    {"svenstaro-mt940-rs/tests/data/mt942/special-cases/raphaelm.sta", "NS", 3,
     "bank fields NS, not fields of the network"},
    {"wolph-mt940/mt940_tests/citi/mt940.txt", "61", 5,
     "the entry date is four spaces and no reference follows \"//\""},
    {"wolph-mt940/mt940_tests/self-provided/raphaelm.sta", "NS", 3,
     "bank fields NS, not fields of the network"},
    {"wolph-mt940/mt940_tests/self-provided/transaction_details_wrapped.sta", "12", 1,
     "a time wrapped onto a new line of field 86 (\":12:11\") reads as a field 12"},
    {"wolph-mt940/mt940_tests/self-provided/wrapped_timestamp.sta", "26", 1,
     "a time wrapped onto a new line of field 86 reads as a field 26"},
};

TEST_F(StatementFieldRoundTrip, EveryFieldOfTheCoveredStatementsComesBackAsItWas) {
  const std::filesystem::path& root = root_;
  const std::set<std::string>& types = types_;
  SampleFieldRules& rules = *rules_;
  std::map<std::pair<std::string, std::string>, int> faults; // by file and tag
  int fields = 0;
  for (const std::string& path : messageFiles(root)) {
    CorpusFile file = loadCorpusText(readFile(root / path));
    for (const CorpusMessage& m : file.messages) {
      if (m.type != "940" && m.type != "942" && m.type != "950") continue;
      if (!classify(m, types).covered()) continue;
      for (const auto& [tag, line] : textBlockFields(m.text)) {
        std::string name = "SW", option;
        for (char c : tag) (c >= '0' && c <= '9' ? name : option) += c;
        std::map<int, std::string> values;
        std::string back, error;
        ++fields;
        if (!rules.roundTripFirstLine(name, option, line, values, back, error) || back != line)
          ++faults[{path, tag}];
      }
    }
  }
  int leftOut = 0;
  for (const KnownField& k : knownFields) {
    auto found = faults.find({k.path, k.tag});
    int count = found == faults.end() ? 0 : found->second;
    leftOut += count;
    EXPECT_EQ(count, k.count) << k.path << " field " << k.tag << " (" << k.reason << ")";
    if (found != faults.end()) faults.erase(found);
    std::cout << k.path << ": fields " << k.tag << " left out: " << count << ", " << k.reason
              << "\n";
  }
  for (const auto& [key, count] : faults)
    ADD_FAILURE() << "not among the known fields: {\"" << key.first << "\", \"" << key.second
                  << "\", " << count << ", \"\"},";
  std::cout << "fields of covered statements: " << fields
            << ", read into their subfields and back: " << fields - leftOut
            << ", left out: " << leftOut << "\n";
}

} // namespace
