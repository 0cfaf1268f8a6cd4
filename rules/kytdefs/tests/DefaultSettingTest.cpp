// Default setting tables: each category read once, groups keyed by the category's first eight
// characters, the unused report, and the settings refused where they are named.
#include <kytdefs/DefaultSetting.h>

#include <kytcheck/CheckContext.h>
#include <kytcheck/CheckMessageAccess.h>

#include <kytprim/ClientRules.h>
#include <kytprim/Environment.h>
#include <kytprim/KytAPIFieldReference.h>
#include <kytprim/Literals.h>
#include <kytprim/SortedData.h>
#include <kytprim/TableFile.h>

#include "DefaultSettingRecords.h"

#include <testkit/RuleRecordBuilder.h>
#include <testkit/TempDir.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using testkit::RuleRecordBuilder;
using namespace defaultrecords;

// Expected text of a "kytmtg" message, so that a test compares the number, the wording and the
// inserts in one step.
HString message(int number, const std::vector<HString>& inserts) {
  return getErrorMessage("kytmtg", number, inserts);
}

// Gives each test an environment on a block of its own, an empty category list, a directory for
// table files and rules that point to that directory and to the two report lists. A test writes a
// table with writeTable(), names groups of it with load() and then looks at categories_, the
// reports and error_.
class DefaultSettingTest : public ::testing::Test {
protected:
  // The environment gets its 262144 bytes (1 << 18) before the category list is created. FIN is
  // the category that the expected messages carry as an insert.
  DefaultSettingTest() : block_(1 << 18) {
    SEnvironment(block_.data(), block_.size());
    categories_ = new CDefaultSettingCategoryList;
    rules_.setMessageCategory("FIN");
  }
  // The body of a destructor runs before the members are destroyed, so block_ still exists while
  // the environment is cleared.
  ~DefaultSettingTest() override { SEnvironment().clear(); }

  // Replaces an existing table of the category. The stream is a temporary, so the file is closed
  // at the end of the statement and a load that follows reads it complete.
  void writeTable(const std::string& category, const std::vector<RuleRecordBuilder>& groups,
                  std::string_view stamp = "T2024010101A") {
    std::ofstream(tables_.file(category + ".DST"), std::ios::binary)
        << testkit::tableText(6, stamp, groups).std() << "\n";
  }
  // Names the groups as a definition of the level does.
  int load(int level, int entry, const std::vector<std::pair<std::string, std::string>>& named) {
    // The named pairs take the way of a real definition: they are built as record text and read
    // back with extractData(). error_ is emptied after that, so what it holds on return comes from
    // loadTable(). The read is checked with EXPECT because the ASSERT macros can't be used in a
    // function that returns a value.
    texts_.push_back(pairs(named).str());
    auto* list = new CBufferPairList;
    int position = 1;
    HString ignored;
    EXPECT_EQ(list->extractData(texts_.back(), position, ignored, rules_), 1);
    error_ = HString();
    return categories_->loadTable(level, entry, list, error_, rules_);
  }
  // Builds a line with the keys under which the unused report holds a group, for use with
  // contains().
  static DSortedData line(const HString& category, const HString& group) {
    DSortedData l(0);
    l.setKey1(category);
    l.setKey2(group);
    return l;
  }

  std::vector<char> block_;
  testkit::TempDir tables_;
  std::vector<HString> texts_;
  CDefaultSettingCategoryList* categories_ = nullptr;
  HString error_;
  DSortedDataList exitReport_, defaultUnused_;
  // Stays below tables_ and the two report lists: members are initialised in the order of their
  // declaration, and the path of tables_ is read here. Being last, the rules are also destroyed
  // before the lists they point to.
  DClientRules rules_{HString(tables_.path().string()),
                      nullptr,
                      nullptr,
                      &exitReport_,
                      nullptr,
                      nullptr,
                      nullptr,
                      nullptr,
                      &defaultUnused_,
                      nullptr,
                      nullptr};
};

// The table holds A twice, first with two settings and then with none, and B between them. The
// stamp differs from the default of writeTable() so that the entry among the loaded tables can be
// checked for the stamp of this very file.
TEST_F(DefaultSettingTest, CategoryIsReadOnceAndNamedGroupsLeaveTheUnusedReport) {
  writeTable("HEADERS",
             {group("A", {{}, {.byExit = true, .exitNumber = 7}}),
              group("B", {{.byExit = true, .exitNumber = 7}}), group("A", {})},
             "STAMP0000009");
  ASSERT_EQ(load(namedByField, 3, {{"HEADERS", "A"}}), 1) << error_;
  EXPECT_TRUE(
      rules_.loadedTables().count(loadedTableEntry(*tableKind(6), "HEADERS", "STAMP0000009")));
  // Reading the table reports the groups that nobody named; A was named in the same load and so is
  // not among them, while B stays until a definition names it.
  EXPECT_FALSE(defaultUnused_.contains(line("HEADERS", "A")));
  EXPECT_TRUE(defaultUnused_.contains(line("HEADERS", "B")));
  // The second group of the same name is dropped.
  EXPECT_EQ(categories_->count(), 2);
  ASSERT_NE(categories_->group("HEADERS", "A"), nullptr);
  const CDefaultSettingList* a = categories_->group("HEADERS", "A")->defaultSettingList();
  // Two settings show that the first A was kept, since the A that was dropped has none.
  ASSERT_EQ(a->count(), 2);
  // The first setting was written as "{}", so the values read back are the defaults of Setting.
  const CDefaultSettingByExpression* byExpression =
      a->elementAtPosition(1)->defaultSettingByExpression();
  ASSERT_NE(byExpression, nullptr);
  EXPECT_EQ(byExpression->fieldName(), HString("SWBH"));
  EXPECT_EQ(byExpression->subfield(), HString("1"));
  EXPECT_EQ(byExpression->rsLevelMode(), 2);
  EXPECT_EQ(byExpression->rebuildView(), 1);
  ASSERT_NE(a->elementAtPosition(2)->defaultSettingByUserExit(), nullptr);
  EXPECT_EQ(a->elementAtPosition(2)->defaultSettingByUserExit()->exitNumber(), 7);
  // One exit report line however often the exit is named.
  EXPECT_EQ(exitReport_.numberOfElements(), 1u);

  // With the file gone, the second load can succeed only with the groups already held. It must
  // still take B out of the unused report, though it reads no table.
  std::filesystem::remove(tables_.file("HEADERS.DST"));
  EXPECT_EQ(load(namedByField, 4, {{"HEADERS", "B"}}), 1) << error_;
  EXPECT_FALSE(defaultUnused_.contains(line("HEADERS", "B")));
}

// Both names have nine characters and differ in the last, so their groups meet under the same
// keys. The two tables hold four groups, but G occurs in both: CATEGORYG, CATEGORYH and CATEGORYK
// remain, which is the count of 3 below.
TEST_F(DefaultSettingTest, CategoriesAgreeingInTheirFirstEightCharactersShareTheirKeys) {
  writeTable("CATEGORY1", {group("G", {{}}), group("H", {{}})});
  // CATEGORY2's G has two settings, CATEGORY1's one: the lookup tells whose group it found.
  writeTable("CATEGORY2", {group("G", {{}, {.byExit = true, .exitNumber = 7}}),
                           group("K", {{.byExit = true, .exitNumber = 8}})});
  ASSERT_EQ(load(namedByField, 1, {{"CATEGORY1", "G"}}), 1) << error_;
  // CATEGORY2 has no group H of its own. Naming it succeeds all the same, because the key
  // CATEGORYH is there from the first table.
  ASSERT_EQ(load(namedByField, 1, {{"CATEGORY2", "G"}, {"CATEGORY2", "K"}, {"CATEGORY2", "H"}}), 1)
      << error_;
  // G was there: the second category's G is dropped and its lookup finds the first one's.
  EXPECT_EQ(categories_->count(), 3);
  const CDefaultSettingCategory* g = categories_->group("CATEGORY2", "G");
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g, categories_->group("CATEGORY1", "G"));
  EXPECT_EQ(g->category(), HString("CATEGORY1"));
  EXPECT_EQ(g->defaultSettingList()->count(), 1);
  // A group only the second has is added under the shared key.
  ASSERT_NE(categories_->group("CATEGORY1", "K"), nullptr);
  EXPECT_EQ(categories_->group("CATEGORY2", "K")->category(), HString("CATEGORY2"));
  // The first one's H is found under the second's name too.
  EXPECT_EQ(categories_->group("CATEGORY2", "H"), categories_->group("CATEGORY1", "H"));
  // A short category is filled with blanks to eight characters, so the group name starts at the
  // ninth; a longer one is cut, here losing its "1".
  EXPECT_EQ(CDefaultSettingCategory::makeKey("ABC", "G"), "ABC     G");
  EXPECT_EQ(CDefaultSettingCategory::makeKey("CATEGORY1", "G"), "CATEGORYG");
}

// Each case loads one table, or none, and names one group of HEADERS. Level and message type
// together choose the message: a missing group named by a field gives the category message when
// the type is empty and the message type's own when it is "103". Where a sequence names the group,
// its entry number becomes the first insert.
TEST_F(DefaultSettingTest, LoadErrors) {
  struct Case {
    const char* name;
    const char* messageType;
    std::vector<RuleRecordBuilder> groups;
    // False leaves the table absent, for the errors on opening it.
    bool file;
    int level;
    int entry;
    const char* group;
    // 0 means that the load must succeed; error_ and inserts are then not compared.
    int number;
    std::vector<HString> inserts; // "$file" stands for the full file name
  };
  const std::string file = tables_.file("HEADERS.DST");
  // The refusals depend on where a group is named. A current field, or levels taken from the
  // current ones (modes 0 and 1), is refused at a category or message, where no field is current,
  // while the same setting loads at a field. Explicit levels and exits load at a message too. A
  // wrong record code, 562 for a group or 559 for a setting, gives the format error, which names
  // the file without its path.
  const Case cases[] = {
      {"no file, category",
       "",
       {},
       false,
       namedByCategory,
       0,
       "A",
       kytmtg::defaultTableOpenForCategory,
       {"FIN", "$file"}},
      {"no file, message",
       "103",
       {},
       false,
       namedByMessage,
       0,
       "A",
       kytmtg::defaultTableOpenForMessage,
       {"103", "FIN", "$file"}},
      {"no groups",
       "",
       {},
       true,
       namedByField,
       1,
       "A",
       kytmtg::defaultGroupMissingForCategory,
       {"FIN", "HEADERS", "A"}},
      {"group missing, message",
       "103",
       {group("B", {})},
       true,
       namedByField,
       1,
       "A",
       kytmtg::defaultGroupMissingForMessage,
       {"103", "FIN", "HEADERS", "A"}},
      {"group record code",
       "",
       {RuleRecordBuilder("562").text("A").integer(0)},
       true,
       namedByField,
       1,
       "A",
       kytmtg::defaultTableFormat,
       {"HEADERS.DST"}},
      {"setting record code",
       "",
       {RuleRecordBuilder("561").text("A").integer(1).record(RuleRecordBuilder("559"))},
       true,
       namedByField,
       1,
       "A",
       kytmtg::defaultTableFormat,
       {"HEADERS.DST"}},
      {"current field, category",
       "",
       {group("A", {{.currentField = true}})},
       true,
       namedByCategory,
       0,
       "A",
       kytmtg::currentFieldAtCategory,
       {"FIN", "HEADERS", "A"}},
      {"current field, message",
       "103",
       {group("A", {{.currentField = true}})},
       true,
       namedByMessage,
       0,
       "A",
       kytmtg::currentFieldAtMessage,
       {"103", "FIN", "HEADERS", "A"}},
      {"current field, sequence",
       "103",
       {group("A", {{.currentField = true}})},
       true,
       namedBySequence,
       5,
       "A",
       kytmtg::currentFieldAtSequence,
       {"5", "103", "FIN", "HEADERS", "A"}},
      {"current field, repeatable sequence",
       "103",
       {group("A", {{.currentField = true}})},
       true,
       namedByRepeatableSequence,
       6,
       "A",
       kytmtg::currentFieldAtRepeatable,
       {"6", "103", "FIN", "HEADERS", "A"}},
      {"current levels, category",
       "",
       {group("A", {{.rsMode = 0}})},
       true,
       namedByCategory,
       0,
       "A",
       kytmtg::currentLevelsAtCategory,
       {"FIN", "HEADERS", "A"}},
      {"relative levels, message",
       "103",
       {group("A", {{.rsMode = 1}})},
       true,
       namedByMessage,
       0,
       "A",
       kytmtg::currentLevelsAtMessage,
       {"103", "FIN", "HEADERS", "A"}},
      {"current field at a field",
       "103",
       {group("A", {{.currentField = true, .rsMode = 0}})},
       true,
       namedByField,
       2,
       "A",
       0,
       {}},
      {"explicit levels at the message",
       "103",
       {group("A", {{}, {.byExit = true}})},
       true,
       namedByMessage,
       0,
       "A",
       0,
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A category is read once per list, so with the list of the case before, HEADERS would not be
    // read again and the new table would go unseen.
    categories_ = new CDefaultSettingCategoryList;
    // Removes the table of the case before, or the cases without a file would find one.
    std::filesystem::remove(file);
    if (c.file) writeTable("HEADERS", c.groups);
    // Set before the load, as the message texts take the type from the rules; the empty type also
    // undoes that of an earlier case.
    rules_.setMessageType(c.messageType);
    const int loaded = load(c.level, c.entry, {{"HEADERS", c.group}});
    if (c.number == 0) {
      EXPECT_EQ(loaded, 1) << error_;
      continue;
    }
    EXPECT_EQ(loaded, 0);
    std::vector<HString> inserts;
    // The directory is known only at run time, so the table of cases holds a placeholder for the
    // full name.
    for (const HString& i : c.inserts) inserts.push_back(i == "$file" ? HString(file) : i);
    EXPECT_EQ(error_, message(c.number, inserts));
    // The comparison above takes its expected text from getErrorMessage(); this one checks the
    // number without that lookup.
    EXPECT_TRUE(error_.startsWith("KYT" + std::to_string(c.number))) << error_;
  }
}

TEST_F(DefaultSettingTest, SampleHeaderDefaultsLoad) {
  const char* build = std::getenv("KYT_TEST_BUILD_DIR");
  // A missing build tree fails the test instead of skipping it.
  ASSERT_NE(build, nullptr) << "no build tree";
  // The sample is copied because the rules look for tables in the directory of the fixture.
  std::filesystem::copy_file(std::filesystem::path(build) / "share/kyt/sample/TABLES/HEADERS.DST",
                             tables_.path() / "HEADERS.DST");
  ASSERT_EQ(load(namedByField, 1, {{"HEADERS", "HDR103"}}), 1) << error_;
  const CDefaultSettingCategory* headers = categories_->group("HEADERS", "HDR103");
  ASSERT_NE(headers, nullptr);
  // Stops the test on another count, since the positions 3 and 6 used below depend on it.
  ASSERT_EQ(headers->defaultSettingList()->count(), 8);
  // The sender's logical terminal comes from the exit, between the basic and application headers.
  const CDefaultSettingByUserExit* sender =
      headers->defaultSettingList()->elementAtPosition(3)->defaultSettingByUserExit();
  ASSERT_NE(sender, nullptr);
  EXPECT_EQ(sender->exitNumber(), 2);
  EXPECT_EQ(headers->defaultSettingList()
                ->elementAtPosition(6)
                ->defaultSettingByExpression()
                ->fieldName(),
            HString("SWAH"));
}

// The data tree as the settings see it: the writes with the mode they ran in, a refusal for one
// field, and the exit.
class ScriptedTree : public DefaultSettingTree {
public:
  // Writes and exit calls share one log, so comparing it checks their order as well as their
  // content.
  std::vector<std::string> writes;
  int active = 0;
  std::string refused;
  int exitResult = 1;
  int exitRebuild = 0;

  CheckContext checkContext() override { return {CheckMessageAccess::none()}; }
  // A refused field returns before the log is touched, so a refused write leaves no entry. The
  // status of 9 is there to be found again in the message. An entry reads name#position/subfield,
  // the levels each after a dot, and the value: "SWBH#1/1.2.1=Y (defaulting)" has the levels 2 and
  // 1 and was written while the mode was on.
  int write(int& status, const KytAPIFieldReference& r, const HString& value) override {
    std::string levels;
    for (int l : r.RSLevel()) levels += "." + std::to_string(l);
    if (r.name().std() == refused) {
      status = 9;
      return 0;
    }
    status = 0;
    writes.push_back(r.name().std() + "#" + std::to_string(r.position()) + "/" +
                     r.subfield().std() + levels + "=" + value.std() +
                     (active ? " (defaulting)" : ""));
    return 1;
  }
  int defaultSettingActive() const override { return active; }
  void setDefaultSettingActive(int a) override { active = a; }
  // The call is logged before the result is decided, so a failing exit appears in writes too. The
  // control line "control" of the record arrives here with CR LF at its end.
  int defaultSettingExit(int number, const HString& controlData, const KytAPIFieldReference&,
                         HString& error, int& rebuild) override {
    writes.push_back("exit " + std::to_string(number) + " " + controlData.std());
    rebuild = exitRebuild;
    if (!exitResult) error = "exit failed";
    return exitResult;
  }
};

// Applies the named groups to a ScriptedTree and compares the log, the result, both indicators and
// the error. It also covers failures, after which the mode must be off again just as after
// success.
TEST_F(DefaultSettingTest, GroupsAreAppliedInDefaultSettingModeWithTheIndicators) {
  writeTable(
      "HEADERS",
      {group("A", {{.value = "F", .rebuild = false}, {.value = "", .rebuild = true}}),
       group("B", {{.value = "X", .rebuild = true, .when = {"NONE"}}}),
       group("C",
             {{.value = "Y", .rebuild = false, .when = {"NONE", "!"}, .explicitLevels = {2, 1}}}),
       group("D", {{.byExit = true, .exitNumber = 4}}),
       group("E", {{.rsMode = 1, .remove = 2, .value = "Z"}})});
  // The members from named to exitResult are what goes in; those from result on are what
  // defaultSetting() must give back.
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> named;
    std::vector<int> rsLevels;
    int exitResult;
    int result;
    int rebuild;
    int applied;
    std::vector<std::string> writes;
    HString error;
  };
  // Without pairs, rebuild keeps the 7 it started with; otherwise each group sets it to 0 first. A
  // ends with 1, but C after it has no rebuild, so the pair ends with 0. A false condition leaves
  // applied at 0, while a setting that fails counts as applied. A failing exit in D ends the run
  // before A. E drops two levels: 3, 2, 1 becomes 3, while a lone 3 has too few, and the error
  // carries status 1 with nothing written.
  const Case cases[] = {
      {"no pairs", {}, {}, 1, 1, 7, 0, {}, {}},
      {"empty value still writes in default-setting mode and rebuilds",
       {{"HEADERS", "A"}},
       {},
       1,
       1,
       1,
       1,
       {"SWBH#1/1=F (defaulting)", "SWBH#1/1= (defaulting)"},
       {}},
      {"false condition writes nothing", {{"HEADERS", "B"}}, {}, 1, 1, 0, 0, {}, {}},
      {"each group starts the rebuild anew",
       {{"HEADERS", "A"}, {"HEADERS", "C"}},
       {},
       1,
       1,
       0,
       1,
       {"SWBH#1/1=F (defaulting)", "SWBH#1/1= (defaulting)", "SWBH#1/1.2.1=Y (defaulting)"},
       {}},
      {"exit", {{"HEADERS", "D"}}, {}, 1, 1, 0, 1, {"exit 4 control\r\n"}, {}},
      {"failing exit",
       {{"HEADERS", "D"}, {"HEADERS", "A"}},
       {},
       0,
       0,
       0,
       1,
       {"exit 4 control\r\n"},
       "exit failed"},
      {"levels dropped",
       {{"HEADERS", "E"}},
       {3, 2, 1},
       1,
       1,
       1,
       1,
       {"SWBH#1/1.3=Z (defaulting)"},
       {}},
      {"more levels dropped than there are",
       {{"HEADERS", "E"}},
       {3},
       1,
       0,
       0,
       1,
       {},
       getErrorMessage("kytmp", 2146, {"1", "SWBH", "1", "1"})},
  };
  // Naming A is enough to load the whole table, so the cases can apply B to E from the same list.
  ASSERT_EQ(load(namedByField, 1, {{"HEADERS", "A"}}), 1) << error_;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    texts_.push_back(pairs(c.named).str());
    // The pairs are read directly, not through load(), because the list itself is needed for the
    // call and the table is already loaded.
    auto* list = new CBufferPairList;
    int position = 1;
    HString ignored;
    ASSERT_EQ(list->extractData(texts_.back(), position, ignored, rules_), 1);
    ScriptedTree tree;
    tree.exitResult = c.exitResult;
    tree.exitRebuild = 0;
    KytAPIFieldReference reference;
    for (int l : c.rsLevels) reference.RSLevel().add(l);
    // 7 is a value that no setting here produces, so it shows whether rebuild was touched at all.
    int rebuild = 7;
    int applied = 0;
    // Successful cases expect an empty error, so the text of a failing case before must not
    // remain.
    error_ = HString();
    EXPECT_EQ(categories_->defaultSetting(list, reference, tree, error_, rebuild, applied),
              c.result);
    EXPECT_EQ(tree.writes, c.writes);
    EXPECT_EQ(rebuild, c.rebuild);
    EXPECT_EQ(applied, c.applied);
    EXPECT_EQ(tree.active, 0) << "the mode is restored";
    EXPECT_EQ(error_, c.error);
  }
  // The tree now refuses the field itself. The first setting of A fails with the status 9 of
  // write(), and that number must reach the first insert of message 2146, where the case with too
  // few levels has 1.
  ScriptedTree refusing;
  refusing.refused = "SWBH";
  texts_.push_back(pairs({{"HEADERS", "A"}}).str());
  auto* list = new CBufferPairList;
  int position = 1;
  HString ignored;
  ASSERT_EQ(list->extractData(texts_.back(), position, ignored, rules_), 1);
  int rebuild = 0;
  int applied = 0;
  EXPECT_EQ(
      categories_->defaultSetting(list, KytAPIFieldReference(), refusing, error_, rebuild, applied),
      0);
  EXPECT_EQ(error_, getErrorMessage("kytmp", 2146, {"9", "SWBH", "1", "1"}));
}

} // namespace
