// Determination tables: loading ".DMT" files named by the category list record, their header
// checks and texts, rules by exit and by instruction program, and the run that takes the first
// outcome other than "not applicable".
#include "DeterminationFixture.h"

#include <kytdefs/MessageDetermination.h>

#include <kytcheck/CheckContext.h>
#include <kytcheck/CheckMessageAccess.h>

#include <kytprim/Literals.h>

#include <testkit/TempDir.h>

#include <fstream>

namespace {

using namespace det;

// The first block is 29 characters long, so "{2:I" starts at 30 and the message type stands at 34
// to 36. The cuts in inputRule rely on these positions; changing the length of the first block
// breaks them.
const HString mt103 = "{1:F01BANKBEBBAXXX0000000000}{2:I103BANKDEFFXXXXN}{4:\r\n:20:REF-0001\r\n-}";
const HString mt202out =
    "{1:F01BANKBEBBAXXX0000000000}{2:O2021200240115BANKDEFFXXXX00000000002401151200N}{4:\r\n-}";

// Category "SWIFTC" and the type cut from the application header; the rule does not apply to an
// output message.
RuleRecordBuilder inputRule(const HString& description = "Input") {
  // The expressions are category, type, version and release, and they use results that the program
  // makes, so they are evaluated after it has run. Item kind 0 is constant text and kind 1 the
  // result with that id. For mt103 the scan gives 0 and the program goes on, T is "103" and T1 is
  // "1", which makes the category "SWIFTC1".
  return byInstruction(description, dataString({{0, "SWIFTC"}, {1, "T1"}}), dataString({{1, "T"}}),
                       dataString({}), dataString({}),
                       program({scan("O", 1, "", at(1), "{2:O"), ifScan("O", 1, at(0), 1, 0),
                                cut("T", 34, 36), cut("T1", 34, 34)}));
}
RuleRecordBuilder outputRule() {
  // This rule finds the type relative to the scan and not at fixed positions. In mt202out "{2:O"
  // is at 30, so T is cut from 30 + 4 to 30 + 6 and gives "202". If the scan finds nothing, O is 0
  // and the rule does not apply.
  return byInstruction("Output", dataString({{0, "SWIFTO"}}), dataString({{1, "T"}}),
                       dataString({{0, "V"}}), dataString({{0, "R"}}),
                       program({scan("O", 1, "", at(1), "{2:O"), ifScan("O", 0, at(0), 1, 0),
                                data("T", 1, "", position({{1, "O"}, {0, "4"}, {2, "+"}}),
                                     position({{1, "O"}, {0, "6"}, {2, "+"}}))}));
}

// The text with the first occurrence of from changed to to.
HString replaced(const HString& text, const std::string& from, const std::string& to) {
  // The text to change must occur: find would otherwise return npos and replace would throw
  // std::out_of_range. A case therefore cannot run with an unchanged table by mistake.
  std::string s = text.std();
  return HString(s.replace(s.find(from), from.size(), to));
}

class TableTest : public ArenaTest {
protected:
  // A table is the first line of its file. The words after the line end would spoil the record if
  // reading went on, and binary mode keeps the bytes as they were built on every platform.
  void writeTable(const std::string& name, const HString& text) {
    std::ofstream(dir_.file(name + ".DMT"), std::ios::binary) << text.std() << "\nnot read";
  }
  // Level 11 is the highest format level that loading accepts; TablesRefused passes 12 to go
  // beyond it.
  HString table(const std::vector<RuleRecordBuilder>& rules, int level = 11) {
    return testkit::tableText(5, "T2024010101A", rules, level);
  }
  // The record holds a number, the code 015, the count of names and the names themselves. Reading
  // it loads the tables in that order, so a null result can come from the record or from any table
  // it names.
  CMessageDeterminationCategoryList* load(const std::vector<HString>& names) {
    RuleRecordBuilder record;
    record.integer(0).code("015").integer(static_cast<int>(names.size()));
    for (const HString& n : names) record.text(n);
    return read<CMessageDeterminationCategoryList>(record);
  }
  // Both outputs are cleared first, because tests call this several times and check that a run in
  // which no rule applies leaves the category empty.
  int determine(const CMessageDeterminationCategoryList& list, const HString& text) {
    id_ = DeterminedMessageId();
    runError_ = HString();
    return list.determineMessageId({CheckMessageAccess::none()}, text, id_, runError_);
  }

  // The directory has to be declared before rules_, which takes its path: members are initialised
  // in the order of their declaration.
  testkit::TempDir dir_;
  DClientRules rules_{HString(dir_.path().string()),
                      nullptr,
                      nullptr,
                      &exitReport_,
                      &unused_,
                      &unused_,
                      &unused_,
                      &unused_,
                      &unused_,
                      &unused_,
                      nullptr};
  DeterminedMessageId id_;
  HString runError_;

  // This hides the read of the base class so that extractData gets the rules_ of this fixture,
  // with the table directory in it. Reading starts at position 1. Null means refused, with the
  // reason in error_ where there is one; a wrong record code leaves it empty.
  template <class T>
  T* read(const HString& record) {
    text_ = record;
    auto* object = new T;
    int position = 1;
    error_ = HString();
    return object->extractData(text_, position, error_, rules_) ? object : nullptr;
  }
};

TEST_F(TableTest, TableWithAnExitRule) {
  writeTable("DETERMIN", table({byExit(1, 1), byExit(7, 1, {"control"})}));
  CMessageDeterminationCategoryList* list = load({"DETERMIN"});
  ASSERT_NE(list, nullptr) << error_.std();
  // The key joins the number 5, the file name without its ending and the table identifier from the
  // header.
  EXPECT_EQ(rules_.loadedTables().count("5DETERMINT2024010101A"), 1u);
  // Two rules with exit 1 report it once.
  ASSERT_EQ(exitReport_.numberOfElements(), 1u);
  EXPECT_EQ(exitReport_.elementAtPosition(1).key1(), getLiteral(390));
  // The exit number is reported as five digits with leading zeros.
  EXPECT_EQ(exitReport_.elementAtPosition(1).key2(), "00001");
  const CMessageDeterminationList* rules = list->elementAtPosition(1)->messageDeterminationList();
  const CMessageDeterminationPointer* second = rules->elementAtPosition(2);
  ASSERT_NE(second->messageDeterminationByUserExit(), nullptr);
  // Every control line gets its own line end, so the single line "control" comes back with "\r\n"
  // behind it.
  EXPECT_EQ(second->messageDeterminationByUserExit()->exitControlData(), "control\r\n");

  EXPECT_EQ(determine(*list, mt103), 1);
  EXPECT_EQ(id_.category, "SWIFTC1");
  EXPECT_EQ(id_.messageType, "103");
  EXPECT_EQ(id_.version, "");
  EXPECT_EQ(id_.release, "");
  // The outcome is 2 when no rule applies, and the id stays as determine cleared it.
  EXPECT_EQ(determine(*list, "{1:F01BANK}{2:I103}"), 2);
  EXPECT_EQ(id_.category, "");
}

TEST_F(TableTest, TableWithInstructionPrograms) {
  // The order matters, since rules are tried from first to last. The exit rule is never reached
  // for the two texts used here, because one of the programs decides each of them.
  writeTable("PROGRAMS", table({inputRule(), outputRule(), byExit(1, 1)}));
  CMessageDeterminationCategoryList* list = load({"PROGRAMS"});
  ASSERT_NE(list, nullptr) << error_.std();

  EXPECT_EQ(determine(*list, mt103), 1) << runError_.std();
  EXPECT_EQ(id_.category, "SWIFTC1");
  EXPECT_EQ(id_.messageType, "103");
  EXPECT_EQ(id_.version, "");

  // The first rule does not apply; the second does.
  EXPECT_EQ(determine(*list, mt202out), 1) << runError_.std();
  EXPECT_EQ(id_.category, "SWIFTO");
  EXPECT_EQ(id_.messageType, "202");
  EXPECT_EQ(id_.version, "V");
  EXPECT_EQ(id_.release, "R");
}

TEST_F(TableTest, RulesShareIdenticalExpressions) {
  writeTable("SHARED", table({inputRule("One"), inputRule("Two")}));
  CMessageDeterminationCategoryList* list = load({"SHARED"});
  ASSERT_NE(list, nullptr) << error_.std();
  const CMessageDeterminationList* rules = list->elementAtPosition(1)->messageDeterminationList();
  const CMessageDeterminationByInstruction* one =
      rules->elementAtPosition(1)->messageDeterminationByInstruction();
  const CMessageDeterminationByInstruction* two =
      rules->elementAtPosition(2)->messageDeterminationByInstruction();
  ASSERT_TRUE(one && two);
  // The comparison is of pointers: equal expression records become one object, across rules and
  // also within a rule, where version and release are both empty. Instruction lists are built per
  // rule even when their records are equal.
  EXPECT_EQ(one->categoryExpression(), two->categoryExpression());
  EXPECT_EQ(one->versionExpression(), one->releaseExpression());
  EXPECT_NE(one->instructionList(), two->instructionList());
  EXPECT_EQ(two->description(), "Two");
}

TEST_F(TableTest, FirstOutcomeOtherThanNotApplicableDecides) {
  // A program that ends and then fails in its release expression.
  RuleRecordBuilder failing =
      byInstruction("Broken", dataString({{0, "CAT"}}), dataString({{0, "T"}}),
                    dataString({{0, "V"}}), dataString({{1, "nothing"}}), program({}));
  // The four tables cover every way a table can end for mt103: EMPTY has nothing to try, NEVER
  // holds a rule for output messages only, EXIT decides and BROKEN fails.
  writeTable("EMPTY", table({}));
  writeTable("NEVER", table({outputRule()}));
  writeTable("EXIT", table({byExit(1, 1)}));
  writeTable("BROKEN", table({failing}));

  struct Case {
    const char* name;
    std::vector<HString> tables;
    int outcome;
    const char* category;
  };
  // Outcome 2 moves on to the next table, while 1 and 0 both end the run. The last two cases use
  // the same tables in both orders: BROKEN is not reached behind EXIT, and EXIT does not make up
  // for a failure in BROKEN.
  const Case cases[] = {
      {"no tables", {}, 2, ""},
      {"a table without rules", {"EMPTY"}, 2, ""},
      {"rules that do not apply", {"EMPTY", "NEVER"}, 2, ""},
      {"a later table decides", {"NEVER", "EXIT"}, 1, "SWIFTC1"},
      {"the first deciding table ends the run", {"EXIT", "BROKEN"}, 1, "SWIFTC1"},
      {"an error ends the run with what was built", {"BROKEN", "EXIT"}, 0, "CAT"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CMessageDeterminationCategoryList* list = load(c.tables);
    ASSERT_NE(list, nullptr) << error_.std();
    EXPECT_EQ(determine(*list, mt103), c.outcome);
    EXPECT_EQ(id_.category, c.category);
  }
  CMessageDeterminationCategoryList* broken = load({"BROKEN"});
  ASSERT_NE(broken, nullptr);
  // The id is filled in the order category, type, version, release. The release expression names a
  // result that the empty program never made, so the three values before it are already in place
  // when the run fails.
  EXPECT_EQ(determine(*broken, mt103), 0);
  EXPECT_EQ(id_.messageType, "T");
  EXPECT_EQ(id_.version, "V");
  EXPECT_TRUE(runError_.startsWith("KYT2215E")) << runError_.std();
}

// The rule's description is made only when a text needs it: the error names the rule that
// failed, not one tried before it.
TEST_F(TableTest, ErrorsNameTheRuleThatFailed) {
  RuleRecordBuilder failingProgram =
      byInstruction("Cutting", dataString({{0, "CAT"}}), dataString({}), dataString({}),
                    dataString({}), program({cut("T", 0, 3)}));
  RuleRecordBuilder failingExpression =
      byInstruction("Broken", dataString({{0, "CAT"}}), dataString({{1, "nothing"}}),
                    dataString({}), dataString({}), program({}));
  // Both tables begin with a rule that does not apply to mt103. Its description "Output" must not
  // turn up in the error text, which it would if the name of the first rule tried were kept.
  writeTable("PROGRAM", table({outputRule(), failingProgram}));
  writeTable("EXPRESSION", table({outputRule(), failingExpression}));
  struct Case {
    const char* table;
    const char* error;
    const char* rule;
  };
  const Case cases[] = {{"PROGRAM", "KYT2218E", "Cutting"}, {"EXPRESSION", "KYT2215E", "Broken"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.table);
    CMessageDeterminationCategoryList* list = load({c.table});
    ASSERT_NE(list, nullptr) << error_.std();
    EXPECT_EQ(determine(*list, mt103), 0);
    EXPECT_TRUE(runError_.startsWith(c.error)) << runError_.std();
    EXPECT_TRUE(runError_.includes(c.rule)) << runError_.std();
    EXPECT_FALSE(runError_.includes("Output")) << runError_.std();
  }
}

TEST_F(TableTest, TablesRefused) {
  const HString good = table({byExit(1, 1)});
  struct Case {
    const char* name;
    const char* tableName;
    HString text; // written unless empty
    const char* error;
    // The table is entered in loadedTables once its marker and format level are accepted and
    // before the table code is checked. It stays there when a later part is refused, so 1 means
    // that the header got that far.
    bool entryRecorded;
  };
  // The marker is 26 characters long, so the text from 27 on is kept and only the last letter of
  // the marker differs. The case MISSING has an empty text, which means no file is written. The
  // change from "59000001" to "58900001" turns rule code 590 into 589 and leaves the digits behind
  // it alone.
  const Case cases[] = {
      {"missing file", "MISSING", "", "KYT9281E", false},
      {"wrong marker", "MARKER", HString("Zanto_MessageDeterminatioX") + good.subString(27),
       "KYT9255E", false},
      {"format level 12", "LEVEL", table({byExit(1, 1)}, 12), "KYT9178E", false},
      {"wrong table code", "CODE", replaced(good, "591", "592"), "KYT9255E", true},
      {"a line ending inside the header", "SHORT", "Zanto_MessageDetermination00011T20", "KYT9255E",
       true},
      {"a line ending inside the marker", "SHORTER", "Zanto_Message", "KYT9255E", false},
      {"wrong rule code", "RULE", replaced(good, "59000001", "58900001"), "KYT9255E", true},
      {"a program refused", "PROGRAM",
       table({byInstruction("R", dataString({}), dataString({}), dataString({}), dataString({}),
                            program({ifScan("S", 0, at(0), 0, 5)}))}),
       "KYT9255E", true},
      {"an expression refused", "EXPR",
       table({byInstruction("R", RuleRecordBuilder("594").integer(0), dataString({}),
                            dataString({}), dataString({}), program({}))}),
       "KYT9255E", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (!c.text.isEmpty()) writeTable(c.tableName, c.text);
    // The cases share one rules_, so entries of earlier cases would otherwise be counted in the
    // size checked below.
    rules_.loadedTables().clear();
    EXPECT_EQ(load({c.tableName}), nullptr);
    EXPECT_TRUE(error_.startsWith(c.error)) << error_.std();
    EXPECT_TRUE(error_.includes(c.tableName)) << error_.std();
    EXPECT_EQ(rules_.loadedTables().size(), c.entryRecorded ? 1u : 0u);
  }
  writeTable("LEVEL", table({byExit(1, 1)}, 12));
  EXPECT_EQ(load({"LEVEL"}), nullptr);
  // The text names the file with its ending and the highest level that is accepted, not the level
  // found in the table.
  EXPECT_EQ(error_, getErrorMessage("kytmtg", 9178, {"LEVEL.DMT", "11"}));
}

TEST_F(TableTest, TableNamesAreFileNamesOfTheTableDirectory) {
  std::filesystem::create_directory(dir_.path() / "sub");
  // The file exists and holds a good table, so "sub/INNER" is refused for the separator in its
  // name. The error is the one a missing file gives.
  std::ofstream(dir_.file("sub/INNER.DMT")) << table({byExit(1, 1)}).std() << "\n";
  for (const char* name : {"sub/INNER", "../INNER", ".."}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(load({name}), nullptr);
    EXPECT_TRUE(error_.startsWith("KYT9281E")) << error_.std();
  }
}

TEST_F(TableTest, CategoryListRecordRefused) {
  EXPECT_EQ(read<CMessageDeterminationCategoryList>(
                RuleRecordBuilder().integer(0).code("016").integer(0)),
            nullptr);
  // A wrong code is refused without a text, so a caller cannot rely on error_ alone and has to
  // test the pointer.
  EXPECT_TRUE(error_.isEmpty());
  // A table that fails stops the record; tables named after it are not read.
  writeTable("EXIT", table({byExit(1, 1)}));
  EXPECT_EQ(load({"MISSING", "EXIT"}), nullptr);
  EXPECT_EQ(rules_.loadedTables().size(), 0u);
}

} // namespace
