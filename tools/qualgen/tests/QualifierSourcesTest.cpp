// The qualifier sources: the key and block lists of rules/kytrulex/qualifiers/ give the facts they
// transcribe, every fault of a source is refused at its file, line and column, and the written
// table set is the same bytes for the same sources.
#include "MessageTypes.h"
#include "QualifierSources.h"
#include "TableSetWriter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

using namespace qualgen;
using tablegen::SourceDocument;

namespace {

// Tests the path from YAML sources to the written table set. The key and block lists of the source
// tree are read and checked against fixed counts and samples; small sources named t.yaml, mostly
// added to those lists by readWith, check how field tables resolve and where faults are reported.
// The last tests look at the written text, and one of them needs the build's own output. The two
// directories come from environment variables, with the working directory as the fallback.
std::string qualifierDir() {
  const char* root = std::getenv("KYT_TEST_SOURCE_DIR");
  return std::string(root ? root : ".") + "/rules/kytrulex/qualifiers";
}

std::vector<SourceDocument> listDocuments() {
  return tablegen::loadSources({qualifierDir() + "/keys.yaml", qualifierDir() + "/blocks.yaml"});
}

// The key and block lists of the tree, with the given source.
QualifierSources readWith(const std::string& text) {
  // The given source comes after the valid lists of the tree, so a case needs to hold only its own
  // tables and fields, and a second keys document is met in t.yaml.
  std::vector<SourceDocument> documents = listDocuments();
  for (SourceDocument& d : tablegen::parseSource(text, "t.yaml")) documents.push_back(d);
  return readQualifierSources(documents);
}

std::vector<std::string> treeSources() {
  std::vector<std::string> files = {qualifierDir() + "/keys.yaml", qualifierDir() + "/blocks.yaml"};
  // A set, because directory_iterator gives the files in no fixed order. Sorting them keeps the
  // order of the tables, and with it the numbers in the written names, from depending on the file
  // system.
  std::set<std::string> tables;
  for (const auto& entry : std::filesystem::directory_iterator(qualifierDir() + "/tables"))
    if (entry.path().extension() == ".yaml") tables.insert(entry.path().string());
  files.insert(files.end(), tables.begin(), tables.end());
  return files;
}

TEST(QualifierSources, TheKeyListsGiveTheirFacts) {
  QualifierSources sources = readQualifierSources(listDocuments());
  // Must stop the test on failure, as fixed indexes into types follow below.
  ASSERT_EQ(sources.types.size(), 59u);
  std::size_t keys = 0;
  std::set<std::string> sequences, fields;
  int maximumPosition = 0;
  for (std::size_t i = 0; i < sources.types.size(); ++i) {
    const MessageType& type = sources.types[i];
    // Ties each index to its message type; the samples further down rely on it when they take
    // types[19] for 517 and types[7] for 502.
    EXPECT_EQ(type.type, qualifierMessageTypes[i]);
    EXPECT_GE(type.keys.size(), 6u) << type.type;
    EXPECT_LE(type.keys.size(), 71u) << type.type;
    keys += type.keys.size();
    // Kept per field name and not per sequence, because positions count through the whole message
    // type: after A 20, the next SW20 is at position 2 even if it stands in A1. As a set holds no
    // repeats, its largest position equals its size only without gaps: 1, 2, 4 has size 3 but ends
    // at 4.
    std::map<std::string, std::set<int>> positions;
    for (const FieldKey& key : type.keys) {
      sequences.insert(key.sequence);
      fields.insert(key.fieldName);
      // insert gives false for a position already held, so a repeated field and position fails
      // here even when the sequences differ.
      EXPECT_TRUE(positions[key.fieldName].insert(key.position).second)
          << type.type << " " << key.fieldName << "/" << key.position;
      maximumPosition = std::max(maximumPosition, key.position);
    }
    // The positions of each field run from 1 without gaps.
    for (const auto& [field, held] : positions)
      EXPECT_EQ(*held.rbegin(), static_cast<int>(held.size())) << type.type << " " << field;
  }
  // 537 carries the settlement penalties as well (sequence D, its 21 keys, 4 new sequence names).
  EXPECT_EQ(keys, 2227u + 21u);
  // Distinct names over all types, 61 in total; a sequence name used by many types counts once.
  EXPECT_EQ(sequences.size(), 57u + 4u);
  // Compared as a whole set, so that a mistyped field number fails even when the count of 20 names
  // stays right.
  EXPECT_EQ(fields, (std::set<std::string>{"SW11", "SW12", "SW13", "SW17", "SW19", "SW20", "SW22",
                                           "SW24", "SW25", "SW36", "SW69", "SW70", "SW90", "SW92",
                                           "SW93", "SW94", "SW95", "SW97", "SW98", "SW99"}));
  EXPECT_EQ(maximumPosition, 11);

  // Some lists as they stand: 517 whole, 502's SW22 at positions 1 to 8 and SW20 at 1 to 7.
  std::vector<std::string> of517;
  for (const FieldKey& k : sources.types[19].keys)
    of517.push_back(k.sequence + " " + k.fieldName + " " + std::to_string(k.position));
  // Checks the order as well as the content: keys stay in the order of the list. SW20 has position
  // 2 in A1 because the one in A took position 1.
  EXPECT_EQ(of517, (std::vector<std::string>{"A SW20 1", "A SW98 1", "A SW95 1", "A SW25 1",
                                             "A1 SW13 1", "A1 SW20 2"}));
  // Counts the keys of each field. As the positions have no gaps or repeats, eight keys of SW22
  // mean the positions 1 to 8.
  std::map<std::string, int> of502;
  for (const FieldKey& k : sources.types[7].keys) ++of502[k.fieldName];
  EXPECT_EQ(of502["SW22"], 8);
  EXPECT_EQ(of502["SW20"], 7);
}

TEST(QualifierSources, TheBlockListsGiveTheirFacts) {
  QualifierSources sources = readQualifierSources(listDocuments());
  std::size_t names = 0;
  std::set<std::string> distinct;
  for (const MessageType& type : sources.types) {
    EXPECT_GE(type.blocks.size(), 4u) << type.type;
    // 537 has its own upper bound, since its penalty blocks make its list longer than the 36 names
    // that bound the others.
    EXPECT_LE(type.blocks.size(), type.type == "537" ? 44u : 36u) << type.type;
    // Counts the expanded names, so a block adds two, one for its start and one for its end. The
    // 14 names added for 537 are therefore 7 blocks.
    names += type.blocks.size();
    distinct.insert(type.blocks.begin(), type.blocks.end());
  }
  // The penalty blocks of 537: 14 names, 6 of them new (PENA, PENACUR, PENACOUNT, PENDET,
  // CALDET, RELTRAN).
  EXPECT_EQ(names, 1124u + 14u);
  EXPECT_EQ(distinct.size(), 103u + 6u);
  // The list of 307, written out to show the nesting: FXDET holds FXPRTY1, FXPRTY2 and FXSETDET,
  // which in turn holds CSHPRTY. The 11 blocks give 22 names.
  EXPECT_EQ(
      sources.types[0].blocks,
      (std::vector<std::string>{"GENL",     "LINK",    "LINK",    "GENL",     "FXDET",   "FXPRTY1",
                                "FXPRTY1",  "FXPRTY2", "FXPRTY2", "FXSETDET", "CSHPRTY", "CSHPRTY",
                                "FXSETDET", "FXDET",   "ACCOUNT", "LINK",     "LINK",    "ACCOUNT",
                                "NET",      "CSHPRTY", "CSHPRTY", "NET"}));
}

// Three field tables of two message types name the one table T1. The reader must keep a single
// table and let the field tables refer to it by index.
TEST(QualifierSources, FieldTablesComeInKeyListOrderAndShareTheirTables) {
  QualifierSources sources = readWith(R"(kind: qualifiers
tables:
  - {name: T1, checkInMessage: 0, groups: [{occurrences: [0, 1], entries: [{qualifier: SEME}]}]}
fields:
  "307":
    - {key: A 20, table: T1}
    - {key: A1 20/2, table: T1}
  "574W":
    - {key: A 98, table: T1}
)");
  ASSERT_EQ(sources.tables.size(), 1u);
  const MessageType& of307 = sources.types[0];
  // Stops the test before the element at index 1 is read.
  ASSERT_EQ(of307.fieldTables.size(), 2u);
  // "A1 20/2" is matched to the key with position 2, the second SW20 of 307.
  EXPECT_EQ(of307.fieldTables[1].key, (FieldKey{"A1", "SW20", 2}));
  // Index 50 is 574W. at(0) throws if the list is empty, where [0] would be undefined behaviour.
  // The 0 is the place of T1 in sources.tables.
  EXPECT_EQ(sources.types[50].fieldTables.at(0).table, 0);
  // A type that the source does not mention keeps its place in types, with an empty list.
  EXPECT_TRUE(sources.types[1].fieldTables.empty());
}

// Each refusal of the generator, at the place it names.
TEST(QualifierSources, FaultsNameFileLineAndColumn) {
  const std::string table =
      "  - {name: T1, checkInMessage: 0, groups: [{occurrences: [0, 1], entries: [{qualifier: "
      "SEME}]}]}\n";
  // Most cases hold one fault, but some hold two, and these pin which is reported first. The cases
  // on a table's tests also have "groups: []", which is refused by itself, yet the place expected
  // is that of the test. The same goes for checkInMessage 2.
  struct Case {
    const char* name;
    std::string source;
    // The start of the message, not always all of it; see the comparison below. A place is that of
    // the value at fault, or of the key where the key itself is wrong, as with the type "599" at
    // 5:3.
    const char* expected;
  } cases[] = {
      {"a field table not in the key list",
       "kind: qualifiers\ntables:\n" + table +
           "fields:\n  \"307\":\n    - {key: A 99, table: T1}\n",
       "t.yaml:6:13: \"A 99\" is not in the key list of 307"},
      {"a field table in another sequence",
       "kind: qualifiers\ntables:\n" + table +
           "fields:\n  \"307\":\n    - {key: B 20, table: T1}\n",
       "t.yaml:6:13: \"B 20\" is not in the key list of 307"},
      {"a field table out of order",
       "kind: qualifiers\ntables:\n" + table +
           "fields:\n  \"307\":\n    - {key: A 22, table: T1}\n    - {key: A 20, table: T1}\n",
       "t.yaml:7:13: \"A 20\" is out of the key list's order: it comes before \"A 22\""},
      {"a field table given twice",
       "kind: qualifiers\ntables:\n" + table +
           "fields:\n  \"307\":\n    - {key: A 20, table: T1}\n    - {key: A 20, table: T1}\n",
       "t.yaml:7:13: \"A 20\" is given twice"},
      {"a type's field tables given twice",
       "kind: qualifiers\ntables:\n" + table +
           "fields:\n  \"307\":\n    - {key: A 20, table: T1}\n---\nkind: qualifiers\nfields:\n"
           "  \"307\":\n    - {key: A 22, table: T1}\n",
       "t.yaml:10:3: the field tables of 307 are given already at t.yaml:5:3"},
      {"an unknown table name",
       "kind: qualifiers\ntables:\n" + table +
           "fields:\n  \"307\":\n    - {key: A 20, table: T2}\n",
       "t.yaml:6:26: no table \"T2\""},
      {"a table defined twice", "kind: qualifiers\ntables:\n" + table + table,
       "t.yaml:4:12: the table \"T1\" is defined already at t.yaml:3:12"},
      {"a type outside the 59",
       "kind: qualifiers\ntables:\n" + table +
           "fields:\n  \"599\":\n    - {key: A 20, table: T1}\n",
       "t.yaml:5:3: \"599\" is not one of the 59 message types with qualifier tables"},
      {"a type with a blank",
       "kind: qualifiers\ntables:\n" + table +
           "fields:\n  \"574 \":\n    - {key: A 20, table: T1}\n",
       "t.yaml:5:3: \"574 \" is not one of the 59 message types with qualifier tables"},
      {"checkInMessage 0 with two groups",
       "kind: qualifiers\ntables:\n  - name: T\n    checkInMessage: 0\n    groups:\n"
       "      - {occurrences: [0, 1], entries: [{qualifier: SEME}]}\n"
       "      - {occurrences: [0, 1], entries: [{qualifier: PREV}]}\n",
       "t.yaml:6:7: a table with checkInMessage 0 has exactly one group, not 2"},
      {"a table without groups",
       "kind: qualifiers\ntables:\n  - {name: T, checkInMessage: 1, groups: []}\n",
       "t.yaml:3:42: a table has at least one group"},
      {"a group without entries",
       "kind: qualifiers\ntables:\n  - {name: T, checkInMessage: 1, groups: [{occurrences: [0, 1], "
       "entries: []}]}\n",
       "t.yaml:3:74: a group has at least one entry"},
      {"a qualifier of three characters",
       "kind: qualifiers\ntables:\n  - {name: T, checkInMessage: 1, groups: [{occurrences: [0, 1], "
       "entries: [{qualifier: SEM}]}]}\n",
       "t.yaml:3:87: \"SEM\": a qualifier has four characters"},
      {"a qualifier of five characters",
       "kind: qualifiers\ntables:\n  - {name: T, checkInMessage: 1, groups: [{occurrences: [0, 1], "
       "entries: [{qualifier: SEMEX}]}]}\n",
       "t.yaml:3:87: \"SEMEX\": a qualifier has four characters"},
      {"an option after V",
       "kind: qualifiers\ntables:\n  - {name: T, checkInMessage: 1, groups: [{occurrences: [0, 1], "
       "entries: [{qualifier: SEME, options: AW}]}]}\n",
       "t.yaml:3:102: \"AW\": letter options are A to V without I and O"},
      {"the option I",
       "kind: qualifiers\ntables:\n  - {name: T, checkInMessage: 1, groups: [{occurrences: [0, 1], "
       "entries: [{qualifier: SEME, options: I}]}]}\n",
       "t.yaml:3:102: \"I\": letter options are A to V without I and O"},
      {"the option O",
       "kind: qualifiers\ntables:\n  - {name: T, checkInMessage: 1, groups: [{occurrences: [0, 1], "
       "entries: [{qualifier: SEME, options: CO}]}]}\n",
       "t.yaml:3:102: \"CO\": letter options are A to V without I and O"},
      {"a lower-case option",
       "kind: qualifiers\ntables:\n  - {name: T, checkInMessage: 1, groups: [{occurrences: [0, 1], "
       "entries: [{qualifier: SEME, options: a}]}]}\n",
       "t.yaml:3:102: \"a\": letter options are A to V without I and O"},
      {"a test without an option",
       "kind: qualifiers\ntables:\n  - name: T\n    checkInMessage: 1\n    tests:\n"
       "      - {subfield: 1, codeWords: [X]}\n    groups: []\n",
       "t.yaml:6:9: a code-word test names its letter option"},
      {"a test with an empty option",
       "kind: qualifiers\ntables:\n  - name: T\n    checkInMessage: 1\n    tests:\n"
       "      - {option: \"\", subfield: 1, codeWords: [X]}\n    groups: []\n",
       "t.yaml:6:18: a test's option is one letter, A to V without I and O"},
      {"a test with two options",
       "kind: qualifiers\ntables:\n  - name: T\n    checkInMessage: 1\n    tests:\n"
       "      - {option: AB, subfield: 1, codeWords: [X]}\n    groups: []\n",
       "t.yaml:6:18: a test's option is one letter, A to V without I and O"},
      {"a test of subfield 0",
       "kind: qualifiers\ntables:\n  - name: T\n    checkInMessage: 1\n    tests:\n"
       "      - {option: A, subfield: 0, codeWords: [X]}\n    groups: []\n",
       "t.yaml:6:31: a test's subfield is 1 to 4"},
      {"a test of subfield 5",
       "kind: qualifiers\ntables:\n  - name: T\n    checkInMessage: 1\n    tests:\n"
       "      - {option: A, subfield: 5, codeWords: [X]}\n    groups: []\n",
       "t.yaml:6:31: a test's subfield is 1 to 4"},
      {"an entry's test without an option",
       "kind: qualifiers\ntables:\n  - {name: T, checkInMessage: 1, groups: [{occurrences: [0, 1], "
       "entries: [{qualifier: SEME, tests: [{subfield: 1}]}]}]}\n",
       "t.yaml:3:101: a code-word test names its letter option"},
      {"a misspelt key",
       "kind: qualifiers\ntables:\n  - {name: T, checkInMessage: 1, groups: [{occurrences: [0, 1], "
       "entries: [{qualifier: SEME, option: A}]}]}\n",
       "t.yaml:3:93: no key \"option\" here (qualifier, options, tests)"},
      {"a flag of 2",
       "kind: qualifiers\ntables:\n  - name: T\n    checkInMessage: 1\n    tests:\n"
       "      - {option: A, subfield: 1, testDSSNotPresent: 2}\n    groups: []\n",
       "t.yaml:6:53: testDSSNotPresent is 0 or 1"},
      {"a maximum of 0",
       "kind: qualifiers\ntables:\n  - {name: T, checkInMessage: 1, groups: [{occurrences: [0, 0], "
       "entries: [{qualifier: SEME}]}]}\n",
       "t.yaml:3:61: a maximum is 1 to 32767 (32767: unbounded)"},
      {"a minimum above the maximum",
       "kind: qualifiers\ntables:\n  - {name: T, checkInMessage: 1, groups: [{occurrences: [2, 1], "
       "entries: [{qualifier: SEME}]}]}\n",
       "t.yaml:3:58: a minimum is 0 to the maximum"},
      {"checkInMessage 2",
       "kind: qualifiers\ntables:\n  - {name: T, checkInMessage: 2, groups: []}\n",
       "t.yaml:3:31: checkInMessage is 0 or 1"},
      {"an unknown kind", "kind: qualifier\n",
       "t.yaml:1:7: no qualifier source kind \"qualifier\" (keys, blocks, qualifiers)"},
      {"a second key document", "kind: keys\ntypes: []\n",
       "t.yaml:1:7: a second document of kind \"keys\"; the first is at "},
  };
  // Each source is read on its own, and an accepted one is recorded without ending the loop, so
  // that one run shows every case that fails.
  for (const Case& c : cases) {
    try {
      readWith(c.source);
      // Without this, a source that is wrongly accepted would pass unnoticed, as the comparison
      // runs only in the handler.
      ADD_FAILURE() << c.name << ": accepted";
    } catch (const tablegen::SourceError& e) {
      // Compares only as many characters as the case expects. The second key document needs this:
      // its message goes on with the place of the first one, which depends on the source
      // directory.
      EXPECT_EQ(std::string(e.what()).substr(0, std::string(c.expected).size()), c.expected)
          << c.name << "\n  " << e.what();
    }
  }
}

// The key and block lists read alone, so that their own faults come first.
TEST(QualifierSources, FaultsOfTheKeyAndBlockLists) {
  // These sources cannot go through readWith: the lists of the tree would come first, and a second
  // keys or blocks document is refused as such before its content matters.
  struct Case {
    const char* name;
    const char* source;
    // Here the whole message. Each source lists a single type, so the key lists are also too
    // short; the fault of the entry itself is still the one expected, and "ends before 308"
    // appears only when the entry for 307 is right.
    const char* expected;
  } cases[] = {
      {"a key list of a type outside the 59",
       "kind: keys\ntypes:\n  - {type: \"599\", fieldTables: 1, keys: A 20}\n",
       "t.yaml:3:12: \"599\" is not one of the 59 message types with qualifier tables"},
      {"a key list out of the lookup order",
       "kind: keys\ntypes:\n  - {type: \"308\", fieldTables: 1, keys: A 20}\n",
       "t.yaml:3:12: \"308\" stands out of place: the 59 types come once each, in lookup order, "
       "and 307 comes here"},
      {"a key list whose count is not its length",
       "kind: keys\ntypes:\n  - {type: \"307\", fieldTables: 3, keys: A 20 22}\n",
       "t.yaml:3:32: the key list holds 2 field tables, not 3"},
      {"a key list with a position gap",
       "kind: keys\ntypes:\n  - {type: \"307\", fieldTables: 2, keys: A 20; B 20/3}\n",
       "t.yaml:3:41: \"B 20/3\": the positions of SW20 run from 1 without gaps or repeats, and 2 "
       "comes next"},
      {"a key list with a repeated key",
       "kind: keys\ntypes:\n  - {type: \"307\", fieldTables: 2, keys: A 20 20}\n",
       "t.yaml:3:41: \"A 20\": the positions of SW20 run from 1 without gaps or repeats, and 2 "
       "comes next"},
      {"a key list that cannot be read",
       "kind: keys\ntypes:\n  - {type: \"307\", fieldTables: 2, keys: A 20 2x}\n",
       "t.yaml:3:41: \"2x\": a field is its number of two or three digits"},
      {"key lists of fewer types",
       "kind: keys\ntypes:\n  - {type: \"307\", fieldTables: 1, keys: A 20}\n",
       "t.yaml:3:3: the list ends before 308: all 59 types are given"},
      {"a block list that does not expand to its length",
       "kind: blocks\ntypes:\n  - {type: \"307\", length: 5, blocks: GENL(LINK)}\n",
       "t.yaml:3:38: the block list expands to 4 names, not 5"},
      {"a block list that cannot be read",
       "kind: blocks\ntypes:\n  - {type: \"307\", length: 4, blocks: GENL(LINK}\n",
       "t.yaml:3:38: the block GENL is not closed"},
      {"a block list of a type outside the 59",
       "kind: blocks\ntypes:\n  - {type: \"0307\", length: 4, blocks: GENL(LINK)}\n",
       "t.yaml:3:12: \"0307\" is not one of the 59 message types with qualifier tables"},
  };
  for (const Case& c : cases) {
    try {
      // Parses t.yaml alone. Positions run on across sequences here too: in "A 20; B 20/3" the
      // first SW20 has position 1, so 2 is due and 3 is refused.
      readQualifierSources(tablegen::parseSource(c.source, "t.yaml"));
      ADD_FAILURE() << c.name << ": accepted";
    } catch (const tablegen::SourceError& e) {
      // An exact match, unlike the prefix above, since no message here names a file outside
      // t.yaml.
      EXPECT_EQ(std::string(e.what()), c.expected) << c.name;
    }
  }
  // A source of qualifiers without the key and block lists is refused. EXPECT_THROW also takes a
  // type derived from std::runtime_error, and no message is checked.
  EXPECT_THROW(readQualifierSources(tablegen::parseSource("kind: qualifiers\n", "t.yaml")),
               std::runtime_error);
}

TEST(QualifierSources, TwoRunsWriteTheSameBytes) {
  // Each run loads and reads the files afresh, so that an order which varies from one reading to
  // the next would show as a difference.
  std::string first = writeTableSet(readQualifierSources(tablegen::loadSources(treeSources())),
                                    "kytCompiledQualifierTables");
  std::string second = writeTableSet(readQualifierSources(tablegen::loadSources(treeSources())),
                                     "kytCompiledQualifierTables");
  EXPECT_EQ(first, second);
  // The final line of the set, with 59 as the length shared by both arrays.
  EXPECT_NE(first.find("constinit const DQualifierTableSet kytCompiledQualifierTables = "
                       "{messageTables, blockTables, 59};"),
            std::string::npos);
  // The set that the build compiled came from the same sources.
  const char* build = std::getenv("KYT_TEST_BUILD_DIR");
  // Opened as binary, so that line ends are compared as they were written and not translated.
  std::ifstream compiled(
      std::string(build ? build : ".") + "/rules/kytrulex/CompiledQualifierTables.cpp",
      std::ios::binary);
  // The test needs a finished build. It stops here if the file cannot be opened, instead of
  // comparing the text with an empty string.
  ASSERT_TRUE(compiled) << "the build writes rules/kytrulex/CompiledQualifierTables.cpp";
  // istreambuf_iterator reads raw characters and skips no white space. Equality also needs the
  // build to use the same set name and to give the tables the same numbers, as both stand in the
  // text.
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(compiled), {}), first);
}

TEST(QualifierSources, TheWrittenSetHoldsEachTableOnceAndNoArrayForATypeWithout) {
  // The raw string leaves the escapes to YAML, where the quoted qualifier becomes SE"E, four
  // characters as the rule asks, and the code word becomes a\b. Both need escaping again in the
  // written C++.
  QualifierSources sources = readWith(R"(kind: qualifiers
tables:
  - name: SHARED
    checkInMessage: 0
    groups:
      - occurrences: [0, 32767]
        entries:
          - {qualifier: "SE\"E", tests: [{option: A, subfield: 1, codeWords: ["a\\b"]}]}
fields:
  "307":
    - {key: A 20, table: SHARED}
    - {key: A 22, table: SHARED}
)");
  std::string text = writeTableSet(sources, "testSet");
  // Counts how often a text occurs, moving on by one character after each hit.
  auto count = [&](const std::string& what) {
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
      ++n;
    return n;
  };
  // One definition although two field tables use SHARED; the two references to it are counted
  // next.
  EXPECT_EQ(count("constexpr DQualifierTable table"), 1u);
  EXPECT_EQ(count("&table0}"), 2u);
  // 308 has no field tables here, so its line carries a null pointer and 0 in place of an array
  // name.
  EXPECT_NE(text.find("{\"308\", nullptr, 0}"), std::string::npos);
  // The quote is 34, octal 042, and the backslash below is 92, octal 134. The doubled backslashes
  // belong to this test's own literals; the written text has one.
  EXPECT_NE(text.find("\"SE\\042E\""), std::string::npos);
  EXPECT_NE(text.find("\"a\\134b\""), std::string::npos);
  // A leading digit is refused, and below it a qualified name, as ":" is neither a letter, a digit
  // nor an underscore.
  EXPECT_THROW(writeTableSet(sources, "1set"), std::invalid_argument);
  EXPECT_THROW(writeTableSet(sources, "a::b"), std::invalid_argument);
}

} // namespace
