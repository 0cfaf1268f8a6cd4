// The displayable template list: the tree of applications, categories and templates built from
// the host's entries over the rules' title lists, and the templates it leaves out.
#include <kytedit/KytMWTemplateList.h>

#include <kytprim/Literals.h>
#include <testkit/TitleListBuilder.h>

#include <halden/HException.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Applications FIN (categories B then A) and TLX (category T); B holds 103 and 202, A holds
// 101 and the types ABCDEFGHIJK (eleven characters) and ABCDEFGHIJKL, T holds TLX.
DMessageApplicationList rulesTitles() {
  return testkit::titleList({{"FIN", "Network messages", {"B", "A"}}, {"TLX", "Telex", {"T"}}},
                            {{"A", "Category A", {{"101", "Request"}, {"ABCDEFGHIJK", "Long"}, {"ABCDEFGHIJKL", "Longer"}}},
                             {"B", "Category B", {{"103", "Transfer"}, {"202", "Cover"}}},
                             {"T", "Telex", {{"TLX", "Telex message"}}}});
}

struct Template {
  const char *id, *info, *application, *category, *type;
};

struct Built {
  // application: category (category title): template id = title, ...
  std::vector<std::string> tree;
  std::string errorText;
  std::vector<std::string> unmatched;
};

class TemplateListTest : public ::testing::Test {
protected:
  void host(const std::vector<Template>& templates) {
    KytAPIListOfTemplateEntries entries;
    for (const Template& t : templates)
      entries.add(KytAPITemplateListEntry(t.id, t.info, t.application, t.category, t.type));
    list_.putTemplates(entries);
    list_.putRetrieved(1);
  }
  Built build() {
    Built built;
    HString error;
    KytAPIListOfTemplateEntries unmatched;
    DMessageApplicationList* tree = list_.createDisplayableTemplateList(&titles_, error, unmatched);
    EXPECT_EQ(tree, list_.displayableTemplateList());
    for (const DMessageApplication& a : *tree) {
      for (const HString& c : a.categoryList()) {
        const DMessageCategory& category = tree->categoryList().elementWithKey(c);
        std::string line = a.applicationId().std() + " " + a.applicationTitle().std() + ": " +
                           c.std() + " (" + category.categoryTitle().std() + "):";
        for (const DMessageType& t : category.messageList()) {
          EXPECT_TRUE(t.messageId().version().isEmpty() && t.messageId().release().isEmpty());
          line += " " + t.messageId().messageType().std() + "=[" + t.messageTitle().std() + "]";
        }
        built.tree.push_back(line);
      }
    }
    built.errorText = error.std();
    for (const KytAPITemplateListEntry& e : unmatched) built.unmatched.push_back(e.id().std());
    return built;
  }
  static std::string leftOut(const char* names) {
    return getErrorMessage("kytmpeu_", 2056, {names}).std();
  }

  DMessageApplicationList titles_ = rulesTitles();
  KytMWTemplateList list_{nullptr};
};

struct TreeCase {
  const char* name;
  std::vector<Template> templates;
  std::vector<std::string> tree;
  const char* leftOutNames; // null: the error text stays empty
  std::vector<std::string> unmatched;
};

TEST_F(TemplateListTest, TheTreeFollowsTheRulesOrderAndLeavesOutWhatTheRulesDoNotHold) {
  const std::vector<TreeCase> cases = {
      {"categories in the rules' order, B before A although A's template comes first",
       {{"AAA", "first", "FIN", "A", "101"}, {"ZZZ", "last", "FIN", "B", "103"}},
       {"FIN Network messages: B (Category B): ZZZ=[103        last]",
        "FIN Network messages: A (Category A): AAA=[101        first]"},
       nullptr,
       {}},
      {"two templates of one type stand in identifier order, each with its own description",
       {{"T2", "second", "FIN", "B", "103"}, {"T1", "first", "FIN", "B", "103"}},
       {"FIN Network messages: B (Category B): T1=[103        first] T2=[103        second]"},
       nullptr,
       {}},
      {"a type of eleven characters is followed directly by the description, a longer one cut",
       {{"LONG", "desc", "FIN", "A", "ABCDEFGHIJK"}, {"LONGER", "desc", "FIN", "A", "ABCDEFGHIJKL"}},
       {"FIN Network messages: A (Category A): LONG=[ABCDEFGHIJKdesc] LONGER=[ABCDEFGHIJKdesc]"},
       nullptr,
       {}},
      {"a type that its category does not hold is left out and named",
       {{"OK", "kept", "FIN", "B", "202"}, {"BAD", "gone", "FIN", "A", "103"}},
       {"FIN Network messages: B (Category B): OK=[202        kept]"},
       "FIN.A.103 ",
       {"BAD"}},
      {"two left-out templates of one type give one name, both are handed back",
       {{"X1", "", "FIN", "B", "999"}, {"X2", "", "FIN", "B", "999"}, {"Y", "", "SWIFT", "B", "103"}},
       {},
       "FIN.B.999 SWIFT.B.103 ",
       {"X1", "X2", "Y"}},
      {"an unknown category is left out",
       {{"C", "", "FIN", "Q", "103"}, {"D", "telex", "TLX", "T", "TLX"}},
       {"TLX Telex: T (Telex): D=[TLX        telex]"},
       "FIN.Q.103 ",
       {"C"}},
  };
  for (const TreeCase& c : cases) {
    SCOPED_TRACE(c.name);
    host(c.templates);
    Built built = build();
    EXPECT_EQ(built.tree, c.tree);
    EXPECT_EQ(built.errorText, c.leftOutNames ? leftOut(c.leftOutNames) : "");
    EXPECT_EQ(built.unmatched, c.unmatched);
  }
}

TEST_F(TemplateListTest, ACategoryRankedBetweenOthersIsInsertedInItsPlace) {
  titles_ = testkit::titleList({{"FIN", "Fin", {"C1", "C2", "C3"}}},
                               {{"C1", "One", {{"1", ""}}},
                                {"C2", "Two", {{"2", ""}}},
                                {"C3", "Three", {{"3", ""}}}});
  host({{"A", "", "FIN", "C3", "3"}, {"B", "", "FIN", "C1", "1"}, {"C", "", "FIN", "C2", "2"}});
  Built built = build();
  ASSERT_EQ(built.tree.size(), 3u);
  EXPECT_TRUE(built.tree[0].starts_with("FIN Fin: C1 "));
  EXPECT_TRUE(built.tree[1].starts_with("FIN Fin: C2 "));
  EXPECT_TRUE(built.tree[2].starts_with("FIN Fin: C3 "));
}

TEST_F(TemplateListTest, ACategoryOfTwoApplicationsKeepsTheTemplatesOfBoth) {
  titles_ = testkit::titleList({{"APP1", "One", {"S"}}, {"APP2", "Two", {"S"}}},
                               {{"S", "Shared", {{"103", ""}}}});
  host({{"A", "", "APP1", "S", "103"}, {"B", "", "APP2", "S", "103"}});
  Built built = build();
  ASSERT_EQ(built.tree.size(), 2u);
  EXPECT_NE(built.tree[1].find("B=["), std::string::npos) << built.tree[1];
  EXPECT_TRUE(built.unmatched.empty());
}

TEST_F(TemplateListTest, AnEmptyHostListRaisesNoTemplatesAndLeavesAnEmptyTree) {
  host({});
  HString error;
  KytAPIListOfTemplateEntries unmatched;
  try {
    list_.createDisplayableTemplateList(&titles_, error, unmatched);
    FAIL() << "no exception";
  } catch (const HException& e) {
    EXPECT_EQ(std::string(e.text()), getErrorMessage("kytmpeu_", 2021).std());
    EXPECT_EQ(e.errorId(), 0u);
    EXPECT_EQ(e.severity(), HException::unrecoverable);
  }
  ASSERT_NE(list_.displayableTemplateList(), nullptr);
  EXPECT_TRUE(list_.displayableTemplateList()->isEmpty());
  EXPECT_TRUE(error.isEmpty());
}

TEST_F(TemplateListTest, EachBuildReplacesThePreviousTree) {
  EXPECT_EQ(list_.displayableTemplateList(), nullptr);
  host({{"T1", "", "FIN", "B", "103"}});
  EXPECT_EQ(build().tree.size(), 1u);
  host({{"T1", "", "TLX", "T", "TLX"}, {"T2", "", "FIN", "A", "101"}});
  Built second = build();
  ASSERT_EQ(second.tree.size(), 2u);
  EXPECT_TRUE(second.tree[0].starts_with("FIN Network messages: A "));
}

} // namespace
