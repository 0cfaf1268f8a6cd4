// The settlement rules of single securities types on mapped messages: the nested settlement
// amounts of the pending transactions against the first one, and the balance types of a
// transaction statement in each occurrence against the first.
#include "FixedPositionFixture.h"

#include <kytprim/Literals.h>

#include <initializer_list>
#include <string>

namespace {

using namespace rulex_test;

using SettlementTest = FixedPositionTest;
using Case = FixedPositionCase;

// Each transaction is its nested settlement amounts.
std::string pending(const std::string& first,
                    std::initializer_list<std::initializer_list<const char*>> transactions) {
  // The first amount stands outside any block, and each nested amount gets a SETDET block of its
  // own inside the TRAN block of its transaction. The position of an amount in the inner list is
  // therefore its inner occurrence number: in {{"SETT//EUR100,"}, {"OTHR//EUR5,", "SETT//EUR99,"}}
  // the last amount is at [2,2].
  std::string body = ":20:REF\r\n:19A::" + first + "\r\n";
  // An empty list writes no TRAN block at all, which is how the case without transactions is
  // built.
  for (auto amounts : transactions) {
    body += ":16R:TRAN\r\n";
    for (const char* amount : amounts)
      body += std::string(":16R:SETDET\r\n:19A::") + amount + "\r\n:16S:SETDET\r\n";
    body += ":16S:TRAN\r\n";
  }
  return body;
}

// A failing case must point at the nested amount that differs, not at the first one. The brackets
// hold the transaction and then the settlement block, so [2,2] is the second block of the second
// transaction. Sign and currency count like the number: NEUR100 and USD100 both differ from
// EUR100. Within a transaction the comparison stops at its first SETT amount, so a later
// SETT//EUR7 does no harm.
TEST_F(SettlementTest, EachTransactionsFirstSettlementAmountRepeatsTheFirst) {
  const std::string differs =
      getErrorMessage("kytswift", 2644, {"SW19 SETT", "C3", "SW19 SETT"}).std();
  const Case cases[] = {
      {"all agree", "528",
       pending("SETT//EUR100,", {{"SETT//EUR100,"}, {"OTHR//EUR5,", "SETT//EUR100,"}}), 1, 1, "",
       ""},
      {"a nested amount differs", "528",
       pending("SETT//EUR100,", {{"SETT//EUR100,"}, {"OTHR//EUR5,", "SETT//EUR99,"}}), 1, 0,
       differs, "SW19 2 1 [2,2]"},
      {"the sign differs", "528", pending("SETT//EUR100,", {{"SETT//NEUR100,"}}), 1, 0, differs,
       "SW19 2 1 [1,1]"},
      {"the currency differs", "528", pending("SETT//EUR100,", {{"SETT//USD100,"}}), 1, 0, differs,
       "SW19 2 1 [1,1]"},
      {"only the first settlement amount counts", "528",
       pending("SETT//EUR100,", {{"SETT//EUR100,", "SETT//EUR7,"}}), 1, 1, "", ""},
      {"a transaction without one is passed over", "528",
       pending("SETT//EUR100,", {{"OTHR//EUR5,"}, {"SETT//EUR100,"}}), 1, 1, "", ""},
      {"the first is no settlement amount", "528", pending("OTHR//EUR100,", {{"SETT//EUR1,"}}), 1,
       1, "", ""},
      {"no transactions", "528", pending("SETT//EUR100,", {}), 1, 1, "", ""},
      {"529", "529", pending("SETT//EUR100,", {{"SETT//EUR100,"}, {"SETT//EUR10,"}}), 1, 0, differs,
       "SW19 2 1 [2,1]"},
      {"300 is no type of the rule", "300", ":20:REF\r\n:22A:NEWT\r\n", 0, 0,
       getErrorMessage("kytswift", 2500, {"6"}).std(), ""},
  };
  // The 6 is the rule number; it comes back as the insert of text 2500 for type 300, which the
  // rule refuses with result 0 instead of judging the message.
  for (const Case& c : cases) rules_->expect(6, c);
}

// The first balance, of type AVAI, stands outside the BAL blocks; each listed type becomes one
// occurrence after it. A list that contains AVAI is thus the failing input.
std::string balances(std::initializer_list<const char*> types) {
  std::string body = ":20:REF\r\n:93B::FIRS//AVAI/100,\r\n";
  for (const char* type : types)
    body += std::string(":16R:BAL\r\n:93B::LAST//") + type + "/1,\r\n:16S:BAL\r\n";
  return body;
}

// An equal balance type fails without a text of its own.
TEST_F(SettlementTest, EveryBalanceDiffersFromTheFirstInItsType) {
  // The reference is moved even when the rule holds: after NAVL and BLOK it rests on the last
  // balance compared, [2]. With no occurrences it stays on the first balance, SW93 1 with empty
  // brackets. An AVAI in third place stops it at [3].
  const Case cases[] = {
      {"all differ", "538", balances({"NAVL", "BLOK"}), 1, 1, "", "SW93 2 3 [2]"},
      {"the third is the same", "538", balances({"NAVL", "BLOK", "AVAI"}), 1, 0, "",
       "SW93 2 3 [3]"},
      {"no balances", "538", balances({}), 1, 1, "", "SW93 1 3 []"},
  };
  for (const Case& c : cases) rules_->expect(11, c);
}

} // namespace
