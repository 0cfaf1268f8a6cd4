// Loading message categories from their tables, base messages, aliases, lookups and title lists.
#include "MessageTableFixture.h"

#include <kytdefs/MessageControl.h>
#include <kytdefs/MessageIndex.h>
#include <kytdefs/MessageSequenceEntries.h>

#include <filesystem>

using namespace messagerecords;

namespace {

HString mtgText(int number, const std::vector<HString>& inserts) {
  return getErrorMessage("kytmtg", number, inserts);
}
HString mpText(int number, const std::vector<HString>& inserts = {}) {
  return getErrorMessage("kytmp", number, inserts);
}

// Three types, the second in two versions and one alias: keys in ascending order.
HString swiftTable() {
  OwnDefinition d103;
  d103.title = "Customer transfer";
  OwnDefinition d202v1;
  d202v1.title = "Bank transfer 1";
  d202v1.dataEntry = false;
  OwnDefinition d202v2;
  d202v2.title = "Bank transfer 2";
  d202v2.dataEntry = false;
  return messageTable(
      {key("103"), key("199"), key("202", "1", "0"), key("202", "2", "0")},
      {dataEntry(key("103"), ownData(d103), {aliasEntry(key("199"), "Free format", true)}),
       dataEntry(key("202", "1", "0"), ownData(d202v1)),
       dataEntry(key("202", "2", "0"), ownData(d202v2))});
}

} // namespace

TEST_F(MessageTableTest, CategoryLoadsOnceAndRecordsItsTable) {
  writeTable("SW", swiftTable());
  ASSERT_EQ(load("SW"), 1) << error_;
  EXPECT_EQ(rules_.loadedTables().count("2SW      T2024010101A"), 1u);
  EXPECT_TRUE(rules_.loadingMessageCategories().isEmpty());
  std::uint32_t used = SEnvironment().usedSpace();
  removeTable("SW");
  EXPECT_EQ(load("SW"), 1);
  EXPECT_EQ(SEnvironment().usedSpace(), used);
  ASSERT_EQ(categories_->count(), 1);
  const CMessageList* list = categories_->elementAtPosition(1)->messageList();
  EXPECT_EQ(list->count(), 4);
  EXPECT_EQ(list->categoryTitle(), "Category title");
  EXPECT_EQ(categories_->elementAtPosition(1)->dataEntryAllowed(), 1);
}

TEST_F(MessageTableTest, AliasSharesTheDefinitionAndKeepsItsOwnTitle) {
  writeTable("SW", swiftTable());
  ASSERT_EQ(load("SW"), 1) << error_;
  const CMessage* base = find("SW", "103");
  const CMessage* alias = find("SW", "199");
  ASSERT_TRUE(base && alias);
  EXPECT_EQ(alias->messageList(), base->messageList());
  EXPECT_EQ(alias->indexList(), base->indexList());
  EXPECT_EQ(alias->defaultSettingRules(), base->defaultSettingRules());
  EXPECT_EQ(alias->defaultLayout(), "SCREEN");
  EXPECT_EQ(alias->defaultNetwork(), "NET");
  EXPECT_EQ(alias->messageTitle(), "Free format");
  EXPECT_EQ(alias->messageType(), "199");
}

TEST_F(MessageTableTest, MessageDefinitionLookups) {
  writeTable("SW", swiftTable());
  ASSERT_EQ(load("SW"), 1) << error_;
  struct Case {
    HString category, type, version, release;
    HString title; // empty: not found
    HString error;
  };
  const Case cases[] = {
      {"SW", "103", "", "", "Customer transfer", ""},
      {"SW", "199", "", "", "Free format", ""},
      {"SW", "202", "1", "0", "Bank transfer 1", ""},
      {"SW", "202", "", "", "Bank transfer 2", ""}, // the greatest version
      {"SW", "202", "3", "0", "", mpText(2123, {"202", "SW"})},
      {"SW", "202", "1", "", "", mpText(2120)},
      {"SW", "202", "", "0", "", mpText(2120)},
      {"SW", "100", "", "", "", mpText(2123, {"100", "SW"})},
      {"SW", "999", "", "", "", mpText(2123, {"999", "SW"})}, // after every type
      {"XX", "103", "", "", "", mpText(2122, {"XX"})},
  };
  for (const Case& c : cases) {
    const CMessage* m = find(c.category, c.type, c.version, c.release);
    SCOPED_TRACE(c.type.std() + " " + c.version.std());
    if (c.title.isEmpty()) {
      EXPECT_EQ(m, nullptr);
      EXPECT_EQ(error_, c.error);
    } else {
      ASSERT_NE(m, nullptr) << error_;
      EXPECT_EQ(m->messageTitle(), c.title);
    }
  }
}

TEST_F(MessageTableTest, BaseMessageInAnotherCategory) {
  OwnDefinition own;
  own.title = "Base";
  writeTable("BASE",
             messageTable({key("940")}, {dataEntry(key("940"), ownData(own))}, "Base category"));
  writeTable("USER",
             messageTable({key("950")},
                          {dataEntry(key("950"), baseData("Derived", true, "BASE", key("940")))}));
  ASSERT_EQ(load("USER"), 1) << error_;
  EXPECT_EQ(rules_.messageCategory(), "USER");
  ASSERT_EQ(categories_->count(), 2); // the base category was loaded with it
  const CMessage* base = find("BASE", "940");
  const CMessage* derived = find("USER", "950");
  ASSERT_TRUE(base && derived);
  EXPECT_EQ(derived->messageList(), base->messageList());
  EXPECT_EQ(derived->messageTitle(), "Derived");
}

TEST_F(MessageTableTest, SkippedEntriesAndAliasFlags) {
  // A data entry not loaded keeps an empty definition; an alias whose flag is a digit 2..9 is
  // passed over; one with a blank flag is read; one naming its own message rereads its title.
  OwnDefinition d;
  d.title = "Loaded";
  writeTable("SW", messageTable({key("101"), key("102"), key("103"), key("104")},
                                {dataEntry(key("101"), ownData(d), {}, false),
                                 dataEntry(key("102"), ownData(d),
                                           {aliasEntry(key("103", "", "", "5"), "Skipped", true),
                                            aliasEntry(key("104", "", "", " "), "Blank flag", true),
                                            aliasEntry(key("102"), "Renamed", false)})}));
  ASSERT_EQ(load("SW"), 1) << error_;
  EXPECT_EQ(find("SW", "101")->messageList(), nullptr);
  EXPECT_EQ(find("SW", "102")->messageTitle(), "Renamed");
  EXPECT_EQ(find("SW", "102")->dataEntryAllowed(), 0);
  EXPECT_EQ(find("SW", "103")->messageList(), nullptr);
  EXPECT_EQ(find("SW", "104")->messageTitle(), "Blank flag");
  EXPECT_EQ(find("SW", "104")->messageList(), find("SW", "102")->messageList());
}

TEST_F(MessageTableTest, EmptyAndNegativeCountsLoadAsEmpty) {
  writeTable("NONE", messageTable({}, {}, ""));
  ASSERT_EQ(load("NONE"), 1) << error_;
  std::vector<MessageCategoryTitle> titles;
  categories_->buildTitleList(titles, 0);
  ASSERT_EQ(titles.size(), 1u);
  EXPECT_EQ(titles[0].title, "NONE"); // no title: the name
  EXPECT_TRUE(titles[0].messageTypes.empty());

  RuleRecordBuilder negative;
  negative.raw(testkit::tableText(2, "T2024010101A", {}).view())
      .integer(-3)
      .text("Negative")
      .shared(pairRecords());
  std::string text = negative.str().std();
  text.replace(text.find("00000", 33), 5, "-00002"); // the key count
  writeTable("NEG", HString(text));
  ASSERT_EQ(load("NEG"), 1) << error_;
  EXPECT_EQ(categories_->elementWithKey(HString("NEG"))->messageList()->count(), 0);
}

TEST_F(MessageTableTest, TitleListsWithAndWithoutTheDataEntryFilter) {
  writeTable("SW", swiftTable());
  OwnDefinition closed;
  closed.title = "Closed";
  closed.dataEntry = false;
  writeTable("AA", messageTable({key("900")}, {dataEntry(key("900"), ownData(closed))},
                                "Closed category"));
  ASSERT_EQ(load("SW"), 1) << error_;
  ASSERT_EQ(load("AA"), 1) << error_;

  std::vector<MessageCategoryTitle> all;
  categories_->buildTitleList(all, 0);
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].category, "AA");
  EXPECT_EQ(all[1].title, "Category title");
  ASSERT_EQ(all[1].messageTypes.size(), 4u);
  EXPECT_EQ(all[1].messageTypes[1].title, "Free format");
  EXPECT_EQ(all[1].messageTypes[3].version, "2");

  std::vector<MessageCategoryTitle> open;
  categories_->buildTitleList(open, 1);
  ASSERT_EQ(open.size(), 1u);
  EXPECT_EQ(open[0].category, "SW");
  ASSERT_EQ(open[0].messageTypes.size(), 2u);
  EXPECT_EQ(open[0].messageTypes[0].messageType, "103");
  EXPECT_EQ(open[0].messageTypes[1].messageType, "199");
}

TEST_F(MessageTableTest, CategoriesStaySortedWhenTheListGrows) {
  std::vector<HString> names;
  for (int i = 21; i >= 1; --i) names.push_back(HString("C") + HString(i).rightJustify(2, '0'));
  for (const HString& name : names) {
    writeTable(name.std(), messageTable({}, {}));
    ASSERT_EQ(load(name), 1) << error_;
  }
  EXPECT_EQ(categories_->count(), 21);
  EXPECT_EQ(categories_->capacity(), 40);
  for (int i = 1; i <= 21; ++i)
    EXPECT_EQ(categories_->elementAtPosition(i)->category(),
              HString("C") + HString(i).rightJustify(2, '0'));
}

TEST_F(MessageTableTest, LoadErrors) {
  OwnDefinition own;
  const RuleRecordBuilder badIndex = index({{1, "20", 1}}); // the layout has no position 1
  OwnDefinition holes;
  holes.index = index({});
  holes.layout = layout({beginRS({1, 2}), endRS(1, 1)}); // the index lacks (1, "rs")
  OwnDefinition outside;
  outside.index = badIndex;
  std::string wrongCode = messageTable({}, {}).std();
  wrongCode.replace(30, 3, "503");
  std::string wrongMarker = messageTable({}, {}).std();
  wrongMarker[0] = 'X';

  struct Case {
    const char* what;
    HString table; // empty with missing: no file
    bool missing;
    HString category;
    HString error;
  };
  const Case cases[] = {
      {"no file", "", true, "SW", mtgText(9179, {"APP", "SW"})},
      {"a path", "", false, "sub/../SW", mtgText(9179, {"APP", "sub/../SW"})},
      {"a directory", "", false, "sub/SW", mtgText(9179, {"APP", "sub/SW"})},
      {"empty file", "", false, "SW", mtgText(9180, {"APP", "SW"})},
      {"wrong marker", HString(wrongMarker), false, "SW", mtgText(9180, {"APP", "SW"})},
      {"format level 12", messageTable({}, {}, "", 12), false, "SW",
       mtgText(9178, {"SW.MDT", "11"})},
      {"table code", HString(wrongCode), false, "SW", mtgText(9175, {"SW"})},
      {"key record code", messageTable({RuleRecordBuilder("502").boolean(false)}, {}), false, "SW",
       mtgText(9180, {"APP", "SW"})},
      {"data entry of no key", messageTable({key("103")}, {dataEntry(key("104"), ownData(own))}),
       false, "SW", mtgText(9180, {"APP", "SW"})},
      {"alias of no key",
       messageTable({key("103")},
                    {dataEntry(key("103"), ownData(own), {aliasEntry(key("105"), "x", true)})}),
       false, "SW", mtgText(9180, {"APP", "SW"})},
      {"layout entry missing from the index",
       messageTable({key("103")}, {dataEntry(key("103"), ownData(holes))}), false, "SW",
       mtgText(9180, {"APP", "SW"})},
      {"index entry outside the layout",
       messageTable({key("103")}, {dataEntry(key("103"), ownData(outside))}), false, "SW",
       mtgText(9180, {"APP", "SW"})},
      {"base category being loaded",
       messageTable({key("103")}, {dataEntry(key("103"), baseData("x", true, "SW", key("101")))}),
       false, "SW", mtgText(9195, {"SW", "103"})},
      {"base category without table",
       messageTable({key("103")}, {dataEntry(key("103"), baseData("x", true, "GONE", key("101")))}),
       false, "SW", mtgText(9193, {"GONE", "103", "GONE"})},
      {"base message missing",
       messageTable({key("103")}, {dataEntry(key("103"), baseData("x", true, "BASE", key("101")))}),
       false, "SW", mtgText(9194, {"BASE", "103", "101", "BASE"})},
  };
  writeTable("BASE", messageTable({key("940")}, {dataEntry(key("940"), ownData(own))}));
  std::filesystem::create_directory(tables_.path() / "sub");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    removeTable(c.category.std());
    if (c.category.includes("/")) {
      // Both names would find a table if they were taken as paths.
      writeTable("SW", messageTable({}, {}));
      writeTable("sub/SW", messageTable({}, {}));
    } else if (!c.missing) {
      if (c.table.isEmpty())
        std::ofstream(tables_.file(c.category.std() + ".MDT"), std::ios::binary);
      else
        writeTable(c.category.std(), c.table);
    }
    EXPECT_EQ(load(c.category), 0);
    EXPECT_EQ(error_, c.error);
    EXPECT_FALSE(categories_->containsElementWithKey(c.category));
    EXPECT_TRUE(rules_.loadingMessageCategories().isEmpty());
  }
}

TEST_F(MessageTableTest, FailedLoadIsTriedAgain) {
  EXPECT_EQ(load("SW"), 0);
  writeTable("SW", swiftTable());
  EXPECT_EQ(load("SW"), 1) << error_;
}

TEST_F(MessageTableTest, TableCodeErrorFollowsTheLoadedTableEntry) {
  std::string text = messageTable({}, {}).std();
  text.replace(30, 3, "999");
  writeTable("SW", HString(text));
  EXPECT_EQ(load("SW"), 0);
  EXPECT_EQ(rules_.loadedTables().count("2SW      T2024010101A"), 1u);
}

TEST_F(MessageTableTest, MappingNeedsANetworkIdentifierOfTheMessage) {
  writeTable("SW", swiftTable());
  ASSERT_EQ(load("SW"), 1) << error_;
  HString error;
  EXPECT_EQ(find("SW", "103")->networkLayout("SWIFT", error), nullptr);
  EXPECT_EQ(error, mpText(2127, {"SWIFT"}));
}

TEST_F(MessageTableTest, LoadedDefinitionsReadTheSameFromACopyOfTheImage) {
  // Every reference is relative to its holder, so the image works wherever it is mapped.
  OwnDefinition d;
  d.index = index({{1, "rs", 1, {{true, 1}}}});
  d.layout = layout({beginRS({1, 2, 0, 1, "B"}), endRS(1, 1)}, "?");
  writeTable(
      "SW",
      messageTable({key("103"), key("199")},
                   {dataEntry(key("103"), ownData(d), {aliasEntry(key("199"), "Alias", true)})}));
  ASSERT_EQ(load("SW"), 1) << error_;
  std::vector<char> copy(block_);
  std::ptrdiff_t shift = copy.data() - block_.data();
  std::fill(block_.begin(), block_.end(), '\0');
  SEnvironment(copy.data(), copy.size());
  auto* moved = reinterpret_cast<const CMessageCategoryList*>(
      reinterpret_cast<const char*>(categories_) + shift);
  HString error;
  const CMessage* alias = moved->getMessageDef("SW", "199", "", "", error);
  ASSERT_NE(alias, nullptr) << error;
  EXPECT_EQ(alias->messageTitle(), "Alias");
  const CMessageControlList* layout = alias->messageList();
  EXPECT_EQ(layout->releaseCharacter(), "?");
  EXPECT_EQ(layout->elementAtPosition(1)->messageBeginRS()->sequenceStringForMessages(), "B");
  EXPECT_EQ(alias->sequenceStringForMessages("rs", 1), "B");
  EXPECT_EQ(moved->elementAtPosition(1)->messageList()->categoryTitle(), "Category title");
  SEnvironment(block_.data(), block_.size());
}
