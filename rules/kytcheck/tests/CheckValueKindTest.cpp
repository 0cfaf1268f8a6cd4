// The value check kinds: each read from its record, then its result (value, text, reference) on
// good and bad values, with the message numbers and inserts of its failures.
#include "CheckFixture.h"

#include <kytcheck/CheckMessages.h>

#include <cstdlib>

namespace {

// Lets the table tests below state a case as record, data and expected message number. Tests that
// expect an error, or no result at all, call run directly because expectVerdict insists on a
// recorded result.
class CheckValueKindTest : public CheckTest {
protected:
  // Runs the kind's record on the data handed over and checks the one result it records.
  void expectVerdict(const RuleRecordBuilder& record, const HString& data, int number,
                     const std::vector<HString>& inserts = {}, int direction = 0,
                     const KytAPIFieldReference& reference = field("F", 1)) {
    // Without this a result of an earlier case with the same id could be found below and hide that
    // this run recorded none.
    results_ = DResultList();
    const CCheckPointer* check = readCheck(record);
    ASSERT_NE(check, nullptr);
    error_ = HString();
    int position = 1;
    const int outcome = check->check(data, HString(), position, related_, direction, reference,
                                     context(), error_, results_);
    // The number carries the whole expectation: 0 means the check holds, a positive number is the
    // message of the failure, and failsSilently (-1) is a failure with an empty text.
    EXPECT_EQ(outcome, number == 0 ? checkHolds : checkFails);
    // A failed check is a verdict and not an error, so the error text stays empty even when the
    // outcome is checkFails.
    EXPECT_TRUE(error_.isEmpty()) << error_;
    const DResult* r = result(check->id());
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->value(), number == 0 ? 1 : 0);
    // The inserts are looked at for positive numbers only, so a table may pass them for cases that
    // hold as well.
    EXPECT_EQ(r->text(), number <= 0 ? HString() : message(number, inserts));
  }
};

// A check of the data handed over; kindOption is the comparison operator.
Common onData(const std::string& id, int comparisonOperator = 0, int part = 0, int start = 0,
              int end = 0, bool fromEnd = false) {
  // Names no field, which is what makes the check use the data it is handed. Once a level and a
  // field name are set, as in the literal tests further down, it reads that item instead.
  Common c;
  c.id = id;
  c.source = CCheck::subfieldSource;
  c.kindOption = comparisonOperator;
  c.part = part;
  c.start = start;
  c.end = end;
  c.fromEnd = fromEnd;
  return c;
}

// A failure that records an empty text.
constexpr int failsSilently = -1;

RuleRecordBuilder lengthCheck(const std::vector<int>& fixed, int minimum = 0, int maximum = 0) {
  RuleRecordBuilder r = kindRecord("126", onData("LEN"));
  // The record has two layouts behind the flag: true is followed by the shared list of lengths,
  // false by minimum and maximum. A non-empty list therefore makes the bounds irrelevant.
  if (!fixed.empty()) return r.boolean(true).shared(integerList(fixed));
  return r.boolean(false).integer(minimum).integer(maximum);
}

TEST_F(CheckValueKindTest, LengthIsFixedOrBetweenBounds) {
  struct Case {
    const char* name;
    std::vector<int> fixed;
    int minimum, maximum;
    const char* value;
    int number;
    std::vector<HString> inserts;
  };
  // Blanks are part of the length: "ABCDEFG " has seven letters and one blank and so meets the
  // fixed length 8. The bounds are inclusive, as 0 and 3 characters both pass for 0 to 3. The
  // message for fixed lengths shows the whole list as one insert, "8, 11".
  const Case cases[] = {
      {"first fixed length", {8, 11}, 0, 0, "ABCDEFGH", 0, {}},
      {"second fixed length", {8, 11}, 0, 0, "ABCDEFGHIJK", 0, {}},
      {"no fixed length", {8, 11}, 0, 0, "ABCDEFGHIJ", kytmp::lengthNotFixed, {"8, 11"}},
      {"trailing blanks count", {8, 11}, 0, 0, "ABCDEFG ", 0, {}},
      {"empty within 0 to 3", {}, 0, 3, "", 0, {}},
      {"three within 0 to 3", {}, 0, 3, "ABC", 0, {}},
      {"four beyond 3", {}, 0, 3, "ABCD", kytmp::lengthOutside, {"0", "3"}},
      {"one below 2", {}, 2, 3, "A", kytmp::lengthOutside, {"2", "3"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    expectVerdict(lengthCheck(c.fixed, c.minimum, c.maximum), c.value, c.number, c.inserts);
  }
}

TEST_F(CheckValueKindTest, RangeOfStringsHexadecimalAndDecimalNumbers) {
  struct Case {
    const char* name;
    // 0 compares as strings, 1 as hexadecimal and 2 as decimal numbers. An unknown type such as 7
    // fails the check, and its name in the message is empty.
    int type;
    const char* minimum;
    const char* maximum;
    // With part 1, start and end are positions counted from 1, both included: 3 to 4 of "AB07" is
    // "07", which lies in 1 to 12. Failures then use another message, with the two positions put
    // before the other inserts.
    int part, start, end;
    const char* value;
    int number;
    std::vector<HString> inserts;
  };
  // A number that cannot be read is out of range, not an error; this covers letters, an empty
  // value and values beyond 32 bits. Digits followed by a blank get their own message, while
  // blanks alone count as out of range. A bound too large for 32 bits still admits 2147483647, and
  // the message shows it as the record spells it. Strings compare character by character: "BZZ"
  // comes before "D", but "DA" comes after it.
  const Case cases[] = {
      {"decimal lower bound", 2, "1", "12", 0, 0, 0, "1", 0, {}},
      {"decimal leading zero", 2, "1", "12", 0, 0, 0, "07", 0, {}},
      {"decimal upper bound", 2, "1", "12", 0, 0, 0, "12", 0, {}},
      {"decimal above", 2, "1", "12", 0, 0, 0, "13", kytmp::rangeOutside, {"Numeric", "1", "12"}},
      {"decimal below", 2, "1", "12", 0, 0, 0, "0", kytmp::rangeOutside, {"Numeric", "1", "12"}},
      {"decimal with a letter",
       2,
       "1",
       "12",
       0,
       0,
       0,
       "1A",
       kytmp::rangeOutside,
       {"Numeric", "1", "12"}},
      {"decimal with a blank", 2, "1", "12", 0, 0, 0, "7 ", kytmp::trailingWhiteSpace, {}},
      {"decimal empty", 2, "1", "12", 0, 0, 0, "", kytmp::rangeOutside, {"Numeric", "1", "12"}},
      {"decimal blanks", 2, "1", "12", 0, 0, 0, "  ", kytmp::rangeOutside, {"Numeric", "1", "12"}},
      // Beyond 32 bits a value is unreadable; it would wrap to 1 otherwise.
      {"decimal beyond 32 bits",
       2,
       "0",
       "99999999999",
       0,
       0,
       0,
       "4294967297",
       kytmp::rangeOutside,
       {"Numeric", "0", "99999999999"}},
      {"decimal bound beyond 32 bits is the limit",
       2,
       "0",
       "99999999999",
       0,
       0,
       0,
       "2147483647",
       0,
       {}},
      {"hexadecimal inside", 1, "0A", "FF", 0, 0, 0, "0B", 0, {}},
      {"hexadecimal upper bound", 1, "0A", "FF", 0, 0, 0, "FF", 0, {}},
      {"hexadecimal small letters", 1, "0A", "FF", 0, 0, 0, "fe", 0, {}},
      {"hexadecimal above",
       1,
       "0A",
       "FF",
       0,
       0,
       0,
       "100",
       kytmp::rangeOutside,
       {"Hexadecimal", "0A", "FF"}},
      {"hexadecimal below",
       1,
       "0A",
       "FF",
       0,
       0,
       0,
       "09",
       kytmp::rangeOutside,
       {"Hexadecimal", "0A", "FF"}},
      {"hexadecimal not a digit",
       1,
       "0A",
       "FF",
       0,
       0,
       0,
       "G1",
       kytmp::rangeOutside,
       {"Hexadecimal", "0A", "FF"}},
      {"hexadecimal beyond 32 bits",
       1,
       "00",
       "FF",
       0,
       0,
       0,
       "100000001",
       kytmp::rangeOutside,
       {"Hexadecimal", "00", "FF"}},
      {"string before the upper bound", 0, "B", "D", 0, 0, 0, "BZZ", 0, {}},
      {"string upper bound", 0, "B", "D", 0, 0, 0, "D", 0, {}},
      {"string after the upper bound",
       0,
       "B",
       "D",
       0,
       0,
       0,
       "DA",
       kytmp::rangeOutside,
       {"String", "B", "D"}},
      {"string below", 0, "B", "D", 0, 0, 0, "A", kytmp::rangeOutside, {"String", "B", "D"}},
      {"part inside", 2, "1", "12", 1, 3, 4, "AB07", 0, {}},
      {"part outside the value",
       0,
       "A",
       "Z",
       1,
       3,
       4,
       "AB",
       kytmp::rangePartOutside,
       {"3", "4", "String", "A", "Z"}},
      {"part out of range",
       2,
       "1",
       "12",
       1,
       3,
       4,
       "AB13",
       kytmp::rangePartOutside,
       {"3", "4", "Numeric", "1", "12"}},
      {"unknown type", 7, "1", "12", 0, 0, 0, "5", kytmp::rangeOutside, {"", "1", "12"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Type, minimum and maximum must follow the common part in this order, since the record is
    // read by position.
    expectVerdict(kindRecord("134", onData("RNG", 0, c.part, c.start, c.end))
                      .raw(std::to_string(c.type))
                      .text(c.minimum)
                      .text(c.maximum),
                  c.value, c.number, c.inserts);
  }
}

TEST_F(CheckValueKindTest, EmptyOrNotEmpty) {
  struct Case {
    int comparisonOperator;
    const char* value;
    int number;
  };
  // Operator 0 wants an empty value and 1 a filled one. Blanks are not empty for either: with 0
  // they fail, with a message of their own instead of notEmpty, and with 1 they are enough to
  // hold.
  const Case cases[] = {
      {0, "", 0},
      {0, "  ", kytmp::trailingWhiteSpace},
      {0, "X", kytmp::notEmpty},
      {1, "X", 0},
      {1, "  ", 0},
      {1, "", kytmp::empty},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.comparisonOperator) + ":'" + c.value + "'");
    expectVerdict(kindRecord("133", onData("EMP", c.comparisonOperator)), c.value, c.number);
  }
}

TEST_F(CheckValueKindTest, TrueHoldsUnlessNotPerformed) {
  expectVerdict(kindRecord("140", onData("TRU")), "anything", 0);
  // The check reads no field itself, so its result carries the reference of the caller.
  EXPECT_EQ(result("TRU")->fieldReference().name(), HString("F"));

  // The perform-only-when condition names a check that records nothing: it is false.
  Common skipped = onData("TRU2");
  Common plain = onData("P");
  // The condition refers to a check by its id, so the record put in here must have the same id,
  // "P", as the name in the condition.
  skipped.performOnlyWhen = {commonRecord(plain)};
  skipped.condition = {"P"};
  EXPECT_EQ(run(*readCheck(kindRecord("140", skipped)), field("F", 1), "x"), checkFails);
  // Being skipped still leaves a trace: a result with value 0 and no text, so that other
  // conditions can refer to it.
  ASSERT_NE(result("TRU2"), nullptr);
  EXPECT_EQ(result("TRU2")->value(), 0);
  EXPECT_EQ(result("TRU2")->text(), HString());
}

TEST_F(CheckValueKindTest, AFalsePerformOnlyWhenConditionSkipsTheCheck) {
  struct Case {
    const char* code;
    // The fields that follow the common part for this kind. They must be complete although the
    // check is skipped, because the record is read in full before the condition is looked at.
    RuleRecordBuilder own;
    // Kind 142 looks at the environment and not at a field, so its result has no field reference,
    // skipped or not.
    const char* referenceName;
  };
  const Case cases[] = {
      {"126", RuleRecordBuilder().boolean(false).integer(0).integer(1), "F"},
      {"133", RuleRecordBuilder(), "F"},
      {"129", RuleRecordBuilder().text("AB"), "F"},
      {"132", RuleRecordBuilder().integer(1).lines({}), "F"},
      {"134", RuleRecordBuilder().raw("0").text("A").text("B"), "F"},
      {"136", RuleRecordBuilder().shared(checkListRecord({})).integer(2).integer(0), "F"},
      {"142", RuleRecordBuilder().text("KYT_VC_UNSET").text(""), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    // The condition names a check that records nothing: it is false.
    Common skipped = onData(std::string("S") + c.code);
    skipped.performOnlyWhen = {commonRecord(onData("P"))};
    skipped.condition = {"P"};
    results_ = DResultList();
    // Needed for the last expectation of the loop, which must see calls made by this case alone.
    message_.ruleCalls.clear();
    const CCheckPointer* check = readCheck(kindRecord(c.code, skipped).record(c.own));
    ASSERT_NE(check, nullptr);
    // The data would give mixed verdicts if the checks did run: six characters are too long for 0
    // to 1 in kind 126, while "ABCDEF" lies between "A" and "B" in kind 134. The same failure
    // without a text for all kinds shows that the condition decided.
    EXPECT_EQ(run(*check, field("F", 1), "ABCDEF"), checkFails);
    const DResult* r = result(check->id());
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->value(), 0);
    EXPECT_EQ(r->text(), HString());
    EXPECT_EQ(r->fieldReference().name(), HString(c.referenceName));
    // This matters for kind 132: a skipped user check must not reach the rule exit, which could
    // have effects of its own.
    EXPECT_TRUE(message_.ruleCalls.empty());
  }
}

TEST_F(CheckValueKindTest, OptionIsAPieceOfTheList) {
  struct Case {
    const char* value;
    int number;
  };
  // The value must occur in the list as one run of characters: "BD" is found in "ABDK", "DB" is
  // not, although both letters are listed. An empty value is refused, even though a plain
  // substring search would find it.
  const Case cases[] = {{"D", 0},
                        {"C", kytmp::optionNotListed},
                        {"BD", 0},
                        {"", kytmp::optionNotListed},
                        {"DB", kytmp::optionNotListed}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    expectVerdict(kindRecord("129", onData("OPT")).text("ABDK"), c.value, c.number, {"ABDK"});
  }
}

RuleRecordBuilder literalCheck(const Common& c, int type,
                               const std::vector<std::pair<int, HString>>& pieces) {
  RuleRecordBuilder expression("595");
  // The count comes before the pieces and must match the number of pieces written below it, or the
  // reader would stop short or run on into the next field.
  expression.integer(static_cast<int>(pieces.size()));
  for (const auto& [kind, text] : pieces) expression.code("594").integer(kind).text(text);
  // The text here is not what failures show: the expected messages carry the literal built from
  // the pieces, such as "ABC".
  return kindRecord("127", c).integer(type).text("the literal").shared(expression);
}

TEST_F(CheckValueKindTest, LiteralComparesTheValueItsPartOrContainment) {
  struct Case {
    const char* name;
    // Part 0 compares the whole value, 1 the characters from start to end, and 2 asks whether the
    // literal is contained. For containment, operator 0 demands it, 1 forbids it, and another
    // operator holds either way.
    int comparisonOperator, type, part, start, end;
    bool fromEnd;
    const char* literal;
    const char* value;
    int number;
    std::vector<HString> inserts;
  };
  // An empty literal holds whatever the operator. The escape \x41 stands for "A", so the literal
  // \x41B equals "AB". With type 2 the operands are numbers: 9 against 10 holds, where text order
  // would put "9" after "10". A part beyond the value is filled with blanks, so positions 3 to 5
  // of "AB" equal three blanks. Counted from the end, 0 is the last character: start 2 and end 0
  // of "X123" give "123".
  const Case cases[] = {
      {"equal", 0, 0, 0, 0, 0, false, "ABC", "ABC", 0, {}},
      {"not equal", 0, 0, 0, 0, 0, false, "ABC", "ABD", kytmp::literalDiffers, {"equal to", "ABC"}},
      {"greater",
       5,
       0,
       0,
       0,
       0,
       false,
       "ABC",
       "ABC",
       kytmp::literalDiffers,
       {"greater than", "ABC"}},
      {"decimal numbers", 2, 2, 0, 0, 0, false, "10", "9", 0, {}},
      {"escaped literal", 0, 0, 0, 0, 0, false, "\\x41B", "AB", 0, {}},
      {"empty literal holds", 0, 0, 0, 0, 0, false, "", "X", 0, {}},
      {"empty literal holds in a part", 1, 0, 1, 1, 2, false, "", "X", 0, {}},
      {"contained", 0, 0, 2, 0, 0, false, "X", "AXB", 0, {}},
      {"contained, must not be", 1, 0, 2, 0, 0, false, "X", "AXB", kytmp::literalContained, {"X"}},
      {"missing", 0, 0, 2, 0, 0, false, "X", "AB", kytmp::literalMissing, {"X"}},
      {"missing, must not be there", 1, 0, 2, 0, 0, false, "X", "AB", 0, {}},
      {"other operator, contained", 2, 0, 2, 0, 0, false, "X", "AXB", 0, {}},
      {"other operator, missing", 2, 0, 2, 0, 0, false, "X", "AB", 0, {}},
      {"part beyond the value is blanks", 0, 0, 1, 3, 5, false, "   ", "AB", 0, {}},
      {"part differs",
       0,
       0,
       1,
       3,
       5,
       false,
       "ABC",
       "AB",
       kytmp::literalPartDiffers,
       {"3", "5", "equal to", "ABC"}},
      {"part from the end",
       0,
       0,
       1,
       2,
       0,
       true,
       "124",
       "X123",
       kytmp::literalPartDiffers,
       {"Last-2", "Last", "equal to", "124"}},
      {"unknown part selection", 0, 0, 3, 0, 0, false, "A", "B", 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const RuleRecordBuilder record =
        literalCheck(onData("LIT", c.comparisonOperator, c.part, c.start, c.end, c.fromEnd), c.type,
                     {{0, c.literal}});
    // An unknown part selection holds without recording a result, and expectVerdict would fail on
    // the missing result, so this case is run by hand.
    if (c.part == 3) {
      results_ = DResultList();
      EXPECT_EQ(run(*readCheck(record), field("F", 1), c.value), checkHolds);
      EXPECT_EQ(result("LIT"), nullptr);
      continue;
    }
    expectVerdict(record, c.value, c.number, c.inserts);
    EXPECT_EQ(result("LIT")->fieldReference().name(), HString("F"));
  }
}

TEST_F(CheckValueKindTest, LiteralOfAMissingLevelComparesAnEmptyValue) {
  // The message type of a level above the outermost one: an empty value does not contain X.
  Common type = onData("LT", 0, 2);
  type.source = CCheck::messageType;
  type.messageMode = 1;
  // More levels up than the caller's reference has, so there is no message whose type could be
  // read.
  type.messageUp = 3;
  results_ = DResultList();
  EXPECT_EQ(run(*readCheck(literalCheck(type, 0, {{0, "X"}})), field("F", 5, {}, 2)), checkFails);
  ASSERT_NE(result("LT"), nullptr);
  // The missing message type counts as an empty value and is compared like one, so the check fails
  // with the usual message and not with an error.
  EXPECT_EQ(result("LT")->text(), message(kytmp::literalMissing, {"X"}));

  // An ordinary field of a missing level holds.
  Common missing = onData("LF", 0, 2);
  missing.level = 1;
  missing.fieldName = "G";
  missing.fieldPosition = 6;
  missing.dataArea = 1;
  missing.subfield = "2";
  missing.rsMode = 2;
  missing.messageMode = 1;
  missing.messageUp = 1;
  // An empty entry makes the fake answer that no enclosing level holds field G.
  message_.enclosing["G#6"] = {};
  EXPECT_EQ(run(*readCheck(literalCheck(missing, 0, {{0, "X"}})), field("F", 5)), checkHolds);
  ASSERT_NE(result("LF"), nullptr);
  // Differs from the message type above: here nothing is compared, yet a result with value 1 is
  // recorded, so conditions naming this check see it as true.
  EXPECT_EQ(result("LF")->value(), 1);
  EXPECT_EQ(result("LF")->text(), HString());
}

// A literal check of another item compares the value read there, not the data it is handed.
TEST_F(CheckValueKindTest, LiteralComparesTheValueReadAtTheItemItNames) {
  // The key spells name, position, data area and subfield of the item set up below; a change to
  // one must be made in the other.
  message_.values["G#6/1/2@^0"] = "ABC";
  Common other = onData("LR");
  other.level = 1;
  other.fieldName = "G";
  other.fieldPosition = 6;
  other.dataArea = 1;
  other.subfield = "2";
  EXPECT_EQ(run(*readCheck(literalCheck(other, 0, {{0, "ABC"}})), field("F", 1), "XYZ"),
            checkHolds);
  results_ = DResultList();
  // The literal now equals the data handed over, "XYZ", and the check still fails, because "ABC"
  // is what it reads at field G.
  EXPECT_EQ(run(*readCheck(literalCheck(other, 0, {{0, "XYZ"}})), field("F", 1), "XYZ"),
            checkFails);
  ASSERT_NE(result("LR"), nullptr);
  EXPECT_EQ(result("LR")->text(), message(kytmp::literalDiffers, {"equal to", "XYZ"}));
}

// Sets or unsets variables for one test and restores them.
class Environment {
public:
  ~Environment() {
    // Walks the saved values and puts back each one, removing variables that did not exist before
    // instead of leaving them empty.
    for (const auto& [name, value] : saved_)
      value ? ::setenv(name.c_str(), value->c_str(), 1) : ::unsetenv(name.c_str());
  }
  void set(const std::string& name, const char* value) {
    // Saves on the first call for a name only. Setting a variable twice would otherwise save the
    // test's own first value and restore that.
    if (!saved_.count(name)) {
      const char* old = std::getenv(name.c_str());
      // Copied into a string at once, since the pointer from getenv may no longer be valid after
      // the setenv or unsetenv below.
      saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
    }
    value ? ::setenv(name.c_str(), value, 1) : ::unsetenv(name.c_str());
  }

private:
  // An entry without a value means the variable was unset, which is not the same as set to an
  // empty string.
  std::map<std::string, std::optional<std::string>> saved_;
};

TEST_F(CheckValueKindTest, EnvironmentVariableIsReadOnEveryCall) {
  struct Case {
    const char* name;
    const char* tableName;
    const char* expected;
    std::vector<std::pair<const char*, const char*>> environment;
    int number;
  };
  // The value is compared without regard to case, and an unset variable counts as empty, so it
  // matches an empty expectation. The name is tried as the table spells it first: with
  // kyt_vc_lower "on" and KYT_VC_LOWER "off" the first one wins. Only when it is unset does the
  // upper-cased name count.
  const Case cases[] = {
      {"same value in other case", "KYT_VC_FLAG", "YES", {{"KYT_VC_FLAG", "yes"}}, 0},
      {"other value", "KYT_VC_FLAG", "YES", {{"KYT_VC_FLAG", "NO"}}, kytmp::environmentDiffers},
      {"unset", "KYT_VC_FLAG", "YES", {{"KYT_VC_FLAG", nullptr}}, kytmp::environmentDiffers},
      {"unset, nothing expected", "KYT_VC_FLAG", "", {{"KYT_VC_FLAG", nullptr}}, 0},
      {"name as the table spells it",
       "kyt_vc_lower",
       "ON",
       {{"kyt_vc_lower", "on"}, {"KYT_VC_LOWER", "off"}},
       0},
      {"upper-cased name when unset",
       "kyt_vc_lower",
       "ON",
       {{"kyt_vc_lower", nullptr}, {"KYT_VC_LOWER", "on"}},
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Declared inside the loop so that its destructor restores the variables after each case; the
    // next case then starts from the original environment.
    Environment environment;
    // A null value unsets the variable, so a case does not depend on what the environment of the
    // test run happens to contain.
    for (const auto& [name, value] : c.environment) environment.set(name, value);
    // The message names the variable in upper case, whatever spelling the table uses.
    expectVerdict(kindRecord("142", onData("ENV")).text(c.tableName).text(c.expected), "", c.number,
                  {HString(c.tableName).upperCased()});
    EXPECT_EQ(result("ENV")->fieldReference().name(), HString());
  }
}

TEST_F(CheckValueKindTest, EnvironmentFailureNeverShowsTheValue) {
  Environment environment;
  environment.set("KYT_VC_SECRET", "hunter2");
  expectVerdict(kindRecord("142", onData("ENV")).text("KYT_VC_SECRET").text("other"), "",
                kytmp::environmentDiffers, {"KYT_VC_SECRET"});
  // Upper-cased before the search, so that the value would be found in whatever case the message
  // might show it.
  EXPECT_FALSE(result("ENV")->text().upperCased().includes("HUNTER2"));
  // The variable changes between two runs of the same check.
  const CCheckPointer* check =
      readCheck(kindRecord("142", onData("ENV2")).text("KYT_VC_SECRET").text("other"));
  // Changed after the record has been read and before the check runs. It holds only if the
  // variable is looked up at run time; a value kept from reading the record would still differ.
  environment.set("KYT_VC_SECRET", "OTHER");
  EXPECT_EQ(run(*check, field("F", 1)), checkHolds);
}

TEST_F(CheckValueKindTest, PlatformFieldPositionAndDirection) {
  struct Case {
    const char* name;
    RuleRecordBuilder record;
    int direction;
    int position;
    bool holds;
  };
  // For kind 143 the first flag alone decides; the second may be either way. Kind 144 compares its
  // number with the position in the caller's reference. Kind 128 goes by direction: 0, the data
  // checks, counts as to network and 1, the mapping from network text, as from network, so flag
  // and direction must agree.
  const Case cases[] = {
      {"this platform", kindRecord("143", onData("K")).boolean(true).boolean(false), 0, 1, true},
      {"this platform whatever the other flag",
       kindRecord("143", onData("K")).boolean(true).boolean(true), 1, 1, true},
      {"another platform", kindRecord("143", onData("K")).boolean(false).boolean(true), 0, 1,
       false},
      {"field position", kindRecord("144", onData("K")).integer(2), 0, 2, true},
      {"other field position", kindRecord("144", onData("K")).integer(2), 0, 1, false},
      {"to network, data checks", kindRecord("128", onData("K")).boolean(true), 0, 1, true},
      {"to network, mapping from network text", kindRecord("128", onData("K")).boolean(true), 1, 1,
       false},
      {"from network, mapping from network text", kindRecord("128", onData("K")).boolean(false), 1,
       1, true},
      {"from network, data checks", kindRecord("128", onData("K")).boolean(false), 0, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // These kinds fail without a text, so the value 0 in the result is all that tells of the
    // failure.
    expectVerdict(c.record, "", c.holds ? 0 : failsSilently, {}, c.direction,
                  field("F", c.position));
    EXPECT_EQ(result("K")->fieldReference().name(), HString());
  }
}

TEST_F(CheckValueKindTest, UserCheckHandsTheValueToTheSubfieldRule) {
  struct Case {
    const char* name;
    // answer tells whether the rule could run at all, valid what it decided. With answer 0 the
    // outcome is an error, whatever valid says.
    int answer, valid;
    const char* text;
    int outcome;
  };
  const Case cases[] = {
      {"passes", 1, 1, "", checkHolds},
      {"passes with a text", 1, 1, "note", checkHolds},
      {"rejects", 1, 0, "bad value", checkFails},
      {"cannot run", 0, 0, "rule failed", checkError},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    message_.ruleAnswer = c.answer;
    message_.ruleValid = c.valid;
    message_.ruleText = c.text;
    message_.ruleCalls.clear();
    results_ = DResultList();
    const CCheckPointer* check =
        readCheck(kindRecord("132", onData("USR")).integer(12).lines({"ctl"}));
    ASSERT_NE(check, nullptr);
    EXPECT_EQ(run(*check, field("F", 1), "VALUE"), c.outcome);
    ASSERT_EQ(message_.ruleCalls.size(), 1u);
    // Shows what reaches the rule: its number, the control lines each ended by CR LF, the value
    // and the field name. The value is handed on as it is.
    EXPECT_EQ(message_.ruleCalls[0], "12|ctl\r\n|KytMPBody|VALUE|F");
    if (c.outcome == checkError) {
      EXPECT_EQ(result("USR"), nullptr);
      // When the rule cannot run, its text goes to the error and no result is recorded; in the
      // other cases it goes to the result, even when the value passes.
      EXPECT_EQ(error_, HString(c.text));
      continue;
    }
    ASSERT_NE(result("USR"), nullptr);
    EXPECT_EQ(result("USR")->value(), c.valid);
    EXPECT_EQ(result("USR")->text(), HString(c.text));
    EXPECT_EQ(result("USR")->fieldReference().name(), HString("F"));
  }
  // Two records of one rule make one line in the exit report; another rule its own.
  readCheck(kindRecord("132", onData("USR2")).integer(12).lines({"other"}));
  // Read but never run: the lines of the exit report come from reading the records, not from
  // executing the checks.
  readCheck(kindRecord("132", onData("USR3")).integer(3).lines({}));
  DSortedData line(0);
  line.setKey1(getLiteral(384));
  // Rule numbers are filled with zeros to five digits in the report, so 12 must be looked up as
  // "00012".
  line.setKey2("00012");
  EXPECT_TRUE(exitReport_.contains(line));
  // add returns false for a line already there. As two records of rule 12 have been read by now,
  // this also shows that the second one met the line of the first.
  EXPECT_FALSE(exitReport_.add(line));
  line.setKey2("00003");
  EXPECT_TRUE(exitReport_.contains(line));
}

TEST_F(CheckValueKindTest, UserCheckWithoutRuleExitsRejectsTheValue) {
  // Without exits the user check gives a verdict and no error: the value is refused with a message
  // naming the rule. This differs from an exit that is present but cannot run, which is an error.
  access_ = &CheckMessageAccess::none();
  const CCheckPointer* check = readCheck(kindRecord("132", onData("USR")).integer(12).lines({}));
  EXPECT_EQ(run(*check, field("F", 1), "VALUE"), checkFails);
  ASSERT_NE(result("USR"), nullptr);
  EXPECT_EQ(result("USR")->text(), message(kytmp::unknownSubfieldRule, {"12"}));
}

// A field with a value and a sign in subfield "S" whose "-" makes it negative.
Common summand(const std::string& id, const std::string& name) {
  Common c;
  c.id = id;
  c.source = CCheck::subfieldSource;
  c.level = 1;
  c.fieldName = name;
  c.fieldPosition = 1;
  c.dataArea = 1;
  c.subfield = "1";
  // Switches the sign on; without it the sign subfield plays no part. An empty sign subfield
  // leaves the value positive.
  c.sign = 1;
  c.signSubfield = "S";
  c.negativeSign = "-";
  return c;
}

RuleRecordBuilder sumCheck(int type, int comparisonOperator, bool totalSign) {
  Common total = summand("SUM", "T");
  // The total does not take its sign from the common part as the summands do. It has its own flag
  // and texts at the end of the record.
  total.sign = 0;
  total.kindOption = comparisonOperator;
  RuleRecordBuilder r = kindRecord("136", total)
                            .shared(checkListRecord(
                                {commonRecord(summand("A", "A")), commonRecord(summand("B", "B"))}))
                            .integer(type)
                            .integer(totalSign ? 1 : 0);
  // The sign subfield and the negative sign are present only when the flag before them is 1;
  // writing them after a 0 would put surplus fields into the record.
  if (totalSign) r.text("S").text("-");
  return r;
}

TEST_F(CheckValueKindTest, SumOfSignedSummands) {
  struct Case {
    const char* name;
    // Type 1 adds hexadecimal numbers, 2 decimal numbers, 3 amounts with a decimal comma and 4
    // amounts with a decimal point; with another type, such as 0, the check holds.
    int type, comparisonOperator;
    // Decides whether the total has a sign of its own. Without it a negative sum is shown
    // unsigned: -10 and -20 give "30" in the message, with it "-30".
    bool totalSign;
    const char* total;
    const char* totalSignValue;
    const char* a;
    const char* aSign;
    const char* b;
    const char* bSign;
    int number;
    std::vector<HString> inserts;
  };
  // A summand that cannot be read makes the check hold, as with 1X + 20 against 99, and an empty
  // total holds too. Empty summands count as zero, so two of them against a total of 1 fail with
  // "0" in the message. Signs work on the summands: 30 and 20 with "-" give 10. In hexadecimal 0F
  // + B is 15 + 11 = 26, shown as 1A.
  const Case cases[] = {
      {"decimal sum", 2, 0, false, "30", "", "10", "", "20", "", 0, {}},
      {"decimal sum differs",
       2,
       0,
       false,
       "31",
       "",
       "10",
       "",
       "20",
       "",
       kytmp::literalDiffers,
       {"equal to", "30"}},
      {"negative summand", 2, 0, false, "10", "", "30", "", "20", "-", 0, {}},
      {"negative sum against an unsigned total",
       2,
       0,
       false,
       "10",
       "",
       "10",
       "-",
       "20",
       "-",
       kytmp::literalDiffers,
       {"equal to", "30"}},
      {"negative total and sum", 2, 0, true, "30", "-", "10", "-", "20", "-", 0, {}},
      {"negative sum shown with the sign",
       2,
       0,
       true,
       "30",
       "",
       "10",
       "-",
       "20",
       "-",
       kytmp::literalDiffers,
       {"equal to", "-30"}},
      {"total greater than the sum", 2, 5, false, "31", "", "10", "", "20", "", 0, {}},
      {"a letter among digits holds", 2, 0, false, "99", "", "1X", "", "20", "", 0, {}},
      {"beyond 32 bits holds", 2, 0, false, "2", "", "4294967297", "", "", "", 0, {}},
      {"largest 32-bit summand", 2, 0, false, "2147483648", "", "2147483647", "", "1", "", 0, {}},
      {"hexadecimal beyond 32 bits holds", 1, 0, false, "2", "", "100000001", "", "", "", 0, {}},
      {"every summand empty sums to zero",
       2,
       0,
       false,
       "1",
       "",
       "",
       "",
       "",
       "",
       kytmp::literalDiffers,
       {"equal to", "0"}},
      {"empty total holds", 2, 0, false, "", "", "10", "", "20", "", 0, {}},
      {"hexadecimal sum", 1, 0, false, "1A", "", "0F", "", "B", "", 0, {}},
      {"hexadecimal sum differs",
       1,
       0,
       false,
       "1B",
       "",
       "0F",
       "",
       "B",
       "",
       kytmp::literalDiffers,
       {"equal to", "1A"}},
      {"hexadecimal not a digit holds", 1, 0, false, "1B", "", "0G", "", "B", "", 0, {}},
      {"European amounts", 3, 0, false, "3,75", "", "1,25", "", "2,50", "", 0, {}},
      {"European amounts differ",
       3,
       0,
       false,
       "3,70",
       "",
       "1,25",
       "",
       "2,50",
       "",
       kytmp::literalDiffers,
       {"equal to", "3,75"}},
      {"American amounts with a negative summand",
       4,
       0,
       false,
       "0.75",
       "",
       "1.25",
       "-",
       "2.00",
       "",
       0,
       {}},
      {"invalid amount holds", 3, 0, false, "9", "", "1,2,3", "", "2,50", "", 0, {}},
      {"other type holds", 0, 0, false, "9", "", "1", "", "2", "", 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears what the case before left behind, so that a summand is never read from older data.
    message_.values.clear();
    message_.values["T#1/1/1@^0"] = c.total;
    message_.values["T#1/1/S@^0"] = c.totalSignValue;
    message_.values["A#1/1/1@^0"] = c.a;
    message_.values["A#1/1/S@^0"] = c.aSign;
    message_.values["B#1/1/1@^0"] = c.b;
    message_.values["B#1/1/S@^0"] = c.bSign;
    // The data handed over is empty in all cases; the total is read from field T like the summands
    // from A and B.
    expectVerdict(sumCheck(c.type, c.comparisonOperator, c.totalSign), "", c.number, c.inserts);
    // The result points to the total and not to the caller's field F, so a failure is reported at
    // the field that holds the wrong sum.
    EXPECT_EQ(result("SUM")->fieldReference().name(), HString("T"));
  }
}

TEST_F(CheckValueKindTest, SumReadFailuresAreErrors) {
  message_.values["T#1/1/1@^0"] = "30";
  // Only the sign subfield of the total is refused; its value, "30", can still be read. A sign
  // that cannot be read must not be taken as positive.
  message_.failing.insert("T#1/1/S");
  const CCheckPointer* check = readCheck(sumCheck(2, 0, true));
  EXPECT_EQ(run(*check, field("F", 1)), checkError);
  // The message names the total the check reads.
  EXPECT_EQ(error_, message(kytmp::messageAccessFailed, {"7", "T", "1", "1"}));
  // An error leaves no result, so a condition cannot mistake it for a failed check.
  EXPECT_EQ(result("SUM"), nullptr);

  // Assigning replaces the set, so the total is readable again and the refusal now comes from the
  // second summand.
  message_.failing = {"B#1/1/1"};
  EXPECT_EQ(run(*check, field("F", 1)), checkError);
  // The message names the summand that was refused, B, and not the total, so the error leads to
  // the right field.
  EXPECT_EQ(error_, message(kytmp::messageAccessFailed, {"7", "B", "1", "1"}));
  EXPECT_EQ(result("SUM"), nullptr);
}

} // namespace
