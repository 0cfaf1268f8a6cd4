// Conditions: reading "110" records with shared elements, postfix evaluation with the capture of
// the first false result's text, and the errors of malformed sequences.
#include "ExpressionTestFixture.h"

#include <kytprim/DResult.h>
#include <kytprim/ExpressionList.h>

#include <halden/HException.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using testkit::RuleRecordBuilder;

// One recorded check: its id, 1 for true or 0 for false, and the text it offers when false.
struct ResultSpec {
  const char* id;
  int value;
  const char* text;
};

DResultList resultsOf(const std::vector<ResultSpec>& specs) {
  DResultList results;
  for (const ResultSpec& r : specs)
    results.add(DResult(r.id, r.value, r.text, KytAPIFieldReference()));
  return results;
}

// program is in postfix order, operands before their operator. textOnEntry is what the caller's
// text holds before evaluation, and expectedText what it must hold afterwards.
struct ConditionCase {
  const char* name;
  std::vector<HString> program;
  std::vector<ResultSpec> results;
  const char* textOnEntry;
  int expected;
  const char* expectedText;
};

// Text capture is separate from the logic: the first false operand with a non-empty text fills an
// empty text, even if the condition ends up true. In the nested program, A and B give 0, or with C
// gives 0, and not gives 1, while the text is "TB" because B comes before C. Values left over are
// ignored: "A", "B" without an operator returns A, the bottom one.
const ConditionCase conditionCases[] = {
    {"empty condition is true and keeps the text", {}, {}, "kept", 1, "kept"},
    {"and with a false operand takes its text",
     {"A", "B", "&"},
     {{"A", 1, "TA"}, {"B", 0, "TB"}},
     "",
     0,
     "TB"},
    {"or is true and still takes the false text",
     {"A", "B", "|"},
     {{"A", 1, "TA"}, {"B", 0, "TB"}},
     "",
     1,
     "TB"},
    {"not of a false result takes its text", {"A", "!"}, {{"A", 0, "TA"}}, "", 1, "TA"},
    {"not of a true result", {"A", "!"}, {{"A", 1, "TA"}}, "", 0, ""},
    {"first false text wins", {"A", "B", "&"}, {{"A", 0, "T1"}, {"B", 0, "T2"}}, "", 0, "T1"},
    {"empty false text is passed over",
     {"A", "B", "&"},
     {{"A", 0, ""}, {"B", 0, "T2"}},
     "",
     0,
     "T2"},
    {"text on entry is never changed",
     {"A", "B", "&"},
     {{"A", 0, "T1"}, {"B", 0, "T2"}},
     "entry",
     0,
     "entry"},
    {"true results leave the text", {"A", "B", "&"}, {{"A", 1, "T1"}, {"B", 1, "T2"}}, "", 1, ""},
    {"bottom value decides", {"A", "B"}, {{"A", 0, ""}, {"B", 1, ""}}, "", 0, ""},
    {"bottom value true", {"A", "B"}, {{"A", 1, ""}, {"B", 0, "TB"}}, "", 1, "TB"},
    {"nested program",
     {"A", "B", "&", "C", "|", "!"},
     {{"A", 1, ""}, {"B", 0, "TB"}, {"C", 0, "TC"}},
     "",
     1,
     "TB"},
    {"same id twice", {"A", "A", "|"}, {{"A", 1, ""}}, "", 1, ""},
};

// Adds nothing to the base fixture; it gives the condition tests a suite name of their own.
class ConditionTest : public ExpressionTest {};

TEST_F(ConditionTest, PostfixProgramsGiveTheirValueAndText) {
  for (const ConditionCase& c : conditionCases) {
    SCOPED_TRACE(c.name);
    CExpressionList* list = read<CExpressionList>(condition(c.program));
    ASSERT_NE(list, nullptr);
    // Operators count as elements too, so the count equals the length of the program.
    ASSERT_EQ(list->count(), static_cast<int>(c.program.size()));
    HString text(c.textOnEntry);
    EXPECT_EQ(list->evaluate(resultsOf(c.results), text), c.expected);
    EXPECT_EQ(text, HString(c.expectedText));
  }
}

// A check that recorded nothing (a plain check, a part selection outside the value) is a false
// operand; the condition still evaluates.
TEST_F(ConditionTest, MissingIdIsFalse) {
  // A missing id counts as 0 like a false result but has no text to lend. In the last case C is
  // missing, so the text comes from A, the second operand.
  const ConditionCase cases[] = {
      {"and with a missing operand", {"A", "C", "&"}, {{"A", 1, "TA"}}, "", 0, ""},
      {"or with a missing operand", {"A", "C", "|"}, {{"A", 1, "TA"}}, "", 1, ""},
      {"not of a missing operand", {"C", "!"}, {}, "", 1, ""},
      {"missing operand lends no text", {"C", "A", "&"}, {{"A", 0, "TA"}}, "", 0, "TA"},
  };
  for (const ConditionCase& c : cases) {
    SCOPED_TRACE(c.name);
    CExpressionList* list = read<CExpressionList>(condition(c.program));
    ASSERT_NE(list, nullptr);
    HString text(c.textOnEntry);
    EXPECT_NO_THROW(EXPECT_EQ(list->evaluate(resultsOf(c.results), text), c.expected));
    EXPECT_EQ(text, HString(c.expectedText));
  }
}

// Reading does not check that operators have enough operands; the shortage shows in evaluation. In
// "A", "!", "&" the not replaces A by one value, which leaves the and one short.
TEST_F(ConditionTest, OperatorShortOfValuesRaisesEmpty) {
  const std::vector<std::vector<HString>> programs = {{"&"}, {"A", "|"}, {"!"}, {"A", "!", "&"}};
  for (const auto& program : programs) {
    CExpressionList* list = read<CExpressionList>(condition(program));
    ASSERT_NE(list, nullptr);
    HString text;
    EXPECT_THROW(list->evaluate(resultsOf({{"A", 1, ""}}), text), HEmptyException);
  }
}

TEST_F(ConditionTest, PointersFollowTheCountAndElementsTakeTheirSizes) {
  // The fixture may already have used part of the arena, so the sizes below are measured as a
  // difference.
  std::uint32_t before = SEnvironment().usedSpace();
  CExpressionList* list = read<CExpressionList>(condition({"A", "!"}));
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(reinterpret_cast<char*>(list->elementAtPosition(1)), reinterpret_cast<char*>(list) + 4);
  // Each pointer takes 8 bytes after the 4-byte header, so the second lies at offset 12.
  EXPECT_EQ(reinterpret_cast<char*>(list->elementAtPosition(2)),
            reinterpret_cast<char*>(list) + 12);
  EXPECT_EQ(list->elementAtPosition(1)->tag(), expressionIdTag);
  EXPECT_EQ(list->elementAtPosition(2)->tag(), expressionNotTag);
  EXPECT_EQ(list->elementAtPosition(1)->expressionId()->id(), HString("A"));
  // Header, two pointers, the Id element with its pooled string (8 + 1 byte), the Not element.
  EXPECT_EQ(SEnvironment().usedSpace() - before, 4u + 16u + 4u + 8u + 1u + 1u);
}

// Sharing works within a list and across lists of the same load, for operands as well as
// operators. The elements are compared by address, since equal content would not prove that they
// are shared.
TEST_F(ConditionTest, IdenticalElementsOfOneLoadAreShared) {
  CExpressionList* first = read<CExpressionList>(condition({"A", "A", "&"}));
  CExpressionList* second = read<CExpressionList>(condition({"B", "A", "&"}));
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  // Sharing stops at the elements: each condition keeps a list of its own.
  EXPECT_NE(first, second);
  EXPECT_EQ(first->elementAtPosition(1)->expressionId(),
            first->elementAtPosition(2)->expressionId());
  EXPECT_EQ(first->elementAtPosition(1)->expressionId(),
            second->elementAtPosition(2)->expressionId());
  EXPECT_NE(first->elementAtPosition(1)->expressionId(),
            second->elementAtPosition(1)->expressionId());
  EXPECT_EQ(first->elementAtPosition(3)->expressionAnd(),
            second->elementAtPosition(3)->expressionAnd());
}

TEST_F(ConditionTest, SharedElementIsSkippedAsAWhole) {
  // The second condition follows the first in one text: the shared elements must leave the
  // position exactly behind their field.
  HString both = condition({"A", "B", "|"}).str() + condition({"A", "!"}).str();
  int position = 1;
  ASSERT_NE(read<CExpressionList>(both, position), nullptr);
  HString text = both;
  // The list is created here so that extractData can continue at the position the first read left.
  // Its "A" is already known from the first condition, while "!" is new.
  auto* second = new CExpressionList;
  HString error;
  ASSERT_EQ(second->extractData(text, position, error, rules_), 1);
  EXPECT_EQ(position, static_cast<int>(both.length()) + 1);
  HString captured;
  // The second condition must also run correctly: not of the false A gives 1 and still captures
  // "TA".
  EXPECT_EQ(second->evaluate(resultsOf({{"A", 0, "TA"}}), captured), 1);
  EXPECT_EQ(captured, HString("TA"));
}

// A record that does not open with the condition code is refused before anything is consumed, so
// the position stays at 1.
TEST_F(ConditionTest, WrongConditionCodeLeavesPosition) {
  int position = 1;
  EXPECT_EQ(read<CExpressionList>(RuleRecordBuilder("111").integer(0), position), nullptr);
  EXPECT_EQ(position, 1);
}

TEST_F(ConditionTest, WrongElementCodeFailsOnItsLengthField) {
  RuleRecordBuilder record("110");
  record.integer(3).shared(conditionElement("A"));
  // The start of the second element's field, with its length, not of the code inside it. The
  // position must stay here because a field is consumed as a whole or not at all.
  int badField = static_cast<int>(record.length()) + 1;
  record.shared(RuleRecordBuilder("115")).shared(conditionElement("B"));
  int position = 1;
  text_ = record;
  // Created directly, not through read, which returns null on failure and would leave no list to
  // inspect.
  auto* list = new CExpressionList;
  HString error("untouched");
  EXPECT_EQ(list->extractData(text_, position, error, rules_), 0);
  EXPECT_EQ(position, badField);
  EXPECT_EQ(error, HString("untouched"));
  // Reading stops at the bad second element, so the pointer of the third must read as null and not
  // as leftover bytes of the arena.
  EXPECT_EQ(list->elementAtPosition(3)->expressionId(), nullptr);
}

TEST_F(ConditionTest, ElementFieldTooShortForItsCodeIsRefused) {
  // Shared elements are found by their field's text: with a length of 0 the "&" and the id
  // below would have one key, and the id would be read from the one-byte "&" element.
  for (int length : {0, 2}) {
    RuleRecordBuilder record("110");
    record.integer(3).shared(conditionElement("A"));
    int shortField = static_cast<int>(record.length()) + 1;
    // The element texts are correct and only their stated lengths, 0 or 2, are too small for a
    // three-character code. The first such field must already be refused.
    record.integer(length)
        .record(conditionElement("&"))
        .integer(length)
        .record(conditionElement("B"));
    int position = 1;
    EXPECT_EQ(read<CExpressionList>(record, position), nullptr) << length;
    EXPECT_EQ(position, shortField) << length;
  }
  // A well-formed condition of the same load still reads and runs its own kinds.
  CExpressionList* list = read<CExpressionList>(condition({"A", "B", "&"}));
  ASSERT_NE(list, nullptr);
  // Shows that the refused records left nothing among the shared elements that the "&" of this
  // condition could pick up.
  EXPECT_NE(list->elementAtPosition(3)->expressionAnd(), nullptr);
  HString text;
  EXPECT_EQ(list->evaluate(resultsOf({{"A", 1, ""}, {"B", 0, "TB"}}), text), 0);
  EXPECT_EQ(text, HString("TB"));
}

TEST_F(ConditionTest, TruncatedRecordFailsWithoutReadingPastTheText) {
  HString whole = condition({"A", "B", "&"});
  // The uncut record is left out. Shorter ones may be read or refused, so what is checked is that
  // the read ends and where it ends.
  for (std::size_t cut = 0; cut < whole.length(); ++cut) {
    // Each cut gets an empty arena, so the loop cannot run out of space.
    SEnvironment(block_.data(), block_.size());
    int position = 1;
    CExpressionList* list = read<CExpressionList>(whole.subString(1, cut), position);
    // A cut inside an id string still reads (the field is blank-filled), never past the text.
    if (list) {
      EXPECT_LE(position, static_cast<int>(whole.length()) + 1);
    }
  }
}

// A count of -3 is kept as 0, so the condition behaves like an empty one and is true. A negative
// count must not reach the code that sizes or walks the pointers.
TEST_F(ConditionTest, NegativeCountHoldsNoElements) {
  CExpressionList* list = read<CExpressionList>(RuleRecordBuilder("110").integer(-3));
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->count(), 0);
  HString text;
  EXPECT_EQ(list->evaluate(DResultList(), text), 1);
}

TEST_F(ConditionTest, ConditionWorksAtAnotherAddress) {
  CExpressionList* list = read<CExpressionList>(condition({"A", "B", "&"}));
  ASSERT_NE(list, nullptr);
  // The offset within the block is what carries over to the copy; the address does not.
  std::ptrdiff_t offset = reinterpret_cast<char*>(list) - block_.data();
  std::vector<char> moved(block_);
  // With the original zeroed, the copy can give the right answer only if its pointers, elements
  // and strings are all found within the copy.
  std::memset(block_.data(), 0, block_.size());
  auto* copy = reinterpret_cast<CExpressionList*>(moved.data() + offset);
  HString text;
  EXPECT_EQ(copy->evaluate(resultsOf({{"A", 1, ""}, {"B", 0, "TB"}}), text), 0);
  EXPECT_EQ(text, HString("TB"));
}

// For an id present on both sides the receiving list wins: A keeps value 1 and its text, and only
// B is added.
TEST(DResultListTest, UnionKeepsPresentResultsAndAddsNewOnes) {
  DResultList a = resultsOf({{"A", 1, "kept"}});
  a.unionWith(resultsOf({{"A", 0, "other"}, {"B", 0, "TB"}}));
  ASSERT_EQ(a.numberOfElements(), 2u);
  EXPECT_EQ(a.elementWithKey("A").value(), 1);
  EXPECT_EQ(a.elementWithKey("A").text(), HString("kept"));
  EXPECT_EQ(a.elementWithKey("B").value(), 0);
}

TEST(DResultListTest, AssignmentReplacesAndAddKeepsPresentId) {
  DResultList a = resultsOf({{"A", 1, ""}, {"C", 1, ""}});
  a = resultsOf({{"B", 0, "TB"}});
  ASSERT_EQ(a.numberOfElements(), 1u);
  EXPECT_FALSE(a.containsElementWithKey("A"));
  // add reports false for a present id and leaves the stored result alone, so B keeps the text
  // "TB".
  EXPECT_FALSE(a.add(DResult("B", 1, "new", KytAPIFieldReference())));
  EXPECT_EQ(a.elementWithKey("B").text(), HString("TB"));
  const DResultList& same = a;
  // Assigning the list to itself through the reference must not empty it before it is copied.
  a = same;
  EXPECT_EQ(a.numberOfElements(), 1u);
}

TEST(DResultListTest, AResultIsFoundByItsWholeIdOnly) {
  // "A1" is the beginning of "A10", so a search that compared only the shorter length would
  // confuse the two.
  const DResultList results = resultsOf({{"A1", 1, ""}, {"A10", 0, "T10"}, {"B", 1, ""}});
  const struct {
    const char* id;
    int value; // -1: no result of that id
  } cases[] = {{"A1", 1}, {"A10", 0}, {"B", 1}, {"A", -1}, {"A100", -1}, {"", -1}, {"C", -1}};
  for (const auto& c : cases) {
    const DResult* found = results.resultWithId(c.id);
    // The null pointer for an absent id is turned into -1, which no result here has as its value.
    EXPECT_EQ(found ? found->value() : -1, c.value) << c.id;
    EXPECT_EQ(found ? found->id() : HString(c.id), HString(c.id));
  }
  EXPECT_EQ(DResultList().resultWithId("A"), nullptr);
}

TEST(DResultListTest, ResultsStayInIdOrderWhereverTheyAreAddedAndCopied) {
  // More results than the list holds inside itself, added at the end, the front and between;
  // results of the rules image and results owning their ids mixed.
  const std::string image = "C9 A2 E5 B3 G7 D4 F6 A1 H8";
  DResultList results;
  // Ids are two characters and a blank, hence the step of 3. The digit of each id doubles as its
  // value, which lets the loop below check that values stay with their ids.
  for (std::size_t at = 0; at < image.size(); at += 3) {
    const std::string_view id = std::string_view(image).substr(at, 2);
    KytAPIFieldReference reference;
    reference.setName(HString(id));
    // at takes the values 0, 3, 6 and so on, so its parity alternates and every second result owns
    // its id. The others view the text in image, which is declared before the list and so outlives
    // it.
    if (at % 2)
      EXPECT_TRUE(results.add(DResult(HString(id), id[1] - '0', "", reference))) << id;
    else
      EXPECT_TRUE(results.add(DResult::RulesImageId{id}, id[1] - '0', "", std::move(reference)))
          << id;
  }
  // E5 was added as an image id and A1 as an owned one. Both must be refused a second time.
  EXPECT_FALSE(results.add(DResult::RulesImageId{"E5"}, 0, "", KytAPIFieldReference()));
  EXPECT_FALSE(results.add(DResult("A1", 0, "", KytAPIFieldReference())));
  const DResultList copy = results;
  // Starts with a foreign result so that the assignment has something to replace; Z must be gone
  // afterwards.
  DResultList assigned = resultsOf({{"Z", 0, ""}});
  assigned = copy;
  const std::vector<std::string> expected = {"A1", "A2", "B3", "C9", "D4", "E5", "F6", "G7", "H8"};
  // as_const gives the three pointers one type, which the braced list needs for its deduction.
  for (const DResultList* list : {&std::as_const(results), &copy, &std::as_const(assigned)}) {
    std::vector<std::string> ids;
    for (const DResult& r : *list) {
      ids.emplace_back(r.idView());
      EXPECT_EQ(r.value(), r.idView()[1] - '0') << r.idView();
      EXPECT_EQ(r.fieldReference().name(), r.id());
      // The lookup must return the very object met in the walk, not an equal one elsewhere.
      EXPECT_EQ(list->resultWithId(r.idView()), &r);
      EXPECT_EQ(list->resultWithId(r.idView().substr(0, 1)), nullptr);
    }
    EXPECT_EQ(ids, expected);
  }
  EXPECT_EQ(assigned.resultWithId("Z"), nullptr);
  // elementWithKey throws for an absent id, where resultWithId returns null.
  EXPECT_THROW(copy.elementWithKey("B"), HNotContainsKeyException);
}

TEST(DResultListTest, ManyResultsInAnyOrderAreFoundOnceAndWalkedInIdOrder) {
  // A message's conditions record a few hundred results, mostly ahead of those present; ids of
  // differing lengths, so that the id order is not the order of their numbers.
  std::vector<std::string> ids;
  for (int i = 1; i <= 300; ++i) ids.push_back("C" + std::to_string(i));
  std::vector<std::string> sorted = ids;
  // Text order, not number order: C1, C10, C100, C101 and so on, with C2 only after C199.
  std::sort(sorted.begin(), sorted.end());
  std::vector<std::string> shuffled = ids;
  std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(133));
  std::vector<std::string> inward;  // both ends first, the middle last
  std::vector<std::string> outward; // the middle first, then alternately to either end
  // lo and hi close in from both ends, so the middle comes last. With 300 ids they cross without
  // meeting; the test inside keeps the middle id of an odd number from being pushed twice.
  for (std::size_t lo = 0, hi = sorted.size() - 1; lo <= hi; ++lo, --hi) {
    inward.push_back(sorted[lo]);
    if (hi != lo) inward.push_back(sorted[hi]);
  }
  // Reversed, the same sequence starts in the middle and grows towards both ends.
  outward.assign(inward.rbegin(), inward.rend());
  const struct {
    const char* name;
    std::vector<std::string> order;
  } cases[] = {{"ascending", sorted},
               {"descending", {sorted.rbegin(), sorted.rend()}},
               {"shuffled", shuffled},
               {"inward", inward},
               {"outward", outward}};
  // The value follows from the length of the id: "C1" has two characters and gives 0, "C10" has
  // three and gives 1. A result whose value was mixed up with one of a different length parity
  // shows in the walk.
  const auto valueOf = [](std::string_view id) { return int(id.size() % 2); };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    DResultList results;
    for (std::size_t i = 0; i < c.order.size(); ++i) {
      const std::string& id = c.order[i];
      KytAPIFieldReference reference;
      reference.setName(HString(id));
      // Every third result owns its id. The others view strings in c.order, which must stay
      // unchanged while results is in use.
      if (i % 3)
        ASSERT_TRUE(results.add(DResult::RulesImageId{id}, valueOf(id), "", std::move(reference)));
      else
        ASSERT_TRUE(results.add(DResult(HString(id), valueOf(id), "", reference)));
    }
    // A second result of a present id changes nothing, however it comes.
    for (const std::string& id : c.order) {
      // 7 is a value valueOf cannot give, so a replaced result would be noticed in the walks
      // below.
      EXPECT_FALSE(results.add(DResult::RulesImageId{id}, 7, "", KytAPIFieldReference()));
      EXPECT_FALSE(results.add(DResult(HString(id), 7, "", KytAPIFieldReference())));
    }
    const DResultList copy = results;
    DResultList assigned = resultsOf({{"C0", 1, ""}});
    assigned = results;
    for (const DResultList* list : {&std::as_const(results), &copy, &std::as_const(assigned)}) {
      ASSERT_EQ(list->numberOfElements(), sorted.size());
      ASSERT_EQ(std::size_t(list->end() - list->begin()), sorted.size());
      std::vector<std::string> walked;
      for (const DResult& r : *list) {
        walked.emplace_back(r.idView());
        EXPECT_EQ(r.value(), valueOf(r.idView()));
        EXPECT_EQ(r.fieldReference().name(), r.id());
      }
      EXPECT_EQ(walked, sorted);
      // Iterators must also reach a place by index and backwards from the end, not just step
      // forward one at a time.
      EXPECT_EQ(list->begin()[42].idView(), sorted[42]);
      EXPECT_EQ((list->end() - 1)->idView(), sorted.back());
      for (const std::string& id : ids) {
        const DResult* found = list->resultWithId(id);
        ASSERT_NE(found, nullptr) << id;
        EXPECT_EQ(found->idView(), id);
      }
      // Near misses: a bare prefix, an id longer than a present one, ids before and after the
      // whole range, one with a trailing blank, and the empty id. C0 also shows that the assigned
      // list dropped its old content.
      for (const char* absent : {"C", "C0", "C3000", "B", "D", "C1 ", ""})
        EXPECT_EQ(list->resultWithId(absent), nullptr) << absent;
    }
    // Emptied, the list is built again in the reverse order.
    results.removeAll();
    EXPECT_TRUE(results.isEmpty());
    EXPECT_EQ(results.begin(), results.end());
    EXPECT_EQ(results.resultWithId(ids.front()), nullptr);
    // The reverse of the first order makes the emptied list grow along a different path, which
    // must not depend on what it held before.
    for (auto id = c.order.rbegin(); id != c.order.rend(); ++id)
      ASSERT_TRUE(results.add(DResult::RulesImageId{*id}, 1, "", KytAPIFieldReference()));
    std::vector<std::string> walked;
    for (const DResult& r : results) walked.emplace_back(r.idView());
    EXPECT_EQ(walked, sorted);
  }
}

TEST(DResultListTest, IdsSharingTheirFirstBytesStayInIdOrder) {
  // Ids longer than the bytes a place compares first, ids that differ only after them or only
  // in their length, and bytes above 127, which come after every plain letter.
  const std::vector<std::string> ids = {
      "CROSSCHK1", "CROSSCHK10", "CROSSCHK", "CROSSCHK2", "CROSSCHKA", "CROSSCH", "CROSSCHK1X",
      "\xC3\xA9X", "zz", "AB", std::string("AB\0", 3), "A", "AB\xC3", "ABz"};
  // std::string compares bytes as unsigned values and puts a prefix before its longer forms, which
  // is the order the list must follow: "AB", then "AB" with a zero byte, then "ABz", then
  // "AB\xC3".
  std::vector<std::string> sorted = ids;
  std::sort(sorted.begin(), sorted.end());
  // Fixed seeds keep the twenty orders repeatable with the same library, and the message names the
  // one that fails.
  for (unsigned seed = 1; seed <= 20; ++seed) {
    std::vector<std::string> order = ids;
    std::shuffle(order.begin(), order.end(), std::mt19937(seed));
    DResultList results;
    for (const std::string& id : order)
      ASSERT_TRUE(results.add(DResult::RulesImageId{id}, 1, "", KytAPIFieldReference()));
    // The ids were added as image ids and are offered again as owned ones, so the two forms must
    // compare as equal.
    for (const std::string& id : order)
      EXPECT_FALSE(results.add(DResult(HString(id), 0, "", KytAPIFieldReference()))) << id;
    std::vector<std::string> walked;
    for (const DResult& r : results) walked.emplace_back(r.idView());
    EXPECT_EQ(walked, sorted) << "seed " << seed;
    for (const std::string& id : ids) {
      const DResult* found = results.resultWithId(id);
      ASSERT_NE(found, nullptr) << id;
      EXPECT_EQ(found->idView(), id);
    }
    // Most of these share their first eight bytes with present ids, so they can only be told apart
    // by the bytes or the length after those.
    for (const char* absent : {"CROSSCHK0", "CROSSCHK11", "CROSSC", "CROSSCHK1Y", "B"})
      EXPECT_EQ(results.resultWithId(absent), nullptr) << absent;
  }
}

TEST(DResultListTest, IdsOfEveryShortLengthDifferingAtAnyByteStayInIdOrder) {
  // Each stem of one to nine bytes, and each with one byte raised or lowered at every place, so
  // that every byte of a short id decides an order somewhere.
  const std::string stem("M1\x80Q\x00Zk9", 8);
  std::vector<std::string> ids;
  for (std::size_t n = 1; n <= stem.size() + 1; ++n) {
    // The appended byte supplies the ninth character for the longest id; shorter ones are prefixes
    // of the stem.
    const std::string id = (stem + "\x7f").substr(0, n);
    ids.push_back(id);
    for (std::size_t at = 0; at < n; ++at)
      for (const int by : {-1, 1}) {
        std::string changed = id;
        // The cast wraps at the ends of the byte range. The zero byte lowered by one becomes \xFF
        // and moves from lowest to highest, and \x7f raised by one becomes \x80, where a signed
        // comparison would go wrong.
        changed[at] = static_cast<char>(changed[at] + by);
        ids.push_back(changed);
      }
  }
  std::sort(ids.begin(), ids.end());
  // Ids must be distinct here, because the list refuses a repeated id and the check on add would
  // then fail.
  ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
  std::vector<std::string> order = ids;
  std::shuffle(order.begin(), order.end(), std::mt19937(133));
  DResultList results;
  for (const std::string& id : order)
    ASSERT_TRUE(results.add(DResult::RulesImageId{id}, 1, "", KytAPIFieldReference()));
  std::vector<std::string> walked;
  for (const DResult& r : results) walked.emplace_back(r.idView());
  EXPECT_EQ(walked, ids);
  for (const std::string& id : ids) {
    const DResult* found = results.resultWithId(id);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->idView(), id);
  }
}

TEST(DResultListTest, CopiedResultsKeepTheirOwnIdsWhenTheOriginalIsGone) {
  // Ids longer than a string holds in itself: a copy that only pointed at the original's id would
  // read freed memory once the original is gone.
  const HString first("an id of its own, longer than a short string");
  const HString second("another id of its own, longer than a short string");
  // Held by pointer so that the original can be destroyed while its copies live on.
  auto original = std::make_unique<DResult>(first, 1, "text", KytAPIFieldReference());
  DResult copy(*original);
  DResult assigned(second, 0, "", KytAPIFieldReference());
  // assigned already owns another long id, so the assignment has to replace that id and not just
  // fill an empty one.
  assigned = *original;
  DResultList list;
  list.add(DResult(second, 0, "", KytAPIFieldReference()));
  list.add(*original);
  // From here on the copies have to stand on their own. Emptying list further down puts listCopy
  // to the same test.
  original.reset();
  const DResultList listCopy = list;
  list.removeAll();
  for (const DResult* r : {&copy, &assigned}) {
    EXPECT_EQ(r->id(), first);
    EXPECT_EQ(r->text(), "text");
  }
  ASSERT_EQ(listCopy.numberOfElements(), 2u);
  // The order follows the ids, not the adding: "an id" sorts before "another id" because a blank
  // comes before "o", although second was added first.
  EXPECT_EQ(listCopy.begin()->id(), first);
  EXPECT_EQ((listCopy.begin() + 1)->id(), second);
  EXPECT_NE(listCopy.resultWithId(second.view()), nullptr);
}

} // namespace
