// Code word tables read once per category with the loading context's texts, the unused and usage
// reports, and the code word check over the whole value, a part of it, or a code word within it.
#include "CheckFixture.h"
#include "CodeWordFixture.h"

#include <kytcheck/CheckCodeWord.h>
#include <kytcheck/CheckMessages.h>
#include <kytcheck/CodeWordTable.h>

#include <kytprim/TableFile.h>

#include <testkit/TempDir.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

// Builds the line a report holds for a table: category in the first key, table in the second. The
// tests compare through contains(), so the keys must be set in the same order as the reports use.
DSortedData reportLine(const HString& category, const HString& table) {
  DSortedData line(0);
  line.setKey1(category);
  line.setKey2(table);
  return line;
}

// Looks up the expected text with the number and inserts the code under test should use, so a
// wrong insert or a wrong insert order fails a test as well as a wrong number.
HString tableMessage(int number, const std::vector<HString>& inserts) {
  return getErrorMessage("kytmtg", number, inserts);
}

// Writes table files into a temporary directory and reads them through tableRules_, a loading
// context that gets this directory as its first argument. codeWords_ registers its category list
// with the same context, so tables loaded by load() and tables needed by a check record are found
// in one list. Errors come back in error_, which the helpers clear before they call the code under
// test.
class CodeWordTest : public CheckTest {
protected:
  // The name is given with its ".CDT" ending, whereas load() takes the category without it. The
  // temporary stream is closed at the end of the statement, so the file is complete before a load
  // opens it.
  void writeTable(const std::string& name, const HString& text) {
    std::ofstream(tables_.file(name), std::ios::binary) << text.std() << "\n";
  }
  // Loads as a check does: the context names the category first.
  int load(const HString& category) {
    error_ = HString();
    tableRules_.setCodeWordCategory(category);
    return codeWords_.list().loadTable(category, error_, tableRules_);
  }
  // Gives null with error_ set when the category has no such table. A successful call also moves
  // the table's line from the unused report to the usage report, which the tests count on.
  const CBufferPairList* lookUp(const HString& category, const HString& table) {
    error_ = HString();
    return codeWords_.list().getCodeWordTableDef(error_, tableRules_, category, table);
  }
  // Null and an empty list both give an empty vector, so a test that must tell them apart has to
  // look at the pointer too. An empty text leaves the sign at the end, as in "CAT01=".
  static std::vector<std::string> words(const CBufferPairList* list) {
    std::vector<std::string> out;
    if (list)
      for (const CBufferPair& pair : *list)
        out.push_back(pair.string1().std() + "=" + pair.string2().std());
    return out;
  }
  // A list of one code word check read with the table directory's context; null when it fails.
  const CCheckPointer* readCodeWordCheck(const Common& common, const std::string& category,
                                         const std::string& table) {
    texts_.push_back(checkListRecord({kindRecord("124", common).text(category).text(table)}));
    // The returned check is reached through this list, so the list is not deleted here.
    auto* list = new CCheckList;
    int position = 1;
    error_ = HString();
    // Reading the record also loads the category and looks the table up, so this fails for a
    // missing file or table too.
    if (!list->extractData(texts_.back(), position, error_, tableRules_)) return nullptr;
    return list->count() == 1 ? list->elementAtPosition(1) : nullptr;
  }

  testkit::TempDir tables_;
  DSortedDataList usage_, unused_;
  DClientRules tableRules_{HString(tables_.path().string()),
                           nullptr,
                           nullptr,
                           &exitReport_,
                           &overrideReport_,
                           &usage_,
                           &fieldUnusedReport_,
                           &unused_,
                           &defaultUnusedReport_,
                           &characterSetUnusedReport_,
                           nullptr};
  // Stands last because it registers its list with tableRules_ when built and withdraws it when
  // destroyed. As the last member it is destroyed first, while the context still exists.
  CodeWordCategories codeWords_{&tableRules_};
};

// Follows three tables of one file from loading to lookup. CHARGES and SAME hold equal words under
// different names, which the comparison of list pointers further down relies on.
TEST_F(CodeWordTest, CategoryIsReadOnceAndTablesMoveFromUnusedToUsage) {
  writeTable("CODES.CDT",
             codeWordFile({codeWordTable("CHARGES", {{"BEN", "Beneficiary"}, {"OUR", "Ours"}}),
                           codeWordTable("EMPTY", {}),
                           codeWordTable("SAME", {{"BEN", "Beneficiary"}, {"OUR", "Ours"}})},
                          "STAMP0000042"));
  ASSERT_EQ(load("CODES"), 1) << error_;
  EXPECT_TRUE(
      tableRules_.loadedTables().count(loadedTableEntry(*tableKind(4), "CODES", "STAMP0000042")));
  for (const char* table : {"CHARGES", "EMPTY", "SAME"})
    EXPECT_TRUE(unused_.contains(reportLine("CODES", table)));

  // Loaded once: the file is not read again.
  std::filesystem::remove(tables_.file("CODES.CDT"));
  // With the file gone a second read would fail, so the 1 comes from the category already in the
  // list. The count rules out a duplicate.
  EXPECT_EQ(load("CODES"), 1);
  EXPECT_EQ(codeWords_.list().count(), 1);

  const CBufferPairList* charges = lookUp("CODES", "CHARGES");
  EXPECT_EQ(words(charges), (std::vector<std::string>{"BEN=Beneficiary", "OUR=Ours"}));
  EXPECT_FALSE(unused_.contains(reportLine("CODES", "CHARGES")));
  EXPECT_TRUE(usage_.contains(reportLine("CODES", "CHARGES")));
  // EMPTY has not been looked up yet, so its line must stay where it is: use is tracked by table,
  // not by category.
  EXPECT_TRUE(unused_.contains(reportLine("CODES", "EMPTY")));
  EXPECT_FALSE(usage_.contains(reportLine("CODES", "EMPTY")));
  // A table without words is still found and gives an empty list; null is kept for a table that
  // does not exist.
  ASSERT_NE(lookUp("CODES", "EMPTY"), nullptr);
  EXPECT_EQ(lookUp("CODES", "EMPTY")->count(), 0);

  // Identical lists are one object, also across the files of one load.
  EXPECT_EQ(lookUp("CODES", "SAME"), charges);
  writeTable("OTHER.CDT",
             codeWordFile({codeWordTable("COPY", {{"BEN", "Beneficiary"}, {"OUR", "Ours"}})}));
  ASSERT_EQ(load("OTHER"), 1) << error_;
  // The same object is reached from two categories, so a list must not be changed through one
  // table: the others that share it would change with it.
  EXPECT_EQ(lookUp("OTHER", "COPY"), charges);
}

// Looks up names that are absent in different ways: from an empty category, between A and C,
// behind C, and by letter case.
TEST_F(CodeWordTest, TableNotInItsCategoryIsNamedInTheLoadingContext) {
  writeTable("NONE.CDT", codeWordFile({}));
  writeTable("CODES.CDT",
             codeWordFile({codeWordTable("A", {{"X", "x"}}), codeWordTable("C", {{"Y", "y"}})}));
  struct Case {
    const char* name;
    const char* category;
    const char* table;
    const char* fieldCategory;
    const char* option;
    int number;
    std::vector<HString> inserts;
  };
  const Case cases[] = {
      {"empty category, message",
       "NONE",
       "A",
       "",
       "",
       kytmtg::codeWordTableMissingForMessage,
       {"FIN", "103", "A", "NONE"}},
      {"between two tables, field",
       "CODES",
       "B",
       "SWIFTF",
       "",
       kytmtg::codeWordTableMissingForField,
       {"SWIFTF", "59", "B", "CODES"}},
      {"after the last, field with option",
       "CODES",
       "D",
       "SWIFTF",
       "A",
       kytmtg::codeWordTableMissingForField,
       {"SWIFTF", "59 A", "D", "CODES"}},
      {"names differ in case",
       "CODES",
       "a",
       "",
       "",
       kytmtg::codeWordTableMissingForMessage,
       {"FIN", "103", "a", "CODES"}},
  };
  // These three stay set for the whole loop, so the message cases have a field name too. The field
  // category decides the text: when it is empty, message category and type are inserted, otherwise
  // the field category and the field. An option follows the field name after a blank, so "59" and
  // "A" give "59 A".
  tableRules_.setMessageCategory("FIN");
  tableRules_.setMessageType("103");
  tableRules_.setFieldName("59");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tableRules_.setFieldCategory(c.fieldCategory);
    tableRules_.setOption(c.option);
    ASSERT_EQ(load(c.category), 1) << error_;
    EXPECT_EQ(lookUp(c.category, c.table), nullptr);
    EXPECT_EQ(error_, tableMessage(c.number, c.inserts));
    EXPECT_TRUE(error_.startsWith("KYT" + std::to_string(c.number))) << error_;
  }
  // A lookup that fails must not count as a use.
  EXPECT_TRUE(usage_.isEmpty());
}

TEST_F(CodeWordTest, FileThatCannotBeReadLeavesTheCategoryUnloaded) {
  const HString good = codeWordFile({codeWordTable("A", {{"X", "x"}})}, "STAMP0000007");
  HString wrongCode = good;
  // Positions count from one. Characters 32 to 34 hold a record code, and the pieces around them
  // keep the rest in place. The last case below likewise overwrites the five-digit count at 35 to
  // 39: "00002" with one table behind it.
  wrongCode = good.subString(1, 31) + "192" + good.subString(35);
  // The replacement is as long as the 14 characters it covers, so everything from character 15 on
  // keeps its position.
  HString wrongMarker = "Zanto_CodeWorD" + good.subString(15);
  // loadedEntry tells how far the read got. A bad marker or format level leaves no entry among the
  // loaded tables. A bad code, record or count is found after the entry with the stamp was made,
  // and the entry stays although the load fails.
  struct Case {
    const char* name;
    const char* category;
    HString text; // empty: no file
    bool fieldContext;
    int number;
    bool loadedEntry;
  };
  const Case cases[] = {
      {"no file, message", "CODES", HString(), false, kytmtg::codeWordTableOpenForMessage, false},
      {"no file, field", "CODES", HString(), true, kytmtg::codeWordTableOpenForField, false},
      {"outside the table directory", "../CODES", good, false, kytmtg::codeWordTableOpenForMessage,
       false},
      {"wrong marker", "CODES", wrongMarker, false, kytmtg::codeWordTableFormatForMessage, false},
      {"wrong format level", "CODES",
       codeWordFile({codeWordTable("A", {{"X", "x"}})}, "STAMP0000007", 10), true,
       kytmtg::formatLevel, false},
      {"wrong table code", "CODES", wrongCode, true, kytmtg::codeWordTableFormatForField, true},
      {"table record not 190", "CODES",
       codeWordFile({testkit::RuleRecordBuilder("191").text("A").shared(codeWordList({}))},
                    "STAMP0000007"),
       false, kytmtg::codeWordTableFormatForMessage, true},
      {"code word list unreadable", "CODES",
       codeWordFile({testkit::RuleRecordBuilder("190").text("A").shared(
                        testkit::RuleRecordBuilder("019").integer(1).text("X"))},
                    "STAMP0000007"),
       true, kytmtg::codeWordTableFormatForField, true},
      {"fewer tables than counted", "CODES", good.subString(1, 34) + "00002" + good.subString(40),
       false, kytmtg::codeWordTableFormatForMessage, true},
  };
  tableRules_.setMessageCategory("FIN");
  tableRules_.setMessageType("103");
  tableRules_.setFieldName("59");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A case without text must not find the file of the case before it.
    std::filesystem::remove(tables_.file("CODES.CDT"));
    if (!c.text.isEmpty()) writeTable("CODES.CDT", c.text);
    tableRules_.setFieldCategory(c.fieldContext ? "SWIFTF" : "");
    // Entries outlive a failed load, so those of earlier cases are cleared to keep the count below
    // about this case alone.
    tableRules_.loadedTables().clear();
    EXPECT_EQ(load(c.category), 0);
    std::vector<HString> inserts;
    // This message is the same for message and field: it names the file with its ending and the
    // expected level 11, where the case wrote 10.
    if (c.number == kytmtg::formatLevel)
      inserts = {"CODES.CDT", "11"};
    else if (c.fieldContext)
      inserts = {"SWIFTF", "59", c.category};
    else
      inserts = {"FIN", "103", c.category};
    EXPECT_EQ(error_, tableMessage(c.number, inserts));
    EXPECT_TRUE(error_.startsWith("KYT" + std::to_string(c.number))) << error_;
    // A half-read category must not stay in the list, since the next load would then take it as
    // already loaded.
    EXPECT_EQ(codeWords_.list().count(), 0);
    EXPECT_EQ(
        tableRules_.loadedTables().count(loadedTableEntry(*tableKind(4), "CODES", "STAMP0000007")),
        c.loadedEntry ? 1u : 0u);
  }
  // Once the file is sound, the category loads.
  writeTable("CODES.CDT", good);
  EXPECT_EQ(load("CODES"), 1) << error_;
}

// Loads CAT21 down to CAT01, so a new category belongs in front of those already there. The
// leading zero makes text order agree with number order; without it "CAT10" would sort before
// "CAT2".
TEST_F(CodeWordTest, CategoriesStaySortedAndTheListGrows) {
  std::vector<std::string> names;
  for (int i = 21; i >= 1; --i)
    names.push_back("CAT" + std::string(i < 10 ? "0" : "") + std::to_string(i));
  for (const std::string& name : names) {
    writeTable(name + ".CDT", codeWordFile({codeWordTable("T", {{name, ""}})}));
    ASSERT_EQ(load(name), 1) << error_;
  }
  EXPECT_EQ(codeWords_.list().count(), 21);
  EXPECT_EQ(codeWords_.list().capacity(), 40);
  for (int i = 1; i <= 21; ++i) {
    SCOPED_TRACE(i);
    // names runs backwards, so position 1 is names[20], "CAT01", and position 21 is names[0],
    // "CAT21".
    const std::string name = names[std::size_t(21 - i)];
    EXPECT_EQ(codeWords_.list().elementAtPosition(i)->category(), HString(name));
    // The word in each table is its category's name, which shows that tables stay with their
    // categories while the list is sorted and grows.
    EXPECT_EQ(words(lookUp(HString(name), "T")), (std::vector<std::string>{name + "="}));
  }
}

TEST_F(CodeWordTest, SampleCodeWordTableLoads) {
  // Without this variable the test fails; it is not skipped.
  const char* build = std::getenv("KYT_TEST_BUILD_DIR");
  ASSERT_NE(build, nullptr) << "no build tree";
  std::filesystem::copy_file(std::filesystem::path(build) / "share/kyt/sample/TABLES/CODES.CDT",
                             tables_.path() / "CODES.CDT");
  ASSERT_EQ(load("CODES"), 1) << error_;
  EXPECT_EQ(words(lookUp("CODES", "CODE71A")),
            (std::vector<std::string>{"BEN=Beneficiary pays", "OUR=Ordering customer pays",
                                      "SHA=Shared"}));
  EXPECT_NE(lookUp("CODES", "CODE23E"), nullptr);
}

// Settings of a code word check with the id "CW", under which the tests ask for its result. Part 0
// takes the whole value, 1 the characters start to end, and 2 looks for a code word anywhere
// within it. Option 0 demands a code word, 1 forbids one, and another option does neither.
Common onData(int part, int kindOption, int start = 0, int end = 0) {
  Common c;
  c.id = "CW";
  c.source = CCheck::subfieldSource;
  c.part = part;
  c.kindOption = kindOption;
  c.start = start;
  c.end = end;
  return c;
}

TEST_F(CodeWordTest, CheckTestsTheValueAgainstTheTable) {
  writeTable(
      "CODES.CDT",
      codeWordFile({codeWordTable("CHARGES", {{"BEN", "Beneficiary"}, {"OUR", "Ours"}, {"X", "x"}}),
                    codeWordTable("EMPTYWORD", {{"", "nothing"}})}));
  struct Case {
    const char* name;
    const char* table;
    int part, kindOption, start, end;
    const char* data;
    int outcome;
    int number; // 0: holds
    std::vector<HString> inserts;
  };
  // For a whole value, white space at the end does not hide a code word: "OUR " is reported as
  // forbidden where OUR is, and as trailing white space otherwise. A part is compared as it
  // stands, so characters 1 to 2 of "X Y" are "X " and not X. The range 3 to 5 reaches beyond the
  // three characters of "//B" and matches nothing, so a demand fails and a ban holds.
  const Case cases[] = {
      {"code word", "CHARGES", 0, 0, 0, 0, "OUR", checkHolds, 0, {}},
      {"not a code word", "CHARGES", 0, 0, 0, 0, "SHA", checkFails, kytmp::codeWordUnknown, {}},
      {"letter case counts", "CHARGES", 0, 0, 0, 0, "our", checkFails, kytmp::codeWordUnknown, {}},
      {"empty value", "CHARGES", 0, 0, 0, 0, "", checkFails, kytmp::codeWordUnknown, {}},
      {"empty value, empty code word", "EMPTYWORD", 0, 0, 0, 0, "", checkHolds, 0, {}},
      {"code word and a blank",
       "CHARGES",
       0,
       0,
       0,
       0,
       "OUR ",
       checkFails,
       kytmp::trailingWhiteSpace,
       {}},
      {"code word and a tab",
       "CHARGES",
       0,
       0,
       0,
       0,
       "OUR\t",
       checkFails,
       kytmp::trailingWhiteSpace,
       {}},
      {"must not: code word and a blank",
       "CHARGES",
       0,
       1,
       0,
       0,
       "OUR ",
       checkFails,
       kytmp::codeWordForbidden,
       {}},
      {"must not: other value", "CHARGES", 0, 1, 0, 0, "SHA", checkHolds, 0, {}},
      {"must not: other value and a blank",
       "CHARGES",
       0,
       1,
       0,
       0,
       "SHA ",
       checkFails,
       kytmp::trailingWhiteSpace,
       {}},
      {"other option: any value", "CHARGES", 0, 2, 0, 0, "SHA", checkHolds, 0, {}},
      {"other option: white space still",
       "CHARGES",
       0,
       2,
       0,
       0,
       "SHA\n",
       checkFails,
       kytmp::trailingWhiteSpace,
       {}},
      {"part is a code word", "CHARGES", 1, 0, 3, 5, "//BEN/", checkHolds, 0, {}},
      {"part is not",
       "CHARGES",
       1,
       0,
       3,
       5,
       "//SHA/",
       checkFails,
       kytmp::codeWordPartUnknown,
       {"3", "5"}},
      {"part with a blank is not trimmed",
       "CHARGES",
       1,
       0,
       1,
       2,
       "X Y",
       checkFails,
       kytmp::codeWordPartUnknown,
       {"1", "2"}},
      {"part outside the value",
       "CHARGES",
       1,
       0,
       3,
       5,
       "//B",
       checkFails,
       kytmp::codeWordPartUnknown,
       {"3", "5"}},
      {"must not: part outside the value", "CHARGES", 1, 1, 3, 5, "//B", checkHolds, 0, {}},
      {"must not: part is a code word",
       "CHARGES",
       1,
       1,
       1,
       3,
       "BEN//",
       checkFails,
       kytmp::codeWordPartForbidden,
       {"1", "3"}},
      {"contains a code word", "CHARGES", 2, 0, 0, 0, "PAID BY OURSELVES", checkHolds, 0, {}},
      {"one character code word anywhere", "CHARGES", 2, 0, 0, 0, "abcXdef", checkHolds, 0, {}},
      {"contains none",
       "CHARGES",
       2,
       0,
       0,
       0,
       "shared",
       checkFails,
       kytmp::codeWordNotContained,
       {}},
      {"must not contain",
       "CHARGES",
       2,
       1,
       0,
       0,
       "for BEN",
       checkFails,
       kytmp::codeWordContained,
       {}},
      {"must not contain, none", "CHARGES", 2, 1, 0, 0, "shared", checkHolds, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one id, so without a fresh list the result of an earlier case could be
    // found.
    results_ = DResultList();
    const CCheckPointer* check =
        readCodeWordCheck(onData(c.part, c.kindOption, c.start, c.end), "CODES", c.table);
    ASSERT_NE(check, nullptr) << error_;
    ASSERT_NE(check->checkCodeWord(), nullptr);
    EXPECT_EQ(run(*check, field("F", 1), c.data), c.outcome);
    ASSERT_NE(result("CW"), nullptr);
    // A result is recorded in both outcomes: 1 with an empty text, or 0 with the message.
    EXPECT_EQ(result("CW")->value(), c.number == 0 ? 1 : 0);
    EXPECT_EQ(result("CW")->text(), c.number == 0 ? HString() : message(c.number, c.inserts));
    if (c.number) {
      EXPECT_TRUE(result("CW")->text().startsWith("KYT" + std::to_string(c.number)));
    }
    EXPECT_TRUE(error_.isEmpty()) << error_;
  }
  EXPECT_TRUE(usage_.contains(reportLine("CODES", "CHARGES")));

  // Another part selection holds without a result.
  results_ = DResultList();
  // "SHA" fails with part 0, so it is the part number 3 that makes the check hold here.
  const CCheckPointer* other = readCodeWordCheck(onData(3, 0), "CODES", "CHARGES");
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(run(*other, field("F", 1), "SHA"), checkHolds);
  EXPECT_EQ(result("CW"), nullptr);
}

// Both failures come up while the record is read, before a value is checked: first a table absent
// from a category that loads, then a category without a file.
TEST_F(CodeWordTest, MissingTableFailsTheRecordWhileTheRulesLoad) {
  writeTable("CODES.CDT", codeWordFile({codeWordTable("CHARGES", {{"BEN", "b"}})}));
  tableRules_.setMessageCategory("FIN");
  tableRules_.setMessageType("103");
  EXPECT_EQ(readCodeWordCheck(onData(0, 0), "CODES", "OTHER"), nullptr);
  EXPECT_EQ(error_,
            tableMessage(kytmtg::codeWordTableMissingForMessage, {"FIN", "103", "OTHER", "CODES"}));
  EXPECT_EQ(readCodeWordCheck(onData(0, 0), "NOFILE", "CHARGES"), nullptr);
  EXPECT_EQ(error_, tableMessage(kytmtg::codeWordTableOpenForMessage, {"FIN", "103", "NOFILE"}));
  // The context still names the category that was tried, although its file could not be opened.
  EXPECT_EQ(tableRules_.codeWordCategory(), HString("NOFILE"));
}

} // namespace
