// The qualifier table lookups over the tests' own table set (tests/qualifiers/fixture.yaml, on
// the key lists of the build): the message type read at the field's levels, the field found by
// name and position, and the code-word test chosen by letter option and qualifier.
#include "RuleExitFixture.h"

#include <kytrulex/DQualifier.h>
#include <kytrulex/QualifierTableSet.h>

#include <string>
#include <vector>

extern const DQualifierTableSet kytFixtureQualifierTables;

namespace {

using namespace rulex_test;
using namespace qualifier_tables;

const DQualifierTableSet& fixture = kytFixtureQualifierTables;

KytAPIFieldReference imbedded(KytAPIFieldReference reference, int position) {
  KytAPIFieldReference::MessageLevel level;
  level.setPosition(position);
  reference.messageLevel().add(level);
  return reference;
}

// The first code word of the test found, "-" for none.
std::string codeWordOf(const DAdditionalCodeWordTest* test) {
  if (!test) return "-";
  return test->numberOfCodeWords() ? std::string(test->codeWords()[0]) : "(no code words)";
}

TEST(QualifierLookup, MessageTypesCompareExactly) {
  struct Case {
    const char* type;
    int count;
  } cases[] = {
      {"307", 4},  {"574", 2},  {"574I", 1}, {"574W", 3}, {"574 ", 0}, {"0574", 0},
      {" 574", 0}, {"574i", 0}, {"599", 0},  {"", 0},     {"308", 0}, // one of the types, without
                                                                      // tables in this set
  };
  for (const Case& c : cases) {
    int count = -1;
    const DQualifierFieldTable* tables = connectToMessageTable(fixture, c.type, count);
    EXPECT_EQ(count, c.count) << '"' << c.type << '"';
    EXPECT_EQ(tables == nullptr, c.count == 0) << '"' << c.type << '"';
  }
  int a = 0, b = 0, c = 0;
  const DQualifierFieldTable* plain = connectToMessageTable(fixture, "574", a);
  const DQualifierFieldTable* i = connectToMessageTable(fixture, "574I", b);
  const DQualifierFieldTable* w = connectToMessageTable(fixture, "574W", c);
  EXPECT_NE(plain, i);
  EXPECT_NE(plain, w);
  EXPECT_NE(i, w);
}

TEST(QualifierLookup, FieldTablesComeInKeyListOrder) {
  int count = 0;
  const DQualifierFieldTable* tables = connectToMessageTable(fixture, "307", count);
  ASSERT_EQ(count, 4);
  std::vector<std::string> keys;
  for (int i = 0; i < count; ++i)
    keys.push_back(std::string(tables[i].sequence) + " " + std::string(tables[i].fieldName) + " " +
                   std::to_string(tables[i].position));
  EXPECT_EQ(keys, (std::vector<std::string>{"A SW20 1", "A SW22 1", "A1 SW13 1", "A1 SW20 2"}));
  // One table stands behind fields of several types.
  int w = 0;
  EXPECT_EQ(connectToMessageTable(fixture, "574W", w)[2].qualifierTable, tables[2].qualifierTable);
}

TEST(QualifierLookup, TheTypeIsReadAtTheFieldsMessageLevels) {
  RecordingProcessing fake;
  fake.putMessageType("307");
  fake.putMessageType("574I", " @3");
  int count = -1;
  const DQualifierFieldTable* outer =
      getMessageTable(fixture, fake.processing(), "KytMPBody", count, fieldReference("SW20"));
  EXPECT_EQ(count, 4);
  EXPECT_EQ(fake.reads.back(), "KytMPBody message 0 0 0 0");
  const DQualifierFieldTable* inner = getMessageTable(fixture, fake.processing(), "KytMPBody",
                                                      count, imbedded(fieldReference("SW20"), 3));
  EXPECT_EQ(count, 1);
  EXPECT_EQ(fake.reads.back(), "KytMPBody message 0 0 0 0 @3");
  EXPECT_NE(outer, inner);

  // A level whose type cannot be read, and a part that has none.
  EXPECT_EQ(getMessageTable(fixture, fake.processing(), "KytMPBody", count,
                            imbedded(fieldReference("SW20"), 4)),
            nullptr);
  EXPECT_EQ(count, 0);
  count = -1;
  EXPECT_EQ(
      getMessageTable(fixture, fake.processing(), "KytMPRelData", count, fieldReference("SW20")),
      nullptr);
  EXPECT_EQ(count, 0);
}

TEST(QualifierLookup, AFieldIsFoundByItsNameAndPosition) {
  RecordingProcessing fake;
  fake.putMessageType("307");
  int count = 0;
  const DQualifierFieldTable* tables = connectToMessageTable(fixture, "307", count);
  struct Case {
    const char* field;
    int position;
    const DQualifierTable* expected;
  } cases[] = {
      {"SW20", 1, tables[0].qualifierTable},
      {"SW20", 2, tables[3].qualifierTable},
      {"SW20", 3, nullptr}, // the name stands at other positions only
      {"SW22", 1, tables[1].qualifierTable},
      {"SW22", 0, nullptr},
      {"sw20", 1, nullptr},
      {"SW20 ", 1, nullptr},
      {"SW98", 1, nullptr},
  };
  for (const Case& c : cases)
    EXPECT_EQ(getQualifierTable(fixture, fake.processing(), "KytMPBody", c.field, c.position,
                                fieldReference(c.field, c.position)),
              c.expected)
        << c.field << " " << c.position;
  fake.putMessageType("599");
  EXPECT_EQ(
      getQualifierTable(fixture, fake.processing(), "KytMPBody", "SW20", 1, fieldReference("SW20")),
      nullptr);
}

TEST(QualifierLookup, TheCodeWordTestFollowsTheLetterOptionAndTheQualifier) {
  struct Case {
    const char* name;
    const char* field; // of 307, position 1 unless "/2"
    const char* letter;
    const char* qualifier;
    int subfield;
    const char* expected; // first code word, "-" for none
  } cases[] = {
      // One group of one entry with the option "A": without a letter the options do not count.
      {"single option, no letter, entry test", "SW20", "", "", 1, "ENTA"},
      {"single option, no letter, table test", "SW20", "", "", 2, "TABA"},
      {"single option, no letter, no test for the subfield", "SW20", "", "", 3, "-"},
      {"single option, its letter", "SW20", "A", "", 1, "ENTA"},
      {"single option, another letter", "SW20", "C", "", 1, "-"},
      {"single option, qualifier not looked at", "SW20", "A", "XXXX", 1, "ENTA"},
      // The same entry with options "AC": without a letter nothing applies.
      {"two options, no letter", "SW22", "", "", 1, "-"},
      {"two options, no letter, table test", "SW22", "", "", 2, "-"},
      {"two options, letter A", "SW22", "A", "", 1, "ENTA"},
      {"two options, letter C", "SW22", "C", "", 1, "-"},
      // A table-level test before an entry-level one.
      {"table test wins", "SW13", "C", "QUAL", 1, "TABLE"},
      {"table test wins without a qualifier", "SW13", "C", "", 1, "TABLE"},
      {"entry test of the qualifier", "SW13", "C", "QUAL", 3, "ENTRY3"},
      {"entry test of the other group", "SW13", "D", "OTHR", 1, "OTHERD"},
      {"another qualifier's test is not taken", "SW13", "D", "QUAL", 1, "-"},
      {"two groups and no letter", "SW13", "", "QUAL", 1, "-"},
      // Two groups and an empty qualifier.
      {"empty qualifier", "SW20/2", "A", "", 1, "-"},
      {"empty qualifier, table test", "SW20/2", "B", "", 2, "TABLEB"},
      {"first group", "SW20/2", "A", "FRST", 1, "FIRST"},
      {"second group", "SW20/2", "B", "SCND", 1, "SECOND"},
      {"qualifier of the group, other letter", "SW20/2", "B", "FRST", 1, "-"},
      {"unknown qualifier", "SW20/2", "A", "ZZZZ", 1, "-"},
  };
  for (const Case& c : cases) {
    RecordingProcessing fake;
    fake.putMessageType("307");
    std::string field(c.field);
    int position = 1;
    if (field.size() > 4) {
      position = std::stoi(field.substr(5));
      field = field.substr(0, 4);
    }
    const std::string at = field + " " + std::to_string(position);
    if (*c.letter) fake.putLetterOption(at, c.letter);
    if (*c.qualifier) fake.put("KytMPBody " + at + " 0 1 1", c.qualifier);
    // The caller's option, data area and subfield do not matter.
    KytAPIFieldReference reference = fieldReference(field.c_str(), position, "3", 2);
    const DQualifierTable* table = getQualifierTable(fixture, fake.processing(), "KytMPBody",
                                                     field.c_str(), position, reference);
    ASSERT_NE(table, nullptr) << c.name;
    EXPECT_EQ(codeWordOf(table->getAdditionalCodeWordTest(fake.processing(), "KytMPBody", reference,
                                                          c.subfield)),
              c.expected)
        << c.name;
    EXPECT_EQ(fake.reads.at(1), "KytMPBody " + at + " 1 2 3") << c.name;
  }
}

TEST(QualifierLookup, TheQualifierIsReadOnlyWhereTheTableHoldsSeveral) {
  RecordingProcessing fake;
  fake.putMessageType("307");
  fake.putLetterOption("SW20 1", "A");
  fake.putLetterOption("SW20 2", "B");
  fake.put("KytMPBody SW20 2 0 1 1", "SCND");
  for (int position : {1, 2}) {
    fake.reads.clear();
    KytAPIFieldReference reference = fieldReference("SW20", position);
    const DQualifierTable* table =
        getQualifierTable(fixture, fake.processing(), "KytMPBody", "SW20", position, reference);
    ASSERT_NE(table, nullptr);
    table->getAdditionalCodeWordTest(fake.processing(), "KytMPBody", reference, 1);
    std::vector<std::string> expected = {"KytMPBody message 0 0 0 0",
                                         "KytMPBody SW20 " + std::to_string(position) + " 1 1 1"};
    if (position == 2) expected.push_back("KytMPBody SW20 2 0 1 1");
    EXPECT_EQ(fake.reads, expected);
  }
}

TEST(QualifierLookup, InsertSequencePlacesTheLocationAfterTheNinthCharacter) {
  struct Case {
    const char* name;
    const char* text;
    std::vector<int> occurrences;
    int omitLast;
    const char* expected;
  } cases[] = {
      {"no numbers", "KYT2617E Field missing", {}, 0, "KYT2617E Sequence B Field missing"},
      {"no numbers, flag 1", "KYT2617E Field missing", {}, 1, "KYT2617E Sequence B Field missing"},
      {"one number, the last left out", "KYT2617E x", {3}, 1, "KYT2617E Sequence B x"},
      {"one number", "KYT2617E x", {3}, 0, "KYT2617E Sequence B occurrence 3 x"},
      {"two numbers, the last left out",
       "KYT2617E x",
       {2, 1},
       1,
       "KYT2617E Sequence B occurrence 2 x"},
      {"two numbers", "KYT2617E x", {2, 1}, 0, "KYT2617E Sequence B occurrence 2,1 x"},
      {"any flag but 0 leaves the last out",
       "KYT2617E x",
       {2, 1},
       -1,
       "KYT2617E Sequence B occurrence 2 x"},
      {"exactly nine characters", "123456789", {12}, 0, "123456789Sequence B occurrence 12 "},
      {"shorter than nine", "KYT", {}, 0, "KYT      Sequence B "},
      {"empty", "", {1, 2}, 0, "         Sequence B occurrence 1,2 "},
  };
  for (const Case& c : cases) {
    HString text = c.text;
    HSequence<int> occurrences;
    for (int n : c.occurrences) occurrences.add(n);
    insertSequence(text, "B", occurrences, c.omitLast);
    EXPECT_EQ(text.std(), c.expected) << c.name;
  }
}

} // namespace
