// The sample settlement instruction on the real processing object: mapped from network text with
// the sample tables and back, its generic fields and block markers read through the compiled
// qualifier tables and field-16 block lists as the rule exits read them.
#include "RuleExitFixture.h"

#include <kytrulex/DF16MessageTable.h>
#include <kytrulex/DQualifier.h>

#include <testkit/CompiledRules.h>
#include <testkit/SampleMessageFiles.h>

#include <kytprim/Literals.h>

#include <kytprim/KytAPIMPMessageError.h>
#include <kytprim/KytAPIMessageManipulationReport.h>
#include <kytproc/KytAPIMPUserExitAnchorList.h>
#include <kytproc/KytAPIMessageProcessing.h>

#include <kytconn/KytAPIServer.h>
#include <kytconn/KytAPIUser.h>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

const HString body = "KytMPBody";

std::string sampleMessage(const char* file) { return testkit::sampleMessageText(file); }

// The text with its first "from" replaced by "to".
std::string edited(std::string text, const std::string& from, const std::string& to) {
  std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

KytAPIFieldReference at(const HString& name, int position, const std::vector<int>& levels,
                        int dataArea = 0, const char* subfield = "0") {
  KytAPIFieldReference r;
  r.setName(name);
  r.setPosition(position);
  r.setDataArea(dataArea);
  r.setSubfield(subfield);
  for (int l : levels) r.RSLevel().add(l);
  return r;
}

std::string levelsText(const KytAPIFieldReference& r) {
  std::string text;
  for (std::size_t i = 1; i <= r.RSLevel().numberOfElements(); ++i)
    text += (i > 1 ? "," : "") + std::to_string(r.RSLevel().elementAtPosition(i));
  return text;
}

class SettlementInstructionTest : public ::testing::Test {
protected:
  // "" when the text mapped into a new body, else the mapping's error.
  std::string map(const std::string& text) {
    processing_ = std::make_unique<KytAPIMessageProcessing>(rules_.storage(), &server_, &user_,
                                                            &anchors_);
    HString error;
    if (!processing_->mapMessagePartFromNet(KytAPIMessageProcessing::bodyPart, "", text, error,
                                            nullptr))
      return error.std().empty() ? "not mapped" : error.std();
    return "";
  }
  const KytAPIMessageProcessing& mp() const { return *processing_; }

  std::string read(KytAPIFieldReference r) const {
    int status = 0;
    KytAPIMessageManipulationReport report;
    HString value;
    processing_->readMessageData(status, body, r, report, value);
    return value.std();
  }
  KytAPIMessageManipulationReport query(KytAPIFieldReference r) const {
    int status = 0;
    KytAPIMessageManipulationReport report;
    processing_->queryMessageData(status, body, r, report);
    return report;
  }

  // The levels of every occurrence of the field, walking its repeatable sequences as the
  // message check does.
  std::vector<std::vector<int>> occurrences(const HString& name, int position) const {
    const HSequence<int> numbers = query(at(name, position, {})).RSNumbers();
    std::vector<std::vector<int>> found;
    std::vector<int> levels;
    walk(name, position, numbers, levels, found);
    return found;
  }
  void walk(const HString& name, int position, const HSequence<int>& numbers,
            std::vector<int>& levels, std::vector<std::vector<int>>& found) const {
    if (levels.size() == numbers.numberOfElements()) {
      if (query(at(name, position, levels)).fieldPresent()) found.push_back(levels);
      return;
    }
    const int count =
        query(at("rs", numbers.elementAtPosition(levels.size() + 1), levels)).numberOfOccurrences();
    for (int o = 1; o <= count; ++o) {
      levels.push_back(o);
      walk(name, position, numbers, levels, found);
      levels.pop_back();
    }
  }

  // The qualifier check's errors as "field position levels: text".
  std::vector<std::string> qualifierErrors() const {
    KytAPIMPMessageErrorList errors;
    DQualifier::checkMessage(mp(), body, errors, "540");
    std::vector<std::string> texts;
    for (std::size_t i = 1; i <= errors.numberOfElements(); ++i) {
      const KytAPIMPMessageError& e = errors.elementAtPosition(i);
      const KytAPIFieldReference& r = e.fieldReference();
      texts.push_back(r.name().std() + " " + std::to_string(r.position()) + " " + levelsText(r) +
                      " " + std::to_string(r.dataArea()) + "/" + r.subfield().std() + ": " +
                      e.errorMessage().std());
    }
    return texts;
  }

  testkit::CompiledRules rules_{{"charsets.yaml", "determination.yaml", "swiftc5.yaml"},
                                testkit::securitiesApplication};
  KytAPIServer server_{"", ""};
  KytAPIUser user_{&server_};
  KytAPIMPUserExitAnchorList anchors_;
  std::unique_ptr<KytAPIMessageProcessing> processing_;
};

TEST_F(SettlementInstructionTest, TheSampleMapsFromNetworkTextAndComesBackUnchanged) {
  ASSERT_EQ(rules_.error(), "");
  const std::string sample = sampleMessage("MT540.fin");
  ASSERT_FALSE(sample.empty());
  // The sample, a negative amount and rate, and a currency that begins with the sign's letter.
  const std::string signed_ =
      edited(edited(sample, ":19A::ACRU//EUR", ":19A::ACRU//NEUR"), ":92A::INTR//2,5",
             ":92A::INTR//N0,25");
  const std::string crowns = edited(sample, ":19A::LOCO//EUR12,5", ":19A::LOCO//NOK12,5");
  for (const std::string& text : {sample, signed_, crowns}) {
    ASSERT_EQ(map(text), "");
    HString back, error;
    ASSERT_EQ(processing_->mapMessagePartToNet(KytAPIMessageProcessing::bodyPart, "", back,
                                               error, nullptr),
              1)
        << error.std();
    EXPECT_EQ(back.std(), text);
  }
  ASSERT_EQ(map(signed_), "");
  EXPECT_EQ(read(at("SW19", 1, {1}, 1, "2")), "N");
  EXPECT_EQ(read(at("SW19", 1, {1}, 1, "3")), "EUR");
  EXPECT_EQ(read(at("SW92", 1, {1}, 1, "2")), "N");
  EXPECT_EQ(read(at("SW92", 1, {1}, 1, "3")), "0,25");
  ASSERT_EQ(map(crowns), "");
  EXPECT_EQ(read(at("SW19", 3, {1, 1}, 1, "2")), "");
  EXPECT_EQ(read(at("SW19", 3, {1, 1}, 1, "3")), "NOK");
  // The scheme of a party, and an empty one between the slashes of an indicator.
  EXPECT_EQ(read(at("SW95", 2, {2}, 1, "2")), "DAKV");
  EXPECT_EQ(read(at("SW22", 5, {1}, 1, "2")), "");
  EXPECT_EQ(read(at("SW22", 5, {1}, 1, "3")), "TRAD");
}

TEST_F(SettlementInstructionTest, TheSampleChecksCleanAndItsBlocksCarryTheirNames) {
  ASSERT_EQ(rules_.error(), "");
  ASSERT_EQ(map(sampleMessage("MT540.fin")), "");
  EXPECT_EQ(qualifierErrors(), std::vector<std::string>{});
  KytAPIMPMessageErrorList errors;
  processing_->checkMessagePart(KytAPIMessageProcessing::bodyPart, errors, nullptr);
  EXPECT_EQ(errors.numberOfElements(), 0u);

  // Every marker the text holds is the block the list names at its position: three settlement
  // parties, no cash parties (positions 16 and 17).
  int markers = 0;
  for (int position = 1; position <= 22; ++position) {
    for (const std::vector<int>& levels : occurrences("SW16", position)) {
      const KytAPIFieldReference marker = at("SW16", position, levels, 1, "1");
      EXPECT_EQ(read(marker), getSWIFTfield16CodeWord(mp(), body, marker).std())
          << position << " " << levelsText(marker);
      ++markers;
    }
  }
  EXPECT_EQ(markers, 22);
  EXPECT_EQ(getSWIFTfield16CodeWord(mp(), body, at("SW16", 15, {3}, 1, "1")).std(), "SETPRTY");
  // The type travels with the levels: a field deep in the amounts reads it as the top does.
  EXPECT_EQ(read(at("message", 0, {1, 1})), "540");
}

// Rule 10 and rule 23 on every generic field the sample holds: each qualifier is allowed with its
// letter, and each code word its test names.
TEST_F(SettlementInstructionTest, TheSubfieldChecksAcceptEveryGenericFieldOfTheSample) {
  ASSERT_EQ(rules_.error(), "");
  ASSERT_EQ(map(sampleMessage("MT540.fin")), "");
  // The subfield that holds the code word a letter's test names.
  const std::map<std::string, const char*> codeWordSubfield = {
      {"SW22F", "3"}, {"SW25D", "3"}, {"SW12B", "3"}, {"SW94B", "3"}, {"SW98B", "3"},
      {"SW97B", "3"}, {"SW36B", "2"}, {"SW90A", "2"}, {"SW90B", "2"}, {"SW17B", "2"},
      {"SW97C", "2"}, {"SW94F", "2"}};
  int count = 0;
  const DQualifierFieldTable* tables =
      DQualifier::getMessageTable(mp(), body, count, KytAPIFieldReference());
  ASSERT_EQ(count, 57);
  int fields = 0, codeWords = 0;
  for (int i = 0; i < count; ++i) {
    for (const std::vector<int>& levels :
         occurrences(HString(std::string(tables[i].fieldName)), tables[i].position)) {
      const KytAPIFieldReference qualifier =
          at(HString(std::string(tables[i].fieldName)), tables[i].position, levels, 1, "1");
      const std::string where = std::string(tables[i].fieldName) + " " +
                                std::to_string(tables[i].position) + " " + levelsText(qualifier);
      EXPECT_EQ(DQualifier::checkSubfield(mp(), body, qualifier, HString(read(qualifier))), 1)
          << where;
      ++fields;
      KytAPIFieldReference option = qualifier;
      option.setOption(1);
      const std::string letter = read(option);
      const DAdditionalCodeWordTest* test =
          tables[i].qualifierTable->getAdditionalCodeWordTest(mp(), body, qualifier, 1);
      if (!test) continue;
      auto subfield = codeWordSubfield.find(std::string(tables[i].fieldName) + letter);
      ASSERT_NE(subfield, codeWordSubfield.end()) << where << " " << letter;
      KytAPIFieldReference value = qualifier;
      value.setSubfield(subfield->second);
      HString text;
      EXPECT_EQ(DQualifier::checkAdditionalSubfield(mp(), body, value, HString(read(value)), 1,
                                                    text),
                1)
          << where << " " << read(value) << ": " << text.std();
      ++codeWords;
    }
  }
  EXPECT_EQ(fields, 29);
  EXPECT_EQ(codeWords, 11);
  // A word the test does not name, and a qualifier the letter does not allow (the place of
  // settlement is not given by a scheme's code, as the seller is).
  HString text;
  EXPECT_EQ(DQualifier::checkAdditionalSubfield(mp(), body, at("SW22", 5, {1}, 1, "3"), "XXXX",
                                                1, text),
            0);
  EXPECT_NE(text.std(), "");
  EXPECT_EQ(DQualifier::checkSubfield(mp(), body, at("SW95", 2, {2}, 1, "1"), "PSET"), 0);
}

// The broken sample and edits of the sample: each error of the qualifier check stands at the
// field and occurrence that breaks the table's groups.
TEST_F(SettlementInstructionTest, BrokenSamplesGiveTheirErrorsWhereTheyStand) {
  ASSERT_EQ(rules_.error(), "");
  const std::string sample = sampleMessage("MT540.fin");
  struct Case {
    const char* name;
    std::string text;
    std::vector<std::string> errors;
  } cases[] = {
      {"two settlement dates",
       sampleMessage("MT540-two-settlement-dates.fin"),
       {"SW98 2 2 1/1: " + getErrorMessage("kytswift", 2617, {"SETT", "1"}).std()}},
      {"no type of settlement transaction",
       edited(sample, ":22F::SETR//TRAD\r\n", ""),
       {"SW22 5 1 0/0: " + [] {
          HString t = getErrorMessage("kytswift", 2618, {"1"});
          HSequence<int> levels;
          levels.add(1);
          insertSequence(t, "E", levels, 1);
          return t.std();
        }()}},
      {"an indicative and a market price",
       edited(sample, ":17B::CALL//N\r\n",
              ":17B::CALL//N\r\n:90A::INDC//PRCT/101,\r\n:90A::MRKT//PRCT/101,5\r\n"),
       {"SW90 2 2 1/1: " + getErrorMessage("kytswift", 2661).std()}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(map(c.text), "");
    EXPECT_EQ(qualifierErrors(), c.errors);
  }
}

TEST_F(SettlementInstructionTest, ThePromptsOfAPartyOfferItsQualifiersForItsLetter) {
  ASSERT_EQ(rules_.error(), "");
  ASSERT_EQ(map(sampleMessage("MT540.fin")), "");
  auto prompts = [&](const KytAPIFieldReference& ref) {
    KytAPICustomerMessageProcessing::PromptList list;
    DQualifier::fillPromptList(mp(), body, ref, list);
    std::string text;
    for (std::size_t i = 1; i <= list.numberOfElements(); ++i)
      text += list.elementAtPosition(i).value.std() + " ";
    return text;
  };
  // The delivering agent is 95P, the seller 95R, the place of settlement 95P.
  EXPECT_EQ(prompts(at("SW95", 2, {1}, 1, "1")),
            "BUYR DEAG DECU DEI1 DEI2 PSET REAG RECU REI1 REI2 SELL ");
  EXPECT_EQ(prompts(at("SW95", 2, {2}, 1, "1")),
            "BUYR DEAG DECU DEI1 DEI2 REAG RECU REI1 REI2 SELL ");
  // The trade's dates of option A.
  EXPECT_EQ(prompts(at("SW98", 2, {1}, 1, "1")), "SETT TRAD ");
  KytAPICustomerMessageProcessing::PromptList words;
  DQualifier::fillAdditionalPromptList(mp(), body, at("SW22", 3, {1}, 1, "3"), 1, words);
  ASSERT_GE(words.numberOfElements(), 1u);
  EXPECT_EQ(words.elementAtPosition(1).value.std(), "AGEN");
}

} // namespace
