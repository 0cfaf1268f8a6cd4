// The character set check: the whole value with bounded or fixed lengths, a part, and the
// characters one by one; sets that answer through their exit; the set found at load.
#include "CheckFixture.h"

#include <kytcheck/CheckMessages.h>

#include <kytprim/RuleExits.h>

namespace {

// A set exit that accepts what has no "?" and fails to run on "!".
class ScriptedSetExit : public RuleExits {
public:
  // The return value tells whether the exit could run at all, and valid carries the verdict. "!"
  // is looked for before "?", so a text with both fails to run and leaves valid as it was.
  // errorText is filled on either path, which lets the tests see when a check passes it on.
  int answerCharacterSetCheck(int, const HString&, const HString& text, int& valid,
                              HString& errorText) const override {
    if (text.includes("!")) {
      errorText = "exit down";
      return 0;
    }
    valid = text.includes("?") ? 0 : 1;
    errorText = "exit says";
    return 1;
  }
  // Answers 0, as an exit that cannot be asked; the checks of this file ask about character sets
  // alone.
  int answerCurrency(const KytAPIMessageProcessing*, const HString&, HString&, int&,
                     int&) const override {
    return 0;
  }
};

class CheckCharacterSetTest : public CheckTest {
protected:
  // Both sets are loaded before the test body runs, because a check looks its set up by key while
  // its record is read. The second argument is the description, and that is what failure messages
  // name: "digits", not "DIGITS".
  CheckCharacterSetTest() {
    addCharacterSet("DIGITS", "digits", "0123456789");
    addCharacterSet("UPPER", "capitals", "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
  }
};

// One row: the settings written into the check record, the value tested, and the message expected.
struct Case {
  const char* name;
  const char* set;
  // comparisonOperator 0 asks for characters of the set, 1 for characters outside it. part 0 tests
  // the whole value, 1 the positions start to end, 2 the characters one by one.
  int comparisonOperator, part, start, end;
  // Counts start and end back from the last character: start 2 and end 0 on "X123" select "123".
  bool fromEnd;
  // Allowed lengths; when there are any, they go into the record in place of minimum and maximum.
  std::vector<int> fixed;
  int minimum, maximum;
  const char* value;
  int number; // 0: holds
  std::vector<HString> inserts;
};

// The boolean tells the reader what follows: true and the list of fixed lengths, or false and the
// minimum and maximum. The row's value and expectations are not used here, so other tests leave
// them empty.
RuleRecordBuilder characterSetCheck(const Case& c, const std::string& id = "CS") {
  Common common;
  common.id = id;
  common.source = CCheck::subfieldSource;
  common.kindOption = c.comparisonOperator;
  common.part = c.part;
  common.start = c.start;
  common.end = c.end;
  common.fromEnd = c.fromEnd;
  RuleRecordBuilder r = kindRecord("123", common).text(c.set);
  if (!c.fixed.empty()) return r.boolean(true).shared(integerList(c.fixed));
  return r.boolean(false).integer(c.minimum).integer(c.maximum);
}

TEST_F(CheckCharacterSetTest, WholeValuePartAndCharacters) {
  // Blanks after a value are judged in two steps. "123  " with a maximum of 3 fails as it stands,
  // but "123" passes, so the message is about trailing white space. "AB " with fixed lengths 3 and
  // 5 leaves "AB" of length 2, which fails too, so the length message stands. A value of blanks
  // only gets the length message even with a minimum of 0. With a part, positions outside the
  // value fail: 3 to 6 on "X123" ends beyond character 4, and 0 lies before the first.
  const Case cases[] = {
      {"shortest", "DIGITS", 0, 0, 0, 0, false, {}, 2, 4, "12", 0, {}},
      {"longest", "DIGITS", 0, 0, 0, 0, false, {}, 2, 4, "1234", 0, {}},
      {"trailing blanks",
       "DIGITS",
       0,
       0,
       0,
       0,
       false,
       {},
       2,
       4,
       "12  ",
       kytmp::trailingWhiteSpace,
       {}},
      {"blank inside",
       "DIGITS",
       0,
       0,
       0,
       0,
       false,
       {},
       2,
       4,
       "12 5",
       kytmp::characterSetLength,
       {"2", "4", "digits"}},
      {"digit beyond the maximum",
       "DIGITS",
       0,
       0,
       0,
       0,
       false,
       {},
       2,
       4,
       "12345",
       kytmp::characterSetLength,
       {"2", "4", "digits"}},
      {"white space beyond the maximum",
       "DIGITS",
       0,
       0,
       0,
       0,
       false,
       {},
       2,
       3,
       "123  ",
       kytmp::trailingWhiteSpace,
       {}},
      {"blanks only",
       "DIGITS",
       0,
       0,
       0,
       0,
       false,
       {},
       0,
       4,
       "   ",
       kytmp::characterSetLength,
       {"0", "4", "digits"}},
      {"below the minimum",
       "DIGITS",
       0,
       0,
       0,
       0,
       false,
       {},
       2,
       4,
       "1",
       kytmp::characterSetLength,
       {"2", "4", "digits"}},
      {"letter",
       "DIGITS",
       0,
       0,
       0,
       0,
       false,
       {},
       2,
       4,
       "1A",
       kytmp::characterSetLength,
       {"2", "4", "digits"}},
      {"byte over 127 is no digit",
       "DIGITS",
       0,
       0,
       0,
       0,
       false,
       {},
       1,
       4,
       "1\xB9",
       kytmp::characterSetLength,
       {"1", "4", "digits"}},
      {"not of the set, as asked", "DIGITS", 1, 0, 0, 0, false, {}, 1, 4, "AB", 0, {}},
      // The stripped value passes the set: reported as trailing white space, as the tables expect.
      {"of the set, asked not to be",
       "DIGITS",
       1,
       0,
       0,
       0,
       false,
       {},
       1,
       4,
       "12",
       kytmp::trailingWhiteSpace,
       {}},
      {"fixed length", "UPPER", 0, 0, 0, 0, false, {3, 5}, 0, 0, "ABC", 0, {}},
      {"second fixed length", "UPPER", 0, 0, 0, 0, false, {3, 5}, 0, 0, "ABCDE", 0, {}},
      {"fixed length missed",
       "UPPER",
       0,
       0,
       0,
       0,
       false,
       {3, 5},
       0,
       0,
       "AB ",
       kytmp::characterSetFixedLength,
       {"3, 5", "capitals"}},
      {"fixed length but for blanks",
       "UPPER",
       0,
       0,
       0,
       0,
       false,
       {3, 5},
       0,
       0,
       "ABCDE  ",
       kytmp::trailingWhiteSpace,
       {}},
      {"part from the end", "DIGITS", 0, 1, 2, 0, true, {}, 0, 0, "X123", 0, {}},
      {"part from the end fails",
       "DIGITS",
       0,
       1,
       2,
       0,
       true,
       {},
       0,
       0,
       "X12A",
       kytmp::characterSetPart,
       {"Last-2", "Last", "digits"}},
      {"part beyond the value",
       "DIGITS",
       0,
       1,
       3,
       6,
       false,
       {},
       0,
       0,
       "X123",
       kytmp::characterSetPart,
       {"3", "6", "digits"}},
      {"part before the value",
       "DIGITS",
       0,
       1,
       0,
       2,
       false,
       {},
       0,
       0,
       "12",
       kytmp::characterSetPart,
       {"0", "2", "digits"}},
      {"no character of the set, as asked", "DIGITS", 1, 2, 0, 0, false, {}, 0, 0, "ABC", 0, {}},
      {"a character of the set, asked for none",
       "DIGITS",
       1,
       2,
       0,
       0,
       false,
       {},
       0,
       0,
       "A1C",
       kytmp::characterSetContained,
       {"digits"}},
      {"a character of the set", "DIGITS", 0, 2, 0, 0, false, {}, 0, 0, "A1C", 0, {}},
      {"none of the set",
       "DIGITS",
       0,
       2,
       0,
       0,
       false,
       {},
       0,
       0,
       "ABC",
       kytmp::characterSetMissing,
       {"digits"}},
      {"empty, character by character", "DIGITS", 0, 2, 0, 0, false, {}, 0, 0, "", 0, {}},
      {"empty, character by character, none asked",
       "DIGITS",
       1,
       2,
       0,
       0,
       false,
       {},
       0,
       0,
       "",
       0,
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row uses the id CS, so a result left from the row before could otherwise be taken for
    // this one's.
    results_ = DResultList();
    const CCheckPointer* check = readCheck(characterSetCheck(c));
    ASSERT_NE(check, nullptr);
    EXPECT_EQ(run(*check, field("F", 1), c.value), c.number == 0 ? checkHolds : checkFails);
    // error_ is for checks that could not run; a value that fails puts its text in the result
    // instead.
    EXPECT_TRUE(error_.isEmpty()) << error_;
    // A check that holds is recorded too, with value 1 and an empty text.
    ASSERT_NE(result("CS"), nullptr);
    EXPECT_EQ(result("CS")->value(), c.number == 0 ? 1 : 0);
    EXPECT_EQ(result("CS")->text(), c.number == 0 ? HString() : message(c.number, c.inserts));
    EXPECT_EQ(result("CS")->fieldReference().name(), HString("F"));
  }
  // Another part selection answers 1 and records nothing.
  Case other{"other", "DIGITS", 0, 3, 0, 0, false, {}, 0, 4, "", 0, {}};
  // The value "1" is a digit and within the lengths 0 to 4, so the failure below comes from part 3
  // alone.
  results_ = DResultList();
  EXPECT_EQ(run(*readCheck(characterSetCheck(other)), field("F", 1), "1"), checkFails);
  EXPECT_EQ(result("CS"), nullptr);
}

TEST_F(CheckCharacterSetTest, ASetByExitGivesItsTextOrItsError) {
  ScriptedSetExit exit;
  // Replaces the currency exit that the fixture installs; the checks get it through the scripted
  // message's ruleExits.
  message_.exits = &exit;
  texts_.push_back(
      RuleRecordBuilder("016").text("BYEXIT").integer(1).text("by exit").integer(4).lines({"c"}));
  // Read by hand, since addCharacterSet writes the integer 0 and a list of characters, whereas
  // this record carries 1 and no such list.
  auto* set = new CCharacterSet;
  int position = 1;
  HString error;
  ASSERT_EQ(set->extractData(texts_.back(), position, error, rules_), 1) << error;
  // Must come before readCheck, which finds the set here by its key.
  loadedCharacterSets()["BYEXIT"] = set;
  const CCheckPointer* check =
      readCheck(characterSetCheck({"", "BYEXIT", 0, 0, 0, 0, false, {}, 1, 9, "", 0, {}}));
  ASSERT_NE(check, nullptr);

  // The exit's text reaches the result even when the check holds, unlike the empty text that a set
  // made of characters gives.
  EXPECT_EQ(run(*check, field("F", 1), "OK"), checkHolds);
  EXPECT_EQ(result("CS")->text(), HString("exit says"));
  results_ = DResultList();
  // On a refused value the exit's text gives way to the length message, with the set's own
  // description as an insert.
  EXPECT_EQ(run(*check, field("F", 1), "A?"), checkFails);
  EXPECT_EQ(result("CS")->text(), message(kytmp::characterSetLength, {"1", "9", "by exit"}));
  results_ = DResultList();
  // The exit answers 0 here, so there is no verdict: its text becomes the error and no result is
  // recorded.
  EXPECT_EQ(run(*check, field("F", 1), "A!"), checkError);
  EXPECT_EQ(error_, HString("exit down"));
  EXPECT_EQ(result("CS"), nullptr);
}

TEST_F(CheckCharacterSetTest, UnknownSetFailsTheRecordNamingWhereItStands) {
  struct Where {
    const char* name;
    const char* fieldCategory;
    const char* fieldName;
    const char* option;
    int number;
    std::vector<HString> inserts;
  };
  const Where cases[] = {
      {"in a message", "", "", "", kytmtg::characterSetUnknownForMessage, {"FIN", "103", "NOSET"}},
      {"in a field", "FLD", "32", "", kytmtg::characterSetUnknownForField, {"FLD", "32", "NOSET"}},
      {"in a field with an option",
       "FLD",
       "32",
       "A",
       kytmtg::characterSetUnknownForField,
       {"FLD", "32 A", "NOSET"}},
  };
  for (const Where& w : cases) {
    SCOPED_TRACE(w.name);
    // rules_ serves all rows, so the whole place is set anew, empty parts included. An empty field
    // category selects the message that names the message category and type; otherwise the field
    // category and name are given, with an option joined by a blank, as in "32 A".
    rules_.setMessageCategory("FIN");
    rules_.setMessageType("103");
    rules_.setFieldCategory(w.fieldCategory);
    rules_.setFieldName(w.fieldName);
    rules_.setOption(w.option);
    // Each its own element: an element read once is shared by its text.
    texts_.push_back(checkListRecord(
        {characterSetCheck({"", "NOSET", 0, 0, 0, 0, false, {}, 1, 9, "", 0, {}}, w.name)}));
    // Read directly rather than through readList, which drops the error text compared below.
    auto* list = new CCheckList;
    int position = 1;
    HString error;
    EXPECT_EQ(list->extractData(texts_.back(), position, error, rules_), 0);
    EXPECT_EQ(error, getErrorMessage("kytmtg", w.number, w.inserts));
  }
}

// A check of another item tests the value read there; one of its own item tests the data it is
// handed, which no read replaces.
TEST_F(CheckCharacterSetTest, TestsTheValueOfTheItemItNames) {
  // The key follows ScriptedMessage::key: name G, position 6, data area 1, subfield 2, no sequence
  // levels after "@" and 0 message levels after "^".
  message_.values["G#6/1/2@^0"] = "ABC";
  const Case digits{"", "DIGITS", 0, 0, 0, 0, false, {}, 1, 5, "", 0, {}};
  Common other;
  other.id = "OTHER";
  other.source = CCheck::subfieldSource;
  other.level = 1;
  other.fieldName = "G";
  other.fieldPosition = 6;
  other.dataArea = 1;
  other.subfield = "2";
  RuleRecordBuilder reading =
      kindRecord("123", other).text("DIGITS").boolean(false).integer(1).integer(5);
  // The data handed over, "123", would pass, so the failure shows that the "ABC" read from G was
  // tested.
  EXPECT_EQ(run(*readCheck(reading), field("F", 1), "123"), checkFails);
  ASSERT_NE(result("OTHER"), nullptr);
  EXPECT_EQ(result("OTHER")->fieldReference().name(), HString("G"));
  EXPECT_EQ(message_.reads, std::vector<std::string>{"G#6/1/2@^0"});

  // Without this, the read of the first check would still stand in the list that must be empty
  // below.
  message_.reads.clear();
  EXPECT_EQ(run(*readCheck(characterSetCheck(digits, "OWN")), field("G", 6), "123"), checkHolds);
  EXPECT_TRUE(message_.reads.empty());
}

} // namespace
