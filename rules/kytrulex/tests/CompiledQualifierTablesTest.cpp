// The table set compiled into the library: the field-16 block lists of the 59 types, the
// records given in full, and the shapes and value domains that every record keeps.
#include "RuleExitFixture.h"

#include <kytrulex/DF16MessageTable.h>
#include <kytrulex/DQualifier.h>
#include <kytrulex/QualifierTableSet.h>

#include <cctype>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace rulex_test;

// Checks the compiled qualifier tables both record by record and through the functions that look
// them up. A message type leads to a list of block names and to field tables keyed by field name
// and position; each field table points to a qualifier table with groups of qualifiers and their
// code-word tests. The tests reach these either directly, through connectToMessageTable and
// tableOf, or through a RecordingProcessing that supplies the message type, option letter and
// qualifier as a message would. The describe functions turn records into text so that one
// comparison covers a whole record. Several tests compare table addresses, because equal blocks of
// different messages share one table.
const DQualifierTableSet& compiled = qualifier_tables::compiled();

// Puts the field inside an imbedded message. The level made for position 5 is written " @5(2)" in
// the keys of the fake, the 2 being the RS level added here. The reference is taken by value, so
// the result must be used.
KytAPIFieldReference atLevel(KytAPIFieldReference reference, int position) {
  KytAPIFieldReference::MessageLevel level;
  level.setPosition(position);
  level.RSLevel().add(2);
  reference.messageLevel().add(level);
  return reference;
}

// A record without code words has a null pointer and a count of 0. Adding 0 to a null pointer is
// allowed in C++, so this gives an empty list and needs no special case.
std::vector<std::string> words(const DAdditionalCodeWordTest& test) {
  return {test.codeWords(), test.codeWords() + test.numberOfCodeWords()};
}

// A test as the records list it: option, subfield, not-present, equals, code words, flags.
std::string describe(const DAdditionalCodeWordTest& t) {
  // Read "F 1 1 '' BASK INDX 000" as option F, subfield 1, the not-present mark set, no text to
  // equal, two code words and no numeric form.
  std::string text = t.option().std() + " " + std::to_string(t.subfield()) + " " +
                     std::to_string(t.isTestDSSNotPresent()) + " '" + t.testDSSEquals().std() + "'";
  for (const std::string& w : words(t)) text += " " + w;
  // The three flags are written without blanks in this order: 100 is three digits, 010 is four
  // digits and 001 is UNS or three digits, all of them non-zero forms. Expected strings further
  // down depend on this order.
  return text + " " + std::to_string(t.isCodeWordMustBe3NumericNonZero()) +
         std::to_string(t.isCodeWordMustBe4NumericNonZero()) +
         std::to_string(t.isUNSor3NumericNonZero());
}

// A group as "(min, max) QUAL/options ...".
std::string describe(const DQualifierGroup& g) {
  // There is no blank after the comma, so expected strings read "(0,1) PRCO/F". An entry without
  // options ends in its slash, as in "SEME/".
  std::string text =
      "(" + std::to_string(g.minimumOccurrences) + "," + std::to_string(g.maximumOccurrences) + ")";
  for (int e = 0; e < g.numberOfEntries; ++e)
    text += " " + std::string(g.entries[e].qualifier) + "/" + std::string(g.entries[e].options);
  return text;
}

// Returns the first table with this field name and position and ignores the sequence. That is
// enough because EveryRecordKeepsItsShape proves the pair unique within a type. The result is null
// when the type has no field tables or none for this key, so callers that look inside the table
// assert first.
const DQualifierTable* tableOf(const char* type, const char* field, int position) {
  int count = 0;
  const DQualifierFieldTable* tables = connectToMessageTable(type, count);
  for (int i = 0; i < count; ++i)
    if (tables[i].fieldName == field && tables[i].position == position)
      return tables[i].qualifierTable;
  return nullptr;
}

// Positions count from 1, and a position outside the list gives an empty name: 307 ends with NET
// at 22, so 23, 0 and -1 are empty. The type must match exactly, which is why "574 " and "0574"
// find nothing. Plain 574 answers with both names joined by a colon where 574I and 574W each give
// one of them.
TEST(CompiledQualifierTables, BlockNamesByPosition) {
  struct Case {
    const char* type;
    int position;
    const char* expected;
  } cases[] = {
      {"307", 1, "GENL"},
      {"307", 2, "LINK"},
      {"307", 3, "LINK"},
      {"307", 4, "GENL"},
      {"307", 22, "NET"},
      {"307", 23, ""},
      {"307", 0, ""},
      {"307", -1, ""},
      {"574", 8, "INCOME:TREATBENF"},
      {"574", 9, "INCOME:TREATBENF"},
      {"574I", 8, "INCOME"},
      {"574I", 9, "INCOME"},
      {"574W", 8, "TREATBENF"},
      {"574W", 9, "TREATBENF"},
      {"517", 1, "GENL"},
      {"517", 2, "LINK"},
      {"517", 3, "LINK"},
      {"517", 4, "GENL"},
      {"517", 5, ""},
      {"599", 1, ""},
      {"599", 4, ""},
      {"574 ", 1, ""},
      {"0574", 1, ""},
      {"589", 16, "ADDINFO"},
  };
  for (const Case& c : cases) {
    // A new fake for each case, so that the type stored is the one of this case alone.
    RecordingProcessing fake;
    fake.putMessageType(c.type);
    EXPECT_EQ(
        getSWIFTfield16CodeWord(fake.processing(), "KytMPBody", fieldReference("SW16", c.position))
            .std(),
        c.expected)
        << c.type << " " << c.position;
  }
}

// Two types are stored, 307 for the outer message and 574 at level 5. The same field and position
// must give a 574 block with the level in the reference and a 307 block without it.
TEST(CompiledQualifierTables, TheBlockNameOfAnImbeddedMessageGoesByItsOwnType) {
  RecordingProcessing fake;
  fake.putMessageType("307");
  fake.putMessageType("574", " @5(2)");
  KytAPIFieldReference reference = atLevel(fieldReference("SW16", 8), 5);
  // This RS level belongs to the field itself and must not show in the read of the type: the key
  // checked below contains (2) from the message level but no 3.
  reference.RSLevel().add(3);
  EXPECT_EQ(getSWIFTfield16CodeWord(fake.processing(), "KytMPBody", reference).std(),
            "INCOME:TREATBENF");
  // Only the levels travel: name "message", nothing else of the field.
  EXPECT_EQ(fake.reads.back(), "KytMPBody message 0 0 0  @5(2)");
  // Without the level the lookup returns to the outer type, where position 8 is FXPRTY2.
  EXPECT_EQ(
      getSWIFTfield16CodeWord(fake.processing(), "KytMPBody", fieldReference("SW16", 8)).std(),
      "FXPRTY2");
}

TEST(CompiledQualifierTables, ATypeThatCannotBeReadHasNoBlockName) {
  RecordingProcessing fake;
  EXPECT_EQ(
      getSWIFTfield16CodeWord(fake.processing(), "KytMPBody", fieldReference("SW16", 1)).std(), "");
  // The type is now stored, so the empty name after this can only come from the failing read and
  // not from an absent type.
  fake.putMessageType("307");
  fake.failingReads.insert("message");
  EXPECT_EQ(
      getSWIFTfield16CodeWord(fake.processing(), "KytMPBody", fieldReference("SW16", 1)).std(), "");
}

TEST(CompiledQualifierTables, BlockListsOfTheFiftyNineTypes) {
  ASSERT_EQ(compiled.numberOfMessageTypes, 59);
  std::size_t names = 0;
  std::set<std::string> distinct;
  for (int i = 0; i < compiled.numberOfMessageTypes; ++i) {
    const DF16MessageTable& t = compiled.blockTables[i];
    // The two arrays run in parallel: index i must mean the same message type in both.
    EXPECT_EQ(t.messageType, compiled.messageTables[i].messageType);
    EXPECT_GE(t.numberOfBlocks, 4) << t.messageType;
    // 537 is allowed more blocks than the others because of its penalty blocks.
    EXPECT_LE(t.numberOfBlocks, t.messageType == "537" ? 44 : 36) << t.messageType;
    names += t.numberOfBlocks;
    // The running sum counts a name each time it occurs and the set counts it once, so 1138 names
    // reduce to 109 different ones. A name changed by mistake can leave the sum intact and still
    // alter the set.
    distinct.insert(t.blocks, t.blocks + t.numberOfBlocks);
  }
  // 537 with its settlement penalty blocks: 14 names, 6 of them new.
  EXPECT_EQ(names, 1124u + 14u);
  EXPECT_EQ(distinct.size(), 103u + 6u);
  // Fixed places at the start, inside and at the end of the list also pin the order of the types,
  // which the totals cannot show.
  EXPECT_EQ(compiled.blockTables[0].messageType, "307");
  EXPECT_EQ(compiled.blockTables[49].messageType, "574I");
  EXPECT_EQ(compiled.blockTables[58].messageType, "589");
}

TEST(CompiledQualifierTables, TheFirstFieldTablesOf502) {
  int count = 0;
  const DQualifierFieldTable* tables = connectToMessageTable("502", count);
  // An assertion that stops the test, because the lines below index into the array.
  ASSERT_GE(count, 3);
  EXPECT_EQ(tables[0].sequence, "A");
  EXPECT_EQ(tables[0].fieldName, "SW20");
  EXPECT_EQ(tables[0].position, 1);
  EXPECT_EQ(tables[1].fieldName, "SW22");
  EXPECT_NE(tables[0].qualifierTable, tables[1].qualifierTable);

  const DQualifierTable& reference = *tables[0].qualifierTable;
  EXPECT_EQ(reference.checkInMessage, 0);
  EXPECT_EQ(reference.numberOfCodeWordTests, 0);
  ASSERT_EQ(reference.numberOfGroups, 1);
  EXPECT_EQ(describe(reference.groups[0]), "(0,32767) SEME/");
  EXPECT_EQ(reference.groups[0].entries[0].numberOfCodeWordTests, 0);

  const DQualifierTable& indicators = *tables[1].qualifierTable;
  // This table has the mark set and two groups, against 0 and one group in the table before. The
  // shape test turns this into a rule: more than one group requires the mark.
  EXPECT_EQ(indicators.checkInMessage, 1);
  EXPECT_EQ(indicators.numberOfCodeWordTests, 0);
  ASSERT_EQ(indicators.numberOfGroups, 2);
  EXPECT_EQ(describe(indicators.groups[0]), "(1,1) TRTR/F");
  EXPECT_EQ(describe(indicators.groups[1]), "(0,1) PRCO/F");
  ASSERT_EQ(indicators.groups[0].entries[0].numberOfCodeWordTests, 1);
  EXPECT_EQ(describe(indicators.groups[0].entries[0].codeWordTests[0]),
            "F 1 1 '' BASK INDX LIST PROG TRAD 000");
  EXPECT_EQ(describe(indicators.groups[1].entries[0].codeWordTests[0]),
            "F 1 1 '' FULL NOFR PROR RDUP RDWN SPEC 000");

  // The limits belong to the group and not to the entry: the nine qualifiers share one (1,1).
  const DQualifierTable* linked = tableOf("502", "SW20", 2);
  ASSERT_NE(linked, nullptr);
  EXPECT_EQ(describe(linked->groups[0]),
            "(1,1) BASK/C COLR/C INDX/C ISSU/C LIST/C MAST/C PREV/C PROG/C RELA/C");

  // Here the code-word tests hang on the table and differ by option letter, A or B, whichever of
  // the three qualifiers is used. In SW22 above they hang on the single entry, since each
  // qualifier has its own words.
  const DQualifierTable* price = tableOf("502", "SW90", 1);
  ASSERT_NE(price, nullptr);
  ASSERT_EQ(price->numberOfCodeWordTests, 2);
  EXPECT_EQ(describe(price->codeWordTests[0]), "A 1 0 '' DISC PRCT PREM YIEL 000");
  EXPECT_EQ(describe(price->codeWordTests[1]), "B 1 0 '' ACTU DISC PREM 000");
  EXPECT_EQ(describe(price->groups[0]), "(1,1) DEAL/AB LIMI/AB STOP/AB");

  // The tables whose contents are not given stay out.
  EXPECT_EQ(tableOf("502", "SW98", 1), nullptr);
  EXPECT_EQ(tableOf("502", "SW22", 4), nullptr);
}

TEST(CompiledQualifierTables, TheProcessingReferenceTableStandsBehindTwoFieldsOf502) {
  RecordingProcessing fake;
  fake.putMessageType("502");
  const DQualifierTable* viaSW98 = DQualifier::getQualifierTable(
      fake.processing(), "KytMPBody", "SW98", 3, fieldReference("SW98", 3));
  const DQualifierTable* viaSW20 = DQualifier::getQualifierTable(
      fake.processing(), "KytMPBody", "SW20", 3, fieldReference("SW20", 3));
  // Needed before the comparison, as two null results would also be equal.
  ASSERT_NE(viaSW98, nullptr);
  EXPECT_EQ(viaSW98, viaSW20);
  EXPECT_EQ(viaSW98->checkInMessage, 0);
  ASSERT_EQ(viaSW98->numberOfGroups, 1);
  EXPECT_EQ(describe(viaSW98->groups[0]), "(0,32767) PROC/");
  int count = 0;
  // The count is handed back through the parameter; the type is taken from the message in the
  // fake, so no type is passed here.
  DQualifier::getMessageTable(fake.processing(), "KytMPBody", count, fieldReference("SW20"));
  EXPECT_EQ(count, 6);
}

// The statements, confirmations, advices and corporate action messages: their general
// information, and the blocks they share with the settlement instructions.
TEST(CompiledQualifierTables, TheReportingAndCorporateActionFamiliesHaveTheirTables) {
  // A null table gives an empty list, so an absent table shows up as a failed comparison and does
  // not crash the test.
  auto groupsOf = [](const DQualifierTable* table) {
    std::vector<std::string> groups;
    for (int g = 0; table && g < table->numberOfGroups; ++g)
      groups.push_back(describe(table->groups[g]));
    return groups;
  };
  const DQualifierTable* statement = tableOf("535", "SW22", 1);
  ASSERT_NE(statement, nullptr);
  EXPECT_EQ(statement->checkInMessage, 1);
  EXPECT_EQ(groupsOf(statement), (std::vector<std::string>{"(1,1) SFRE/F", "(1,1) CODE/F",
                                                           "(1,1) STTY/F", "(1,1) STBA/F"}));
  EXPECT_EQ(describe(statement->groups[1].entries[0].codeWordTests[0]), "F 1 1 '' COMP DELT 000");
  EXPECT_EQ(groupsOf(tableOf("535", "SW98", 1)), (std::vector<std::string>{"(0,1) PREP/ACE", "(1,1) STAT/"}));
  EXPECT_EQ(groupsOf(tableOf("545", "SW36", 2)), (std::vector<std::string>{"(1,1) ESTT/B"}));
  EXPECT_EQ(groupsOf(tableOf("564", "SW20", 1)),
            (std::vector<std::string>{"(1,1) CORP/C", "(1,1) SEME/C", "(0,1) COAF/C"}));
  const DQualifierTable* event = tableOf("564", "SW22", 1);
  ASSERT_NE(event, nullptr);
  EXPECT_EQ(groupsOf(event), (std::vector<std::string>{"(1,1) CAEV/F", "(1,1) CAMV/F", "(0,32767) ADDB/F"}));
  EXPECT_EQ(describe(event->groups[1].entries[0].codeWordTests[0]), "F 1 1 '' CHOS MAND VOLU 000");
  // CAMV is optional in 566, (0,1), where 564 above requires it with (1,1). The call to at()
  // throws if there is no second group, where an index would be undefined.
  EXPECT_EQ(groupsOf(tableOf("566", "SW22", 1)).at(1), "(0,1) CAMV/F");

  // One table behind the same block of different messages.
  EXPECT_EQ(tableOf("535", "SW20", 1), tableOf("540", "SW20", 1));
  // These lines compare addresses, and two nulls would pass as equal. That the 540 side exists is
  // shown elsewhere: its key list contains 95/2 and 70, and the shape test rejects a null table
  // behind a key.
  for (const char* type : {"544", "545", "546", "547"}) {
    SCOPED_TRACE(type);
    EXPECT_EQ(tableOf(type, "SW95", 2), tableOf("540", "SW95", 2)) << "the settlement parties";
    EXPECT_EQ(tableOf(type, "SW70", 1), tableOf("540", "SW70", 1)) << "the instrument's narrative";
  }
  EXPECT_EQ(tableOf("564", "SW94", 1), tableOf("540", "SW94", 2)) << "the place of listing";
  EXPECT_EQ(tableOf("567", "SW13", 2), tableOf("565", "SW13", 2)) << "the option number";
  for (const char* type : {"535", "536", "537", "538", "544", "545", "546", "547", "548", "549", "564",
                           "565", "566", "567", "568"}) {
    // Starts at 0 for each type, so a type without tables fails the minimum of 8.
    int count = 0;
    connectToMessageTable(type, count);
    EXPECT_GE(count, 8) << type;
  }
}

TEST(CompiledQualifierTables, RecordsOfTheCorporateActionAndOwnershipTypes) {
  const DQualifierTable* option564 = tableOf("564", "SW13", 3);
  ASSERT_NE(option564, nullptr);
  EXPECT_EQ(describe(option564->groups[0]), "(0,32767) CAON/");
  ASSERT_EQ(option564->groups[0].entries[0].numberOfCodeWordTests, 1);
  EXPECT_EQ(describe(option564->groups[0].entries[0].codeWordTests[0]), "A 1 0 '' 100");
  // A numeric form stands without code words, and the pointer is then null, not a pointer to an
  // empty list.
  EXPECT_EQ(option564->groups[0].entries[0].codeWordTests[0].codeWords(), nullptr);

  const DQualifierTable* option565 = tableOf("565", "SW13", 2);
  ASSERT_NE(option565, nullptr);
  // The same field differs by type: 564 takes three digits (100), while 565 also accepts UNS
  // (001).
  EXPECT_EQ(describe(option565->groups[0].entries[0].codeWordTests[0]), "A 1 0 '' 001");

  const DQualifierTable* balances = tableOf("566", "SW93", 1);
  ASSERT_NE(balances, nullptr);
  EXPECT_EQ(balances->checkInMessage, 1);
  // One test for each pair of option and subfield: B has a test for subfield 1, C for subfields 1
  // and 2. They are held on the table, so they serve all fifteen groups.
  ASSERT_EQ(balances->numberOfCodeWordTests, 3);
  EXPECT_EQ(describe(balances->codeWordTests[0]), "B 1 1 '' AMOR FAMT UNIT 000");
  EXPECT_EQ(describe(balances->codeWordTests[1]), "C 1 0 '' AMOR FAMT UNIT 000");
  EXPECT_EQ(describe(balances->codeWordTests[2]), "C 2 0 '' ELIG NELG 000");
  std::vector<std::string> groups;
  for (int g = 0; g < balances->numberOfGroups; ++g)
    groups.push_back(describe(balances->groups[g]));
  EXPECT_EQ(groups, (std::vector<std::string>{
                        "(0,32767) ELIG/B", "(0,1) BLOK/BC", "(0,1) BORR/BC", "(0,1) COLI/BC",
                        "(0,1) COLO/BC", "(0,1) LOAN/BC", "(0,32767) PEND/BC", "(0,32767) PENR/BC",
                        "(0,1) REGO/BC", "(0,1) SETT/BC", "(0,1) SPOS/BC", "(0,1) TRAD/BC",
                        "(0,1) TRAN/BC", "(0,1) NOMI/BC", "(0,1) CONB/BC"}));

  const DQualifierTable* owner = tableOf("574", "SW22", 1);
  ASSERT_NE(owner, nullptr);
  ASSERT_EQ(owner->numberOfGroups, 3);
  EXPECT_EQ(describe(owner->groups[0]), "(1,1) BENT/F RECT/F");
  EXPECT_EQ(describe(owner->groups[1]), "(0,1) ACCL/F");
  EXPECT_EQ(describe(owner->groups[2]), "(0,1) DOCT/F");
  // BENT and RECT share a group but not their words: entry 0 lists letters and entry 1 lists
  // numbers. The quoted IRSX is the text these tests ask for, and the not-present mark is 0.
  EXPECT_EQ(describe(owner->groups[0].entries[0].codeWordTests[0]),
            "F 1 0 'IRSX' CORR DISR ESTA FOCT FOGU INDV INTL PATN TRUS TXEX 000");
  EXPECT_EQ(describe(owner->groups[0].entries[1].codeWordTests[0]),
            "F 1 0 'IRSX' 0001 0002 0003 0004 0005 0006 0007 0008 0009 0010 0011 0012 0013 "
            "0014 0015 0020 000");
  EXPECT_EQ(describe(owner->groups[1].entries[0].codeWordTests[0]),
            "F 1 0 'IRSX' FBEN FBRA FELT FIMY USEX USNX 000");
  EXPECT_EQ(describe(owner->groups[2].entries[0].codeWordTests[0]),
            "F 1 0 'IRSX' OTHR W8BE W8EC W8EX W8IM W9US 000");
  int i = 0, w = 0;
  // 574I and 574W have block lists of their own, as the first test shows, but no field tables.
  EXPECT_EQ(connectToMessageTable("574I", i), nullptr);
  EXPECT_EQ(connectToMessageTable("574W", w), nullptr);
}

// Looks the tests up as a check would, from the letter and qualifier in the message. Where the
// table has one entry, as in 564, the test is found without a qualifier, yet the letter B rules it
// out. With two groups, as in SW22 of 502, an absent qualifier finds nothing, and PRCO selects the
// second group's test.
TEST(CompiledQualifierTables, TheCodeWordTestsOfTheCompiledRecords) {
  struct Case {
    const char* type;
    const char* field;
    int position;
    const char* letter;
    const char* qualifier;
    int subfield;
    const char* expected; // describe(), "-" for none
  } cases[] = {
      {"564", "SW13", 3, "", "", 1, "A 1 0 '' 100"},
      {"564", "SW13", 3, "A", "", 1, "A 1 0 '' 100"},
      {"564", "SW13", 3, "B", "", 1, "-"},
      {"566", "SW93", 1, "C", "", 2, "C 2 0 '' ELIG NELG 000"},
      {"566", "SW93", 1, "C", "", 3, "-"},
      {"566", "SW93", 1, "", "ELIG", 1, "-"},
      {"502", "SW22", 1, "F", "PRCO", 1, "F 1 1 '' FULL NOFR PROR RDUP RDWN SPEC 000"},
      {"502", "SW22", 1, "F", "", 1, "-"},
      {"502", "SW90", 1, "B", "", 1, "B 1 0 '' ACTU DISC PREM 000"},
      {"574", "SW22", 1, "F", "DOCT", 1, "F 1 0 'IRSX' OTHR W8BE W8EC W8EX W8IM W9US 000"},
  };
  for (const Case& c : cases) {
    RecordingProcessing fake;
    fake.putMessageType(c.type);
    const std::string at = std::string(c.field) + " " + std::to_string(c.position);
    // An empty letter or qualifier in the case means that nothing is stored, not that an empty
    // value is stored.
    if (*c.letter) fake.putLetterOption(at, c.letter);
    // The qualifier is subfield 1 of data area 1, so for SW22 it is stored under "KytMPBody SW22 1
    // 0 1 1".
    if (*c.qualifier) fake.put("KytMPBody " + at + " 0 1 1", c.qualifier);
    KytAPIFieldReference reference = fieldReference(c.field, c.position);
    const DQualifierTable* table = DQualifier::getQualifierTable(fake.processing(), "KytMPBody",
                                                                 c.field, c.position, reference);
    ASSERT_NE(table, nullptr) << c.type << " " << at;
    const DAdditionalCodeWordTest* test =
        table->getAdditionalCodeWordTest(fake.processing(), "KytMPBody", reference, c.subfield);
    EXPECT_EQ(test ? describe(*test) : "-", c.expected) << c.type << " " << at;
  }
}

bool isOptionLetter(char c) { return c >= 'A' && c <= 'V' && c != 'I' && c != 'O'; }

// What every compiled record keeps, whatever the sources add.
void checkShape(const DAdditionalCodeWordTest& t, const std::string& at) {
  // Stops this helper before the character is read; positions in an HString count from 1. The
  // assertion leaves just this function, so the calling loop goes on to the next record.
  ASSERT_EQ(t.option().length(), 1u) << at;
  EXPECT_TRUE(isOptionLetter(t.option().charAt(1))) << at;
  EXPECT_GE(t.subfield(), 1) << at;
  EXPECT_LE(t.subfield(), 4) << at;
  EXPECT_EQ(t.numberOfCodeWords() == 0, t.codeWords() == nullptr) << at;
  // The sum is 1 when exactly one numeric form is set, so the comparison below rejects both a
  // record with two forms and one that has neither a form nor code words.
  const int flags = t.isCodeWordMustBe3NumericNonZero() + t.isCodeWordMustBe4NumericNonZero() +
                    t.isUNSor3NumericNonZero();
  // A numeric form makes the code words irrelevant: the tests without code words carry one.
  EXPECT_EQ(flags, t.numberOfCodeWords() == 0 ? 1 : 0) << at;
  EXPECT_TRUE(t.testDSSEquals().isEmpty() || t.testDSSEquals() == "IRSX") << at;
  // Narrower than the letter check above: G, for example, is a valid option of an entry, but no
  // code-word test is made for it.
  EXPECT_NE(std::string("ABCDEFHJKS").find(t.option().std()), std::string::npos) << at;
  EXPECT_LE(t.numberOfCodeWords(), 74) << at;
}

// The allowed limits as (minimum, maximum): a group (0,1) passes, while (2,2) would fail the shape
// test.
const std::set<std::pair<int, int>> occurrencePairs{
    {0, 1}, {0, 32767}, {1, 1}, {1, 32767}, {1, 2}};

TEST(CompiledQualifierTables, EveryRecordKeepsItsShape) {
  std::set<std::string> types;
  for (int i = 0; i < compiled.numberOfMessageTypes; ++i) {
    const DQualifierMessageTable& type = compiled.messageTables[i];
    // A set, so the final count of 59 also proves that no type is listed twice.
    types.insert(std::string(type.messageType));
    EXPECT_EQ(type.fieldTables == nullptr, type.numberOfFieldTables == 0);
    EXPECT_LE(type.numberOfFieldTables, 71);
    // Begins anew for each type, since different types may use the same field and position.
    std::set<std::string> keys;
    for (int f = 0; f < type.numberOfFieldTables; ++f) {
      const DQualifierFieldTable& field = type.fieldTables[f];
      std::string at = std::string(type.messageType) + " " + std::string(field.fieldName) + " " +
                       std::to_string(field.position);
      // insert() reports false for a key already present. A second table under the same field and
      // position would be out of reach for tableOf, which stops at the first.
      EXPECT_TRUE(keys.insert(at).second) << at;
      EXPECT_TRUE(field.fieldName.starts_with("SW")) << at;
      EXPECT_GE(field.position, 1) << at;
      EXPECT_LE(field.position, 11) << at;
      ASSERT_NE(field.qualifierTable, nullptr) << at;
      const DQualifierTable& table = *field.qualifierTable;
      ASSERT_GE(table.numberOfGroups, 1) << at;
      EXPECT_LE(table.numberOfGroups, 55) << at;
      // Without the mark a table must consist of one group.
      EXPECT_TRUE(table.checkInMessage == 1 || table.numberOfGroups == 1) << at;
      // Code-word tests can hang on the table or on an entry, so the same shape check runs here
      // and again for each entry below.
      for (int t = 0; t < table.numberOfCodeWordTests; ++t) checkShape(table.codeWordTests[t], at);
      for (int g = 0; g < table.numberOfGroups; ++g) {
        const DQualifierGroup& group = table.groups[g];
        EXPECT_GE(group.numberOfEntries, 1) << at;
        EXPECT_LE(group.numberOfEntries, 44) << at;
        // The five (minimum, maximum) pairs of the tables.
        EXPECT_TRUE(occurrencePairs.count({group.minimumOccurrences, group.maximumOccurrences}))
            << at;
        for (int e = 0; e < group.numberOfEntries; ++e) {
          const DQualifierEntry& entry = group.entries[e];
          EXPECT_EQ(entry.qualifier.size(), 4u) << at;
          // An entry without options, such as SEME/, passes because the loop has nothing to visit.
          for (char c : entry.options) EXPECT_TRUE(isOptionLetter(c)) << at;
          for (int t = 0; t < entry.numberOfCodeWordTests; ++t)
            checkShape(entry.codeWordTests[t], at);
        }
      }
    }
  }
  EXPECT_EQ(types.size(), 59u);
}

// The key list of the settlement instructions 540 to 543, as the key lists write it.
constexpr const char* settlementKeys =
    "A 20 98 99; A1 22 13 20/2 36; B 94 98/2 90 99/2; B1 94/2 22/2 12 11 98/3 92 13/2 17 90/2 "
    "36/2 70; B 22/3 11/2 25 70/2; C 36/3 19 70/3 13/3 95 97 94/3; D 98/4 22/4 20/3 92/2 99/3 "
    "19/2 70/4; E 22/5; E1 95/2 97/2 98/5 20/4 70/5; E2 95/3 97/3 70/6; E3 17/2 19/3 98/6 92/3; "
    "F 95/4 97/4 70/7 20/5";

// Each key as "sequence SWnn position".
std::vector<std::string> keysOf(const std::string& list) {
  // Turns the short notation into full keys: "A1 22 20/2" becomes "A1 SW22 1" and "A1 SW20 2". A
  // sequence stays in force until the next one is named, and a field without a slash has position
  // 1.
  std::vector<std::string> keys;
  std::string sequence;
  std::size_t at = 0;
  while (at < list.size()) {
    std::size_t end = list.find_first_of(" ;", at);
    if (end == std::string::npos) end = list.size();
    std::string word = list.substr(at, end - at);
    at = end + 1;
    // A semicolon followed by a blank yields an empty word between the two separators, which is
    // skipped.
    if (word.empty()) continue;
    // A word that starts with a digit is a field, any other is a sequence. The cast matters
    // because isdigit is undefined for negative char values.
    if (!std::isdigit(static_cast<unsigned char>(word[0]))) {
      sequence = word;
      continue;
    }
    std::size_t slash = word.find('/');
    keys.push_back(sequence + " SW" + word.substr(0, slash) + " " +
                   (slash == std::string::npos ? "1" : word.substr(slash + 1)));
  }
  return keys;
}

TEST(CompiledQualifierTables, TheSettlementInstructionsHaveTheirFieldTablesInKeyOrder) {
  const std::vector<std::string> expected = keysOf(settlementKeys);
  // Guards the list and its parser, so that a typing error there is not mistaken for a fault in
  // the tables.
  ASSERT_EQ(expected.size(), 57u);
  int count540 = 0;
  const DQualifierFieldTable* tables540 = connectToMessageTable("540", count540);
  for (const char* type : {"540", "541", "542", "543"}) {
    int count = 0;
    const DQualifierFieldTable* tables = connectToMessageTable(type, count);
    // 540 comes first in the loop, so its own count is confirmed before the other types index into
    // tables540.
    ASSERT_EQ(count, 57) << type;
    std::vector<std::string> keys;
    for (int i = 0; i < count; ++i) {
      keys.push_back(std::string(tables[i].sequence) + " " + std::string(tables[i].fieldName) +
                     " " + std::to_string(tables[i].position));
      // The four types agree field for field.
      EXPECT_EQ(tables[i].qualifierTable, tables540[i].qualifierTable) << type << " " << i;
    }
    // Compares the vectors as a whole, so a table in the wrong place fails just as an absent one
    // does.
    EXPECT_EQ(keys, expected) << type;
  }
  // The tables the records give in full stand behind the sender's and processing references.
  EXPECT_EQ(tableOf("540", "SW20", 1), tableOf("502", "SW20", 1));
  // The references at positions 4 and 5 use the processing reference table that 502 has at
  // position 3.
  for (int position : {4, 5}) EXPECT_EQ(tableOf("543", "SW20", position), tableOf("502", "SW20", 3));
  EXPECT_EQ(tableOf("541", "SW98", 5), tableOf("502", "SW98", 3));
}

// One field of each sequence: its groups, and one code-word test as the records list it.
TEST(CompiledQualifierTables, SpotChecksOfTheSettlementTables) {
  struct Case {
    const char* type;
    const char* field;
    int position;
    int checkInMessage;
    std::vector<std::string> groups;
    const char* letter;    // the letter option of the code-word test
    const char* qualifier; // the qualifier it is read with
    const char* test;      // describe() of the test found, "-" for none
  } cases[] = {
      {"540", "SW99", 1, 1, {"(0,1) SETT/B", "(0,1) TOSE/B"}, "B", "SETT", "-"},
      {"541", "SW22", 1, 0, {"(0,32767) LINK/F"}, "F", "LINK",
       "F 1 1 '' AFTE BEFO INFO WITH 000"},
      {"542", "SW98", 2, 1, {"(1,1) SETT/ABCE", "(0,1) TRAD/ABCE"}, "B", "SETT",
       "B 1 1 '' UKWN WISS 000"},
      {"543", "SW90", 2, 1, {"(0,1) INDC/AB MRKT/AB", "(0,1) EXER/AB"}, "B", "MRKT",
       "B 1 0 '' ACTU DISC PREM 000"},
      {"540", "SW25", 1, 0, {"(0,32767) AFFM/D"}, "D", "AFFM", "D 1 1 '' AFFI NAFI 000"},
      {"541", "SW97", 1, 1, {"(1,1) SAFE/ABC", "(0,1) CASH/AE"}, "C", "SAFE", "C 1 0 '' GENR 000"},
      {"542", "SW22", 4, 1, {"(0,1) RERT/F", "(0,1) MICO/F", "(0,1) REVA/F"}, "F", "RERT",
       "F 1 1 '' FIXE FORF VARI 000"},
      {"543", "SW95", 3, 1, {"(1,1) ACCW/PQR BENM/PQR DEBT/PQR INTM/PQR PAYE/PQR"}, "P", "PAYE",
       "-"},
      {"540", "SW17", 2, 1, {"(0,1) ACRU/B", "(0,1) STAM/B"}, "B", "STAM", "B 1 0 '' N Y 000"},
      {"541", "SW70", 7, 1, {"(0,1) DECL/E", "(0,1) PACO/C"}, "C", "PACO", "-"},
  };
  for (const Case& c : cases) {
    const std::string at = std::string(c.field) + " " + std::to_string(c.position);
    const DQualifierTable* table = tableOf(c.type, c.field, c.position);
    ASSERT_NE(table, nullptr) << c.type << " " << at;
    EXPECT_EQ(table->checkInMessage, c.checkInMessage) << c.type << " " << at;
    std::vector<std::string> groups;
    for (int g = 0; g < table->numberOfGroups; ++g) groups.push_back(describe(table->groups[g]));
    EXPECT_EQ(groups, c.groups) << c.type << " " << at;
    RecordingProcessing fake;
    fake.putMessageType(c.type);
    fake.putLetterOption(at, c.letter);
    fake.put("KytMPBody " + at + " 0 1 1", c.qualifier);
    // The lookup is for subfield 1 throughout. "-" in a case means that this letter and qualifier
    // have no code-word test, as with PACO in option C.
    const DAdditionalCodeWordTest* test = table->getAdditionalCodeWordTest(
        fake.processing(), "KytMPBody", fieldReference(c.field, c.position), 1);
    EXPECT_EQ(test ? describe(*test) : "-", c.test) << c.type << " " << at;
  }
  // The settlement transaction's type and conditions: the priority is four digits, not a word.
  const DQualifierTable* conditions = tableOf("540", "SW22", 5);
  ASSERT_NE(conditions, nullptr);
  // The first 12 characters cover the limits and the first entry; cutting there leaves open what
  // else the group contains.
  EXPECT_EQ(describe(conditions->groups[0]).substr(0, 12), "(1,1) SETR/F");
  // Taken from the end, so the check does not depend on how many groups come before it.
  const DQualifierGroup& priority = conditions->groups[conditions->numberOfGroups - 1];
  EXPECT_EQ(describe(priority), "(0,1) PRIR/F");
  EXPECT_EQ(describe(priority.entries[0].codeWordTests[0]), "F 1 1 '' 010");
}

} // namespace
