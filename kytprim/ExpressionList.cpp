// Reading and evaluating a condition: all pointer slots first, so that they lie right behind the
// count, then each element in postfix order.
#include "ExpressionStack.h"

#include <kytprim/ExpressionList.h>
#include <kytprim/RuleText.h>

#include <algorithm>

int CExpressionList::extractData(HString& text, int& position, HString& error, DClientRules& rules) {
  if (fieldCharacters(text, position, 3).view() != "110") return 0;
  position += 3;
  // A negative count holds no elements.
  int n = std::max(getInteger(text, position), 0);
  allocateElements(n);
  for (int i = 1; i <= n; ++i)
    if (!elementAtPosition(i)->extractData(text, position, error, rules)) return 0;
  return 1;
}

int CExpressionList::evaluate(const DResultList& results, HString& text) const {
  if (count() <= 0) return 1;
  HStack<int> stack(expressionStackSizeHint);
  for (int i = 1; i <= count(); ++i) elementAtPosition(i)->evaluate(stack, results, text);
  return bottomOfStack(stack) != 0 ? 1 : 0;
}
