// Rule exits that answer from a script and record every call, for the tests of the layers that
// call exits: each exit (by its name, "KytXCharacterSetCheck", "KytXSWIFT_Currency", ...) answers
// its queued answers in order, then its standing answer. A test hands it to the call it makes
// where the rules storage's own exits would answer.
#pragma once

#include <kytprim/RuleExits.h>

#include <deque>
#include <map>
#include <string>
#include <vector>

namespace testkit {

struct RuleExitCall {
  std::string exit;
  int number = 0;
  std::string controlData;
  std::vector<std::string> arguments;
  bool operator==(const RuleExitCall&) const = default;
};

struct RuleExitAnswer {
  // 0 failed (errorText), 1 done, 2 leave it to the built-in rule.
  int result = 1;
  std::string errorText;
  // What the exit hands back besides its result: a text, a flag (valid, found) and a number.
  std::string output;
  int flag = 1;
  int number = 0;
};

class ScriptedRuleExits : public RuleExits {
public:
  ScriptedRuleExits() = default;
  ScriptedRuleExits(const ScriptedRuleExits&) = delete;
  ScriptedRuleExits& operator=(const ScriptedRuleExits&) = delete;

  void script(const std::string& exit, const RuleExitAnswer& answer) {
    scripts_[exit].push_back(answer);
  }
  // The answer once the script of that exit is used up; without one, done (1).
  void setStandingAnswer(const std::string& exit, const RuleExitAnswer& answer) {
    standing_[exit] = answer;
  }

  // Records the call and gives the exit's next answer.
  RuleExitAnswer answer(const RuleExitCall& call) const;
  const std::vector<RuleExitCall>& calls() const { return calls_; }
  std::vector<RuleExitCall> callsOf(const std::string& exit) const;

  // The character-set check: arguments the text; valid from the answer's flag.
  int answerCharacterSetCheck(int exitNumber, const HString& exitControlData, const HString& text,
                              int& valid, HString& errorText) const override;
  // The currency lookup: arguments the code; found from the flag, decimals from the number.
  int answerCurrency(const KytAPIMessageProcessing* processing, const HString& code, HString& text,
                     int& found, int& decimals) const override;
  // The edit exit: arguments the direction and the value; done, the value becomes the output.
  int answerEdit(int exitNumber, const HString& controlData, KytAPIMessageProcessing* processing,
                 const HString& partName, int direction, HString& value,
                 const KytAPIFieldReference& reference, int height, int width, HString& errorText,
                 int& refill, int& rebuild) const override;

private:
  // The exits are asked through a const interface; the script and the record are the test's.
  mutable std::map<std::string, std::deque<RuleExitAnswer>> scripts_;
  std::map<std::string, RuleExitAnswer> standing_;
  mutable std::vector<RuleExitCall> calls_;
};

} // namespace testkit
