// Matching replies against grammars: placeholders, sequences, repetitions, exact and non-exact
// matching, and the failure that shows both trees.
#include "KytAPITreeTestSupport.h"

#include <kytcore/KytAPIException.h>
#include <kytcore/KytAPIMatchTrees.h>
#include <kytcore/KytAPIParser.h>

#include <testkit/RecordingObserver.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using kyttest::list;
using kyttest::node;
using kyttest::root;
using kyttest::word;

namespace {

KytAPITree grammarOf(const char* text) {
  KytAPIParser parser;
  return parser.setStream(text).parseSyntax().tree();
}

KytAPITree replyOf(const char* text) {
  KytAPIParser parser;
  return parser.setStream(text).parseStream().tree();
}

struct MatchCase {
  const char* grammar;
  const char* reply;
  int exact;
  bool matches;
};

} // namespace

TEST(KytAPIMatchTrees, GrammarAgainstReply) {
  const MatchCase cases[] = {
      {"%NUM %STR", "0 OK", 0, true},
      {"%NUM %STR", "-8 x y", 0, true},
      {"%NUM %STR", "+1 ()", 0, true},
      {"%NUM %STR", "x 0", 0, false},
      {"%NUM %STR", "0", 0, false},
      {"%NUM %STR", "", 0, false},
      {"%NUM %STR", "-8 x y", 1, false},
      {"%NUM %STR", "0 OK", 1, true},
      {"%NUM", "- x", 0, true},
      {"%NUM", "12ab", 0, true},
      {"%NUM", "%NUM", 0, true},
      {"%NUM", "\"\"", 0, false},
      {"%STR", "\"\"", 0, true},
      {"%NUM { %STR }", "0 ()", 0, true},
      {"%NUM { %STR }", "0 (a b c)", 0, true},
      {"%NUM { %STR }", "0 (a)", 0, true},
      {"%NUM { %STR }", "0 a", 0, false},
      {"%NUM { %STR }", "0 ((a))", 0, false},
      {"%NUM [ %STR ]", "0 ()", 0, false},
      {"%NUM [ %STR ]", "0 (a)", 0, true},
      {"%NUM { ( %STR %STR ) }", "0 ((a b) (c d))", 0, true},
      {"%NUM { ( %STR %STR ) }", "0 ((a b) (c))", 0, false},
      {"%NUM { ( %STR %STR ) }", "0 ((a b c))", 0, true},
      {"%NUM { ( %STR %STR ) }", "0 ((a b c))", 1, false},
      {"%NUM { ( %STR %STR ) }", "0 ((a b) (c d)) extra", 1, false},
      {"SIGNON %STR", "SIGNON x", 0, true},
      {"SIGNON %STR", "signon x", 0, false},
      {"", "", 0, true},
      {"", "x", 0, false},
      {"( )", "()", 0, false},
      {"{ }", "(a)", 0, false},
      {"%NUM %STR %STR %STR { ( %STR [ ( %STR [ %STR ] ) ] ) }",
       "0 USER1 Name EN ((APP1 ((F1 (a b)) (F2 (c)))) (APP2 ((F3 (d)))))", 0, true},
      {"%NUM %STR %STR %STR { ( %STR [ ( %STR [ %STR ] ) ] ) }",
       "0 USER1 Name EN ((APP1 ((F1 ()))))", 0, false},
      // A value whose text is reserved stays a word: it is no list.
      {"%NUM { %STR }", "0 \"LIST\"", 0, false},
      {"%NUM ( %STR )", "0 \"LIST\"", 0, false},
      {"%NUM %STR", "0 \"LIST\"", 0, true},
  };
  for (const MatchCase& c : cases) {
    KytAPIMatchTrees matcher(c.exact);
    EXPECT_EQ(matcher.match1(grammarOf(c.grammar), replyOf(c.reply)), c.matches ? 1 : 0)
        << "grammar [" << c.grammar << "] reply [" << c.reply << "] exact " << c.exact;
  }
}

TEST(KytAPIMatchTrees, HandBuiltTrees) {
  KytAPIMatchTrees matcher(0);
  EXPECT_EQ(matcher.match1(node("ELIST"), node("ELIST")), 1);
  EXPECT_EQ(matcher.match1(root({node("LIST0", {word("%STR")})}), root({node("ELIST")})), 1);
  EXPECT_EQ(matcher.match1(root({word("%STR")}), root({node("ELIST")})), 1);
  EXPECT_EQ(matcher.match1(root({list({word("a")})}), list({list({word("a")})})),
            0); // ROOT is no LIST
  EXPECT_EQ(matcher.match1(root({node("ELIST")}), root({word("ELIST")})), 0);
  EXPECT_EQ(matcher.match1(root({word("LIST")}), root({list()})), 0);
}

TEST(KytAPIMatchTrees, MatchNodes) {
  KytAPIMatchTrees matcher;
  EXPECT_EQ(matcher.matchNodes("", ""), 0);
  EXPECT_EQ(matcher.matchNodes("abc", "abc"), 1);
  EXPECT_EQ(matcher.matchNodes("abc", "ABC"), 0);
  EXPECT_EQ(matcher.matchNodes("%NUM", "+x"), 1);
  EXPECT_EQ(matcher.matchNodes("%NUM", ""), 0);
  EXPECT_EQ(matcher.matchNodes("%STR", ""), 1);
  EXPECT_EQ(matcher.matchNodes("%XYZ", "%XYZ"), 1);
  EXPECT_EQ(matcher.matchNodes("%XYZ", "1"), 0);
}

TEST(KytAPIMatchTrees, FailureShowsBothTrees) {
  KytAPITree grammar = grammarOf("%NUM { ( %STR %STR ) }");
  KytAPITree reply = replyOf("0 ((a b) (\"c d\"))");
  KytAPIMatchTrees matcher(0);
  try {
    matcher.match(grammar, reply);
    ADD_FAILURE() << "no mismatch reported";
  } catch (const KytAPINoTreeMatch& failure) {
    HString expected =
        KytAPIMessageText(30, "kytaexcp.dll").text() + " | " +
        KytAPIMessageText(31, "kytaexcp.dll", "Syntax", "%NUM {(%STR %STR)}").text() + " | " +
        KytAPIMessageText(31, "kytaexcp.dll", "Stream", "0 ((a b) (\"c d\"))").text();
    EXPECT_EQ(HString(failure.text()), expected);
    EXPECT_EQ(failure.errorId(), KytAPINoTreeMatch::GeneralError);
    EXPECT_TRUE(failure.isRecoverable());
    EXPECT_STREQ(failure.errorCodeGroup(), "KYTApiTreeMatching");
    EXPECT_EQ(failure.locationCount(), 0u);
  }
  EXPECT_EQ(grammar, grammarOf("%NUM { ( %STR %STR ) }"));
  EXPECT_NO_THROW(matcher.match(grammar, replyOf("0 ((a b) (c d))")));
}

TEST(KytAPIMatchTrees, EmptyWordAgainstNumberThrows) {
  KytAPIMatchTrees matcher(0);
  EXPECT_THROW(matcher.match(grammarOf("%NUM"), replyOf("\"\"")), KytAPINoTreeMatch);
}

TEST(KytAPIMatchTrees, FlagCopiesAndChanges) {
  KytAPIMatchTrees matcher(0);
  matcher.setExactMatch(1);
  EXPECT_EQ(matcher.exactMatch(), 1);
  KytAPIMatchTrees copy(matcher);
  EXPECT_EQ(copy.exactMatch(), 1);
  KytAPIMatchTrees other(0);
  other = copy;
  EXPECT_EQ(other.exactMatch(), 1);
  EXPECT_STREQ(KytAPIMatchTrees::exactMatchId, "KytAPIMatchTrees::exactMatch");
  EXPECT_STREQ(KytAPIMatchTrees::readyId, "KytAPIMatchTrees::readyId");
}

TEST(KytAPIMatchTrees, AnnouncesOnlyChanges) {
  KytAPIMatchTrees matcher(0);
  testkit::RecordingObserver observer;
  const std::vector<std::string>& seen = observer.ids;
  matcher.addObserver(observer);
  matcher.initializePart();
  matcher.setExactMatch(0);
  matcher.setExactMatch(1);
  matcher.setExactMatch(1);
  const std::vector<std::string> expected = {"KytAPIMatchTrees::readyId",
                                             "KytAPIMatchTrees::exactMatch"};
  EXPECT_EQ(seen, expected);
}
