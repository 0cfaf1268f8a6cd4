// Stream and syntax mode of the parser, the text written back from trees, and every parse error.
#include "KytAPITreeTestSupport.h"

#include <kytcore/KytAPIException.h>
#include <kytcore/KytAPIParser.h>

#include <testkit/RecordingObserver.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using kyttest::list;
using kyttest::node;
using kyttest::parseErrorEntry;
using kyttest::root;
using kyttest::word;

namespace {

KytAPITree parsed(const HString& text, bool syntax = false) {
  KytAPIParser parser;
  parser.setStream(text);
  syntax ? parser.parseSyntax() : parser.parseStream();
  EXPECT_EQ(parser.stream(), text);
  return parser.tree();
}

HString written(const KytAPITree& tree) {
  KytAPIParser parser;
  return parser.setTree(tree).build().stream();
}

struct ParseCase {
  const char* name;
  const char* text;
  KytAPITree tree;
};

} // namespace

TEST(KytAPIParser, StreamMode) {
  const ParseCase cases[] = {
      {"empty text", "", root()},
      {"blanks only", "   ", root()},
      {"three words", "A B C", root({word("A"), word("B"), word("C")})},
      {"extra blanks", "  A   B  C ", root({word("A"), word("B"), word("C")})},
      {"parentheses end words", "a(b)c", root({word("a"), list({word("b")}), word("c")})},
      {"message list reply", "0 OK ((a b) (c d))",
       root({word("0"), word("OK"),
             list({list({word("a"), word("b")}), list({word("c"), word("d")})})})},
      {"quoted blanks and parentheses", "\"a b (c)\"", root({word("a b (c)")})},
      {"two quotes: empty word", "x \"\" y", root({word("x"), word(""), word("y")})},
      {"four quotes: one quote", "\"\"\"\"", root({word("\"")})},
      {"doubled quote inside", "\"a\"\"b\"", root({word("a\"b")})},
      {"quoted string needs no blank", "a\"b\"c", root({word("a"), word("b"), word("c")})},
      {"tab, line feed and braces are word bytes", "{a}\tb\nc [d]",
       root({word("{a}\tb\nc"), word("[d]")})},
      {"empty parentheses give LIST", "( )", root({list()})},
      {"quoted reserved text is a word", "\"ROOT\" \"LIST\" \"ELIST\"",
       root({word("ROOT"), word("LIST"), word("ELIST")})},
      {"closing quote is the last byte", "a \"b\"", root({word("a"), word("b")})},
      {"high bytes and percent", "\x80\xff %NUM", root({word("\x80\xff"), word("%NUM")})},
  };
  for (const ParseCase& c : cases)
    EXPECT_EQ(parsed(c.text), c.tree) << c.name << ": " << parsed(c.text).print();
}

TEST(KytAPIParser, SyntaxMode) {
  const KytAPITree str = word("%STR");
  const ParseCase cases[] = {
      {"placeholders", "%NUM %STR", root({word("%NUM"), str})},
      {"repeated group", "{ ( %STR %STR ) }", root({node("LIST0", {list({str, str})})})},
      {"no blank between placeholders", "%NUM%STR", root({word("%NUM"), str})},
      {"minus starts a word", "a-b", root({word("a"), word("-b")})},
      {"signs alone", "-1 +", root({word("-1"), word("+")})},
      {"dot and underscore continue", "a.b_c", root({word("a.b_c")})},
      {"two constructs in braces", "{ a b }", root({node("LIST0", {word("a"), word("b")})})},
      {"empty braces and brackets", "{ } [ ]", root({node("LIST0"), node("LIST1")})},
      {"sign-on grammar", "%NUM %STR %STR %STR { ( %STR [ ( %STR [ %STR ] ) ] ) }",
       root({word("%NUM"), str, str, str,
             node("LIST0", {list({str, node("LIST1", {list({str, node("LIST1", {str})})})})})})},
  };
  for (const ParseCase& c : cases)
    EXPECT_EQ(parsed(c.text, true), c.tree) << c.name << ": " << parsed(c.text, true).print();
  EXPECT_EQ(parsed("{ ( %STR %STR ) }", true), parsed("{ ( %STR %STR ) }", true));
}

TEST(KytAPIParser, SetStreamAndSetTreeReset) {
  KytAPIParser parser;
  EXPECT_EQ(parser.tree(), root());
  parser.setStream("a b").parseStream();
  EXPECT_EQ(parser.tree(), root({word("a"), word("b")}));
  parser.setStream("c");
  EXPECT_EQ(parser.tree(), root());
  parser.setTree(root({word("x")}));
  EXPECT_EQ(parser.stream(), "");
  EXPECT_EQ(parser.build().stream(), "x");

  KytAPIParser copy(parser);
  EXPECT_EQ(copy.tree(), parser.tree());
  EXPECT_EQ(copy.stream(), "x");
}

TEST(KytAPIParser, Build) {
  struct Case {
    const char* name;
    KytAPITree tree;
    const char* text;
  } cases[] = {
      {"empty root", root(), ""},
      {"empty word quoted", root({word("SIGNON"), word("USER1"), word("")}), "SIGNON USER1 \"\""},
      {"blank quoted", root({word("a b")}), "\"a b\""},
      {"quote doubled", root({word("a\"b")}), "\"a\"\"b\""},
      {"parenthesis quoted", root({word("a)")}), "\"a)\""},
      {"no blank inside brackets", root({word("A"), list({word("B"), node("ELIST")})}), "A (B ())"},
      {"grammar braces", root({node("LIST0", {list({word("%STR"), word("%STR")})})}),
       "{(%STR %STR)}"},
      {"brackets", root({node("LIST1", {word("%STR")})}), "[%STR]"},
      {"line feed unquoted", root({word("a\nb")}), "a\nb"},
      {"reserved values quoted",
       root({word("ROOT"), word("LIST"), word("ELIST"), word("LIST0"), word("LIST1")}),
       "\"ROOT\" \"LIST\" \"ELIST\" \"LIST0\" \"LIST1\""},
      {"lower-case root is plain", root({word("root")}), "root"},
      {"inner root spliced", root({word("a"), root({word("b"), word("c")})}), "a b c"},
      {"word with children", root({node("w", {word("x"), word("y")})}), "wx y"},
  };
  for (const Case& c : cases) EXPECT_EQ(written(c.tree), c.text) << c.name;

  KytAPIParser parser;
  parser.setTree(root({list({word("a"), word("b")})}));
  EXPECT_EQ(parser.printSubTree(parser.tree().nodeListC()), "(a b)");
  EXPECT_EQ(parser.printSubTree(parser.tree().nodeListC().firstElement().nodeListC()), "a b");
  EXPECT_EQ(parser.printSubTree(KytAPINodeList()), "");
}

// A value equal to a reserved text, or holding quotes and parentheses, arrives as the caller built
// it.
TEST(KytAPIParser, RoundTripKeepsValues) {
  const char* values[] = {"",     "\"",    "\"\"",  "a b",   "(",
                          ")",    "()",    "a\"b",  "\"x\"", "ROOT",
                          "LIST", "ELIST", "LIST0", "LIST1", "tab\tand\nline",
                          "{a}",  "[b]",   "%NUM",  " ",     "\xff"};
  for (const char* value : values) {
    KytAPITree request =
        root({word("SEARCH"), word(value), list({word(value), list({word(value)})}), list()});
    KytAPITree back = parsed(written(request));
    EXPECT_EQ(back, request) << "value [" << value << "] written as " << written(request);
  }
  KytAPITree grammar =
      root({word("%NUM"), node("LIST0", {list({word("%STR"), node("LIST1", {word("%STR")})})})});
  EXPECT_EQ(parsed(written(grammar), true), grammar);
}

namespace {

struct ErrorCase {
  const char* name;
  const char* text;
  bool syntax;
  HString errorText; // every entry, in order
};

} // namespace

TEST(KytAPIParser, EveryErrorReported) {
  using E = KytAPIParseError;
  const ErrorCase cases[] = {
      {"no closing quote", "a \"bc", false, parseErrorEntry(4, E::NoEndOfMsg)},
      {"no closing quote in open list", "( \"x", false,
       parseErrorEntry(4, E::NoEndOfMsg) + parseErrorEntry(4, E::NoEndOfStream) +
           parseErrorEntry(4, E::TooManyBrackets)},
      {"reserved word", "A LIST B", false, parseErrorEntry(7, E::ReservedName, "LIST")},
      {"two reserved words", "ROOT x ELIST", false,
       parseErrorEntry(5, E::ReservedName, "ROOT") + parseErrorEntry(13, E::ReservedName, "ELIST")},
      {"reserved word in grammar", "%NUM LIST1", true,
       parseErrorEntry(11, E::ReservedName, "LIST1")},
      {"quote in grammar", "%NUM \"x\"", true, parseErrorEntry(6, E::StartToken, "\"")},
      {"tab in grammar", "a\tb", true, parseErrorEntry(2, E::StartToken, "\t")},
      {"word starting with dot", "( .a )", true,
       parseErrorEntry(3, E::StartToken, ".") + parseErrorEntry(3, E::NoEndOfStream) +
           parseErrorEntry(3, E::TooManyBrackets)},
      {"open parenthesis", "( a", false,
       parseErrorEntry(4, E::NoEndOfStream) + parseErrorEntry(4, E::TooManyBrackets)},
      {"stray closing parenthesis", "a ) b", false,
       parseErrorEntry(4, E::NoEndOfStream) + parseErrorEntry(4, E::TooManyBrackets)},
      {"mismatched bracket", "( ]", true,
       parseErrorEntry(4, E::NoEndOfStream) + parseErrorEntry(4, E::TooManyBrackets)},
      {"open brace", "{ %STR", true,
       parseErrorEntry(7, E::NoEndOfStream) + parseErrorEntry(7, E::TooManyBrackets)},
      {"reserved word then stray bracket", "LIST )", false,
       parseErrorEntry(5, E::ReservedName, "LIST") + parseErrorEntry(7, E::NoEndOfStream) +
           parseErrorEntry(7, E::TooManyBrackets)},
  };
  for (const ErrorCase& c : cases) {
    KytAPIParser parser;
    parser.setStream(c.text);
    try {
      c.syntax ? parser.parseSyntax() : parser.parseStream();
      ADD_FAILURE() << c.name << ": no error";
    } catch (const KytAPIParseError& error) {
      EXPECT_EQ(HString(error.text()), c.errorText) << c.name;
      EXPECT_EQ(error.errorId(), E::GeneralError) << c.name;
      EXPECT_TRUE(error.isRecoverable()) << c.name;
      EXPECT_STREQ(error.errorCodeGroup(), "KYTApiParsing") << c.name;
      ASSERT_EQ(error.locationCount(), 1u) << c.name;
      EXPECT_EQ(error.locationAtIndex(0)->fileName(), "kytapars") << c.name;
      EXPECT_EQ(error.locationAtIndex(0)->functionName(),
                c.syntax ? "KytAPIParser::parseSyntax()" : "KytAPIParser::parseStream()")
          << c.name;
    }
    EXPECT_EQ(parser.tree(), root()) << c.name;
    EXPECT_EQ(parser.stream(), c.text) << c.name;
  }
}

TEST(KytAPIParser, NestingIsBounded) {
  const std::size_t limit = KytAPIParser::MaxNesting;
  KytAPIParser parser;
  HString deepest = HString(limit, '(') + "a" + HString(limit, ')');
  EXPECT_NO_THROW(parser.setStream(deepest).parseStream());

  HString tooDeep = HString(limit + 1, '(') + "a" + HString(limit + 1, ')');
  try {
    parser.setStream(tooDeep).parseStream();
    ADD_FAILURE() << "no error past the limit";
  } catch (const KytAPIParseError& error) {
    EXPECT_EQ(HString(error.text()),
              parseErrorEntry(limit + 2, kyttest::NestingTooDeep, kyttest::nestingLimit()));
  }
  EXPECT_EQ(parser.tree(), root());
}

TEST(KytAPIParser, ErrorsStopAtTheirBound) {
  HString text;
  for (int i = 0; i < 1000; ++i) text += "LIST ";
  KytAPIParser parser;
  try {
    parser.setStream(text).parseStream();
    ADD_FAILURE() << "no error";
  } catch (const KytAPIParseError& error) {
    EXPECT_EQ(HString(error.text()).occurrencesOf(" | "), KytAPIParser::MaxErrors);
  }
}

// Only the depth refusal names the limit; a bracket error's own text has no insert.
TEST(KytAPIParser, OnlyTheDepthRefusalNamesTheLimit) {
  const std::size_t limit = KytAPIParser::MaxNesting;
  const struct {
    const char* name;
    HString text;
    bool limitNamed;
  } cases[] = {
      {"stray closing bracket", "a )", false},
      {"bracket open at the end", "( a", false},
      {"too deep", HString(limit + 1, '(') + HString(limit + 1, ')'), true},
  };
  const HString limitText = kyttest::nestingLimit() + " levels";
  for (const auto& c : cases) {
    KytAPIParser parser;
    try {
      parser.setStream(c.text).parseStream();
      ADD_FAILURE() << c.name << ": no error";
    } catch (const KytAPIParseError& error) {
      EXPECT_EQ(HString(error.text()).includes(limitText.view()), c.limitNamed)
          << c.name << ": " << error.text();
    }
  }
}

// The bound stops the parse where it is reached: what follows, the end of the text included, is
// not looked at, so brackets that close further on are no error.
TEST(KytAPIParser, TheErrorBoundEndsThePartThatIsReported) {
  using E = KytAPIParseError;
  HString reserved;
  for (unsigned long i = 0; i < KytAPIParser::MaxErrors + 20; ++i) reserved += "LIST ";
  HString allAtTheBound;
  for (unsigned long i = 0; i < KytAPIParser::MaxErrors; ++i)
    allAtTheBound += parseErrorEntry(3 + 5 * i + 4, E::ReservedName, "LIST");
  HString belowTheBound;
  for (unsigned long i = 0; i < KytAPIParser::MaxErrors - 1; ++i)
    belowTheBound += parseErrorEntry(3 + 5 * i + 4, E::ReservedName, "LIST");
  HString shortOfTheBound =
      HString("( ") + HString(reserved.std().substr(0, 5 * (KytAPIParser::MaxErrors - 1)));
  const struct {
    const char* name;
    HString text;
    bool syntax;
    HString errorText;
  } cases[] = {
      {"balanced text past the bound", HString("( ") + reserved + ")", false, allAtTheBound},
      {"open text past the bound", HString("( ") + reserved, false, allAtTheBound},
      {"open text short of the bound", shortOfTheBound, false,
       belowTheBound + parseErrorEntry(shortOfTheBound.length() + 1, E::NoEndOfStream) +
           parseErrorEntry(shortOfTheBound.length() + 1, E::TooManyBrackets)},
  };
  for (const auto& c : cases) {
    KytAPIParser parser;
    try {
      parser.setStream(c.text).parseStream();
      ADD_FAILURE() << c.name << ": no error";
    } catch (const KytAPIParseError& error) {
      EXPECT_EQ(HString(error.text()), c.errorText) << c.name;
    }
    EXPECT_EQ(parser.tree(), root()) << c.name;
  }
}

TEST(KytAPIParser, Announcements) {
  KytAPIParser parser;
  testkit::RecordingObserver observer;
  const std::vector<std::string>& seen = observer.ids;
  parser.addObserver(observer);
  parser.setStream("a");
  EXPECT_TRUE(seen.empty()) << "announced before initializePart";
  parser.initializePart();
  parser.setStream("a b").setStream("a b").parseStream();
  parser.setTree(parser.tree()).build();
  try {
    parser.setStream("(").parseStream();
  } catch (const KytAPIParseError&) {
  }
  const std::vector<std::string> expected = {"KytAPIParser::readyId", "KytAPIParser::stream",
                                             "KytAPIParser::stream", "KytAPIParser::tree",
                                             "KytAPIParser::stream"};
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(parser.stream(), "(");

  KytAPIParser copy(parser);
  std::size_t before = seen.size();
  copy.setStream("x");
  EXPECT_EQ(seen.size(), before) << "a copy carries no observers";
}
