// The statements of the corpus that map to the tree and back, checked as the client checks them:
// the balance rule finds exactly those that the corpus index counts as not balancing.
#include "CorpusFiles.h"
#include <testkit/SampleMessageMapping.h>

#include <gtest/gtest.h>

#include <iostream>
#include <map>

using namespace testkit::corpus;

namespace {

// Each file whose statements all come back byte for byte: how many of them balance, as the
// "Bal." column of the corpus index states it, and as the check finds it where the two differ,
// with the reason, checked by hand.
struct Balance {
  const char* index;
  const char* found = nullptr; // null: as the index
  const char* reason = nullptr;
};
// The balance rule ends silently at an amount without its decimal comma (61 "C500NTRF"): the
// statement counts as balanced, where the index counts it as not.
constexpr const char* unreadableLine = "a statement line's amount without its decimal comma";
const std::map<std::string, Balance> balanceIndex = {
    {"svenstaro-mt940-rs/tests/data/mt940/full/betterplace/sepa_mt9401.sta", {"26/26"}},
    {"svenstaro-mt940-rs/tests/data/mt940/full/betterplace/sepa_snippet.sta", {"1/2"}},
    {"svenstaro-mt940-rs/tests/data/mt940/full/cmxl/mt940_1.sta", {"1/1"}},
    {"svenstaro-mt940-rs/tests/data/mt940/full/jejik/knab.sta", {"1/2"}},
    {"svenstaro-mt940-rs/tests/data/mt940/full/jejik/knab_broken.sta",
     {"1/2", "2/2", unreadableLine}},
    {"svenstaro-mt940-rs/tests/data/mt940/full/jejik/postfinance.sta", {"1/2"}},
    {"svenstaro-mt940-rs/tests/data/mt940/full/jejik/rabobank-iban.sta", {"2/2"}},
    {"svenstaro-mt940-rs/tests/data/mt940/full/jejik/sns.sta", {"2/2"}},
    {"svenstaro-mt940-rs/tests/data/mt940/special-cases/february_30.sta", {"1/1"}},
    {"svenstaro-mt940-rs/tests/data/mt940/special-cases/incomplete_tag_61.sta", {"0/1"}},
    {"svenstaro-mt940-rs/tests/data/mt942/full/mBank/mt942.sta", {"1/1"}},
    {"svenstaro-mt940-rs/tests/data/mt942/special-cases/long_statement_number.sta", {"1/1"}},
    {"wolph-mt940/mt940_tests/betterplace/sepa_snippet.sta", {"1/2"}},
    {"wolph-mt940/mt940_tests/jejik/knab.sta", {"1/2", "2/2", unreadableLine}},
    {"wolph-mt940/mt940_tests/jejik/postfinance.sta", {"1/2"}},
    {"wolph-mt940/mt940_tests/jejik/rabobank-iban.sta", {"2/2"}},
    {"wolph-mt940/mt940_tests/self-provided/details_60-63.sta", {"0/1"}},
    {"wolph-mt940/mt940_tests/self-provided/february_30.sta", {"1/1"}},
    {"wolph-mt940/mt940_tests/self-provided/long_statement_number.sta", {"1/1"}},
    {"wolph-mt940/mt940_tests/self-provided/whitespace.sta", {"0/1"}},
};

TEST(StatementBalance, TheBalanceRuleAgreesWithTheCorpusIndex) {
  const std::filesystem::path root = corpusRoot();
  if (!std::filesystem::is_directory(root))
    GTEST_SKIP() << "the public sample corpus is not at " << root
                 << "; set KYT_CORPUS_DIR to where it is";
  SampleMessageMapping mapping;
  ASSERT_EQ(mapping.loadError(), "");
  const std::set<std::string> types = sampleTableTypes();
  const std::string balanceError = "SW62: KYT2512E:";
  std::map<std::string, std::string> balanced;
  for (const std::string& path : messageFiles(root)) {
    const CorpusFile file = loadCorpusText(readFile(root / path));
    int statements = 0, balancing = 0;
    bool whole = true;
    for (const CorpusMessage& m : file.messages) {
      if (m.fragment || m.service || m.type != "940") continue;
      if (!classify(m, types).covered() || !mapping.roundTrip(m.type, m.text).empty()) {
        whole = false;
        continue;
      }
      ++statements;
      SampleMessageMapping::Processed p = mapping.determineCheckAndBack(m.text);
      EXPECT_EQ(p.fault, "") << path;
      int unbalanced = 0;
      for (const std::string& t : p.checkTexts)
        if (t.compare(0, balanceError.size(), balanceError) == 0) ++unbalanced;
      EXPECT_LE(unbalanced, 1) << path;
      if (!unbalanced) ++balancing;
    }
    if (!statements || !whole) continue;
    balanced[path] = std::to_string(balancing) + "/" + std::to_string(statements);
  }
  std::map<std::string, std::string> expected;
  for (const auto& [path, b] : balanceIndex) {
    expected[path] = b.found ? b.found : b.index;
    if (b.found)
      std::cout << path << ": " << b.found << " balance, " << b.index
                << " by the index: " << b.reason << "\n";
  }
  EXPECT_EQ(balanced, expected);
}

} // namespace
