// The lists of the message type list class from a title list, and the flat copy.
#include <kyttypes/TypeLists.h>

#include <testkit/TitleChains.h>
#include <testkit/TitleListBuilder.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

// Tests building, copying and freeing the lists on small handmade title lists, with no registry or
// rules file involved. Allocation failures are provoked by setting the shared countdown and then
// passing failingAllocate in place of malloc. The function declared here is compiled as C and lets
// the record sizes of both languages be compared.
extern "C" int kyttypesRecordSizeInC(void);

namespace {

using testkit::chainIds;

// A category under two applications and a type in two categories.
DMessageApplicationList sharedTitles() {
  // The walk meets C1 (103, 202) and C2 (103) under APPL1, then C2 (103) again under APPL2.
  return testkit::titleList({{"APPL1", "First", {"C1", "C2"}}, {"APPL2", "Second", {"C2"}}},
                            {{"C1", "One", {{"103", "Credit"}, {"202", "Transfer"}}},
                             {"C2", "Two", {{"103", "Credit"}}}});
}

} // namespace

TEST(TypeLists, TheRecordsAreAlignedInCAndCpp) {
  EXPECT_EQ(sizeof(APPLLIST), 48u);
  EXPECT_EQ(sizeof(CATLIST), 48u);
  EXPECT_EQ(sizeof(MTLIST), 40u);
  EXPECT_EQ(kyttypesRecordSizeInC(), 48 + 48 + 40);
}

TEST(TypeLists, WhatOccursTwiceIsListedTwiceInTheFlatLists) {
  kyttypes::TypeLists lists = kyttypes::buildTypeLists(sharedTitles(), std::malloc);
  EXPECT_EQ(chainIds(lists.applications), (std::vector<std::string>{"APPL1", "APPL2"}));
  EXPECT_EQ(chainIds(lists.applications->catList), (std::vector<std::string>{"C1", "C2"}));
  EXPECT_EQ(chainIds(lists.applications->catList->mtList),
            (std::vector<std::string>{"103", "202"}));
  EXPECT_EQ(chainIds(lists.applications->next->catList), std::vector<std::string>{"C2"});
  EXPECT_EQ(chainIds(lists.categories), (std::vector<std::string>{"C1", "C2", "C2"}));
  // Types are attached to the tree's categories only; a flat category record keeps a null type
  // chain.
  EXPECT_EQ(lists.categories->mtList, nullptr);
  // C1 gives 103 and 202, and C2 gives 103 once for each application.
  EXPECT_EQ(chainIds(lists.messageTypes), (std::vector<std::string>{"103", "202", "103", "103"}));
  EXPECT_STREQ(lists.messageTypes->title, "Credit");
  kyttypes::freeTypeLists(lists);
  EXPECT_EQ(lists.applications, nullptr);
}

TEST(TypeLists, AFailedFlatCategoryEndsTheApplicationsCategories) {
  // APPL1 record and title (2), C1 in the tree (2); the 5th call is C1's flat record.
  testkit::callsUntilAllocationFails() = 5;
  kyttypes::TypeLists lists = kyttypes::buildTypeLists(sharedTitles(), testkit::failingAllocate);
  // C1 entered the tree before its flat append failed, so it remains, while C2 is no longer
  // visited under APPL1.
  EXPECT_EQ(chainIds(lists.applications->catList), std::vector<std::string>{"C1"});
  EXPECT_EQ(lists.applications->catList->mtList, nullptr);
  // The next application is walked as usual.
  EXPECT_EQ(chainIds(lists.applications->next->catList), std::vector<std::string>{"C2"});
  EXPECT_EQ(chainIds(lists.categories), std::vector<std::string>{"C2"});
  // C1's types were never visited, so the one entry comes from C2 under APPL2.
  EXPECT_EQ(chainIds(lists.messageTypes), std::vector<std::string>{"103"});
  kyttypes::freeTypeLists(lists);
}

TEST(TypeLists, TheFlatCopyKeepsOrderAndFailsWhole) {
  kyttypes::TypeLists lists = kyttypes::buildTypeLists(
      testkit::titleList({{"APPL1", "", {"C1"}}}, {{"C1", "", {{"103", "Credit"}}}}), std::malloc);
  // The copy has records of its own, so it and the source lists are each freed.
  MTLIST* one = kyttypes::copyTypeList(lists.messageTypes, std::malloc);
  ASSERT_NE(one, nullptr);
  EXPECT_STREQ(one->id, "103");
  EXPECT_STREQ(one->title, "Credit");
  EXPECT_EQ(one->next, nullptr);
  kyttypes::freeTypeList(one);
  kyttypes::freeTypeLists(lists);

  lists = kyttypes::buildTypeLists(sharedTitles(), std::malloc);
  // The four types need eight allocations, a record and a title each: 1 fails the first record, 2
  // its title, 5 the third record and 8 the last title. A missing title must fail the copy just as
  // a missing record does.
  for (int failing : {1, 2, 5, 8}) {
    testkit::callsUntilAllocationFails() = failing;
    EXPECT_EQ(kyttypes::copyTypeList(lists.messageTypes, testkit::failingAllocate), nullptr)
        << failing;
  }
  kyttypes::freeTypeLists(lists);
}
