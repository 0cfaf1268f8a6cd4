// The message check exit and its message rules over a processing object of the tests: which
// rules run for which category and type, the two switches (each case in a process of its own),
// the customer exit's errors after the built-in ones, the statement balance and the legacy
// currencies of each shape of message type.
#include "MessageRuleFixture.h"

#include "../MessageRules.h"

#include <kytrulex/MessageCheckExit.h>

#include <kytprim/Literals.h>

#include <testkit/CommFixture.h>
#include <testkit/ScopedEnv.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace rulex_test;

// Sends made-up messages through KytXMessageCheck and compares the errors it collects, line by
// line and in order. A case sets category and type on a MessageRuleProcessing, puts field values
// under a key such as "SW32 1 2" and an occurrence such as "1,2", and states how often sequences
// occur. Which rules ran is told from the recorded reads, since a rule without a finding leaves no
// other trace. The rule switches are read once per process, so their cases run in child processes.
// Expected texts come from the message catalogue.
std::string text(const char* library, int number, const std::vector<HString>& inserts = {}) {
  return getErrorMessage(library, number, inserts).std();
}

// Takes no inserts, so this one text serves all statements that do not balance.
const std::string unbalanced = text("kytswift", 2512);

// The inserts go in the order currency, field of the currency, date, field of the date. The two
// fields differ where a message keeps its date apart, as type 101 does with SW32 and SW30.
std::string legacy(const char* currency, const char* currencyName, const char* date,
                   const char* dateName) {
  return text("kytswift", 2645, {currency, currencyName, date, dateName});
}

// Counts by the start of the record, so a short start covers several fields: "KytMPBody SW6"
// counts the reads of SW60, SW61 and SW62 together.
int readsOf(const MessageRuleProcessing& fake, const std::string& start) {
  return int(std::count_if(fake.reads.begin(), fake.reads.end(), [&](const std::string& r) {
    return r.compare(0, start.size(), start) == 0;
  }));
}

class MessageCheckTest : public RuleExitTest {
protected:
  // Starts with an empty list on each call, so the lines returned are the errors of this one
  // check.
  std::vector<std::string> check(MessageRuleProcessing& fake) {
    KytAPIMPMessageErrorList errors;
    KytXMessageCheck(fake.processing(), "KytMPBody", errors);
    return errorLines(errors);
  }
  MessageRuleProcessing fake_;
};

// Reading stops at the first character that is no digit, and a text without leading digits gives
// 0, not an error. The test below relies on this when it treats " 940" as a statement.
TEST(MessageTypeNumber, TheLeadingDigitsAfterBlanksAndASign) {
  struct Case {
    const char* text;
    long number;
  } const cases[] = {{"574I", 574}, {"574", 574}, {" 940", 940}, {"+12", 12}, {"-3", -3},
                     {"I574", 0},   {"", 0},      {"  ", 0},     {"0", 0}};
  for (const Case& c : cases) EXPECT_EQ(leadingNumber(c.text), c.number) << c.text;
}

// SW62 shows itself by its read of the opening balance's mark, E76 by that of field 32, the
// qualifier tables by their own read of the type.
TEST_F(MessageCheckTest, TheCategoryAndTypeChooseTheRules) {
  struct Case {
    const char* category;
    const char* type;
    bool networkRules;
    // Depends on category and type together: 574I and 574W have tables in SWIFTC5 but plain 574
    // has none, and 500 has them in SWIFTC5 but not in SWIFTC3.
    bool qualifierTables;
  } const cases[] = {
      {"SWIFTC1", "103", true, false},  {"SWIFT", "103", true, false},
      {"SWIF", "103", false, false},    {"swiftc1", "103", false, false},
      {"", "103", false, false},        {"SWIFTC9", "940", true, false},
      {"SWIFTC9", " 940", true, false}, {"SWIFTC5", "574I", true, true},
      {"SWIFTC5", "574W", true, true},  {"SWIFTC5", "574", true, false},
      {"SWIFTC5", "500", true, true},   {"SWIFTC3", "500", true, false},
      {"SWIFTC3", "307", true, true},   {"SWIFTC5", "589", true, true},
      {"SWIFTC5", "5740", true, false}, {"ZANTO", "540", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.category) + " '" + c.type + "'");
    MessageRuleProcessing fake;
    fake.category = c.category;
    fake.messageType = c.type;
    // Only category and type are set, so the rules that run find no values to object to.
    EXPECT_EQ(check(fake), std::vector<std::string>{});
    const bool statement = leadingNumber(c.type) == 940;
    EXPECT_EQ(readsOf(fake, "KytMPBody SW60 1 1 []"), c.networkRules && statement ? 1 : 0);
    EXPECT_EQ(readsOf(fake, "KytMPBody SW32 1 1 []"),
              c.networkRules && std::string(c.type) == "103" ? 1 : 0);
    EXPECT_EQ(readsOf(fake, "KytMPBody category 0 0 []"), 1);
    // The type is read once in any case, and a second time by the qualifier tables where they
    // apply.
    EXPECT_EQ(readsOf(fake, "KytMPBody message 0 0 []"), c.qualifierTables ? 2 : 1);
  }
}

// A statement whose closing balance is one more than its opening balance.
void putUnbalancedStatement(MessageRuleProcessing& fake) {
  fake.category = "SWIFTC9";
  fake.messageType = "940";
  // Subfield 1 is the mark and subfield 4 the amount, written with a decimal comma. No statement
  // line is put, so 1,00 would have to equal 2,00.
  fake.put("SW60 1 1", "", "C");
  fake.put("SW60 1 4", "", "1,00");
  fake.put("SW62 1 1", "", "C");
  fake.put("SW62 1 4", "", "2,00");
}

// A statement that does not balance and a customer that adds two errors: the built-in error
// first, then the customer's, after what the list held; whatever the customer answers, its
// errors count and its answer is only traced.
TEST_F(MessageCheckTest, TheCustomerErrorsFollowTheBuiltInOnesWhateverItAnswers) {
  putUnbalancedStatement(fake_);
  // Makes the customer library of the tests add two errors. It stays set for all cases, yet has no
  // effect in the last two, where that library is not the one in use.
  testkit::ScopedEnv customerErrors(testkit::kStandInMessageErrorsVariable, "2");
  struct Case {
    int answer; // -1: no customer library, -2: the default one
    // The word the trace gives for the answer: 2 is Incomplete, 1 is Complete, and both 0 and the
    // unknown 7 are Failed. A missing library is traced as Failed too, the default one as
    // Incomplete.
    const char* word;
    int customerErrors;
  } const cases[] = {{2, "Incomplete", 2}, {1, "Complete", 2}, {0, "Failed", 2},
                     {7, "Failed", 2},     {-1, "Failed", 0},  {-2, "Incomplete", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    if (c.answer == -1)
      useNoLibrary();
    else if (c.answer == -2)
      useDefaultLibrary();
    else
      answer(c.answer);
    kytconn_test::TraceCapture trace({KytAPITrace::MPAction});
    KytAPIMPMessageErrorList errors;
    // An error already in the list before the check; it must still be there afterwards, in first
    // place.
    errors.addAsLast(KytAPIMPMessageError(fieldReference("SW20"), "before", 1));
    KytXMessageCheck(fake_.processing(), "KytMPBody", errors);
    std::vector<std::string> expected = {"SW20 1 1 [] before (shown)",
                                         "SW62 1 4 [] " + unbalanced + " (shown)"};
    for (int i = 1; i <= c.customerErrors; ++i)
      expected.push_back("SW20 0  [] stand-in error " + std::to_string(i) + " (shown)");
    EXPECT_EQ(errorLines(errors), expected);
    std::vector<std::string> records;
    for (const std::string& r : trace.all())
      if (r.find("KytXUserMessageCheck") != std::string::npos) records.push_back(r);
    // Exactly two records name the customer exit, one for the call and one for the return, in that
    // order.
    ASSERT_EQ(records.size(), 2u) << trace.joined();
    EXPECT_NE(records[0].find("called"), std::string::npos) << records[0];
    EXPECT_NE(records[1].find(std::string("returned: ") + c.word), std::string::npos) << records[1];
  }
}

// Each switch case in a fresh process, whose switches are not computed yet.
class MessageCheckSwitchTest : public MessageCheckTest {
protected:
  void SetUp() override {
    MessageCheckTest::SetUp();
    // In this style GoogleTest starts the test program anew for the child instead of only forking,
    // so switches that earlier tests have already computed here are not inherited.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
  }
};

// Ends the child with 0 when nothing was wrong, else with 1 and the reason on stderr. The flush is
// needed because _Exit runs no destructors or exit handlers and need not flush streams.
[[noreturn]] void finish(const std::string& wrong) {
  if (!wrong.empty()) std::fputs(wrong.c_str(), stderr);
  std::fflush(stderr);
  std::_Exit(wrong.empty() ? 0 : 1);
}

TEST_F(MessageCheckSwitchTest, NoInAnyCaseTurnsARuleOffForTheProcess) {
  struct Case {
    const char* variable;
    const char* value; // null: unset
    bool on;
  } const cases[] = {
      {"KYT_CHECK_SW62", nullptr, true}, {"KYT_CHECK_SW62", "no", false},
      {"KYT_CHECK_SW62", "NO", false},   {"KYT_CHECK_SW62", " NO", true},
      {"KYT_CHECK_SW62", "", true},      {"KYT_CHECK_SW62", "YES", true},
      {"KYT_CHECK_E76", "nO", false},    {"KYT_CHECK_E76", nullptr, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.variable) + "=" + (c.value ? c.value : "(unset)"));
    // Runs in the child only; the parent sees nothing but the exit code. The environment must be
    // set before the first check, which is when the switch is read.
    auto child = [&] {
      // A null value removes the variable, so that a setting inherited from the caller's
      // environment cannot decide the case.
      if (c.value)
        setenv(c.variable, c.value, 1);
      else
        unsetenv(c.variable);
      const bool balance = std::string(c.variable) == "KYT_CHECK_SW62";
      MessageRuleProcessing fake;
      // Gives the switch a message that breaks its own rule exactly once: an unbalanced statement
      // for SW62, or German marks dated 2002 for E76. One error then means the rule is on, none
      // that it is off.
      if (balance) {
        putUnbalancedStatement(fake);
      } else {
        fake.messageType = "103";
        fake.put("SW32 1 1", "", "020115");
        fake.put("SW32 1 2", "", "DEM");
      }
      std::string wrong;
      const std::size_t errors = check(fake).size();
      if (errors != (c.on ? 1u : 0u)) wrong += "errors: " + std::to_string(errors) + "\n";
      // Changed after the first message of the network: the process keeps what it read.
      setenv(c.variable, c.on ? "NO" : "YES", 1);
      // With "no", for instance, the variable has just become YES, and the count must still be 0.
      if (check(fake).size() != errors) wrong += "the change was seen\n";
      finish(wrong);
    };
    EXPECT_EXIT(child(), ::testing::ExitedWithCode(0), "");
  }
}

// A null puts nothing at all, so the message lacks the value.
struct Line {
  const char* mark;   // null: no mark
  const char* amount; // null: no amount
};

// True in balances means that no error is expected. That includes statements that cannot be worked
// out because a mark or amount is missing or unreadable.
struct StatementCase {
  const char* what;
  Line opening;
  std::vector<Line> lines;
  Line closing;
  bool balances;
};

// The first case works out as 100,00 + 50,00 - 30,00 = 120,00. Reversals turn the sign, so RC
// 10,00 leaves 90,00. A sum below zero is a debit: 10,00 - 25,50 gives D 15,50, which "15,5"
// matches. One line without a usable amount drops the whole check, which is why a closing balance
// of 999,00 passes there.
TEST_F(MessageCheckTest, TheStatementMustBalance) {
  const StatementCase cases[] = {
      {"credits and debits",
       {"C", "100,00"},
       {{"C", "50,00"}, {"D", "30,00"}},
       {"C", "120,00"},
       true},
      {"one cent off", {"C", "100,00"}, {{"C", "50,00"}, {"D", "30,00"}}, {"C", "121,00"}, false},
      {"RC subtracts", {"C", "100,00"}, {{"RC", "10,00"}}, {"C", "90,"}, true},
      {"RD adds", {"C", "100,00"}, {{"RD", "10,00"}}, {"C", "110,00"}, true},
      {"RD does not subtract", {"C", "100,00"}, {{"RD", "10,00"}}, {"C", "90,00"}, false},
      {"debit balances", {"D", "100,00"}, {}, {"D", "100,00"}, true},
      {"debit against credit", {"D", "100,00"}, {}, {"C", "100,00"}, false},
      {"into debit", {"C", "10,00"}, {{"D", "25,50"}}, {"D", "15,5"}, true},
      {"zero of either mark", {"D", "0,00"}, {}, {"C", "0,"}, true},
      {"line without mark", {"C", "100,00"}, {{nullptr, "50,00"}}, {"C", "999,00"}, true},
      {"line without amount", {"C", "100,00"}, {{"C", nullptr}}, {"C", "999,00"}, true},
      {"line amount with a point", {"C", "100,00"}, {{"C", "5.00"}}, {"C", "999,00"}, true},
      {"no opening mark", {nullptr, "100,00"}, {}, {"C", "999,00"}, true},
      {"no closing amount", {"C", "100,00"}, {}, {"C", nullptr}, true},
      {"large amounts",
       {"C", "999999999999999,99"},
       {{"C", "0,01"}},
       {"C", "1000000000000000,"},
       true},
  };
  // The subfields are parameters because they differ: the balances SW60 and SW62 keep mark and
  // amount in 1 and 4, the lines SW61 in 3 and 5.
  auto putLine = [](MessageRuleProcessing& fake, const char* field, const char* markAt,
                    const char* amountAt, const std::string& occurrence, const Line& line) {
    if (line.mark) fake.put(std::string(field) + " 1 " + markAt, occurrence, line.mark);
    if (line.amount) fake.put(std::string(field) + " 1 " + amountAt, occurrence, line.amount);
  };
  for (const StatementCase& c : cases) {
    SCOPED_TRACE(c.what);
    for (const char* type : {"940", "950", "608", "970", "972"}) {
      MessageRuleProcessing fake;
      fake.category = "SWIFTC9";
      fake.messageType = type;
      putLine(fake, "SW60", "1", "4", "", c.opening);
      // Lines are numbered from 1 in the occurrence, while the balances stand outside the sequence
      // and have an empty one.
      for (std::size_t i = 0; i < c.lines.size(); ++i)
        putLine(fake, "SW61", "3", "5", std::to_string(i + 1), c.lines[i]);
      // Says how often sequence 1 occurs, which is how many lines there are to read.
      if (!c.lines.empty()) fake.putSequence(1, "", int(c.lines.size()));
      putLine(fake, "SW62", "1", "4", "", c.closing);
      // The error stands at the closing balance's amount, without the lines' levels.
      EXPECT_EQ(check(fake),
                c.balances ? std::vector<std::string>{}
                           : std::vector<std::string>{"SW62 1 4 [] " + unbalanced + " (shown)"})
          << type;
    }
  }
  // Other types read nothing of a statement.
  for (const char* type : {"103", "0", "", "941"}) {
    MessageRuleProcessing fake;
    fake.category = "SWIFTC9";
    fake.messageType = type;
    check(fake);
    EXPECT_EQ(readsOf(fake, "KytMPBody SW6"), 0) << type;
  }
}

// The message is given as a function, so that each case fills a fresh processing object just
// before its check.
struct LegacyCase {
  const char* what;
  const char* type;
  std::function<void(MessageRuleProcessing&)> put;
  std::vector<std::string> errors;
};

// Field 32A of a customer transfer.
std::function<void(MessageRuleProcessing&)> amount32(const char* date, const char* currency) {
  return [=](MessageRuleProcessing& fake) {
    fake.put("SW32 1 1", "", date);
    fake.put("SW32 1 2", "", currency);
  };
}

// The error stands at the currency, subfield 2, although the date it is judged by is in subfield 1
// of the same field. Type 730 passes the name "SW32 D", as its text names the letter option as
// well.
std::string at32(const char* currency, const char* date, const char* name = "SW32") {
  return "SW32 1 2 [] " + legacy(currency, name, date, "SW32");
}

// A generic field's occurrence: its qualifier, its value and its letter option.
void putGeneric(MessageRuleProcessing& fake, const std::string& field, const std::string& at,
                const char* qualifier, const char* valueAt, const char* value, const char* letter) {
  // The qualifier goes to subfield 1 of the occurrence. A null letter leaves the option unset, as
  // the cash movement case of 564 does.
  fake.put(field + " 1", at, qualifier);
  fake.put(field + " " + valueAt, at, value);
  if (letter) fake.putOption(field, at, letter);
}

// A settlement instruction's one date of the qualifier and letter, and its settlement amount in
// BEF.
std::function<void(MessageRuleProcessing&)> settledOn(const char* qualifier, const char* date,
                                                      const char* letter) {
  // The amount's occurrence "1,1" means the first SW19 within the first occurrence of sequence 33,
  // so that sequence must be given its count.
  return [=](MessageRuleProcessing& f) {
    putGeneric(f, "SW98 2", "1", qualifier, "2", date, letter);
    f.putSequence(33, "", 1);
    putGeneric(f, "SW19 3", "1,1", "SETT", "3", "BEF", "A");
  };
}

// The year alone decides: DEM is refused from 2002, SIT from 2007, CYP and MTL from 2008, so
// 011231 passes and 020115 does not. Two-digit years span two centuries: 59 counts as 2059 and is
// refused, 99 as 1999 and passes.
TEST_F(MessageCheckTest, LegacyCurrenciesAreRefusedFromTheirCutOffYear) {
  const LegacyCase cases[] = {
      {"DEM in 2002", "103", amount32("020115", "DEM"), {at32("DEM", "020115")}},
      {"DEM in 2001", "103", amount32("011231", "DEM"), {}},
      {"DEM in 1999", "103", amount32("990101", "DEM"), {}},
      {"DEM in 2059", "103", amount32("591231", "DEM"), {at32("DEM", "591231")}},
      {"SIT in 2007", "103", amount32("070102", "SIT"), {at32("SIT", "070102")}},
      {"SIT in 2006", "103", amount32("061231", "SIT"), {}},
      {"CYP in 2008", "103", amount32("080101", "CYP"), {at32("CYP", "080101")}},
      {"MTL in 2008", "103", amount32("080101", "MTL"), {at32("MTL", "080101")}},
      {"MTL in 2007", "103", amount32("071231", "MTL"), {}},
      {"EUR", "103", amount32("020115", "EUR"), {}},
      {"lower case", "103", amount32("020115", "dem"), {}},
      {"date shorter than its year", "103", amount32("0", "DEM"), {}},
      {"no date", "103", [](MessageRuleProcessing& f) { f.put("SW32 1 2", "", "DEM"); }, {}},
      {"a type without the rule", "940", amount32("020115", "DEM"), {}},
      {"730 under option D",
       "730",
       [](MessageRuleProcessing& f) {
         amount32("030101", "FRF")(f);
         f.putOption("SW32 1", "", "D");
       },
       {at32("FRF", "030101", "SW32 D")}},
      {"730 under option B",
       "730",
       [](MessageRuleProcessing& f) {
         amount32("030101", "FRF")(f);
         f.putOption("SW32 1", "", "B");
       },
       {}},
      {"101 without its date",
       "101",
       [](MessageRuleProcessing& f) {
         // Both currencies are legacy ones, but without SW30 there is no date to judge them by, so
         // no error arises.
         f.putSequence(1, "", 2);
         f.put("SW32 1 1", "1", "DEM");
         f.put("SW32 1 1", "2", "FRF");
       },
       {}},
      {"101 with two transactions",
       "101",
       [](MessageRuleProcessing& f) {
         // A single date outside the sequence judges all three transactions. EUR in the second
         // passes, so the errors stand at occurrences 1 and 3.
         f.put("SW30 1 1", "", "030101");
         f.putSequence(1, "", 3);
         f.put("SW32 1 1", "1", "DEM");
         f.put("SW32 1 1", "2", "EUR");
         f.put("SW32 1 1", "3", "FRF");
       },
       {"SW32 1 1 [1] " + legacy("DEM", "SW32", "030101", "SW30"),
        "SW32 1 1 [3] " + legacy("FRF", "SW32", "030101", "SW30")}},
      {"101 whose date cannot be read",
       "101",
       [](MessageRuleProcessing& f) {
         // The failed read is itself reported, at the date field; DEM then goes without an error,
         // since no date is known.
         f.failing.insert("SW30 1 1");
         f.putSequence(1, "", 1);
         f.put("SW32 1 1", "1", "DEM");
       },
       {"SW30 1 1 [] " + text("kytmp", 2146, {"3", "SW30", "1", "1"})}},
      {"541 with its settlement date of eight digits",
       "541",
       [](MessageRuleProcessing& f) {
         // Only the qualifier SETT counts, for the date and for the amount alike. The trade date
         // of 2001 is passed over, and so is the ATS amount under DEAL, leaving BEF as the one
         // error.
         putGeneric(f, "SW98 2", "1", "TRAD", "2", "20011230", "A");
         putGeneric(f, "SW98 2", "2", "SETT", "2", "20020104", "A");
         f.putSequence(33, "", 1);
         putGeneric(f, "SW19 3", "1,1", "DEAL", "3", "ATS", "A");
         putGeneric(f, "SW19 3", "1,2", "SETT", "3", "BEF", "A");
       },
       {"SW19 3 3 [1,2] " + legacy("BEF", "SW19", "20020104", "SW98")}},
      {"541 settled in 2060",
       "541",
       settledOn("SETT", "20600104", "C"),
       {"SW19 3 3 [1,1] " + legacy("BEF", "SW19", "20600104", "SW98")}},
      {"541 settled in 1999", "541", settledOn("SETT", "19991231", "A"), {}},
      {"541 whose settlement date is under option B",
       "541",
       settledOn("SETT", "20020104", "B"),
       {}},
      {"541 without a settlement date", "541", settledOn("TRAD", "20020104", "A"), {}},
      {"564 within an option's cash movement",
       "564",
       [](MessageRuleProcessing& f) {
         f.putSequence(24, "", 2);
         // The first occurrence of sequence 24 holds no sequence 42 and the second holds one, so
         // the search must go on past an empty one. The error's "2,1,1" names 24, 42 and the
         // field's own occurrence.
         f.putSequence(42, "1", 0);
         f.putSequence(42, "2", 1);
         putGeneric(f, "SW98 8", "2,1,1", "PAYD", "2", "20030101", nullptr);
         putGeneric(f, "SW98 8", "2,1,2", "VALU", "2", "20010101", nullptr);
         putGeneric(f, "SW19 1", "2,1,1", "ENTL", "2", "FRF", "B");
       },
       {"SW19 1 2 [2,1,1] " + legacy("FRF", "SW19", "20030101", "SW98")}},
      {"514 on the order and a party",
       "514",
       [](MessageRuleProcessing& f) {
         // One settlement date judges two amounts, that of the order and that of the party in
         // sequence 32, with an error for each.
         putGeneric(f, "SW98 2", "1", "SETT", "2", "20020301", "C");
         putGeneric(f, "SW19 1", "1", "SETT", "3", "NLG", "A");
         f.putSequence(32, "", 1);
         putGeneric(f, "SW19 2", "1,1", "SETT", "3", "ITL", "A");
       },
       {"SW19 1 3 [1] " + legacy("NLG", "SW19", "20020301", "SW98"),
        "SW19 2 3 [1,1] " + legacy("ITL", "SW19", "20020301", "SW98")}},
      {"584 down the nested sequences",
       "584",
       [](MessageRuleProcessing& f) {
         // Sequences 3, 13, 15 and 23 lie inside one another, and each level adds a number to the
         // occurrence. PTE stands in 15 at "1,1,1"; ESP stands one level deeper, in 23, and has
         // its own occurrence as a fifth number.
         f.putSequence(3, "", 1);
         f.putSequence(13, "1", 1);
         f.putSequence(15, "1,1", 1);
         f.putSequence(23, "1,1,1", 1);
         putGeneric(f, "SW98 3", "1,1,1,1", "SETT", "2", "20040101", "A");
         f.put("SW19 1 3", "1,1,1", "PTE");
         putGeneric(f, "SW19 2", "1,1,1,1,1", "SETT", "3", "ESP", "A");
       },
       {"SW19 1 3 [1,1,1] " + legacy("PTE", "SW19", "20040101", "SW98"),
        "SW19 2 3 [1,1,1,1,1] " + legacy("ESP", "SW19", "20040101", "SW98")}},
  };
  for (const LegacyCase& c : cases) {
    SCOPED_TRACE(c.what);
    MessageRuleProcessing fake;
    // The category follows from the type's first digit, so 541 is checked as SWIFTC5 and 103 as
    // SWIFTC1.
    fake.category = "SWIFTC" + HString(std::string(c.type).substr(0, 1));
    fake.messageType = c.type;
    c.put(fake);
    EXPECT_EQ(check(fake), c.errors);
  }
}

} // namespace
