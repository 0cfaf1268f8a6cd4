// The line of a profile application: dump, extract, and the coding of line ends.
#include <kytcore/KytAPIException.h>
#include <kytcore/KytAPIIniFileAppl.h>
#include <kytcore/KytAPIIniFileLine.h>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

KytAPIIniFileKeys keysOf(const Pairs& pairs) {
  KytAPIIniFileKeys keys;
  for (const auto& [name, value] : pairs) keys.add(KytAPIIniFileKey(HString(name), HString(value)));
  return keys;
}

Pairs pairsOf(const KytAPIIniFileKeys& keys) {
  Pairs pairs;
  for (const KytAPIIniFileKey& k : keys) pairs.emplace_back(k.name().std(), k.value().std());
  return pairs;
}

// The line as the file holds it, and read back the way a profile reads it.
std::string fileLine(const KytAPIIniFileAppl& appl) {
  return KytAPIIniFileLine::encodeLineEnds(appl.dump()).std();
}

KytAPIIniFileAppl readBack(const std::string& line) {
  KytAPIIniFileAppl appl("", KytAPIIniFileKeys());
  appl.extract(KytAPIIniFileLine::fromFile(HString(line)));
  return appl;
}

struct DumpCase {
  const char* what;
  Pairs keys;
  const char* line;
};

const DumpCase dumpCases[] = {
    {"plain and blank", {{"Count", "5"}, {"Title", "a b"}}, "ABC((Count 5) (Title \"a b\"))"},
    {"no keys", {}, "ABC()"},
    {"quote doubled", {{"q", "a\"b"}}, "ABC((q \"a\"\"b\"))"},
    {"empty name and value", {{"", ""}}, "ABC((\"\" \"\"))"},
    {"path unquoted", {{"Log", "C:\\TEMP\\X.LOG"}}, "ABC((Log C:\\TEMP\\X.LOG))"},
    {"parentheses quoted", {{"p", "f(x)"}}, "ABC((p \"f(x)\"))"},
    {"reserved words quoted",
     {{"LIST", "ROOT"}, {"a", "ELIST"}, {"b", "LIST0"}},
     "ABC((\"LIST\" \"ROOT\") (a \"ELIST\") (b \"LIST0\"))"},
    {"keys ascending by bytes",
     {{"b", "1"}, {"ab", "2"}, {"a", "3"}, {"B", "4"}},
     "ABC((B 4) (a 3) (ab 2) (b 1))"},
    {"keys added Title then Count", {{"Title", "t"}, {"Count", "1"}}, "ABC((Count 1) (Title t))"},
    {"CR LF placeholder", {{"v", "a\r\nb"}}, "ABC((v a<CRLF_INDICATION_PLACEHOLDER>b))"},
    {"lone LF and CR",
     {{"v", "a\nb\rc"}},
     "ABC((v a<LF_INDICATION_PLACEHOLDER>b<CR_INDICATION_PLACEHOLDER>c))"},
    {"CR before CR LF",
     {{"v", "\r\r\n"}},
     "ABC((v <CR_INDICATION_PLACEHOLDER><CRLF_INDICATION_PLACEHOLDER>))"},
    {"LF before CR",
     {{"v", "\n\r"}},
     "ABC((v <LF_INDICATION_PLACEHOLDER><CR_INDICATION_PLACEHOLDER>))"},
    {"line end with blank", {{"v", "a b\n"}}, "ABC((v \"a b<LF_INDICATION_PLACEHOLDER>\"))"},
    {"bytes from 0x80 and tabs", {{"v", "\xe4\t{x}[%]"}}, "ABC((v \xe4\t{x}[%]))"},
};

TEST(KytAPIIniFileAppl, DumpWritesTheLineAndExtractReadsItBack) {
  for (const DumpCase& c : dumpCases) {
    SCOPED_TRACE(c.what);
    KytAPIIniFileAppl appl("ABC", keysOf(c.keys));
    std::string line = fileLine(appl);
    EXPECT_EQ(line, c.line);
    EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos);
    KytAPIIniFileAppl back = readBack(line);
    EXPECT_EQ(back.name(), "ABC");
    EXPECT_EQ(pairsOf(back.keys()), pairsOf(appl.keys()));
  }
}

// A reader that knows only the CR LF placeholder still sees one line that extracts.
TEST(KytAPIIniFileAppl, LineEndCodesStayReadableByTheCrLfRuleAlone) {
  KytAPIIniFileAppl appl("A", keysOf({{"v", "x\ny\rz\r\n"}, {"w", "a b\n"}}));
  HString old = KytAPIIniFileLine::encodeLineEnds(appl.dump());
  old.change(KytAPIIniFileLine::CrLfPlaceholder, "\r\n");
  KytAPIIniFileAppl back("", KytAPIIniFileKeys());
  back.extract(old + "\n");
  EXPECT_EQ(pairsOf(back.keys()),
            (Pairs{{"v", "x<LF_INDICATION_PLACEHOLDER>y<CR_INDICATION_PLACEHOLDER>z\r\n"},
                   {"w", "a b<LF_INDICATION_PLACEHOLDER>"}}));
}

TEST(KytAPIIniFileLine, PlaceholderTextInAValueReadsBackAsItsLineEnd) {
  KytAPIIniFileAppl back =
      readBack("X((v a<CRLF_INDICATION_PLACEHOLDER>b) (w <LF_INDICATION_PLACEHOLDER>))");
  EXPECT_EQ(pairsOf(back.keys()), (Pairs{{"v", "a\r\nb"}, {"w", "\n"}}));
}

TEST(KytAPIIniFileLine, FromFileAndToFileKeepTheLineWhole) {
  struct Case {
    const char* raw;
    const char* text;
  } cases[] = {
      {"A((k v))", "A((k v))\n"},
      {"A((k v))<CRLF_INDICATION_PLACEHOLDER>", "A((k v))\r\n"},
      {"A((k v))<LF_INDICATION_PLACEHOLDER>", "A((k v))\n\n"},
      {"A((k <CR_INDICATION_PLACEHOLDER>))", "A((k \r))\n"},
      {"<CRLF_INDICATION_PLACEHOLDER", "<CRLF_INDICATION_PLACEHOLDER\n"},
      {"<<LF_INDICATION_PLACEHOLDER>", "<\n\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.raw);
    HString text = KytAPIIniFileLine::fromFile(c.raw);
    EXPECT_EQ(text, c.text);
    EXPECT_EQ(KytAPIIniFileLine::toFile(text), c.raw);
  }
}

TEST(KytAPIIniFileLine, NameIsTheTextBeforeTheFirstParenthesis) {
  struct Case {
    const char* line;
    const char* name;
  } cases[] = {
      {"ABC((a 1))\n", "ABC"}, {"A B((a 1))\n", "A B"}, {"A(B((a 1))\n", "A"},
      {"((a 1))\n", ""},       {"# comment\n", ""},     {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    KytAPIIniFileLine line(c.line);
    EXPECT_EQ(line.name(), c.name);
    EXPECT_EQ(line.text(), *c.name ? c.line : "");
  }
}

TEST(KytAPIIniFileAppl, ExtractTakesTheKeyListAndIgnoresWhatFollows) {
  struct Case {
    const char* line;
    const char* name;
    Pairs keys;
  } cases[] = {
      {"ABC()\n", "ABC", {}},
      {"X((a 1))\n", "X", {{"a", "1"}}},
      {"X((a 1))", "X", {{"a", "1"}}},
      {"ABC((a 1) (a 2))\n", "ABC", {{"a", "1"}}},
      {"X((b 2)(a 1)) trailing words\n", "X", {{"a", "1"}, {"b", "2"}}},
      {"X((a 1 extra))\n", "X", {{"a", "1"}}},
      {"X((\"LIST\" \"ROOT\"))\n", "X", {{"LIST", "ROOT"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    KytAPIIniFileAppl appl("old", keysOf({{"stale", "1"}}));
    appl.extract(c.line);
    EXPECT_EQ(appl.name(), c.name);
    EXPECT_EQ(pairsOf(appl.keys()), c.keys);
  }
}

TEST(KytAPIIniFileAppl, ExtractRefusesLinesOfAnotherShape) {
  const char* invalid[] = {"((a 1))\n",    "ABC\n",       "", "X(a b)\n", "X((a))\n",
                           "X(((a) 1))\n", "X((a (1)))\n"};
  for (const char* line : invalid) {
    SCOPED_TRACE(line);
    KytAPIIniFileAppl appl("old", keysOf({{"stale", "1"}}));
    try {
      appl.extract(line);
      ADD_FAILURE() << "no exception";
    } catch (const KytAPIMessageDataError& e) {
      EXPECT_EQ(e.errorId(), KytAPIBasicError::ProfileInvalid);
      EXPECT_STREQ(e.errorCodeGroup(), KytAPIBasicError::BasicErr);
      EXPECT_TRUE(e.isRecoverable());
      EXPECT_EQ(e.serverText(), "no text available");
    }
    EXPECT_EQ(pairsOf(appl.keys()), (Pairs{{"stale", "1"}}));
  }
  const char* unparsable[] = {"X((a 1)\n", "X((LIST 1))\n", "X((a \"1))\n"};
  for (const char* line : unparsable) {
    SCOPED_TRACE(line);
    KytAPIIniFileAppl appl("old", keysOf({{"stale", "1"}}));
    EXPECT_THROW(appl.extract(line), KytAPIParseError);
    EXPECT_EQ(appl.name(), "X");
    EXPECT_EQ(pairsOf(appl.keys()), (Pairs{{"stale", "1"}}));
  }
}

TEST(KytAPIIniFileAppl, NameWithAParenthesisDoesNotSurvive) {
  KytAPIIniFileAppl appl("A(B", keysOf({{"k", "v"}}));
  std::string line = fileLine(appl);
  EXPECT_EQ(KytAPIIniFileLine(KytAPIIniFileLine::fromFile(HString(line))).name(), "A");
  EXPECT_THROW(readBack(line), KytAPIParseError);
}

TEST(KytAPIIniFileKeys, PlainAddingKeepsTheFirstAndReplacingTakesTheNew) {
  KytAPIIniFileKeys keys;
  EXPECT_TRUE(keys.add(KytAPIIniFileKey("k", "1")));
  EXPECT_FALSE(keys.add(KytAPIIniFileKey("k", "2")));
  EXPECT_EQ(keys.elementWithKey("k").value(), "1");
  keys.addOrReplaceElementWithKey(KytAPIIniFileKey("k", "3"));
  EXPECT_EQ(keys.elementWithKey("k").value(), "3");
  EXPECT_EQ(keys.numberOfElements(), 1u);
  EXPECT_TRUE(keys.removeElementWithKey("k"));
  EXPECT_FALSE(keys.removeElementWithKey("k"));
  EXPECT_THROW(keys.elementWithKey("k"), HNotContainsKeyException);
}

} // namespace
