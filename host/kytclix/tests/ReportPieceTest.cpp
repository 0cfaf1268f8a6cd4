// How the batch companion reads the pieces of an exception report.
#include <kytclix/ReportPiece.h>

#include <gtest/gtest.h>

#include <optional>

using kytclix::ReportPiece;

// Feeds literal report pieces to the reading functions and compares the results, with no plug-in
// or log needed. The tests follow a piece's path: cleaning, sorting into a kind, splitting a
// location into its parts, and merging those parts into a stored location. The two middle tests
// are tables, so a new case is one more row.
TEST(ReportPiece, CleaningHalvesNewlinePairsAndDropsCarriageReturns) {
  EXPECT_EQ(kytclix::cleanedPiece("a\n\nb\r\n"), "a\nb\n");
  // Three newlines are one pair and a single one; the result is not scanned again, so two remain.
  EXPECT_EQ(kytclix::cleanedPiece("a\n\n\nb"), "a\n\nb");
  EXPECT_EQ(kytclix::cleanedPiece(nullptr), "");
}

TEST(ReportPiece, KindsOfPieces) {
  struct Case {
    const char* name;
    const char* piece;
    ReportPiece::Kind kind;
    const char* text;
  };
  const Case cases[] = {
      {"error id heading", "   Error Id is 72", ReportPiece::Heading, ""},
      {"group heading", "   Error Code group is KYTApiBasics", ReportPiece::Heading, ""},
      {"text heading", "   Exception text is:", ReportPiece::Heading, ""},
      {"digits only", "      1234", ReportPiece::Digits, ""},
      {"digits over two lines", " 12\n34", ReportPiece::Digits, ""},
      {"empty text line", "      ", ReportPiece::Text, ""},
      {"text line without its indent and line ends", "      no\nlink", ReportPiece::Text, "nolink"},
      {"digits with a sign are text", "      -12", ReportPiece::Text, "-12"},
  };
  // The pieces go in uncleaned, so readPiece itself must drop the indent and newlines: " 12\n34"
  // counts as the digits 1234.
  for (const Case& c : cases) {
    ReportPiece piece = kytclix::readPiece(c.piece);
    EXPECT_EQ(piece.kind, c.kind) << c.name;
    if (c.kind == ReportPiece::Text) {
      EXPECT_EQ(piece.text, c.text) << c.name;
    }
  }
}

TEST(ReportPiece, ALocationGivesNameFunctionFileAndLine) {
  struct Case {
    const char* name;
    const char* piece;
    const char* exceptionName;
    // An empty optional means the label is missing, which differs from a label without a usable
    // value: "line: x" gives 0, no "line: " gives nothing.
    std::optional<const char*> function, file;
    std::optional<int> line;
  };
  const Case cases[] = {
      {"whole location",
       "AbcError exception thrown.\n   function: Abc::run(int)\n   file: abc\n   line: 42",
       "AbcError", "run", "abc   line: 42", 42},
      {"no scope, no parenthesis", "E exception thrown. function: main", "E", "main", {}, {}},
      {"line without a number", "E exception thrown. line: x", "E", {}, {}, 0},
      {"location unavailable",
       "HException exception thrown.\n   location unavailable.",
       "HException",
       {},
       {},
       {}},
      {"line beyond 32 bits", "E exception thrown. line: 99999999999", "E", {}, {}, 2147483647},
  };
  for (const Case& c : cases) {
    ReportPiece piece = kytclix::readPiece(kytclix::cleanedPiece(c.piece));
    ASSERT_EQ(piece.kind, ReportPiece::Location) << c.name;
    EXPECT_EQ(piece.exceptionName, c.exceptionName) << c.name;
    EXPECT_EQ(piece.functionName.has_value(), c.function.has_value()) << c.name;
    // EXPECT_EQ does not stop the test, so both sides are checked before they are dereferenced.
    if (c.function && piece.functionName) {
      EXPECT_EQ(*piece.functionName, *c.function) << c.name;
    }
    EXPECT_EQ(piece.fileName.has_value(), c.file.has_value()) << c.name;
    if (c.file && piece.fileName) {
      EXPECT_EQ(*piece.fileName, *c.file) << c.name;
    }
    // Compares two optionals, so presence and value are tested together.
    EXPECT_EQ(piece.lineNumber, c.line) << c.name;
  }
}

TEST(ReportPiece, APartThatALocationLacksKeepsTheStoredValue) {
  kytclix::ExceptionLocation stored{"Old", "oldFunction", "old.cpp", 7};
  // The piece has neither "function: " nor "file: ", so just the name and the line are replaced.
  kytclix::storeLocation(kytclix::readPiece("New exception thrown. line: 9"), stored);
  EXPECT_EQ(stored.exceptionName, "New");
  EXPECT_EQ(stored.functionName, "oldFunction");
  EXPECT_EQ(stored.fileName, "old.cpp");
  EXPECT_EQ(stored.lineNumber, 9);
}
