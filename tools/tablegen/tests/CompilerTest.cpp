// The compiler over YAML sources: faults name file, line and column; tables come out in the
// orders their readers search; the sample tables load through the system's readers.
#include "../Compiler.h"
#include "../FieldExpansion.h"
#include "../FieldRecords.h"
#include "../MessageRecords.h"
#include "../Records.h"
#include "FieldScreens.h"

#include <kytprim/CharacterSet.h>
#include <kytprim/ClientRules.h>
#include <kytprim/Environment.h>
#include <kytprim/RecordRegistry.h>
#include <kytprim/RuleText.h>
#include <kytprim/SortedData.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

using namespace tablegen;
using tablegen::testscreens::labelled;

namespace {

// The text goes through the same parseSource as the content of a file, under the name t.yaml,
// which is why the expected faults in these tests begin with it.
std::vector<CompiledTable> compile(const std::string& text) {
  return compileTables(parseSource(text, "t.yaml"));
}

TEST(Compiler, SourceFaultsNameFileLineAndColumn) {
  // A missing key is placed at the mapping that lacks it, 1:1 for the document itself. A fault in
  // a one-line format is placed inside the text: 16q begins at column 36, so its third character
  // is at 38. For a format given as a list of lines the place is the start of the list, 6:13, and
  // the message adds the line and the character.
  struct Case {
    const char* name;
    // A std::string and not a literal, since one case joins 1000 letters into its source to go one
    // past the limit of 999.
    std::string source;
    // The beginning of the message. Where it stops after the line number, as in "t.yaml:4:", the
    // column and the wording are left open.
    const char* expected;
  } cases[] = {
      {"not YAML", "kind: charsets\nsets: [\n", "t.yaml:3:1: "},
      // the YAML reader would loop on these for ever
      {"a lone comma", ",", "t.yaml:1:1: no value can begin here"},
      {"a comma after a document", "kind: charsets\n---\n,\n",
       "t.yaml:3:1: no value can begin here"},
      {"unknown kind", "kind: charts\n", "t.yaml:1:7: no table kind \"charts\""},
      {"missing key", "kind: charsets\nsets: []\n", "t.yaml:1:1: \"category\" is missing"},
      {"key defined twice",
       "kind: charsets\ncategory: CS\nsets:\n  - {key: N, description: d, characters: \"01\"}\n"
       "  - {key: N, description: d, characters: \"2\"}\n",
       "t.yaml:5:11: the key \"N\" is defined twice"},
      {"character listed twice",
       "kind: charsets\ncategory: CS\nsets:\n  - {key: N, description: d, characters: \"010\"}\n",
       "t.yaml:4:42: the character '0' is listed twice"},
      {"line feed in a text",
       "kind: charsets\ncategory: CS\nsets:\n  - key: N\n    description: \"two\\nlines\"\n    "
       "characters: \"0\"\n",
       "t.yaml:5:18: a table is one line: no line end in a text"},
      {"text past 999 characters",
       "kind: charsets\ncategory: CS\nsets:\n  - key: N\n    description: d\n    characters: " +
           std::string(1000, 'A') + "\n",
       "t.yaml:6:17: a text holds at most 999 characters"},
      {"integer past 99999", "kind: determination\nname: D\nrules:\n  - exit: 100000\n",
       "t.yaml:4:11: an integer holds -99999 to 99999"},
      {"exit 0", "kind: determination\nname: D\nrules:\n  - exit: 0\n",
       "t.yaml:4:11: exit number 0 would make a rule by instruction"},
      {"table name with a path", "kind: determination\nname: ../D\nrules: []\n",
       "t.yaml:2:7: a table name holds A-Z, 0-9 and _"},
      {"code word twice", "kind: codewords\ncategory: C\ntables:\n  T1: {A: a, B: b, A: c}\n",
       "t.yaml:4:"},
      {"lower-case category",
       "kind: application\nfile: A.ADT\ncharacterSetCategories: []\ndeterminationTables: []\n"
       "applications:\n  - {id: X, categories: [swiftc1]}\n",
       "t.yaml:6:"},
      {"format fault inside a one-line format",
       "kind: fields\ncategory: SWIFTF\nfields:\n  - {name: SW20, title: t, format: 16q}\n",
       "t.yaml:4:38: format line 1, character 3: a character class (n a c x y z d) is expected"},
      {"format fault on the second line",
       "kind: fields\ncategory: SWIFTF\nfields:\n  - name: SW50\n    title: t\n    format: "
       "[\"[/34x]\", \"4*\"]\n",
       "t.yaml:6:13: format line 2, character 3: a length is expected"},
      {"no such subfield",
       "kind: fields\ncategory: SWIFTF\nfields:\n  - {name: SW32, title: t, format: 6!n3!a15d, "
       "dates: {4: YYMMDD}}\n",
       "t.yaml:4:55: the format has no subfield 4"},
      {"unknown date format",
       "kind: fields\ncategory: SWIFTF\nfields:\n  - {name: SW32, title: t, format: 6!n3!a15d, "
       "dates: {1: DDMM}}\n",
       "t.yaml:4:58: no date format \"DDMM\""},
      {"code words without their table category",
       "kind: fields\ncategory: SWIFTF\nfields:\n  - {name: SW71, option: A, title: t, format: "
       "3!a, codes: {1: X}}\n",
       "t.yaml:4:63: code words need the document's codeWordCategory"},
      {"retyped subfield beyond the format",
       "kind: fields\ncategory: SWIFTF\nfields:\n  - {name: SW32, title: t, format: 6!n3!a15d, "
       "retype: [4]}\n",
       "t.yaml:4:56: the format has no subfield 4"},
      {"check rule of no subfield",
       "kind: fields\ncategory: SWIFTF\nfields:\n  - {name: SW20, title: t, format: 16x, "
       "rules: {2: [{rule: 26}]}}\n",
       "t.yaml:4:49: the format has no subfield 2"},
      {"verify exit of a subfield not retyped",
       "kind: fields\ncategory: SWIFTF\nfields:\n  - {name: SW32, title: t, format: 6!n3!a15d, "
       "retype: [3], verify: {2: 11}}\n",
       "t.yaml:4:72: only a retyped subfield is verified by an exit"},
      {"verify exit 0",
       "kind: fields\ncategory: SWIFTF\nfields:\n  - {name: SW32, title: t, format: 6!n3!a15d, "
       "retype: [3], verify: {3: 0}}\n",
       "t.yaml:4:72: a verify exit number is 1 or more"},
      {"two code word tables for one subfield",
       "kind: fields\ncategory: SWIFTF\ncodeWordCategory: CODES\nfields:\n  - {name: SW20, "
       "title: t, format: 2!a, codes: {1: A}, checkedCodes: {1: B}}\n",
       "t.yaml:5:74: a subfield has one code word table"},
      {"error text without the error group",
       "kind: fields\ncategory: SWIFTF\nfields:\n  - {name: SW20, title: t, format: 16x, "
       "errors: {1: 8050}}\n",
       "t.yaml:4:53: a subfield's error text needs the document's errorGroup"},
      {"error text 0",
       "kind: fields\ncategory: SWIFTF\nerrorGroup: SAMPLE\nfields:\n  - {name: SW20, title: t, "
       "format: 16x, errors: {1: 0}}\n",
       "t.yaml:5:53: an error number is 1 or more"},
      {"check rule 0",
       "kind: fields\ncategory: SWIFTF\nfields:\n  - {name: SW20, title: t, format: 16x, "
       "rules: {1: [{rule: 0}]}}\n",
       "t.yaml:4:60: a check rule number is 1 or more"},
      {"check rule without its number",
       "kind: fields\ncategory: SWIFTF\nfields:\n  - {name: SW20, title: t, format: 16x, "
       "rules: {1: [{control: [x]}]}}\n",
       "t.yaml:4:"},
      {"cross-field rule 0",
       "kind: messages\ncategory: SWIFTC1\ntitle: t\nfieldCategory: SWIFTF\nmessages:\n"
       "  - type: \"103\"\n    title: t\n    fields: []\n    crossChecks: [{rule: 0}]\n",
       "t.yaml:9:26: a cross-field rule number is 1 or more"},
      {"cross-field rule whose test lacks its value",
       "kind: messages\ncategory: SWIFTC1\ntitle: t\nfieldCategory: SWIFTF\nmessages:\n"
       "  - type: \"103\"\n    title: t\n    fields: [O SW23]\n    crossChecks:\n"
       "      - {rule: 3, when: {field: SW23, position: 1, dataArea: 1, subfield: \"1\"}}\n",
       "t.yaml:10:"},
      {"an amount by its currency without the decimals' tables",
       "kind: fields\ncategory: SWIFTF\ncodeWordCategory: CODES\nfields:\n  - {name: SW33, "
       "option: B, title: t, format: 3!a15d, currencyDecimals: {2: 1}}\n",
       "t.yaml:5:77: an amount by its currency needs the document's currencyDecimalTables"},
      {"an amount by a currency it does not have",
       "kind: fields\ncategory: SWIFTF\ncodeWordCategory: CODES\ncurrencyDecimalTables: {0: C0}\n"
       "fields:\n  - {name: SW33, option: B, title: t, format: 3!a15d, currencyDecimals: {2: 3}}\n",
       "t.yaml:6:77: the format has no subfield 3"},
      {"the currency's decimals for a subfield that is no amount",
       "kind: fields\ncategory: SWIFTF\ncodeWordCategory: CODES\ncurrencyDecimalTables: {0: C0}\n"
       "fields:\n  - {name: SW33, option: B, title: t, format: 3!a15d, currencyDecimals: {1: 2}}\n",
       "t.yaml:6:77: subfield 1 is no amount"},
      {"the currency's decimals by a subfield that is no currency",
       "kind: fields\ncategory: SWIFTF\ncodeWordCategory: CODES\ncurrencyDecimalTables: {0: C0}\n"
       "fields:\n  - {name: SW90, option: C, title: t, format: 5n3!a15d, "
       "currencyDecimals: {3: 1}}\n",
       "t.yaml:6:79: subfield 1 is no currency"},
      {"an order of the numbered lines by an earlier subfield",
       "kind: fields\ncategory: SWIFTF\nfields:\n  - {name: SW50, option: F, title: t, format: "
       "[35x, 1!n/33x, \"[1!n/33x]\"], inOrder: {4: [2]}}\n",
       "t.yaml:4:90: a later subfield of the format is expected"},
      {"a line's test by its number over characters that go down",
       "kind: fields\ncategory: SWIFTF\ncodeWordCategory: CODES\nfields:\n  - {name: SW50, "
       "option: F, title: t, format: [35x, 1!n/33x], byLineNumber: {3: [{number: \"3\", "
       "codes: CODECTRY, characters: [2, 1]}]}}\n",
       "t.yaml:5:"},
      {"a line's test by its number with a date of no format",
       "kind: fields\ncategory: SWIFTF\nfields:\n  - {name: SW50, option: F, title: t, format: "
       "[35x, 1!n/33x], byLineNumber: {3: [{number: \"4\", date: DDMM, characters: [1, 4]}]}}\n",
       "t.yaml:4:"},
      {"a line's test unless an empty prefix",
       "kind: fields\ncategory: SWIFTF\nfields:\n  - {name: SW50, option: F, title: t, format: "
       "[35x, 1!n/33x], byLineNumber: {1: [{unlessPrefix: \"\", equals: /, characters: [5, "
       "5]}]}}\n",
       "t.yaml:4:97: a prefix is not empty"},
      {"decimals' tables without their category",
       "kind: fields\ncategory: SWIFTF\ncurrencyDecimalTables: {0: C0}\nfields: []\n",
       "t.yaml:3:24: code words need the document's codeWordCategory"},
      {"field defined twice",
       "kind: fields\ncategory: SWIFTF\nfields:\n  - {name: SW20, title: t, format: 16x}\n"
       "  - {name: SW20, title: u, format: 16x}\n",
       "t.yaml:5:5: SW20 is defined twice"},
      {"separation of a mode the network rules do not have",
       "kind: fields\ncategory: SWIFTF\nfields:\n  - {name: SW99, title: t, format: 5n3!a, "
       "separations: {1: [{set: Numeric, mode: 3, max: 5}]}}\n",
       "t.yaml:4:82: a set separation has mode 1 or 2"},
      {"layout entry without a definition in the run",
       "kind: fields\ncategory: SWIFTF\nfields:\n  - {name: SW59, title: t, format: 16x}\n---\n"
       "kind: messages\ncategory: SWIFTC1\ntitle: t\nfieldCategory: SWIFTF\nmessages:\n"
       "  - type: \"103\"\n    title: t\n    fields: [M SW59 -A]\n",
       "t.yaml:13:14: SW59A is not in the field table SWIFTF"},
      {"a currency subfield beyond the format",
       "kind: fields\ncategory: SWIFTF\nfields:\n  - {name: SW32, title: t, format: 3!a15d, "
       "currencies: [3]}\n",
       "t.yaml:4:57: the format has no subfield 3"},
      {"line tags short of the lines",
       "kind: fields\ncategory: ZANTOF\nfields:\n  - {name: MTXFRADD, title: t, format: 4*35z, "
       "lineTags: [\":FA1:\"]}\n",
       "t.yaml:4:57: a line tag stands for each line after the first"},
      {"an item tag of another shape",
       "kind: messages\ncategory: ZANTOINT\ntitle: t\nfieldCategory: ZANTOF\nmessages:\n"
       "  - type: MRELDATO\n    title: t\n    taggedText: relWKS\n    fields: [\"O MRDMREF "
       ":MI:\"]\n",
       "t.yaml:9:14: an item tag is"},
      {"an entry of a tagged text without its tag",
       "kind: messages\ncategory: ZANTOINT\ntitle: t\nfieldCategory: ZANTOF\nmessages:\n"
       "  - type: MRELDATO\n    title: t\n    taggedText: relWKS\n    fields: [O MRDMREF]\n",
       "t.yaml:9:14: an entry of a tagged text is a field with its item tag"},
      {"an item tag outside a tagged text",
       "kind: messages\ncategory: ZANTOINT\ntitle: t\nfieldCategory: ZANTOF\nmessages:\n"
       "  - type: MRELDATO\n    title: t\n    fields: [\"O MRDMREF :MID:\"]\n",
       "t.yaml:8:13: item tags belong to a message with a taggedText"},
      {"a recognising rule without a beginning",
       "kind: determination\nname: D\nrules:\n  - {recognise: \"\", category: C, type: T}\n",
       "t.yaml:4:5: a recognised beginning is not empty"},
      {"two documents write one table",
       "kind: determination\nname: D\nrules: []\n---\nkind: determination\nname: D\nrules: []\n",
       "t.yaml:5:1: D.DMT is written by the document at line 1 of t.yaml too"},
  };
  for (const Case& c : cases) {
    try {
      compile(c.source);
      // Returning from compile is the failure here; without this line a source that is wrongly
      // accepted would go unnoticed.
      ADD_FAILURE() << c.name << ": accepted";
    } catch (const SourceError& e) {
      // Only as many characters as expected are compared, so a case may give just the beginning. A
      // message that is shorter comes back whole from substr and differs.
      EXPECT_EQ(std::string(e.what()).substr(0, std::strlen(c.expected)), c.expected)
          << c.name << ": " << e.what();
    }
  }
}

// The source gives CODE71A before CODE23B, and SHA before BEN and OUR. The table is expected with
// CODE23B first, as 2 sorts before 7, and with the words as BEN, OUR, SHA.
TEST(Compiler, CodeWordTablesAndWordsAreSorted) {
  std::vector<CompiledTable> tables = compile(
      "kind: codewords\ncategory: CODES\nstamp: T2024010101A\ntables:\n"
      "  CODE71A: {SHA: Shared, BEN: Beneficiary, OUR: Ours}\n"
      "  CODE23B: {SPAY: Pay}\n");
  // An assertion and not an expectation, because the lines below index the vector and must not be
  // reached when it is empty.
  ASSERT_EQ(tables.size(), 1u);
  EXPECT_EQ(tables[0].fileName, "CODES.CDT");
  // The expected text is built by the record functions themselves, so this comparison fixes which
  // records are written and in what order, while the characters inside them are left to those
  // functions.
  EXPECT_EQ(tables[0].text,
            codeWordTableFile("T2024010101A", {codeWordTable("CODE23B", {{"SPAY", "Pay"}}),
                                               codeWordTable("CODE71A", {{"BEN", "Beneficiary"},
                                                                         {"OUR", "Ours"},
                                                                         {"SHA", "Shared"}})}));
  EXPECT_EQ(readBack(tables[0]), "");
}

// Two documents in one source give two tables, in the order of the documents. The application
// document names its whole file, ZANTOAPP.ADT, while the determination document gives the bare
// name DETERMIN and .DMT is added to it.
TEST(Compiler, ApplicationAndDeterminationAsTheReadersTakeThem) {
  std::vector<CompiledTable> tables = compile(
      "kind: application\nstamp: T2024010101A\nfile: ZANTOAPP.ADT\ncharacterSetCategories: "
      "[CHARSETS]\n"
      "applications:\n  - {id: SWIFT, title: Interbank network, categories: [SWIFTC1]}\n"
      "determinationTables: [DETERMIN]\n---\nkind: determination\nname: DETERMIN\nstamp: "
      "T2024010101A\n"
      "rules:\n  - exit: 1\n");
  ASSERT_EQ(tables.size(), 2u);
  EXPECT_EQ(tables[0].fileName, "ZANTOAPP.ADT");
  EXPECT_EQ(
      tables[0].text,
      applicationTable("T2024010101A", {"CHARSETS"},
                       {application("SWIFT", "Interbank network", {"SWIFTC1"})}, {"DETERMIN"}, ""));
  EXPECT_EQ(tables[1].fileName, "DETERMIN.DMT");
  // A rule that gives its exit number and nothing more is expected with an empty list beside the
  // number.
  EXPECT_EQ(tables[1].text, determinationTable("T2024010101A", {determinationByExit(1, {})}));
}

// The source has envTelex first. P sorts before T, so envPexil is expected ahead of it.
TEST(Compiler, EnvelopesAreWrittenInIdOrder) {
  std::vector<CompiledTable> tables = compile(
      "kind: envelopes\ncategory: ENVELOPE\nstamp: T2024010101A\nenvelopes:\n"
      "  - {id: envTelex, menuTitle: Telex, category: ENVCAT, type: TELEX}\n"
      "  - {id: envPexil, menuTitle: Link, category: ENVCAT, type: PEXIL}\n");
  ASSERT_EQ(tables.size(), 1u);
  EXPECT_EQ(tables[0].fileName, "ENVELOPE.EDT");
  // Here the text is spelled out, so a change in the way records are written shows up too. Behind
  // the stamp, 551 is followed by the count 00002, and each envelope begins with 550. A text
  // stands behind its length in three digits: 008envPexil, 004Link, 006ENVCAT, 005PEXIL.
  EXPECT_EQ(tables[0].text,
            "Zanto_Envelope00011T2024010101A55100002"
            "550008envPexil004Link006ENVCAT005PEXIL"
            "550008envTelex005Telex006ENVCAT005TELEX");
}

// Unlike code words and envelopes, the groups are not sorted: HDR202 stays ahead of HDR103. The
// first setting leaves out dataArea and position and is expected with 1 for both, the same as the
// second setting, which writes them.
TEST(Compiler, DefaultsDocumentWritesItsGroupsInSourceOrder) {
  std::vector<CompiledTable> tables = compile(
      "kind: defaults\ncategory: HEADERS\nstamp: T2024010101A\ngroups:\n"
      "  HDR202:\n    - {field: SWAH, subfield: \"2\", value: \"202\"}\n"
      "  HDR103:\n    - {field: SWAH, dataArea: 1, position: 1, subfield: \"2\", value: "
      "\"103\"}\n");
  ASSERT_EQ(tables.size(), 1u);
  EXPECT_EQ(tables[0].fileName, "HEADERS.DST");
  EXPECT_EQ(
      tables[0].text,
      defaultSettingTable(
          "T2024010101A",
          {defaultSettingGroup("HDR202", {defaultSettingLiteral("SWAH", 1, 1, "2", "202")}),
           defaultSettingGroup("HDR103", {defaultSettingLiteral("SWAH", 1, 1, "2", "103")})}));
}

// One group may mix a literal value with an exit. The two are entries of the same list and keep
// the order of the source, the literal first and the exit behind it.
TEST(Compiler, DefaultsNameTheirExitAndReadBack) {
  std::vector<CompiledTable> tables = compile(
      "kind: defaults\ncategory: HEADERS\nstamp: T2024010101A\ngroups:\n"
      "  HDR103:\n    - {field: SWAH, subfield: \"2\", value: \"103\"}\n    - {exit: 2}\n");
  ASSERT_EQ(tables.size(), 1u);
  EXPECT_EQ(tables[0].text,
            defaultSettingTable("T2024010101A",
                                {defaultSettingGroup("HDR103",
                                                     {defaultSettingLiteral("SWAH", 1, 1, "2", "103"),
                                                      defaultSettingByExit(2)})}));
}

// The whole set loads through the definition readers, or the reader's refusal names the table:
// here a field whose class has no character set in the set.
TEST(Compiler, SetsLoadThroughTheDefinitionReaders) {
  // The two sets are all that the first run needs: its formats 16x and 6!n load with them. The
  // format 3!a of the second run wants a set named AlphabeticUpper, which is not among them.
  const std::string charsets =
      "kind: charsets\ncategory: CHARSETS\nsets:\n  - {key: Numeric, description: Digits, "
      "characters: \"0123456789\"}\n"
      "  - {key: SWIFT, description: X, characters: \"ABC \"}\n";
  std::vector<CompiledTable> good = compile(
      charsets +
      "---\nkind: fields\ncategory: SWIFTF\nfields:\n  - {name: SW20, title: t, format: 16x}\n"
      "  - {name: SW30, title: t, format: 6!n}\n");
  // The answer is empty when every table of the run loads, and otherwise the reason for the
  // refusal.
  EXPECT_EQ(readBackThroughReaders(good), "");
  std::vector<CompiledTable> bad =
      compile(charsets +
              "---\nkind: fields\ncategory: SWIFTF\nfields:\n  - {name: SW71, option: A, title: t, "
              "format: 3!a}\n");
  HString error = readBackThroughReaders(bad);
  // The refusal begins with the file name of the table, which tells a run of several tables which
  // one to look at.
  EXPECT_TRUE(error.startsWith("SWIFTF.FDT: ")) << error;
  // HString counts positions from 1 and indexOf gives 0 for a text that is not found, so 0u stands
  // here where a std::string search would be compared with npos.
  EXPECT_NE(error.indexOf("AlphabeticUpper"), 0u) << error;
}

// Repeatable sequences and sequences keep the numbers of the source, name each other's layout
// positions and stand in the index; the message reader accepts the layout.
TEST(Compiler, SequencesKeepTheirNumbersAndLoad) {
  // The sequence numbers 1 and 3 leave a gap, so numbers that were counted up instead of taken
  // from the source would show. SW86 stands in both sequences, which puts its second occurrence
  // into the index.
  const std::string source =
      "kind: charsets\ncategory: CHARSETS\nsets:\n  - {key: SWIFT, description: X, characters: "
      "\"ABC \"}\n"
      "---\nkind: fields\ncategory: SWIFTF\nfields:\n  - {name: SW20, title: t, format: 16x}\n"
      "  - {name: SW61, title: t, format: 16x}\n  - {name: SW86, title: t, format: 6*65x}\n"
      "---\nkind: messages\ncategory: SWIFTC9\ntitle: Statements\nfieldCategory: "
      "SWIFTF\nmessages:\n"
      "  - type: \"940\"\n    title: Statement\n    fields:\n      - M SW20\n"
      "      - {rs: 1, min: 0, max: 500, fields: [M SW61, O SW86]}\n"
      "      - {sequence: 3, optional: true, fields: [O SW86]}\n";
  std::vector<CompiledTable> tables = compile(source);
  // One table for each document, in the order of the source: character sets, fields, messages.
  // That is why the message table is tables[2] here and in the later tests with the same three
  // documents.
  ASSERT_EQ(tables.size(), 3u);
  EXPECT_EQ(readBackThroughReaders(tables), "");
  // Layout: 1 SW20, 2 begin RS 1, 3 SW61, 4 SW86, 5 end RS 1, 6 begin sequence 3, 7 SW86, 8 end.
  HString mdt = tables[2].text;
  // Integers are written in five digits. The first record reads 512, then 00001 for the sequence,
  // 00005 for the position of its end, and 00000 and 00500 for the least and the most occurrences.
  // In the last index record, 00002 and 004SW86 are the second SW86 of the message, and the
  // closing 00007 is its position in the layout.
  for (const char* record :
       {"5120000100005000000050000000", // RS 1 ends at 5, 0 to 500
        "5130000100002",                // its end names the begin at 2
        "514000030000810000",           // sequence 3 ends at 8, optional
        "5150000300006",
        "50301400001002rs5070000000002",             // (1, rs) at 2, top level
        "50301400001004SW615070000150610000100003",  // SW61 inside RS 1
        "50301400002004SW865070000150600000300007"}) // second SW86 in sequence 3
    EXPECT_NE(mdt.indexOf(record), 0u) << record;
}

// An imbedded message: its entry, index key, screen and network entries read back through the
// readers; its type comes from the type field's subfield and the category from its first digit.
TEST(Compiler, ImbeddedMessagesReachEveryLayout) {
  // The source breaks off after the "fields:" of the outer message, so each use below appends its
  // own entries at the matching indentation. The inner message is of type 105 in category SWIFTC1,
  // which is where a type of 105 in SW11 leads: the prefix SWIFTC and the first digit 1.
  const std::string head =
      "kind: charsets\ncategory: CHARSETS\nsets:\n  - {key: SWIFT, description: X, characters: "
      "\"ABC \"}\n"
      "---\nkind: fields\ncategory: SWIFTF\nfields:\n  - {name: SW20, title: t, format: 16x}\n"
      "  - {name: SW11, title: t, format: 3!x}\n  - {name: SW108, title: t, format: 16x}\n"
      "---\nkind: messages\ncategory: SWIFTC1\ntitle: t\nfieldCategory: SWIFTF\nmessages:\n"
      "  - type: \"105\"\n    title: inner\n    fields: [M SW20]\n"
      "  - type: \"192\"\n    title: outer\n    fields:\n";
  // SW11 stands ahead of the imbedded message that names it as its type field, and the optional
  // entry has a networkStart. Sources that break either rule are among the refused cases further
  // down.
  std::vector<CompiledTable> tables = compile(
      head + "      - M SW20\n      - M SW11\n"
             "      - {message: 1, typeField: SW11, categoryPrefix: SWIFTC, optional: true, "
             "mandatoryFieldsOptional: true, networkStart: \":COPY:\", networkEnd: \"-\"}\n");
  ASSERT_EQ(tables.size(), 3u);
  EXPECT_EQ(readBackThroughReaders(tables), "");
  const std::string mdt = tables[2].text.std();
  // The category is a list of two parts, 59500002: the text SWIFTC and the value of FIRST. The
  // type is a list of one part, 59500001: the value of TYPE. With 105 in SW11 they come to SWIFTC1
  // and 105. In the 545 record, 006:COPY: and 001- are the networkStart and networkEnd of the
  // source, each behind its length.
  for (const char* record :
       {"50301400001007message5070000000003",          // (1, message) at 3, top level
        "5160000000001",                               // by expressions, number 1
        "5950000259400000006SWIFTC59400001005FIRST",   // the prefix and the first digit
        "5950000159400001004TYPE",                     // the type
        "528000011",                                   // the type's own default screen layout
        "545000011000006:COPY:001-0"})                 // its default network form, optional
    EXPECT_NE(mdt.find(record), std::string::npos) << record;
  // Both values are read from subfield 1 of SW11. TYPE takes it whole; FIRST takes characters 1 to
  // 1, which gives the digit that ends the category.
  for (const Record& check : {subfieldValue("TYPE", "SW11", 1, 1, "1"),
                              subfieldValue("FIRST", "SW11", 1, 1, "1", 1, 1)})
    EXPECT_NE(mdt.find(check.str().std()), std::string::npos) << check.str();

  // With a copy form, every message has a second network layout of its text block alone, which
  // the imbedded message may name.
  std::vector<CompiledTable> copied = compile(
      head.substr(0, head.find("messages:\n")) + "copyNetwork: COPY\n" +
      head.substr(head.find("messages:\n")) +
      "      - O SW108\n      - M SW20\n      - M SW11\n"
      "      - {message: 1, typeField: SW11, categoryPrefix: SWIFTC, network: COPY}\n");
  ASSERT_EQ(copied.size(), 3u);
  EXPECT_EQ(readBackThroughReaders(copied), "");
  const std::string withCopy = copied[2].text.std();
  // Compared with the default form above, the record now names its layout, 004COPY. The two empty
  // texts behind the name, 000 and 000, are the networkStart and networkEnd that this entry does
  // not give.
  EXPECT_NE(withCopy.find("545000010004COPY0000003"), std::string::npos) << withCopy;
  // The inner type's layouts in id order: the copy without "{4:" or "-}", then the network form.
  const std::size_t inner = withCopy.find("inner");
  // The title "inner" marks where message 105 begins, and the searches for its layouts start
  // there. 530 is followed by the layout id behind its length, so 530004COPY finds the layout COPY
  // and not some other mention of the word.
  const std::size_t copyForm = withCopy.find("530004COPY", inner);
  const std::size_t networkForm = withCopy.find("530005SWIFT", inner);
  ASSERT_NE(copyForm, std::string::npos);
  ASSERT_NE(networkForm, std::string::npos);
  EXPECT_LT(copyForm, networkForm);
  const std::size_t outer = withCopy.find("outer");
  // The network form has to be found ahead of the title of message 192. Otherwise the search would
  // have run on into the outer message, and the slices below would not be the inner message's
  // layouts.
  EXPECT_LT(networkForm, outer);
  const std::string innerCopy = withCopy.substr(copyForm, networkForm - copyForm);
  EXPECT_NE(withCopy.substr(networkForm, outer - networkForm).find("{4:"), std::string::npos);
  EXPECT_EQ(innerCopy.find("{4:"), std::string::npos) << innerCopy;
  EXPECT_EQ(innerCopy.find("-}"), std::string::npos) << innerCopy;
  // The tag of SW20 has to be in the slice. Without this check an empty copy form would meet the
  // two expectations above as well.
  EXPECT_NE(innerCopy.find("004:20:"), std::string::npos) << innerCopy;
  // The outer's copy form leaves out its user header field.
  const std::size_t outerCopy = withCopy.find("530004COPY", outer);
  const std::size_t outerNetwork = withCopy.find("530005SWIFT", outer);
  ASSERT_NE(outerCopy, std::string::npos);
  ASSERT_NE(outerNetwork, std::string::npos);
  // Finding the header tag in the network form shows that SW108 reaches the message, so that its
  // absence from the copy form in the next check means something.
  EXPECT_NE(withCopy.find("{108:", outerNetwork), std::string::npos);
  EXPECT_EQ(withCopy.substr(outerCopy, outerNetwork - outerCopy).find("{108:"), std::string::npos);

  struct Case {
    const char* entries;
    const char* expected;
  } refused[] = {
      {"      - {message: 1, typeField: SW11, categoryPrefix: SWIFTC}\n      - M SW11\n",
       "the type field must stand before the imbedded message"},
      {"      - M SW11\n      - {message: 0, typeField: SW11, categoryPrefix: SWIFTC}\n",
       "an imbedded message number is 1 or more"},
      {"      - M SW11\n      - {message: 1, typeField: SW11, categoryPrefix: SWIFTC}\n"
       "      - {message: 1, typeField: SW11, categoryPrefix: SWIFTC}\n",
       "imbedded message 1 is defined twice"},
      {"      - M SW11\n      - {message: 1, typeField: SW11, categoryPrefix: SWIFTC, "
       "optional: true}\n",
       "an optional imbedded message is found by its networkStart"},
  };
  try {
    // The key is put in just ahead of "messages:". The search text includes the colon and the line
    // end, so "kind: messages" higher up does not match. The copy form asks for the id SWIFT here,
    // which the network form already has.
    compile(head.substr(0, head.find("messages:\n")) + "copyNetwork: SWIFT\n" +
            head.substr(head.find("messages:\n")) + "      - M SW20\n");
    ADD_FAILURE() << "a copy form under the network id";
  } catch (const std::exception& e) {
    EXPECT_NE(std::string(e.what()).find("the copy form has a network id of its own"),
              std::string::npos)
        << e.what();
  }
  for (const Case& c : refused) {
    try {
      compile(head + c.entries);
      ADD_FAILURE() << c.expected;
    } catch (const std::exception& e) {
      // The wording may stand anywhere in the message, so these cases fix the reason for the
      // refusal but not its line and column.
      EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
    }
  }
}

// The automatic fill of fields, sequences and repeatable sequences reads back through the
// message readers; an exit number below 1 is refused where it stands.
TEST(Compiler, AutomaticFillsReachTheLayoutEntries) {
  // A field entry with an automatic fill is written as a mapping, with "M SW20" under the key
  // field, in place of the plain text. A sequence is a mapping already and takes autoFill beside
  // its number. The three entries have different exit numbers, 4, 2 and 1, and the repeatable
  // sequence alone has control data.
  const std::string source =
      "kind: charsets\ncategory: CHARSETS\nsets:\n  - {key: SWIFT, description: X, characters: "
      "\"ABC \"}\n"
      "---\nkind: fields\ncategory: SWIFTF\nfields:\n  - {name: SW20, title: t, format: 16x}\n"
      "  - {name: SW61, title: t, format: 16x}\n"
      "---\nkind: messages\ncategory: SWIFTC9\ntitle: t\nfieldCategory: SWIFTF\nmessages:\n"
      "  - type: \"940\"\n    title: t\n    fields:\n"
      "      - {field: M SW20, autoFill: {exit: 4}}\n"
      "      - {rs: 1, autoFill: {exit: 2, control: [A, B]}, fields: [M SW61]}\n"
      "      - {sequence: 3, optional: true, autoFill: {exit: 1}, fields: [O SW20]}\n";
  std::vector<CompiledTable> tables = compile(source);
  ASSERT_EQ(tables.size(), 3u);
  EXPECT_EQ(readBackThroughReaders(tables), "");
  const std::string mdt = tables[2].text.std();
  // The repeatable sequence's exit number and control data lines.
  EXPECT_NE(mdt.find(Record().integer(2).lines({"A", "B"}).str().std()), std::string::npos);
  try {
    // This document stands alone, without character sets or fields. The refusal therefore comes
    // from compiling the entry, before a reader is given any table.
    compile(
        "kind: messages\ncategory: SWIFTC9\ntitle: t\nfieldCategory: SWIFTF\nmessages:\n"
        "  - type: \"940\"\n    title: t\n    fields:\n"
        "      - {field: M SW61, autoFill: {exit: 0}}\n");
    ADD_FAILURE() << "accepted";
  } catch (const SourceError& e) {
    EXPECT_NE(std::string(e.what()).find("an automatic fill exit number is 1 or more"),
              std::string::npos)
        << e.what();
  }
}

// A message's cross-field rules go into its cross-field condition list, with the test of when
// they apply, and into its cross-check rules, which read back through the message readers.
TEST(Compiler, CrossChecksJoinTheMessageChecks) {
  // SW23 is optional in this message, and the second rule applies when it holds CRED. A message
  // without SW23, or with another code in it, must therefore be left alone by that rule.
  const std::string source =
      "kind: charsets\ncategory: CHARSETS\nsets:\n  - {key: SWIFT, description: X, characters: "
      "\"ABC \"}\n"
      "---\nkind: fields\ncategory: SWIFTF\nfields:\n  - {name: SW20, title: t, format: 16x}\n"
      "  - {name: SW23, title: t, format: 4!x}\n"
      "---\nkind: messages\ncategory: SWIFTC1\ntitle: t\nfieldCategory: SWIFTF\nmessages:\n"
      "  - type: \"103\"\n    title: t\n    fields: [M SW20, O SW23]\n"
      "    crossChecks:\n"
      "      - {rule: 14, control: [\"1\", \"1\"]}\n"
      "      - {rule: 3, control: [SW20], when: {field: SW23, position: 1, dataArea: 1, "
      "subfield: \"1\", equals: CRED}}\n";
  std::vector<CompiledTable> tables = compile(source);
  ASSERT_EQ(tables.size(), 3u);
  EXPECT_EQ(readBackThroughReaders(tables), "");
  const std::string mdt = tables[2].text.std();
  // X1 and X2 are named after the rule's place in crossChecks, and W2 is the "when" of the second
  // rule. "When CRED, rule 3 must hold" is written as "differs from CRED, or rule 3 holds", in
  // postfix W2 X2 OR. With CRED in SW23, W2 fails and X2 decides; with SPAY, W2 holds and the
  // result of X2 does not matter.
  for (const Record& r :
       {crossFieldUserCheck("X1", 14, {"1", "1"}), crossFieldUserCheck("X2", 3, {"SW20"}),
        subfieldDiffersCheck("W2", "SW23", 1, 1, "1", "CRED"),
        crossCheckRule("X1", "", 0, {}, "X1", {"X1"}),
        crossCheckRule("X2", "", 0, {}, "X2", {"W2", "X2", "OR"})})
    EXPECT_NE(mdt.find(r.str().std()), std::string::npos) << r.str();
}

// A cross-check rule over named tests: each test joins the condition list, "holds" becomes the
// postfix of the rule's condition (not before and before or), and the cursor goes to the test named.
TEST(Compiler, CrossChecksOverTestsJoinTheMessageChecks) {
  // The first rule has no named tests and stays X1. The tests of the other two are named after
  // their rule and their place in it, X2T1 to X2T3 and X3T1, so the short names of the source,
  // such as a, may come again in another rule.
  const std::string source =
      "kind: charsets\ncategory: CHARSETS\nsets:\n  - {key: SWIFT, description: X, characters: "
      "\"ABC \"}\n"
      "---\nkind: fields\ncategory: SWIFTF\nfields:\n  - {name: SW20, title: t, format: 16x}\n"
      "  - {name: SW23, title: t, format: 4!x}\n"
      "---\nkind: messages\ncategory: SWIFTC1\ntitle: t\nfieldCategory: SWIFTF\nmessages:\n"
      "  - type: \"103\"\n    title: t\n    fields: [M SW20, O SW23]\n"
      "    crossChecks:\n"
      "      - {rule: 14, control: [\"1\", \"1\"]}\n"
      "      - tests:\n"
      "          cred: {field: SW23, position: 1, dataArea: 1, subfield: \"1\", equals: CRED}\n"
      "          ref: {rule: 7, control: [SW20, \"1\", \"1\", \"1\", NO-RS, PRESENT]}\n"
      "          other: {rule: 5, control: [RS1, x]}\n"
      "        holds: not cred or ref and not (other or cred)\n"
      "        cursor: ref\n"
      "      - {tests: {a: {rule: 5, control: [RS2, y]}}, holds: a}\n";
  std::vector<CompiledTable> tables = compile(source);
  ASSERT_EQ(tables.size(), 3u);
  EXPECT_EQ(readBackThroughReaders(tables), "");
  const std::string mdt = tables[2].text.std();
  // The condition groups as (not cred) or (ref and not (other or cred)), since "and" binds closer
  // than "or". "Not cred" is X2T1N, the check that SW23 differs. In the parentheses the plain cred
  // becomes X2T1N NOT, behind X2T3 for other; then OR, NOT, AND with X2T2 and the last OR close
  // the groups from the inside out. The cursor goes to X2T2, the test ref. The third rule names no
  // cursor and is expected with its first test, X3T1.
  for (const Record& r :
       {subfieldDiffersCheck("X2T1N", "SW23", 1, 1, "1", "CRED"),
        crossFieldUserCheck("X2T2", 7, {"SW20", "1", "1", "1", "NO-RS", "PRESENT"}),
        crossFieldUserCheck("X2T3", 5, {"RS1", "x"}), crossFieldUserCheck("X3T1", 5, {"RS2", "y"}),
        crossCheckRule("X2", "", 0, {}, "X2T2",
                       {"X2T1N", "X2T2", "X2T3", "X2T1N", "NOT", "OR", "NOT", "AND", "OR"}),
        crossCheckRule("X3", "", 0, {}, "X3T1", {"X3T1"})})
    EXPECT_NE(mdt.find(r.str().std()), std::string::npos) << r.str();
}

// A value test says nothing of a subfield that is not there: plainly it is "not there, or equal";
// under a negation its opposite "not there, or different", negated; standing both ways, both.
TEST(Compiler, AValueTestUnderANegationIsWrittenAsItsOpposite) {
  // The first condition has cred on both sides, plain on the left and under a negation on the
  // right, so it needs both forms of the check. The second has its test under a negation alone and
  // needs one.
  const std::string source =
      "kind: charsets\ncategory: CHARSETS\nsets:\n  - {key: SWIFT, description: X, characters: "
      "\"ABC \"}\n"
      "---\nkind: fields\ncategory: SWIFTF\nfields:\n  - {name: SW20, title: t, format: 16x}\n"
      "  - {name: SW23, title: t, format: 4!x}\n"
      "---\nkind: messages\ncategory: SWIFTC1\ntitle: t\nfieldCategory: SWIFTF\nmessages:\n"
      "  - type: \"103\"\n    title: t\n    fields: [M SW20, O SW23]\n"
      "    crossChecks:\n"
      "      - tests:\n"
      "          cred: {field: SW23, position: 1, dataArea: 1, subfield: \"1\", equals: CRED, "
      "characters: [1, 4]}\n"
      "          ref: {rule: 7, control: [SW20, \"1\", \"1\", \"1\", NO-RS, PRESENT]}\n"
      "        holds: cred or not (cred and ref)\n"
      "      - {tests: {a: {field: SW20, position: 1, dataArea: 1, subfield: \"1\", equals: A}}, "
      "holds: not a}\n";
  std::vector<CompiledTable> tables = compile(source);
  ASSERT_EQ(tables.size(), 3u);
  EXPECT_EQ(readBackThroughReaders(tables), "");
  const std::string mdt = tables[2].text.std();
  // Take a message without SW23. X1T1, "not there, or equal", holds, and so does X1T1N, "not
  // there, or different". X1T1N NOT then fails, the AND with X1T2 fails, its NOT holds, and the OR
  // holds on both sides. The 0, 1 and 4 that end the checks of SW23 are no levels up and
  // characters 1 to 4.
  for (const Record& r :
       {subfieldEqualsCheck("X1T1", "SW23", 1, 1, "1", "CRED", 0, 1, 4),
        subfieldDiffersCheck("X1T1N", "SW23", 1, 1, "1", "CRED", 0, 1, 4),
        crossCheckRule("X1", "", 0, {}, "X1T1",
                       {"X1T1", "X1T1N", "NOT", "X1T2", "AND", "NOT", "OR"}),
        subfieldDiffersCheck("X2T1N", "SW20", 1, 1, "1", "A"),
        crossCheckRule("X2", "", 0, {}, "X2T1N", {"X2T1N"})})
    EXPECT_NE(mdt.find(r.str().std()), std::string::npos) << r.str();
  // The equal form of this test is not written at all, since the condition "not a" comes down to
  // X2T1N alone and nothing would refer to it.
  EXPECT_EQ(mdt.find(subfieldEqualsCheck("X2T1", "SW20", 1, 1, "1", "A").str().std()),
            std::string::npos);
}

// A comparison test names its subfields in a list of plain checks (the whole value, or some of
// its characters) under a subfield comparison check.
TEST(Compiler, CrossChecksCompareSubfields) {
  // Test d compares whole values. Test e compares characters 1 to 2, which are given for each of
  // its two subfields and not once for the comparison.
  const std::string source =
      "kind: charsets\ncategory: CHARSETS\nsets:\n  - {key: SWIFT, description: X, characters: "
      "\"ABC \"}\n"
      "---\nkind: fields\ncategory: SWIFTF\nfields:\n  - {name: SW20, title: t, format: 16x}\n"
      "  - {name: SW23, title: t, format: 4!x}\n"
      "---\nkind: messages\ncategory: SWIFTC1\ntitle: t\nfieldCategory: SWIFTF\nmessages:\n"
      "  - type: \"103\"\n    title: t\n    fields: [M SW20, O SW23]\n"
      "    crossChecks:\n"
      "      - tests:\n"
      "          d: {different: [{field: SW20, position: 1, dataArea: 1, subfield: \"1\"}, "
      "{field: SW23, position: 1, dataArea: 1, subfield: \"1\"}]}\n"
      "          e: {equal: [{field: SW20, position: 1, dataArea: 1, subfield: \"1\", "
      "characters: [1, 2]}, {field: SW23, position: 1, dataArea: 1, subfield: \"1\", "
      "characters: [1, 2]}]}\n"
      "        holds: d and e\n";
  std::vector<CompiledTable> tables = compile(source);
  ASSERT_EQ(tables.size(), 3u);
  EXPECT_EQ(readBackThroughReaders(tables), "");
  const std::string mdt = tables[2].text.std();
  // The last argument tells the two kinds apart: true for "different", false for "equal". An
  // address without characters ends with its subfield; the two numbers behind the subfield in the
  // second check are the first and the last character.
  for (const Record& r :
       {subfieldComparisonCheck("X1T1", {{"SW20", 1, 1, "1"}, {"SW23", 1, 1, "1"}}, true),
        subfieldComparisonCheck("X1T2", {{"SW20", 1, 1, "1", 1, 2}, {"SW23", 1, 1, "1", 1, 2}},
                                false),
        crossCheckRule("X1", "", 0, {}, "X1T1", {"X1T1", "X1T2", "AND"})})
    EXPECT_NE(mdt.find(r.str().std()), std::string::npos) << r.str();
  try {
    // With a single address there is nothing to compare it with, so the list is refused during
    // compiling, whichever subfield it names.
    compile("kind: messages\ncategory: SWIFTC1\ntitle: t\nfieldCategory: SWIFTF\nmessages:\n"
            "  - type: \"103\"\n    title: t\n    fields: [M SW20]\n    crossChecks:\n"
            "      - {tests: {a: {equal: [{field: SW20, position: 1, dataArea: 1, subfield: "
            "\"1\"}]}}, holds: a}\n");
    ADD_FAILURE() << "one subfield accepted";
  } catch (const SourceError& e) {
    EXPECT_NE(std::string(e.what()).find("a comparison is of two subfields or more"),
              std::string::npos)
        << e.what();
  }
}

// A rule with "rs" holds in every occurrence of that repeatable sequence: its tests and its rule
// go into the sequence's own lists (record 572 of the message's 573), numbered on from the
// message's rules; a test "outside" the sequence joins the message's conditions.
TEST(Compiler, CrossChecksOfARepeatableSequenceHoldPerOccurrence) {
  // The rules are numbered through the whole message, whatever sequence they belong to: X1 is the
  // message's own, X2 and X4 belong to sequence 2 and X3 to sequence 4. The names therefore stay
  // apart although the rules end up in three different places.
  const std::string source =
      "kind: charsets\ncategory: CHARSETS\nsets:\n  - {key: SWIFT, description: X, characters: "
      "\"ABC \"}\n"
      "---\nkind: fields\ncategory: SWIFTF\nfields:\n  - {name: SW20, title: t, format: 16x}\n"
      "  - {name: SW23, title: t, format: 4!x}\n"
      "---\nkind: messages\ncategory: SWIFTC1\ntitle: t\nfieldCategory: SWIFTF\nmessages:\n"
      "  - type: \"101\"\n    title: t\n"
      "    fields: [M SW20, {rs: 2, fields: [M SW23]}, {rs: 4, fields: [O SW20]}]\n"
      "    crossChecks:\n"
      "      - {rule: 14, control: [\"1\", \"1\"]}\n"
      "      - rs: 2\n"
      "        tests:\n"
      "          cred: {field: SW23, position: 1, dataArea: 1, subfield: \"1\", equals: CRED}\n"
      "          ref: {rule: 7, control: [SW20, \"1\", \"1\", \"1\", NO-RS, PRESENT], "
      "outside: true}\n"
      "        holds: not cred or ref\n"
      "      - {rs: 4, rule: 7, control: [SW20, \"2\", \"1\", \"1\", NO-RS, PRESENT]}\n"
      "      - {rs: 2, rule: 3, control: [SW23]}\n";
  std::vector<CompiledTable> tables = compile(source);
  ASSERT_EQ(tables.size(), 3u);
  EXPECT_EQ(readBackThroughReaders(tables), "");
  const std::string mdt = tables[2].text.std();
  // The checks are built one by one because their place is what is tested: cred and rule3 go to
  // sequence 2, own goes to sequence 4, and ref goes to the message, since its test is marked
  // outside.
  const Record cred = subfieldDiffersCheck("X2T1N", "SW23", 1, 1, "1", "CRED");
  const Record ref = crossFieldUserCheck("X2T2", 7, {"SW20", "1", "1", "1", "NO-RS", "PRESENT"});
  const Record own = crossFieldUserCheck("X3", 7, {"SW20", "2", "1", "1", "NO-RS", "PRESENT"});
  const Record rule3 = crossFieldUserCheck("X4", 3, {"SW23"});
  const Record rule2 = crossCheckRule("X2", "", 0, {}, "X2T1N", {"X2T1N", "X2T2", "OR"});
  Record list("573");
  // The record is put together by hand. The first 2 is the count of sequences that have rules.
  // Each of them then has a running number, the code 572 and the number of the sequence itself, so
  // the running numbers 1 and 2 stand before the sequences 2 and 4. Behind these come three lists:
  // the checks, a second check list that is empty here, and the rules.
  list.integer(2);
  list.integer(1).code("572").integer(2).shared(checkList({cred, rule3}));
  // Both rules of sequence 2 stand together here, although the rule of sequence 4 comes between
  // them in the source. The condition of X2 names X2T2, a check that is in the message's list and
  // not in the one above.
  list.shared(checkList({}))
      .shared(crossCheckRuleList({rule2, crossCheckRule("X4", "", 0, {}, "X4", {"X4"})}));
  list.integer(2).code("572").integer(4).shared(checkList({own})).shared(checkList({}));
  list.shared(crossCheckRuleList({crossCheckRule("X3", "", 0, {}, "X3", {"X3"})}));
  // The record is looked for as one text. That fixes the grouping and the order of its parts,
  // which separate searches for the single checks and rules would leave open.
  EXPECT_NE(mdt.find(list.str().std()), std::string::npos) << list.str();
  // The message's own lists hold its one rule and the test outside the sequence.
  const Record messageChecks = checkList({crossFieldUserCheck("X1", 14, {"1", "1"}), ref});
  EXPECT_NE(mdt.find(messageChecks.str().std()), std::string::npos);
  const Record messageRules = crossCheckRuleList({crossCheckRule("X1", "", 0, {}, "X1", {"X1"})});
  EXPECT_NE(mdt.find(messageRules.str().std()), std::string::npos);
  try {
    // The message has sequence 1 and no other. The fault is placed at the 3 of "rs: 3": six
    // blanks, "- {" and "rs: " are 13 characters, so the column is 14.
    compile(
        "kind: messages\ncategory: SWIFTC1\ntitle: t\nfieldCategory: SWIFTF\nmessages:\n"
        "  - type: \"101\"\n    title: t\n    fields: [{rs: 1, fields: []}]\n"
        "    crossChecks:\n      - {rs: 3, rule: 5}\n");
    ADD_FAILURE() << "a sequence the message does not have accepted";
  } catch (const SourceError& e) {
    EXPECT_STREQ(e.what(), "t.yaml:10:14: the message has no repeatable sequence 3");
  }
  try {
    // The rule has no rs, so there is no sequence for the test to be outside of. The place is that
    // of the value true, column 40, and not that of the test, which begins further left.
    compile(
        "kind: messages\ncategory: SWIFTC1\ntitle: t\nfieldCategory: SWIFTF\nmessages:\n"
        "  - type: \"101\"\n    title: t\n    fields: []\n    crossChecks:\n"
        "      - {tests: {a: {rule: 5, outside: true}}, holds: a}\n");
    ADD_FAILURE() << "a test outside no sequence accepted";
  } catch (const SourceError& e) {
    EXPECT_STREQ(e.what(), "t.yaml:10:40: only a rule of a repeatable sequence reads outside it");
  }
}

// A subfield address with levelsUp reads outside the occurrence at hand (the repeatable-sequence
// level mode that goes up), so that a rule of a sequence compares a field of each occurrence
// with one outside it; a value test, like a comparison, may take some of the characters.
TEST(Compiler, CrossChecksReadOutsideTheOccurrenceByLevelsUp) {
  // SW60 stands at the top level of the message and SW65 inside sequence 2, so seen from an
  // occurrence of that sequence SW60 is one level up.
  const std::string head =
      "kind: messages\ncategory: SWIFTC9\ntitle: t\nfieldCategory: SWIFTF\nmessages:\n"
      "  - type: \"940\"\n    title: t\n    fields: [M SW60, {rs: 2, fields: [M SW65]}]\n"
      "    crossChecks:\n";
  // This run has no fields document, and SW60 and SW65 are then not looked up in a field table.
  // The case of SW59A in the first test has the table in its run and is refused for the name it
  // lacks.
  std::vector<CompiledTable> tables =
      compile(head +
              "      - rs: 2\n        tests:\n          e:\n            equal:\n"
              "              - {field: SW65, position: 1, dataArea: 1, subfield: \"3\"}\n"
              "              - {field: SW60, position: 1, dataArea: 1, subfield: \"3\", "
              "levelsUp: 1}\n"
              "          v: {field: SW60, position: 1, dataArea: 1, subfield: \"1\", equals: C, "
              "levelsUp: 1, characters: [1, 1]}\n"
              "        holds: e and v\n");
  ASSERT_EQ(tables.size(), 1u);
  const std::string mdt = tables[0].text.std();
  SubfieldAddress outside{"SW60", 1, 1, "3"};
  outside.levelsUp = 1;
  // The comparison mixes the two kinds of address: SW65 is read in the occurrence at hand, SW60
  // one level out. In the value check, the three numbers at the end are one level up and
  // characters 1 to 1.
  for (const Record& r : {subfieldComparisonCheck("X1T1", {{"SW65", 1, 1, "3"}, outside}, false),
                          subfieldEqualsCheck("X1T2", "SW60", 1, 1, "1", "C", 1, 1, 1)})
    EXPECT_NE(mdt.find(r.str().std()), std::string::npos) << r.str();
  // The address at hand and the one a level out differ only in their level mode and count.
  EXPECT_NE(subfieldEqualsCheck("V", "SW60", 1, 1, "1", "C", 1).str(),
            subfieldEqualsCheck("V", "SW60", 1, 1, "1", "C").str());
  try {
    // The range ends at 9, so 10 is the first value past it.
    compile(head +
            "      - {rs: 2, tests: {v: {field: SW60, position: 1, dataArea: 1, subfield: "
            "\"1\", equals: C, levelsUp: 10}}, holds: v}\n");
    ADD_FAILURE() << "ten levels accepted";
  } catch (const SourceError& e) {
    EXPECT_NE(std::string(e.what()).find("levelsUp is 0 to 9"), std::string::npos) << e.what();
  }
}

// A fault in a rule's tests or its condition is named where it is.
TEST(Compiler, CrossChecksOverTestsRefuseWhatTheyCannotMean) {
  const std::string head =
      "kind: messages\ncategory: SWIFTC1\ntitle: t\nfieldCategory: SWIFTF\nmessages:\n"
      "  - type: \"103\"\n    title: t\n    fields: []\n    crossChecks:\n";
  // A fault in a condition is placed at the start of the "holds" text, not at the word: "a and b"
  // begins at column 40, and the message itself names b. A fault in a test or in the cursor is
  // placed at its own key or value, such as column 18 for the test name "not", 28 for the rule
  // number 0 and 51 for the cursor b.
  const struct {
    const char* what;
    std::string check;
    const char* fault;
  } cases[] = {
      {"a name that is not a test", "      - {tests: {a: {rule: 5}}, holds: a and b}\n",
       "t.yaml:10:40: \"b\" is not one of the rule's tests"},
      {"an unclosed parenthesis", "      - {tests: {a: {rule: 5}}, holds: (a or a}\n",
       "t.yaml:10:40: a \"(\" is closed by \")\""},
      {"an operator without its test", "      - {tests: {a: {rule: 5}}, holds: a and}\n",
       "t.yaml:10:40: a test name is missing at the end"},
      {"two tests side by side", "      - {tests: {a: {rule: 5}}, holds: a a}\n",
       "t.yaml:10:40: \"a\" is not expected here"},
      {"a test named as an operator", "      - {tests: {not: {rule: 5}}, holds: a}\n",
       "t.yaml:10:18: a test name is a word other than and, or and not"},
      {"no tests", "      - {tests: {}, holds: a}\n",
       "t.yaml:10:17: a cross-check rule has at least one test"},
      {"a cursor that is no test", "      - {tests: {a: {rule: 5}}, holds: a, cursor: b}\n",
       "t.yaml:10:51: \"b\" is not one of the rule's tests"},
      {"a test of rule 0", "      - {tests: {a: {rule: 0}}, holds: a}\n",
       "t.yaml:10:28: a cross-field rule number is 1 or more"},
      {"a value test of another network's field",
       "      - {tests: {a: {field: X23, position: 1, dataArea: 1, subfield: \"1\", equals: Y}}, "
       "holds: a}\n",
       "t.yaml:10:29: a field name begins with SW"},
  };
  for (const auto& c : cases) {
    try {
      compile(head + c.check);
      ADD_FAILURE() << c.what << ": accepted";
    } catch (const SourceError& e) {
      // Here the whole message has to match, to its last character, unlike in the first test,
      // where the beginning is enough.
      EXPECT_STREQ(e.what(), c.fault) << c.what;
    }
  }
}

TEST(Compiler, SequenceNumbersAreNotRepeated) {
  try {
    compile(
        "kind: messages\ncategory: SWIFTC9\ntitle: t\nfieldCategory: SWIFTF\nmessages:\n"
        "  - type: \"940\"\n    title: t\n    fields:\n      - {rs: 1, fields: [M SW61]}\n"
        "      - {rs: 1, fields: [M SW62]}\n");
    ADD_FAILURE() << "accepted";
  } catch (const SourceError& e) {
    EXPECT_STREQ(e.what(), "t.yaml:10:14: repeatable sequence 1 is defined twice");
  }
}

// Only a service message's block 4 is named; the others are found by their place.
TEST(Compiler, OnlyBlockFourIsNamed) {
  try {
    // The number 4 of the sequence does not help: the refused value is the networkBlock "3", and
    // column 37 is its opening quote.
    compile(
        "kind: messages\ncategory: SWIFTSRV\ntitle: t\nfieldCategory: SWIFTF\nmessages:\n"
        "  - type: ACK\n    title: t\n    fields:\n"
        "      - {sequence: 4, networkBlock: \"3\", fields: [M SW108]}\n");
    ADD_FAILURE() << "accepted";
  } catch (const SourceError& e) {
    EXPECT_STREQ(e.what(),
                 "t.yaml:9:37: a network block named by its id is block 4, the text of a "
                 "service message");
  }
}

// A fields document gives the worked SW20 entry in a table of its own.
TEST(Compiler, FieldsDocumentWritesTheFieldTable) {
  std::vector<CompiledTable> tables = compile(
      "kind: fields\ncategory: SWIFTF\nstamp: T2024010101A\nfields:\n"
      "  - {name: SW20, title: Transaction Reference, help: Short help, "
      "format: 16x}\n");
  ASSERT_EQ(tables.size(), 1u);
  EXPECT_EQ(tables[0].fileName, "SWIFTF.FDT");
  // The expected entry is built from the same notation by parseFieldFormat, expandField and
  // fieldScreenList, so the test is of how the keys of the document are brought together, not of
  // what each of those functions writes.
  FieldFormat format;
  NotationFault fault;
  std::size_t line = 0;
  ASSERT_TRUE(parseFieldFormat({"16x"}, format, fault, line));
  // The source gives a name and no option, so the other parts of the key are expected empty or 0.
  FieldKey key{"SW20", "", "", "", "", "", 0};
  // The label is the title with the field's number in front of it, "20" for SW20, and the help
  // text goes along with it. The source names no screen, and the list is expected under the id
  // SCREEN.
  Record screens = screenIdList(
      "SCREEN", fieldScreenList(format, labelled("20 Transaction Reference", "Short help")));
  EXPECT_EQ(tables[0].text,
            fieldDefinitionTable(
                "T2024010101A",
                {{key, fieldDefinitionEntry(key, expandField(format, FieldMeaning(), "SWIFT"),
                                            screens)}}));
}

// A subfield prompts through an exit, shows an exit's create literal and asks an exit whether
// it applies; the text edits read back through the field readers.
TEST(Compiler, PromptAndCreateLiteralExitsReachTheTextEdits) {
  // The prompt exit of SW33 has the control line X. The exits of SW20 are given without control
  // data, so the searches below expect empty line lists for them.
  const std::string source =
      "kind: charsets\ncategory: CHARSETS\nsets:\n  - {key: SWIFT, description: X, characters: "
      "\"ABC \"}\n"
      "---\nkind: fields\ncategory: SWIFTF\nfields:\n"
      "  - {name: SW33, title: t, format: 16x, prompt: {1: {exit: 1, control: [X]}}}\n"
      "  - {name: SW20, title: t, format: 16x, createLiteral: {1: {exit: 4}}, "
      "fillActive: {1: 4}}\n";
  std::vector<CompiledTable> tables = compile(source);
  ASSERT_EQ(tables.size(), 2u);
  EXPECT_EQ(readBackThroughReaders(tables), "");
  // A Record made without a code yields the bare parts in the order in which they are added, which
  // makes it possible to look for a stretch inside a longer record.
  const std::string fdt = tables[1].text.std();
  // The prompt list of one prompt whose exit supplies the values.
  EXPECT_NE(fdt.find(Record("192").integer(1).integer(1).lines({"X"}).str().std()),
            std::string::npos);
  // Literal kind 4 with its exit, then the fill-active exit.
  EXPECT_NE(fdt.find(Record().integer(4).integer(4).lines({}).integer(4).lines({}).str().std()),
            std::string::npos);
  try {
    // The same fillActive as above, this time without a createLiteral for the subfield.
    compile(
        "kind: fields\ncategory: SWIFTF\nfields:\n"
        "  - {name: SW20, option: C, title: t, format: 16x, fillActive: {1: 4}}\n");
    ADD_FAILURE() << "accepted";
  } catch (const SourceError& e) {
    EXPECT_NE(std::string(e.what()).find("a fill-active exit goes with a create literal"),
              std::string::npos)
        << e.what();
  }
}

// An address subfield de-edits by an exit, prompts by a window exit and shows an exit's lines
// below its field; the controls read back through the field readers.
TEST(Compiler, EditPromptWindowAndExpansionExitsReachTheScreen) {
  const std::string charsets =
      "kind: charsets\ncategory: CHARSETS\nsets:\n  - {key: SWIFT, description: X, characters: "
      "\"ABC \"}\n---\n";
  // The mapping is left open after the title; each use adds the remaining keys and the closing
  // brace. The refused cases are compiled without the character sets, since no reader is reached.
  const std::string fields = "kind: fields\ncategory: SWIFTF\nfields:\n  - {name: SWAH, title: t, ";
  // The format has two subfields, one of exactly one character and one of up to 12. All three
  // exits are given to the second, so an exit written for the first one would be missed by the
  // searches below.
  std::vector<CompiledTable> tables = compile(charsets + fields +
                                              "format: 1!x12x, edit: {2: 1}, promptWindow: {2: 1}, "
                                              "expansion: {subfield: 2, exit: 1, height: 4}}\n");
  ASSERT_EQ(tables.size(), 2u);
  EXPECT_EQ(readBackThroughReaders(tables), "");
  const std::string fdt = tables[1].text.std();
  // Subfield 2 of data area 1: edit exit 1, then prompt kind 2 with exit 1, not appending.
  const std::string textEdit = "216" + std::string("1") + dumpInteger(1).std() +
                               dumpInteger(2).std() + dumpInteger(0).std() +
                               Record().integer(1).lines({}).str().std();
  EXPECT_NE(fdt.find(textEdit), std::string::npos) << fdt;
  EXPECT_NE(fdt.find(Record().integer(2).integer(1).lines({}).boolean(false).str().std()),
            std::string::npos);
  // The expansion by exit 1 under the subfield's column (27, then the one-letter subfield and
  // its gap), on the line after the field's, four lines high, never editable.
  const std::string expansion = Record("217")
                                    .integer(1)
                                    .integer(2)
                                    .integer(0)
                                    .integer(1)
                                    .lines({})
                                    .text("")
                                    .integer(0)
                                    .integer(0)
                                    .str()
                                    .std();
  // The column 29 is 27, one for the single letter and one for the gap. The 4 is the height given
  // in the source.
  const std::string common =
      Record("211").integer(29).integer(1).integer(1).integer(4).integer(35).integer(1).str().std();
  // The two parts are looked for as one text, so the 211 record has to follow the expansion
  // directly and cannot be that of another control.
  EXPECT_NE(fdt.find(expansion + common), std::string::npos) << fdt;

  struct Fault {
    const char* keys;
    const char* text;
  } const faults[] = {
      {"format: 12c, prompt: {1: {exit: 1}}, promptWindow: {1: 1}}",
       "a subfield prompts by a list or by a window"},
      {"format: 12c, edit: {1: 0}}", "an edit exit number is 1 or more"},
      {"format: 12c, expansion: {subfield: 2, exit: 1, height: 4}}",
       "the format has no subfield 2"},
      {"format: 12c, expansion: {subfield: 1, exit: 1, height: 0}}",
       "an expansion shows 1 line or more"},
      {"format: 4*35x, expansion: {subfield: 2, exit: 1, height: 4}}",
       "an expanded subfield stands on a line of its own fields"},
  };
  for (const Fault& f : faults) {
    // Adds the keys of the case to each failure reported in this round, since the texts of the
    // failures do not name them.
    SCOPED_TRACE(f.keys);
    try {
      compile(fields + f.keys + "\n");
      ADD_FAILURE() << "accepted";
    } catch (const SourceError& e) {
      EXPECT_NE(std::string(e.what()).find(f.text), std::string::npos) << e.what();
    }
  }
}

// A code word subfield is a list box of its table's words when the run holds the table, a text
// edit otherwise; a retyped subfield marks the field's layout entries.
TEST(Compiler, CodeWordsAndRetypeReachTheScreenAndTheLayout) {
  // CHG is named here but defined in a document of its own. Whether that document is in the run
  // makes the difference that is tested below.
  const std::string fields =
      "kind: fields\ncategory: SWIFTF\ncodeWordCategory: CODES\nfields:\n"
      "  - {name: SW71, option: A, title: Charges, format: 3!a, codes: {1: CHG}, retype: [1]}\n";
  const std::string words =
      "kind: codewords\ncategory: CODES\ntables:\n  CHG: {SHA: Shared, "
      "BEN: }\n";
  const std::string messages =
      "kind: messages\ncategory: SWIFTC1\ntitle: t\nfieldCategory: "
      "SWIFTF\nmessages:\n  - type: \"103\"\n    title: t\n    fields: "
      "[M SW71 A]\n";
  // A list box of data area 1, subfield 1, and its words.
  const std::string boxStart = "2130000100001";
  // The field compiles without the code word table too. What is missing then is the list box, not
  // the field.
  std::vector<CompiledTable> alone = compile(fields);
  EXPECT_EQ(alone[0].text.std().find(boxStart), std::string::npos) << alone[0].text;
  // The words come after the fields in this run and still reach them, so the fields document need
  // not follow the tables it uses. The results keep the order of the documents, with the fields in
  // run[0] and the messages in run[2].
  std::vector<CompiledTable> run = compile(fields + "---\n" + words + "---\n" + messages);
  ASSERT_EQ(run.size(), 3u);
  // The words in code order, a word without text shown as itself.
  const std::string pairs = stringPairList({{"BEN", "BEN"}, {"SHA", "Shared"}}).str().std();
  // Room for five digits and the closing zero. The list box has the length of its word pairs in
  // front of them, and taking it from the pairs keeps the expected text right when the words of
  // this test change.
  char length[6];
  std::snprintf(length, sizeof length, "%05zu", pairs.size());
  EXPECT_NE(run[0].text.std().find(boxStart + length + pairs), std::string::npos) << run[0].text;
  // The layout entry of field 71 asks for keying again.
  LayoutField entry{"SWIFTF", "SW71", 1, false, "A", false, true, ""};
  EXPECT_NE(run[2].text.std().find(layoutFieldEntry(entry).str().std()), std::string::npos)
      << run[2].text;
}

// A verify exit goes with the text edit of its retyped subfield, and changes nothing else.
// A subfield that decides an imbedded message's type sets the flag of its own text edit alone.
TEST(Compiler, ADecidingSubfieldAsksForTheTypeAgain) {
  // The format has two lines with one subfield each, 3!x and 6!x. Subfield 1 can therefore be
  // named, while subfield 3 in the last part is one past the end. The mapping is left open for
  // each use to close.
  const std::string field =
      "kind: fields\ncategory: SWIFTF\nfields:\n  - {name: SW11, option: S, title: t, format: "
      "[\"3!x\", \"6!x\"]";
  const std::string plain = compile(field + "}\n").at(0).text.std();
  const std::string deciding = compile(field + ", decidesImbeddedType: [1]}\n").at(0).text.std();
  // The flag takes one character whether it is set or not, so the two tables have the same length
  // and can be compared place by place. A difference in length would shift all that follows and
  // make the comparison below meaningless.
  ASSERT_EQ(plain.size(), deciding.size());
  std::vector<std::size_t> differ;
  for (std::size_t i = 0; i < plain.size(); ++i)
    if (plain[i] != deciding[i]) differ.push_back(i);
  // A single difference in the whole table shows that the key sets its flag and changes nothing
  // else; the two lines below show that it goes from 0 to 1.
  ASSERT_EQ(differ.size(), 1u);
  EXPECT_EQ(plain[differ[0]], '0');
  EXPECT_EQ(deciding[differ[0]], '1');
  // The flag sits in the text edit of subfield 1: after the option letter's, before subfield 2's.
  const std::size_t letter = deciding.find("2160");
  const std::size_t first = deciding.find("2161", letter);
  // Starting at first + 1 keeps this search from finding the same text edit again. The searches
  // build on each other: the option letter's edit begins with 2160 and those of the two subfields
  // with 2161.
  const std::size_t second = deciding.find("2161", first + 1);
  ASSERT_NE(second, std::string::npos);
  EXPECT_GT(differ[0], first);
  EXPECT_LT(differ[0], second);
  try {
    compile(field + ", decidesImbeddedType: [3]}\n");
    ADD_FAILURE() << "subfield 3";
  } catch (const std::exception& e) {
    EXPECT_NE(std::string(e.what()).find("the format has no subfield 3"), std::string::npos)
        << e.what();
  }
}

// Both sources ask for subfield 3 to be retyped and differ in the verify key alone, so whatever
// differs between the two tables is the work of the exit number.
TEST(Compiler, AVerifyExitReachesTheRetypedSubfieldsTextEdit) {
  const std::string field =
      "kind: fields\ncategory: SWIFTF\nfields:\n  - {name: SW32, option: A, title: t, format: "
      "6!n3!a15d, retype: [3]";
  const std::string plain = compile(field + "}\n").at(0).text.std();
  const std::string verified = compile(field + ", verify: {3: 11}}\n").at(0).text.std();
  ASSERT_EQ(plain.size(), verified.size());
  // The tables are alike before first and again from last on, so the exit number is found between
  // the two without knowing its place. With 0 written as 00000 and 11 as 00011, only the last two
  // digits differ: last - first is 2, and last less five is where the number begins.
  std::size_t first = 0;
  while (first < plain.size() && plain[first] == verified[first]) ++first;
  ASSERT_LT(first, plain.size()) << "the exit number is written";
  std::size_t last = plain.size();
  while (last > 0 && plain[last - 1] == verified[last - 1]) --last;
  const std::string none = dumpInteger(0).std();
  const std::string eleven = dumpInteger(11).std();
  // The difference has to fit into one integer; a wider one would mean that something besides the
  // exit number had changed.
  ASSERT_LE(last - first, eleven.size());
  // The start of the whole number and not of its differing digits, which is what the two
  // comparisons below need. The rfind at the end also goes backwards from here, to the head of the
  // text edit that the number belongs to.
  const std::size_t at = last - eleven.size();
  EXPECT_EQ(plain.substr(at, none.size()), none);
  EXPECT_EQ(verified.substr(at, eleven.size()), eleven);
  // The text edit of subfield 3 in data area 1 holds it, behind its edit exit.
  EXPECT_NE(
      verified.rfind("216" + std::string("1") + dumpInteger(1).std() + dumpInteger(3).std(), at),
      std::string::npos);
}

// A subfield's check rules are user checks of its check list that its condition wants to hold,
// after the checks of its format.
TEST(Compiler, CheckRulesJoinTheSubfieldChecks) {
  // The checks are named R1 and R2 after their place in the list and not after the rule numbers 26
  // and 99, so the same rule number could stand twice without the names meeting.
  std::vector<CompiledTable> tables = compile(
      "kind: fields\ncategory: SWIFTF\nfields:\n  - {name: SW20, title: t, format: 16x, "
      "rules: {1: [{rule: 26}, {rule: 99, control: [KYT_X, \"YES\"]}]}}\n");
  ASSERT_EQ(tables.size(), 1u);
  const std::string text = tables[0].text.std();
  const std::string first = userCheck("R1", 26, {}).str().std();
  const std::string second = userCheck("R2", 99, {"KYT_X", "YES"}).str().std();
  EXPECT_NE(text.find(first), std::string::npos) << text;
  EXPECT_NE(text.find(second), std::string::npos) << text;
  // Read as postfix, this is (CS and R1) and R2. CS comes from the format and stays first, so a
  // rule is asked for in addition to the format's own check and does not take its place.
  EXPECT_NE(text.find(condition({"CS", "R1", "AND", "R2", "AND"}).str().std()), std::string::npos)
      << text;
}

// The expansion's records that have a registered kind read back whole through it.
TEST(Compiler, ExpandedRecordsReadThroughTheRegistry) {
  // The records are made directly, with no source and no table around them, so the text given to a
  // reader is one record and nothing more.
  FieldFormat format;
  NotationFault fault;
  std::size_t line = 0;
  ASSERT_TRUE(parseFieldFormat({"6!n3!a15d"}, format, fault, line));
  FieldMeaning meaning;
  // The index is the number of the subfield: the 6!n that opens the format is the one that gets a
  // date format.
  meaning.dateFormats[1] = 27;
  std::vector<Record> records{integerList({6}), stringList({"SWIFTC1"}),
                              stringPairList({{"BEN", "Beneficiary"}}),
                              userCheck("R1", 99, {"KYT_X", "YES"})};
  // This list runs in step with records: kinds[i] names the reader for records[i]. The loop below
  // therefore adds to both at once, and a record added here needs its kind at the same place.
  std::vector<const char*> kinds{"CIntegerList", "CBufferList", "CBufferPairList", "CCheckUser"};
  for (const DataAreaRecords& area : expandField(format, meaning, "SWIFT"))
    for (const SubfieldRecords& s : area.subfields) {
      records.push_back(s.condition);
      kinds.push_back("CExpressionList");
    }
  for (std::size_t i = 0; i < records.size(); ++i) {
    const RecordKindEntry* kind = findRecordKind(kinds[i]);
    ASSERT_NE(kind, nullptr) << kinds[i];
    // The arena is given this block of 65536 bytes to work in. The block is declared first, so it
    // is released after the arena. Each record gets a fresh pair, and nothing of one reading is
    // left for the next.
    std::vector<char> block(1 << 16);
    SEnvironment arena(block.data(), block.size());
    DSortedDataList exits, unused;
    // Each read takes a client rules object. This one has null for most of its parts, so a record
    // added to this test has to be one that can be read without them.
    DClientRules rules("/nonexistent", nullptr, nullptr, &exits, nullptr, nullptr, nullptr, nullptr,
                       nullptr, &unused, nullptr);
    HString text = records[i].str();
    int position = 1;
    HString error;
    EXPECT_EQ(kind->read(text, position, error, rules), 1) << text << ": " << error;
    // Positions count from 1 and read moves this one along, so after a text of 10 characters it
    // has to be 11. Less would mean that the reader stopped early and left part of the record
    // unread.
    EXPECT_EQ(position, static_cast<int>(text.length()) + 1) << text;
    arena.clear();
  }
}

// The sample sources compile and what has a reader loads through it.
TEST(Compiler, SampleTablesLoad) {
  // KYT_TEST_SOURCE_DIR has to name the directory that holds sample/tables. When it is not set,
  // the test fails on the next line, before a null pointer can reach the path below.
  const char* source = std::getenv("KYT_TEST_SOURCE_DIR");
  ASSERT_NE(source, nullptr);
  std::vector<std::string> files;
  for (const char* f :
       {"application.yaml", "charsets.yaml", "codewords.yaml", "determination.yaml", "fields.yaml"})
    files.push_back((std::filesystem::path(source) / "sample/tables" / f).string());
  // The files are read and compiled as one run, in the order of the list above, and the order of
  // the tables at the end follows from it.
  std::vector<CompiledTable> tables = compileTables(loadSources(files));
  std::vector<std::string> names;
  for (const CompiledTable& t : tables) {
    names.push_back(t.fileName);
    EXPECT_EQ(readBack(t), "") << t.fileName;
    // 0 is the answer for a text that is not found, so this asks that the table be one line
    // without any line feed, the rule that SourceValue::text keeps for the single texts.
    EXPECT_EQ(t.text.indexOf("\n"), 0u) << t.fileName;
  }
  // Comparing the whole list catches a missing or an extra table as well as a changed order.
  EXPECT_EQ(names, (std::vector<std::string>{"ZANTOAPP.ADT", "CHARSETS.CST", "CODES.CDT",
                                             "DETERMIN.DMT", "SWIFTF.FDT"}));
}

} // namespace
