// Running checks: the perform-only-when condition, the list's stop at the first error, the
// reference a check reads for each condition source and level mode, the data it reads, related
// data and value lists over nested repeatable sequences, the part of a value, and excess data.
#include "CheckFixture.h"

#include <kytcheck/CheckMessages.h>

#include <thread>

namespace {

// Format numbers handed to the date kind. The tests below depend on the data "12" satisfying
// format hh and failing format zzz, so changing either value changes which conditions come out
// true.
constexpr int hh = 0;
constexpr int zzz = 3;

// Builds a check of the data handed to it rather than of data read from the message; no level is
// set, so the default one applies.
Common dataCheck(const std::string& id, int format) {
  Common c;
  c.id = id;
  c.source = CCheck::subfieldSource;
  c.kindOption = format; // not read by the date kind; keeps the records of two formats apart
  return c;
}

// The format travels twice: here as the integer the kind reads, and in c.kindOption through
// dataCheck. Callers pass the same constant to both, as in dateCheck(dataCheck("P", zzz), zzz).
RuleRecordBuilder dateCheck(const Common& c, int format) {
  return kindRecord("125", c).integer(format);
}

// A check that ends in error: it reads a related data item nobody collected.
RuleRecordBuilder failingCheck(const std::string& id) {
  // The id is a parameter because the error text carries it: failingCheck("B") ends with
  // relatedDataMissing and the inserts NOBODY and B, which tells a test which check failed. No
  // test may add an item called NOBODY to related_.
  Common c;
  c.id = id;
  c.source = CCheck::relatedDataSource;
  c.relatedId = "NOBODY";
  return dateCheck(c, hh);
}

// Adds nothing to the fixture; it gives these tests their own group name. GoogleTest builds a new
// fixture for each test, so related_, results_ and message_ start over between tests but carry
// over between the cases of one loop.
class CheckRunTest : public CheckTest {};

// Attaches a small check P and a condition to a subject S and runs S on "12". S itself uses hh and
// would hold on that data, so a recorded 0 comes from the condition and not from the subject.
TEST_F(CheckRunTest, PerformOnlyWhenDecidesWhetherTheCheckRuns) {
  struct Case {
    const char* name;
    std::vector<RuleRecordBuilder> performOnlyWhen;
    // Condition tokens in postfix order: the operand P comes first and "!" then negates it.
    std::vector<HString> condition;
    int outcome;
    // Value expected in the result recorded for S. -1 is not a value but marks the error row,
    // where the message is checked and S is still recorded with 0.
    int value;
  };
  // Has an id but no kind, so running it records no result under P. The condition P then counts as
  // false, and P followed by "!" as true.
  Common plain;
  plain.id = "P";
  // In the first row P would end in error if it ran, so the outcome checkHolds shows that an empty
  // condition leaves the attached checks alone. In the third row "12" fails zzz, P is false, S is
  // skipped and the outcome is checkFails with value 0.
  const Case cases[] = {
      {"empty condition: performed, its checks never run", {failingCheck("P")}, {}, checkHolds, 1},
      {"true condition", {dateCheck(dataCheck("P", hh), hh)}, {"P"}, checkHolds, 1},
      {"false condition skips", {dateCheck(dataCheck("P", zzz), zzz)}, {"P"}, checkFails, 0},
      {"error in a perform-only-when check", {failingCheck("P")}, {"P"}, checkError, -1},
      {"a check that recorded nothing is false", {commonRecord(plain)}, {"P"}, checkFails, 0},
      {"and its negation true", {commonRecord(plain)}, {"P", "!"}, checkHolds, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share results_. Without the reset, result("S") could find the entry of an earlier
    // case.
    results_ = DResultList();
    Common subject = dataCheck("S", hh);
    subject.performOnlyWhen = c.performOnlyWhen;
    subject.condition = c.condition;
    const CCheckPointer* check = readCheck(dateCheck(subject, hh));
    ASSERT_NE(check, nullptr);
    const KytAPIFieldReference caller = field("F", 5, {2});
    EXPECT_EQ(run(*check, caller, "12"), c.outcome);
    // P is evaluated for the condition alone; its result must not show up among the results the
    // caller gets.
    EXPECT_EQ(result("P"), nullptr) << "perform-only-when results reach the caller";
    if (c.value < 0) {
      // The message names P, the check that failed inside the condition, and not the subject S.
      EXPECT_EQ(error_, message(kytmp::relatedDataMissing, {"NOBODY", "P"}));
      ASSERT_NE(result("S"), nullptr);
      EXPECT_EQ(result("S")->value(), 0);
      continue;
    }
    ASSERT_NE(result("S"), nullptr);
    EXPECT_EQ(result("S")->value(), c.value);
    EXPECT_EQ(result("S")->text(), HString());
    EXPECT_EQ(result("S")->fieldReference().name(), HString("F"));
  }
}

TEST_F(CheckRunTest, ListStopsAtTheFirstError) {
  // A and C both hold on "12". If the list went on after B's error, C would have a result, so its
  // absence proves the stop.
  CCheckList* list = readList(checkListRecord(
      {dateCheck(dataCheck("A", hh), hh), failingCheck("B"), dateCheck(dataCheck("C", hh), hh)}));
  ASSERT_NE(list, nullptr);
  int position = 1;
  EXPECT_EQ(list->check("12", HString(), position, related_, 0, field("F", 1), context(), error_,
                        results_),
            0);
  ASSERT_NE(result("A"), nullptr);
  EXPECT_EQ(result("A")->value(), 1);
  // A check whose own read fails leaves no result at all. That differs from an error inside a
  // perform-only-when condition, after which the subject is recorded with 0.
  EXPECT_EQ(result("B"), nullptr);
  EXPECT_EQ(result("C"), nullptr);
  EXPECT_EQ(error_, message(kytmp::relatedDataMissing, {"NOBODY", "B"}));
}

struct ReferenceCase {
  const char* name;
  Common check;
  KytAPIFieldReference caller;
  // Maps "name#position" to the numbers of the repeatable sequences around that item, outermost
  // first: {"G#6", {10, 12}} puts G inside sequence 12, which lies inside 10.
  std::map<std::string, std::vector<int>> enclosing;
  int built; // 1 built, 0 absent, -1 misfit
  // For a misfit this is the name inserted in the error message; the expected values after it are
  // then not compared.
  const char* targetName;
  int targetPosition;
  // Expected occurrence numbers, one per level, outermost first.
  std::vector<int> levels;
  int option;
  int messageLevels;
};

// Addresses subfield 2 in data area 1 of G at position 6. As the table below shows, rsMode 0 keeps
// the caller's levels and needs the target in the same sequences; 1 goes rsUp levels up and
// appends the explicit ones; 2 takes the explicit levels alone; 3 keeps the caller's levels and
// appends ones for what lies deeper.
Common fieldCheck(int source, int rsMode, std::vector<int> explicitLevels = {}, int up = 0) {
  Common c;
  c.source = source;
  c.level = 1;
  c.fieldName = "G";
  c.fieldPosition = 6;
  c.dataArea = 1;
  c.subfield = "2";
  c.rsMode = rsMode;
  c.rsNumber = 12;
  // Derived from the list, so an empty list means no explicit levels were given.
  c.explicitRS = !explicitLevels.empty();
  c.explicitRSLevels = explicitLevels;
  c.rsUp = up;
  return c;
}

// A check of the caller's own item, or of a data area of it: the name and position stay.
Common sameItemCheck(int source, int level) {
  // No field name is set, so the target comes from the caller. Level 0 stands for the caller's own
  // item and level 2 for a data area of its field.
  Common c;
  c.source = source;
  c.level = level;
  c.dataArea = 2;
  c.subfield = "3";
  return c;
}

// Counts occurrences of a sequence, so G from fieldCheck plays no part in the target. Modes 0 and
// 2 count sequence 12, the rsNumber set there. Mode 1 takes the innermost sequence around the
// caller: for F in occurrence 2 of sequence 10 the target is rs 10 with no levels, as the caller's
// 2 is what gets counted.
Common rsCount(int rsMode, std::vector<int> explicitLevels = {}, int up = 0) {
  Common c = fieldCheck(CCheck::occurrencesInRS, rsMode, explicitLevels, up);
  return c;
}

// The modes act on message levels as rsMode does on sequences. With a caller two messages deep,
// mode 1 and up 1 leave one level, while up 3 leads outside the message and makes the target
// absent. Mode 1 with one explicit level turns one level into two; mode 2 replaces two levels by
// the single explicit one.
Common messageAttribute(int source, int mode, int up,
                        std::vector<std::pair<int, std::vector<int>>> levels = {}) {
  Common c;
  c.source = source;
  c.messageMode = mode;
  c.messageUp = up;
  c.explicitMessage = !levels.empty();
  c.explicitMessageLevels = levels;
  return c;
}

KytAPIFieldReference at(const HString& name, int position, const std::vector<int>& levels,
                        int messageLevels = 0) {
  return fieldAt(name, position, levels, messageLevels);
}

// Each row gives a caller's position, the sequences around the items and a check, and expects the
// reference the check would read. No data is read here.
TEST_F(CheckRunTest, ReferenceToReadFollowsSourceLevelAndModes) {
  // The usual caller: field F at position 5, in occurrence 2 of sequence 10. The maps that follow
  // differ in where G lies relative to it.
  const KytAPIFieldReference inRS10 = at("F", 5, {2});
  const std::map<std::string, std::vector<int>> same{{"F#5", {10}}, {"G#6", {10}}};
  const std::map<std::string, std::vector<int>> other{{"F#5", {10}}, {"G#6", {11}}};
  // G lies one sequence deeper than F. Mode 1 with {3} gives {2, 3}, which fits the two levels;
  // with {3, 4} it would give three levels for a target two deep, a misfit.
  const std::map<std::string, std::vector<int>> deeper{{"F#5", {10}}, {"G#6", {10, 12}}};
  // G has no entry here, which places it outside every repeatable sequence. One level up turns the
  // caller's {2} into {} and fits.
  const std::map<std::string, std::vector<int>> outside{{"F#5", {10}}};
  const std::map<std::string, std::vector<int>> rs12{{"F#5", {10}}, {"rs#12", {10}}};
  // A caller named rs counts as standing inside its own sequence: at rs 12 the path is 10, 12, so
  // G in 10 alone is a misfit. At end-rs 12 the path is 10 again and G fits with {2}. A check of
  // the caller's own item needs no entry in the index, as the row with the empty map shows, and
  // keeps the caller's levels at any depth.
  const ReferenceCase cases[] = {
      {"same repeatable sequence", fieldCheck(5, 0), inRS10, same, 1, "G", 6, {2}, 0, 0},
      {"option of the field", fieldCheck(6, 0), inRS10, same, 1, "G", 6, {2}, 1, 0},
      {"another repeatable sequence is a misfit",
       fieldCheck(5, 0),
       inRS10,
       other,
       -1,
       "G",
       0,
       {},
       0,
       0},
      {"a deeper one without levels is a misfit",
       fieldCheck(5, 0),
       inRS10,
       deeper,
       -1,
       "G",
       0,
       {},
       0,
       0},
      {"explicit levels go deeper", fieldCheck(5, 1, {3}), inRS10, deeper, 1, "G", 6, {2, 3}, 0, 0},
      {"explicit levels too few", fieldCheck(5, 1, {3, 4}), inRS10, deeper, -1, "G", 0, {}, 0, 0},
      {"one level up", fieldCheck(5, 1, {}, 1), inRS10, outside, 1, "G", 6, {}, 0, 0},
      {"up beyond the target", fieldCheck(5, 1, {}, 1), inRS10, same, -1, "G", 0, {}, 0, 0},
      {"levels copied", fieldCheck(5, 2, {4, 1}), inRS10, deeper, 1, "G", 6, {4, 1}, 0, 0},
      {"levels copied, wrong depth", fieldCheck(5, 2, {4}), inRS10, deeper, -1, "G", 0, {}, 0, 0},
      {"every occurrence below", fieldCheck(5, 3), inRS10, deeper, 1, "G", 6, {2, 1, 1}, 0, 0},
      {"every occurrence needs a deeper target",
       fieldCheck(5, 3),
       inRS10,
       same,
       -1,
       "G",
       0,
       {},
       0,
       0},
      {"occurrences counted where the caller is",
       rsCount(0),
       at("rs", 12, {2, 3}),
       rs12,
       1,
       "rs",
       12,
       {2},
       0,
       0},
      {"occurrences of a numbered sequence", rsCount(2, {2}), inRS10, rs12, 1, "rs", 12, {2}, 0, 0},
      {"occurrences of the innermost one",
       rsCount(1, {}, 0),
       at("F", 5, {2}),
       {{"F#5", {10}}, {"rs#10", {}}},
       1,
       "rs",
       10,
       {},
       0,
       0},
      {"end-rs does not count as a level",
       fieldCheck(5, 0),
       at("end-rs", 12, {2}),
       {{"rs#12", {10}}, {"G#6", {10}}},
       1,
       "G",
       6,
       {2},
       0,
       0},
      {"rs does",
       fieldCheck(5, 0),
       at("rs", 12, {2}),
       {{"rs#12", {10}}, {"G#6", {10}}},
       -1,
       "G",
       0,
       {},
       0,
       0},
      {"the caller's own subfield, at any depth",
       sameItemCheck(CCheck::subfieldSource, 0),
       at("F", 5, {2, 4}),
       {{"F#5", {10, 11}}},
       1,
       "F",
       5,
       {2, 4},
       0,
       0},
      {"a data area of the caller's field",
       sameItemCheck(CCheck::dataAreaPresent, 2),
       inRS10,
       same,
       1,
       "F",
       5,
       {2},
       0,
       0},
      {"the caller's own item, not in the index",
       sameItemCheck(CCheck::subfieldSource, 0),
       at("F", 5, {2}),
       {},
       1,
       "F",
       5,
       {2},
       0,
       0},
      {"the caller's own repeatable sequence",
       sameItemCheck(CCheck::subfieldSource, 0),
       at("rs", 12, {2, 3}),
       rs12,
       1,
       "rs",
       12,
       {2, 3},
       0,
       0},
      {"the end of the caller's repeatable sequence is a misfit",
       sameItemCheck(CCheck::subfieldSource, 0),
       at("end-rs", 12, {2}),
       rs12,
       -1,
       "rs",
       0,
       {},
       0,
       0},
      {"message present, one level up",
       messageAttribute(0, 1, 1),
       at("F", 5, {2}, 2),
       {},
       1,
       "message",
       0,
       {2},
       0,
       1},
      {"message type outside the message",
       messageAttribute(1, 1, 3),
       at("F", 5, {}, 2),
       {},
       0,
       "message",
       0,
       {},
       0,
       0},
      {"version with explicit levels",
       messageAttribute(2, 1, 0, {{4, {1}}}),
       at("F", 5, {}, 1),
       {},
       1,
       "version",
       0,
       {},
       0,
       2},
      {"release with its own levels",
       messageAttribute(3, 2, 0, {{4, {1}}}),
       at("F", 5, {}, 2),
       {},
       1,
       "release",
       0,
       {},
       0,
       1},
      {"category", messageAttribute(17, 0, 0), at("F", 5, {}, 1), {}, 1, "category", 0, {}, 0, 1},
      {"network buffer", messageAttribute(11, 0, 0), at("F", 5, {2}), {}, 1, "", 0, {2}, 0, 0},
      {"user record variable",
       messageAttribute(20, 0, 0),
       at("F", 5, {2}),
       {},
       1,
       "",
       0,
       {2},
       0,
       0},
  };
  for (const ReferenceCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Replaces the whole map, so that entries of the previous case cannot make a target fit.
    message_.enclosing = c.enclosing;
    const CCheckPointer* pointer = readCheck(commonRecord(c.check));
    ASSERT_NE(pointer, nullptr);
    // The call receives the caller's position and overwrites it with the target, so it works on a
    // copy of the constant case.
    KytAPIFieldReference reference(c.caller);
    HString error;
    int absent = 0;
    const int built =
        pointer->checkBase()->getReferenceToRead(context(), related_, reference, error, absent);
    // Both a misfit and an absent target return 0. The absent flag separates them: 0 with an error
    // text for a misfit, 1 for a target that simply is not there.
    if (c.built < 0) {
      EXPECT_EQ(built, 0);
      EXPECT_EQ(absent, 0);
      EXPECT_EQ(error, message(kytmp::referenceMisfit, {c.targetName}));
      continue;
    }
    EXPECT_EQ(built, c.built) << error;
    EXPECT_EQ(absent, c.built ? 0 : 1);
    if (!c.built) continue;
    EXPECT_EQ(reference.name(), HString(c.targetName));
    EXPECT_EQ(reference.position(), c.targetPosition);
    EXPECT_EQ(std::vector<int>(reference.RSLevel().begin(), reference.RSLevel().end()), c.levels);
    EXPECT_EQ(reference.option(), c.option);
    EXPECT_EQ(int(reference.messageLevel().numberOfElements()), c.messageLevels);
  }
}

TEST_F(CheckRunTest, PlainChecksRecordNothingAndNeverStopTheList) {
  Common plain;
  plain.id = "P";
  plain.source = CCheck::relatedDataSource; // would fail if it read anything
  plain.relatedId = "NOBODY";
  // A stands after P, so its result shows that the list went past the plain check. The same source
  // under a date kind, as in failingCheck, would have ended the list with an error.
  CCheckList* list =
      readList(checkListRecord({commonRecord(plain), dateCheck(dataCheck("A", hh), hh)}));
  ASSERT_NE(list, nullptr);
  int position = 1;
  EXPECT_EQ(list->check("12", HString(), position, related_, 0, field("F", 1), context(), error_,
                        results_),
            1);
  EXPECT_EQ(result("P"), nullptr);
  ASSERT_NE(result("A"), nullptr);
  EXPECT_TRUE(error_.isEmpty());
}

// The message a check reads is the one its context names: two messages checked at once, each
// through its own access, never see each other's data.
TEST_F(CheckRunTest, EachContextReadsItsOwnMessage) {
  // One check object serves both threads. The test would fail if getData kept the message or the
  // value in the check between calls.
  const CCheckPointer* readField = readCheck(commonRecord(fieldCheck(5, 0)));
  ASSERT_NE(readField, nullptr);
  ScriptedMessage first;
  ScriptedMessage second;
  // G lies in no repeatable sequence and the caller is G itself without levels, so mode 0 finds a
  // fit.
  for (ScriptedMessage* m : {&first, &second}) m->enclosing = {{"G#6", {}}};
  first.values["G#6/1/2@^0"] = "FIRST";
  second.values["G#6/1/2@^0"] = "SECOND";
  // Value, error, related data and position are local to each round, so the threads share nothing
  // but the check.
  auto readMany = [readField](ScriptedMessage& access, int& mismatches) {
    for (int i = 0; i < 200; ++i) {
      HString value;
      HString error;
      DRelatedDataList related;
      int position = 1;
      if (readField->getData(value, {"", "", position, related, 0, {access}, error},
                             field("G", 6)) != checkHolds ||
          value != access.values["G#6/1/2@^0"])
        ++mismatches;
    }
  };
  int firstMismatches = 0;
  int secondMismatches = 0;
  std::thread other([&] { readMany(second, secondMismatches); });
  readMany(first, firstMismatches);
  // The join must come before the counters are read: secondMismatches is a plain int written by
  // the other thread.
  other.join();
  EXPECT_EQ(firstMismatches, 0);
  EXPECT_EQ(secondMismatches, 0);
  // One read per call: 200 rounds must leave exactly 200 entries in each message.
  EXPECT_EQ(first.reads.size(), 200u);
  EXPECT_EQ(second.reads.size(), 200u);
  EXPECT_TRUE(message_.reads.empty()) << "the fixture's own message was not asked";
}

// Without a message behind the access there is no data to read, no processing object and no
// cross-field rule.
TEST_F(CheckRunTest, WithoutAMessageEveryAccessFails) {
  // Swaps the access that context() hands out for the rest of this test.
  access_ = &CheckMessageAccess::none();
  const CCheckPointer* readField = readCheck(commonRecord(fieldCheck(5, 0)));
  HString value;
  HString error;
  int position = 1;
  EXPECT_EQ(
      readField->getData(value, {"", "", position, related_, 0, context(), error}, field("G", 6)),
      checkError);
  // The first insert is the code of the failed access: 1 without a message, where the scripted
  // failures further down give 7. Field, data area and subfield follow.
  EXPECT_EQ(error, message(kytmp::messageAccessFailed, {"1", "G", "1", "2"}));

  Common queue;
  queue.id = "Q";
  queue.source = CCheck::queueFunctionRelated;
  // A missing processing object makes the queue check fail with a recorded text, while the missing
  // cross-field rule below is an error and records no result.
  EXPECT_EQ(run(*readCheck(kindRecord("141", queue).text("Create")), field("F", 1)), checkFails);
  EXPECT_EQ(result("Q")->text(), message(kytmp::queueDataMissing, {"Create"}));

  EXPECT_EQ(
      run(*readCheck(kindRecord("139", dataCheck("X", 0)).integer(77).lines({})), field("F", 1)),
      checkError);
  EXPECT_EQ(error_, message(kytmp::unknownCrossFieldRule, {"77"}));
  EXPECT_EQ(result("X"), nullptr);
}

TEST_F(CheckRunTest, RelatedDataSourceTakesTheItemsReference) {
  Common c;
  c.source = CCheck::relatedDataSource;
  c.relatedId = "R";
  const CCheck* check = readCheck(commonRecord(c))->checkBase();
  KytAPIFieldReference reference = field("F", 1);
  HString error;
  int absent = 0;
  EXPECT_EQ(check->getReferenceToRead(context(), related_, reference, error, absent), 0);
  // A missing related item is an error, not an absent target, so the flag stays 0.
  EXPECT_EQ(absent, 0);
  // No id was set on c, so the text shows the default id C1.
  EXPECT_EQ(error, message(kytmp::relatedDataMissing, {"R", "C1"}));
  related_.add(DRelatedData("R", field("X", 9, {1, 2}), "value"));
  // The same call succeeds once the item exists and replaces the caller's position entirely: name
  // X with two levels instead of F with none.
  EXPECT_EQ(check->getReferenceToRead(context(), related_, reference, error, absent), 1);
  EXPECT_EQ(reference.name(), HString("X"));
  EXPECT_EQ(reference.RSLevel().numberOfElements(), 2u);
}

TEST_F(CheckRunTest, DataComesFromWhereTheSourceSays) {
  message_.enclosing = {{"F#5", {}}, {"G#6", {}}, {"rs#12", {}}};
  // Keys of the scripted message read name#position/data area/subfield, then @ and the occurrence
  // levels, each followed by a dot. With no levels nothing stands between @ and ^.
  message_.values["G#6/1/2@^0"] = "read";
  message_.counts["rs#12@^0"] = 3;
  message_.user = {{0, "U1"}, {1, "Ann"}, {2, "HQ"}};
  related_.add(DRelatedData("R", field("X", 1), "related"));
  struct Case {
    const char* name;
    Common check;
    const char* network;
    int position;
    int outcome;
    const char* value;
  };
  Common subfield = dataCheck("C1", 0);
  Common network;
  network.source = CCheck::networkBuffer;
  Common related;
  related.source = CCheck::relatedDataSource;
  related.relatedId = "R";
  Common user;
  user.source = CCheck::userRecordVariable;
  user.userSelector = 1;
  Common otherSelector = user;
  otherSelector.userSelector = 3;
  Common count = rsCount(2, {});
  count.explicitRS = false;
  // The caller is in no message level, so going one up leaves the message. For a count that is not
  // an error: the outcome holds and the value is "0".
  Common countOutside = messageAttribute(0, 1, 1);
  countOutside.source = CCheck::occurrencesInRS;
  countOutside.rsMode = 2;
  Common readField = fieldCheck(5, 0);
  const Case cases[] = {
      {"subfield at level 0 is the data handed over", subfield, "", 1, checkHolds, "data"},
      {"network text from the position", network, "ABCDEF", 3, checkHolds, "CDEF"},
      {"network text past its end reads nothing", network, "ABCDEF", 7, checkHolds, "kept"},
      {"related data", related, "", 1, checkHolds, "related"},
      {"user name", user, "", 1, checkHolds, "Ann"},
      {"another selector leaves the value", otherSelector, "", 1, checkHolds, "kept"},
      {"occurrence count", count, "", 1, checkHolds, "3"},
      {"occurrences outside the message", countOutside, "", 1, checkHolds, "0"},
      {"field data", readField, "", 1, checkHolds, "read"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CCheckPointer* pointer = readCheck(commonRecord(c.check));
    ASSERT_NE(pointer, nullptr);
    // A non-empty start value separates "nothing was written" from "an empty value was written".
    // Network text is read from a position counted from 1: position 3 of ABCDEF gives CDEF, and
    // position 7 lies past the end and leaves "kept".
    HString value("kept");
    HString error;
    int position = c.position;
    EXPECT_EQ(pointer->getData(value, {"data", c.network, position, related_, 0, context(), error},
                               field("F", 5)),
              c.outcome)
        << error;
    EXPECT_EQ(value, HString(c.value));
  }
  // The value for this key is still scripted; the entry in failing wins over it, so the read ends
  // in error.
  message_.failing.insert("G#6/1/2");
  HString value;
  HString error;
  int position = 1;
  EXPECT_EQ(readCheck(commonRecord(readField))
                ->getData(value, {"", "", position, related_, 0, context(), error}, field("F", 5)),
            checkError);
  EXPECT_EQ(error, message(kytmp::messageAccessFailed, {"7", "G", "1", "2"}));
}

TEST_F(CheckRunTest, PartOfTheValue) {
  struct Case {
    const char* name;
    bool fromEnd;
    int start;
    int end;
    const char* value;
    // Expected return of setStartEnd: 1 when both ends lie within the value, 0 otherwise. The
    // positions and inserts are delivered in both cases.
    int inside;
    int startAt;
    int endAt;
    const char* startText;
    const char* endText;
  };
  // Text standing for the last position in messages. Offsets from the end are appended to it, such
  // as "-2"; an offset of 0 appends nothing.
  const HString last = getLiteral(1001);
  // Positions count from 1 and include both ends. From the end they are subtracted from the
  // length: for ABCD, start 2 and end 1 become 4 - 2 = 2 and 4 - 1 = 3. Start 4 becomes 0, which
  // is outside. An end before the start still counts as inside.
  const Case cases[] = {
      {"inside", false, 2, 3, "ABCD", 1, 2, 3, "2", "3"},
      {"whole", false, 1, 4, "ABCD", 1, 1, 4, "1", "4"},
      {"start 0", false, 0, 2, "ABCD", 0, 0, 2, "0", "2"},
      {"end beyond", false, 2, 5, "ABCD", 0, 2, 5, "2", "5"},
      {"last character", true, 0, 0, "ABCD", 1, 4, 4, "", ""},
      {"from the end", true, 2, 1, "ABCD", 1, 2, 3, "-2", "-1"},
      {"from the end before the start", true, 4, 0, "ABCD", 0, 0, 4, "-4", ""},
      {"end before start is inside but empty", false, 3, 2, "ABCD", 1, 3, 2, "3", "2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Common common = dataCheck("C1", 0);
    common.part = 1;
    common.fromEnd = c.fromEnd;
    common.start = c.start;
    common.end = c.end;
    const CCheck* check = readCheck(commonRecord(common))->checkBase();
    // 0 is a legitimate result here, so -1 shows that the call really set the position.
    int start = -1;
    int end = -1;
    HSequence<HString> inserts;
    EXPECT_EQ(check->setStartEnd(c.value, start, end, inserts), c.inside);
    EXPECT_EQ(start, c.startAt);
    EXPECT_EQ(end, c.endAt);
    ASSERT_EQ(inserts.numberOfElements(), 2u);
    EXPECT_EQ(inserts.elementAtPosition(1),
              c.fromEnd ? HString(last.std() + c.startText) : HString(c.startText));
    EXPECT_EQ(inserts.elementAtPosition(2),
              c.fromEnd ? HString(last.std() + c.endText) : HString(c.endText));
  }
  EXPECT_EQ(CCheck::partOf("ABCD", 3, 2), HString());
  // partOf does not refuse a range past the end but fills it with blanks, so the result has end -
  // start + 1 characters: positions 2 to 4 of AB give B and two blanks.
  EXPECT_EQ(CCheck::partOf("AB", 2, 4), HString("B  "));
  const struct {
    int start;
    int end;
    const char* part;
  } parts[] = {{2, 3, "BC"}, {3, 4, "CD"}, {1, 4, "ABCD"}, {4, 5, "D "}, {5, 6, "  "}};
  for (const auto& p : parts)
    EXPECT_EQ(CCheck::partOf("ABCD", p.start, p.end), HString(p.part)) << p.start << ".." << p.end;
}

TEST_F(CheckRunTest, ExcessData) {
  const CCheck* check = readCheck(commonRecord(Common()))->checkBase();
  struct Case {
    const char* value;
    int length;
    int expected;
  };
  // 0 means the value has exactly the given length, 1 that something other than white space stands
  // beyond it, 2 that it is too short or has nothing but white space beyond it. "A B" with length
  // 2 gives 1, because the B is the third character; the blank before it lies within the length.
  const Case cases[] = {
      {"AB", 2, 0},   {"AB  ", 2, 2}, {"ABC", 2, 1}, {"A", 2, 2},   {"AB\t\r\n", 2, 2},
      {"ABC ", 2, 1}, {"", 0, 0},     {" ", 0, 2},   {"A B", 2, 1}, {"AB\v\f", 2, 2},
  };
  for (const Case& c : cases)
    EXPECT_EQ(check->checkExcessData(c.value, c.length), c.expected) << c.value;
}

TEST_F(CheckRunTest, RelatedDataOfPlainChecks) {
  message_.enclosing = {{"F#5", {}}, {"G#6", {}}};
  message_.values["G#6/1/2@^0"] = "HELLO";
  Common whole = fieldCheck(CCheck::subfieldSource, 0);
  whole.id = "W";
  Common part = whole;
  part.id = "P";
  part.part = 1;
  part.start = 2;
  part.end = 3;
  // Start 0 lies outside the value. The item O is still added, with an empty value, and the list
  // goes on.
  Common outside = part;
  outside.id = "O";
  outside.start = 0;
  Common absent = fieldCheck(CCheck::subfieldSource, 2, {});
  absent.id = "A";
  absent.messageMode = 1;
  absent.messageUp = 1;
  message_.enclosing["G#6"] = {};
  CCheckList* list =
      readList(checkListRecord({commonRecord(whole), commonRecord(part), commonRecord(outside)}));
  ASSERT_NE(list, nullptr);
  HString error;
  EXPECT_EQ(list->getRelatedData("", related_, field("F", 5), context(), error), 1) << error;
  EXPECT_EQ(related_.elementWithKey("W").value(), HString("HELLO"));
  // The item remembers where its value was read, field G, and not the caller F.
  EXPECT_EQ(related_.elementWithKey("W").fieldReference().name(), HString("G"));
  // Positions 2 to 3 of HELLO.
  EXPECT_EQ(related_.elementWithKey("P").value(), HString("EL"));
  EXPECT_EQ(related_.elementWithKey("O").value(), HString());

  // A kind other than a plain check fails at its place; the items before it stay.
  Common after = whole;
  after.id = "Z";
  CCheckList* mixed =
      readList(checkListRecord({commonRecord(after), dateCheck(dataCheck("D", 0), 0)}));
  // The return value 0 does not undo anything: Z, added before the date check was reached, stays
  // in related_.
  EXPECT_EQ(mixed->getRelatedData("", related_, field("F", 5), context(), error), 0);
  EXPECT_TRUE(related_.containsElementWithKey("Z"));
  EXPECT_FALSE(related_.containsElementWithKey("D"));
}

TEST_F(CheckRunTest, ValueListsWalkEveryOccurrenceBelow) {
  message_.enclosing = {{"F#5", {10}}, {"V#8", {10, 12}}};
  // Three occurrences of sequence 12 inside occurrence 2 of 10, so the walk visits 2.1, 2.2 and
  // 2.3. Occurrence 2.2 has a sign but no value.
  message_.counts["rs#12@2.^0"] = 3;
  message_.values["V#8/1/2@2.1.^0"] = "A";
  message_.values["V#8/1/2@2.3.^0"] = "C";
  message_.values["V#8/1/S@2.1.^0"] = "D";
  message_.values["V#8/1/S@2.2.^0"] = "d";
  Common check = fieldCheck(CCheck::subfieldSource, 3);
  check.fieldName = "V";
  check.fieldPosition = 8;
  check.sign = 1;
  check.signSubfield = "S";
  check.negativeSign = "D";
  CCheckList* list = readList(checkListRecord({commonRecord(check)}));
  ASSERT_NE(list, nullptr);
  HSequence<HString> values;
  KytAPIFieldReferenceList references;
  HString error;
  EXPECT_EQ(list->getSubfieldListData(values, references, field("F", 5, {2}), context(), error), 1)
      << error;
  ASSERT_EQ(values.numberOfElements(), 2u);
  EXPECT_EQ(values.elementAtPosition(1), HString("A"));
  EXPECT_EQ(values.elementAtPosition(2), HString("C"));
  // The second value keeps its true occurrence, {2, 3}; the skipped 2.2 does not shift the
  // numbering.
  const HSequence<int>& levels = references.elementAtPosition(2).RSLevel();
  EXPECT_EQ(std::vector<int>(levels.begin(), levels.end()), (std::vector<int>{2, 3}));

  HSequence<HString> signedValues;
  HSequence<int> signs;
  EXPECT_EQ(
      list->getSubfieldListDataAndSign(signedValues, signs, field("F", 5, {2}), context(), error),
      1)
      << error;
  // Unlike the plain list, the signed one keeps 2.2 with an empty value, so values and signs stay
  // in step.
  ASSERT_EQ(signedValues.numberOfElements(), 3u);
  EXPECT_EQ(signedValues.elementAtPosition(2), HString());
  // 0 marks the negative sign. Occurrence 1 has "D" and gives 0; "d" in occurrence 2 does not
  // match, as case counts, and gives 1; occurrence 3 has no sign and also gives 1.
  EXPECT_EQ(std::vector<int>(signs.begin(), signs.end()), (std::vector<int>{0, 1, 1}));

  // A failing read ends the walk with its message.
  message_.failing.insert("V#8/1/2");
  values.removeAll();
  EXPECT_EQ(list->getSubfieldListData(values, references, field("F", 5, {2}), context(), error), 0);
  EXPECT_EQ(error, message(kytmp::messageAccessFailed, {"7", "V", "1", "2"}));
}

} // namespace
