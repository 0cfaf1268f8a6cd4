// The prompt exit: block names split at ":", additional code words of the subfield the control
// data names, qualifiers, the empty exit and an unknown one, and what the customer exit decides.
// The currencies are prompted in ReferenceDataTest, over a scripted host.
#include "RuleExitFixture.h"

#include <kytrulex/DF16MessageTable.h>
#include <kytrulex/PromptExit.h>

#include <kytprim/Literals.h>

#include <string>

namespace {

using namespace rulex_test;
using PromptList = KytAPICustomerMessageProcessing::PromptList;

// The values, each followed by ":" and its description when it has one, separated by "|".
std::string offered(const PromptList& list) {
  std::string values;
  for (const KytAPICustomerMessageProcessing::Prompt& prompt : list) {
    if (!values.empty()) values += "|";
    values += prompt.value.std();
    if (!prompt.description.isEmpty()) values += ":" + prompt.description.std();
  }
  return values;
}

class PromptExitTest : public RuleExitTest {
protected:
  // The exit on the field with the list already holding one entry of its own.
  int prompt(int exit, const HString& control, const KytAPIFieldReference& field) {
    list_ = PromptList();
    list_.add({"MINE", "my own"});
    error_ = HString();
    return KytXPrompt(exit, control, fake_.processing(), "KytMPBody", field, list_, error_);
  }
  PromptList list_;
  HString error_;
};

TEST_F(PromptExitTest, BlockNamesAtTheFieldsPosition) {
  fake_.putMessageType("574");
  struct Case {
    const char* name;
    int position;
    const char* expected;
  } cases[] = {
      {"one name", 1, "MINE:my own|GENL"},
      {"alternatives", 8, "MINE:my own|INCOME|TREATBENF"},
      {"a position outside the list", 99, "MINE:my own"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(prompt(2, "", fieldReference("SW16", c.position)), 1) << c.name;
    EXPECT_EQ(offered(list_), c.expected) << c.name;
  }
  fake_.putMessageType("103");
  EXPECT_EQ(prompt(2, "", fieldReference("SW16", 1)), 1);
  EXPECT_EQ(offered(list_), "MINE:my own");
}

TEST(BlockNamePrompts, EveryColonEndsAName) {
  struct Case {
    const char* names;
    const char* expected;
    std::size_t count;
  } cases[] = {
      {"GENL", "GENL", 1},
      {"INCOME:TREATBENF", "INCOME|TREATBENF", 2},
      {"INCOME::TREATBENF", "INCOME||TREATBENF", 3},
      {":INCOME", "|INCOME", 2},
      {"INCOME:", "INCOME", 1},
      {":", "", 1},
      {"", "", 0},
  };
  for (const Case& c : cases) {
    PromptList list;
    appendBlockNamePrompts(c.names, list);
    std::string values;
    for (std::size_t i = 1; i <= list.numberOfElements(); ++i) {
      if (i > 1) values += "|";
      values += list.elementAtPosition(i).value.std();
      EXPECT_TRUE(list.elementAtPosition(i).description.isEmpty());
    }
    EXPECT_EQ(values, c.expected) << c.names;
    // An empty value is an entry too.
    EXPECT_EQ(list.numberOfElements(), c.count) << c.names;
  }
}

TEST_F(PromptExitTest, QualifiersAndTheCodeWordsOfTheSubfieldNamed) {
  fake_.putMessageType("566");
  fake_.putLetterOption("SW93 1", "C");
  struct Case {
    const char* control;
    const char* expected;
  } cases[] = {
      {"2", "MINE:my own|ELIG|NELG"},
      {"  +2 and more", "MINE:my own|ELIG|NELG"},
      {"not a number", "MINE:my own"},
      {"", "MINE:my own"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(prompt(3, c.control, fieldReference("SW93")), 1) << c.control;
    EXPECT_EQ(offered(list_), c.expected) << c.control;
  }
  fake_.putMessageType("502");
  fake_.putLetterOption("SW90 1", "A");
  EXPECT_EQ(prompt(10, "", fieldReference("SW90")), 1);
  EXPECT_EQ(offered(list_), "MINE:my own|DEAL|LIMI|STOP");
  EXPECT_EQ(prompt(11, "", fieldReference("SW90")), 1);
  EXPECT_EQ(offered(list_), "MINE:my own");
}

TEST_F(PromptExitTest, AnExitWithoutARuleFails) {
  EXPECT_EQ(prompt(12, "", fieldReference("SW90")), 0);
  EXPECT_EQ(offered(list_), "MINE:my own");
  EXPECT_EQ(error_, getErrorMessage("kytmp", 2208, {HString("12")}));
  EXPECT_EQ(error_.std().rfind("KYT2208", 0), 0u) << error_;
}

TEST_F(PromptExitTest, TheCustomerExitDecidesFirst) {
  fake_.putMessageType("574");
  answer(1);
  EXPECT_EQ(prompt(2, "", fieldReference("SW16", 1)), 1);
  EXPECT_EQ(offered(list_), "MINE:my own");
  answer(0);
  EXPECT_EQ(prompt(2, "", fieldReference("SW16", 1)), 0);
  EXPECT_EQ(offered(list_), "MINE:my own");
  // Any other answer is as good as done; none bound fails.
  answer(3);
  EXPECT_EQ(prompt(12, "", fieldReference("SW16", 1)), 1);
  useNoLibrary();
  EXPECT_EQ(prompt(2, "", fieldReference("SW16", 1)), 0);
  EXPECT_EQ(offered(list_), "MINE:my own");
  // The default library asks for the built-in rule.
  useDefaultLibrary();
  EXPECT_EQ(prompt(2, "", fieldReference("SW16", 1)), 1);
  EXPECT_EQ(offered(list_), "MINE:my own|GENL");
}

} // namespace
