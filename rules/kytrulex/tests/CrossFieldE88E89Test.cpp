// The settlement amounts of the settlement instructions and confirmations on mapped messages:
// in every occurrence of sequence C or in none, never in a single one, in one currency, and
// their signed total in E3; the totals compared over the real kythost's currencies.
#include "FixedPositionFixture.h"
#include "SignedOnKythost.h"

#include <kytprim/Literals.h>

#include <string>
#include <vector>

namespace {

using namespace rulex_test;

using Amounts = std::vector<std::vector<std::string>>;

// The occurrences of a sequence of blocks, each of nested blocks that hold an amount each (none
// where the text is empty); a block without nested ones holds its amounts itself.
std::string blocks(const char* outer, const char* inner, const Amounts& occurrences) {
  std::string text;
  for (const std::vector<std::string>& amounts : occurrences) {
    text += std::string(":16R:") + outer + "\r\n";
    for (const std::string& amount : amounts) {
      if (inner) text += std::string(":16R:") + inner + "\r\n";
      if (!amount.empty()) text += ":19A::" + amount + "\r\n";
      if (inner) text += std::string(":16S:") + inner + "\r\n";
    }
    text += std::string(":16S:") + outer + "\r\n";
  }
  return text;
}

// Sequence C of the instructions (one amount a block at most) and E3 of nested amounts.
std::string instruction(const Amounts& settlement, const Amounts& e3) {
  return ":20:REF\r\n" + blocks("SETTL", nullptr, settlement) + blocks("AMTS", "AMT", e3);
}
// The confirmations nest the amounts of sequence C, too.
std::string confirmation(const Amounts& settlement, const Amounts& e3) {
  return ":20:REF\r\n" + blocks("SETTL", "AMT", settlement) + blocks("AMTS", "AMT", e3);
}

std::string text(int number, const std::vector<HString>& inserts) {
  return getErrorMessage("kytswift", number, inserts).std();
}

using SettlementAmountsTest = FixedPositionTest;
using Case = FixedPositionCase;

// No host to ask here: a total that gets as far as the currency lookup holds.
TEST_F(SettlementAmountsTest, TheAmountsOfSequenceCAndTheirCurrency) {
  const std::string currencies =
      "KYT2520E:Sequence C, E3 has amounts of SW19 SETT in more than one currency.";
  ASSERT_EQ(currencies.substr(0, 9) + currencies.substr(24), text(2520, {"SW19 SETT"}))
      << "the location stands after the ninth character";
  const Case cases[] = {
      {"549 is no type of the rule", "549", instruction({{"SETT//EUR1,"}}, {}), 0, 0,
       text(2500, {"10"}), ""},
      {"no sequence C", "541", instruction({}, {{"SETT//EUR1,"}}), 1, 1, "", ""},
      {"no settlement amounts", "541", instruction({{"OTHR//EUR1,"}, {""}}, {{"SETT//EUR1,"}}), 1,
       1, "", ""},
      {"a single occurrence", "541", instruction({{"SETT//EUR1,"}}, {{"SETT//EUR1,"}}), 1, 0,
       text(2650, {"SW19 SETT", "C", "1"}), "SW19 1 1 [1]"},
      {"amounts in some occurrences only", "541",
       instruction({{"SETT//EUR1,"}, {"OTHR//EUR1,"}, {"SETT//EUR1,"}}, {}), 1, 0,
       text(2651, {"SW19 SETT", "C"}), "SW19 1 1 [2]"},
      {"EUR against USD", "541",
       instruction({{"SETT//EUR1,"}, {"SETT//USD1,"}, {"SETT//GBP1,"}}, {}), 1, 0, currencies,
       "SW19 1 3 [2]"},
      {"E3 in another currency", "541",
       instruction({{"SETT//EUR100,"}, {"SETT//NEUR50,"}}, {{"OTHR//EUR1,", "SETT//USD50,"}}), 1, 0,
       currencies, "SW19 3 3 [1,2]"},
      {"no E3 amount for 540", "540",
       instruction({{"SETT//EUR100,"}, {"SETT//EUR50,"}}, {{"OTHR//EUR1,"}}), 1, 0,
       text(2652, {"E3", "SW19 SETT", "SW19 SETT", "C"}), "SW19 3 1 [1,1]"},
      {"541 needs none", "541",
       instruction({{"SETT//EUR100,"}, {"SETT//EUR50,"}}, {{"OTHR//EUR1,"}}), 1, 1, "", ""},
      {"no host to ask", "541",
       instruction({{"SETT//EUR100,"}, {"SETT//EUR50,"}}, {{"SETT//EUR1,"}}), 1, 1, "", ""},
      {"546: one occurrence of nested amounts", "546",
       confirmation({{"ESTT//EUR1,", "ESTT//EUR2,"}}, {{"ESTT//EUR3,"}}), 1, 0,
       text(2650, {"SW19 ESTT", "C", "1"}), "SW19 1 1 [1,1]"},
      {"546: the nested amounts", "546",
       confirmation({{"OTHR//EUR1,", "ESTT//EUR2,"}, {"ESTT//EUR1,"}}, {}), 1, 0,
       text(2652, {"E3", "SW19 ESTT", "SW19 ESTT", "C"}), "SW19 3 1 [1,1]"},
      {"546: two amounts in one occurrence are one occurrence with amounts", "546",
       confirmation({{"ESTT//EUR1,", "ESTT//EUR2,"}, {"ESTT//EUR1,"}}, {}), 1, 0,
       text(2652, {"E3", "SW19 ESTT", "SW19 ESTT", "C"}), "SW19 3 1 [1,1]"},
      {"546: an occurrence without", "546",
       confirmation({{"ESTT//EUR2,"}, {"OTHR//EUR1,", ""}}, {}), 1, 0,
       text(2651, {"SW19 ESTT", "C"}), "SW19 1 1 [2,1]"},
      {"544: SETT is not its qualifier", "544", confirmation({{"SETT//EUR2,"}}, {}), 1, 1, "", ""},
  };
  for (const Case& c : cases) rules_->expect(10, c);
}

// Over the local batch connection, with the sample host's currencies.
class SettlementTotalsOnTheHost : public SignedOnKythost {
protected:
  void SetUp() override {
    SignedOnKythost::SetUp();
    ASSERT_EQ(rules_.compileError(), "");
  }

  FixedPositionRules rules_;
};

TEST_F(SettlementTotalsOnTheHost, EveryE3AmountIsTheSignedTotal) {
  const std::string differs = text(2653, {"E3", "SW19 SETT", "SW19 SETT", "C"});
  const Amounts signedAmounts = {{"SETT//EUR100,"}, {"SETT//NEUR50,"}};
  const Case cases[] = {
      {"the signed total", "541", instruction(signedAmounts, {{"SETT//EUR50,"}}), 1, 1, "", ""},
      {"the same amount written otherwise", "540", instruction(signedAmounts, {{"SETT//EUR50,00"}}),
       1, 1, "", ""},
      {"the unsigned total", "541", instruction(signedAmounts, {{"SETT//EUR150,"}}), 1, 0, differs,
       "SW19 3 1 [1,1]"},
      {"a negative total", "541",
       instruction({{"SETT//EUR10,"}, {"SETT//NEUR50,"}}, {{"SETT//NEUR40,"}}), 1, 1, "", ""},
      {"its sign missing", "541",
       instruction({{"SETT//EUR10,"}, {"SETT//NEUR50,"}}, {{"SETT//EUR40,"}}), 1, 0, differs,
       "SW19 3 1 [1,1]"},
      {"the second of the nested amounts", "541",
       instruction(signedAmounts, {{"SETT//EUR50,"}, {"OTHR//EUR1,", "SETT//EUR5,"}}), 1, 0,
       differs, "SW19 3 1 [2,2]"},
      {"a code the host does not know", "541",
       instruction({{"SETT//XYZ100,"}, {"SETT//XYZ1,"}}, {{"SETT//XYZ7,"}}), 1, 1, "", ""},
      {"546", "546",
       confirmation({{"ESTT//JPY5,", "ESTT//JPY6,"}, {"ESTT//JPY1,"}}, {{"ESTT//JPY12,"}}), 1, 1,
       "", ""},
      {"546 differs", "546",
       confirmation({{"ESTT//JPY5,", "ESTT//JPY6,"}, {"ESTT//JPY1,"}}, {{"ESTT//JPY11,"}}), 1, 0,
       text(2653, {"E3", "SW19 ESTT", "SW19 ESTT", "C"}), "SW19 3 1 [1,1]"},
  };
  for (const Case& c : cases) rules_.expect(10, c, server_.get(), user_.get(), &anchors_);
}

} // namespace
