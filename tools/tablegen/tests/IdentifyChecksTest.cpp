// The identify checks the compiler writes for the parts of a field without a separator of their
// own, run as a check list over sample network text at the cursor and judged by their condition.
#include "../FieldExpansion.h"
#include "../FormatNotation.h"

#include <kytcheck/CheckContext.h>
#include <kytcheck/CheckList.h>
#include <kytcheck/CheckMessageAccess.h>

#include <kytprim/ClientRules.h>
#include <kytprim/DataStringExpressionSources.h>
#include <kytprim/DResult.h>
#include <kytprim/Environment.h>
#include <kytprim/ExpressionList.h>
#include <kytprim/KytAPIFieldReference.h>
#include <kytprim/SortedData.h>

#include <gtest/gtest.h>

#include <deque>

using namespace tablegen;

namespace {

class IdentifyChecksTest : public ::testing::Test {
protected:
  IdentifyChecksTest() : block_(1 << 18) { SEnvironment(block_.data(), block_.size()); }
  ~IdentifyChecksTest() override { SEnvironment().clear(); }

  // Reads the checks and the condition as the network rules' loaders do; false when either
  // record is refused.
  bool load(const IdentifyCondition& identify) {
    texts_.push_back(checkList(identify.checks));
    int position = 1;
    list_ = new CCheckList;
    if (!list_->extractData(texts_.back(), position, error_, rules_)) return false;
    if (position != static_cast<int>(texts_.back().length()) + 1) return false;
    texts_.push_back(condition(identify.condition));
    position = 1;
    condition_ = new CExpressionList;
    return condition_->extractData(texts_.back(), position, error_, rules_) == 1;
  }

  // Whether the part is there at the cursor: the checks run over the text from direction 1 (from
  // the network), then the condition over their results.
  bool identified(const std::string& text, int cursor) {
    DResultList results;
    DRelatedDataList related;
    KytAPIFieldReference reference;
    int position = cursor;
    HString error;
    EXPECT_EQ(list_->check(HString(), HString(text), position, related, 1, reference,
                           {CheckMessageAccess::none()}, error, results),
              1)
        << error;
    HString failure;
    return condition_->evaluate(results, failure) == 1;
  }

  std::vector<char> block_;
  std::deque<HString> texts_;
  CCheckList* list_ = nullptr;
  CExpressionList* condition_ = nullptr;
  HString error_;
  DSortedDataList reports_[7];
  DClientRules rules_{HString("/nonexistent"),
                      nullptr,
                      nullptr,
                      &reports_[0],
                      &reports_[1],
                      &reports_[2],
                      &reports_[3],
                      &reports_[4],
                      &reports_[5],
                      &reports_[6],
                      nullptr};
};

struct Case {
  const char* text;
  int cursor;
  bool there;
};

TEST_F(IdentifyChecksTest, ALaterLineIsThereUntilTheNextFieldOrTheEndOfTheText) {
  ASSERT_TRUE(load(lineIdentify())) << error_;
  const Case cases[] = {
      {":50K:/12345678\r\nJOHN DOE\r\n:59:X\r\n-}", 17, true},
      {":50K:/12345678\r\nJOHN DOE\r\n:59:X\r\n-}", 27, false},
      {":59:X\r\n-}", 8, false},
      {"FINDERS FEES-JULY\r\n 1,999.99\r\n-}", 20, true},
      {"A", 1, true},
  };
  for (const Case& c : cases) EXPECT_EQ(identified(c.text, c.cursor), c.there) << c.text;
}

TEST_F(IdentifyChecksTest, AnOptionalFirstLineIsThereWhenItsPrefixIs) {
  ASSERT_TRUE(load(prefixIdentify("/"))) << error_;
  const Case cases[] = {
      {":59:/87654321\r\nJANE ROE\r\n", 5, true},
      {":59:JANE ROE\r\n", 5, false},
      {"//CH123456\r\n", 1, true},
  };
  for (const Case& c : cases) EXPECT_EQ(identified(c.text, c.cursor), c.there) << c.text;
}

// The party identifier's letter of "[/1!a][/34x]": "/D/123", "/C" alone on its line or at the end
// of the text are letters; "/2337" and "/DE12" are accounts.
TEST_F(IdentifyChecksTest, ThePartyLetterIsOneLetterBetweenSlashesOrBeforeTheLineEnd) {
  FieldFormat format;
  NotationFault fault;
  std::size_t faultLine = 0;
  ASSERT_TRUE(parseFieldFormat({"[/1!a][/34x]", "4*35x"}, format, fault, faultLine)) << fault.what;
  const std::vector<SubfieldFormat>& first = format.dataAreas.front().subfields;
  ASSERT_EQ(first.size(), 2u);
  EXPECT_FALSE(sharedPrefixIdentify(first[1], nullptr)) << "the account needs none";
  std::optional<IdentifyCondition> letter = sharedPrefixIdentify(first[0], &first[1]);
  ASSERT_TRUE(letter);
  ASSERT_TRUE(load(*letter)) << error_;
  const Case cases[] = {
      {"/D/12345\r\nNAME", 1, true},
      {"/C\r\nDEUTDEFF", 1, true},
      {"/C", 1, true},
      {"/2337\r\nNAME", 1, false},
      {"/DE12\r\n", 1, false},
      {"/D", 2, false},
      {"D/1", 1, false},
      {"/d/1", 1, false},
      {"/", 1, false},
  };
  for (const Case& c : cases) EXPECT_EQ(identified(c.text, c.cursor), c.there) << c.text;
}

// Where the compiler puts them: every optional line and the shared-prefix letter, nothing else.
TEST_F(IdentifyChecksTest, OnlyTheLinesAndSubfieldsWithoutTheirOwnSeparatorGetThem) {
  FieldFormat format;
  NotationFault fault;
  std::size_t faultLine = 0;
  ASSERT_TRUE(parseFieldFormat({"[/1!a][/34x]", "4*35x"}, format, fault, faultLine));
  std::vector<DataAreaRecords> areas = expandField(format, FieldMeaning(), "SWIFT");
  ASSERT_EQ(areas.size(), 5u);
  // By the ids of their first checks.
  auto identifies = [](const Record& r) {
    std::string text = r.str().std();
    return text.find("002NF") != std::string::npos || text.find("002PX") != std::string::npos;
  };
  EXPECT_TRUE(identifies(areas[0].network)) << "the optional first line";
  EXPECT_FALSE(identifies(areas[1].network)) << "the first of the mandatory lines";
  for (std::size_t i = 2; i < areas.size(); ++i) EXPECT_TRUE(identifies(areas[i].network)) << i;
  EXPECT_TRUE(identifies(areas[0].subfields[0].network)) << "the letter";
  EXPECT_FALSE(identifies(areas[0].subfields[1].network)) << "the account";
}

} // namespace
