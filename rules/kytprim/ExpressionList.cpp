// Reading and evaluating a condition: all pointer slots first, so that they lie right behind the
// count, then each element in postfix order.
#include "ExpressionStack.h"

#include <kytprim/ExpressionList.h>
#include <kytprim/RuleText.h>
#include <kytprim/ThreadTable.h>

namespace {

// The thread's own stack keeps its room: a condition's elements evaluate no other condition.
// Found once per evaluation: every use of a thread-local in this library asks the loader for it.
[[gnu::noinline]] HStack<int>& evaluationStack() {
  thread_local HStack<int>* stack = nullptr;
  return kytprim::threadTable(stack, expressionStackSizeHint);
}

} // namespace

int CExpressionList::evaluate(const DResultList& results, HString& text) const {
  if (count() <= 0) return 1;
  HStack<int>& stack = evaluationStack();
  stack.removeAll();
  for (int i = 1; i <= count(); ++i) elementAtPosition(i)->evaluate(stack, results, text);
  return bottomOfStack(stack) != 0 ? 1 : 0;
}
