// The copies of a title list into the packed records: the order of the walk, the one
// application, the filter, identifiers cut to 8 characters, and memory running out midway.
#include <kytcatalog/Queries.h>
#include <kytcatalog/kytcatalog.h>

#include <testkit/TitleChains.h>
#include <testkit/TitleListBuilder.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

extern "C" int kytcatalogRecordSizeInC(void);

namespace {

using testkit::titleList;

// Two applications (the second without a title list entry of its own categories), a category
// of two applications, and an identifier of 10 characters.
DMessageApplicationList sampleTitles() {
  return titleList({{"SWIFTFIN", "Interbank", {"SWIFTC1", "SWIFTC9"}},
                    {"APPLONGID1", "Long identifier", {"SWIFTC9", "NOSUCH", "LONGCATEGORY"}},
                    {"EMPTY", "No categories", {}}},
                   {{"SWIFTC1", "Customer payments", {{"103", "Credit"}, {"101", "Request"}}},
                    {"SWIFTC9", "Cash management", {{"940", "Statement"}, {"9400", "Longer"}}},
                    {"LONGCATEGORY", "Long", {{"LONGTYPE99", "Long type"}}}});
}

// "id:title" for each record of a chain.
template <class Record>
std::vector<std::string> entries(const Record* list) {
  std::vector<std::string> out;
  for (; list != nullptr; list = list->next)
    out.push_back(std::string(list->id) + ":" + (list->title ? list->title : "(null)"));
  return out;
}

// The whole tree as one line per record, indented by level.
std::vector<std::string> tree(const APPLLIST* list) {
  std::vector<std::string> out;
  for (const APPLLIST* a = list; a != nullptr; a = a->next) {
    out.push_back(a->id);
    for (const CATLIST* c = a->catList; c != nullptr; c = c->next) {
      out.push_back(" " + std::string(c->id));
      for (const MTLIST* t = c->mtList; t != nullptr; t = t->next)
        out.push_back("  " + std::string(t->id));
    }
  }
  return out;
}

} // namespace

TEST(Copy, TheRecordsHaveTheirPackedSizesInCAndCpp) {
  EXPECT_EQ(sizeof(APPLLIST), 41u);
  EXPECT_EQ(sizeof(CATLIST), 41u);
  EXPECT_EQ(sizeof(MTLIST), 33u);
  EXPECT_EQ(kytcatalogRecordSizeInC(), 41 + 41 + 33);
}

TEST(Copy, EveryApplicationInOrderWithItsCategoriesAndTypes) {
  APPLLIST* list = nullptr;
  ASSERT_EQ(kytcatalog::copyApplications(sampleTitles(), nullptr, &list, std::malloc), 0);
  std::vector<std::string> expected = {
      "APPLONGI", " SWIFTC9", "  940", "  9400", " LONGCATE", "  LONGTYPE", "EMPTY",
      "SWIFTFIN", " SWIFTC1", "  101", "  103",  " SWIFTC9",  "  940",      "  9400"};
  EXPECT_EQ(tree(list), expected);
  EXPECT_EQ(entries(list), (std::vector<std::string>{"APPLONGI:Long identifier",
                                                     "EMPTY:No categories", "SWIFTFIN:Interbank"}));
  // The identifier's ninth byte is its end; an application without categories has none.
  EXPECT_EQ(list->id[8], '\0');
  // Packed members are read by value: they have no aligned address to bind to.
  const CATLIST* none = list->next->catList;
  const void* reserved = list->reserved;
  EXPECT_EQ(none, nullptr);
  EXPECT_EQ(reserved, nullptr);
  KYTFreeApplList(list);
}

TEST(Copy, OnlyTheOneApplicationAskedFor) {
  const HString fin("SWIFTFIN");
  APPLLIST* list = nullptr;
  ASSERT_EQ(kytcatalog::copyApplications(sampleTitles(), &fin, &list, std::malloc), 0);
  EXPECT_EQ(tree(list), (std::vector<std::string>{"SWIFTFIN", " SWIFTC1", "  101", "  103",
                                                  " SWIFTC9", "  940", "  9400"}));
  KYTFreeApplList(list);

  list = nullptr;
  DMessageApplicationList withoutFin = titleList({{"OTHER", "", {}}}, {});
  EXPECT_EQ(kytcatalog::copyApplications(withoutFin, &fin, &list, std::malloc), 0);
  EXPECT_EQ(list, nullptr);
}

TEST(Copy, TheFilterTakesTheMatchingTypesOfOneCategory) {
  struct Case {
    const char* name;
    const char* pattern;
    const char* application;
    const char* category;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {"a single asterisk takes all", "*", "SWIFTFIN", "SWIFTC9", {"940:Statement", "9400:Longer"}},
      {"1 and two question marks", "1??", "SWIFTFIN", "SWIFTC1", {"101:Request", "103:Credit"}},
      {"three characters only", "9??", "SWIFTFIN", "SWIFTC9", {"940:Statement"}},
      {"a long type cut to 8", "LONG*", "APPLONGID1", "LONGCATEGORY", {"LONGTYPE:Long type"}},
      {"no such application", "*", "NOSUCH", "SWIFTC1", {}},
      {"no such category", "*", "SWIFTFIN", "SWIFTC2", {}},
      {"a category of another application", "*", "SWIFTFIN", "LONGCATEGORY", {}},
      {"a name the category set lacks", "*", "APPLONGID1", "NOSUCH", {}},
      {"identifiers compare exactly", "*", "swiftfin", "SWIFTC1", {}},
  };
  for (const Case& c : cases) {
    MTLIST* list = nullptr;
    EXPECT_EQ(kytcatalog::copyMessageTypes(sampleTitles(), c.pattern, c.application, c.category,
                                           &list, std::malloc),
              0)
        << c.name;
    EXPECT_EQ(entries(list), c.expected) << c.name;
    KYTFreeMTList(list);
  }
}

TEST(Copy, MemoryRunningOutEndsTheWalkAndLeavesThePartialChain) {
  DMessageApplicationList titles =
      titleList({{"A1", "first", {"C1", "C2"}}, {"A2", "second", {"D1", "D2", "D3", "D4"}}},
                {{"C1", "", {{"100", ""}, {"101", ""}}},
                 {"C2", "", {{"200", ""}}},
                 {"D1", "", {{"300", ""}}},
                 {"D2", "", {}},
                 {"D3", "", {{"500", ""}}},
                 {"D4", "", {}}});
  // Two allocations a record (the record, its title): A1 with its categories and types takes
  // 12, A2 2, D1 with its type 4, D2 2; the 21st is the record of D3, the 22nd its title.
  struct Case {
    const char* name;
    int failingCall;
    std::vector<std::string> expected;
    const char* lastTitle;
  };
  const std::vector<Case> cases = {
      {"the third category's record",
       21,
       {"A1", " C1", "  100", "  101", " C2", "  200", "A2", " D1", "  300", " D2"},
       ""},
      {"the third category's title",
       22,
       {"A1", " C1", "  100", "  101", " C2", "  200", "A2", " D1", "  300", " D2", " D3"},
       nullptr},
  };
  for (const Case& c : cases) {
    testkit::callsUntilAllocationFails() = c.failingCall;
    APPLLIST* list = nullptr;
    EXPECT_EQ(kytcatalog::copyApplications(titles, nullptr, &list, testkit::failingAllocate), 8)
        << c.name;
    EXPECT_EQ(tree(list), c.expected) << c.name;
    const CATLIST* last = list->next->catList;
    while (last->next != nullptr) last = last->next;
    if (c.lastTitle == nullptr) {
      const char* title = last->title;
      EXPECT_EQ(title, nullptr) << c.name;
    } else {
      EXPECT_STREQ(last->title, c.lastTitle) << c.name;
    }
    KYTFreeApplList(list);
  }
}

TEST(Copy, AFilteredTypeWithoutMemoryEndsTheChain) {
  testkit::callsUntilAllocationFails() = 3;
  MTLIST* list = nullptr;
  EXPECT_EQ(kytcatalog::copyMessageTypes(sampleTitles(), "*", "SWIFTFIN", "SWIFTC1", &list,
                                         testkit::failingAllocate),
            8);
  EXPECT_EQ(entries(list), std::vector<std::string>{"101:Request"});
  KYTFreeMTList(list);
}
