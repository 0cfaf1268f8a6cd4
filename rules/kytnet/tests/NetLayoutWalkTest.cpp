// A network layout read from its record and walked: sequences present and absent, identified
// or not, their separators, the text left over, and the entries the walk cannot map.
#include "NetFixture.h"

#include <kytnet/DataAreaNet.h>
#include <kytnet/MessageNetSequence.h>
#include <kytnet/NetworkId.h>
#include <kytnet/NetLayoutWalk.h>
#include <kytnet/NetMapping.h>

#include <kytdefs/Message.h>
#include <kytdefs/MessageControl.h>

namespace {

using namespace nettest;

// Exact text both ways: reading must find it at the cursor, and writing puts the same characters
// out.
RuleRecordBuilder literal(const HString& text) { return RuleRecordBuilder("544").text(text); }

// The presence goes in as a bare digit, and the checks stand before the postfix condition that
// names their results. The endEntry argument is the 1-based index of the matching end entry, so it
// has to be adjusted when entries are added inside the sequence.
RuleRecordBuilder begin(int endEntry, const HString& start, const HString& end, int presence,
                        const std::vector<HString>& identify = {},
                        const std::vector<RuleRecordBuilder>& checks = {}) {
  return RuleRecordBuilder("546")
      .integer(1)
      .integer(endEntry)
      .text(start)
      .text(end)
      .raw(std::to_string(presence))
      .record(checkList(checks))
      .text("")
      .record(condition(identify))
      .text("");
}

// Points back at its begin entry, counted from 1, as the begin entry points forward at this one.
// The two indexes must agree for a walk through the sequence.
RuleRecordBuilder endOf(int beginEntry) {
  return RuleRecordBuilder("547").integer(1).integer(beginEntry);
}

// The entry count is taken from the vector, so it agrees with what follows. A test that wants a
// damaged layout has to damage an entry or an index instead.
RuleRecordBuilder layoutRecord(const std::vector<RuleRecordBuilder>& entries) {
  RuleRecordBuilder r("510");
  r.raw(" ").boolean(false).text("").integer(static_cast<int>(entries.size()));
  for (const RuleRecordBuilder& e : entries) r.shared(e);
  return r;
}

// One repeatable sequence with field 20 as its content. Data written to that field is what makes
// the tree hold the sequence, which decides whether an optional sequence is written.
std::shared_ptr<const testkit::MessageShape> withSequence() {
  auto shape = std::make_shared<testkit::MessageShape>();
  shape->items.push_back(testkit::MessageShape::sequence(1));
  testkit::MessageShape::Item field = testkit::MessageShape::field("20", 1, 0);
  field.maximumDataAreas[""] = 1;
  shape->items.push_back(field);
  return shape;
}

class NetLayoutWalkTest : public NetTest {
protected:
  CMessageControlList* layout(const std::vector<RuleRecordBuilder>& entries) {
    return read<CMessageControlList>(layoutRecord(entries));
  }
  // The cursor is 1-based and updated in place, also on failure, so a test can see where the walk
  // stopped. Clearing the error first keeps the text of an earlier case from being taken for this
  // one's.
  int fromNet(const CMessageControlList& l, const HString& text, int& cursor) {
    KytAPIFieldReference reference;
    error_ = HString();
    return kytnet::mapLayoutFromNet(l, "N", text, cursor, net_, reference, error_, *message_);
  }
  // Callers reset the text between walks, since the same string object is used for several
  // layouts.
  int toNet(const CMessageControlList& l, HString& text) {
    KytAPIFieldReference reference;
    error_ = HString();
    return kytnet::mapLayoutToNet(l, "N", text, net_, reference, error_, *message_);
  }
  CMessage* message_ = new CMessage;
  testkit::FakeMessageTree data_{withSequence()};
  // Members are initialised in the order they are declared, so the tree must stay above the
  // services built from it.
  Services net_{data_, exits_};
};

TEST_F(NetLayoutWalkTest, SequenceIsPresentOrPassedOver) {
  // The result, cursor and error members are the expected outcome. Cursor is the position after
  // the walk, which on failure is the place where it stopped.
  struct Case {
    const char* name;
    int presence;
    std::vector<HString> identify;
    std::vector<RuleRecordBuilder> checks; // the identify checks, at the begin entry
    const char* text;
    int result;
    int cursor;
    const char* error;
  };
  // With "<>" the "{" is missing at position 2, so the walk jumps behind entry 5, matches ">" at 2
  // and ends with the cursor at 3. In the "#" case the condition decides although "{" stands
  // there: the sequence is passed over and ">" is compared with "{" at 2, which gives "E2141 2 >".
  // In the last case everything matches, but one character remains at 7 and the layout walk itself
  // refuses it.
  const Case cases[] = {
      {"optional, present", 0, {}, {}, "<{AB}>", 1, 7, ""},
      {"optional, separator missing: passed over", 0, {}, {}, "<>", 1, 3, ""},
      {"optional, not identified although its separator is there",
       0,
       {"SEQ"},
       {textAtCursor("SEQ", "#")},
       "<{AB}>",
       0,
       2,
       "E2141 2 >"},
      {"optional, identified", 0, {"SEQ"}, {textAtCursor("SEQ", "{")}, "<{AB}>", 1, 7, ""},
      {"optional, identify check fails: the walk goes on into the sequence",
       0,
       {"SEQ"},
       {failingCheck("SEQ")},
       "<{AB}>",
       0,
       2,
       "E2141 2 A"},
      {"mandatory, separator missing", 3, {}, {}, "<AB}>", 0, 2, "E2228 2  {"},
      {"end separator missing", 3, {}, {}, "<{AB>", 0, 5, "E2229 5  }"},
      {"text left over", 3, {}, {}, "<{AB}>X", 0, 7, "E2140 7"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Entries count from 1: "<" is 1, the begin entry 2, "A" 3, "B" 4, the end entry 5 and ">" 6.
    // Hence begin names 5 and endOf names 2.
    CMessageControlList* l =
        layout({literal("<"), begin(5, "{", "}", c.presence, c.identify, c.checks), literal("A"),
                literal("B"), endOf(2), literal(">")});
    ASSERT_NE(l, nullptr);
    int cursor = 1;
    EXPECT_EQ(fromNet(*l, HString(c.text), cursor), c.result);
    EXPECT_EQ(cursor, c.cursor);
    EXPECT_EQ(error_.std(), c.error);
  }
}

TEST_F(NetLayoutWalkTest, OptionalSequenceIsWrittenOnlyWhenTheTreeHoldsIt) {
  CMessageControlList* optional =
      layout({literal("<"), begin(4, "{", "}", 0), literal("A"), endOf(2), literal(">")});
  // Presence 3 makes the sequence mandatory, so it is written whether or not the tree holds data
  // for it.
  CMessageControlList* mandatory =
      layout({literal("<"), begin(4, "{", "}", 3), literal("A"), endOf(2), literal(">")});
  HString text;
  // The tree is still empty here. Both empty-tree walks have to run before the write further down,
  // because nothing removes that value again.
  ASSERT_EQ(toNet(*optional, text), 1) << error_.std();
  EXPECT_EQ(text, "<>");
  // The assignment empties the string and passes that same object on, so the walk starts from an
  // empty text.
  ASSERT_EQ(toNet(*mandatory, text = HString()), 1) << error_.std();
  EXPECT_EQ(text, "<{A}>");
  int status = 0;
  KytAPIMessageManipulationReport report;
  KytAPIFieldReference field;
  // One value in field 20 is enough to make the sequence exist. The "X" itself does not show up in
  // the text, since the layout holds literals and no entry that writes a field.
  field.setName("20");
  field.setPosition(1);
  field.setDataArea(1);
  field.setSubfield("1");
  ASSERT_EQ(data_.write(status, field, report, "X", 0, 0, 0), 1) << status;
  ASSERT_EQ(toNet(*optional, text = HString()), 1) << error_.std();
  EXPECT_EQ(text, "<{A}>");
}

TEST_F(NetLayoutWalkTest, EntriesTheWalkCannotMapAndDamagedLayoutsFail) {
  // Entry 2 ends a sequence whose begin is said to be entry 1, but entry 1 is a literal. The
  // record still loads; the fault comes out when the entry is walked, with the same error in both
  // directions.
  CMessageControlList* l = layout({literal("<"), endOf(1)});
  ASSERT_NE(l, nullptr);
  int cursor = 1;
  EXPECT_EQ(fromNet(*l, HString("<"), cursor), 0);
  EXPECT_EQ(error_, "E2266 1");
  HString text;
  EXPECT_EQ(toNet(*l, text), 0);
  EXPECT_EQ(error_, "E2266 1");
}

TEST_F(NetLayoutWalkTest, SequenceRecords) {
  auto* b = read<CMessageNetBeginSequence>(begin(7, "{", "\\x0D\\x0A", 0, {"A"}));
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->position(), 1);
  EXPECT_EQ(b->endEntryIndex(), 7);
  EXPECT_EQ(b->startSeparator(), "{");
  // The separator stays in its escaped, stored form in the rule object; the accessor does not
  // decode it.
  EXPECT_EQ(b->endSeparator(), "\\x0D\\x0A");
  EXPECT_EQ(b->presence(), 0);
  EXPECT_EQ(b->identifyExpressionList()->count(), 1);
  auto* e = read<CMessageNetEndSequence>(endOf(3));
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->beginEntryIndex(), 3);
  // The second argument is the expected result: a record with the code of a literal is refused by
  // the end-sequence reader.
  read<CMessageNetEndSequence>(literal("x"), 0);
}

} // namespace

namespace {

TEST_F(NetLayoutWalkTest, NetworkIdsCarryTheirLayoutAndDataAreaRules) {
  RuleRecordBuilder ids("531");
  // The integer behind each id is its rule kind, which decides the record that follows: 0 brings a
  // layout, 1 a data area rule. The closing 0 is the number of alias groups.
  ids.integer(2)
      .code("530")
      .text("A")
      .integer(0)
      .boolean(false)
      .record(layoutRecord({literal("{1:"), literal("}")}))
      .code("530")
      .text("B")
      .integer(1)
      .boolean(false)
      .record(RuleRecordBuilder("003")
                  .text("(")
                  .text(")")
                  .boolean(true)
                  .raw("2")
                  .boolean(true)
                  .record(checkList())
                  .text("")
                  .record(condition({})))
      .integer(0);
  CNetworkIdList* list = read<CNetworkIdList>(ids);
  ASSERT_NE(list, nullptr);
  const CMessageControlList* layout = list->elementWithKey("A")->messageNetworkList();
  ASSERT_NE(layout, nullptr);
  ASSERT_EQ(layout->count(), 2);
  int cursor = 1;
  // The layout taken from the id list goes through the same walk as one loaded on its own: two
  // literals, "{1:" and "}", use up the four characters.
  EXPECT_EQ(fromNet(*layout, HString("{1:}"), cursor), 1) << error_.std();
  const CDataAreaNet* area = list->elementWithKey("B")->dataAreaNet();
  ASSERT_NE(area, nullptr);
  EXPECT_EQ(area->startOfDataAreaSeparator(), "(");
  EXPECT_EQ(area->endOfDataAreaSeparator(), ")");
  EXPECT_EQ(area->subfieldEndSeparatorsMandatory(), 1);
  EXPECT_EQ(area->presence(), 2);
  EXPECT_EQ(area->alwaysWriteEndOfDataAreaSeparator(), 1);
}

} // namespace

namespace {

using WholeMessageTest = NetLayoutWalkTest;

TEST_F(WholeMessageTest, MessageMapsThroughTheLayoutOfItsNetworkId) {
  RuleRecordBuilder ids("531");
  // This layout ends with the end of the sequence and has no closing ">", so there is text behind
  // it for the walk to leave alone.
  ids.integer(1)
      .code("530")
      .text("N")
      .integer(0)
      .boolean(false)
      .record(
          layoutRecord({literal("<"), begin(5, "{", "}", 0), literal("A"), literal("B"), endOf(2)}))
      .integer(0);
  CNetworkIdList* list = read<CNetworkIdList>(ids);
  ASSERT_NE(list, nullptr);
  // The message looks up the id in this list, so the list has to be set before the first mapping.
  message_->setNetworkIdList(list);
  KytAPIFieldReference reference;
  // The message's walk leaves what follows it to its caller: an imbedded message ends where
  // the outer message goes on.
  int cursor = 1;
  ASSERT_EQ(message_->mapFromNet("N", "<{AB}>rest", cursor, net_, reference, error_), 1)
      << error_.std();
  // Five characters are matched, "<{AB}", and the cursor rests on the ">" at 6. The direct layout
  // walk would have refused the remaining text.
  EXPECT_EQ(cursor, 6);
  cursor = 1;
  EXPECT_EQ(message_->mapFromNet("N", "<{AX}", cursor, net_, reference, error_), 0);
  // "A" matches at 3, then "B" is expected at 4 where "X" stands.
  EXPECT_EQ(error_, "E2141 4 B");
  HString text = "before:";
  ASSERT_EQ(message_->mapToNet("N", text, net_, reference, error_), 1) << error_.std();
  // Writing appends to what the text already holds. The tree has no data for the optional
  // sequence, so just "<" is added.
  EXPECT_EQ(text, "before:<");
  // "M" and "O" sort directly before and after the one known id, and the empty id is looked up
  // like any other. Both directions report the id that was not found.
  for (const char* id : {"M", "O", ""}) {
    SCOPED_TRACE(id);
    cursor = 1;
    EXPECT_EQ(message_->mapFromNet(id, "<", cursor, net_, reference, error_), 0);
    EXPECT_EQ(error_.std(), "E2127 " + std::string(id));
    EXPECT_EQ(message_->mapToNet(id, text, net_, reference, error_), 0);
    EXPECT_EQ(error_.std(), "E2127 " + std::string(id));
  }
}

} // namespace

namespace {

// The target is a 1-based entry index. With no condition elements the branch is taken
// unconditionally; otherwise the postfix condition must hold.
RuleRecordBuilder branch(int target, const std::vector<HString>& holds = {}) {
  return RuleRecordBuilder("524")
      .text("")
      .integer(target)
      .record(checkList())
      .text("")
      .record(condition(holds))
      .text("");
}

RuleRecordBuilder label(int depth) { return RuleRecordBuilder("525").text("").integer(depth); }

TEST_F(NetLayoutWalkTest, ConditionsBranchToTheirLabel) {
  // The jump passes over the "X" both ways; a condition that does not hold goes on in order.
  CMessageControlList* jump =
      layout({literal("<"), branch(4), literal("X"), label(-1), literal(">")});
  // No check delivers a result named "NOT", so the condition does not hold and the walk goes on
  // with the "X" at entry 3.
  CMessageControlList* stay =
      layout({literal("<"), branch(4, {"NOT"}), literal("X"), label(-1), literal(">")});
  ASSERT_NE(jump, nullptr);
  ASSERT_NE(stay, nullptr);
  for (auto [l, text] : {std::pair{jump, "<>"}, std::pair{stay, "<X>"}}) {
    SCOPED_TRACE(text);
    int cursor = 1;
    EXPECT_EQ(fromNet(*l, HString(text), cursor), 1) << error_.std();
    HString written;
    ASSERT_EQ(toNet(*l, written), 1) << error_.std();
    EXPECT_EQ(written.std(), text);
  }
  int cursor = 1;
  EXPECT_EQ(fromNet(*jump, HString("<X>"), cursor), 0);
  // The jump lands behind the "X" entry, so ">" is expected at position 2 and the "X" found there
  // is an error, not skipped text.
  EXPECT_EQ(error_, "E2141 2 >");
}

TEST_F(NetLayoutWalkTest, LabelKeepsItsDepthOfRSLevels) {
  CMessageControlList* l = layout({label(1)});
  ASSERT_NE(l, nullptr);
  // Starting from three levels, 1 cuts the reference to one level and 0 removes them all. A depth
  // of -1 leaves the three as they are, and 5 adds none beyond those that exist.
  for (auto [depth, kept] : {std::pair{1, 1}, std::pair{0, 0}, std::pair{-1, 3}, std::pair{5, 3}}) {
    SCOPED_TRACE(depth);
    CMessageControlList* at = layout({label(depth)});
    KytAPIFieldReference reference;
    for (int n : {1, 2, 3}) reference.RSLevel().add(n);
    int cursor = 1;
    // Called directly because the fromNet helper makes its own empty reference, and here the
    // levels left in the reference are the result. A label takes no text, so the empty text maps
    // completely.
    ASSERT_EQ(kytnet::mapLayoutFromNet(*at, "N", "", cursor, net_, reference, error_, *message_),
              1);
    EXPECT_EQ(static_cast<int>(reference.RSLevel().numberOfElements()), kept);
  }
}

TEST_F(NetLayoutWalkTest, EndlessBranchingBackStops) {
  // Entry 2 branches to itself without a condition. Neither the cursor nor the text moves, so
  // nothing but a bound on the walk can end it, and both directions must have one.
  CMessageControlList* l = layout({literal("<"), branch(2)});
  ASSERT_NE(l, nullptr);
  int cursor = 1;
  EXPECT_EQ(fromNet(*l, HString("<"), cursor), 0);
  EXPECT_EQ(error_, "E2253 2 100000");
  HString text;
  EXPECT_EQ(toNet(*l, text), 0);
  EXPECT_EQ(error_, "E2253 2 100000");
}

TEST_F(NetLayoutWalkTest, BranchTargetsOutsideTheLayoutFailTheLoad) {
  // The layout has two entries, so 1 to 3 are accepted: 3 is one past the last entry and leaves
  // the layout. 0, 4 and negative targets are refused.
  for (auto [target, valid] : {std::pair{1, true}, std::pair{3, true}, std::pair{0, false},
                               std::pair{4, false}, std::pair{-2, false}}) {
    SCOPED_TRACE(target);
    RuleRecordBuilder ids("531");
    ids.integer(1)
        .code("530")
        .text("N")
        .integer(0)
        .boolean(false)
        .record(layoutRecord({literal("<"), branch(target)}))
        .integer(0);
    CNetworkIdList* list = read<CNetworkIdList>(ids);
    ASSERT_NE(list, nullptr);
    error_ = HString();
    // The list reads successfully with a bad target too; it is the validation afterwards that
    // finds it. The error names entry 2, the branch, and then the target.
    EXPECT_EQ(list->validateField("CAT", *message_, error_), valid ? 1 : 0);
    EXPECT_EQ(error_.std(), valid ? "" : "E2252 2 " + std::to_string(target));
  }
}

} // namespace
