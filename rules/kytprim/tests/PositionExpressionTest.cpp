// Position expressions: "597"/"596" records and postfix arithmetic over numbers and
// determination results, with 32-bit results that no table data can make overflow or trap.
#include "ExpressionTestFixture.h"

#include <kytprim/DataStringExpressionSources.h>
#include <kytprim/ExpressionMessages.h>
#include <kytprim/PositionExpression.h>

#include <halden/HException.h>

#include <climits>

namespace {

using testkit::RuleRecordBuilder;

// Short names for the three element kinds, to keep the tables readable. The tables also use kind
// 5, which is none of them and must be skipped.
constexpr int num = CMessageDeterminationPositionExpression::number;
constexpr int ref = CMessageDeterminationPositionExpression::resultReference;
constexpr int op = CMessageDeterminationPositionExpression::operation;

class PositionTest : public ExpressionTest {
protected:
  // Writes a "597" list record holding "596" elements and reads it back through the fixture. The
  // result is null when reading fails, so each test asserts on it before evaluating.
  CMessageDeterminationPositionExpressionList* readElements(
      const std::vector<KindAndString>& elements) {
    return read<CMessageDeterminationPositionExpressionList>(
        expressionRecord("597", "596", elements));
  }
  // The results that reference elements look up by name. P and Z are scan positions; D, L, E and S
  // are data texts, of which only D consists purely of digits. Its leading zeros must not make it
  // octal: "0012" is 12.
  DKeyStringResultList determination() {
    DKeyStringResultList results;
    results.add(DKeyStringResult("P", DKeyStringResult::scanPosition, "12"));
    results.add(DKeyStringResult("Z", DKeyStringResult::scanPosition, "0"));
    results.add(DKeyStringResult("D", DKeyStringResult::dataText, "0012"));
    results.add(DKeyStringResult("L", DKeyStringResult::dataText, "12a"));
    results.add(DKeyStringResult("E", DKeyStringResult::dataText, ""));
    results.add(DKeyStringResult("S", DKeyStringResult::dataText, " 12"));
    return results;
  }
};

// Elements stand in postfix order, operands before their operator, and expected is the value at
// the bottom of the stack once all have been worked through.
struct PositionCase {
  const char* name;
  std::vector<KindAndString> elements;
  int expected;
};

// In the postfix case 3 * 4 gives 12 and 2 + 12 gives 14. Where values are left over, the bottom
// one counts: 1 and 2 give 1. The unknown kind pushes nothing, since a pushed 9 would make 9 + 3
// and leave 4 at the bottom instead of 7. Only exact "+", "-" and "*" are matched, and any other
// text divides, even "+ ". The product 65536 * 65536 is 2 to the 32nd, whose low 32 bits are 0.
const PositionCase positionCases[] = {
    {"number plus scan result", {{num, "5"}, {ref, "P"}, {op, "+"}}, 17},
    {"minus", {{num, "20"}, {num, "3"}, {op, "-"}}, 17},
    {"times", {{num, "20"}, {num, "3"}, {op, "*"}}, 60},
    {"division", {{num, "20"}, {num, "3"}, {op, "/"}}, 6},
    {"division truncates toward zero", {{num, "-7"}, {num, "2"}, {op, "/"}}, -3},
    {"any other operator divides", {{num, "20"}, {num, "3"}, {op, "div"}}, 6},
    {"an empty operator divides", {{num, "20"}, {num, "3"}, {op, ""}}, 6},
    {"operator text must be exact", {{num, "20"}, {num, "3"}, {op, "+ "}}, 6},
    {"data result of digits", {{ref, "D"}}, 12},
    {"scan result zero", {{ref, "Z"}}, 0},
    {"leading blank", {{num, " 42"}}, 42},
    {"digits then a letter", {{num, "42x"}}, 42},
    {"letters", {{num, "abc"}}, 0},
    {"plus sign", {{num, "+8"}}, 8},
    {"missing number string", {{num, ""}}, 0},
    {"bottom value decides", {{num, "1"}, {num, "2"}}, 1},
    {"unknown kind is skipped", {{num, "4"}, {5, "9"}, {num, "3"}, {op, "+"}}, 7},
    {"postfix order", {{num, "2"}, {num, "3"}, {num, "4"}, {op, "*"}, {op, "+"}}, 14},
    {"number beyond 32 bits is clamped", {{num, "99999999999"}}, INT_MAX},
    {"negative number beyond 32 bits is clamped", {{num, "-99999999999"}}, INT_MIN},
    {"sum wraps as 32 bits", {{num, "2147483647"}, {num, "1"}, {op, "+"}}, INT_MIN},
    {"difference wraps as 32 bits", {{num, "-2147483648"}, {num, "1"}, {op, "-"}}, INT_MAX},
    {"product wraps as 32 bits", {{num, "65536"}, {num, "65536"}, {op, "*"}}, 0},
    {"minimum by minus one wraps to itself",
     {{num, "-2147483648"}, {num, "-1"}, {op, "/"}},
     INT_MIN},
};

TEST_F(PositionTest, PostfixProgramsGiveTheirValue) {
  for (const PositionCase& c : positionCases) {
    SCOPED_TRACE(c.name);
    CMessageDeterminationPositionExpressionList* list = readElements(c.elements);
    ASSERT_NE(list, nullptr);
    // No case expects this value, so an evaluate that reported success without storing a result
    // would be caught.
    int value = -12345;
    HString error;
    DKeyStringResultList results = determination();
    EXPECT_EQ(list->evaluate(value, error, "Rule 9", results), 1) << error.std();
    EXPECT_EQ(value, c.expected);
    EXPECT_TRUE(error.isEmpty());
  }
}

// The insert is the text that must turn up in the message: the name of the result, or the operator
// as it was written.
struct PositionErrorCase {
  const char* name;
  std::vector<KindAndString> elements;
  int message;
  const char* insert;
};

// References are held to stricter rules than number elements. A number " 42" reads as 42 and "abc"
// as 0, but a data text " 12", "12a" or "" is an error. The zero divisor is caught whatever the
// operator text, so "%" fails like "/" and is quoted in the message.
const PositionErrorCase positionErrors[] = {
    {"absent result",
     {{num, "1"}, {ref, "NONE"}, {op, "+"}},
     kytmp::positionReferenceMissing,
     "NONE"},
    {"data text with a letter", {{ref, "L"}}, kytmp::positionReferenceNotNumeric, "L"},
    {"empty data text", {{ref, "E"}}, kytmp::positionReferenceNotNumeric, "E"},
    {"data text with a blank", {{ref, "S"}}, kytmp::positionReferenceNotNumeric, "S"},
    {"division by zero", {{num, "7"}, {num, "0"}, {op, "/"}}, kytmp::positionDivisionByZero, "/"},
    {"division by a zero position",
     {{num, "7"}, {ref, "Z"}, {op, "%"}},
     kytmp::positionDivisionByZero,
     "%"},
    {"minimum by zero",
     {{num, "-2147483648"}, {num, "0"}, {op, "/"}},
     kytmp::positionDivisionByZero,
     "/"},
};

TEST_F(PositionTest, FailuresSetTheirMessageAndKeepTheValue) {
  for (const PositionErrorCase& c : positionErrors) {
    SCOPED_TRACE(c.name);
    CMessageDeterminationPositionExpressionList* list = readElements(c.elements);
    ASSERT_NE(list, nullptr);
    int value = -12345;
    HString error;
    DKeyStringResultList results = determination();
    EXPECT_EQ(list->evaluate(value, error, "Rule 9", results), 0);
    // The result is stored only on success, so a caller's earlier value survives a failure.
    EXPECT_EQ(value, -12345);
    // The printed message begins with KYT, the message number and E, so the number can be checked
    // without depending on the wording.
    EXPECT_TRUE(error.startsWith((HString("KYT") + HString(c.message) + "E").view()))
        << error.std();
    EXPECT_TRUE(error.includes("Rule 9")) << error.std();
    EXPECT_TRUE(error.includes(c.insert)) << error.std();
  }
}

// A stack that runs short is not reported by a return of 0 and a message but by an exception that
// leaves evaluate. It happens when an operator finds fewer than two operands, and also when
// nothing was pushed at all, as with no elements or only an unknown kind. Callers have to handle
// both ways of failing.
TEST_F(PositionTest, ShortStackRaisesEmpty) {
  const std::vector<std::vector<KindAndString>> programs = {
      {}, {{op, "+"}}, {{num, "1"}, {op, "-"}}, {{5, "1"}}};
  for (const auto& program : programs) {
    CMessageDeterminationPositionExpressionList* list = readElements(program);
    ASSERT_NE(list, nullptr);
    int value = 0;
    HString error;
    DKeyStringResultList results;
    EXPECT_THROW(list->evaluate(value, error, "Rule 9", results), HEmptyException);
  }
}

TEST_F(PositionTest, WrongCodesFailAtTheirRecord) {
  int position = 1;
  EXPECT_EQ(read<CMessageDeterminationPositionExpressionList>(
                expressionRecord("595", "596", {{num, "1"}}), position),
            nullptr);
  // The list's own code is wrong, so the position stays at the start of the list record.
  EXPECT_EQ(position, 1);

  RuleRecordBuilder record("597");
  record.integer(2).code("596").integer(num).text("1");
  // Taken before the second element is appended. Positions count from 1, so the length so far plus
  // one is where that element will start.
  int second = static_cast<int>(record.length()) + 1;
  record.code("594").integer(num).text("2");
  position = 1;
  // The count promises two elements and the first is good, yet the whole list is refused, and the
  // position stays on the element with the wrong code instead of returning to the start.
  EXPECT_EQ(read<CMessageDeterminationPositionExpressionList>(record, position), nullptr);
  EXPECT_EQ(position, second);
}

TEST_F(PositionTest, RecordsAtAndPastTheEndOfTheText) {
  HString whole = expressionRecord("597", "596", {{num, "5"}, {ref, "P"}, {op, "+"}});
  // The record as the last thing in the text reads to its very end.
  int position = 1;
  ASSERT_NE(read<CMessageDeterminationPositionExpressionList>(whole, position), nullptr);
  // After a successful read the position is one past the last character, which is where a
  // following record would begin.
  EXPECT_EQ(position, static_cast<int>(whole.length()) + 1);
  // A start just past the end and one far past it must both fail and leave the position alone,
  // without reading there.
  for (int start :
       {static_cast<int>(whole.length()) + 1, static_cast<int>(whole.length()) + 1000}) {
    position = start;
    EXPECT_EQ(read<CMessageDeterminationPositionExpressionList>(whole, position), nullptr);
    EXPECT_EQ(position, start);
  }
  // Cut anywhere, the fields past the end read as blanks (the sanitizer build sees any read past
  // the text); whatever is read evaluates or fails by the rules above.
  for (std::size_t cut = 0; cut < whole.length(); ++cut) {
    // Hands the fixture's block over afresh for each cut, so that lists from earlier cuts do not
    // pile up in it. A list from an earlier round must not be used after this.
    SEnvironment(block_.data(), block_.size());
    position = 1;
    // Keeps the first cut characters; a cut of 0 gives an empty text.
    auto* list =
        read<CMessageDeterminationPositionExpressionList>(whole.subString(1, cut), position);
    if (!list) continue;
    int value = 0;
    HString error;
    DKeyStringResultList results = determination();
    // A shortened program may lack operands, so the empty-stack exception is an accepted outcome
    // here. The value is not checked, because a cut can change numbers and operators.
    try {
      list->evaluate(value, error, "Rule 9", results);
    } catch (const HEmptyException&) {
    }
  }
}

// Leading white space is skipped, reading stops at the first character that is not a digit, and a
// sign must touch its digits, so "- 5" is 0. Clamping happens at 32 bits even where long is wider.
// Leading zeros do not count towards overflow: the long text ending in 42 is simply 42.
TEST(DecimalValueTest, ReadsAs32BitStrtol) {
  struct {
    const char* text;
    int value;
  } cases[] = {{"", 0},
               {"  \t\n-17", -17},
               {"- 5", 0},
               {"+", 0},
               {"2147483647", INT_MAX},
               {"2147483648", INT_MAX},
               {"-2147483648", INT_MIN},
               {"-2147483649", INT_MIN},
               {"000000000000000000042", 42},
               {"12 3", 12}};
  for (const auto& c : cases) EXPECT_EQ(decimalValue(c.text), c.value) << c.text;
}

} // namespace
