// Reading and evaluating the elements of a condition. Identical elements of one load are
// shared by their tagged reference.
#include <kytprim/Buffer.h>
#include <kytprim/ClientRules.h>
#include <kytprim/DResult.h>
#include <kytprim/ExpressionElement.h>
#include <kytprim/RuleText.h>

// An operator's record is its code alone.
int CExpressionAnd::extractData(HString& text, int& position, HString&, DClientRules&) {
  return skipRecordCode<CExpressionAnd>(text, position);
}

int CExpressionOr::extractData(HString& text, int& position, HString&, DClientRules&) {
  return skipRecordCode<CExpressionOr>(text, position);
}

int CExpressionNot::extractData(HString& text, int& position, HString&, DClientRules&) {
  return skipRecordCode<CExpressionNot>(text, position);
}

int CExpressionId::extractData(HString& text, int& position, HString&, DClientRules& rules) {
  if (!skipRecordCode<CExpressionId>(text, position)) return 0;
  setIdPointer(rules.extractString(text, position));
  return 1;
}

void CExpressionAnd::evaluate(HStack<int>& stack, const DResultList&, HString&) const {
  int a = stack.pop();
  int b = stack.pop();
  stack.push(b & a);
}

void CExpressionOr::evaluate(HStack<int>& stack, const DResultList&, HString&) const {
  int a = stack.pop();
  int b = stack.pop();
  stack.push(b | a);
}

void CExpressionNot::evaluate(HStack<int>& stack, const DResultList&, HString&) const {
  stack.push(stack.pop() == 0 ? 1 : 0);
}

void CExpressionId::evaluate(HStack<int>& stack, const DResultList& results, HString& text) const {
  // A check that recorded nothing did not hold.
  const DResult* result = results.resultWithId(idView());
  if (!result) {
    stack.push(0);
    return;
  }
  stack.push(result->value());
  if (result->value() == 0 && text.length() == 0) text = result->text();
}
