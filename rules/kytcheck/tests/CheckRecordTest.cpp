// Reading check lists: the common record with each of its conditional fields, the factory over
// the 24 record codes, shared elements, and the records of the kinds built here.
#include "CheckFixture.h"
#include "CodeWordFixture.h"

#include <kytprim/DataStringExpression.h>

#include <kytcheck/CheckPointer.h>

#include <kytprim/ExpressionList.h>
#include <kytprim/IntegerList.h>
#include <kytprim/MessageLevel.h>
#include <kytprim/RecordRegistry.h>

namespace {

// A missing list and an empty one both give an empty vector, so a caller that cares about the
// difference must test the pointer as well. Positions in the list start at 1.
std::vector<int> values(const CIntegerList* list) {
  std::vector<int> v;
  if (list)
    for (int i = 1; i <= list->count(); ++i) v.push_back(list->elementAtPosition(i).get());
  return v;
}

// Every field set, so that a field the source does not carry shows when it is read anyway.
Common full(int source, int level) {
  Common c;
  c.source = source;
  c.level = level;
  c.fieldName = "32A";
  c.fieldPosition = 7;
  c.dataArea = 2;
  c.subfield = "3";
  c.rsNumber = 4;
  c.rsUp = 1;
  c.part = 1;
  c.kindOption = 5;
  c.fromEnd = true;
  c.start = 2;
  c.end = 1;
  c.relatedId = "R1";
  c.userSelector = 2;
  return c;
}

class CheckRecordTest : public CheckTest {};

TEST_F(CheckRecordTest, CommonRecordReadsTheFieldsItsSourceAndModesCallFor) {
  struct Case {
    const char* name;
    Common record;
    // Each flag tells whether a group of fields is expected to be read. Where it is 0 the getters
    // must give their empty defaults, even though full() set a value for the field.
    bool level, fieldName, dataArea, subfield, rs, messageMode, part, related;
  };
  std::vector<Case> cases;
  cases.push_back(
      {"mapping direction carries no reference fields", full(10, 1), 0, 0, 0, 0, 0, 0, 0, 0});
  // The reference level decides how much is read for a field source: level 1 takes the name, data
  // area, subfield and sequence, level 2 drops the name and the sequence, and level 3 leaves only
  // the subfield. Source 9 at level 0 reads none of them but does read the part fields.
  cases.push_back({"field present, level 1", full(5, 1), 1, 1, 1, 1, 1, 0, 0, 0});
  cases.push_back({"data area present, level 2", full(7, 2), 1, 0, 1, 1, 0, 0, 0, 0});
  cases.push_back({"subfield present, level 3", full(8, 3), 1, 0, 0, 1, 0, 0, 0, 0});
  cases.push_back({"subfield, level 0, with a part", full(9, 0), 1, 0, 0, 0, 0, 0, 1, 0});
  cases.push_back({"occurrences in a repeatable sequence", full(4, 0), 0, 0, 0, 0, 1, 0, 0, 0});
  cases.push_back({"sequence present", full(14, 0), 0, 0, 0, 0, 1, 0, 0, 0});
  cases.push_back({"message type", full(1, 0), 0, 0, 0, 0, 0, 1, 1, 0});
  cases.push_back({"message present has no part", full(0, 0), 0, 0, 0, 0, 0, 1, 0, 0});
  cases.push_back({"category", full(17, 0), 0, 0, 0, 0, 0, 1, 1, 0});
  cases.push_back({"network buffer", full(11, 1), 0, 0, 0, 0, 0, 0, 1, 0});
  cases.push_back({"related data", full(12, 1), 0, 0, 0, 0, 0, 0, 1, 1});
  cases.push_back({"user record variable", full(20, 1), 0, 0, 0, 0, 0, 0, 1, 0});
  cases.push_back({"queue function related", full(18, 1), 0, 0, 0, 0, 0, 0, 0, 0});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CCheckPointer* pointer = readCheck(commonRecord(c.record));
    ASSERT_NE(pointer, nullptr);
    EXPECT_EQ(pointer->kind(), checkBaseKind);
    const CCheck* check = pointer->checkBase();
    ASSERT_NE(check, nullptr);
    EXPECT_EQ(check->id(), HString("C1"));
    EXPECT_EQ(check->conditionSource(), c.record.source);
    // Sources such as 10, 11 and 12 are built with level 1 but do not carry a level, so 0 is
    // expected for them.
    EXPECT_EQ(check->referenceLevel(), c.level ? c.record.level : 0);
    EXPECT_EQ(check->fieldName(), HString(c.fieldName ? "32A" : ""));
    // fieldName() gives an empty string when no name was read; the pointer is what tells "not
    // read" from an empty name.
    EXPECT_EQ(check->fieldNamePointer() != nullptr, c.fieldName);
    EXPECT_EQ(check->fieldPosition(), c.fieldName ? 7 : 0);
    EXPECT_EQ(check->dataArea(), c.dataArea ? 2 : 0);
    EXPECT_EQ(check->subfield(), HString(c.subfield ? "3" : ""));
    EXPECT_EQ(check->RSNumber(), c.rs ? 4 : 0);
    EXPECT_EQ(check->RSLevelsUp(), c.rs ? 1 : 0);
    EXPECT_EQ(check->messageLevelMode(), 0);
    EXPECT_EQ(check->partSelection(), c.part ? 1 : 0);
    // The part fields come as one group: part selection, kind option, direction, start and end are
    // either all read or all left at 0.
    EXPECT_EQ(check->kindOption(), c.part ? 5 : 0);
    EXPECT_EQ(check->fromTheEnd(), c.part ? 1 : 0);
    EXPECT_EQ(check->start(), c.part ? 2 : 0);
    EXPECT_EQ(check->end(), c.part ? 1 : 0);
    EXPECT_EQ(check->relatedId(), HString(c.related ? "R1" : ""));
    // Expected for all sources, including 10 and 18, which read none of the groups above.
    EXPECT_EQ(check->userVariableSelector(), 2);
    // Always there, even when empty.
    ASSERT_NE(check->performOnlyWhenList(), nullptr);
    ASSERT_NE(check->performOnlyWhenExpressionList(), nullptr);
    EXPECT_EQ(check->performOnlyWhenExpressionList()->count(), 0);
  }
}

TEST_F(CheckRecordTest, ExplicitLevelsAndSignAreReadWhenTheirModesAskForThem) {
  struct Case {
    const char* name;
    Common record;
    std::vector<int> rsLevels;
    int messageLevels;
    int messageUp;
  };
  // In mode 1 a flag decides whether a list of levels follows; in mode 2 the list is read without
  // the flag. That is why upOnly, which has the level 9 but not the flag, must end up with no list
  // at all.
  Common explicitRS = full(5, 1);
  explicitRS.rsMode = 1;
  explicitRS.explicitRS = true;
  explicitRS.explicitRSLevels = {2, 3};
  Common upOnly = full(5, 1);
  upOnly.rsMode = 1;
  upOnly.explicitRSLevels = {9};
  Common copied = full(4, 0);
  copied.rsMode = 2;
  copied.explicitRSLevels = {1};
  copied.messageMode = 2;
  // Two message levels, the second without sequence levels of its own, so an empty inner list has
  // to be read correctly too.
  copied.explicitMessageLevels = {{2, {1, 4}}, {3, {}}};
  Common messagesUp = full(1, 0);
  messagesUp.messageMode = 1;
  messagesUp.messageUp = 2;
  Common explicitMessages = full(17, 0);
  explicitMessages.messageMode = 1;
  explicitMessages.explicitMessage = true;
  // The 5 must not come through: once explicit message levels are given, the count of levels up is
  // expected to be 0.
  explicitMessages.messageUp = 5;
  explicitMessages.explicitMessageLevels = {{6, {2}}};
  const Case cases[] = {
      {"mode 1 with explicit levels", explicitRS, {2, 3}, 0, 0},
      {"mode 1 going up has no list", upOnly, {}, 0, 0},
      {"mode 2 copies levels and reads message levels", copied, {1}, 2, 0},
      {"message levels up", messagesUp, {}, 0, 2},
      {"explicit message levels have no count up", explicitMessages, {}, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CCheckPointer* pointer = readCheck(commonRecord(c.record));
    ASSERT_NE(pointer, nullptr);
    const CCheck* check = pointer->checkBase();
    EXPECT_EQ(check->RSLevelMode(), c.record.rsMode);
    // Tests the pointer itself, because values() would not tell a missing list from an empty one.
    EXPECT_EQ(check->explicitRSLevel() != nullptr, !c.rsLevels.empty());
    EXPECT_EQ(values(check->explicitRSLevel()), c.rsLevels);
    EXPECT_EQ(check->messageLevelMode(), c.record.messageMode);
    EXPECT_EQ(check->messageLevelsUp(), c.messageUp);
    const CMessageLevelList* levels = check->explicitMessageLevel();
    EXPECT_EQ(levels ? levels->count() : 0, c.messageLevels);
  }
  // The sign subfield and the negative sign are set together with sign flag 1. The user selector
  // is checked again afterwards, to show that these extra fields did not disturb it.
  Common signed_ = full(9, 0);
  signed_.sign = 1;
  signed_.signSubfield = "4";
  signed_.negativeSign = "D";
  const CCheck* check = readCheck(commonRecord(signed_))->checkBase();
  EXPECT_EQ(check->signFlag(), 1);
  EXPECT_EQ(check->sumOfSignSubfield(), HString("4"));
  EXPECT_EQ(check->sumOfSignNegativeSign(), HString("D"));
  EXPECT_EQ(check->userVariableSelector(), 2);
}

TEST_F(CheckRecordTest, EveryRecordCodeMakesItsKind) {
  struct Case {
    const char* code;
    int kind;
    // The lambdas return the typed pointer, which converts to true when it is not null. A kind
    // number that fits but an object of another class behind it would show here.
    std::function<bool(const CCheckPointer&)> typed;
    // The kind's own fields behind the common record.
    RuleRecordBuilder own;
  };
  // The order matters: the checks after the loop fetch elements by fixed position, for instance 2
  // for record 122 and 24 for record 144. A new entry in the middle shifts those positions, and
  // the count of 24 has to change with it.
  const Case cases[] = {
      {"121", checkBaseKind, [](const CCheckPointer& p) { return p.checkBase(); }, {}},
      {"122", checkAmountKind, [](const CCheckPointer& p) { return p.checkAmount(); },
       RuleRecordBuilder().raw("2").integer(15).boolean(true).integer(2).text("CUR")},
      {"123", checkCharacterSetKind, [](const CCheckPointer& p) { return p.checkCharacterSet(); },
       RuleRecordBuilder().text("DIGITS").boolean(true).shared(integerList({3, 5}))},
      {"124", checkCodeWordKind, [](const CCheckPointer& p) { return p.checkCodeWord(); },
       RuleRecordBuilder().text("CODES").text("T")},
      {"125", checkDateTimeKind, [](const CCheckPointer& p) { return p.checkDateTime(); },
       RuleRecordBuilder().integer(20)},
      {"133", checkEmptyKind, [](const CCheckPointer& p) { return p.checkEmpty(); }, {}},
      {"126", checkLengthKind, [](const CCheckPointer& p) { return p.checkLength(); },
       RuleRecordBuilder().boolean(false).integer(1).integer(3)},
      {"127", checkLiteralKind, [](const CCheckPointer& p) { return p.checkLiteral(); },
       RuleRecordBuilder().integer(0).text("ABC").shared(
           RuleRecordBuilder("595").integer(1).code("594").integer(0).text("ABC"))},
      {"128", checkMappingDirectionKind,
       [](const CCheckPointer& p) { return p.checkMappingDirection(); },
       RuleRecordBuilder().boolean(true)},
      {"129", checkOptionKind, [](const CCheckPointer& p) { return p.checkOption(); },
       RuleRecordBuilder().text("ABDK")},
      {"130", checkPresentKind, [](const CCheckPointer& p) { return p.checkPresent(); },
       RuleRecordBuilder().boolean(true)},
      {"134", checkRangeKind, [](const CCheckPointer& p) { return p.checkRange(); },
       RuleRecordBuilder().raw("2").text("1").text("12")},
      {"136", checkSumOfKind, [](const CCheckPointer& p) { return p.checkSumOf(); },
       RuleRecordBuilder().shared(checkListRecord({})).integer(2).integer(1).text("S").text("N")},
      {"131",
       checkSWIFTCurrencyKind,
       [](const CCheckPointer& p) { return p.checkSWIFTCurrency(); },
       {}},
      {"140", checkTrueKind, [](const CCheckPointer& p) { return p.checkTrue(); }, {}},
      {"132", checkUserKind, [](const CCheckPointer& p) { return p.checkUser(); },
       RuleRecordBuilder().integer(7).lines({"c"})},
      {"135",
       checkNumberOfOccurrencesKind,
       [](const CCheckPointer& p) { return p.checkNumberOfOccurrences(); },
       RuleRecordBuilder().raw("4").text("3").shared(
           RuleRecordBuilder("595").integer(1).code("594").integer(0).text("3"))},
      {"137",
       checkSubfieldComparisonKind,
       [](const CCheckPointer& p) { return p.checkSubfieldComparison(); },
       RuleRecordBuilder().shared(checkListRecord({})).integer(2).integer(1)},
      {"138",
       checkFieldPresentInNumberOfOccurrencesKind,
       [](const CCheckPointer& p) { return p.checkFieldPresentInNumberOfOccurrences(); },
       RuleRecordBuilder().raw("3").text("2").shared(
           RuleRecordBuilder("595").integer(1).code("594").integer(0).text("2"))},
      {"139", checkCrossFieldUserKind,
       [](const CCheckPointer& p) { return p.checkCrossFieldUser(); },
       RuleRecordBuilder().integer(42).lines({"a", "b"})},
      {"141", checkQueueFunctionRelatedDataKind,
       [](const CCheckPointer& p) { return p.checkQueueFunctionRelatedData(); },
       RuleRecordBuilder().text("Q")},
      {"142", checkEnvironmentVariableKind,
       [](const CCheckPointer& p) { return p.checkEnvironmentVariable(); },
       RuleRecordBuilder().text("KYT_TEST").text("YES")},
      {"143", checkPlatformKind, [](const CCheckPointer& p) { return p.checkPlatform(); },
       RuleRecordBuilder().boolean(true).boolean(false)},
      {"144", checkFieldPositionKind, [](const CCheckPointer& p) { return p.checkFieldPosition(); },
       RuleRecordBuilder().integer(2)},
  };
  // Record 123 refers to this set by the name DIGITS, so it is added before the list is read; the
  // check is later expected to hold this very pointer.
  const CCharacterSet* digits = addCharacterSet("DIGITS", "digits", "0123456789");
  CodeWordCategories codeWords(&rules_);
  HString error;
  // Record 124 names table T of CODES, so the category is loaded before the list is read.
  ASSERT_EQ(codeWords.add(rules_, "CODES", codeWordFile({codeWordTable("T", {{"A", "a"}})}), error),
            1)
      << error;
  // All in one list, so that a kind that reads too little or too much shows at the next one.
  std::vector<RuleRecordBuilder> records;
  for (const Case& c : cases) {
    Common common;
    common.id = std::string("K") + c.code;
    RuleRecordBuilder r =
        std::string_view(c.code) == "121" ? commonRecord(common) : kindRecord(c.code, common);
    records.push_back(r.record(c.own));
  }
  CCheckList* list = readList(checkListRecord(records));
  ASSERT_NE(list, nullptr);
  // Stops here on a wrong count, since the loop below uses the list position to index the table.
  ASSERT_EQ(list->count(), 24);
  for (int i = 1; i <= 24; ++i) {
    const Case& c = cases[i - 1];
    SCOPED_TRACE(c.code);
    const CCheckPointer& p = *list->elementAtPosition(i);
    EXPECT_EQ(p.kind(), c.kind);
    EXPECT_TRUE(c.typed(p));
    // The id is made from the record code, for example K125, so an element in the wrong place is
    // noticed even if its kind happens to match.
    EXPECT_EQ(p.id(), HString(std::string("K") + c.code));
  }
  const CCheckAmount* amount = list->elementAtPosition(2)->checkAmount();
  EXPECT_EQ(amount->notation(), 2);
  EXPECT_EQ(amount->maximumLength(), 15);
  EXPECT_EQ(amount->decimalsGiven(), 1);
  EXPECT_EQ(amount->maximumDecimals(), 2);
  EXPECT_EQ(amount->currencyInRelatedDataId(), HString("CUR"));
  EXPECT_EQ(list->elementAtPosition(5)->checkDateTime()->formatCode(), 20);
  const CCheckCrossFieldUser* crossField = list->elementAtPosition(20)->checkCrossFieldUser();
  EXPECT_EQ(crossField->exitNumber(), 42);
  // Each line of control data ends in a carriage return and line feed, the last one included.
  EXPECT_EQ(crossField->exitControlData(), HString("a\r\nb\r\n"));
  EXPECT_EQ(
      list->elementAtPosition(21)->checkQueueFunctionRelatedData()->queueFunctionRelatedData(),
      HString("Q"));
  const CCheckCharacterSet* characters = list->elementAtPosition(3)->checkCharacterSet();
  // Compares pointers, not contents: the name was resolved to the registered set while the record
  // was read.
  EXPECT_EQ(characters->characterSet(), digits);
  EXPECT_EQ(characters->hasFixedLengths(), 1);
  // The flag before the list was true, so the lengths 3 and 5 are fixed lengths. The length check
  // below has the flag false and reads its two numbers as minimum and maximum.
  EXPECT_EQ(characters->fixedLengths()->asString(), HString("3, 5"));
  const CCheckLength* length = list->elementAtPosition(7)->checkLength();
  EXPECT_EQ(length->hasFixedLengths(), 0);
  EXPECT_EQ(length->minimumLength(), 1);
  EXPECT_EQ(length->maximumLength(), 3);
  const CCheckLiteral* literal = list->elementAtPosition(8)->checkLiteral();
  EXPECT_EQ(literal->comparisonType(), 0);
  ASSERT_NE(literal->literalExpression(), nullptr);
  EXPECT_EQ(literal->literalExpression()->count(), 1);
  EXPECT_EQ(list->elementAtPosition(9)->checkMappingDirection()->toNetwork(), 1);
  EXPECT_EQ(list->elementAtPosition(10)->checkOption()->optionList(), HString("ABDK"));
  const CCheckRange* range = list->elementAtPosition(12)->checkRange();
  EXPECT_EQ(range->rangeType(), 2);
  EXPECT_EQ(range->minimum(), HString("1"));
  EXPECT_EQ(range->maximum(), HString("12"));
  const CCheckSumOf* sum = list->elementAtPosition(13)->checkSumOf();
  ASSERT_NE(sum->subfieldList(), nullptr);
  EXPECT_EQ(sum->sumValueType(), 2);
  EXPECT_EQ(sum->totalSignFlag(), 1);
  EXPECT_EQ(sum->signSubfield(), HString("S"));
  EXPECT_EQ(sum->signNegativeSign(), HString("N"));
  const CCheckUser* user = list->elementAtPosition(16)->checkUser();
  EXPECT_EQ(user->exitNumber(), 7);
  EXPECT_EQ(user->exitControlData(), HString("c\r\n"));
  const CCheckEnvironmentVariable* environment =
      list->elementAtPosition(22)->checkEnvironmentVariable();
  EXPECT_EQ(environment->environmentVariable(), HString("KYT_TEST"));
  EXPECT_EQ(environment->environmentData(), HString("YES"));
  EXPECT_EQ(list->elementAtPosition(23)->checkPlatform()->thisPlatform(), 1);
  EXPECT_EQ(list->elementAtPosition(24)->checkFieldPosition()->fieldPosition(), 2);
  // The subfield check rule is noted once in the load's exit report.
  DSortedData line(0);
  line.setKey1(getLiteral(384));
  line.setKey2("00007");
  EXPECT_TRUE(exitReport_.contains(line));
}

TEST_F(CheckRecordTest, UnknownRecordCodeFailsTheListWithoutConsumingTheElement) {
  // 120 is the code of a list and not of a check, and 145 lies just past 144, the highest code in
  // the table above. "12" is written as "012" to keep the three-character width of a record code.
  for (const char* code : {"120", "145", "999", "12"}) {
    SCOPED_TRACE(code);
    const HString element = RuleRecordBuilder().shared(
        RuleRecordBuilder(code == std::string("12") ? "012" : code).record(commonRecord(Common())));
    HString text = element;
    auto* pointer = new CCheckPointer;
    int position = 1;
    HString error;
    // Reads the element directly first, since the list read further down shows only that the whole
    // list is refused.
    EXPECT_EQ(pointer->extractData(text, position, error, rules_), 0);
    // The position must still be at the start of the element after the failure. The pointer must
    // likewise stay empty, with neither a check nor an id.
    EXPECT_EQ(position, 1);
    EXPECT_EQ(pointer->checkBase(), nullptr);
    EXPECT_EQ(pointer->id(), HString());
    int listPosition = 1;
    // One unknown element is enough to refuse the whole list; it is not skipped.
    EXPECT_EQ(readList(checkListRecord({RuleRecordBuilder(code == std::string("12") ? "012" : code)
                                            .record(commonRecord(Common()))}),
                       listPosition),
              nullptr);
  }
}

TEST_F(CheckRecordTest, IdenticalElementsAreBuiltOnce) {
  Common a;
  a.id = "A";
  Common b;
  b.id = "B";
  // The order A, B, A lets a repeat be compared both with its twin and with a different neighbour.
  CCheckList* first =
      readList(checkListRecord({commonRecord(a), commonRecord(b), commonRecord(a)}));
  CCheckList* second =
      readList(checkListRecord({commonRecord(b), kindRecord("125", a).integer(4)}));
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  // Elements with equal text share one check object, and the sharing reaches across lists, as B
  // shows below. A change made through one list would therefore be seen in the others, and no
  // single list can treat the object as its own.
  EXPECT_EQ(first->elementAtPosition(1)->checkBase(), first->elementAtPosition(3)->checkBase());
  EXPECT_NE(first->elementAtPosition(1)->checkBase(), first->elementAtPosition(2)->checkBase());
  EXPECT_EQ(first->elementAtPosition(2)->checkBase(), second->elementAtPosition(1)->checkBase());
  // Same common record inside another kind is another element text.
  EXPECT_NE(second->elementAtPosition(2)->checkDateTime(), nullptr);

  // Perform-only-when lists of the same text are one list.
  Common guarded = a;
  guarded.performOnlyWhen = {commonRecord(b)};
  guarded.condition = {"B"};
  Common other = guarded;
  // Only the id differs, so the two outer checks have different texts while their
  // perform-only-when list and condition have equal ones. Sharing thus works at each nesting level
  // separately.
  other.id = "O";
  CCheckList* guardedList = readList(checkListRecord({commonRecord(guarded), commonRecord(other)}));
  ASSERT_NE(guardedList, nullptr);
  const CCheck* g = guardedList->elementAtPosition(1)->checkBase();
  const CCheck* o = guardedList->elementAtPosition(2)->checkBase();
  EXPECT_EQ(g->performOnlyWhenList(), o->performOnlyWhenList());
  EXPECT_EQ(g->performOnlyWhenExpressionList(), o->performOnlyWhenExpressionList());
  // B inside the nested list is the same object as B in the very first list.
  EXPECT_EQ(g->performOnlyWhenList()->elementAtPosition(1)->checkBase(),
            first->elementAtPosition(2)->checkBase());
}

TEST_F(CheckRecordTest, NegativeCountIsAnEmptyListThatAllocatesNothing) {
  // A negative count must act like zero and must not be turned into a huge unsigned size.
  for (const char* count : {"-00003", "00000", "-99999"}) {
    SCOPED_TRACE(count);
    // Taken anew for each count and compared right after the read, before other calls can use
    // space. The difference must be exactly one CCheckList, so no room for elements may be
    // reserved.
    const std::uint32_t before = SEnvironment().usedSpace();
    CCheckList* list = readList(RuleRecordBuilder("120").raw(count));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(SEnvironment().usedSpace() - before, sizeof(CCheckList));
    EXPECT_EQ(list->count(), 0);
    HString error;
    int position = 1;
    // An empty list succeeds with 1 in all five operations. The last two assertions show that
    // neither results nor related data were added along the way.
    EXPECT_EQ(list->check(HString(), HString(), position, related_, 0, KytAPIFieldReference(),
                          context(), error, results_),
              1);
    EXPECT_EQ(list->getRelatedData(HString(), related_, KytAPIFieldReference(), context(), error),
              1);
    HSequence<HString> values;
    KytAPIFieldReferenceList references;
    HSequence<int> signs;
    EXPECT_EQ(
        list->getSubfieldListData(values, references, KytAPIFieldReference(), context(), error), 1);
    EXPECT_EQ(
        list->getSubfieldListDataAndSign(values, signs, KytAPIFieldReference(), context(), error),
        1);
    EXPECT_EQ(results_.numberOfElements(), 0u);
    EXPECT_EQ(related_.numberOfElements(), 0u);
  }
}

TEST_F(CheckRecordTest, CrossFieldRulesAreReportedOncePerNumber) {
  Common a;
  a.id = "X1";
  Common b;
  b.id = "X2";
  // Three rules but two numbers: 42 occurs twice, with different ids and control data, and still
  // gives a single line. The exit number alone decides what counts as a repeat.
  ASSERT_NE(readList(checkListRecord({kindRecord("139", a).integer(42).lines({"c"}),
                                      kindRecord("139", b).integer(42).lines({"d"}),
                                      kindRecord("139", b).integer(7).lines({})})),
            nullptr);
  ASSERT_EQ(exitReport_.numberOfElements(), 2u);
  // The keys are copied out so that each can be searched for, which keeps the assertions free of
  // the report's order.
  std::vector<std::pair<HString, HString>> lines;
  for (const DSortedData& line : exitReport_) lines.emplace_back(line.key1(), line.key2());
  // Cross-field rules are listed under literal 385, while the user rule of record 132 goes under
  // 384. An equal number in both groups therefore gives two different lines.
  const HString name = getLiteral(385);
  EXPECT_NE(std::find(lines.begin(), lines.end(), std::make_pair(name, HString("00042"))),
            lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), std::make_pair(name, HString("00007"))),
            lines.end());
}

TEST_F(CheckRecordTest, BrokenSubRulesFailTheRecord) {
  const HString good = commonRecord(Common());
  // The perform-only-when list's record code damaged, then the condition's.
  for (const char* from : {"120", "110"}) {
    SCOPED_TRACE(from);
    HString bad = good;
    // Overwrites the first place where the code occurs. This relies on the default common record
    // not containing the same three digits earlier, for example in its id or a number. Should the
    // code vanish from the record, find returns npos and replace throws, so the test cannot pass
    // by damaging nothing.
    bad.std().replace(bad.std().find(from), 3, "999");
    int position = 1;
    // The enclosing list is intact, so the refusal comes from the damaged inner record and is
    // passed outwards.
    EXPECT_EQ(readList(checkListRecord({RuleRecordBuilder().raw(bad.view())}), position), nullptr);
  }
  // A record cut short.
  int position = 1;
  EXPECT_EQ(
      readList(checkListRecord({RuleRecordBuilder().raw(good.view().substr(0, 20))}), position),
      nullptr);
}

TEST_F(CheckRecordTest, CheckRecordsAreReadByNameFromTheRegistry) {
  Common c;
  const struct {
    const char* name;
    HString record;
  } cases[] = {
      {"CCheckList", checkListRecord({commonRecord(c), kindRecord("131", c)})},
      {"CCheckPointer", RuleRecordBuilder().shared(kindRecord("125", c).integer(4))},
      {"CCheck", commonRecord(c)},
      {"CCheckAmount", kindRecord("122", c).raw("1").integer(9).boolean(false).integer(0).text("")},
      {"CCheckDateTime", kindRecord("125", c).integer(4)},
      {"CCheckSWIFTCurrency", kindRecord("131", c)},
      {"CCheckCrossFieldUser", kindRecord("139", c).integer(1).lines({"x"})},
      {"CCheckQueueFunctionRelatedData", kindRecord("141", c).text("Print")},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    // The registry finds the reader by class name, so a name missing there stops the case before
    // anything is read.
    const RecordKindEntry* kind = findRecordKind(k.name);
    ASSERT_NE(kind, nullptr);
    texts_.push_back(k.record);
    int position = 1;
    HString error;
    EXPECT_EQ(kind->read(texts_.back(), position, error, rules_), 1);
    // Positions start at 1, so a record of 40 characters must leave the position at 41. A smaller
    // value would mean that fields were left unread, a larger one that the reader ran past the
    // end.
    EXPECT_EQ(position, int(k.record.length()) + 1);
  }
}

} // namespace
