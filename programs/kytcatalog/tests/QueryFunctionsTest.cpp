// The exported query functions over the sample installation's rules, borrowed through the
// server's storage provider; and what they refuse.
#include <kytcatalog/kytcatalog.h>

#include <testkit/ScopedEnv.h>
#include <testkit/TempDir.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// An installation whose tables are the sample rules file of the build.
class SampleRules : public ::testing::Test {
protected:
  SampleRules() {
    std::filesystem::create_directories(dir_.path() / "TABLES");
    std::filesystem::copy_file(
        std::string(std::getenv("KYT_TEST_BUILD_DIR")) + "/share/kyt/sample/TABLES/VOVIVIDU.QXB",
        dir_.file("TABLES/VOVIVIDU.QXB"));
  }

  testkit::TempDir dir_;
  testkit::ScopedEnv kytDir_{"KYT_DIR", dir_.path().c_str()};
};

std::vector<std::string> tree(const APPLLIST* list) {
  std::vector<std::string> out;
  for (const APPLLIST* a = list; a != nullptr; a = a->next) {
    out.push_back(std::string(a->id) + ":" + a->title);
    for (const CATLIST* c = a->catList; c != nullptr; c = c->next) {
      out.push_back(" " + std::string(c->id) + ":" + c->title);
      for (const MTLIST* t = c->mtList; t != nullptr; t = t->next)
        out.push_back("  " + std::string(t->id) + ":" + t->title);
    }
  }
  return out;
}

const std::vector<std::string> sampleTree = {
    "SWIFTFIN:Interbank network messages",
    " SWIFTC1:Customer payments",
    "  101:Request for transfer",
    "  103:Single customer credit transfer",
    "  192:Request for cancellation",
    "  199:Free format message",
    " SWIFTC2:Financial institution transfers",
    "  202:General financial institution transfer",
    "  299:Free format message",
    " SWIFTC3:Treasury markets",
    "  300:Foreign exchange confirmation",
    "  305:Foreign currency option confirmation",
    "  306:Foreign currency option confirmation (exotic)",
    "  320:Fixed loan/deposit confirmation",
    "  340:Forward rate agreement confirmation",
    "  341:Forward rate agreement settlement confirmation",
    "  360:Single currency interest rate derivative confirmation",
    "  361:Cross currency interest rate swap confirmation",
    "  362:Interest rate reset/advice of payment",
    " SWIFTC5:Securities",
    "  537:Statement of pending transactions",
    "  540:Receive free",
    "  541:Receive against payment",
    "  542:Deliver free",
    "  543:Deliver against payment",
    " SWIFTC9:Cash management and statements",
    "  900:Confirmation of debit",
    "  910:Confirmation of credit",
    "  940:Customer statement",
    "  942:Interim transaction report",
    "  950:Statement message",
    "  999:Free format message",
};

} // namespace

TEST_F(SampleRules, AllAndFinGiveTheSampleApplication) {
  // A pointer the caller left in place is replaced, and what it points to is not linked in.
  APPLLIST earlier{};
  APPLLIST* all = &earlier;
  ASSERT_EQ(KYTQueryAllMT(&all), KYTCATALOG_OK);
  EXPECT_EQ(tree(all), sampleTree);
  APPLLIST* earlierNext = earlier.next;
  EXPECT_EQ(earlierNext, nullptr);
  KYTFreeApplList(all);

  APPLLIST* fin = nullptr;
  ASSERT_EQ(KYTQueryFINMT(&fin), KYTCATALOG_OK);
  EXPECT_EQ(tree(fin), sampleTree);
  KYTFreeApplList(fin);
}

TEST_F(SampleRules, TheFilterTakesOneCategorysMatchingTypes) {
  char pattern[] = "9?0", application[] = "SWIFTFIN", category[] = "SWIFTC9";
  MTLIST* list = nullptr;
  ASSERT_EQ(KYTQueryFilterMT(pattern, application, category, &list), KYTCATALOG_OK);
  std::vector<std::string> types;
  for (const MTLIST* t = list; t != nullptr; t = t->next) types.push_back(t->id);
  EXPECT_EQ(types, (std::vector<std::string>{"900", "910", "940", "950"}));
  KYTFreeMTList(list);
}

TEST(QueryFunctions, WithoutRulesStorageNothingIsBuilt) {
  testkit::ScopedEnv noInstallation("KYT_DIR", nullptr);
  APPLLIST* applications = nullptr;
  EXPECT_EQ(KYTQueryAllMT(&applications), KYTCATALOG_NO_STORAGE);
  EXPECT_EQ(KYTQueryFINMT(&applications), KYTCATALOG_NO_STORAGE);
  EXPECT_EQ(applications, nullptr);
  char pattern[] = "*", application[] = "SWIFTFIN", category[] = "SWIFTC1";
  MTLIST* types = nullptr;
  EXPECT_EQ(KYTQueryFilterMT(pattern, application, category, &types), KYTCATALOG_NO_STORAGE);
  EXPECT_EQ(types, nullptr);
}

TEST(QueryFunctions, NullArgumentsAreRefusedAndFreeingNullDoesNothing) {
  char text[] = "*";
  MTLIST* types = nullptr;
  EXPECT_EQ(KYTQueryAllMT(nullptr), KYTCATALOG_NO_STORAGE);
  EXPECT_EQ(KYTQueryFINMT(nullptr), KYTCATALOG_NO_STORAGE);
  EXPECT_EQ(KYTQueryFilterMT(nullptr, text, text, &types), KYTCATALOG_NO_STORAGE);
  EXPECT_EQ(KYTQueryFilterMT(text, nullptr, text, &types), KYTCATALOG_NO_STORAGE);
  EXPECT_EQ(KYTQueryFilterMT(text, text, nullptr, &types), KYTCATALOG_NO_STORAGE);
  EXPECT_EQ(KYTQueryFilterMT(text, text, text, nullptr), KYTCATALOG_NO_STORAGE);
  EXPECT_EQ(types, nullptr);
  KYTFreeApplList(nullptr);
  KYTFreeMTList(nullptr);
}
