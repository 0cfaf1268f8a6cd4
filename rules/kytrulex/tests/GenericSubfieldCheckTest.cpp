// The subfield checks of generic fields: the qualifier against the field's table and letter
// option (the tests' own tables, tests/qualifiers/generic.yaml, and the compiled ones), and
// code-word subfields against the test that applies, on the compiled records.
#include "RuleExitFixture.h"

#include <kytrulex/DQualifier.h>
#include <kytrulex/QualifierTableSet.h>

#include <kytprim/Literals.h>

#include <string>
#include <vector>

// Runs the qualifier check and the code-word check of generic fields on a recording object that
// plays the message. In the two case tables each row gets its own RecordingProcessing, stores
// message type and letter option under the field's key, and then makes a single call. The
// qualifier_tables functions take the table set as an argument and are given the tests' own, while
// the DQualifier functions are called without one and judge by the compiled records. The qualifier
// check only answers 1 or 0; the code-word check also hands back an error text. The last two tests
// look at which values were read and at the catalogue's texts.
extern const DQualifierTableSet kytGenericQualifierTables;

namespace {

using namespace rulex_test;

// Only binds a second name to the table set; no table is read or copied here, so it does not
// matter whether the set has been constructed yet.
const DQualifierTableSet& generic = kytGenericQualifierTables;

// The value XXXX passes wherever no table applies, be it for lack of a type, for the field or for
// its position. Once a table applies, both the qualifier and its letter must fit: SEME passes with
// C and fails with A, while FXCR, whose entry has no options, passes even with Q.
TEST(GenericSubfieldCheck, TheQualifierMustBeOneTheTableAllowsWithTheLetterOption) {
  struct Case {
    const char* name;
    const char* type;
    const char* field;
    int position;
    const char* letter;
    const char* value;
    const char* subfield;
    int dataArea;
    // Matters to the rows with an empty qualifier: SW13 1 passes empty with operation 0 or 5 and
    // fails with 1 or -1. The same row with operation 0 fails again at subfield 2, in data area 2
    // or without a letter.
    int operation;
    int expected;
  } cases[] = {
      {"no message type", "", "SW20", 1, "C", "XXXX", "1", 1, 1, 1},
      {"a type without tables", "308", "SW20", 1, "C", "XXXX", "1", 1, 1, 1},
      {"a field without a table", "307", "SW98", 1, "C", "XXXX", "1", 1, 1, 1},
      {"another position of the field", "307", "SW20", 3, "C", "XXXX", "1", 1, 1, 1},
      {"listed with its letter", "307", "SW20", 1, "C", "SEME", "1", 1, 1, 1},
      {"listed, a letter its entry lacks", "307", "SW20", 1, "A", "SEME", "1", 1, 1, 0},
      {"empty options take any letter", "307", "SW20", 1, "Q", "FXCR", "1", 1, 1, 1},
      {"not listed", "307", "SW20", 1, "C", "XXXX", "1", 1, 1, 0},
      {"compared exactly", "307", "SW20", 1, "C", "seme", "1", 1, 1, 0},
      {"no letter option", "307", "SW20", 1, "", "SEME", "1", 1, 1, 0},
      {"one entry of several with the letter", "307", "SW22", 1, "H", "NEGR", "1", 1, 1, 1},
      {"one entry of several, another letter", "307", "SW22", 1, "H", "TRAD", "1", 1, 1, 0},
      // An empty qualifier in a table of one qualifier, while a new message is built.
      {"one entry, empty, operation 0", "307", "SW13", 1, "A", "", "1", 1, 0, 1},
      {"one entry, empty, operation 5", "307", "SW13", 1, "A", "", "1", 1, 5, 1},
      {"one entry, empty, mapped from network text", "307", "SW13", 1, "A", "", "1", 1, 1, 0},
      {"one entry, empty, no body", "307", "SW13", 1, "A", "", "1", 1, -1, 0},
      {"one entry, empty, at subfield 2", "307", "SW13", 1, "A", "", "2", 1, 0, 0},
      {"one entry, empty, in data area 2", "307", "SW13", 1, "A", "", "1", 2, 0, 0},
      {"one entry, empty, no letter option", "307", "SW13", 1, "", "", "1", 1, 0, 0},
      {"one entry, a wrong qualifier", "307", "SW13", 1, "A", "LINX", "1", 1, 0, 0},
      {"one entry, its qualifier with another letter", "307", "SW13", 1, "B", "LINK", "1", 1, 0, 0},
      {"two entries, empty", "307", "SW20", 2, "C", "", "1", 1, 0, 0},
  };
  for (const Case& c : cases) {
    RecordingProcessing fake;
    // An empty type or letter is not stored at all, so these rows show a message that lacks the
    // value, not one that holds an empty value.
    if (*c.type) fake.putMessageType(c.type);
    // The letter option is stored under name and position, such as "SW20 1". The key must name the
    // same position as the reference built below, or the check would find no letter.
    const std::string field = std::string(c.field) + " " + std::to_string(c.position);
    if (*c.letter) fake.putLetterOption(field, c.letter);
    fake.operationValue = c.operation;
    EXPECT_EQ(qualifier_tables::checkSubfield(
                  generic, fake.processing(), "KytMPBody",
                  fieldReference(c.field, c.position, c.subfield, c.dataArea), c.value),
              c.expected)
        << c.name;
  }
}

// The same checks without a table argument. A single object serves all calls, so each put replaces
// the type or letter that the calls before it saw.
TEST(GenericSubfieldCheck, TheCompiledTablesJudgeTheQualifier) {
  RecordingProcessing fake;
  fake.putMessageType("574");
  fake.putLetterOption("SW22 1", "F");
  EXPECT_EQ(
      DQualifier::checkSubfield(fake.processing(), "KytMPBody", fieldReference("SW22"), "DOCT"), 1);
  EXPECT_EQ(
      DQualifier::checkSubfield(fake.processing(), "KytMPBody", fieldReference("SW22"), "SEME"), 0);
  // Only the letter changes here: DOCT, accepted with F just above, must now be refused with H.
  fake.putLetterOption("SW22 1", "H");
  EXPECT_EQ(
      DQualifier::checkSubfield(fake.processing(), "KytMPBody", fieldReference("SW22"), "DOCT"), 0);
  // The sender's reference of 502 allows every letter option.
  fake.putMessageType("502");
  fake.putLetterOption("SW20 1", "Z");
  EXPECT_EQ(
      DQualifier::checkSubfield(fake.processing(), "KytMPBody", fieldReference("SW20"), "SEME"), 1);
}

TEST(GenericSubfieldCheck, ACodeWordSubfieldIsJudgedByTheTestThatApplies) {
  // The expected texts are taken from the catalogue, so a change of wording there does not break
  // the table. Text 2702 serves two cases, its insert being the number of digits.
  const HString notACodeWord = getErrorMessage("kytmp", 2171);
  const HString threeDigits = getErrorMessage("kytswift", 2702, {"3"});
  const HString fourDigits = getErrorMessage("kytswift", 2702, {"4"});
  const HString unsOrDigits = getErrorMessage("kytswift", 2703);
  struct Case {
    const char* name;
    const char* type;
    const char* field; // "SW93 1"
    const char* letter;
    const char* qualifier;
    // The data source scheme, which can switch a test on or off. For SW93 with letter B any scheme
    // lifts the test; for SW22 of type 574 only IRSX turns it on.
    const char* scheme;
    const char* value;
    // Passed as an argument of its own. The subfield within the reference stays "3" in all rows.
    int subfield;
    HString expected; // the error text; empty when the value passes
  } cases[] = {
      {"no table", "566", "SW98 1", "B", "ELIG", "", "XXXX", 1, ""},
      {"no test for the letter", "566", "SW93 1", "D", "ELIG", "", "XXXX", 1, ""},
      {"no test for the subfield", "566", "SW93 1", "B", "ELIG", "", "XXXX", 3, ""},
      // The test of letter B applies only while no data source scheme is given.
      {"scheme absent, a code word", "566", "SW93 1", "B", "ELIG", "", "FAMT", 1, ""},
      {"scheme absent, outside the list", "566", "SW93 1", "B", "ELIG", "", "XXXX", 1,
       notACodeWord},
      {"scheme absent, empty", "566", "SW93 1", "B", "ELIG", "", "", 1, notACodeWord},
      {"scheme present", "566", "SW93 1", "B", "ELIG", "ABCD", "XXXX", 1, ""},
      // Letter C has tests without a scheme condition.
      {"no condition, scheme present", "566", "SW93 1", "C", "BLOK", "ABCD", "XXXX", 1,
       notACodeWord},
      {"no condition, subfield 2", "566", "SW93 1", "C", "BLOK", "", "NELG", 2, ""},
      {"no condition, subfield 2, outside", "566", "SW93 1", "C", "BLOK", "", "UNIT", 2,
       notACodeWord},
      // 574: the codes are checked while the scheme is exactly IRSX.
      {"IRSX, a code word", "574", "SW22 1", "F", "BENT", "IRSX", "CORR", 1, ""},
      {"IRSX, outside the list", "574", "SW22 1", "F", "BENT", "IRSX", "XXXX", 1, notACodeWord},
      {"IRSX, another qualifier's code word", "574", "SW22 1", "F", "RECT", "IRSX", "CORR", 1,
       notACodeWord},
      {"IRSX, a recipient code", "574", "SW22 1", "F", "RECT", "IRSX", "0020", 1, ""},
      {"another scheme", "574", "SW22 1", "F", "BENT", "IRSY", "XXXX", 1, ""},
      {"the scheme in lower case", "574", "SW22 1", "F", "BENT", "irsx", "XXXX", 1, ""},
      {"no scheme", "574", "SW22 1", "F", "BENT", "", "XXXX", 1, ""},
      // Three digits, not all zeros.
      {"001", "564", "SW13 3", "A", "CAON", "", "001", 1, ""},
      {"999", "564", "SW13 3", "A", "CAON", "", "999", 1, ""},
      {"000", "564", "SW13 3", "A", "CAON", "", "000", 1, threeDigits},
      {"two digits", "564", "SW13 3", "A", "CAON", "", "01", 1, threeDigits},
      {"four digits", "564", "SW13 3", "A", "CAON", "", "0001", 1, threeDigits},
      {"a letter", "564", "SW13 3", "A", "CAON", "", "0A1", 1, threeDigits},
      {"a sign", "564", "SW13 3", "A", "CAON", "", "+01", 1, threeDigits},
      {"UNS is no number", "564", "SW13 3", "A", "CAON", "", "UNS", 1, threeDigits},
      {"empty", "564", "SW13 3", "A", "CAON", "", "", 1, threeDigits},
      // UNS or three digits.
      {"UNS", "565", "SW13 2", "A", "CAON", "", "UNS", 1, ""},
      {"uns", "565", "SW13 2", "A", "CAON", "", "uns", 1, unsOrDigits},
      {"UNS with a blank", "565", "SW13 2", "A", "CAON", "", "UNS ", 1, unsOrDigits},
      {"three digits", "565", "SW13 2", "A", "CAON", "", "123", 1, ""},
      {"three zeros", "565", "SW13 2", "A", "CAON", "", "000", 1, unsOrDigits},
      {"four digits", "565", "SW13 2", "A", "CAON", "", "1234", 1, unsOrDigits},
      // Four digits, not all zeros (the tests' own table of 500).
      {"0001", "500", "SW22 4", "F", "PRIR", "", "0001", 1, ""},
      {"0000", "500", "SW22 4", "F", "PRIR", "", "0000", 1, fourDigits},
      {"three of four digits", "500", "SW22 4", "F", "PRIR", "", "123", 1, fourDigits},
  };
  for (const Case& c : cases) {
    RecordingProcessing fake;
    fake.putMessageType(c.type);
    fake.putLetterOption(c.field, c.letter);
    // The keys read as part, field, position, 0, data area and subfield. For SW93 the qualifier
    // therefore lies at "KytMPBody SW93 1 0 1 1" and the scheme at "KytMPBody SW93 1 0 1 2".
    const std::string at = "KytMPBody " + std::string(c.field);
    fake.put(at + " 0 1 1", c.qualifier);
    if (*c.scheme) fake.put(at + " 0 1 2", c.scheme);
    const std::string field(c.field);
    // Takes "SW93 1" apart by fixed places: four characters of name, one blank, then the position
    // from index 5. A field name of another length would be cut wrongly.
    KytAPIFieldReference reference =
        fieldReference(field.substr(0, 4).c_str(), std::stoi(field.substr(5)), "3");
    // Filled beforehand so that a passing value also proves that the check leaves the caller's
    // text alone instead of clearing it.
    HString error = "untouched";
    // The rows of type 500 need the tests' own table set; the others go to the compiled tables.
    const int valid =
        std::string(c.type) == "500"
            ? qualifier_tables::checkAdditionalSubfield(generic, fake.processing(), "KytMPBody",
                                                        reference, c.value, c.subfield, error)
            : DQualifier::checkAdditionalSubfield(fake.processing(), "KytMPBody", reference,
                                                  c.value, c.subfield, error);
    // The expected text doubles as the verdict: empty means the value passes with 1, and a text
    // means 0 together with exactly that text.
    EXPECT_EQ(valid, c.expected.isEmpty() ? 1 : 0) << c.name;
    EXPECT_EQ(error.std(), c.expected.isEmpty() ? "untouched" : c.expected.std()) << c.name;
  }
}

// The order of the two halves matters, because the list of reads grows over both calls. Letter C
// comes first and must leave no read of the scheme; after letter B the scheme must be the last
// value read. The verdicts themselves are not looked at.
TEST(GenericSubfieldCheck, TheSchemeIsReadOnlyForATestWithACondition) {
  RecordingProcessing fake;
  fake.putMessageType("566");
  fake.putLetterOption("SW93 1", "C");
  HString error;
  DQualifier::checkAdditionalSubfield(fake.processing(), "KytMPBody", fieldReference("SW93"),
                                      "AMOR", 1, error);
  for (const std::string& read : fake.reads) EXPECT_NE(read, "KytMPBody SW93 1 0 1 2");
  fake.putLetterOption("SW93 1", "B");
  DQualifier::checkAdditionalSubfield(fake.processing(), "KytMPBody", fieldReference("SW93"),
                                      "AMOR", 1, error);
  EXPECT_EQ(fake.reads.back(), "KytMPBody SW93 1 0 1 2");
}

TEST(GenericSubfieldCheck, TheTextsStandInTheCatalogueWithTheirPrefix) {
  // Nine characters are compared, counted from 1: "KYT", four digits, "E" and the colon, as in
  // "KYT2617E:".
  for (int number : {2617, 2618, 2661, 2702, 2703})
    EXPECT_EQ(getErrorMessage("kytswift", number, {"X", "Y"}).subString(1, 9).std(),
              "KYT" + std::to_string(number) + "E:")
        << number;
  // The one text compared in full; it shows the insert 4 in its place as the number of digits.
  EXPECT_EQ(getErrorMessage("kytswift", 2702, {"4"}).std(),
            "KYT2702E: The code word must be 4 digits, not all of them zeros.");
}

} // namespace
