// Short ways to write expected trees in the tests of the request/reply language.
#pragma once

#include <kytcore/KytAPIMessageText.h>
#include <kytcore/KytAPIParser.h>
#include <kytcore/KytAPITree.h>

#include <initializer_list>

namespace kyttest {

// Structure when the text is reserved ("ROOT", "LIST", ...), else a word.
inline KytAPITree node(const char* text, std::initializer_list<KytAPITree> children = {}) {
  KytAPITree tree(text);
  for (const KytAPITree& child : children) tree.nodeList().add(child);
  return tree;
}

inline KytAPITree root(std::initializer_list<KytAPITree> children = {}) {
  return node("ROOT", children);
}
inline KytAPITree list(std::initializer_list<KytAPITree> children = {}) {
  return node("LIST", children);
}

// A word whatever its text: how a value taken from data enters a tree.
inline KytAPITree word(const HString& text) { return KytAPITree(text); }

// One entry of a parse error's text, as the parser writes it.
// The text number of the depth refusal and its insert, the parser's nesting limit.
constexpr unsigned long NestingTooDeep = 19;
inline HString nestingLimit() {
  return HString(static_cast<unsigned long>(KytAPIParser::MaxNesting));
}

inline HString parseErrorEntry(unsigned long position, unsigned long id,
                               const HString& insert = HString()) {
  return KytAPIMessageText(10, "kytaexcp.dll", HString(position)).text() + " " +
         KytAPIMessageText(id, "kytaexcp.dll", insert).text() + " | ";
}

} // namespace kyttest
