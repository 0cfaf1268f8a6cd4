// The narrative and header subfield rules on fixture messages: reject and return notices
// (rule 2), field 72 by message type (rule 6), the sum of field 68 (rule 9), the amount code
// words (rule 16), subfield 5 of the application header (rule 18) and the international bank
// account number (rule 19), over the sample character sets. No host is asked, so a currency
// is never known here.
#include "CodewordFixture.h"

#include <kytrulex/DXFormat.h>

#include <kytprim/CharacterSet.h>
#include <kytprim/KytAPIMessageManipulationReport.h>

#include <string>
#include <vector>

namespace {

using namespace rulex_test;

// The values are the rule's result, its verdict and its text. Outcomes are compared whole, so a
// rule that holds must also leave the text empty.
const RuleOutcome holds{1, 1, HString()};

// Result 1 with verdict 0: the check ran and refused the value, and the text must match the
// numbered message with its inserts exactly.
RuleOutcome fails(int number, std::vector<HString> inserts = {}) {
  return {1, 0, swiftText(number, std::move(inserts))};
}
// The check is not carried out: the rule raised with its text.
RuleOutcome raises(int number, std::vector<HString> inserts = {}, const char* library = "kytswift") {
  // Result 0 separates this from a refused value. The same number gives different outcomes in the
  // two helpers, as with 2502 for "/ABCDEFGHI/" (fails) and "/AB C/" (raises).
  return {0, 0, getErrorMessage(library, number, inserts)};
}

const HString codewordInsert = "/codeword/";

// A read of an item that was put reports the subfield present.
class NarrativeMessage : public CodewordMessage {
public:
  using CodewordMessage::CodewordMessage;
  int readMessageData(int& reasonCode, const HString& part, KytAPIFieldReference& reference,
                      KytAPIMessageManipulationReport& report, HString& data) override {
    // Taken before the base read, because a growth of items during that read tells that the item
    // was not there.
    const std::size_t before = items.size();
    const int result = CodewordMessage::readMessageData(reasonCode, part, reference, report, data);
    // Data must also be non-empty, so a line put as "" reads as absent. The cases with an empty
    // line in the middle of a narrative depend on this.
    report.setSubfieldPresent(items.size() == before && !data.isEmpty() ? 1 : 0);
    return result;
  }
};

// Stores a message in narrative_, then runs one rule against it. Tests that need more than plain
// lines, such as a validation flag or header subfields, fill narrative_ themselves and call run
// directly. GoogleTest builds a new fixture for each test, so failing reads or queries set at the
// end of one do not reach the next.
class NarrativeRulesTest : public CodewordTest {
protected:
  // The lines of data areas 1 onward, subfield "1", of the field.
  void putLines(const std::string& field, const std::vector<const char*>& lines,
                int firstArea = 1) {
    // The data area counts up from firstArea: two lines of SW72 are stored under "KytMPBody SW72 1
    // 0 1 1" and "KytMPBody SW72 1 0 2 1".
    for (std::size_t i = 0; i < lines.size(); ++i)
      narrative_.put("KytMPBody " + field + " 1 0 " + std::to_string(firstArea + int(i)) + " 1",
                     lines[i]);
  }
  // Leaves the stored items and the recorded reads as they are, so several runs can share one
  // message and a caller that inspects the reads clears them first.
  RuleOutcome run(int number, const HString& value, const KytAPIFieldReference& reference) {
    // The verdict starts at 1 and the text empty, so an expected verdict of 0 or an expected text
    // has to come from the rule.
    RuleOutcome o{0, 1, HString()};
    o.result = KytXSubfieldCheck(number, HString(), narrative_.processing(), "KytMPBody", value,
                                 reference, o.verdict, o.text);
    return o;
  }
  // The rule on the first line of the field in a message of the type.
  RuleOutcome onLines(int number, const char* type, const char* field,
                      const std::vector<const char*>& lines) {
    narrative_.items.clear();
    narrative_.reads.clear();
    narrative_.putMessageType(type);
    putLines(field, lines);
    // The first line is passed as the value as well as being stored; with no lines the value is
    // empty.
    return run(number, lines.empty() ? "" : lines.front(), fieldReference(field));
  }
  // Lets expected texts quote a character set's description as the rules see it. An unknown key
  // gives an empty description.
  HString descriptionOf(const char* key) {
    const CCharacterSet* set = rulesCharacterSet(narrative_.processing(), key);
    return set ? set->description() : HString();
  }

  // The base class is constructed before this member, so rules_ can be used here; without rules
  // the message gets a null storage.
  NarrativeMessage narrative_{rules_ ? rules_->storage() : nullptr};
};

// One narrative, a line per data area, with its expected outcome. The message type and field are
// fixed by the test that runs it.
struct LinesCase {
  const char* name;
  std::vector<const char*> lines;
  RuleOutcome outcome;
};

TEST_F(NarrativeRulesTest, RejectAndReturnNoticeInField72) {
  // Place is judged before content: /CHGS/ behind /TEXT/ fails with 2507, while directly behind
  // /MREF/ it gets as far as its amount and fails with 2503. A reason missing from the known codes
  // can still hold by its form, as /XT12/ does, but /XT1A/ and /XTT12/ do not.
  const LinesCase cases[] = {
      {"reject", {"/REJT/59", "/AC01/", "/MREF/REF0001"}, holds},
      {"return with letter", {"/RETN/59A", "/AC01/FREE TEXT", "/MREF/REF0001"}, holds},
      {"one digit", {"/REJT/5", "/AC01/", "/MREF/R"}, fails(2503, {"/REJT/"})},
      {"letter and subcode", {"/REJT/59A/B", "/AC01/", "/MREF/R"}, holds},
      {"two letters", {"/REJT/59AB", "/AC01/", "/MREF/R"}, fails(2503, {"/REJT/"})},
      {"nothing behind the slash", {"/REJT/59/", "/AC01/", "/MREF/R"}, fails(2503, {"/REJT/"})},
      {"subcode of three", {"/REJT/59/ABC", "/AC01/", "/MREF/R"}, fails(2503, {"/REJT/"})},
      {"blank first", {" /REJT/59", "/AC01/", "/MREF/R"}, fails(2507, {"/REJT/"})},
      {"no notice", {"/ACC/59", "/AC01/", "/MREF/R"}, fails(2505, {"/REJT/, /RETN/"})},
      {"no code word", {"REJECTED", "/AC01/", "/MREF/R"}, fails(2505, {"/REJT/, /RETN/"})},
      {"own reason code", {"/REJT/59", "/XT12/", "/MREF/R"}, holds},
      {"own code with letter", {"/REJT/59", "/XT1A/", "/MREF/R"}, fails(2502, {"/XT1A/"})},
      {"own code of five", {"/REJT/59", "/XTT12/", "/MREF/R"}, fails(2502, {"/XTT12/"})},
      {"unknown reason", {"/REJT/32A", "/ZZ99/", "/MREF/REF0001"}, fails(2502, {"/ZZ99/"})},
      {"two slashes first", {"/REJT/59", "//AC01/", "/MREF/R"}, fails(2502, {"//"})},
      {"reason without slashes", {"/REJT/59", "AC01", "/MREF/R"},
       fails(2509, {"2", codewordInsert})},
      {"text before reason", {"/REJT/59", "X/AC01/", "/MREF/R"}, fails(2507, {"/AC01/"})},
      {"no line 3", {"/REJT/59", "/AC01/"}, fails(2509, {"3", "/MREF/"})},
      {"other line 3", {"/REJT/59", "/AC01/", "/TREF/R"}, fails(2509, {"3", "/MREF/"})},
      {"empty reference", {"/REJT/59", "/AC01/", "/MREF/"}, fails(2503, {"/MREF/"})},
      {"reference of 17",
       {"/REJT/59", "/AC01/", "/MREF/12345678901234567"},
       fails(2503, {"/MREF/"})},
      {"all details",
       {"/REJT/59", "/AC01/", "/MREF/R", "/TREF/T", "/TEXT/A", "//B"},
       holds},
      {"empty line before text", {"/REJT/59", "/AC01/", "/MREF/R", "", "/TEXT/A"}, holds},
      {"line without code word",
       {"/REJT/59", "/AC01/", "/MREF/R", "TEXT"},
       fails(2509, {"4", codewordInsert})},
      {"empty text", {"/REJT/59", "/AC01/", "/MREF/R", "/TEXT/"}, fails(2503, {"/TEXT/"})},
      {"charges after text",
       {"/REJT/59", "/AC01/", "/MREF/R", "/TEXT/A", "/CHGS/EUR5,"},
       fails(2507, {"/CHGS/"})},
      {"reference after charges",
       {"/REJT/59", "/AC01/", "/MREF/R", "/TEXT/A", "/TREF/T"},
       fails(2507, {"/TREF/"})},
      {"text twice",
       {"/REJT/59", "/AC01/", "/MREF/R", "/TEXT/A", "/TEXT/B"},
       fails(2501, {"/TEXT/"})},
      {"continuation after reference",
       {"/REJT/59", "/AC01/", "/MREF/R", "//B"},
       fails(2508, {"//"})},
      {"continuation after transaction reference",
       {"/REJT/59", "/AC01/", "/MREF/R", "/TREF/T", "//B"},
       fails(2508, {"//"})},
      {"unknown detail", {"/REJT/59", "/AC01/", "/MREF/R", "/FOO/X"}, fails(2502, {"/FOO/"})},
      // Without a host to ask no currency is known.
      {"charges", {"/REJT/59", "/AC01/", "/MREF/R", "/CHGS/EUR5,"}, fails(2503, {"/CHGS/"})},
  };
  for (const LinesCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(onLines(2, "103", "SW72", c.lines), c.outcome);
  }
}

TEST_F(NarrativeRulesTest, RejectAndReturnNoticeInField79ByMessageType) {
  // With "/TEXT/" in front, 44 characters make a line of 50.
  const std::string wide(44, 'W');
  std::vector<const char*> notice = {"/REJT/79", "/AC01/", "/MREF/R", "/TREF/T", "/TEXT/A"};
  // Five lines and 30 continuations give a notice of 35 lines.
  for (int i = 0; i < 30; ++i) notice.push_back("//MORE TEXT");
  // wideNotice keeps a pointer into this string, so the string must outlive it and stay unchanged.
  const std::string wideText = "/TEXT/" + wide;
  const std::vector<const char*> wideNotice = {"/REJT/79", "/AC01/", "/MREF/R",
                                               wideText.c_str()};
  // For these types field 79 must hold a notice, so free text fails.
  for (const char* type : {"195", "199", "295", "299", "103"}) {
    SCOPED_TRACE(type);
    EXPECT_EQ(onLines(2, type, "SW79", notice), holds);
    EXPECT_EQ(onLines(2, type, "SW79", wideNotice), holds) << "lines of 50";
    EXPECT_EQ(onLines(2, type, "SW79", {"FREE"}), fails(2505, {"/REJT/, /RETN/"}));
  }
  for (const char* type : {"399", "999"}) {
    SCOPED_TRACE(type);
    EXPECT_EQ(onLines(2, type, "SW79", {"FREE"}), holds);
    // The message type is the single read, which shows that the rule stopped before looking at the
    // narrative. onLines cleared the earlier reads, so the list belongs to this run.
    EXPECT_EQ(narrative_.reads, std::vector<std::string>{"KytMPBody message 1 0 1 1"});
  }
  // A field the rule does not serve gives 2500 with the rule's own number as insert.
  EXPECT_EQ(onLines(2, "103", "SW59", {"/REJT/59"}), fails(2500, {"2"}));
  // Only the first line of the field runs the rule.
  narrative_.reads.clear();
  // Neither a later data area nor another subfield causes a read, not even of the message type.
  EXPECT_EQ(run(2, "x", fieldReference("SW72", 1, "1", 2)), holds);
  EXPECT_EQ(run(2, "x", fieldReference("SW72", 1, "2", 1)), holds);
  EXPECT_TRUE(narrative_.reads.empty());
  narrative_.failingReads.insert("SW72");
  EXPECT_EQ(run(2, "x", fieldReference("SW72")), (RuleOutcome{1, 0, HString()}))
      << "a failed read has no text of its own";
}

// The message type selects the checks. The same text can differ by type: "/ACC/FREE
// TEXT/OCMT/EUR1," holds in a 103, while a 202 also checks the amount and fails on the unknown
// currency. A 195 accepts free text here but still checks a narrative that opens with /REJT/.
TEST_F(NarrativeRulesTest, Field72ByMessageType) {
  struct Case {
    const char* type;
    std::vector<const char*> lines;
    RuleOutcome outcome;
  } const cases[] = {
      {"101", {"NOTHING"}, holds},
      {"208", {"NOTHING"}, holds},
      // These only carry amount code words.
      {"190", {"NOTHING/OCMT/EUR1,"}, fails(2503, {"/OCMT/"})},
      {"291", {"NOTHING/OCMT/EUR1,"}, fails(2503, {"/OCMT/"})},
      {"990", {"NOTHING/OCMT/EUR1,"}, fails(2503, {"/OCMT/"})},
      {"990", {"NOTHING"}, holds},
      {"103", {"/REJT/5", "/AC01/", "/MREF/R"}, fails(2503, {"/REJT/"})},
      {"103", {"/ACC/FREE TEXT/OCMT/EUR1,"}, holds},
      {"103", {"PLEASE ADVISE"}, fails(2509, {"1", codewordInsert})},
      {"202", {"NOTHING"}, fails(2509, {"1", codewordInsert})},
      {"202", {"/ACC/X/OCMT/EUR1,"}, fails(2503, {"/OCMT/"})},
      {"202", {"/ACC/X"}, holds},
      {"200", {"/RETN/59", "/ZZ99/", "/MREF/R"}, fails(2502, {"/ZZ99/"})},
      {"206", {"NOTHING"}, fails(2509, {"1", codewordInsert})},
      {"104", {"/ACC/X"}, fails(2505, {"/REJT/, /RETN/"})},
      {"195", {"FREE TEXT"}, holds},
      {"195", {"/REJT/5"}, fails(2503, {"/REJT/"})},
      {"110", {"/REJT/5"}, fails(2503, {"/REJT/"})},
      {"110", {"FREE /OCMT/EUR1,"}, fails(2503, {"/OCMT/"})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " " + c.lines.front());
    EXPECT_EQ(onLines(6, c.type, "SW72", c.lines), c.outcome);
  }
  EXPECT_EQ(onLines(6, "103", "SW79", {"/ACC/X"}), fails(2500, {"6"}));
  // Drops the reads left by the run before, so that the comparison below sees one run.
  narrative_.reads.clear();
  EXPECT_EQ(run(6, "x", fieldReference("SW72", 1, "1", 2)), holds);
  // Unlike rule 2, this rule reads the message type even for a later line. The read carries the
  // data area of the given reference, hence the 2.
  EXPECT_EQ(narrative_.reads, std::vector<std::string>{"KytMPBody message 1 0 2 1"});
}

TEST_F(NarrativeRulesTest, Field72Layout) {
  const LinesCase cases[] = {
      {"eight characters", {"/ABCDEFGH/"}, holds},
      {"nine characters", {"/ABCDEFGHI/"}, fails(2502, {"/ABCDEFGHI/"})},
      {"blank in the code word", {"/AB C/"}, raises(2502, {"/AB C/"})},
      {"two slashes first", {"//"}, fails(2502, {"//"})},
      {"continuation alone", {"/ACC/X", "//"}, fails(2503, {"//"})},
      {"continuation", {"/ACC/X", "//MORE"}, holds},
      {"no code word on line 2", {"/ACC/X", "TEXT"}, fails(2509, {"2", codewordInsert})},
      {"empty line 3", {"/ACC/X", "/BNF/Y", "", "/XYZ/"}, holds},
      {"text before code word", {"/ACC/X", "X/ABC/"}, fails(2507, {"/ABC/"})},
      {"text before first code word", {"X/ACC/"}, fails(2507, {"/ACC/"})},
      {"data too long", {"/A/1234567890123456789012345678901234"}, fails(2503, {"/A/"})},
  };
  for (const LinesCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(onLines(6, "103", "SW72", c.lines), c.outcome);
  }
}

// Under the STP flag, notices and amount code words are refused outright. A word split over lines
// is still found: "/ACC/A /OC" and "//MT/EUR1,/" join without the continuation slashes to "/ACC/A
// /OCMT/EUR1,/". The bank behind /INS/ must have 8 or 11 characters.
TEST_F(NarrativeRulesTest, Field72StraightThroughLayout) {
  const LinesCase cases[] = {
      {"bank of 8", {"/INS/ABCDEFGH"}, holds},
      {"bank of 11", {"/INS/ABCDEFGHXXX"}, holds},
      {"bank of 9", {"/INS/ABCDEFGHX"}, fails(2503, {"/INS/"})},
      {"reject", {"/REJT/59", "/AC01/", "/MREF/R"}, fails(2502, {"/REJT/"})},
      {"return", {"/RETN/59"}, fails(2502, {"/RETN/"})},
      {"amount code word", {"/ACC/A", "/BNF/B", "/OCMT/EUR1,/"}, fails(2502, {"/OCMT/"})},
      {"amount code word split", {"/ACC/A /OC", "//MT/EUR1,/"}, fails(2502, {"/OCMT/"})},
      {"bank twice", {"/INS/ABCDEFGH", "/ACC/A", "", "/INS/ABCDEFGH"}, fails(2501, {"/INS/"})},
      {"bank on line 2", {"/ACC/A", "/INS/ABCDEFGH"}, holds},
      {"no code word", {"PLEASE ADVISE"}, fails(2509, {"1", codewordInsert})},
  };
  for (const LinesCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The message is built here because onLines would clear the validation flag along with the
    // other items.
    narrative_.items.clear();
    narrative_.put("KytMPBody SW119 1 0 1 1", "STP");
    narrative_.putMessageType("103");
    putLines("SW72", c.lines);
    EXPECT_EQ(run(6, c.lines.front(), fieldReference("SW72")), c.outcome);
  }
  // Another validation flag keeps the ordinary layout.
  narrative_.items.clear();
  // The notice that fails with 2502 under STP must hold under this flag.
  narrative_.put("KytMPBody SW119 1 0 1 1", "REMIT");
  putLines("SW72", {"/REJT/59", "/AC01/", "/MREF/R"});
  EXPECT_EQ(run(6, "x", fieldReference("SW72")), holds);
}

// Charges without /OCMT/ hold even though their currency is unknown, so they are not checked on
// their own. Field 86 is checked in a 940 but not in a 950. Field 79 of a 199 is checked as a
// notice when it opens with one; otherwise even an /OCMT/ in it holds.
TEST_F(NarrativeRulesTest, AmountCodewords) {
  struct Case {
    const char* name;
    const char* type;
    const char* field;
    std::vector<const char*> lines;
    RuleOutcome outcome;
  } const cases[] = {
      // No host: the currency is not known.
      {"both", "103", "SW72", {"/OCMT/EUR100,//CHGS/EUR5,/"}, fails(2503, {"/OCMT/"})},
      {"unclosed", "103", "SW72", {"/OCMT/EUR100,"}, fails(2503, {"/OCMT/"})},
      {"charges alone", "103", "SW72", {"/CHGS/EUR5,/"}, holds},
      {"no code word", "103", "SW72", {"PLEASE ADVISE"}, holds},
      {"not for this type", "103", "SW77", {"/OCMT/EUR1,"}, holds},
      {"statement", "940", "SW86", {"/OCMT/EUR100,"}, fails(2503, {"/OCMT/"})},
      {"over two lines", "940", "SW86", {"/OCMT/EUR1", "00,"}, fails(2503, {"/OCMT/"})},
      {"other statement", "950", "SW86", {"/OCMT/EUR100,"}, holds},
      {"wrong field", "103", "SW50", {"/OCMT/EUR100,"}, fails(2500, {"16"})},
      {"notice in 79", "199", "SW79", {"/REJT/5", "/AC01/", "/MREF/R"}, fails(2503, {"/REJT/"})},
      {"free 79", "199", "SW79", {"FREE /OCMT/EUR1,"}, holds},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(onLines(16, c.type, c.field, c.lines), c.outcome);
  }
  // The supplementary details of a statement line are its second data area.
  narrative_.items.clear();
  narrative_.putMessageType("940");
  // Starts at data area 2, leaving the first area of the statement line without an item.
  putLines("SW61", {"/OCMT/EUR1,"}, 2);
  EXPECT_EQ(run(16, "/OCMT/EUR1,", fieldReference("SW61", 1, "1", 2)), fails(2503, {"/OCMT/"}));
  EXPECT_EQ(run(16, "x", fieldReference("SW61")), holds);
  // The whole narrative is checked from its first line only; a later line or subfield holds.
  narrative_.items.clear();
  narrative_.putMessageType("940");
  putLines("SW86", {"PLAIN", "/OCMT/EUR1,"});
  EXPECT_EQ(run(16, "PLAIN", fieldReference("SW86")), fails(2503, {"/OCMT/"}));
  EXPECT_EQ(run(16, "/OCMT/EUR1,", fieldReference("SW86", 1, "1", 2)), holds);
  EXPECT_EQ(run(16, "PLAIN", fieldReference("SW86", 1, "2", 1)), holds);
}

TEST_F(NarrativeRulesTest, ApplicationHeaderSubfield5) {
  struct Case {
    const char* direction;
    const char* priority;
    const char* monitoring;
    const char* obsolescence;
    RuleOutcome outcome;
  };
  // Covers a wrong length and a wrong character alike: "BANKDEFFXXX" has 11 characters, and
  // "BANKDEFFaXXX" has 12 but one in lower case.
  const RuleOutcome notLength =
      {1, 0, getErrorMessage("kytmp", 2167, {"12", descriptionOf("AlphaNumericUpper")})};
  // The inserts 1 and 6 bound the part that must be letters; "BAN1DEFFAXXX" breaks it at its
  // fourth character.
  const RuleOutcome notLetters =
      {1, 0, getErrorMessage("kytmp", 2166, {"1", "6", descriptionOf("AlphabeticUpper")})};
  const Case cases[] = {
      {"I", "N", "2", "", holds},
      {"I", "N", "1", "", fails(2605)},
      {"I", "N", "3", "", fails(2605)},
      {"I", "N", "", "", holds},
      {"I", "N", "", "003", fails(2698)},
      {"I", "U", "1", "", holds},
      {"I", "U", "3", "", holds},
      {"I", "U", "2", "", fails(2605)},
      {"I", "U", "", "", fails(2605)},
      {"I", "S", "", "", holds},
      {"I", "S", "4", "", fails(2605)},
      {"I", "N", "4", "", fails(2605)},
      {"O", "", "BANKDEFFAXXX", "", holds},
      {"O", "", "BANKDEFFXXX", "", notLength},
      {"O", "", "BANKDEFFaXXX", "", notLength},
      {"O", "", "BAN1DEFFAXXX", "", notLetters},
      {"X", "", "anything", "", holds},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.direction) + c.priority + "/" + c.monitoring + "/" +
                 c.obsolescence);
    narrative_.items.clear();
    narrative_.put("KytMPBody SWAH 1 0 1 1", c.direction);
    narrative_.put("KytMPBody SWAH 1 0 1 4", c.priority);
    narrative_.put("KytMPBody SWAH 1 0 1 6", c.obsolescence);
    // In the rows with direction O, the monitoring column holds the address.
    EXPECT_EQ(run(18, c.monitoring, fieldReference("SWAH", 1, "5")), c.outcome);
  }
}

// The total must equal the sum of number times amount: 2 x 500 + 3 x 100 = 1300. An empty or
// seven-digit number, no occurrences or a total that is not an amount ends the check without an
// error. The sums above 10^15 must be exact to the last unit, so 1000000000000000 is told from
// 1000000000000001.
TEST_F(NarrativeRulesTest, SumOfField68) {
  struct Case {
    const char* name;
    // Number and amount of each occurrence, stored as subfields 1 and 3.
    std::vector<std::pair<const char*, const char*>> occurrences;
    const char* total;
    RuleOutcome outcome;
  } const cases[] = {
      {"equal", {{"2", "500"}, {"3", "100"}}, "1300,", holds},
      {"different", {{"2", "500"}, {"3", "100"}}, "1301,", {1, 0, getErrorMessage("kytmp", 2183, {"=", "1300,"})}},
      {"number of 7", {{"2", "500"}, {"1234567", "100"}}, "1,", holds},
      {"empty number", {{"", "500"}}, "1,", holds},
      {"none", {}, "1,", holds},
      {"not an amount", {{"2", "500"}}, "ABC", holds},
      {"above 10^15", {{"1", "999999999999999"}, {"1", "2"}}, "1000000000000001,", holds},
      {"above 10^15 different",
       {{"1", "999999999999999"}, {"1", "2"}},
       "1000000000000000,",
       {1, 0, getErrorMessage("kytmp", 2183, {"=", "1000000000000001,"})}},
      {"with decimals", {{"3", "0,5"}}, "1,5", holds},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    narrative_.items.clear();
    // Places field 68 in repeatable sequence 5, whose number of occurrences at the top level is
    // set next; both go with the indexed items below.
    narrative_.putRSNumbers("SW68 1", {5});
    narrative_.putOccurrences(5, "", int(c.occurrences.size()));
    for (std::size_t i = 0; i < c.occurrences.size(); ++i) {
      // Occurrences count from 1, so the first pair is stored under " [1]".
      const std::string at = " [" + std::to_string(i + 1) + "]";
      narrative_.put("KytMPBody SW68 1 0 1 1" + at, c.occurrences[i].first);
      narrative_.put("KytMPBody SW68 1 0 1 3" + at, c.occurrences[i].second);
    }
    EXPECT_EQ(run(9, c.total, fieldReference("SW19")), c.outcome);
  }
  // When the occurrences cannot be queried, the rule raises instead of passing the total.
  narrative_.failingQueries.insert("SW68");
  EXPECT_EQ(run(9, "1,", fieldReference("SW19")), raises(2146, {"3", "SW68", "1", "1"}, "kytmp"));
}

// The check moves the first four characters to the end, turns letters into numbers (A = 10) and
// expects remainder 1 modulo 97. Raising the last account digit by one adds 10^6, which is 27
// modulo 97, so the remainder becomes 28. Lower case is accepted; a bare "GB82" and a value of 36
// characters are not.
TEST_F(NarrativeRulesTest, InternationalBankAccountNumber) {
  struct Case {
    const char* value;
    bool valid;
  } const cases[] = {
      {"GB82WEST12345698765432", true},
      {"DE89370400440532013000", true},
      {"gb82west12345698765432", true},
      {"GB82WEST12345698765433", false},
      {"DE89370400440532013001", false},
      {"GB82", false},
      {"GB8212345678901234567890123456789012", false},
      {"GBX2WEST12345698765432", false},
      {"1B82WEST12345698765432", false},
      // A blank or slash would count as 0 in the remainder and pass in place of a zero.
      {"DE89370400440532013 00", false},
      {"DE8937040044053201300/", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    // An invalid number comes back as result 0 with its text, not as verdict 0 with result 1 as in
    // most cases of the other rules.
    EXPECT_EQ(run(19, c.value, fieldReference("SW59")), c.valid ? holds : raises(2700));
  }
}

} // namespace
