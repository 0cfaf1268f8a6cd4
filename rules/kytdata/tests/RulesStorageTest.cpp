// The rules storage generated from compiled tables in a directory of the test: the root, the
// signature, the rules file and its loader, the envelope table and the title lists.
#include <kytdata/KytMAPI.h>
#include <kytdata/MessageApplication.h>
#include <kytdata/MessageEnvelope.h>
#include <kytdata/MessageProcessing.h>
#include <kytdata/MessageTitleList.h>

#include <kytdefs/Message.h>
#include <kytdefs/MessageControl.h>
#include <kytdefs/MessageList.h>

#include <kytprim/ClientRules.h>
#include <kytprim/Environment.h>
#include <kytprim/Literals.h>
#include <kytprim/SortedData.h>

#include "Compiler.h"
#include "Source.h"

#include <testkit/TempDir.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <filesystem>
#include <fstream>

using namespace tablegen;

namespace {

// A category of messages that only envelopes carry, and one whose type allows data entry.
constexpr char envelopeMessages[] = R"(kind: messages
category: SWIFTENV
title: Envelopes
fieldCategory: SWIFTF
screen: SCREEN
network: SWIFT
messages:
  - type: "TLX"
    title: Telex envelope
    dataEntry: "false"
    fields:
      - M SW20
  - type: "ENT"
    title: Editable
    fields:
      - M SW20
)";

// The raw string stops just after the opening quote of the type, so the argument lands between the
// quotes: "TLX" gives type: "TLX". The type is not checked here, which lets a test name a message
// that the category lacks.
std::string envelopeTable(const char* type) {
  return std::string(R"(kind: envelopes
category: ENVELOPE
stamp: "ENVSTAMP0001"
envelopes:
  - id: TELEX
    menuTitle: Telex
    category: SWIFTENV
    type: ")") +
         type + "\"\n";
}

// The envelope line goes last, as a top-level key. An empty string leaves the key out and gives an
// application list without an envelope table. ENVONLY has no title, so tests can see what stands
// in for a missing one.
std::string applicationList(const std::string& envelope) {
  return R"(kind: application
file: RULESAPP.ADT
stamp: "appstamp0001"
characterSetCategories: [CHARSETS]
applications:
  - id: SWIFTFIN
    title: Interbank network messages
    categories: [SWIFTC1, SWIFTENV]
  - id: ENVONLY
    categories: [SWIFTENV]
determinationTables: [DETERMIN]
)" + envelope;
}

// Each test gets its own directory of tables and its own block for generated rules. A test calls
// writeTables first, since generate reads the files and the error groups that it leaves behind.
// Tests that write a rules file by hand need neither.
class RulesStorageTest : public ::testing::Test {
protected:
  // 1 << 23 is 8388608 bytes, the room that the header and the generated rules share.
  RulesStorageTest() : block_(1 << 23) {}
  // The environment is shared by SEnvironment objects and would outlive the test. The destructor
  // body runs before the members are destroyed, so the environment is cleared while block_ still
  // exists.
  ~RulesStorageTest() override { SEnvironment().clear(); }

  // Compiles the sample tables and the test's own into the table directory.
  void writeTables(const std::string& envelopeType = "TLX",
                   const std::string& envelopeLine = "envelopeTable: ENVELOPE\n") {
    // Without the variable the sample tables are looked for below the current directory.
    const char* source = std::getenv("KYT_TEST_SOURCE_DIR");
    std::vector<std::string> files;
    for (const char* f : {"charsets.yaml", "codewords.yaml", "determination.yaml", "fields.yaml",
                          "headers.yaml", "swiftc1.yaml"})
      files.push_back(
          (std::filesystem::path(source ? source : ".") / "sample/tables" / f).string());
    // The sample documents and the test's own go into one list and are compiled together, because
    // the application list names categories from both, such as SWIFTC1 and SWIFTENV.
    std::vector<SourceDocument> documents = loadSources(files);
    for (const std::string& text :
         {std::string(envelopeMessages), envelopeTable(envelopeType.c_str()),
          applicationList(envelopeLine)})
      for (SourceDocument& d : parseSource(text, "test.yaml")) documents.push_back(std::move(d));
    // Writing under the compiled file name replaces a table that an earlier call wrote, so a test
    // can call writeTables again to undo its damage.
    for (const CompiledTable& t : compileTables(documents)) writeFile(t.fileName, t.text.std());
    // Taken from the same documents as the tables; generate hands both the names and the files of
    // these groups to the generation.
    groups_ = errorGroupsOf(documents);
  }
  void writeFile(const std::string& name, const std::string& bytes) {
    // The temporary stream is closed at the end of the statement, so the bytes are in the file
    // before the next line loads it. Binary mode keeps line ends and zero bytes as they are.
    std::ofstream(tables_.file(name), std::ios::binary) << bytes;
  }
  std::string read(const std::string& name) {
    // A file that cannot be opened reads as an empty string, without an error.
    std::ifstream in(tables_.file(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  HString directory() const { return HString(tables_.path().string()); }

  // Generates into the block; the header at its start.
  int generate(HString& error, const std::string& appFile = "RULESAPP.ADT") {
    // The arena has to be set up before the header is created, since that is what puts the header
    // at the start of block_. A second call starts over at the same place, so pointers from an
    // earlier generation no longer hold.
    SEnvironment arena(block_.data(), block_.size());
    header_ = new CMessageProcessing;
    HString table(read(appFile));
    HString fileName = directory() + "/" + HString(appFile);
    // The return value is 1 for success and 0 for a refused table, with the reason in error.
    int result = header_->generateMessageProcessingStorage(
        table, directory(), fileName, error, &groups_.names, &groups_.files, &exits_, &overrides_,
        &usage_, &fieldUnused_, &codewordUnused_, &defaultUnused_, &characterSetUnused_);
    // The record is copied in after the generation has run, and also when it failed.
    header_->arenaRecord() = arena;
    return result;
  }

  // Declared first and therefore destroyed last among the members, so header_ and what it leads to
  // stay within live memory for as long as the fixture has its other members.
  std::vector<char> block_;
  testkit::TempDir tables_;
  // Points into block_ and is not deleted; null until the first generate.
  CMessageProcessing* header_ = nullptr;
  ErrorGroups groups_;
  DSortedDataList exits_, overrides_, usage_, fieldUnused_, codewordUnused_, defaultUnused_,
      characterSetUnused_;
};

TEST_F(RulesStorageTest, AFreshHeaderHasAnEmptyRoot) {
  SEnvironment arena(block_.data(), block_.size());
  auto* header = new CMessageProcessing;
  ASSERT_NE(header->rules(), nullptr);
  // A fresh root lies inside the header itself, 16 bytes in. After a load from a file it lies
  // behind the header instead, at byte 78.
  EXPECT_EQ(reinterpret_cast<char*>(header->rules()) - reinterpret_cast<char*>(header), 16);
  EXPECT_EQ(header->rules()->messageApplicationList(), nullptr);
  EXPECT_EQ(header->rules()->messageCategoryList(), nullptr);
  EXPECT_EQ(header->signature(), "");
  // The signature is reached through the root, so a header without one has to answer with an empty
  // string too.
  header->setRules(nullptr);
  EXPECT_EQ(header->signature(), "");
}

TEST_F(RulesStorageTest, GenerationLoadsEveryTableTheApplicationListNames) {
  writeTables();
  HString error;
  ASSERT_EQ(generate(error), 1) << error;
  const CRules& rules = *header_->rules();
  ASSERT_NE(rules.messageApplicationList(), nullptr);
  EXPECT_EQ(rules.messageApplicationList()->count(), 2);
  EXPECT_NE(rules.getMessageDef("SWIFTC1", "103", "", "", error), nullptr) << error;
  EXPECT_NE(rules.messageDeterminationCategoryList(), nullptr);
  EXPECT_NE(rules.characterSetCategoryList(), nullptr);
  EXPECT_NE(rules.fieldCategoryList(), nullptr);
  EXPECT_NE(rules.codeWordTableCategoryList(), nullptr);
  EXPECT_NE(rules.defaultSettingCategoryList(), nullptr);
  ASSERT_NE(rules.messageEnvelopeList(), nullptr);
  // Being an envelope depends on category and type together: TLX is named in the envelope table,
  // while ENT of the same category is not.
  EXPECT_EQ(rules.messageEnvelopeList()->isAnEnvelope("SWIFTENV", "TLX"), 1);
  EXPECT_EQ(rules.messageEnvelopeList()->isAnEnvelope("SWIFTENV", "ENT"), 0);
  // Two applications naming different category lists; the second has no title.
  EXPECT_EQ(rules.messageApplicationList()->elementAtPosition(2)->applicationTitle(), "");
}

TEST_F(RulesStorageTest, SignatureIsTheSortedEntriesUpperCased) {
  writeTables();
  HString error;
  ASSERT_EQ(generate(error), 1) << error;
  HString signature = header_->signature();
  // An entry has 21 characters: one digit, a name padded to 8 and a stamp of 12. The length is
  // checked first because the loop cuts blindly and would give a shorter last piece.
  ASSERT_EQ(signature.length() % 21, 0u);
  std::vector<std::string> entries;
  for (std::size_t i = 0; i < signature.length(); i += 21)
    entries.push_back(signature.std().substr(i, 21));
  EXPECT_TRUE(std::is_sorted(entries.begin(), entries.end()));
  // Equal entries are neighbours in a sorted list, so finding no equal neighbours means that no
  // table is entered twice.
  EXPECT_EQ(std::adjacent_find(entries.begin(), entries.end()), entries.end());
  // The application list first (its stamp upper-cased), then the envelope table.
  EXPECT_EQ(entries.at(0), "0RULESAPPAPPSTAMP0001");
  EXPECT_EQ(entries.at(1), "1ENVELOPEENVSTAMP0001");
  // SWIFTC1 has seven characters, so the padding shows as the blank before its stamp.
  EXPECT_EQ(entries.at(2).substr(0, 9), "2SWIFTC1 ");
  EXPECT_EQ(HString(signature).upperCased(), signature);
}

TEST_F(RulesStorageTest, WithoutAnEnvelopeTableNothingIsAnEnvelope) {
  // The empty second argument drops the envelopeTable key from the application list.
  writeTables("TLX", "");
  HString error;
  ASSERT_EQ(generate(error), 1) << error;
  const CMessageEnvelopeList* envelopes = header_->rules()->messageEnvelopeList();
  // The list exists even without a table and has a count of 0, so lookups need no null check
  // first.
  ASSERT_NE(envelopes, nullptr);
  EXPECT_EQ(envelopes->count(), 0);
  EXPECT_EQ(envelopes->isAnEnvelope("SWIFTENV", "TLX"), 0);
  EXPECT_EQ(envelopes->containsElementWithKey(CBuffer(HString("TELEX"))), 0);
  // Positions count from 1 and an entry is 21 long, so 22 is the first character of the second
  // entry. A "2" there shows that no envelope entry, which would start with "1", follows the
  // application list.
  EXPECT_EQ(header_->signature().subString(22, 1), "2");
}

// A case either compiles an envelope for an unsuitable message or damages the compiled table
// afterwards. An empty replaceFile leaves the tables alone, and an empty replaceText removes the
// file.
TEST_F(RulesStorageTest, RejectedTablesGiveTheirLoadersTexts) {
  struct Case {
    const char* name;
    std::string envelopeType;
    std::string replaceFile, replaceText;
    HString expected;
  };
  // Faults inside the table are reported with the bare file name, whereas a missing table is
  // reported with its full path.
  HString edt = "ENVELOPE.EDT";
  std::vector<Case> cases = {
      {"envelope message missing", "NONE", "", "",
       getErrorMessage("kytmtg", 9212, {"TELEX", "SWIFTENV", "NONE"})},
      {"envelope allows data entry", "ENT", "", "",
       getErrorMessage("kytmtg", 9213, {"TELEX", "SWIFTENV", "ENT"})},
      {"envelope table missing", "TLX", "ENVELOPE.EDT", "", HString()},
      {"envelope marker", "TLX", "ENVELOPE.EDT", "Zanto_Envelopx00011ENVSTAMP0001551",
       getErrorMessage("kytmtg", 9209, {edt})},
      {"envelope level", "TLX", "ENVELOPE.EDT", "Zanto_Envelope00012ENVSTAMP0001551",
       getErrorMessage("kytmtg", 9178, {edt, "11"})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Writes the whole set again, which brings back the envelope table that the case before may
    // have removed or overwritten.
    writeTables(c.envelopeType);
    if (!c.replaceFile.empty()) {
      if (c.replaceText.empty())
        std::filesystem::remove(tables_.file(c.replaceFile));
      else
        writeFile(c.replaceFile, c.replaceText);
    }
    HString error;
    EXPECT_EQ(generate(error), 0);
    // An empty expected text stands for the missing table, whose message 9211 names the path.
    HString expected = c.expected.isEmpty()
                           ? getErrorMessage("kytmtg", 9211, {directory() + "/ENVELOPE.EDT"})
                           : c.expected;
    EXPECT_EQ(error, expected);
  }
}

// The header is a marker, five digits of level, a stamp of 12 characters and a table code of three
// digits. Each case changes one of these parts. Marker and code share message 9172, but the file
// is inserted only for the code.
TEST_F(RulesStorageTest, ApplicationListHeaderFaults) {
  struct Case {
    const char* name;
    std::string text;
    int number;
    std::vector<HString> inserts;
  };
  writeTables();
  // Spelled just as generate joins it, because the messages insert the file name they were handed.
  HString file = directory() + "/BAD.ADT";
  std::vector<Case> cases = {
      {"marker", "Zanto_Applicatiox00011STAMP0000001581", 9172, {}},
      {"level", "Zanto_Application00010STAMP0000001581", 9178, {file, "11"}},
      {"table code", "Zanto_Application00011STAMP0000001582", 9172, {file}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    writeFile("BAD.ADT", c.text);
    HString error;
    EXPECT_EQ(generate(error, "BAD.ADT"), 0);
    EXPECT_EQ(error, getErrorMessage("kytmtg", c.number, c.inserts));
  }
}

// The code at the end is 552, where the tables with a valid ending in these tests have 551.
TEST_F(RulesStorageTest, EnvelopeTableWithAWrongCodeIsRefusedAfterItsEntry) {
  writeTables();
  HString error;
  ASSERT_EQ(generate(error), 1) << error;
  // The context takes the rules of the finished generation, which is why that has to succeed
  // first.
  DClientRules context(directory(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                       nullptr, nullptr, header_->rules());
  HString line("Zanto_Envelope00011OTHERSTAMP12552");
  auto* list = new CMessageEnvelopeList;
  EXPECT_EQ(list->getText("OTHER", line, error, context), 0);
  // The table is refused, yet its signature entry is already noted: "1", then OTHER padded to 8,
  // then the stamp of 12 characters. An entry in loadedTables therefore does not prove that the
  // table was accepted.
  EXPECT_EQ(context.loadedTables().count("1OTHER   OTHERSTAMP12"), 1u);
}

// The keys fall before, on, between and after the two ids, which covers both ends of the search.
// The empty key and "BB", which merely begins like an id, must find nothing.
TEST_F(RulesStorageTest, EnvelopeSearchInATwoEntryList) {
  SEnvironment arena(block_.data(), block_.size());
  DClientRules context(HString(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                       nullptr, nullptr, nullptr);
  auto* list = new CMessageEnvelopeList;
  // Elements are numbered from 1, and the ids are set in ascending order.
  list->allocateElements(2);
  list->elementAtPosition(1)->setEnvelopeIdPointer(context.getString("B"));
  list->elementAtPosition(2)->setEnvelopeIdPointer(context.getString("D"));
  struct Case {
    const char* key;
    int found; // position, 0 = none
  };
  for (Case c : {Case{"A", 0}, Case{"B", 1}, Case{"C", 0}, Case{"D", 2}, Case{"E", 0}, Case{"", 0},
                 Case{"BB", 0}}) {
    SCOPED_TRACE(c.key);
    CBuffer key{HString(c.key)};
    const CMessageEnvelope* e = list->elementWithKey(key);
    // The elements lie next to each other, so the pointer difference plus 1 is the position: "D"
    // is one element past the first and gives 2. Null gives 0.
    EXPECT_EQ(e ? int(e - list->elementAtPosition(1)) + 1 : 0, c.found);
    EXPECT_EQ(list->containsElementWithKey(key), c.found ? 1 : 0);
  }
  // No elements are allocated here, so the search has to cope with a list that has no array.
  auto* empty = new CMessageEnvelopeList;
  EXPECT_EQ(empty->elementWithKey(CBuffer(HString("B"))), nullptr);
}

TEST_F(RulesStorageTest, DumpThenLoadAnswersTheSameLookups) {
  writeTables();
  HString error;
  ASSERT_EQ(generate(error), 1) << error;
  HString dump;
  header_->dumpRules(dump);
  ASSERT_EQ(dump.subString(1, 22), "Zanto_DumpedRules00011");
  // Signature and titles are taken while the generated rules still exist, to be compared with
  // those of the loaded copy.
  HString signature = header_->signature();
  DMessageApplicationList before;
  header_->buildTitleList(before, 1);
  writeFile("RULES.QXB", dump.std());

  // The working storage needs 56 bytes for its header in front of the dump, and no more.
  std::vector<char> storage(dump.length() + 56);
  // The generation's block is given up before the load.
  std::fill(block_.begin(), block_.end(), 0);
  // The generation's block holds zeros by now, so the lookups below can succeed only from the
  // loaded image. A reference still leading into the old block would find nothing there.
  ASSERT_EQ(KytMAPI::initializeWorkingStorage(storage.data(), long(storage.size()), directory(), "",
                                              "RULES.QXB", error),
            1)
      << error;
  auto* loaded = reinterpret_cast<CMessageProcessing*>(storage.data());
  ASSERT_NE(loaded->rules(), nullptr);
  // 56 bytes of header plus the 22 characters of the dump's marker and level make 78.
  EXPECT_EQ(reinterpret_cast<char*>(loaded->rules()) - storage.data(), 78);
  // The loaded storage counts as completely used, header and dump together.
  EXPECT_EQ(loaded->arenaRecord().usedSpace(), 56 + dump.length());
  EXPECT_EQ(loaded->signature(), signature);
  EXPECT_NE(loaded->rules()->getMessageDef("SWIFTC1", "103", "", "", error), nullptr) << error;
  const CMessageEnvelope* telex =
      loaded->rules()->messageEnvelopeList()->elementWithKey(CBuffer(HString("TELEX")));
  ASSERT_NE(telex, nullptr);
  EXPECT_EQ(telex->menuTitle(), "Telex");
  DMessageApplicationList after;
  loaded->buildTitleList(after, 1);
  ASSERT_EQ(after.numberOfElements(), before.numberOfElements());
  EXPECT_EQ(after.categoryList().numberOfElements(), before.categoryList().numberOfElements());
  // Ending the working storage is accepted with a null storage as well.
  EXPECT_EQ(KytMAPI::terminateWorkingStorage(nullptr, error), 1);
}

TEST_F(RulesStorageTest, LoaderRefusesMissingTruncatedAndForeignFiles) {
  // 22 characters of marker and level, then a root of 40 zero bytes: the smallest file that loads.
  // One byte less, as in "no whole root", is refused.
  std::string good = "Zanto_DumpedRules00011" + std::string(40, '\0');
  struct Case {
    const char* name;
    const char* file; // null: not written
    std::string bytes;
    int number; // 0: loads
    bool withLevel;
  };
  std::vector<Case> cases = {
      {"missing", nullptr, "", 2125, false},
      {"empty", "R", "", 2125, false},
      {"header only", "R", "Zanto_DumpedRules0001", 2125, false},
      {"foreign", "R", "Zanto_DumpedRulex00011" + std::string(40, '\0'), 2125, false},
      {"level 12", "R", "Zanto_DumpedRules00012" + std::string(40, '\0'), 2160, true},
      {"no whole root", "R", "Zanto_DumpedRules00011" + std::string(39, '\0'), 2125, false},
      {"empty root", "R", good, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears away the file of the case before, so that "missing" would hold in any order. Removing
    // a file that does not exist is no error.
    std::filesystem::remove(tables_.file("R"));
    if (c.file) writeFile(c.file, c.bytes);
    // More than the 118 bytes that the longest file needs, 56 for the header and 62 for the file,
    // so no case fails for lack of room.
    std::vector<char> storage(200);
    HString error;
    // The directory is passed with a trailing slash, yet the message is expected to show the path
    // with a single one.
    int result = KytMAPI::initializeWorkingStorage(storage.data(), long(storage.size()),
                                                   directory() + "/", "", "R", error);
    auto* header = reinterpret_cast<CMessageProcessing*>(storage.data());
    HString path = directory() + "/R";
    if (c.number == 0) {
      EXPECT_EQ(result, 1) << error;
      // The checks below are for refused files. A loaded one has rules and an arena.
      continue;
    }
    EXPECT_EQ(result, 0);
    std::vector<HString> inserts{path};
    // The message about the level also names the level that is accepted.
    if (c.withLevel) inserts.push_back("11");
    EXPECT_EQ(error, getErrorMessage("kytmp", c.number, inserts));
    // No rules and no arena left over the block the caller now discards.
    if (c.file) {
      // Without a file the header is not looked at; the return value, the message and the cleared
      // environment are what is checked then.
      EXPECT_EQ(header->rules(), nullptr);
    }
    EXPECT_EQ(SEnvironment().startOfSharedMemory(), nullptr);
  }
}

TEST_F(RulesStorageTest, ASignatureLeadingOutsideTheImageIsRefused) {
  std::string bytes = "Zanto_DumpedRules00011" + std::string(40, '\0');
  // Signature length 5, its bytes far behind the image.
  bytes[22 + 32] = 5;
  bytes[22 + 36] = 0x40;
  writeFile("R", bytes);
  std::vector<char> storage(300);
  HString error;
  EXPECT_EQ(KytMAPI::initializeWorkingStorage(storage.data(), long(storage.size()), directory(), "",
                                              "R", error),
            0);
  // 54 is 22 + 32, the place of the signature itself, and not 58, where its reference is stored.
  EXPECT_EQ(error, getErrorMessage("kytmp", 2132, {directory() + "/R", "54"}));
}

TEST_F(RulesStorageTest, PathJoinsDirectoryAndName) {
  EXPECT_EQ(rulesFilePath("/a/b", "R.QXB"), "/a/b/R.QXB");
  EXPECT_EQ(rulesFilePath("/a/b/", "R.QXB"), "/a/b/R.QXB");
  // An empty directory adds no slash, which would turn the name into a path from the root
  // directory.
  EXPECT_EQ(rulesFilePath("", "R.QXB"), "R.QXB");
  EXPECT_EQ(applicationListCategory("/t", "/t/ZANTOAPP.ADT"), "ZANTOAPP");
  // The category ends at the first dot of the file name, not at the last.
  EXPECT_EQ(applicationListCategory("/t", "/t/A.B.C"), "A");
}

TEST_F(RulesStorageTest, TitleListsFromTheRules) {
  writeTables();
  HString error;
  ASSERT_EQ(generate(error), 1) << error;
  DMessageApplicationList entryOnly, all;
  // With 1 the title lists leave out types that do not allow data entry; with 0 they are kept.
  header_->buildTitleList(entryOnly, 1);
  header_->buildTitleList(all, 0);
  ASSERT_TRUE(all.containsElementWithKey("ENVONLY"));
  // Its category has one type that allows data entry, so the application stays.
  EXPECT_TRUE(entryOnly.containsElementWithKey("ENVONLY"));
  // An application without a title is listed under its id, although the rules themselves answer
  // with an empty title.
  EXPECT_EQ(all.elementWithKey("ENVONLY").applicationTitle(), "ENVONLY");
  const DMessageApplication& fin = entryOnly.elementWithKey("SWIFTFIN");
  EXPECT_EQ(fin.categoryList().numberOfElements(), 2u);
  ASSERT_TRUE(entryOnly.categoryList().containsElementWithKey("SWIFTENV"));
  const DMessageTypeList& types = entryOnly.categoryList().elementWithKey("SWIFTENV").messageList();
  EXPECT_TRUE(types.containsElementWithKey(DMessageId("ENT")));
  // TLX is declared with dataEntry "false" and is dropped, while ENT next to it has no such line
  // and stays.
  EXPECT_FALSE(types.containsElementWithKey(DMessageId("TLX")));
}

} // namespace

namespace {

// Where the build puts the sample's tables; without the variable the path starts at the current
// directory.
std::filesystem::path sampleTables() {
  const char* build = std::getenv("KYT_TEST_BUILD_DIR");
  return std::filesystem::path(build ? build : ".") /
         "share/kyt/sample/TABLES";
}

// A file that cannot be opened gives an empty string, so a caller has to check the size or let a
// load fail before it picks bytes out.
std::string fileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Reads four bytes, lowest first, whatever the byte order of the machine: 16 00 00 00 in hex gives
// 22. The cast to unsigned char keeps a byte such as FF from spreading its sign over the higher
// bits. The caller makes sure that four bytes follow.
std::int32_t int32At(const std::string& bytes, std::size_t at) {
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(bytes[at + i]);
  return static_cast<std::int32_t>(v);
}

// The counterpart of int32At. Going through an unsigned value keeps negative numbers intact: -100
// is written as 9C FF FF FF.
void setInt32At(std::string& bytes, std::size_t at, std::int32_t value) {
  auto v = static_cast<std::uint32_t>(value);
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(v >> (8 * i));
}

// The sample file loaded into a storage of its own, with the room of the working storage's header.
void loadSampleFile(const std::string& sound, std::vector<char>& storage, HString& error) {
  // Resizes and zeroes the caller's storage, so pointers into an earlier load no longer hold. The
  // function returns void because a failing ASSERT returns from it; callers need
  // ASSERT_NO_FATAL_FAILURE to stop as well.
  storage.assign(sound.size() + 56, 0);
  ASSERT_EQ(KytMAPI::initializeWorkingStorage(storage.data(), long(storage.size()),
                                              HString(sampleTables().string()), "", "VOVIVIDU.QXB",
                                              error),
            1)
      << error;
}

// Damaged copies of the generated sample file: each is refused at load, naming the file and the
// first place found wrong, and leaves no rules and no arena behind.
TEST(SampleRulesFile, ADamagedCopyIsRefusedAtTheFirstBadOffset) {
  const std::string sound = fileBytes(sampleTables() / "VOVIVIDU.QXB");
  // Guards the fixed offsets used below, since a file that was not found reads as empty.
  ASSERT_GT(sound.size(), 1000u);
  // The root follows the 22 characters of marker and level, and offsets in the messages count from
  // the start of the file.
  constexpr std::size_t root = 22;
  // The category list, a growable list: count, capacity, then its array.
  const std::size_t categories = root + std::size_t(int32At(sound, root + 12));
  struct Case {
    const char* name;
    // Where the value is written and where the fault is reported can differ: the heap mark goes to
    // byte 36 of the root, but the signature is reported as a whole at byte 32.
    std::size_t at;
    std::int32_t value;
    std::size_t badOffset;
  } const cases[] = {
      {"root reference far behind the image", root + 12, 0x7fff0000, root + 12},
      {"root reference before the image", root + 12, -100, root + 12},
      {"signature with a negative length", root + 32, -1, root + 32},
      {"signature marked as a heap string", root + 36, 1, root + 32},
      {"more categories than room for them", categories, 1000, categories},
      {"category array far behind the image", categories + 8, 0x40000000, categories + 8},
  };
  testkit::TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts from the undamaged bytes again, so that a case has one fault and its offset is the
    // first one found.
    std::string bytes = sound;
    setInt32At(bytes, c.at, c.value);
    std::ofstream(dir.file("R"), std::ios::binary) << bytes;
    std::vector<char> storage(bytes.size() + 56);
    HString error;
    EXPECT_EQ(KytMAPI::initializeWorkingStorage(storage.data(), long(storage.size()),
                                                HString(dir.path().string()), "", "R", error),
              0);
    EXPECT_EQ(error,
              getErrorMessage("kytmp", 2132,
                              {HString(dir.file("R")), HString(std::to_string(c.badOffset))}));
    EXPECT_EQ(reinterpret_cast<CMessageProcessing*>(storage.data())->rules(), nullptr);
    EXPECT_EQ(SEnvironment().startOfSharedMemory(), nullptr);
  }
  // A copy cut short keeps a whole root, whose references now lead past the end.
  std::ofstream(dir.file("R"), std::ios::binary) << sound.substr(0, sound.size() / 2);
  // Sized for the uncut file, so references past the cut still fall inside the storage. The
  // refusal has to come from the length of the file, not from the room in memory.
  std::vector<char> storage(sound.size() + 56);
  HString error;
  EXPECT_EQ(KytMAPI::initializeWorkingStorage(storage.data(), long(storage.size()),
                                              HString(dir.path().string()), "", "R", error),
            0);
  // Which reference is met first depends on where the cut falls, so the message number is compared
  // without the offset.
  EXPECT_TRUE(error.std().starts_with("KYT2132E")) << error;
}

// Damage deep in the image, in the message layout of the MT 103: an entry of no kind, and a
// repeatable sequence's begin entry without its object.
TEST(SampleRulesFile, ADamagedLayoutEntryIsRefusedAtItsOffset) {
  // The offsets of the entries are not fixed, so the sound file is loaded first and searched for
  // them, then copies are damaged at the places found.
  const std::string sound = fileBytes(sampleTables() / "VOVIVIDU.QXB");
  std::vector<char> storage;
  HString error;
  ASSERT_NO_FATAL_FAILURE(loadSampleFile(sound, storage, error));
  const CRules* rules = reinterpret_cast<CMessageProcessing*>(storage.data())->rules();
  const CMessage* mt103 = rules->getMessageDef("SWIFTC1", "103", "", "", error);
  ASSERT_NE(mt103, nullptr) << error;
  const CMessageControlList* layout = mt103->messageList();
  ASSERT_NE(layout, nullptr);
  const char* image = reinterpret_cast<const char*>(rules);
  auto fileOffset = [&](const void* p) {
    // The rules pointer corresponds to byte 22 of the file, so the distance from it plus 22 is the
    // file offset.
    return std::size_t(static_cast<const char*>(p) - image) + 22;
  };
  const CMessageControlPointer* beginRS = nullptr;
  for (int i = 1; i <= layout->count() && !beginRS; ++i)
    if (layout->elementAtPosition(i)->tag() == messageBeginRSTag)
      beginRS = layout->elementAtPosition(i);
  ASSERT_NE(beginRS, nullptr) << "the MT 103 layout has a repeatable sequence";
  // The offsets are worked out while the sound image is still loaded. The same storage takes the
  // damaged copies later, and the pointers are not used after that.
  const std::size_t first = fileOffset(layout->elementAtPosition(1));
  const std::size_t begin = fileOffset(beginRS);
  const std::size_t list = fileOffset(layout);
  // Gives up the arena of the sound load before the storage is used again.
  SEnvironment().clear();
  struct Case {
    const char* name;
    // An entry starts with its tag, and the reference to its object follows at byte 4. The unknown
    // tag is reported at the entry, the missing object at the list that holds the entry.
    std::size_t at;
    std::int32_t value;
    std::size_t badOffset;
  } const cases[] = {
      {"an entry tagged with no kind", first, 99, first},
      {"a begin entry without its object", begin + 4, 0, list},
  };
  testkit::TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string bytes = sound;
    setInt32At(bytes, c.at, c.value);
    std::ofstream(dir.file("R"), std::ios::binary) << bytes;
    // The storage from the first load still fits, because the damage changes bytes but not the
    // length.
    EXPECT_EQ(KytMAPI::initializeWorkingStorage(storage.data(), long(storage.size()),
                                                HString(dir.path().string()), "", "R", error),
              0);
    EXPECT_EQ(error,
              getErrorMessage("kytmp", 2132,
                              {HString(dir.file("R")), HString(std::to_string(c.badOffset))}));
  }
}

// The check at load reads the image and changes none of it.
TEST(SampleRulesFile, TheLoadedImageIsTheFileByteForByte) {
  const std::string sound = fileBytes(sampleTables() / "VOVIVIDU.QXB");
  std::vector<char> storage;
  HString error;
  ASSERT_NO_FATAL_FAILURE(loadSampleFile(sound, storage, error));
  // Equality after the load also means that references stay as offsets in memory and are not
  // turned into addresses.
  EXPECT_EQ(std::memcmp(storage.data() + 56, sound.data(), sound.size()), 0);
  // These tests have no fixture to clear the environment, so it is done here, before the storage
  // goes away.
  SEnvironment().clear();
}

// The rules file that the build generates for the sample installation loads and offers the
// sample's messages for data entry.
TEST(SampleRulesFile, LoadsAndOffersTheSampleMessages) {
  const char* build = std::getenv("KYT_TEST_BUILD_DIR");
  std::filesystem::path tables =
      std::filesystem::path(build ? build : ".") / "share/kyt/sample/TABLES";
  std::error_code ec;
  // The overload with an error code does not throw. On failure the size is the largest possible
  // value, so ec has to be checked before the storage is sized with it.
  auto size = std::filesystem::file_size(tables / "VOVIVIDU.QXB", ec);
  ASSERT_FALSE(ec) << "the build writes " << (tables / "VOVIVIDU.QXB").string();
  std::vector<char> storage(size + 56);
  HString error;
  ASSERT_EQ(KytMAPI::initializeWorkingStorage(storage.data(), long(storage.size()),
                                              HString(tables.string()), "", "VOVIVIDU.QXB", error),
            1)
      << error;
  auto* header = reinterpret_cast<CMessageProcessing*>(storage.data());
  // The digit 0 and the 8-character name open the first entry, which is that of the application
  // list.
  EXPECT_EQ(header->signature().subString(1, 9), "0ZANTOAPP");
  EXPECT_NE(header->rules()->getMessageDef("SWIFTC1", "103", "", "", error), nullptr) << error;
  DMessageApplicationList titles;
  header->buildTitleList(titles, 1);
  ASSERT_TRUE(titles.containsElementWithKey("SWIFTFIN"));
  EXPECT_TRUE(titles.categoryList().elementWithKey("SWIFTC1").messageList().containsElementWithKey(
      DMessageId("103")));
  // Cleared while the storage still exists, so no arena is left over freed memory for a later
  // test.
  SEnvironment().clear();
}

} // namespace
