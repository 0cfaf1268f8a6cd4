// The two compact notations: key lists and nested block lists, and what they refuse.
#include "Notation.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using namespace qualgen;

namespace {

// Tests the readers of key lists and block lists on texts they accept and texts they refuse.
// keyTexts flattens keys to strings, so that whole lists compare and a failure prints readably.
// refusalOf turns a refusal into its message, and the case tables compare that message in full, so
// a change of wording in a reader shows up here.
std::vector<std::string> keyTexts(const std::vector<FieldKey>& keys) {
  std::vector<std::string> out;
  for (const FieldKey& k : keys)
    out.push_back(k.sequence + " " + k.fieldName + " " + std::to_string(k.position));
  return out;
}

// Takes a plain function pointer, so a lambda passed here must capture nothing. Only
// std::invalid_argument counts as a refusal; another exception leaves the helper and fails the
// test.
std::string refusalOf(void (*read)(const std::string&), const std::string& text) {
  try {
    read(text);
  } catch (const std::invalid_argument& e) {
    return e.what();
  }
  return "(accepted)";
}

TEST(Notation, KeyListsGoSequenceBySequence) {
  // A sequence name holds up to the next ";", and a field without "/n" has position 1: "A1 13
  // 20/2" gives A1 SW13 1 and A1 SW20 2.
  EXPECT_EQ(
      keyTexts(parseKeyList("A 20 22; A1 13 20/2; B1a1 95/11")),
      (std::vector<std::string>{"A SW20 1", "A SW22 1", "A1 SW13 1", "A1 SW20 2", "B1a1 SW95 11"}));
  EXPECT_EQ(keyTexts({parseKey("B2 98/3")}), (std::vector<std::string>{"B2 SW98 3"}));
  // keyText is the way back from parseKey, and leaves position 1 unwritten.
  EXPECT_EQ(keyText(parseKey("B2 98/3")), "B2 98/3");
  EXPECT_EQ(keyText(parseKey("A 20")), "A 20");
}

TEST(Notation, KeyListsRefuseWhatTheyCannotRead) {
  // The lambdas drop the results, so that both readers fit the one pointer type. "A 20 22" is
  // refused only as a key; as a list it would be two keys.
  auto list = [](const std::string& t) { parseKeyList(t); };
  auto key = [](const std::string& t) { parseKey(t); };
  struct Case {
    const char* text;
    void (*read)(const std::string&);
    const char* expected;
  } cases[] = {
      {"", list, "an empty key list"},
      {"A 20;; B 22", list, "an empty sequence between \";\""},
      {"A 20;", list, "the list ends in \";\""},
      {"A", list, "the sequence A has no fields"},
      {"1A 20", list, "\"1A\" is no sequence name (a letter, then letters and digits)"},
      {"A 2x", list, "\"2x\": a field is its number of two or three digits"},
      {"A 2", list, "\"2\": a field is its number of two or three digits"},
      {"A 20/1", list, "\"20/1\": a position above 1 is written /2 to /99"},
      {"A 20/", list, "\"20/\": a position above 1 is written /2 to /99"},
      {"A 20 22", key, "\"A 20 22\": a key is a sequence name and one field (\"A1 20/2\")"},
      {"A", key, "\"A\": a key is a sequence name and one field (\"A1 20/2\")"},
  };
  for (const Case& c : cases) EXPECT_EQ(refusalOf(c.read, c.text), c.expected) << c.text;
}

// A name is given where its block opens and again where it closes, with the inner blocks between:
// A(B(C) D) has four blocks and gives eight names. A block without parentheses gives its name
// twice in a row, and alternatives joined by ":" stay one name.
TEST(Notation, EveryBlockStandsAtItsStartAndItsEnd) {
  struct Case {
    const char* text;
    std::vector<std::string> expected;
  } cases[] = {
      {"GENL(LINK)", {"GENL", "LINK", "LINK", "GENL"}},
      {"GENL(LINK) ADDINFO", {"GENL", "LINK", "LINK", "GENL", "ADDINFO", "ADDINFO"}},
      {"A(B(C) D)", {"A", "B", "C", "C", "B", "D", "D", "A"}},
      {"B(INCOME:TREATBENF)", {"B", "INCOME:TREATBENF", "INCOME:TREATBENF", "B"}},
      {"  GENL   REPO ", {"GENL", "GENL", "REPO", "REPO"}},
  };
  for (const Case& c : cases) EXPECT_EQ(expandBlockList(c.text), c.expected) << c.text;
}

// In "A(B)(C)" the second "(" follows a ")" and not a name. In "A: B" the blank ends the name, so
// "A:" is judged alone.
TEST(Notation, BlockListsRefuseWhatTheyCannotRead) {
  auto blocks = [](const std::string& t) { expandBlockList(t); };
  struct Case {
    const char* text;
    const char* expected;
  } cases[] = {
      {"", "an empty block list"},
      {"GENL(LINK", "the block GENL is not closed"},
      {"GENL LINK)", "\")\" without its \"(\""},
      {"(LINK)", "\"(\" without a block name before it"},
      {"A(B)(C)", "\"(\" without a block name before it"},
      {"GENL()", "the block GENL holds nothing"},
      {"GENL( )", "the block GENL holds nothing"},
      {"Genl", "\"Genl\" is no block name (capitals, digits, \":\" between alternatives)"},
      {"A::B", "\"A::B\" is no block name (capitals, digits, \":\" between alternatives)"},
      {"A: B", "\"A:\" is no block name (capitals, digits, \":\" between alternatives)"},
      {"G-L(A)", "\"G-L\" is no block name (capitals, digits, \":\" between alternatives)"},
  };
  for (const Case& c : cases) EXPECT_EQ(refusalOf(blocks, c.text), c.expected) << c.text;
}

} // namespace
