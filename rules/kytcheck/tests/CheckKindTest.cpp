// The kinds built on the check base: currency and cross-field checks through their exits, the
// queue-data check, and the amount and date and time checks over the value read.
#include "CheckFixture.h"

#include <kytcheck/CheckMessages.h>

namespace {

// Adds nothing to the fixture, whose scripted currency exit and scripted message give these tests
// both the answers and a log of what was asked.
class CheckKindTest : public CheckTest {};

// A check of the data handed over, with or without a part selection.
Common onData(const std::string& id, int part = 0, int start = 0, int end = 0) {
  Common c;
  c.id = id;
  // With no other item named, this source makes the check test the data passed to run instead of
  // reading from the message.
  c.source = CCheck::subfieldSource;
  // 0 tests the whole value and 1 the positions start to end; the tests below use 2 as a selection
  // under which nothing is tested.
  c.part = part;
  c.start = start;
  c.end = end;
  return c;
}

TEST_F(CheckKindTest, CurrencyCodeMustBeKnownToTheHost) {
  struct Case {
    const char* name;
    int part, start, end;
    const char* data;
    std::set<HString> known;
    int outcome;
    // The code the exit must be handed; empty when the check has to fail without asking.
    const char* asked;
    int number; // 0: holds
    std::vector<HString> inserts;
  };
  // The exit is asked about three characters, and the length is judged apart from its answer. "US"
  // is asked as "US " and, even when that is found, fails for its length. "USD " and "USDX" are
  // both asked as "USD", which is known; the blank then gives the white space message and the X
  // the unknown currency message. A part ending outside the value, 2 to 4 of "xEU", fails without
  // a question, while 2 to 3 asks for "EU".
  const Case cases[] = {
      {"known code", 0, 0, 0, "USD", {"USD"}, checkHolds, "USD", 0, {}},
      {"unknown code", 0, 0, 0, "XYZ", {"USD"}, checkFails, "XYZ", kytmp::currencyUnknown, {}},
      {"two characters are padded",
       0,
       0,
       0,
       "US",
       {"USD"},
       checkFails,
       "US ",
       kytmp::currencyUnknown,
       {}},
      {"two characters found fail on length",
       0,
       0,
       0,
       "US",
       {"US "},
       checkFails,
       "US ",
       kytmp::trailingWhiteSpace,
       {}},
      {"known code and a blank",
       0,
       0,
       0,
       "USD ",
       {"USD"},
       checkFails,
       "USD",
       kytmp::trailingWhiteSpace,
       {}},
      {"known code and more",
       0,
       0,
       0,
       "USDX",
       {"USD"},
       checkFails,
       "USD",
       kytmp::currencyUnknown,
       {}},
      {"part known", 1, 4, 6, "xx:EUR", {"EUR"}, checkHolds, "EUR", 0, {}},
      {"part unknown",
       1,
       4,
       6,
       "xx:EUX",
       {"EUR"},
       checkFails,
       "EUX",
       kytmp::currencyPartUnknown,
       {"4", "6"}},
      {"part padded",
       1,
       2,
       4,
       "xEU",
       {"EU "},
       checkFails,
       "",
       kytmp::currencyPartUnknown,
       {"2", "4"}},
      {"part inside, padded", 1, 2, 3, "xEU", {"EU"}, checkHolds, "EU", 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    currency_.known = c.known;
    // The log grows with each question, so it is emptied for the count of exactly one below.
    currency_.asked.clear();
    results_ = DResultList();
    const CCheckPointer* check =
        readCheck(kindRecord("131", onData("CUR", c.part, c.start, c.end)));
    ASSERT_NE(check, nullptr);
    EXPECT_EQ(run(*check, field("F", 1), c.data), c.outcome);
    if (*c.asked) {
      ASSERT_EQ(currency_.asked.size(), 1u);
      EXPECT_EQ(currency_.asked[0], HString(c.asked));
    } else {
      EXPECT_TRUE(currency_.asked.empty());
    }
    ASSERT_NE(result("CUR"), nullptr);
    EXPECT_EQ(result("CUR")->value(), c.number == 0 ? 1 : 0);
    EXPECT_EQ(result("CUR")->text(), c.number == 0 ? HString() : message(c.number, c.inserts));
    EXPECT_TRUE(error_.isEmpty());
  }
}

TEST_F(CheckKindTest, CurrencyWithoutAServerIsAnError) {
  // The exit now answers 0 with the text "no server", which is not the same as a code it does not
  // find: the check ends in an error and gives no verdict.
  currency_.server = false;
  const CCheckPointer* check = readCheck(kindRecord("131", onData("CUR")));
  EXPECT_EQ(run(*check, field("F", 1), "USD"), checkError);
  EXPECT_EQ(result("CUR"), nullptr);
  EXPECT_EQ(error_, HString("no server"));
  // Another part selection tests nothing.
  currency_.server = true;
  // No code is known in this test, so "USD" would fail if it were looked up; that the check holds
  // shows that no lookup decided it.
  EXPECT_EQ(run(*readCheck(kindRecord("131", onData("OTHER", 2))), field("F", 1), "USD"),
            checkHolds);
  EXPECT_EQ(result("OTHER"), nullptr);
}

TEST_F(CheckKindTest, CrossFieldExitDecides) {
  struct Case {
    const char* name;
    // 0 means that the exit could not run; any other answer, 2 as well as 1, lets returnCode
    // decide.
    int answer;
    int returnCode;
    // The field name the exit sets in the reference it is given; empty leaves the reference alone.
    const char* movesTo;
    int outcome;
    // -1 stands for no result at all, as when the exit fails.
    int value;
  };
  const Case cases[] = {
      {"exit fails", 0, 1, "", checkError, -1},
      {"condition holds", 1, 1, "", checkHolds, 1},
      {"condition holds, any nonzero code", 2, 5, "", checkHolds, 1},
      {"condition does not hold", 1, 0, "", checkFails, 0},
      {"the exit points at the data concerned", 1, 0, "59", checkFails, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    results_ = DResultList();
    message_.exitCalls.clear();
    message_.exitAnswer = c.answer;
    message_.exitReturnCode = c.returnCode;
    message_.exitText = "exit says";
    message_.exitMovesTo = c.movesTo;
    // A perform-only-when condition that is false is not consulted.
    Common common = onData("X");
    // P is a date and time check of format 3, which takes three capital letters such as "CET", so
    // it is false for "12". The one call counted below shows that the exit runs all the same.
    common.performOnlyWhen = {kindRecord("125", onData("P")).integer(3)};
    common.condition = {"P"};
    const CCheckPointer* check = readCheck(kindRecord("139", common).integer(42).lines({"A", "B"}));
    ASSERT_NE(check, nullptr);
    EXPECT_EQ(run(*check, field("F", 1), "12"), c.outcome);
    ASSERT_EQ(message_.exitCalls.size(), 1u);
    EXPECT_EQ(message_.exitCalls[0].first, 42);
    // Each line of control data ends in a carriage return and line feed, the last one too. The
    // scripted message joins the part name on after "|".
    EXPECT_EQ(message_.exitCalls[0].second, HString("A\r\nB\r\n|KytMPBody"));
    if (c.value < 0) {
      EXPECT_EQ(result("X"), nullptr);
      EXPECT_EQ(error_, HString("exit says"));
      // The rest looks into a result, and a failed exit leaves none.
      continue;
    }
    ASSERT_NE(result("X"), nullptr);
    EXPECT_EQ(result("X")->value(), c.value);
    EXPECT_EQ(result("X")->text(), HString("exit says"));
    // A field name set by the exit is carried into the result, so the result points at the data
    // concerned and not at the field where the check ran.
    EXPECT_EQ(result("X")->fieldReference().name(), HString(*c.movesTo ? c.movesTo : "F"));
    EXPECT_TRUE(error_.isEmpty());
  }
}

// The text must equal an element exactly, case included, and the empty text is no exception: it
// holds only if the set has an empty element. A message without queue data fails with the same
// text as a set that lacks the element.
TEST_F(CheckKindTest, QueueDataMustHoldTheText) {
  HSet<HString> queue;
  for (const char* kind : {"Create", "Print", ""}) queue.add(kind);
  HSet<HString> noEmpty;
  noEmpty.add("Create");
  struct Case {
    const char* name;
    HSet<HString>* queueData;
    const char* text;
    int outcome;
  };
  const Case cases[] = {
      {"no queue data", nullptr, "Create", checkFails},
      {"element present", &queue, "Create", checkHolds},
      {"case differs", &queue, "create", checkFails},
      {"empty text with an empty element", &queue, "", checkHolds},
      {"empty text without one", &noEmpty, "", checkFails},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    results_ = DResultList();
    message_.queueData = c.queueData;
    Common common;
    common.id = "Q";
    common.source = CCheck::queueFunctionRelated;
    const CCheckPointer* check = readCheck(kindRecord("141", common).text(c.text));
    ASSERT_NE(check, nullptr);
    // The reference has a name, a sequence level and a message level, so the empty one expected in
    // the result must come from the check and not from what it was handed.
    EXPECT_EQ(run(*check, field("F", 1, {3}, 1)), c.outcome);
    ASSERT_NE(result("Q"), nullptr);
    EXPECT_EQ(result("Q")->value(), c.outcome == checkHolds ? 1 : 0);
    EXPECT_EQ(result("Q")->text(), c.outcome == checkHolds
                                       ? HString()
                                       : message(kytmp::queueDataMissing, {HString(c.text)}));
    EXPECT_TRUE(result("Q")->fieldReference().name().isEmpty());
    EXPECT_EQ(result("Q")->fieldReference().RSLevel().numberOfElements(), 0u);
    EXPECT_EQ(result("Q")->fieldReference().messageLevel().numberOfElements(), 0u);
  }
  // Skipped: the caller's error text as the result's text, an empty reference.
  message_.queueData = &queue;
  Common skipped;
  skipped.id = "S";
  skipped.source = CCheck::queueFunctionRelated;
  // Unlike the cross-field check, this kind does consult the condition. P is false for "12", and
  // "Create" is in the queue data, so the check would hold if it were carried out; the failure
  // shows that it was skipped.
  skipped.performOnlyWhen = {kindRecord("125", onData("P")).integer(3)};
  skipped.condition = {"P"};
  EXPECT_EQ(run(*readCheck(kindRecord("141", skipped).text("Create")), field("F", 1), "12"),
            checkFails);
  ASSERT_NE(result("S"), nullptr);
  EXPECT_EQ(result("S")->value(), 0);
  EXPECT_TRUE(result("S")->fieldReference().name().isEmpty());
}

TEST_F(CheckKindTest, DateTimeOfTheWholeValueOrAPart) {
  struct Case {
    const char* name;
    int format;
    int part, start, end;
    const char* data;
    int outcome;
    int number;
    std::vector<HString> inserts;
  };
  // "1230 " passes once its blank is taken off, so the message is about white space, while "1290"
  // fails on its minutes. Positions 3 to 4 of "0912" give the month 12 and those of "0913" the
  // month 13. A part of 3 to 5 ends beyond four characters and fails even though the month in it
  // is valid. Format 40 is unknown, and an unknown format accepts any value.
  const Case cases[] = {
      {"valid", 4, 0, 0, 0, "1230", checkHolds, 0, {}},
      {"trailing blank", 4, 0, 0, 0, "1230 ", checkFails, kytmp::trailingWhiteSpace, {}},
      {"invalid", 4, 0, 0, 0, "1290", checkFails, kytmp::dateTimeInvalid, {"hhmm"}},
      {"part valid", 11, 1, 3, 4, "0912", checkHolds, 0, {}},
      {"part invalid",
       11,
       1,
       3,
       4,
       "0913",
       checkFails,
       kytmp::dateTimePartInvalid,
       {"3", "4", "MM"}},
      {"part outside",
       11,
       1,
       3,
       5,
       "0912",
       checkFails,
       kytmp::dateTimePartInvalid,
       {"3", "5", "MM"}},
      {"format outside the table accepts", 40, 0, 0, 0, "anything", checkHolds, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    results_ = DResultList();
    const CCheckPointer* check =
        readCheck(kindRecord("125", onData("D", c.part, c.start, c.end)).integer(c.format));
    ASSERT_NE(check, nullptr);
    EXPECT_EQ(run(*check, field("F", 1), c.data), c.outcome);
    ASSERT_NE(result("D"), nullptr);
    EXPECT_EQ(result("D")->value(), c.number == 0 ? 1 : 0);
    EXPECT_EQ(result("D")->text(), c.number == 0 ? HString() : message(c.number, c.inserts));
  }
  // Format 4 would refuse the two characters "99", so holding without a result shows that part 2
  // tests nothing.
  EXPECT_EQ(run(*readCheck(kindRecord("125", onData("N", 2)).integer(4)), field("F", 1), "99"),
            checkHolds);
  EXPECT_EQ(result("N"), nullptr);
}

TEST_F(CheckKindTest, AbsentDataHoldsForTheDataReadingKinds) {
  Common outside = onData("A");
  outside.source = CCheck::messageType;
  outside.messageMode = 1;
  // The item lies one message up, but the reference used below has no message level, so there is
  // nothing to read.
  outside.messageUp = 1;
  for (const char* code : {"122", "125", "131"}) {
    SCOPED_TRACE(code);
    results_ = DResultList();
    RuleRecordBuilder record = kindRecord(code, outside);
    // The kinds differ in what follows the common record: an amount takes five more elements, a
    // date and time its format, a currency nothing. Comparing with a std::string compares the
    // characters and not the pointers.
    if (code == std::string("122")) record.raw("0").integer(15).boolean(false).integer(0).text("");
    if (code == std::string("125")) record.integer(4);
    EXPECT_EQ(run(*readCheck(record), field("F", 1)), checkHolds);
    ASSERT_NE(result("A"), nullptr);
    EXPECT_EQ(result("A")->value(), 1);
    EXPECT_EQ(result("A")->fieldReference().name(), HString("message"));
  }
}

TEST_F(CheckKindTest, AmountOfTheValueRead) {
  // Stands for a currency read earlier: a check record that names the item CUR finds "JPY" here.
  related_.add(DRelatedData("CUR", field("X", 1), "JPY"));
  currency_.known = {"JPY"};
  struct Case {
    const char* name;
    // When true, the 2 decimals in the record apply; when false, the currency of currencyItem
    // decides, though the 2 is still written.
    bool decimalsGiven;
    const char* currencyItem;
    bool server;
    const char* data;
    int outcome;
    HString text;
  };
  // "1234,5" stays within 2 decimals, while "1234" lacks the required comma. With JPY no decimals
  // are allowed, so "100,5" fails but "100,", a comma with nothing after it, holds.
  const Case cases[] = {
      {"valid", true, "", true, "1234,5", checkHolds, ""},
      {"invalid", true, "", true, "1234", checkFails, message(kytmp::decimalSeparator, {","})},
      {"no decimals in the currency", false, "CUR", true, "100,5", checkFails,
       message(kytmp::amountDecimals, {"0"})},
      {"none given", false, "CUR", true, "100,", checkHolds, ""},
      {"lookup fails", false, "CUR", false, "100,5", checkError, "no server"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    results_ = DResultList();
    currency_.server = c.server;
    const CCheckPointer* check = readCheck(kindRecord("122", onData("M"))
                                               .raw("0")
                                               .integer(15)
                                               .boolean(c.decimalsGiven)
                                               .integer(2)
                                               .text(c.currencyItem));
    ASSERT_NE(check, nullptr);
    // check is called directly because run empties error_ first; a text set beforehand shows
    // whether the check writes to it.
    HString errorText("untouched");
    KytAPIFieldReference copy = field("F", 1);
    int position = 1;
    EXPECT_EQ(check->check(c.data, HString(), position, related_, 0, copy, context(), errorText,
                           results_),
              c.outcome);
    // Even a failed lookup leaves the caller's text alone. "No server" goes into a result with
    // value 0, whereas the currency check puts it in the error and records no result.
    EXPECT_EQ(errorText, HString("untouched"));
    ASSERT_NE(result("M"), nullptr);
    EXPECT_EQ(result("M")->value(), c.outcome == checkHolds ? 1 : 0);
    EXPECT_EQ(result("M")->text(), c.text);
  }
}

} // namespace
