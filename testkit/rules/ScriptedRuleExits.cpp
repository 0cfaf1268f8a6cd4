// Scripted rule exits: answers in script order, every call kept.
#include <testkit/ScriptedRuleExits.h>

namespace testkit {

// The call is recorded first, then answered from the front of the exit's script, then by its
// standing answer, then by a default RuleExitAnswer. Although const, it uses up the script: a
// scripted answer is given once.
RuleExitAnswer ScriptedRuleExits::answer(const RuleExitCall& call) const {
  calls_.push_back(call);
  auto script = scripts_.find(call.exit);
  // A used-up script stays in the map as an empty queue, so finding the exit is not enough before
  // taking the front.
  if (script != scripts_.end() && !script->second.empty()) {
    RuleExitAnswer next = script->second.front();
    script->second.pop_front();
    return next;
  }
  auto standing = standing_.find(call.exit);
  return standing == standing_.end() ? RuleExitAnswer() : standing->second;
}

std::vector<RuleExitCall> ScriptedRuleExits::callsOf(const std::string& exit) const {
  std::vector<RuleExitCall> found;
  for (const RuleExitCall& call : calls_)
    if (call.exit == exit) found.push_back(call);
  return found;
}

// A result of 0 sets the error text and leaves valid as the caller had it; any other result does
// the reverse.
int ScriptedRuleExits::answerCharacterSetCheck(int exitNumber, const HString& exitControlData,
                                               const HString& text, int& valid,
                                               HString& errorText) const {
  RuleExitAnswer a =
      answer({"KytXCharacterSetCheck", exitNumber, exitControlData.std(), {text.std()}});
  if (a.result == 0) {
    errorText = a.errorText;
    return 0;
  }
  valid = a.flag;
  return a.result;
}

int ScriptedRuleExits::answerCurrency(const KytAPIMessageProcessing*, const HString& code,
                                      HString& text, int& found, int& decimals) const {
  RuleExitAnswer a = answer({"KytXSWIFT_Currency", 0, "", {code.std()}});
  if (a.result == 0) return 0;
  text = a.output;
  found = a.flag;
  decimals = a.number;
  return a.result;
}

// The direction is recorded as the first argument and the value, before any change, as the second.
int ScriptedRuleExits::answerEdit(int exitNumber, const HString& controlData,
                                  KytAPIMessageProcessing*, const HString&, int direction,
                                  HString& value, const KytAPIFieldReference&, int, int,
                                  HString& errorText, int&, int&) const {
  RuleExitAnswer a =
      answer({"KytXEdit", exitNumber, controlData.std(), {std::to_string(direction), value.std()}});
  if (a.result == 0) {
    errorText = a.errorText;
    return 0;
  }
  // Other nonzero results, such as 2, are passed on with the caller's value kept.
  if (a.result == 1) value = a.output;
  return a.result;
}

} // namespace testkit
