// Scripted rule exits answer in script order, then their standing answer, and record every call.
#include <testkit/ScriptedRuleExits.h>

#include <gtest/gtest.h>

namespace testkit {
namespace {

// Two scripted answers meet four calls, so the last two fall through to the standing answer, which
// is not used up.
TEST(ScriptedRuleExits, AnswerTheScriptThenTheStandingAnswerAndRecordTheCalls) {
  ScriptedRuleExits exits;
  exits.script("KytXCharacterSetCheck", {1, "", "", 0, 0});
  exits.script("KytXCharacterSetCheck", {0, "refused by the exit", "", 0, 0});
  exits.setStandingAnswer("KytXCharacterSetCheck", {2, "", "", 1, 0});
  struct Expected {
    int result;
    int valid;
    const char* error;
  };
  const Expected expected[] = {{1, 0, ""}, {0, -1, "refused by the exit"}, {2, 1, ""}, {2, 1, ""}};
  int n = 0;
  for (const Expected& e : expected) {
    // Starting at -1 shows whether the exit set valid: the refused second call must leave it
    // alone.
    int valid = -1;
    HString error;
    // The running number makes the texts differ, "text0" to "text3", so a recorded call can be
    // told from its neighbours.
    EXPECT_EQ(exits.characterSetCheck(7, "ctl", HString("text") + HString(n), valid, error),
              e.result)
        << n;
    EXPECT_EQ(valid, e.valid) << n;
    EXPECT_EQ(error, HString(e.error)) << n;
    ++n;
  }
  ASSERT_EQ(exits.calls().size(), 4u);
  // Index 1 is the second call, the refused one, which shows that refusals are recorded with their
  // arguments.
  EXPECT_EQ(exits.calls()[1], (RuleExitCall{"KytXCharacterSetCheck", 7, "ctl", {"text1"}}));

  exits.script("KytXSWIFT_Currency", {1, "", "Euro", 1, 2});
  int found = 0, decimals = -1;
  HString text;
  EXPECT_EQ(exits.currency(nullptr, "EUR", text, found, decimals), 1);
  EXPECT_EQ(found, 1);
  EXPECT_EQ(decimals, 2);
  EXPECT_EQ(text, HString("Euro"));
  // The script held one answer and no standing one is set, so this call gets the default answer,
  // whose result is 1.
  EXPECT_EQ(exits.currency(nullptr, "JPY", text, found, decimals), 1) << "done by default";
  ASSERT_EQ(exits.callsOf("KytXSWIFT_Currency").size(), 2u);
  EXPECT_EQ(exits.callsOf("KytXSWIFT_Currency")[1].arguments, std::vector<std::string>{"JPY"});
  EXPECT_EQ(exits.callsOf("KytXCharacterSetCheck").size(), 4u);
}

} // namespace
} // namespace testkit
