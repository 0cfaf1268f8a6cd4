// Character sets: the table of a category with its messages and reports, the category list with
// its duplicate test and lookups, the check of texts, and the sample installation's table.
#include "LoadingContextFixture.h"

#include <kytprim/CharacterSet.h>
#include <kytprim/CharacterSetCategory.h>
#include <kytprim/RuleExits.h>
#include <kytprim/Literals.h>

#include <testkit/RuleRecordBuilder.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include <sys/stat.h>

using testkit::RuleRecordBuilder;
using testkit::tableText;

namespace {

// The integer behind the key selects the form of the record: 0 means that the characters
// themselves follow the description.
RuleRecordBuilder plainSet(const HString& key, const HString& description,
                           const HString& characters) {
  return RuleRecordBuilder("016").text(key).integer(0).text(description).text(characters);
}

// With 1 behind the key, an exit number and the lines of control data stand where a plain set has
// its characters.
RuleRecordBuilder exitSet(const HString& key, const HString& description, int exitNumber,
                          const std::vector<HString>& controlData) {
  return RuleRecordBuilder("016")
      .text(key)
      .integer(1)
      .text(description)
      .integer(exitNumber)
      .lines(controlData);
}

// The reader skips the leading integer, then expects record code 015, the number of names and the
// names. Each name stands for a table file of that name with the ending .CST.
RuleRecordBuilder categories(const std::vector<HString>& names) {
  RuleRecordBuilder r;
  r.integer(0).code("015").integer(static_cast<int>(names.size()));
  for (const HString& n : names) r.text(n);
  return r;
}

// Builds the line a test expects, to be looked up with contains(). For an unused set that is key,
// empty second key and description; for an exit it is the kind of exit and the five-digit number.
DSortedData reportLine(const HString& key1, const HString& key2, const HString& data1) {
  DSortedData line(0);
  line.setKey1(key1);
  line.setKey2(key2);
  line.setData1(data1);
  return line;
}

// Records what the exit was asked and answers as told.
class RecordingExit : public RuleExits {
public:
  int answerCharacterSetCheck(int exitNumber, const HString& controlData, const HString& text,
                              int& valid, HString& errorText) const override {
    // The call is recorded before the answer is chosen, so refused calls are counted too.
    calls.push_back({exitNumber, controlData, text});
    valid = answerValid;
    // The error text is written only on failure, so after a successful call the caller's text must
    // be unchanged.
    if (result == 0) errorText = "exit refused";
    return result;
  }
  struct Call {
    int exitNumber;
    HString controlData;
    HString text;
  };
  int answerCurrency(const KytAPIMessageProcessing*, const HString&, HString&, int&,
                     int&) const override {
    return 0;
  }
  // Mutable because the exit methods are const, yet each check has to be recorded.
  mutable std::vector<Call> calls;
  // The return value says whether the check could be made, and answerValid is the verdict on the
  // text. The defaults mean a check that worked and found the text invalid.
  int result = 1;
  int answerValid = 0;
};

} // namespace

class CharacterSetTest : public LoadingContextTest {
protected:
  // The catalogue holds just these four messages in a short form with their inserts, so tests can
  // compare whole error texts, such as "E9178 LEVEL.CST 11".
  CharacterSetTest() {
    writeCatalogue(
        "kytmtg",
        {{9178, "E9178 %1 %2"}, {9293, "E9293 %1"}, {9298, "E9298 %1"}, {9340, "E9340 %1"}});
  }

  // Loads the category list record; the list is the last allocation before it reads.
  CCharacterSetCategoryList* loadCategories(const std::vector<HString>& names, int expected = 1) {
    HString text = categories(names);
    int position = 1;
    CCharacterSetCategoryList* list = new CCharacterSetCategoryList;
    EXPECT_EQ(list->extractData(text, position, error_, rules_), expected) << error_;
    return list;
  }

  HString error_;
  // Sets of characters never ask it.
  RecordingExit exits_;
};

TEST_F(CharacterSetTest, LoadsPlainAndExitSetsWithTheirReports) {
  // The line break added behind the last record shows that text after the counted records does not
  // make the load fail.
  writeTable("CHARSET1.CST",
             tableText(7, "STAMP0000001",
                       {plainSet("UPPER", "Capital letters", "ABCDEFGHIJKLMNOPQRSTUVWXYZ"),
                        exitSet("EXIT9", "Exit nine", 9, {"first", "second"})}) +
                 "\r\n");
  CCharacterSetCategoryList* list = loadCategories({"CHARSET1"});
  ASSERT_EQ(list->count(), 1);
  const CCharacterSetList* sets = list->elementAtPosition(1)->characterSetList();
  ASSERT_NE(sets, nullptr);
  ASSERT_EQ(sets->count(), 2);
  const CCharacterSet* upper = sets->elementAtPosition(1);
  EXPECT_EQ(upper->key(), "UPPER");
  EXPECT_EQ(upper->description(), "Capital letters");
  EXPECT_EQ(upper->characterSet(), "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
  EXPECT_FALSE(upper->isUserExit());
  EXPECT_EQ(upper->exitControlDataPointer(), nullptr);
  const CCharacterSet* exit9 = sets->elementAtPosition(2);
  EXPECT_TRUE(exit9->isUserExit());
  EXPECT_EQ(exit9->exitNumber(), 9);
  // Every control data line ends with CR LF, the last one included.
  EXPECT_EQ(exit9->exitControlData(), "first\r\nsecond\r\n");
  // A set has either characters or control data; the pointer for the other is null, as also seen
  // for the plain set above.
  EXPECT_EQ(exit9->characterSetPointer(), nullptr);
  EXPECT_EQ(upper->keyPointer(), rules_.getString("UPPER")) << "keys are pooled";

  // The entry runs together the table number, the category and the stamp: "7", "CHARSET1" and
  // "STAMP0000001".
  EXPECT_EQ(rules_.loadedTables(), (LoadedTableSet{"7CHARSET1STAMP0000001"}));
  // Both kinds of set start out as unused; a lookup made while loading takes them off this report.
  EXPECT_EQ(characterSetUnusedReport_.numberOfElements(), 2u);
  EXPECT_TRUE(characterSetUnusedReport_.contains(reportLine("UPPER", "", "Capital letters")));
  ASSERT_EQ(exitReport_.numberOfElements(), 1u);
  // The exit number is padded with zeros to five digits, 9 becoming "00009". The second test of
  // this report spells out the literal used here as the first key.
  EXPECT_TRUE(exitReport_.contains(reportLine(getLiteral(386), "00009", "")));
  EXPECT_TRUE(error_.isEmpty());
}

TEST_F(CharacterSetTest, EachTableFailureHasItsMessage) {
  RuleRecordBuilder good = plainSet("A", "a", "a");
  // The cases follow the order in which a load can fail: no file, marker, level, table code, then
  // a record. The replaced marker is 18 characters long and the rest is taken from position 19, so
  // everything behind it keeps its place.
  struct {
    const char* name;
    const char* category;
    HString table; // empty: no file
    // Null stands for the missing-file message, which names the full path of the temporary
    // directory and so can only be put together at run time. The other messages name just the
    // file.
    const char* error;
    // Tells whether the table was already entered among the loaded tables when it failed. Marker
    // and level are checked before that, so they leave 0; a wrong table code or record comes after
    // it and leaves the entry in place.
    std::size_t loadedEntries;
  } cases[] = {
      {"missing file", "MISSING", "", nullptr, 0},
      {"wrong marker", "MARKER",
       HString("Zanto_CharacterSeT") + HString(tableText(7, "STAMP0000001", {good})).subString(19),
       "E9293 MARKER.CST", 0},
      {"wrong level", "LEVEL", tableText(7, "STAMP0000001", {good}, 10), "E9178 LEVEL.CST 11", 0},
      {"wrong table code", "CODE",
       HString(tableText(7, "STAMP0000001", {good})).overlayWith("018", 36), "E9293 CODE.CST", 1},
      {"wrong record code", "RECORD",
       tableText(7, "STAMP0000001", {good, RuleRecordBuilder("017").text("B")}), "E9293 RECORD.CST",
       1},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    // All cases share one loading context, so entries of the case before would spoil the count.
    rules_.loadedTables().clear();
    if (!c.table.isEmpty()) writeTable(std::string(c.category) + ".CST", c.table);
    HString error;
    CCharacterSetList* list = new CCharacterSetList;
    EXPECT_EQ(list->loadTable(c.category, error, rules_), 0);
    HString expected = c.error ? HString(c.error)
                               : HString("E9298 ") + tablePath(std::string(c.category) + ".CST");
    EXPECT_EQ(error, expected);
    EXPECT_EQ(rules_.loadedTables().size(), c.loadedEntries);
  }
  // The good set ahead of the failing record stays read and reported.
  EXPECT_TRUE(characterSetUnusedReport_.contains(reportLine("A", "", "a")));
}

TEST_F(CharacterSetTest, FailingTableEndsTheCategoryList) {
  writeTable("ONE.CST", tableText(7, "STAMP0000001", {plainSet("A", "a", "a")}));
  // ONE loads without trouble, but the missing TWO makes the whole list fail, and the error names
  // the table that stopped it.
  loadCategories({"ONE", "TWO"}, 0);
  EXPECT_EQ(error_, HString("E9298 ") + tablePath("TWO.CST"));

  // Code 016 where the list of names needs 015. The reader returns 0 without any message, so a
  // caller has to go by the result and not by the error text.
  HString wrongCode = RuleRecordBuilder().integer(0).code("016").integer(0);
  int position = 1;
  HString error;
  EXPECT_EQ((new CCharacterSetCategoryList)->extractData(wrongCode, position, error, rules_), 0);
  EXPECT_EQ(position, 6) << "behind the ignored integer";
  EXPECT_TRUE(error.isEmpty());
}

TEST_F(CharacterSetTest, KeyInTwoCategoriesIsRefused) {
  writeTable("ONE.CST",
             tableText(7, "STAMP0000001", {plainSet("A", "a", "a"), plainSet("SAME", "one", "1")}));
  writeTable("TWO.CST",
             tableText(7, "STAMP0000002", {plainSet("B", "b", "b"), plainSet("SAME", "two", "2")}));
  // Each table is valid by itself; the load fails because SAME would be ambiguous across the list.
  // The message names the key but neither category.
  loadCategories({"ONE", "TWO"}, 0);
  EXPECT_EQ(error_, "E9340 SAME");
}

TEST_F(CharacterSetTest, KeyTwiceInOneCategoryFindsTheFirst) {
  writeTable("ONE.CST",
             tableText(7, "STAMP0000001",
                       {plainSet("SAME", "first", "1"), plainSet("SAME", "second", "2")}));
  writeTable("TWO.CST", tableText(7, "STAMP0000002", {plainSet("OTHER", "other", "3")}));
  // Unlike a key in two categories, a key repeated within one table does not stop the load; the
  // later set simply cannot be reached by key.
  CCharacterSetCategoryList* list = loadCategories({"ONE", "TWO"});
  ASSERT_NE(list->getCharacterSetWithKey("SAME"), nullptr);
  EXPECT_EQ(list->getCharacterSetWithKey("SAME")->description(), "first");
  EXPECT_EQ(list->getCharacterSetWithKey("OTHER")->description(), "other");
  EXPECT_EQ(list->getCharacterSetWithKey("NONE"), nullptr);
  EXPECT_EQ(list->getCharacterSetWithKey("SAM"), nullptr) << "keys match whole";
  EXPECT_EQ(rules_.loadedTables().size(), 2u);
}

TEST_F(CharacterSetTest, LookupWhileLoadingMarksTheSetUsed) {
  writeTable("ONE.CST", tableText(7, "STAMP0000001",
                                  {plainSet("A", "first", "1"), plainSet("B", "second", "2")}));
  CCharacterSetCategoryList* list = loadCategories({"ONE"});
  // Passing the context is what makes a lookup count as use. It takes the line for A off the
  // report, a second such lookup finds nothing left to remove, and one for an unknown key must
  // leave the line for B alone.
  ASSERT_EQ(characterSetUnusedReport_.numberOfElements(), 2u);
  EXPECT_NE(list->getCharacterSetWithKey("A"), nullptr);
  EXPECT_EQ(characterSetUnusedReport_.numberOfElements(), 2u)
      << "a run-time lookup changes no report";
  EXPECT_NE(list->getCharacterSetWithKey("A", &rules_), nullptr);
  EXPECT_EQ(characterSetUnusedReport_.numberOfElements(), 1u);
  EXPECT_FALSE(characterSetUnusedReport_.contains(reportLine("A", "", "first")));
  EXPECT_NE(list->getCharacterSetWithKey("A", &rules_), nullptr);
  EXPECT_EQ(characterSetUnusedReport_.numberOfElements(), 1u);
  EXPECT_EQ(list->getCharacterSetWithKey("C", &rules_), nullptr);
  EXPECT_TRUE(characterSetUnusedReport_.contains(reportLine("B", "", "second")));
}

TEST_F(CharacterSetTest, OneExitReportLinePerExitNumber) {
  writeTable("ONE.CST", tableText(7, "STAMP0000001",
                                  {exitSet("E1", "e", 3, {}), exitSet("E2", "e", 3, {"x"})}));
  writeTable("TWO.CST", tableText(7, "STAMP0000002",
                                  {exitSet("E3", "e", 3, {}), exitSet("E4", "e", 12345, {})}));
  loadCategories({"ONE", "TWO"});
  // Exit 3 is used by three sets, in two tables and with different control data, yet gives one
  // line, since neither the set nor its control data is part of the line. 12345 already fills the
  // five digits.
  EXPECT_EQ(exitReport_.numberOfElements(), 2u);
  EXPECT_TRUE(exitReport_.contains(reportLine("Character Set Checking", "00003", "")));
  EXPECT_TRUE(exitReport_.contains(reportLine("Character Set Checking", "12345", "")));
}

TEST_F(CharacterSetTest, PlainSetChecksEveryByte) {
  // Three records in one text, read one after another with the same position. The elements must
  // therefore be filled in order, as each read starts where the one before stopped.
  HString text = plainSet("ABC", "abc", "ABC")
                     .record(plainSet("NONE", "nothing", ""))
                     .record(plainSet("BYTES", "b", HString("\0\xff", 2)));
  int position = 1;
  HString error;
  CCharacterSetList* sets = new CCharacterSetList;
  sets->allocateElements(3);
  for (int i = 1; i <= 3; ++i)
    ASSERT_EQ(sets->elementAtPosition(i)->extractData(text, position, error, rules_), 1);
  // An empty text is valid for any set, even the one without characters. The texts with NUL bytes
  // show that the check goes by length: one that stopped at a NUL would accept "\0a" without
  // seeing the 'a'.
  struct {
    int set;
    HString text;
    int valid;
  } cases[] = {
      {1, "CAB", 1},
      {1, "ABD", 0},
      {1, "", 1},
      {1, "abc", 0},
      {1, "AAAAB", 1},
      {1, "A B", 0},
      {2, "", 1},
      {2, "A", 0},
      {3, HString("\0\xff\0", 3), 1},
      {3, HString("\0a", 2), 0},
  };
  for (auto& c : cases) {
    // 7 is neither verdict, so a check that forgot to set its answer would show.
    int valid = 7;
    HString errorText("untouched");
    // The return value stays 1 for invalid texts too; a refused text is an answer in "valid", not
    // an error.
    EXPECT_EQ(sets->elementAtPosition(c.set)->check(c.text, valid, errorText, exits_), 1);
    EXPECT_EQ(valid, c.valid) << c.set << " " << c.text;
    EXPECT_EQ(errorText, "untouched");
  }
}

TEST_F(CharacterSetTest, ASetLoadedWhereAnotherStoodChecksItsOwnCharacters) {
  // Reads one set into a new list and returns the element, which lies in the arena and is gone
  // once the arena is cleared.
  const auto loadSet = [this](const char* key, const char* characters) {
    HString text = plainSet(key, "set", characters);
    int position = 1;
    HString error;
    CCharacterSetList* sets = new CCharacterSetList;
    sets->allocateElements(1);
    EXPECT_EQ(sets->elementAtPosition(1)->extractData(text, position, error, rules_), 1) << error;
    return sets->elementAtPosition(1);
  };
  const auto valid = [this](const CCharacterSet* set, const char* text) {
    int answer = 7;
    HString errorText;
    EXPECT_EQ(set->check(text, answer, errorText, exits_), 1);
    return answer;
  };
  const CCharacterSet* first = loadSet("ONE", "ABC");
  // Asking twice gives anything a check might keep between calls for this set the chance to be
  // filled and used.
  for (int again = 0; again < 2; ++again) {
    EXPECT_EQ(valid(first, "CAB"), 1);
    EXPECT_EQ(valid(first, "XYZ"), 0);
  }
  // The arena forgotten and filled again from its start: the new set stands where the old one
  // stood, and only its own characters pass.
  SEnvironment().clear();
  // The same block is handed over again, so allocation restarts at the same address.
  SEnvironment(block_.data(), block_.size());
  const CCharacterSet* second = loadSet("TWO", "XYZ");
  // Without equal addresses the checks below would prove nothing. With them, an answer kept by the
  // address of the set would still let "CAB" pass and refuse "ZYX".
  ASSERT_EQ(second, first);
  EXPECT_EQ(valid(second, "CAB"), 0);
  EXPECT_EQ(valid(second, "ZYX"), 1);
}

TEST_F(CharacterSetTest, ExitSetAsksTheExitsItIsHanded) {
  HString text = exitSet("EXIT3", "by exit", 3, {"control"});
  int position = 1;
  HString error;
  CCharacterSet* set = new CCharacterSet;
  ASSERT_EQ(set->extractData(text, position, error, rules_), 1);

  int valid = 5;
  HString errorText("untouched");
  // The exit is an argument of each check and the set keeps none, so the same rules can be checked
  // against different exits.
  RecordingExit exit;
  exit.answerValid = 1;
  EXPECT_EQ(set->check("ABC", valid, errorText, exit), 1);
  EXPECT_EQ(valid, 1);
  // A failing exit passes straight through: check() returns its 0 and hands on its error text. The
  // value of "valid" is not tested then, so callers should not rely on it.
  exit.result = 0;
  EXPECT_EQ(set->check("XYZ", valid, errorText, exit), 0);
  EXPECT_EQ(errorText, "exit refused");
  ASSERT_EQ(exit.calls.size(), 2u);
  EXPECT_EQ(exit.calls[0].exitNumber, 3);
  EXPECT_EQ(exit.calls[0].controlData, "control\r\n");
  EXPECT_EQ(exit.calls[0].text, "ABC");
  EXPECT_EQ(exit.calls[1].text, "XYZ");
}

// The sample installation's table, as the build compiles it, defines the sets the rule exits
// look up by name and the network's character sets; every byte is checked against each.
TEST_F(CharacterSetTest, SampleTableDefinesTheCharacterClasses) {
  // Without the variable the test fails rather than being skipped, so it needs an environment that
  // names the build tree.
  const char* build = std::getenv("KYT_TEST_BUILD_DIR");
  ASSERT_NE(build, nullptr) << "no build tree";
  // The table is copied because the loading context looks for tables only in its own directory,
  // under the name of the category.
  std::filesystem::copy_file(std::filesystem::path(build) / "share/kyt/sample/TABLES/CHARSETS.CST",
                             tables_.path() / "CHARSETS.CST");
  CCharacterSetCategoryList* list = loadCategories({"CHARSETS"});
  ASSERT_TRUE(error_.isEmpty()) << error_;

  const HString upper("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
  const HString lower("abcdefghijklmnopqrstuvwxyz");
  const HString digits("0123456789");
  // Ends with a blank, which belongs to the set. No class here contains CR or LF, so a text of
  // several lines has to be split before it is checked.
  const HString x = lower + upper + digits + "/-?:().,'+ ";
  struct {
    const char* key;
    HString allowed;
  } classes[] = {
      {"AlphabeticUpper", upper},
      {"AlphaNumericUpper", upper + digits},
      {"AlphabeticMixed", lower + upper},
      {"AlphaNumericMixed", lower + upper + digits},
      {"Numeric", digits},
      {"SWIFT", x},
      {"X", x},
      {"Y", upper + digits + " .,-()/='+:?!\"%&*<>;"},
      {"Z", lower + upper + digits + " .,-()/='+:?!\"%&*<>;{@#_"},
  };
  for (auto& c : classes) {
    SCOPED_TRACE(c.key);
    const CCharacterSet* set = list->getCharacterSetWithKey(c.key);
    ASSERT_NE(set, nullptr);
    HString errorText;
    int valid = -1;
    EXPECT_EQ(set->check(c.allowed, valid, errorText, exits_), 1);
    EXPECT_EQ(valid, 1) << "the whole class at once";
    for (int b = 0; b < 256; ++b) {
      HString oneByte(1, static_cast<char>(b));
      bool inside = c.allowed.includes(oneByte.view());
      // The byte under test comes fourth, behind three allowed ones: for Numeric the text is "012"
      // and the byte. A check that looked only at the start of the text would accept all 256.
      set->check(HString(c.allowed.subString(1, 3)) + oneByte, valid, errorText, exits_);
      EXPECT_EQ(valid, inside ? 1 : 0) << "byte " << b;
    }
  }
}

TEST_F(CharacterSetTest, AFifoOrADeviceIsNoTableAndIsNotWaitedFor) {
  // Opening a FIFO that has no writer would block the load, and reading /dev/zero would never
  // reach an end. Both must be turned down by their file type, with the same message as a missing
  // file.
  std::string fifo = HString(tablePath("FIFO.CST")).std();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // The device is reached through a link, so the test on the file type has to look at the target
  // and not at the link.
  std::filesystem::create_symlink("/dev/zero", HString(tablePath("ZERO.CST")).std());
  for (const char* category : {"FIFO", "ZERO"}) {
    HString error;
    EXPECT_EQ((new CCharacterSetList)->loadTable(category, error, rules_), 0) << category;
    EXPECT_EQ(error, HString("E9298 ") + tablePath(std::string(category) + ".CST")) << category;
  }
}
