// The amount test in the four notations: each fault with its message and inserts, the order in
// which faults are reported, and the decimals taken from the currency through the lookup.
#include <kytcheck/CheckAmount.h>
#include <kytcheck/CheckMessages.h>
#include <kytprim/RuleExits.h>

#include <kytprim/Buffer.h>
#include <kytprim/DataStringExpressionSources.h>
#include <kytprim/Literals.h>

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

const HString library("kytmp");

// Expected texts come from the catalogue by number and inserts, so a change of wording there
// breaks no case, while a wrong number or insert does.
HString message(int number, const std::vector<HString>& inserts) {
  return getErrorMessage(library, number, inserts);
}

// One row of the table. The members are filled by position in the braces, so a new field must go
// at the end or every row shifts.
struct AmountCase {
  const char* name;
  // 0 is European, 1 American, 2 European with delimiters, 3 American with delimiters; 4 stands
  // for a value outside the four.
  int notation;
  int maximumLength;
  // When 0, maximumDecimals is no limit: "1234,567" passes with a maximum of 0. When 1, it is the
  // limit, so "12,3 " with 0 fails.
  int decimalsGiven;
  int maximumDecimals;
  const char* amount;
  int number; // 0: valid
  std::vector<HString> inserts;
};

// Compares one outcome with its row. A valid amount must also leave the error text empty, and a
// faulty one must match in number and inserts alike.
void expectCase(const AmountCase& c, int result, const HString& error) {
  SCOPED_TRACE(c.name);
  if (c.number == 0) {
    EXPECT_EQ(result, CCheckAmount::valid) << error;
    EXPECT_TRUE(error.isEmpty()) << error;
    return;
  }
  EXPECT_EQ(result, CCheckAmount::invalid);
  EXPECT_EQ(error, message(c.number, c.inserts));
  // Equality alone would also hold if both sides were built from a number without a text, so the
  // prefix is tested separately.
  EXPECT_TRUE(error.startsWith("KYT" + std::to_string(c.number)))
      << "catalogue lacks the text: " << error;
}

// These names are inserts of the wrong-character message. They must stay above amountCases:
// objects at namespace scope are initialized in order of definition within a file, and the table
// copies them.
const HString european = getLiteral(123);
const HString american = getLiteral(124);
const HString europeanDelimited = getLiteral(125);
const HString americanDelimited = getLiteral(126);

// Rows with two possible faults fix the order of the tests. "1234,5   " has nine characters
// against a maximum of 6, yet only the trailing blanks are reported, because six remain after
// trimming. "12,3 " reports its decimals before its blank. The separator counts towards the
// length: twelve digits, a comma and two digits make exactly 15. With swapped separators,
// "1,234.5" is cut at the comma, so "234.5" is judged as the decimals, and with no limit given the
// insert is 32767.
const std::vector<AmountCase> amountCases = {
    // European, no currency, decimals not limited.
    {"comma last", 0, 15, 0, 0, "1234,", 0, {}},
    {"three decimals", 0, 15, 0, 0, "1234,567", 0, {}},
    {"no comma", 0, 15, 0, 0, "1234", kytmp::decimalSeparator, {","}},
    {"comma first", 0, 15, 0, 0, ",5", kytmp::decimalSeparator, {","}},
    {"two commas", 0, 15, 0, 0, "1,2,3", kytmp::decimalSeparator, {","}},
    {"empty", 0, 15, 0, 0, "", kytmp::decimalSeparator, {","}},
    {"only white space", 0, 15, 0, 0, "  ", kytmp::decimalSeparator, {","}},
    {"point not allowed", 0, 15, 0, 0, "1.234,5", kytmp::amountCharacter, {european}},
    {"blank inside", 0, 15, 0, 0, "12 34,5", kytmp::amountCharacter, {european}},
    {"sign", 0, 15, 0, 0, "-12,5", kytmp::amountCharacter, {european}},
    {"byte above 127", 0, 15, 0, 0, "12\xe9,5", kytmp::amountCharacter, {european}},
    {"trailing blank", 0, 15, 0, 0, "1234,5 ", kytmp::trailingWhiteSpace, {}},
    {"trailing tab and CR LF", 0, 15, 0, 0, "1234,5\t\r\n", kytmp::trailingWhiteSpace, {}},
    {"leading blank is a character", 0, 15, 0, 0, " 1234,5", kytmp::amountCharacter, {european}},
    {"sixteen characters", 0, 15, 0, 0, "1234567890123,45", kytmp::amountTooLong, {"2", "15"}},
    {"fifteen characters", 0, 15, 0, 0, "123456789012,45", 0, {}},
    {"long but blanks trimmed first", 0, 6, 0, 0, "1234,5   ", kytmp::trailingWhiteSpace, {}},
    // European with delimiters.
    {"grouped millions", 2, 15, 0, 0, "1.234.567,89", 0, {}},
    {"four digits ungrouped", 2, 15, 0, 0, "1234,5", kytmp::thousandsGrouping, {"."}},
    {"group of two", 2, 15, 0, 0, "1.23,5", kytmp::thousandsGrouping, {"."}},
    {"three digits", 2, 15, 0, 0, "123,45", 0, {}},
    {"delimiter in decimals", 2, 15, 0, 0, "1.234,5.6", kytmp::amountDecimals, {"32767"}},
    {"delimiter doubled", 2, 15, 0, 0, "1..234,5", kytmp::thousandsGrouping, {"."}},
    {"delimiter before comma", 2, 15, 0, 0, "123.,5", kytmp::thousandsGrouping, {"."}},
    {"separators swapped", 2, 15, 0, 0, "1,234.5", kytmp::amountDecimals, {"32767"}},
    // American, decimals given.
    {"too many decimals", 1, 15, 1, 2, "10.123", kytmp::amountDecimals, {"2"}},
    {"point last", 1, 15, 1, 2, "10.", 0, {}},
    {"two decimals", 1, 15, 1, 2, "10.12", 0, {}},
    {"comma not allowed", 1, 15, 1, 2, "1,000.12", kytmp::amountCharacter, {american}},
    {"decimals before blanks", 0, 15, 1, 0, "12,3 ", kytmp::amountDecimals, {"0"}},
    // American with delimiters.
    {"american grouped", 3, 15, 1, 2, "1,234.5", 0, {}},
    {"american grouping fault", 3, 15, 1, 2, "12,34.5", kytmp::thousandsGrouping, {","}},
    {"american separators swapped", 3, 15, 1, 2, "1.234,5", kytmp::amountDecimals, {"2"}},
    {"american no point", 3, 15, 1, 2, "1,234", kytmp::decimalSeparator, {"."}},
    {"american letter", 3, 15, 1, 2, "1,234.5x", kytmp::amountCharacter, {americanDelimited}},
    {"european delimited letter", 2, 15, 1, 2, "E1,5", kytmp::amountCharacter, {europeanDelimited}},
    // A notation without separators.
    {"unknown notation", 4, 15, 1, 2, "1,5", kytmp::amountCharacter, {"4"}},
};

// Every row passes an empty currency name, so no lookup is made and a null processing object is
// enough.
TEST(CheckAmountTest, FaultsInTheOrderTheyAreTested) {
  for (const AmountCase& c : amountCases) {
    HString error;
    DRelatedDataList related;
    int result = CCheckAmount::checkData(
        rulesStorageExits(), nullptr,
        {c.notation, c.maximumLength, c.decimalsGiven, c.maximumDecimals, CBuffer()}, c.amount,
        related, error);
    expectCase(c, result, error);
  }
}

TEST(CheckAmountTest, StaticCheckIsTheDataCheckWithDecimalsGiven) {
  for (const AmountCase& c : amountCases) {
    // checkAmount has no parameter for "not given" and takes its maximum as a real limit, so the
    // unlimited rows would fail here for their maximum of 0.
    if (!c.decimalsGiven) continue;
    HString error;
    int ok =
        CCheckAmount::checkAmount(c.amount, c.notation, c.maximumLength, c.maximumDecimals, error);
    // checkAmount answers nonzero for valid, which is mapped to the result codes expectCase
    // compares.
    expectCase(c, ok ? CCheckAmount::valid : CCheckAmount::invalid, error);
  }
  HString error;
  EXPECT_EQ(CCheckAmount::checkAmount("1,55", 0, 10, 1, error), 0);
  EXPECT_EQ(error, message(kytmp::amountDecimals, {"1"}));
}

// Answers from a list of known currencies, or as a processing object without a server.
class ScriptedCurrencies : public RuleExits {
public:
  int answerCharacterSetCheck(int, const HString&, const HString&, int&, HString&) const override {
    return 0;
  }
  // Records the question before testing the connection, so failed lookups count as asked too.
  // Answers 0 with all outputs untouched when not connected, else 1 with found set; decimals is
  // written only for a known code.
  int answerCurrency(const KytAPIMessageProcessing* processing, const HString& code, HString&,
                     int& found, int& decimals) const override {
    asked.push_back(code);
    askedWith = processing;
    if (!connected) return 0;
    auto it = known.find(code);
    found = it != known.end();
    if (found) decimals = it->second;
    return 1;
  }

  std::map<HString, int> known{{"JPY", 0}, {"EUR", 2}, {"BHD", 3}};
  bool connected = true;
  // Mutable because answerCurrency is const but has to record its calls.
  mutable std::vector<HString> asked;
  mutable const KytAPIMessageProcessing* askedWith = nullptr;
};

// A list with one item named "CUR", the name the tests pass as currency name; the code is that
// item's data.
DRelatedDataList currencyItem(const HString& code) {
  DRelatedDataList related;
  related.add(DRelatedData("CUR", KytAPIFieldReference(), code));
  return related;
}

// The rows pass a maximum of 5 marked as not given, which must be ignored: "100,5" in JPY fails
// with insert 0, and nine decimals in an unknown currency pass.
TEST(CheckAmountTest, DecimalsOfTheCurrency) {
  struct {
    const char* name;
    const char* code;
    const char* amount;
    int number;
    std::vector<HString> inserts;
  } cases[] = {
      {"no decimals allowed", "JPY", "100,5", kytmp::amountDecimals, {"0"}},
      {"no decimals written", "JPY", "100,", 0, {}},
      {"two of two", "EUR", "100,25", 0, {}},
      {"three of two", "EUR", "100,255", kytmp::amountDecimals, {"2"}},
      {"three of three", "BHD", "1,255", 0, {}},
      {"unknown currency has no maximum", "XYZ", "1,123456789", 0, {}},
      {"empty code is unknown", "", "1,123456789", 0, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedCurrencies exit;
    DRelatedDataList related = currencyItem(c.code);
    // Only the address matters: the scripted exit stores the pointer and compares nothing behind
    // it, so any distinct object shows that it is handed through.
    auto* processing = reinterpret_cast<const KytAPIMessageProcessing*>(&related);
    HString error;
    int result = CCheckAmount::checkData(exit, processing, {0, 15, 0, 5, CBuffer("CUR")}, c.amount,
                                         related, error);
    EXPECT_EQ(result, c.number ? CCheckAmount::invalid : CCheckAmount::valid);
    EXPECT_EQ(error, c.number ? message(c.number, c.inserts) : HString());
    // Without decimals there is nothing to ask.
    const bool decimalsWritten = !HString(c.amount).endsWith(",");
    // An assertion rather than an expectation, since asked[0] below would read past the end of an
    // empty list.
    ASSERT_EQ(exit.asked.size(), decimalsWritten ? 1u : 0u);
    if (!decimalsWritten) continue;
    EXPECT_EQ(exit.asked[0], c.code);
    EXPECT_EQ(exit.askedWith, processing);
  }
}

// One exit serves all three calls, so the final test covers them together. JPY allows no decimals,
// so "1,25" can pass only if the given maximum of 2 is used.
TEST(CheckAmountTest, CurrencyIsAskedOnlyWhenItDecides) {
  ScriptedCurrencies exit;
  DRelatedDataList related = currencyItem("JPY");
  HString error;
  // Given decimals win over the currency.
  EXPECT_EQ(
      CCheckAmount::checkData(exit, nullptr, {0, 15, 1, 2, CBuffer("CUR")}, "1,25", related, error),
      CCheckAmount::valid);
  // A fault before the decimals stops earlier.
  EXPECT_EQ(CCheckAmount::checkData(exit, nullptr, {0, 15, 0, 2, CBuffer("CUR")}, "1x,25", related,
                                    error),
            CCheckAmount::invalid);
  // No currency item: no maximum.
  EXPECT_EQ(
      CCheckAmount::checkData(exit, nullptr, {0, 15, 0, 2, CBuffer()}, "1,12345", related, error),
      CCheckAmount::valid);
  EXPECT_TRUE(exit.asked.empty());
}

TEST(CheckAmountTest, LookupWithoutServerFailsTheCheckAndLeavesTheText) {
  ScriptedCurrencies exit;
  exit.connected = false;
  DRelatedDataList related = currencyItem("EUR");
  // A text set beforehand tells "not touched" from "cleared"; an empty one could not.
  HString error("left alone");
  EXPECT_EQ(
      CCheckAmount::checkData(exit, nullptr, {0, 15, 0, 0, CBuffer("CUR")}, "1,5", related, error),
      CCheckAmount::currencyLookupFailed);
  EXPECT_EQ(error, "left alone");
}

// The same result through the real storage exits: a null processing object makes the lookup fail,
// which is distinct from an invalid amount.
TEST(CheckAmountTest, StorageLookupWithoutProcessingObjectHasNoServer) {
  DRelatedDataList related = currencyItem("EUR");
  HString error;
  EXPECT_EQ(CCheckAmount::checkData(rulesStorageExits(), nullptr, {0, 15, 0, 0, CBuffer("CUR")},
                                    "1,5", related, error),
            CCheckAmount::currencyLookupFailed);
  EXPECT_TRUE(error.isEmpty());
}

// The list holds "CUR" but the check names "CURRENCY". The missing item yields an ordinary invalid
// result with its own message, before the exit is asked.
TEST(CheckAmountTest, MissingCurrencyItemIsReportedNotThrown) {
  ScriptedCurrencies exit;
  DRelatedDataList related = currencyItem("EUR");
  HString error;
  EXPECT_EQ(CCheckAmount::checkData(exit, nullptr, {0, 15, 0, 0, CBuffer("CURRENCY")}, "1,5",
                                    related, error),
            CCheckAmount::invalid);
  EXPECT_EQ(error, message(kytmp::currencyItemMissing, {"CURRENCY"}));
  // Pins the number itself, which the comparison through the constant would not notice changing.
  EXPECT_TRUE(error.startsWith("KYT2164"));
  EXPECT_TRUE(exit.asked.empty());
}

} // namespace
