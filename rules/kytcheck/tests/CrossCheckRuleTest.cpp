// Cross-check rules and the repeatable-sequence cross checks: reading the records, the error
// text of a false rule with its inserts, prefix and markers, the cursor reference, and the walk
// over the occurrences of nested repeatable sequences.
#include "CheckFixture.h"

#include <kytcheck/CheckMessages.h>
#include <kytcheck/CrossCheckRule.h>
#include <kytcheck/RelatedDataMarkers.h>
#include <kytcheck/RSCrossCheck.h>

#include <kytprim/BufferList.h>

#include <kytprim/DRelatedData.h>
#include <kytprim/KytAPIMPMessageError.h>

namespace {

// Describes one rule for a test. The functions return a changed copy and leave the object as it
// was, so calls can be chained from Rule(), and what a test does not name keeps its default:
// shown, no error group, no cursor, condition "A".
class Rule {
public:
  std::string name = "R1";
  bool display = true;
  // When empty, the error text comes from a failing condition result; otherwise from the message
  // with this group and number.
  std::string group;
  int number = 0;
  std::vector<std::string> values;
  // Id of the condition result whose field the error is to point at; it need not occur in the
  // condition.
  std::string cursor;
  // Operands stand before their operator: {"E", "A", "&"} joins the results E and A.
  std::vector<HString> condition = {"A"};
  std::string prefix;

  Rule named(const std::string& n) const {
    return with([&](Rule& r) { r.name = n; });
  }
  Rule hidden() const {
    return with([](Rule& r) { r.display = false; });
  }
  Rule catalogued(const std::string& g, int n, std::vector<std::string> v = {}) const {
    return with([&](Rule& r) {
      r.group = g;
      r.number = n;
      r.values = v;
    });
  }
  Rule at(const std::string& id) const {
    return with([&](Rule& r) { r.cursor = id; });
  }
  Rule when(std::vector<HString> c) const {
    return with([&](Rule& r) { r.condition = c; });
  }
  Rule prefixed(const std::string& p) const {
    return with([&](Rule& r) { r.prefix = p; });
  }

private:
  // The change is made to the copy before this returns, so the functions above can pass lambdas
  // that refer to their own parameters.
  template <class F>
  Rule with(F f) const {
    Rule r = *this;
    f(r);
    return r;
  }
};

// Writes the fields in the order the reader takes them. The "kept out" texts and the raw piece
// fill places whose content no test expects to see again. They still have to be present, or the
// cursor, condition and prefix behind them would be read from the wrong place.
RuleRecordBuilder ruleRecord(const Rule& r) {
  RuleRecordBuilder values("015");
  values.integer(static_cast<int>(r.values.size()));
  for (const std::string& v : r.values) values.text(v);
  RuleRecordBuilder b("570");
  b.text(r.name).boolean(r.display).text("kept out").text(r.group).integer(r.number);
  b.shared(values).text("kept out").raw("00004SKIP").text("kept out");
  b.text(r.cursor).shared(conditionRecord(r.condition)).text(r.prefix);
  return b;
}

RuleRecordBuilder ruleList(const std::vector<Rule>& rules) {
  RuleRecordBuilder b("571");
  b.integer(static_cast<int>(rules.size()));
  // A rule record is preceded by its number, which counts from one.
  for (std::size_t i = 0; i < rules.size(); ++i) b.integer(int(i + 1)).record(ruleRecord(rules[i]));
  return b;
}

// Reads rule lists from built records and checks them against results and related data entered by
// hand, so no condition has to run. groupRules_ is a context that knows the error group GRP, and
// the inherited rules_ serves as the one without groups.
class CrossCheckRuleTest : public CheckTest {
protected:
  // Groups and files belong together by position: GRP is first in one list and kytmp first in the
  // other, so GRP leads to kytmp. groupRules_ holds the addresses of both lists, so filling them
  // after it was built is enough.
  CrossCheckRuleTest() {
    groups_.add("GRP");
    files_.add("kytmp");
    groupRules_.setMessageCategory("SWIFT");
    groupRules_.setMessageType("103");
  }
  const CCrossCheckRuleList* readRules(const RuleRecordBuilder& record, DClientRules& rules) {
    texts_.push_back(record.str());
    int position = 1;
    auto* list = new CCrossCheckRuleList;
    error_ = HString();
    if (!list->extractData(texts_.back(), position, error_, rules)) return nullptr;
    // Positions count from one, so a reader that took the whole record stands one behind its last
    // character. A field skipped or read twice would show here even if the values looked right.
    EXPECT_EQ(position, int(texts_.back().length()) + 1);
    return list;
  }
  const CCrossCheckRuleList* readRules(const std::vector<Rule>& rules) {
    return readRules(ruleList(rules), groupRules_);
  }
  // rsNumbers are the occurrence numbers that the "%O " marker shows: {2, 3} becomes "occurrence
  // 2,3 ".
  KytAPIMPMessageErrorList check(const CCrossCheckRuleList& list,
                                 const std::vector<int>& rsNumbers = {}) {
    HSequence<int> numbers;
    for (int n : rsNumbers) numbers.add(n);
    KytAPIMPMessageErrorList errors;
    list.check(errors, nullptr, results_, related_, numbers);
    return errors;
  }
  // Value 1 stands for a condition that holds and 0 for one that failed; the text and the field
  // are what a false rule may take over into its error.
  void result(const char* id, int value, const char* text, const KytAPIFieldReference& at) {
    results_.add(DResult(id, value, text, at));
  }
  void relatedItem(const char* name, const char* value) {
    related_.add(DRelatedData(name, KytAPIFieldReference(), value));
  }

  // Declared before groupRules_, which is built with their addresses.
  HSequence<HString> groups_, files_;
  DClientRules groupRules_{HString("/nonexistent"),
                           &groups_,
                           &files_,
                           &exitReport_,
                           &overrideReport_,
                           &codewordUsageReport_,
                           &fieldUnusedReport_,
                           &codewordUnusedReport_,
                           &defaultUnusedReport_,
                           &characterSetUnusedReport_,
                           nullptr};
};

} // namespace

TEST_F(CrossCheckRuleTest, RelatedDataMarkersInInserts) {
  relatedItem("CUR", "EUR");
  relatedItem("P", "ab%CUR");
  relatedItem("LONGNAME", "x");
  // Unknown names and a bare "%" stay as they are. In the last case a marker of nine characters
  // becomes the single "x", so the scan must go on one character further, not nine, to meet
  // "%CUR".
  struct Case {
    const char* insert;
    const char* expected;
  };
  const Case cases[] = {
      {"%CUR is wrong", "EUR is wrong"},
      {"%XYZ is wrong", "%XYZ is wrong"},
      {"100% and %%", "100% and %%"},
      {"%CUR%CUR", "EUREUR"},
      // The scan goes on behind the data put in: a "%" in the data is never a marker, and a
      // marker right behind a long name is still found.
      {"%P", "ab%CUR"},
      {"%LONGNAME%CUR", "xEUR"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(replaceRelatedDataMarkers(c.insert, related_, MarkerName::lettersAndDigits),
              c.expected)
        << c.insert;
}

// "KYT2191E:" is nine characters long. The prefix and a blank go in behind it, and the blank of
// the text itself follows, which makes two. A shorter text is filled up first: "ab" gets seven
// blanks.
TEST_F(CrossCheckRuleTest, PrefixBehindTheNinthCharacter) {
  EXPECT_EQ(cross_check_text::insertPrefix("KYT2191E: text", "ABC"), "KYT2191E:ABC  text");
  EXPECT_EQ(cross_check_text::insertPrefix("ab", "ABC"), "ab       ABC ");
}

TEST_F(CrossCheckRuleTest, TextMarkers) {
  struct Case {
    const char* text;
    std::vector<int> levels;
    const char* expected;
  };
  // The blank behind a marker belongs to it. Without occurrence numbers "%O " vanishes together
  // with its blank, "%field23A" is no marker, and in "%O%O x" only the second one is replaced.
  const Case cases[] = {
      {"%O in %rs 1 and %sequence 2", {}, "in Repeatable Sequence 1 and Sequence 2"},
      {"%O missing", {1, 2}, "occurrence 1,2 missing"},
      {"%field 23A and %field23A", {}, "23A and %field23A"},
      {"%O%O x", {2}, "%Ooccurrence 2 x"},
  };
  for (const Case& c : cases) {
    HSequence<int> levels;
    for (int n : c.levels) levels.add(n);
    EXPECT_EQ(cross_check_text::replaceMarkers(c.text, levels), c.expected) << c.text;
  }
}

// Four rules give three errors, in the order of the rules. The second rule fails on E and A; E has
// no text, so the text of A is used. Its cursor is B, which holds, and yet supplies the field 32A:
// the cursor is found by id, whatever its result.
TEST_F(CrossCheckRuleTest, AFalseRuleAddsItsErrorAtTheCursor) {
  KytAPIFieldReference atA = field("20", 1);
  KytAPIFieldReference atB = field("32A", 2, {3});
  result("A", 0, "text of A", atA);
  result("B", 1, "", atB);
  result("E", 0, "", atA);
  relatedItem("CUR", "EUR");
  const CCrossCheckRuleList* list = readRules({
      Rule().when({"B"}),                            // true: nothing
      Rule().hidden().at("B").when({"E", "A", "&"}), // the first failing result's text
      Rule()
          .catalogued("GRP", kytmp::occurrenceCount, {"%CUR", "%O ", "%MISSING"})
          .at("A")
          .prefixed("ABC"),
      Rule().at("NONE").when({"E"}),
  });
  ASSERT_NE(list, nullptr) << error_;
  ASSERT_EQ(list->count(), 4);
  KytAPIMPMessageErrorList errors = check(*list, {2, 3});
  ASSERT_EQ(errors.numberOfElements(), 3u);

  const KytAPIMPMessageError& first = errors.elementAtPosition(1);
  EXPECT_EQ(first.errorMessage(), "text of A");
  EXPECT_EQ(first.fieldReference().name(), "32A");
  EXPECT_EQ(first.displayFieldReference(), 0);

  // Three steps build this text: "%CUR" is filled from the related data and "%O " from the
  // occurrence numbers, then the prefix goes into the finished message. "%MISSING" has no related
  // data and stays visible.
  const KytAPIMPMessageError& catalogued = errors.elementAtPosition(2);
  EXPECT_EQ(catalogued.errorMessage(),
            cross_check_text::insertPrefix(
                message(kytmp::occurrenceCount, {"EUR", "occurrence 2,3 ", "%MISSING"}), "ABC"));
  EXPECT_EQ(catalogued.fieldReference().name(), "20");
  // Display is on by default; the hidden rule above gives 0 here but still carries its field.
  EXPECT_EQ(catalogued.displayFieldReference(), 1);

  // A cursor id that no condition recorded points nowhere; no failing result had a text.
  const KytAPIMPMessageError& nowhere = errors.elementAtPosition(3);
  EXPECT_EQ(nowhere.errorMessage(), "");
  EXPECT_EQ(nowhere.fieldReference().name(), "");
}

TEST_F(CrossCheckRuleTest, ErrorGroupsAtLoad) {
  const CCrossCheckRuleList* list =
      readRules({Rule().catalogued("GRP", 2191), Rule().catalogued("GRP", 2191)});
  ASSERT_NE(list, nullptr) << error_;
  EXPECT_EQ(list->elementAtPosition(1)->overrideErrorFile(), "kytmp");
  EXPECT_EQ(overrideReport_.numberOfElements(), 1u) << "one report line per group and number";
  EXPECT_EQ(list->elementAtPosition(1)->overrideErrorValues(),
            list->elementAtPosition(2)->overrideErrorValues())
      << "identical inserts are shared";

  // One bad rule fails the whole list. R1 has no group and needs no lookup, so the message must
  // name R2.
  EXPECT_EQ(readRules({Rule(), Rule().named("R2").catalogued("OTHER", 2191)}), nullptr);
  EXPECT_EQ(error_, getErrorMessage("kytmtg", kytmtg::errorGroupUnknownForMessage,
                                    {"SWIFT", "103", "R2", "OTHER"}));
  // A load without error groups knows none.
  EXPECT_EQ(readRules(ruleList({Rule().catalogued("GRP", 2191)}), rules_), nullptr);
  EXPECT_EQ(error_.subString(1, 8), "KYT9389E");
}

TEST_F(CrossCheckRuleTest, AnEmptyListReadsItsCountOnly) {
  const CCrossCheckRuleList* list = readRules({});
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->count(), 0);
  EXPECT_EQ(check(*list).numberOfElements(), 0u);
  texts_.push_back("572");
  int position = 1;
  auto* other = new CCrossCheckRuleList;
  // A record with another code is refused without moving the position.
  EXPECT_EQ(other->extractData(texts_.back(), position, error_, groupRules_), 0);
  EXPECT_EQ(position, 1);
}

namespace {

// Reads may be refused at one full address.
class OccurrenceMessage : public ScriptedMessage {
public:
  std::string refused;
  int read(const DMessage* m, const KytAPIFieldReference& r, int& returnCode,
           HString& data) override {
    // The return code 9 comes back as the first insert of the access error. The refused address
    // does not reach the base class.
    if (key(r) == refused) {
      returnCode = 9;
      return 0;
    }
    return ScriptedMessage::read(m, r, returnCode, data);
  }
};

// Repeatable sequence 2 inside repeatable sequence 1, with 3 and 1 inner occurrences in the two
// outer ones; field V of the inner sequence holds BAD where the rule is to fail.
class RSCrossCheckTest : public CrossCheckRuleTest {
protected:
  RSCrossCheckTest() {
    access_ = &data_;
    data_.enclosing["rs#2"] = {1};
    data_.enclosing["V#1"] = {1, 2};
    data_.counts["rs#1@^0"] = 2;
    data_.counts["rs#2@1.^0"] = 3;
    data_.counts["rs#2@2.^0"] = 1;
    for (const char* at : {"1.1.", "1.2.", "1.3.", "2.1."})
      data_.values[std::string("V#1/1/1@") + at + "^0"] = "GOOD";
  }
  // Builds a list with one entry for the given sequence. Its check L holds when V reads GOOD, and
  // its rule needs L and points the cursor at it, so the error carries the field and occurrence
  // that failed.
  RuleRecordBuilder entry(int rsNumber) {
    Common reading;
    reading.id = "L";
    reading.source = CCheck::subfieldSource;
    reading.level = 1;
    reading.fieldName = "V";
    reading.fieldPosition = 1;
    reading.dataArea = 1;
    reading.subfield = "1";
    RuleRecordBuilder literal =
        kindRecord("127", reading)
            .integer(0)
            .text("GOOD")
            .shared(RuleRecordBuilder("595").integer(1).code("594").integer(0).text("GOOD"));
    Rule rule =
        Rule().catalogued("GRP", kytmp::occurrenceCount, {"%O ", "x", "y"}).at("L").when({"L"});
    RuleRecordBuilder list("573");
    list.integer(1).integer(1);
    list.record(RuleRecordBuilder("572")
                    .integer(rsNumber)
                    .shared(checkListRecord({literal}))
                    .shared(checkListRecord({}))
                    .shared(ruleList({rule})));
    return list;
  }
  const CRSCrossCheckList* readEntries(const RuleRecordBuilder& record) {
    texts_.push_back(record.str());
    int position = 1;
    auto* list = new CRSCrossCheckList;
    error_ = HString();
    if (!list->extractData(texts_.back(), position, error_, groupRules_)) return nullptr;
    EXPECT_EQ(position, int(texts_.back().length()) + 1);
    return list;
  }
  // results_ holds results of the message level, which exist beside those found in the
  // occurrences.
  KytAPIMPMessageErrorList run(const CRSCrossCheckList& list) {
    KytAPIMPMessageErrorList errors;
    list.check(errors, nullptr, context(), results_, related_);
    return errors;
  }
  static std::string levelsOf(const KytAPIMPMessageError& e) {
    std::string s;
    // The named copy lives through the loop, so the levels do not depend on a temporary in the
    // range expression.
    const KytAPIFieldReference reference = e.fieldReference();
    for (int n : reference.RSLevel()) s += std::to_string(n) + ".";
    return s;
  }

  OccurrenceMessage data_;
};

} // namespace

TEST_F(RSCrossCheckTest, EveryNestedOccurrenceIsCheckedWithItsOwnResults) {
  data_.values["V#1/1/1@1.2.^0"] = "BAD";
  data_.values["V#1/1/1@2.1.^0"] = "BAD";
  // A message-level result of the same id does not hide the occurrence's own.
  result("L", 1, "", field("20", 1));
  const CRSCrossCheckList* list = readEntries(entry(2));
  ASSERT_NE(list, nullptr) << error_;
  KytAPIMPMessageErrorList errors = run(*list);
  ASSERT_EQ(errors.numberOfElements(), 2u);
  EXPECT_EQ(errors.elementAtPosition(1).errorMessage(),
            message(kytmp::occurrenceCount, {"occurrence 1,2 ", "x", "y"}));
  EXPECT_EQ(levelsOf(errors.elementAtPosition(1)), "1.2.");
  EXPECT_EQ(errors.elementAtPosition(1).fieldReference().name(), "V");
  EXPECT_EQ(levelsOf(errors.elementAtPosition(2)), "2.1.");
  std::vector<std::string> visited;
  for (const std::string& r : data_.reads)
    if (r.starts_with("V#")) visited.push_back(r);
  // The walk finishes the inner occurrences of one outer occurrence before it moves to the next.
  // Comparing the whole list also shows that V is read once per occurrence.
  EXPECT_EQ(visited, (std::vector<std::string>{"V#1/1/1@1.1.^0", "V#1/1/1@1.2.^0", "V#1/1/1@1.3.^0",
                                               "V#1/1/1@2.1.^0"}));
}

// The read fails in occurrence 1.2. That gives one access error in place of a rule error, ends the
// inner walk of outer occurrence 1, and leaves outer occurrence 2 to be checked as usual.
TEST_F(RSCrossCheckTest, AConditionErrorEndsItsLevelOnly) {
  data_.refused = "V#1/1/1@1.2.^0";
  data_.values["V#1/1/1@2.1.^0"] = "BAD";
  const CRSCrossCheckList* list = readEntries(entry(2));
  ASSERT_NE(list, nullptr) << error_;
  KytAPIMPMessageErrorList errors = run(*list);
  ASSERT_EQ(errors.numberOfElements(), 2u);
  EXPECT_EQ(errors.elementAtPosition(1).errorMessage(),
            message(kytmp::messageAccessFailed, {"9", "V", "1", "1"}));
  // An access error points at no field; the field's name appears in the inserts only.
  EXPECT_EQ(errors.elementAtPosition(1).fieldReference().name(), "");
  EXPECT_EQ(errors.elementAtPosition(1).displayFieldReference(), 0);
  EXPECT_EQ(levelsOf(errors.elementAtPosition(2)), "2.1.") << "1.3 skipped, 2.1 checked";
  for (const std::string& r : data_.reads) EXPECT_NE(r, "V#1/1/1@1.3.^0");
}

TEST_F(RSCrossCheckTest, ASequenceWithoutDataOrEntriesChecksNothing) {
  // No count is set up for sequence 7, so there is no occurrence to visit and the rule is not
  // evaluated.
  const CRSCrossCheckList* unknown = readEntries(entry(7));
  ASSERT_NE(unknown, nullptr);
  EXPECT_EQ(run(*unknown).numberOfElements(), 0u);
  const CRSCrossCheckList* empty = readEntries(RuleRecordBuilder("573").integer(0));
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(run(*empty).numberOfElements(), 0u);
}
