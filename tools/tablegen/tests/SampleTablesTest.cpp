// The sample tables, compiled from their sources, load through the system's definition readers:
// the character sets, the field catalogue and the customer credit transfer with every field the
// built-in rules read.
#include "../Compiler.h"

#include <kytcheck/CodeWordTable.h>

#include <kytdefs/DataArea.h>
#include <kytdefs/Field.h>
#include <kytdefs/FieldScreen.h>
#include <kytdefs/FieldScreenList.h>
#include <kytdefs/FieldCategoryList.h>
#include <kytdefs/Message.h>
#include <kytdefs/MessageIndex.h>
#include <kytdefs/MessageList.h>
#include <kytdefs/MessageMessageField.h>
#include <kytdefs/MessageControl.h>
#include <kytdefs/MessageScreenRS.h>
#include <kytdefs/ScreenId.h>

#include <kytprim/BufferPair.h>

#include <kytnet/MappingContext.h>
#include <kytnet/NetMapping.h>
#include <kytnet/NetworkId.h>
#include <kytnet/SubfieldNet.h>

#include <kytdefs/Subfield.h>

#include <kytprim/KytAPIMessageManipulationReport.h>

#include <kytprim/CharacterSetCategory.h>
#include <kytprim/RuleText.h>
#include <kytprim/ClientRules.h>
#include <kytprim/Environment.h>
#include <kytprim/SortedData.h>

#include <testkit/TempDir.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

using namespace tablegen;

namespace {

// Both pointers are set anew by the fixture's constructor, which runs for each test. The same
// objects are registered in rules_, so what a test loads through the pointer is also what the
// readers reach through the rules.
CCharacterSetCategoryList* theCharacterSets = nullptr;
CFieldCategoryList* theFieldCategories = nullptr;

// Compiles the complete set of sample sources into a temporary directory and prepares the rules
// object that the readers load from. Each test gets a fresh directory and fresh category lists, so
// no test depends on tables another one has loaded.
class SampleTablesTest : public ::testing::Test {
protected:
  // The environment is given 1 << 22 bytes, 4,194,304, of storage that belongs to the fixture.
  // This is the first step of the body, ahead of the compilation and of the readers.
  SampleTablesTest() : block_(1 << 22) {
    SEnvironment(block_.data(), block_.size());
    // Without the variable the sources are looked for under the current directory, so the test
    // then has to be started from the directory that holds sample/tables.
    const char* source = std::getenv("KYT_TEST_SOURCE_DIR");
    std::vector<std::string> files;
    for (const char* f : {"application.yaml", "charsets.yaml", "codewords.yaml",
                          "determination.yaml", "fields.yaml", "headers.yaml", "related.yaml",
                          "swiftc1.yaml", "swiftc2.yaml", "swiftc3.yaml", "swiftc9.yaml",
                          "swiftsrv.yaml", "zantoenv.yaml", "zantoint.yaml", "envelopes.yaml"})
      files.push_back(
          (std::filesystem::path(source ? source : ".") / "sample/tables" / f).string());
    // The sources are loaded in one call and compiled from the same documents that supply the
    // error groups, so the groups given to the readers match the tables.
    std::vector<SourceDocument> documents = loadSources(files);
    // rules_ already holds the addresses of the two lists inside groups_. The assignment replaces
    // their contents and leaves the lists where they are, so the pointers see the groups from here
    // on.
    groups_ = errorGroupsOf(documents);
    // Each stream is a temporary that closes at the end of its statement, so every table is
    // complete on disk before a reader opens it. Binary mode keeps the text byte for byte, which
    // matters because the records carry lengths.
    for (const CompiledTable& t : compileTables(documents))
      std::ofstream(tables_.file(t.fileName), std::ios::binary) << t.text.std();

    // The same piece that an application table carries: after five digits comes a 015 string list
    // with a count of 00001 and the eight-character name CHARSETS as 008CHARSETS.
    HString charsetRecord = "0000001500001008CHARSETS";
    // Positions in a record count from 1, not from 0.
    int position = 1;
    theCharacterSets = new CCharacterSetCategoryList;
    // A fatal assertion cannot be used in a constructor, so the result is stored and each test
    // checks it, directly or through loadedCategory, before it loads anything. error_ keeps the
    // reason for the failure message.
    charsetsLoaded_ = theCharacterSets->extractData(charsetRecord, position, error_, rules_);
    theFieldCategories = new CFieldCategoryList;
    // The loads in the tests receive rules_ and no list, so the lists are registered here, before
    // the first field or message table is read.
    rules_.setCharacterSetCategories(theCharacterSets);
    rules_.setFieldCategories(theFieldCategories);
    rules_.setCodeWordCategories(new CCodeWordTableCategoryList);
  }
  ~SampleTablesTest() override {
    // The destructor's body runs before the members are destroyed, so the environment is cleared
    // while block_ still exists.
    SEnvironment().clear();
  }

  // The field catalogue, then the message category's table; null, with the failure added, when
  // either does not load.
  CMessageCategoryList* loadedCategory(const char* category) {
    // ADD_FAILURE records a failure without returning, so it can be used in a function that
    // returns a value. The comma operator then makes nullptr the result. The caller still has to
    // assert on the pointer, or it would go on with null.
    if (charsetsLoaded_ != 1) return ADD_FAILURE() << error_, nullptr;
    // The order counts: the category is set and the field catalogue loaded before the application
    // is set and the message table loaded. A result other than 1 means failure, with the reason in
    // error_.
    rules_.setFieldCategory("SWIFTF");
    if (theFieldCategories->loadTable("SWIFTF", error_, rules_) != 1)
      return ADD_FAILURE() << error_, nullptr;
    CMessageCategoryList* categories = new CMessageCategoryList;
    rules_.setApplication("SWIFTFIN");
    if (categories->loadTable(category, error_, rules_) != 1)
      return ADD_FAILURE() << category << ": " << error_, nullptr;
    return categories;
  }

  // Declared first and therefore destroyed last, after the rules and the temporary directory.
  std::vector<char> block_;
  testkit::TempDir tables_;
  DSortedDataList exitReport_, overrideReport_, usageReport_, fieldUnusedReport_,
      codewordUnusedReport_, defaultUnusedReport_, characterSetUnusedReport_;
  // Has to stay above rules_, whose initialiser takes the addresses of its two lists. The same
  // holds for tables_ and the report lists.
  ErrorGroups groups_;
  DClientRules rules_{HString(tables_.path().string()),
                      &groups_.names,
                      &groups_.files,
                      &exitReport_,
                      &overrideReport_,
                      &usageReport_,
                      &fieldUnusedReport_,
                      &codewordUnusedReport_,
                      &defaultUnusedReport_,
                      &characterSetUnusedReport_,
                      nullptr};
  HString error_;
  int charsetsLoaded_ = 0;
};

TEST_F(SampleTablesTest, FieldCatalogueLoadsWithEveryDefinition) {
  ASSERT_EQ(charsetsLoaded_, 1) << error_;
  rules_.setFieldCategory("SWIFTF");
  ASSERT_EQ(theFieldCategories->loadTable("SWIFTF", error_, rules_), 1) << error_;
  struct Case {
    const char* name;
    const char* option;
  } fields[] = {{"SWBH", ""},  {"SWAH", ""},  {"SW119", ""}, {"SW20", ""},  {"SW13", "C"},
                {"SW23", "B"}, {"SW23", "E"}, {"SW32", "A"}, {"SW50", "A"}, {"SW50", "F"},
                {"SW50", "K"}, {"SW57", "D"}, {"SW59", ""},  {"SW59", "A"}, {"SW59", "F"},
                {"SW71", "A"}, {"SW72", ""},  {"SW77", "B"}};
  // Name and option together make the key: SW59 without a letter, with A and with F are three
  // definitions. Each lookup is a non-fatal check, so one run names all the definitions that are
  // missing.
  for (const Case& f : fields) {
    DFieldKey key;
    key.fieldName = f.name;
    key.option = f.option;
    EXPECT_NE(theFieldCategories->getFieldDef(rules_, "SWIFTF", key.view()), nullptr)
        << f.name << f.option;
  }
}

// Unlike loadedCategory, this test loads the message table without loading the field catalogue
// itself first.
TEST_F(SampleTablesTest, CustomerCreditTransferLoadsWithTheFieldsTheRulesRead) {
  ASSERT_EQ(charsetsLoaded_, 1) << error_;
  CMessageCategoryList* categories = new CMessageCategoryList;
  rules_.setApplication("SWIFTFIN");
  ASSERT_EQ(categories->loadTable("SWIFTC1", error_, rules_), 1) << error_;
  const CMessage* mt103 = categories->getMessageDef("SWIFTC1", "103", "", "", error_);
  ASSERT_NE(mt103, nullptr) << error_;
  ASSERT_NE(mt103->indexList(), nullptr);
  // Position 1 of each at the top level: the headers, the reference, the validation flag that the
  // field 72 rule reads, and the value date and currency of field 32.
  for (const char* name : {"SWBH", "SWAH", "SW119", "SW20", "SW32", "SW50", "SW59", "SW71", "SW72"})
    EXPECT_NE(mt103->indexList()->elementWithKey({1, name}), nullptr) << name;
  // The first number of the key is the occurrence of the field in the message. Position 1 was
  // found above, so a null here shows that field 32 occurs exactly once.
  EXPECT_EQ(mt103->indexList()->elementWithKey({2, "SW32"}), nullptr);
}

// The statements: field 61 in repeatable sequence 1, the balances at the top level (the balance
// rule reads all three at position 1), field 86 in the statement line and after it.
TEST_F(SampleTablesTest, StatementsLoadWithTheStatementLineInRepeatableSequenceOne) {
  CMessageCategoryList* categories = loadedCategory("SWIFTC9");
  ASSERT_NE(categories, nullptr);
  struct Entry {
    int position;
    const char* name;
    std::vector<int> rs; // the enclosing repeatable sequences, outermost first
  };
  // Serves both 940 and 950, so it leaves out field 86, on which the two differ. That field is
  // checked after the loop.
  const Entry statement[] = {{1, "SWBH", {}}, {1, "SWAH", {}}, {1, "SW20", {}},  {1, "SW25", {}},
                             {1, "SW28", {}}, {1, "SW60", {}}, {1, "SW61", {1}}, {1, "SW62", {}},
                             {1, "SW64", {}}, {1, "SW65", {2}}};
  // Occurrences are counted through the whole message and do not start again outside a sequence:
  // the field 86 inside sequence 1 is position 1, and the one after it is position 2.
  const Entry interim[] = {{1, "SW20", {}},  {1, "SW28", {}}, {1, "SW34", {}},
                           {2, "SW34", {}},  {1, "SW13", {}}, {1, "SW61", {1}},
                           {1, "SW86", {1}}, {2, "SW86", {}}, {1, "SW90", {}}};
  const std::pair<const char*, std::vector<Entry>> types[] = {
      {"940", {std::begin(statement), std::end(statement)}},
      {"942", {std::begin(interim), std::end(interim)}},
      {"950", {std::begin(statement), std::end(statement)}}};
  for (const auto& [type, entries] : types) {
    const CMessage* def = categories->getMessageDef("SWIFTC9", type, "", "", error_);
    ASSERT_NE(def, nullptr) << type << ": " << error_;
    ASSERT_NE(def->indexList(), nullptr) << type;
    for (const Entry& e : entries) {
      const CMessageIndex* found = def->indexList()->elementWithKey({e.position, e.name});
      ASSERT_NE(found, nullptr) << type << " " << e.name << " " << e.position;
      // The sequence numbers are read from position 1 and copied into a vector, so that the
      // comparison covers both their order and the depth of nesting. An empty vector means the top
      // level.
      HSequence<int> rs = found->getRSNumbers();
      std::vector<int> numbers;
      for (std::size_t i = 1; i <= rs.numberOfElements(); ++i)
        numbers.push_back(rs.elementAtPosition(i));
      EXPECT_EQ(numbers, e.rs) << type << " " << e.name << " " << e.position;
    }
    // Repeatable sequences have index entries as well, under the name rs.
    EXPECT_NE(def->indexList()->elementWithKey({1, "rs"}), nullptr) << type;
  }
  // 950 has no field 86 and 940 no second field 34.
  const CMessage* mt950 = categories->getMessageDef("SWIFTC9", "950", "", "", error_);
  // The loop has already asserted that the definitions of 950 and 940 exist, so the pointers are
  // used here without another check.
  EXPECT_EQ(mt950->indexList()->elementWithKey({1, "SW86"}), nullptr);
  const CMessage* mt940 = categories->getMessageDef("SWIFTC9", "940", "", "", error_);
  // Position 1 is the one asked for, so the null means that 940 holds no field 34 whatever.
  EXPECT_EQ(mt940->indexList()->elementWithKey({1, "SW34"}), nullptr);
  EXPECT_NE(mt940->indexList()->elementWithKey({2, "SW86"}), nullptr);
}

// The treasury types hold the common reference, the rates, the dates and the option style where
// the common reference fill and its check read them: the position of each, and the letter there.
TEST_F(SampleTablesTest, TreasuryTypesHoldWhatTheRulesReadAtTheirPositions) {
  CMessageCategoryList* categories = loadedCategory("SWIFTC3");
  ASSERT_NE(categories, nullptr);
  struct Entry {
    const char* type;
    const char* name;
    int position;
    const char* option; // the letters allowed there; "" for the field without a letter
  } const entries[] = {
      {"300", "SW22", 2, "C"}, {"300", "SW36", 1, ""},  {"305", "SW22", 1, ""},
      {"305", "SW36", 1, ""},  {"306", "SW22", 2, "C"}, {"306", "SW12", 1, "F"},
      {"306", "SW36", 1, ""},  {"320", "SW22", 3, "C"}, {"320", "SW37", 1, "G"},
      {"340", "SW22", 2, "C"}, {"340", "SW37", 1, "M"}, {"341", "SW22", 2, "C"},
      {"341", "SW37", 1, "M"}, {"360", "SW22", 2, "C"}, {"360", "SW30", 3, "P"},
      {"361", "SW22", 2, "C"}, {"361", "SW30", 3, "P"}, {"362", "SW22", 2, "C"},
      {"362", "SW30", 2, "P"},
  };
  for (const Entry& e : entries) {
    const CMessage* def = categories->getMessageDef("SWIFTC3", e.type, "", "", error_);
    ASSERT_NE(def, nullptr) << e.type << ": " << error_;
    const CMessageIndex* found = def->indexList()->elementWithKey({e.position, e.name});
    ASSERT_NE(found, nullptr) << e.type << " " << e.name << " " << e.position;
    // An empty list of sequence numbers: the field stands at the top level and does not repeat.
    EXPECT_EQ(found->getRSNumbers().numberOfElements(), 0u) << e.type << " " << e.name;
    // Two different positions meet here. e.position is the occurrence of the field name and part
    // of the key, while found->position() is the place of the entry in the message list. For the
    // 320 row the key is the third SW22, wherever that stands in the layout.
    const CMessageMessageField* field =
        def->messageList()->elementAtPosition(found->position())->messageField();
    ASSERT_NE(field, nullptr) << e.type << " " << e.name;
    // The whole option list is compared, so a further letter allowed at that place would fail the
    // test as surely as a missing one.
    EXPECT_EQ(field->optionList(), e.option) << e.type << " " << e.name << " " << e.position;
  }
}

// Every message has its default screen layout: one unconditional message screen identifier whose
// entries follow the message layout, so that a repeatable sequence's brackets stand at the same
// positions; loading it has found a screen of that layout id on every field definition.
TEST_F(SampleTablesTest, EveryMessageHasItsDefaultScreenLayout) {
  ASSERT_EQ(charsetsLoaded_, 1) << error_;
  rules_.setFieldCategory("SWIFTF");
  ASSERT_EQ(theFieldCategories->loadTable("SWIFTF", error_, rules_), 1) << error_;
  rules_.setApplication("SWIFTFIN");
  const struct {
    const char* category;
    const char* type;
    // Sequence numbers need not rise with their place in the layout: in 103, sequence 2 opens
    // before sequence 1. ACK has none, so its list is empty.
    std::vector<int> rs; // the repeatable sequences in layout order
  } messages[] = {{"SWIFTC1", "103", {2, 1}},
                  {"SWIFTC9", "940", {1, 2}},
                  {"SWIFTC3", "361", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
                  {"SWIFTSRV", "ACK", {}}};
  for (const auto& [category, type, rs] : messages) {
    // Every category gets a list of its own, while the field catalogue loaded above serves all
    // four.
    CMessageCategoryList* categories = new CMessageCategoryList;
    ASSERT_EQ(categories->loadTable(category, error_, rules_), 1) << error_;
    const CMessage* def = categories->getMessageDef(category, type, "", "", error_);
    ASSERT_NE(def, nullptr) << type << ": " << error_;
    EXPECT_EQ(def->defaultLayout(), "SCREEN");
    const CScreenIdList* ids = def->screenIdList();
    ASSERT_NE(ids, nullptr);
    ASSERT_EQ(ids->count(), 1);
    const CScreenId& id = *ids->elementAtPosition(1);
    EXPECT_EQ(id.layoutId(), "SCREEN");
    EXPECT_EQ(id.sortingCode(), "");
    const CMessageControlList* screen = id.messageScreenList();
    ASSERT_NE(screen, nullptr) << type;
    const CMessageControlList* layout = def->messageList();
    // Has to be fatal: the loop below uses one index for both lists, and with unequal counts it
    // would compare entries that do not belong together or run past the end of the shorter list.
    ASSERT_EQ(screen->count(), layout->count()) << type;
    std::vector<int> numbers;
    for (int i = 1; i <= layout->count(); ++i) {
      int tag = layout->elementAtPosition(i)->tag();
      // Translates the tag of a layout entry into the screen tag that must stand at the same
      // place. The last branch takes every remaining tag as the end of a sequence, so a new kind
      // of layout entry needs a branch of its own here.
      int expected = tag == messageFieldTag           ? screenFieldTag
                     : tag == messageBeginRSTag       ? screenBeginRSTag
                     : tag == messageEndRSTag         ? screenEndRSTag
                     : tag == messageBeginSequenceTag ? screenBeginSequenceTag
                                                      : screenEndSequenceTag;
      EXPECT_EQ(screen->elementAtPosition(i)->tag(), expected) << type << " entry " << i;
      if (expected == screenBeginRSTag) {
        const CMessageScreenBeginRS* begin = screen->elementAtPosition(i)->screenBeginRS();
        // position() gives the number of the sequence here, while endIndex() is a place in the
        // screen list. The next check follows that index and must land on a closing bracket.
        numbers.push_back(begin->position());
        EXPECT_EQ(screen->elementAtPosition(begin->endIndex())->tag(), screenEndRSTag);
      }
    }
    EXPECT_EQ(numbers, rs) << type;
  }
}

// A code word subfield is chosen from a list of its table's words.
TEST_F(SampleTablesTest, ACodeWordSubfieldIsAListOfItsWords) {
  ASSERT_EQ(charsetsLoaded_, 1) << error_;
  rules_.setFieldCategory("SWIFTF");
  ASSERT_EQ(theFieldCategories->loadTable("SWIFTF", error_, rules_), 1) << error_;
  DFieldKey key;
  key.fieldName = "SW23";
  key.option = "B";
  const CField* sw23b = theFieldCategories->getFieldDef(rules_, "SWIFTF", key.view());
  ASSERT_NE(sw23b, nullptr);
  const CScreenIdList* ids = sw23b->screenIdList();
  ASSERT_NE(ids, nullptr);
  const CFieldScreenList* controls = ids->elementAtPosition(1)->fieldScreenList();
  ASSERT_NE(controls, nullptr);
  // The list box is searched for by its kind, 3, since the field's screen may hold other controls.
  // If there were several, the last would be kept.
  const CFieldScreenListBox* list = nullptr;
  for (int i = 1; i <= controls->count(); ++i)
    if (controls->elementAtPosition(i)->kind() == 3)
      list = controls->elementAtPosition(i)->fieldScreenListBox();
  ASSERT_NE(list, nullptr);
  // The list box must point back to the subfield it fills: the first subfield of the first data
  // area.
  EXPECT_EQ(list->dataArea(), 1);
  EXPECT_EQ(list->subfield(), 1);
  const CBufferPairList* words = list->values();
  ASSERT_NE(words, nullptr);
  ASSERT_EQ(words->count(), 5);
  // In each pair, string1 is the code word and string2 its description. The first pair must be
  // CRED, so the order of the words is checked too.
  EXPECT_EQ(words->elementAtPosition(1)->string1(), "CRED");
  EXPECT_EQ(words->elementAtPosition(1)->string2(), "Credit transfer");
}

// The data tree of one data area for the subfield network rules: values by subfield number.
class SubfieldValues : public NetMappingServices {
public:
  // The key is the subfield number as text. A number with no entry stands for a subfield that is
  // absent.
  std::map<std::string, std::string> values;

  // An absent subfield is no error: the report is marked not present, data is emptied, and the
  // result is 1 with status 0, just as for a value that was found.
  int read(int& status, const KytAPIFieldReference& reference,
           KytAPIMessageManipulationReport& report, HString& data) override {
    auto found = values.find(reference.subfield().std());
    report.setSubfieldPresent(found != values.end());
    data = found == values.end() ? HString() : HString(found->second);
    status = 0;
    return 1;
  }
  int write(int& status, const KytAPIFieldReference& reference, KytAPIMessageManipulationReport&,
            const HString& data) override {
    // Writing a subfield again replaces its earlier value.
    values[reference.subfield().std()] = data.std();
    status = 0;
    return 1;
  }
  int edit(int, const HString&, int, HString&, const KytAPIFieldReference&, HString&) override {
    return 1;
  }
  // Returns 0 where the other services return 1: the line has to be split by the separations in
  // the rules themselves, without the help of an exit.
  int separate(int, const HString&, const HString&, const HString&, int&, int&,
               HString& text) override {
    text = "no separation exit here";
    return 0;
  }
};

// mapToNet requires a lookup for subfield rules. This one answers null to every request, so the
// text can come only from the rules called directly.
class NoSubfieldNets : public SubfieldNetLookup {
public:
  const CSubfieldNet* subfieldNet(const HString&, int) const override { return nullptr; }
};

// The first line of field 61 read into its subfields by the network rules the compiler wrote, and
// written back as it was: a two-letter reversal mark apart from a funds code letter, an entry
// date and a funds code found by their characters, the amount ending where its digits do.
TEST_F(SampleTablesTest, StatementLineSubfieldsAreFoundBySeparations) {
  ASSERT_EQ(charsetsLoaded_, 1) << error_;
  rules_.setFieldCategory("SWIFTF");
  ASSERT_EQ(theFieldCategories->loadTable("SWIFTF", error_, rules_), 1) << error_;
  DFieldKey key;
  key.fieldName = "SW61";
  const CField* sw61 = theFieldCategories->getFieldDef(rules_, "SWIFTF", key.view());
  ASSERT_NE(sw61, nullptr) << error_;
  const CSubfieldList* subfields = sw61->dataAreaList()->elementAtPosition(1)->subfieldList();
  ASSERT_EQ(subfields->count(), 9);
  // Holds the rules in subfield order, so index i belongs to subfield i + 1 in both loops below.
  std::vector<const CSubfieldNet*> nets;
  for (int i = 1; i <= subfields->count(); ++i) {
    const CNetworkId* id =
        subfields->elementAtPosition(i)->networkIdList()->elementWithKey("SWIFT");
    ASSERT_NE(id, nullptr) << "subfield " << i;
    ASSERT_NE(id->subfieldNet(), nullptr) << "subfield " << i;
    nets.push_back(id->subfieldNet());
  }
  struct Case {
    const char* line;
    std::map<std::string, std::string> values; // value date, entry date, mark, funds code, ...
  } cases[] = {
      {"0211011102DR800,NSTONONREF//55555",
       {{"1", "021101"},
        {"2", "1102"},
        {"3", "D"},
        {"4", "R"},
        {"5", "800,"},
        {"6", "N"},
        {"7", "STO"},
        {"8", "NONREF"},
        {"9", "55555"}}},
      {"0709040904RCR204,88NRTINONREF",
       {{"1", "070904"},
        {"2", "0904"},
        {"3", "RC"},
        {"4", "R"},
        {"5", "204,88"},
        {"6", "N"},
        {"7", "RTI"},
        {"8", "NONREF"}}},
      {"100722D25,03NTRFNONREF",
       {{"1", "100722"}, {"3", "D"}, {"5", "25,03"}, {"6", "N"}, {"7", "TRF"}, {"8", "NONREF"}}},
      {"160130RD12,5FMSC1234//B2",
       {{"1", "160130"},
        {"3", "RD"},
        {"5", "12,5"},
        {"6", "F"},
        {"7", "MSC"},
        {"8", "1234"},
        {"9", "B2"}}},
  };
  NoSubfieldNets noNets;
  const HString swift("SWIFT"), none{};
  for (const Case& c : cases) {
    SubfieldValues tree;
    HString line(c.line);
    // The cursor is shared by all the rules: each one starts where the one before it stopped, so
    // they must run in subfield order. It counts from 1, and a rule can end the loop early through
    // stop.
    int cursor = 1, stop = 0, dataFound = 0, emptySubfield = 0;
    for (std::size_t i = 0; i < nets.size() && !stop; ++i) {
      KytAPIFieldReference reference;
      reference.setName("SW61");
      reference.setPosition(1);
      reference.setDataArea(1);
      reference.setSubfield(HString(std::to_string(i + 1)));
      HString error;
      ASSERT_EQ(nets[i]->mapFromNet(MappingContext{swift, tree, none, error}, line, cursor,
                                    reference, 0, none, none, stop, 0, dataFound, emptySubfield),
                1)
          << c.line << " subfield " << i + 1 << ": " << error;
    }
    // One past the last character means that the whole line was consumed. The first line has 33
    // characters, so the cursor must end at 34.
    EXPECT_EQ(cursor, static_cast<int>(line.length()) + 1) << c.line;
    std::map<std::string, std::string> stored;
    // A rule may store an empty value for a subfield that is not there. Such entries are dropped,
    // so that empty and absent compare as equal.
    for (const auto& [n, v] : tree.values)
      if (!v.empty()) stored[n] = v;
    EXPECT_EQ(stored, c.values) << c.line;

    // The highest subfield that holds a value, which mapToNet is told: 8 for the third line, which
    // has no subfield 9. The keys are text, so they are compared as numbers.
    int last = 0;
    for (const auto& [n, v] : stored) last = std::max(last, std::stoi(n));
    // The rules append to this one text in turn, so the order of the subfields is the order of the
    // line.
    HString text;
    HSequence<int> omitted;
    for (std::size_t i = 0; i < nets.size(); ++i) {
      KytAPIFieldReference reference;
      reference.setName("SW61");
      reference.setPosition(1);
      reference.setDataArea(1);
      reference.setSubfield(HString(std::to_string(i + 1)));
      HString error;
      ASSERT_EQ(nets[i]->mapToNet(MappingContext{swift, tree, none, error}, text, reference, 0,
                                  last, none, none, noNets, omitted),
                1)
          << c.line << " subfield " << i + 1 << ": " << error;
    }
    // Writing back must restore the line exactly, with // before subfield 9 where there is one and
    // nothing in its place where there is none.
    EXPECT_EQ(text, line);
  }
}

} // namespace

namespace {

// Every subfield of every definition in the sample field catalogue names its fault with a text
// of the sample error group: none of them falls back to the generic text.
TEST_F(SampleTablesTest, EverySubfieldOfTheCatalogueNamesItsFault) {
  ASSERT_EQ(charsetsLoaded_, 1) << error_;
  rules_.setFieldCategory("SWIFTF");
  ASSERT_EQ(theFieldCategories->loadTable("SWIFTF", error_, rules_), 1) << error_;
  const char* source = std::getenv("KYT_TEST_SOURCE_DIR");
  std::string file =
      (std::filesystem::path(source ? source : ".") / "sample/tables/fields.yaml").string();
  int subfields = 0;
  // The source is read again to learn which definitions exist, and each is then looked up in the
  // loaded table. A field added to fields.yaml is therefore covered without a change here.
  for (const SourceDocument& d : loadSources({file}))
    for (const SourceValue& f : SourceValue(d.file, d.root)["fields"].items()) {
      DFieldKey key;
      key.fieldName = f["name"].text();
      // A field without an option in the source is looked up with the empty option.
      key.option = f.textOr("option", "");
      const CField* field = theFieldCategories->getFieldDef(rules_, "SWIFTF", key.view());
      ASSERT_NE(field, nullptr) << key.fieldName.std() << key.option.std();
      for (int a = 1; a <= field->dataAreaList()->count(); ++a) {
        const CSubfieldList* list = field->dataAreaList()->elementAtPosition(a)->subfieldList();
        // A data area may come without a subfield list, and the loop then does not run. The total
        // is counted in the loop header, so it grows only for subfields that were checked.
        for (int s = 1; list && s <= list->count(); ++s, ++subfields) {
          const CSubfield* sub = list->elementAtPosition(s);
          EXPECT_EQ(sub->overrideErrorFile(), "kytsampl")
              << key.fieldName.std() << key.option.std() << " " << a << "/" << s;
          EXPECT_GE(sub->overrideErrorNumber(), 8001)
              << key.fieldName.std() << key.option.std() << " " << a << "/" << s;
        }
      }
    }
  // Keeps the test from passing on nothing: if the catalogue or its lists came back empty, the
  // loops above would check nothing and report no failure.
  EXPECT_GT(subfields, 100);
}

} // namespace
