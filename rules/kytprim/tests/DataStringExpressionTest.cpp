// Data string expressions: "595"/"594" records, concatenation over determination results (with
// message 2215) and over related data.
#include "ExpressionTestFixture.h"

#include <kytprim/DataStringExpression.h>
#include <kytprim/DataStringExpressionSources.h>

namespace {

using testkit::RuleRecordBuilder;

// Fixture for both evaluate forms: readElements builds and parses one record, while determination
// and related supply the data that reference elements look up.
class DataStringTest : public ExpressionTest {
protected:
  CDataStringExpressionList* readElements(const std::vector<KindAndString>& elements) {
    // The first code opens the list record and the second opens each element, whose kind (0 for a
    // literal, nonzero for a reference here) precedes its string.
    return read<CDataStringExpressionList>(expressionRecord("595", "594", elements));
  }
  // TYPE is ordinary text, ESC holds the four characters \x41 after its "a" undecoded, and POS is
  // a scan position, which has a value but cannot be used as text.
  DKeyStringResultList determination() {
    DKeyStringResultList results;
    results.add(DKeyStringResult("TYPE", DKeyStringResult::dataText, "103"));
    results.add(DKeyStringResult("ESC", DKeyStringResult::dataText, "a\\x41"));
    results.add(DKeyStringResult("POS", DKeyStringResult::scanPosition, "12"));
    return results;
  }
  DRelatedDataList related() {
    DRelatedDataList items;
    items.add(DRelatedData("CUR", KytAPIFieldReference(), "EUR"));
    return items;
  }
};

// expected is the return value of evaluate, and expectedResult is the whole string afterwards,
// prefix included, because evaluate appends.
struct DeterminationCase {
  const char* name;
  std::vector<KindAndString> elements;
  const char* prefix;
  int expected;
  const char* expectedResult;
};

// Literals are decoded but referenced text is copied as it stands. In the second case "pre" grows
// by "MT", the value "103" of TYPE and "X" to "preMT103X". With POS in the middle, evaluation
// stops there, so "MT" remains and "X" is not added.
const DeterminationCase determinationCases[] = {
    {"no elements append nothing", {}, "pre", 1, "pre"},
    {"literal, reference, literal", {{0, "MT"}, {1, "TYPE"}, {0, "X"}}, "pre", 1, "preMT103X"},
    {"literal escape is decoded", {{0, "\\x41B"}}, "", 1, "AB"},
    {"referenced escape stays", {{7, "ESC"}}, "", 1, "a\\x41"},
    {"missing element string is an empty literal", {{0, ""}}, "p", 1, "p"},
    {"scan result fails, earlier text kept", {{0, "MT"}, {1, "POS"}, {0, "X"}}, "", 0, "MT"},
    {"absent result fails", {{1, "NONE"}}, "", 0, ""},
};

TEST_F(DataStringTest, DeterminationForm) {
  for (const DeterminationCase& c : determinationCases) {
    SCOPED_TRACE(c.name);
    CDataStringExpressionList* list = readElements(c.elements);
    ASSERT_NE(list, nullptr);
    HString result(c.prefix);
    HString error;
    DKeyStringResultList results = determination();
    EXPECT_EQ(list->evaluate(result, error, "Rule 7", results), c.expected);
    EXPECT_EQ(result, HString(c.expectedResult));
    // The error text must be filled exactly when evaluate reports failure.
    EXPECT_EQ(error.isEmpty(), c.expected == 1);
  }
}

// A result of the wrong kind (POS) and an id without a result (NONE) must end in the same message.
TEST_F(DataStringTest, InvalidReferenceGivesMessage2215WithDescriptionAndId) {
  for (const char* id : {"POS", "NONE"}) {
    CDataStringExpressionList* list = readElements({{1, id}});
    ASSERT_NE(list, nullptr);
    HString result;
    HString error;
    DKeyStringResultList results = determination();
    ASSERT_EQ(list->evaluate(result, error, "Rule 7", results), 0);
    EXPECT_TRUE(error.startsWith("KYT2215E")) << error.std();
    EXPECT_TRUE(error.includes("Rule 7")) << error.std();
    EXPECT_TRUE(error.includes(id)) << error.std();
  }
}

// Unlike the determination form, an absent reference neither stops evaluation nor sets the error:
// "=" gains "<" from the escape, "EUR", nothing for ABSENT, then ">".
TEST_F(DataStringTest, RelatedDataForm) {
  CDataStringExpressionList* list =
      readElements({{0, "\\x3C"}, {1, "CUR"}, {1, "ABSENT"}, {0, ">"}});
  ASSERT_NE(list, nullptr);
  HString result("=");
  HString error("untouched");
  DRelatedDataList items = related();
  list->evaluate(result, error, items);
  EXPECT_EQ(result, HString("=<EUR>"));
  EXPECT_EQ(error, HString("untouched"));
}

// A failed read must leave the position at the start of the record whose code was wrong, be it the
// list or one of its elements.
TEST_F(DataStringTest, WrongCodesFailAtTheirRecord) {
  int position = 1;
  EXPECT_EQ(read<CDataStringExpressionList>(expressionRecord("597", "594", {{0, "A"}}), position),
            nullptr);
  EXPECT_EQ(position, 1);

  RuleRecordBuilder record("595");
  record.integer(2).code("594").integer(0).text("A");
  // Positions count from 1, so the length so far plus one is where the next element begins. It has
  // to be taken before the wrong code is appended.
  int second = static_cast<int>(record.length()) + 1;
  record.code("596").integer(0).text("B");
  position = 1;
  EXPECT_EQ(read<CDataStringExpressionList>(record, position), nullptr);
  EXPECT_EQ(position, second);
}

TEST_F(DataStringTest, ElementsFollowTheCountAndStringsArePooled) {
  CDataStringExpressionList* list = readElements({{0, "MT"}, {1, "MT"}});
  ASSERT_NE(list, nullptr);
  // Element 2 starts 12 bytes into the list: the count and element 1 fill the bytes before it.
  EXPECT_EQ(reinterpret_cast<char*>(list->elementAtPosition(2)),
            reinterpret_cast<char*>(list) + 12);
  // Both elements name the same pooled string although one is a literal and the other a reference.
  EXPECT_EQ(list->elementAtPosition(1)->stringPointer(),
            list->elementAtPosition(2)->stringPointer());
  EXPECT_EQ(list->elementAtPosition(2)->kind(), 1);
}

TEST_F(DataStringTest, RecordCutShortNeverReadsPastTheText) {
  HString whole = expressionRecord("595", "594", {{0, "MT"}, {1, "TYPE"}});
  // A cut inside the second element's code leaves a record that names two elements but holds one.
  std::size_t secondCode = expressionRecord("595", "594", {{0, "MT"}}).length();
  for (std::size_t cut = 0; cut <= whole.length(); ++cut) {
    // Setting the arena again makes each cut start with an empty block, so earlier reads cannot
    // exhaust it.
    SEnvironment(block_.data(), block_.size());
    int position = 1;
    CDataStringExpressionList* list =
        read<CDataStringExpressionList>(whole.subString(1, cut), position);
    // Codes are three characters long. Fewer than three characters at the start, or after the
    // first element, leave a code incomplete and the read must fail; other cuts are checked for
    // their position alone.
    if (cut < 3 || (cut >= secondCode && cut < secondCode + 3)) {
      EXPECT_EQ(list, nullptr) << cut;
    }
    EXPECT_LE(position, static_cast<int>(whole.length()) + 1);
  }
  // At and past the end of the text there is no record.
  int position = static_cast<int>(whole.length()) + 1;
  EXPECT_EQ(read<CDataStringExpressionList>(whole, position), nullptr);
  position = static_cast<int>(whole.length()) + 100;
  EXPECT_EQ(read<CDataStringExpressionList>(whole, position), nullptr);
}

} // namespace
