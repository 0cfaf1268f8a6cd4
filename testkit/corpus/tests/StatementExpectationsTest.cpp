// The values that the mt940-rs sources state for their statements (the .json beside each .sta)
// against the statements the loader hands to the mapping: the same statements, with the same
// references, balances and statement lines. Read here from the text block; read from the tree
// once the mapping fills one (until then each file prints as left out of that).
#include "CorpusFiles.h"

#include <yaml-cpp/yaml.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>

using namespace testkit::corpus;
namespace fs = std::filesystem;

namespace {

using Fields = std::vector<std::pair<std::string, std::string>>; // tag, value (lines by CR LF)

// The fields of the text block, in order.
Fields fieldsOf(const std::string& text) {
  Fields fields;
  std::size_t body = text.find("{4:\r\n");
  std::size_t end = text.rfind("\r\n-}");
  if (body == std::string::npos || end == std::string::npos || end < body) return fields;
  std::string block = text.substr(body + 5, end - body - 5) + "\r\n";
  for (std::size_t at = 0; at < block.size();) {
    std::size_t eol = block.find("\r\n", at);
    std::string line = block.substr(at, eol - at);
    at = eol + 2;
    std::size_t colon = line.size() > 1 && line[0] == ':' ? line.find(':', 1) : std::string::npos;
    if (colon != std::string::npos && colon <= 4) {
      fields.emplace_back(line.substr(1, colon - 1), line.substr(colon + 1));
    } else if (!fields.empty()) {
      fields.back().second += "\r\n" + line;
    }
  }
  return fields;
}

// "000123,40" and "123.4" alike: no leading zeros, no trailing zeros of the fraction.
std::string plainAmount(std::string amount) {
  for (char& c : amount)
    if (c == ',') c = '.';
  std::size_t dot = amount.find('.');
  if (dot != std::string::npos) {
    while (amount.back() == '0') amount.pop_back();
    if (amount.back() == '.') amount.pop_back();
  }
  std::size_t first = amount.find_first_not_of('0');
  if (first == std::string::npos || amount[first] == '.')
    return "0" + amount.substr(first == std::string::npos ? amount.size() : first);
  return amount.substr(first);
}

// "2002-11-01" as the network writes it: "021101".
std::string networkDate(const std::string& iso) {
  return iso.size() == 10 ? iso.substr(2, 2) + iso.substr(5, 2) + iso.substr(8, 2) : iso;
}

// The source names a reversal by what the entry does: RC, the reversal of a credit, debits.
std::string mark(const std::string& indicator) {
  if (indicator == "Credit") return "C";
  if (indicator == "Debit") return "D";
  if (indicator == "ReverseDebit") return "RC";
  if (indicator == "ReverseCredit") return "RD";
  return "?" + indicator;
}

// A balance field (60a, 62a) as the source states it: mark, date, currency, amount.
std::string expectedBalance(const YAML::Node& b) {
  return mark(b["debit_credit_indicator"].as<std::string>()) +
         networkDate(b["date"].as<std::string>()) + b["iso_currency_code"].as<std::string>() +
         plainAmount(b["amount"].as<std::string>());
}

std::string balanceOf(const std::string& value) {
  if (value.size() < 11) return value;
  return value.substr(0, 10) + plainAmount(value.substr(10));
}

// A statement line's value date, mark and amount: "0211011102DR800,N..." gives "021101 D 800".
std::string statementLineOf(const std::string& value) {
  std::size_t at = 6;
  if (value.size() > 10 && std::isdigit(static_cast<unsigned char>(value[6]))) at = 10;
  std::string m = value.substr(at, value[at] == 'R' ? 2 : 1);
  at += m.size();
  if (at < value.size() && std::isalpha(static_cast<unsigned char>(value[at]))) ++at; // funds code
  std::size_t end = value.find_first_not_of("0123456789,", at);
  return value.substr(0, 6) + " " + m + " " + plainAmount(value.substr(at, end - at));
}

std::string expectedStatementLine(const YAML::Node& line) {
  return networkDate(line["value_date"].as<std::string>()) + " " +
         mark(line["ext_debit_credit_indicator"].as<std::string>()) + " " +
         plainAmount(line["amount"].as<std::string>());
}

void compareStatement(const std::string& where, const YAML::Node& expected, const Fields& fields) {
  std::vector<std::string> lines;
  std::string opening, closing;
  for (const auto& [tag, value] : fields) {
    if (tag == "20") {
      EXPECT_EQ(value, expected["transaction_ref_no"].as<std::string>()) << where;
    }
    if (tag == "25") {
      EXPECT_EQ(value, expected["account_id"].as<std::string>()) << where;
    }
    if (tag == "60F" || tag == "60M") opening = balanceOf(value);
    if (tag == "62F" || tag == "62M") closing = balanceOf(value);
    if (tag == "61") lines.push_back(statementLineOf(value));
  }
  EXPECT_EQ(opening, expectedBalance(expected["opening_balance"])) << where;
  EXPECT_EQ(closing, expectedBalance(expected["closing_balance"])) << where;
  std::vector<std::string> expectedLines;
  for (const YAML::Node& l : expected["statement_lines"])
    expectedLines.push_back(expectedStatementLine(l));
  EXPECT_EQ(lines, expectedLines) << where;
}

TEST(StatementExpectations, TheSourcesValuesAgreeWithTheLoadedStatements) {
  fs::path root = corpusRoot() / "svenstaro-mt940-rs" / "tests" / "data";
  if (!fs::is_directory(root))
    GTEST_SKIP() << "the public sample corpus is not at " << corpusRoot()
                 << "; set KYT_CORPUS_DIR to where it is";
  std::set<std::string> types = sampleTableTypes();
  std::vector<fs::path> jsonFiles;
  for (const fs::directory_entry& e : fs::recursive_directory_iterator(root))
    if (e.path().extension() == ".json") jsonFiles.push_back(e.path());
  std::sort(jsonFiles.begin(), jsonFiles.end());
  int compared = 0;
  for (const fs::path& json : jsonFiles) {
    std::string name = fs::relative(json, corpusRoot()).generic_string();
    fs::path statementFile = json;
    statementFile.replace_extension(".sta");
    CorpusFile file = loadCorpusText(readFile(statementFile));
    YAML::Node expected = YAML::LoadFile(json.string());
    ASSERT_TRUE(expected.IsSequence()) << name;
    std::vector<const CorpusMessage*> statements;
    for (const CorpusMessage& m : file.messages)
      if (!m.fragment) statements.push_back(&m);
    ASSERT_EQ(statements.size(), expected.size()) << name;
    int covered = 0;
    for (std::size_t i = 0; i < statements.size(); ++i) {
      // What the network does not allow the source has cleaned up first; those are not compared.
      if (!classify(*statements[i], types).covered()) continue;
      ++covered;
      compareStatement(name + " statement " + std::to_string(i + 1), expected[i],
                       fieldsOf(statements[i]->text));
    }
    compared += covered;
    std::cout << name << ": " << covered << " of " << statements.size()
              << " statements compared with the text (the others: " << charactersReason
              << "); from the tree left out: network mapping of whole messages not built yet\n";
  }
  EXPECT_EQ(jsonFiles.size(), 20u);
  EXPECT_GT(compared, 0);
}

} // namespace
