// The common reference of the treasury confirmations on mapped messages: the party parts against
// the header addresses in either order, the reference code from the rate or date of each type.
#include "../SignificantFourDigits.h"
#include "FixedPositionFixture.h"
#include "SignificantDigitsCases.h"

#include <kytprim/Literals.h>

#include <string>
#include <vector>

namespace {

using namespace rulex_test;

std::string text(const char* library, int number, const std::vector<HString>& inserts = {}) {
  return getErrorMessage(library, number, inserts).std();
}

// The digit function is called directly, without rules or a message, on a table of cases kept in a
// header of its own. The rate is printed on failure because the cases carry no names here.
TEST(SignificantFourDigits, TheRightmostDigitsAfterTheTrailingZeros) {
  for (const SignificantDigitsCase& c : significantDigitsCases)
    EXPECT_EQ(significantFourDigits(c.rate).std(), c.digits) << c.rate;
}

using CommonReferenceTest = FixedPositionTest;
using Case = FixedPositionCase;

// An empty argument leaves its field out altogether, which the cases without a reference or a rate
// depend on. Field 22A always comes first, so 22C is the second field 22 and the expected
// locations start with "SW22 2".
std::string mt300(const std::string& reference, const std::string& rate) {
  std::string body = ":20:REF\r\n:22A:NEWT\r\n";
  if (!reference.empty()) body += ":22C:" + reference + "\r\n";
  if (!rate.empty()) body += ":36:" + rate + "\r\n";
  return body;
}

// Unlike mt300, this always writes 22C. The rest is appended as it is and must bring its own tags
// and line ends.
std::string treasury(const std::string& reference, const std::string& rest) {
  return ":20:REF\r\n:22A:NEWT\r\n:22C:" + reference + "\r\n" + rest;
}

// The reference is a party of six characters, a code of four and another party of six: AAAABB,
// 2345, CCCCFF. The second party must be the other address, not merely one of the two, so
// AAAABB2345AAAABB fails although AAAABB is the sender. The last number of the location tells
// which party failed, 1 for the first and 3 for the second.
TEST_F(CommonReferenceTest, PartiesAreTheHeaderAddressesInEitherOrder) {
  const Case cases[] = {
      {"sender first", "300", mt300("AAAABB2345CCCCFF", "1,2345"), 1, 1, "", "SW22 2 1 []"},
      {"receiver first", "300", mt300("CCCCFF2345AAAABB", "1,2345"), 1, 1, "", "SW22 2 1 []"},
      {"sender twice", "300", mt300("AAAABB2345AAAABB", "1,2345"), 1, 0,
       text("kytswift", 2510, {"AAAABB"}), "SW22 2 3 []"},
      {"receiver, then not the sender", "300", mt300("CCCCFF2345XXXXBB", "1,2345"), 1, 0,
       text("kytswift", 2510, {"XXXXBB"}), "SW22 2 3 []"},
      {"first party neither", "300", mt300("XXXXBB2345CCCCFF", "1,2345"), 1, 0,
       text("kytswift", 2510, {"XXXXBB"}), "SW22 2 1 []"},
      {"no field 22", "300", mt300("", "1,2345"), 1, 1, "", "SW22 2 1 []"},
  };
  for (const Case& c : cases) rules_->expect(1, c);
}

// A rate gives its last four digits without the comma, filled with zeros on the left: 1,2345 gives
// 2345, 10,5 gives 0105 and 1,5 gives 0015. A date gives two digits of the year and the month, so
// 20261227 becomes 2612. Where the type has no such field, or the scope in 94A selects none, there
// is nothing to compare and the rule holds.
TEST_F(CommonReferenceTest, TheReferenceCodeComesFromTheRateOrDateOfTheType) {
  // The inserts of text 2609 go in this order: the reference field, the code that was expected,
  // the field it was derived from and that field's value as written.
  auto differs = [](const char* expected, const char* field, const char* value) {
    return text("kytswift", 2609, {"SW22", expected, field, value});
  };
  // In type 600 the reference follows "NEWT/" within one field 22, so each part is one subfield
  // further on than in 22C: a wrong code is reported at 3 instead of 2. In type 303 the scope
  // picks the rate, the first 36 for FORX and the second for FXOP, so the same 0015 holds for one
  // and fails for the other.
  const Case cases[] = {
      {"36 of 300", "300", mt300("AAAABB2345CCCCFF", "1,2345"), 1, 1, "", "SW22 2 1 []"},
      {"36 of 300 differs", "300", mt300("AAAABB1234CCCCFF", "1,2345"), 1, 0,
       differs("2345", "SW36", "1,2345"), "SW22 2 2 []"},
      {"no rate", "300", mt300("AAAABB1234CCCCFF", ""), 1, 1, "", "SW22 2 1 []"},
      {"37 of 350", "350", treasury("AAAABB0105CCCCFF", ":37:10,5\r\n"), 1, 1, "", "SW22 2 1 []"},
      {"37 of 350 differs", "350", treasury("AAAABB0015CCCCFF", ":37:10,5\r\n"), 1, 0,
       differs("0105", "SW37", "10,5"), "SW22 2 2 []"},
      {"30 of 362 at 2", "362", treasury("AAAABB2612CCCCFF", ":30T:20260115\r\n:30F:20261227\r\n"),
       1, 1, "", "SW22 2 1 []"},
      {"30 of 362 is not the trade date", "362",
       treasury("AAAABB2601CCCCFF", ":30T:20260115\r\n:30F:20261227\r\n"), 1, 0,
       differs("2612", "SW30", "20261227"), "SW22 2 2 []"},
      {"33 of 600", "600", ":20:REF\r\n:22:NEWT/AAAABB0125CCCCFF\r\n:33B:USD12,5\r\n", 1, 1, "",
       "SW22 1 2 []"},
      {"33 of 600 differs", "600", ":20:REF\r\n:22:NEWT/CCCCFF1250AAAABB\r\n:33B:USD12,5\r\n", 1, 0,
       differs("0125", "SW33", "12,5"), "SW22 1 3 []"},
      {"303 FORX: the first rate", "303",
       treasury("AAAABB0015CCCCFF", ":94A:FORX\r\n:36:1,5\r\n:36:2,5\r\n"), 1, 1, "",
       "SW22 2 1 []"},
      {"303 FXOP: the second rate", "303",
       treasury("AAAABB0015CCCCFF", ":94A:FXOP\r\n:36:1,5\r\n:36:2,5\r\n"), 1, 0,
       differs("0025", "SW36", "2,5"), "SW22 2 2 []"},
      {"303 of another scope has no code to compare", "303",
       treasury("AAAABB9999CCCCFF", ":94A:ASET\r\n:36:1,5\r\n"), 1, 1, "", "SW22 2 1 []"},
      {"399 is no type of the rule", "399", ":20:REF\r\n:22:NEWT/AAAABB0015CCCCFF\r\n", 0, 0,
       text("kytswift", 2500, {"1"}), "SW22 1 2 []"},
  };
  for (const Case& c : cases) rules_->expect(1, c);
}

} // namespace
