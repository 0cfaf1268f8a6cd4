// The stack of one evaluation of a postfix expression, and its bottom value, which decides the
// result when a malformed sequence leaves more than one value.
#pragma once

#include <halden/HStack.h>

inline constexpr std::size_t expressionStackSizeHint = 100;

// The earliest pushed value still on the stack; raises HEmptyException when there is none.
inline int bottomOfStack(HStack<int>& stack) {
  while (stack.numberOfElements() > 1) stack.pop();
  return stack.top();
}
