// Title lists: the ordering of message ids, pattern selection and narrowing to the user's entries.
#include <kytdata/MessageTitleList.h>

#include <kytcore/KytAPIMsgTypeAppEntry.h>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// The title is made from the type alone, so types that differ only in version or release share it.
DMessageType type(const char* t, const char* v = "", const char* r = "") {
  DMessageType m;
  m.setMessageId(DMessageId(t).setVersion(v).setRelease(r)).setMessageTitle(HString("title ") + t);
  return m;
}

// Empty parts are left out: type 103 with version 2 gives "103/2". A release without a version
// would read like a version, so the tests set a release only together with a version.
std::string ids(const DMessageTypeList& list) {
  std::string s;
  for (const DMessageType& m : list) {
    if (!s.empty()) s += ",";
    s += m.messageId().messageType().std();
    if (!m.messageId().version().isEmpty()) s += "/" + m.messageId().version().std();
    if (!m.messageId().release().isEmpty()) s += "/" + m.messageId().release().std();
  }
  return s;
}

TEST(MessageTitleList, PatternsMatchTheWholeType) {
  struct Case {
    const char* text;
    const char* pattern;
    bool matches;
  };
  // A "?" stands for exactly one character and "*" for a run of any length, also none. The pattern
  // must use up the whole text: "1?3" fails on "1033", and "a*b*c" fails on "aXbXcX" because of
  // the last X. For "*3" on "1033" the star has to reach past the first 3 to end on the second.
  for (Case c : std::vector<Case>{{"103", "103", true},
                                  {"103", "*", true},
                                  {"", "*", true},
                                  {"", "", true},
                                  {"103", "", false},
                                  {"103", "1?3", true},
                                  {"103", "1?", false},
                                  {"1033", "1?3", false},
                                  {"103", "1*", true},
                                  {"103", "*3", true},
                                  {"1033", "*3", true},
                                  {"103", "*0*", true},
                                  {"103", "*2*", false},
                                  {"abc", "ABC", false},
                                  {"aXbXc", "a*b*c", true},
                                  {"aXbXcX", "a*b*c", false},
                                  {"202COV", "202*", true},
                                  {"103", "??", false}}) {
    SCOPED_TRACE(std::string(c.text) + " ~ " + c.pattern);
    EXPECT_EQ(matchesTitlePattern(c.text, c.pattern), c.matches);
  }
}

TEST(MessageTitleList, TypesSortByTypeVersionReleaseAndKeepTheFirstOfAKey) {
  DMessageTypeList list;
  // The types go in unsorted, so the order expected below can only come from the list.
  EXPECT_TRUE(list.add(type("202", "2", "1")));
  EXPECT_TRUE(list.add(type("103", "2")));
  EXPECT_TRUE(list.add(type("103")));
  EXPECT_TRUE(list.add(type("103", "2", "1")));
  EXPECT_TRUE(list.add(type("1030")));
  DMessageType again = type("103", "2");
  again.setMessageTitle("other");
  // The title is not part of the key. The second 103/2 is refused, and the lookup below still
  // finds the first one's title.
  EXPECT_FALSE(list.add(again));
  // An empty version sorts before a set one, and the type is compared before the version, so 1030
  // follows every 103 entry.
  EXPECT_EQ(ids(list), "103,103/2,103/2/1,1030,202/2/1");
  EXPECT_EQ(list.elementWithKey(DMessageId("103").setVersion("2")).messageTitle(), "title 103");

  // The pattern is held against the type only, so "103" selects all its versions and releases.
  // "?0?" leaves out 1030, which has four characters.
  EXPECT_EQ(ids(list.unificationsOf("103")), "103,103/2,103/2/1");
  EXPECT_EQ(ids(list.unificationsOf("*")), ids(list));
  EXPECT_EQ(ids(list.unificationsOf("?0?")), "103,103/2,103/2/1,202/2/1");
  EXPECT_EQ(ids(list.unificationsOf("9*")), "");
  EXPECT_EQ(list.numberOfElements(), 5u);
}

// Holds a rules list of two applications and three categories, against which the tests run filters
// and copies. An application lists only the ids of its categories; the categories with their types
// stand once in the list itself. SWIFTC9 is offered by both applications, which the case of one
// category under two applications needs.
class FilterTest : public ::testing::Test {
protected:
  FilterTest() {
    DMessageCategory c1, c2, c9;
    c1.setCategory("SWIFTC1").setCategoryTitle("Payments");
    for (const char* t : {"101", "102", "103"}) c1.messageListReference().add(type(t));
    c1.messageListReference().add(type("103", "2"));
    c2.setCategory("SWIFTC2").setCategoryTitle("Institutions");
    for (const char* t : {"200", "202", "210"}) c2.messageListReference().add(type(t));
    c9.setCategory("SWIFTC9").setCategoryTitle("Statements");
    for (const char* t : {"900", "940"}) c9.messageListReference().add(type(t));
    for (auto* c : {&c1, &c2, &c9}) rules_.categoryListReference().add(*c);
    DMessageApplication fin, other;
    fin.setApplicationId("SWIFTFIN").setApplicationTitle("Network");
    for (const char* c : {"SWIFTC1", "SWIFTC2", "SWIFTC9"}) fin.categoryListReference().add(c);
    other.setApplicationId("TELEX").setApplicationTitle("Telex");
    other.categoryListReference().add("SWIFTC9");
    rules_.add(fin);
    rules_.add(other);
  }

  // Application entries: (application, [(category, [patterns])]).
  using Categories = std::vector<std::pair<const char*, std::vector<const char*>>>;
  // Turns nested braces into the user's entry lists, from the inside out: patterns into a
  // category, categories into an application entry, entries into the result.
  KytAPIListOfMsgTypeAppEntries entries(
      const std::vector<std::pair<const char*, Categories>>& apps) {
    KytAPIListOfMsgTypeAppEntries list;
    for (const auto& [app, categories] : apps) {
      KytAPIMsgTypeAppEntry entry;
      entry.setApplication(app);
      KytAPIListOfMsgTypeCatEntries cats;
      for (const auto& [name, patterns] : categories) {
        KytAPIMsgTypeCatEntry cat;
        cat.setCategory(name);
        for (const char* p : patterns) cat.types().add(HString(p));
        cats.add(cat);
      }
      entry.setCategories(cats);
      list.add(entry);
    }
    return list;
  }

  // Writes the applications with their category ids in brackets first, then the categories with
  // their types in parentheses. Printing both halves shows a category that stays in the list
  // though no application offers it. The blank after each item is part of the text, so expected
  // strings must end with one.
  static std::string describe(const DMessageApplicationList& list) {
    std::string s;
    for (const DMessageApplication& a : list) {
      s += a.applicationId().std() + "[";
      for (const HString& c : a.categoryList()) s += c.std() + " ";
      s += "] ";
    }
    for (const DMessageCategory& c : list.categoryList())
      s += c.category().std() + "(" + ids(c.messageList()) + ") ";
    return s;
  }

  DMessageApplicationList rules_;
};

TEST_F(FilterTest, UserEntriesDecideApplicationsCategoriesAndTypes) {
  struct Case {
    const char* name;
    std::vector<std::pair<const char*, Categories>> apps;
    std::string expected;
  };
  // An application's categories come from the user's entry, not from the rules: TELEX gets SWIFTC1
  // although the rules give it only SWIFTC9. Patterns for one category add up over applications,
  // so 900 and 940 give SWIFTC9(900,940). A known category stays even when no type matches. The
  // entry at index 8 gets its expected text after the table, so a case inserted before it shifts
  // that index.
  std::vector<Case> cases = {
      {"no entries", {}, ""},
      {"every type",
       {{"SWIFTFIN", {{"SWIFTC1", {"*"}}}}},
       "SWIFTFIN[SWIFTC1 ] SWIFTC1(101,102,103,103/2) "},
      {"one wildcard",
       {{"SWIFTFIN", {{"SWIFTC2", {"2?0"}}}}},
       "SWIFTFIN[SWIFTC2 ] SWIFTC2(200,210) "},
      {"nothing matches", {{"SWIFTFIN", {{"SWIFTC1", {"999"}}}}}, "SWIFTFIN[SWIFTC1 ] SWIFTC1() "},
      {"unknown category",
       {{"SWIFTFIN", {{"SWIFTC5", {"*"}}, {"SWIFTC1", {"101"}}}}},
       "SWIFTFIN[SWIFTC1 ] SWIFTC1(101) "},
      {"unknown application keeps its categories",
       {{"NOSUCH", {{"SWIFTC9", {"9*"}}}}},
       "SWIFTC9(900,940) "},
      {"same category under two applications",
       {{"SWIFTFIN", {{"SWIFTC9", {"900"}}}}, {"TELEX", {{"SWIFTC9", {"940"}}}}},
       "SWIFTFIN[SWIFTC9 ] TELEX[SWIFTC9 ] SWIFTC9(900,940) "},
      {"category moves to another application",
       {{"TELEX", {{"SWIFTC1", {"103"}}}}},
       "TELEX[SWIFTC1 ] SWIFTC1(103,103/2) "},
      {"names match exactly",
       {{"swiftfin", {{"SWIFTC1", {"*"}}}}, {"SWIFTFIN", {{"swiftc1", {"*"}}}}},
       ""},
      {"patterns match case",
       {{"SWIFTFIN", {{"SWIFTC1", {"10*", "1O1"}}}}},
       "SWIFTFIN[SWIFTC1 ] SWIFTC1(101,102,103,103/2) "},
  };
  // "names match exactly": the lower-case application is left out (its upper-case category stays
  // in the list, offered by no one) and the lower-case category selects nothing.
  cases[8].expected = "SWIFTFIN[] SWIFTC1(101,102,103,103/2) ";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KytAPIListOfMsgTypeAppEntries user = entries(c.apps);
    // The rules serve all cases in turn, so a filter that changed them would spoil the next case;
    // the text taken here is compared again after the call.
    std::string before = describe(rules_);
    EXPECT_EQ(describe(rules_.filter(user)), c.expected);
    EXPECT_EQ(describe(rules_), before);
  }
}

TEST_F(FilterTest, CopiesAndAssignmentsAreDeep) {
  DMessageApplicationList copy(rules_);
  DMessageApplicationList target;
  DMessageApplication stale;
  stale.setApplicationId("STALE");
  // This entry makes the target non-empty, to show that assignment replaces the old content and
  // does not add to it.
  target.add(stale);
  target = rules_;
  DMessageApplicationList& same = target;
  target = same;
  // Both lists of the source are emptied, so a copy that shared either of them would lose its
  // content as well. Two emptied copies would still compare equal, which is why the three
  // categories are counted too.
  rules_.categoryListReference().removeAll();
  rules_.removeAll();
  EXPECT_EQ(describe(copy), describe(target));
  EXPECT_FALSE(target.containsElementWithKey("STALE"));
  EXPECT_EQ(target.categoryList().numberOfElements(), 3u);
}

// Creation does not count as a reference: two addReference calls are balanced by two
// removeReference calls, and the second one deletes. The object must therefore come from new, and
// the pointer must not be used after the last release.
TEST_F(FilterTest, TheLastReleaseDeletesTheList) {
  auto* shared = new DMessageApplicationList(rules_);
  shared->addReference();
  shared->addReference();
  shared->removeReference();
  EXPECT_EQ(shared->numberOfElements(), 2u);
  shared->removeReference(); // deleted here; the leak check sees it gone
}

} // namespace
