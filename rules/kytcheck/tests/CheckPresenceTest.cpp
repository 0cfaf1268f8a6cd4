// The presence, occurrence count, field-in-occurrences and subfield comparison checks against a
// scripted message that also answers queries.
#include "CheckFixture.h"

#include <kytcheck/CheckMessages.h>
#include <kytcheck/CheckPointer.h>

#include <kytprim/KytAPIMessageManipulationReport.h>

namespace {

// Answers queries from reports keyed as ScriptedMessage keys its reads.
class QueriedMessage : public ScriptedMessage {
public:
  // A key spells out the reference that is read. "F#1/2/3@^0" is field F at position 1, data area
  // 2, subfield 3, outside any repeatable sequence and at message depth 0; sequence occurrences
  // follow the @ with a dot after each, as in "@1.1.^0". A key with a typing slip raises no error:
  // its report simply stays empty, which a check reads as absent.
  std::map<std::string, KytAPIMessageManipulationReport> reports;
  std::set<std::string> failingQueries;
  std::vector<std::string> queries;

  // Logs the key before anything can fail, so queries also holds the failed ones. The report is
  // overwritten first, because a caller may hand in one that still carries flags from an earlier
  // query. An unknown key still returns 1 with an empty report, so "nothing there" and "could not
  // ask" stay distinct.
  int query(const DMessage*, const KytAPIFieldReference& r, int& returnCode,
            KytAPIMessageManipulationReport& report) override {
    queries.push_back(key(r));
    report = KytAPIMessageManipulationReport();
    if (failingQueries.count(key(r))) {
      // The 6 comes back as the first insert of messageAccessFailed in the tests below.
      returnCode = 6;
      return 0;
    }
    auto it = reports.find(key(r));
    if (it != reports.end()) report = it->second;
    return 1;
  }
  // Takes the setter as a member pointer so that one helper serves field, data area, subfield,
  // sequence and message. Calls with the same key add up, since the report is created on first use
  // and then kept.
  void present(const std::string& k, void (KytAPIMessageManipulationReport::*set)(int)) {
    (reports[k].*set)(1);
  }
  void occurring(const std::string& k, int n) { reports[k].setNumberOfOccurrences(n); }
};

// Writes record 595 as an element count followed by one 594 record for each element. Kind 0 is
// literal text; kind 1 is used below with a name for which no data exists.
RuleRecordBuilder expressionOf(const std::vector<std::pair<int, HString>>& elements) {
  RuleRecordBuilder r("595");
  r.integer(static_cast<int>(elements.size()));
  for (const auto& [kind, text] : elements) r.code("594").integer(kind).text(text);
  return r;
}

RuleRecordBuilder literalNumber(const HString& number) { return expressionOf({{0, number}}); }

// Name F and position 1 are fixed, so keys for these checks begin with "F#1"; the data area and
// subfield fill the two parts that follow.
Common fieldSource(int source, int level, int dataArea = 0, const std::string& subfield = "") {
  Common c;
  c.source = source;
  c.level = level;
  c.fieldName = "F";
  c.fieldPosition = 1;
  c.dataArea = dataArea;
  c.subfield = subfield;
  return c;
}

class CheckPresenceTest : public CheckTest {
protected:
  // Replaces the message access of the base fixture. In the constructor body data_ is already
  // built, and it lives as long as the fixture does.
  CheckPresenceTest() { access_ = &data_; }

  QueriedMessage data_;
};

} // namespace

TEST_F(CheckPresenceTest, PresentByConditionSourceAndAbsenceFlag) {
  using R = KytAPIMessageManipulationReport;
  // The keys differ on purpose. F exists under the first three, but the data area is reported only
  // for "F#1/2/3@^0" and the subfield only for "F#1/2/4@^0". Asking for data area 2 alone
  // therefore finds it missing, while asking for it together with subfield 3 finds it present.
  data_.present("F#1/0/@^0", &R::setFieldPresent);
  data_.present("F#1/2/@^0", &R::setFieldPresent);
  data_.present("F#1/2/3@^0", &R::setFieldPresent);
  data_.present("F#1/2/3@^0", &R::setDataAreaPresent);
  data_.present("F#1/2/4@^0", &R::setSubfieldPresent);
  struct Case {
    const char* name;
    Common common;
    bool absence;
    int number; // 0: holds
    // The inserts grow with the condition source: the field name for 5, then the data area for 7,
    // then the subfield for 8.
    std::vector<HString> inserts;
  };
  const Case cases[] = {
      {"an existing field", fieldSource(5, 1), false, 0, {}},
      {"an existing field that must be absent", fieldSource(5, 1), true, kytmp::fieldPresentNotAllowed,
       {"F"}},
      {"a missing data area", fieldSource(7, 1, 2), false, kytmp::dataAreaAbsent, {"F", "2"}},
      {"a missing data area that must be absent", fieldSource(7, 1, 2), true, 0, {}},
      {"an empty subfield of an existing field", fieldSource(8, 1, 2, "3"), false,
       kytmp::subfieldAbsent, {"F", "2", "3"}},
      {"a present data area that must be absent", fieldSource(7, 1, 2, "3"), true,
       kytmp::dataAreaPresentNotAllowed, {"F", "2"}},
      {"a present subfield that must be absent", fieldSource(8, 1, 2, "4"), true,
       kytmp::subfieldPresentNotAllowed, {"F", "2", "4"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // All cases use the id C1, so an old result would otherwise answer for the current case.
    results_ = DResultList();
    const CCheckPointer* check = readCheck(kindRecord("130", c.common).boolean(c.absence));
    ASSERT_NE(check, nullptr);
    // The caller stands on G while the check reads F, so the name F in a failing result shows that
    // the result points at the field checked and not at the caller's.
    const int outcome = run(*check, field("G", 1));
    ASSERT_NE(result("C1"), nullptr);
    if (c.number == 0) {
      EXPECT_EQ(outcome, checkHolds);
      EXPECT_EQ(result("C1")->value(), 1);
      EXPECT_EQ(result("C1")->text(), "");
    } else {
      EXPECT_EQ(outcome, checkFails);
      EXPECT_EQ(result("C1")->value(), 0);
      EXPECT_EQ(result("C1")->text(), message(c.number, c.inserts));
      EXPECT_EQ(result("C1")->fieldReference().name(), "F");
    }
    EXPECT_EQ(error_, "");
  }
}

TEST_F(CheckPresenceTest, PresentOfASequenceAndOfTheImbeddedMessage) {
  Common sequence;
  sequence.source = CCheck::sequencePresent;
  sequence.rsNumber = 4;
  const CCheckPointer* check = readCheck(kindRecord("130", sequence).boolean(false));
  ASSERT_NE(check, nullptr);
  // No report is scripted for sequence 4 yet, so the query succeeds with an empty report and the
  // sequence counts as absent.
  EXPECT_EQ(run(*check, field("G", 1)), checkFails);
  // The insert is an empty string, although the result's own reference is named "sequence".
  EXPECT_EQ(result("C1")->text(), message(kytmp::sequenceAbsent, {""}));
  EXPECT_EQ(result("C1")->fieldReference().name(), "sequence");
  results_ = DResultList();
  data_.present("sequence#4@^0", &KytAPIMessageManipulationReport::setSequencePresent);
  check = readCheck(kindRecord("130", sequence).boolean(true));
  ASSERT_NE(check, nullptr);
  EXPECT_EQ(run(*check, field("G", 1)), checkFails);
  EXPECT_EQ(result("C1")->text(), message(kytmp::sequencePresentNotAllowed, {""}));

  // The message a field inside an imbedded message lies in: present, recorded as the item of the
  // message around it.
  results_ = DResultList();
  // The key ends in ^1 because the caller's reference lies one message level deep.
  data_.present("message#0/0/@^1", &KytAPIMessageManipulationReport::setMessagePresent);
  Common imbedded;
  imbedded.id = "M";
  imbedded.source = CCheck::messagePresent;
  check = readCheck(kindRecord("130", imbedded).boolean(false));
  ASSERT_NE(check, nullptr);
  KytAPIFieldReference inside = field("G", 1, {}, 1);
  // The imbedded message is item 3 in occurrence 2 of a sequence of the message around it. When
  // the check holds, the innermost message level is taken off and turned into an ordinary
  // reference: position 3, sequence level {2}, no message levels left.
  inside.messageLevel().elementAtPosition(1).setPosition(3);
  inside.messageLevel().elementAtPosition(1).RSLevel().add(2);
  EXPECT_EQ(run(*check, inside), checkHolds);
  const KytAPIFieldReference& at = result("M")->fieldReference();
  EXPECT_EQ(at.name(), "message");
  EXPECT_EQ(at.position(), 3);
  EXPECT_TRUE(at.messageLevel().isEmpty());
  ASSERT_EQ(at.RSLevel().numberOfElements(), 1u);
  EXPECT_EQ(at.RSLevel().elementAtPosition(1), 2);
  // Present where it must not be: recorded at the reference read.
  results_ = DResultList();
  check = readCheck(kindRecord("130", imbedded).boolean(true));
  ASSERT_NE(check, nullptr);
  EXPECT_EQ(run(*check, inside), checkFails);
  EXPECT_EQ(result("M")->text(), message(kytmp::messagePresentNotAllowed, {""}));
  // On failure the message level is kept, unlike in the passing run above.
  EXPECT_EQ(result("M")->fieldReference().messageLevel().numberOfElements(), 1u);
}

TEST_F(CheckPresenceTest, PresentOutsideTheMessagePartCountsAsAbsent) {
  Common outside;
  outside.source = CCheck::messagePresent;
  outside.messageMode = 1;
  // The caller's reference has one message level and the check goes up two, so it leaves the
  // message. That is treated as absence and not as an error: it fails when presence is required
  // and holds when absence is required.
  outside.messageUp = 2;
  for (bool absence : {false, true}) {
    SCOPED_TRACE(absence);
    results_ = DResultList();
    const CCheckPointer* check = readCheck(kindRecord("130", outside).boolean(absence));
    ASSERT_NE(check, nullptr);
    EXPECT_EQ(run(*check, field("G", 1, {}, 1)), absence ? checkHolds : checkFails);
    ASSERT_NE(result("C1"), nullptr);
    EXPECT_EQ(result("C1")->fieldReference().name(), "message");
    EXPECT_EQ(result("C1")->text(), absence ? HString() : message(kytmp::messageAbsent));
  }
}

TEST_F(CheckPresenceTest, AFailedQueryIsAnErrorWithoutResult) {
  data_.failingQueries.insert("F#1/0/@^0");
  const CCheckPointer* check = readCheck(kindRecord("130", fieldSource(5, 1)).boolean(false));
  ASSERT_NE(check, nullptr);
  // A failed query must not be taken for an absent field, which would give checkFails and a
  // result.
  EXPECT_EQ(run(*check, field("G", 1)), checkError);
  EXPECT_EQ(error_, message(kytmp::messageAccessFailed, {"6", "F", "0", ""}));
  EXPECT_EQ(result("C1"), nullptr);
}

// F lies in repeatable sequence 2 inside repeatable sequence 1: two outer occurrences holding two
// and one inner ones; F exists in (1,1) and (2,1).
class FieldInOccurrencesTest : public CheckPresenceTest {
protected:
  FieldInOccurrencesTest() {
    // The enclosing sequences are listed from the outermost inwards. The walk visits (1,1), (1,2)
    // and (2,1), and F is present in two of these three, so the count to compare is 2.
    data_.enclosing["F#1"] = {1, 2};
    data_.occurring("rs#1@^0", 2);
    // Inner occurrences are scripted separately for each outer one, with the outer number in front
    // of the ^.
    data_.occurring("rs#2@1.^0", 2);
    data_.occurring("rs#2@2.^0", 1);
    data_.present("F#1/1/1@1.1.^0", &KytAPIMessageManipulationReport::setFieldPresent);
    data_.present("F#1/1/1@2.1.^0", &KytAPIMessageManipulationReport::setFieldPresent);
  }
  // Mode 3 makes the check walk through the occurrences by itself. The text "n" stays the same in
  // all cases while the outcome changes with the expression, so the expression supplies the
  // expected number.
  static RuleRecordBuilder record(int op, const RuleRecordBuilder& expected) {
    Common c = fieldSource(CCheck::fieldPresentInOccurrences, 1, 1, "1");
    c.rsMode = 3;
    return kindRecord("138", c).raw(std::to_string(op)).text("n").shared(expected);
  }
};

TEST_F(FieldInOccurrencesTest, CountsEveryInnerOccurrenceOfEveryOuterOne) {
  struct Case {
    int op;
    const char* expected;
    bool holds;
  };
  // The count is 2 throughout. Operator 3 holds against 2 but not against 1, and "+2" is read as
  // 2. Operator 7 lies beyond the six that have a text and fails even though the numbers are
  // equal.
  const Case cases[] = {{3, "2", true}, {3, "1", false}, {0, "2", true},
                        {5, "2", false}, {4, "+2", true}, {7, "2", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.op) + " " + c.expected);
    results_ = DResultList();
    const CCheckPointer* check = readCheck(record(c.op, literalNumber(c.expected)));
    ASSERT_NE(check, nullptr);
    EXPECT_EQ(run(*check, field("G", 1)), c.holds ? checkHolds : checkFails);
    const DResult* r = result("C1");
    ASSERT_NE(r, nullptr);
    // Even a count over many occurrences is reported at one of them, with a level for both
    // sequences, so the result can be located in the message.
    ASSERT_EQ(r->fieldReference().RSLevel().numberOfElements(), 2u) << "a concrete occurrence";
    EXPECT_EQ(r->fieldReference().RSLevel().elementAtPosition(1), 1);
    if (c.holds) continue;
    // Operator 3 takes literal 1040 and operator 5 literal 1042; for 7 the insert stays empty.
    const HString operatorText = c.op <= 5 ? getLiteral(1037 + c.op) : HString();
    EXPECT_EQ(r->text(),
              message(kytmp::fieldOccurrences,
                      {"F", operatorText, HString(std::stoi(c.expected))}));
  }
}

TEST_F(FieldInOccurrencesTest, AnEmptyExpectedNumberHoldsWithoutReading) {
  // Nothing is recorded under MISSING, so the expected number comes out empty. The check then
  // holds before it sends a single query.
  const CCheckPointer* check = readCheck(record(0, expressionOf({{1, "MISSING"}})));
  ASSERT_NE(check, nullptr);
  EXPECT_EQ(run(*check, field("G", 1)), checkHolds);
  EXPECT_TRUE(data_.queries.empty());
}

TEST_F(FieldInOccurrencesTest, AFailedOccurrenceQueryIsAnError) {
  // Only the second outer occurrence fails to answer. The occurrences that could be counted must
  // not produce a verdict.
  data_.failingQueries.insert("rs#2@2.^0");
  const CCheckPointer* check = readCheck(record(0, literalNumber("2")));
  ASSERT_NE(check, nullptr);
  EXPECT_EQ(run(*check, field("G", 1)), checkError);
  EXPECT_EQ(error_, message(kytmp::messageAccessFailed, {"6", "rs", "0", "0"}));
  EXPECT_EQ(result("C1"), nullptr);
}

// Repeatable sequence 2 lies in repeatable sequence 1; the check counts the occurrences of 2
// inside the caller's occurrence of 1.
class OccurrenceCountTest : public CheckPresenceTest {
protected:
  OccurrenceCountTest() {
    data_.enclosing["rs#2"] = {1};
    data_.occurring("rs#2@1.^0", 2);
  }
  // Mode 2 takes the outer occurrence from explicitRSLevels, here occurrence 1, which leads to the
  // query "rs#2@1.^0" and its count of 2.
  static RuleRecordBuilder record(int op, const RuleRecordBuilder& expected) {
    Common c;
    c.source = CCheck::occurrencesInRS;
    c.rsMode = 2;
    c.rsNumber = 2;
    c.explicitRSLevels = {1};
    return kindRecord("135", c).raw(std::to_string(op)).text("n").shared(expected);
  }
};

TEST_F(OccurrenceCountTest, ComparesTheCountAndNamesTheSequence) {
  struct Case {
    int op;
    const char* expected;
    bool holds;
  };
  // Against the count of 2, operator 4 fails for 3 and holds for 2. "3x" holds although 3 fails,
  // so text that is not a whole number is not cut down to its leading digits; it leaves nothing to
  // compare.
  const Case cases[] = {{4, "3", false}, {4, "2", true}, {2, "2", false}, {1, "3", true},
                        {4, "", true},   {4, "-3", true}, {4, "3x", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.op) + " " + c.expected);
    results_ = DResultList();
    const CCheckPointer* check = readCheck(record(c.op, literalNumber(c.expected)));
    ASSERT_NE(check, nullptr);
    EXPECT_EQ(run(*check, field("G", 1)), c.holds ? checkHolds : checkFails);
    const DResult* r = result("C1");
    ASSERT_NE(r, nullptr);
    if (c.holds) continue;
    EXPECT_EQ(r->text(), message(kytmp::occurrenceCount,
                                 {"Repeatable Sequence ", getLiteral(1037 + c.op), c.expected}));
    // The first occurrence of the counted sequence inside the outer one.
    ASSERT_EQ(r->fieldReference().RSLevel().numberOfElements(), 2u);
    EXPECT_EQ(r->fieldReference().RSLevel().elementAtPosition(1), 1);
    EXPECT_EQ(r->fieldReference().RSLevel().elementAtPosition(2), 1);
  }
}

// Without explicitRSLevels the outer occurrence of sequence 2 is unknown. The check reports that
// instead of assuming the first one.
TEST_F(OccurrenceCountTest, AnOuterOccurrenceLeftUnnamedIsAnError) {
  Common c;
  c.source = CCheck::occurrencesInRS;
  c.rsMode = 2;
  c.rsNumber = 2;
  const CCheckPointer* check =
      readCheck(kindRecord("135", c).raw("0").text("n").shared(literalNumber("1")));
  ASSERT_NE(check, nullptr);
  EXPECT_EQ(run(*check, field("G", 1)), checkError);
  EXPECT_EQ(error_, message(kytmp::sequenceWithoutLevels, {"rs"}));
  EXPECT_EQ(result("C1"), nullptr);
}

TEST_F(OccurrenceCountTest, AFailedQueryIsAnError) {
  data_.failingQueries.insert("rs#2@1.^0");
  const CCheckPointer* check = readCheck(record(0, literalNumber("1")));
  ASSERT_NE(check, nullptr);
  EXPECT_EQ(run(*check, field("G", 1)), checkError);
  EXPECT_EQ(error_, message(kytmp::messageAccessFailed, {"6", "rs", "0", "0"}));
}

// The subfield list reads S#1/1/1 in every occurrence of repeatable sequence 1.
class SubfieldComparisonTest : public CheckPresenceTest {
protected:
  // The values come from a nested list holding one plain check that reads S in each occurrence.
  // With performNever the comparison gets the condition N, which asks for field position 99 and
  // does not hold for the caller at position 7.
  RuleRecordBuilder record(int type, int op, bool performNever = false) {
    Common reading = fieldSource(CCheck::subfieldSource, 1, 1, "1");
    reading.fieldName = "S";
    reading.rsMode = 3;
    Common c;
    c.source = CCheck::compareSubfields;
    if (performNever) {
      Common never;
      never.id = "N";
      never.source = CCheck::fieldPositionSource;
      c.performOnlyWhen = {kindRecord("144", never).integer(99)};
      c.condition = {"N"};
    }
    return kindRecord("137", c)
        .shared(checkListRecord({commonRecord(reading)}))
        .integer(type)
        .integer(op);
  }
  // Fills the maps for reads, not the query reports. Entries of an earlier, longer list remain:
  // after three values, the case with only "5" still has old ones for occurrences 2 and 3, and the
  // count of 1 keeps them out.
  void values(const std::vector<const char*>& v) {
    data_.enclosing["S#1"] = {1};
    data_.counts["rs#1@^0"] = static_cast<int>(v.size());
    for (std::size_t i = 0; i < v.size(); ++i)
      data_.values["S#1/1/1@" + std::to_string(i + 1) + ".^0"] = v[i];
  }
};

TEST_F(SubfieldComparisonTest, EachValueRelatesToTheNext) {
  struct Case {
    const char* name;
    int type, op;
    std::vector<const char*> values;
    int failsAt; // occurrence of the right-hand value; 0 holds
  };
  const Case cases[] = {
      {"not equal, a repeat", CCheck::string, CCheck::notEqual, {"A", "B", "A"}, 3},
      {"not equal, all differ", CCheck::string, CCheck::notEqual, {"A", "B", "C"}, 0},
      {"less, decimal", CCheck::decimal, CCheck::less, {"1", "3", "2"}, 3},
      {"less, rising", CCheck::decimal, CCheck::less, {"1", "2", "3"}, 0},
      {"one value", CCheck::decimal, CCheck::less, {"5"}, 0},
      {"empty values take no part", CCheck::decimal, CCheck::less, {"1", "", "2"}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    results_ = DResultList();
    values(c.values);
    const CCheckPointer* check = readCheck(record(c.type, c.op));
    ASSERT_NE(check, nullptr);
    EXPECT_EQ(run(*check, field("G", 1)), c.failsAt ? checkFails : checkHolds);
    const DResult* r = result("C1");
    ASSERT_NE(r, nullptr);
    if (!c.failsAt) {
      EXPECT_EQ(r->value(), 1);
      continue;
    }
    EXPECT_EQ(r->text(), message(kytmp::subfieldsCompare));
    ASSERT_EQ(r->fieldReference().RSLevel().numberOfElements(), 1u);
    // The result points at the right-hand value of the failing pair: for 1, 3, 2 the pair 3 and 2
    // fails, so occurrence 3 is named.
    EXPECT_EQ(r->fieldReference().RSLevel().elementAtPosition(1), c.failsAt);
  }
}

TEST_F(SubfieldComparisonTest, NoValuesHoldAtTheCallersReferenceAndNoConditionStopsIt) {
  values({});
  const CCheckPointer* check = readCheck(record(CCheck::decimal, CCheck::less, true));
  ASSERT_NE(check, nullptr);
  EXPECT_EQ(run(*check, field("G", 7)), checkHolds);
  // With no value read there is no occurrence to point at, so the caller's own reference is
  // recorded.
  EXPECT_EQ(result("C1")->fieldReference().position(), 7);
  values({"2", "1"});
  results_ = DResultList();
  // 2 is not less than 1, so the comparison really ran although condition N is false.
  EXPECT_EQ(run(*check, field("G", 7)), checkFails) << "no perform-only-when test";
}
