// Repeatable sequences in network text: one and several occurrences, optional ones absent and
// present, nested ones, and the RS levels of the reference in step on every path. Inside each
// occurrence a network edit entry stands for a field: it takes one character into field 20 of
// the occurrence the reference addresses, and writes it back from there.
#include "NetFixture.h"

#include <kytnet/MessageNetRS.h>
#include <kytnet/NetLayoutWalk.h>

#include <kytdefs/Message.h>
#include <kytdefs/MessageControl.h>

#include <sstream>

namespace {

using namespace nettest;

RuleRecordBuilder literal(const HString& text) { return RuleRecordBuilder("544").text(text); }
// An edit entry without control data. The exit number does not matter here, because
// OccurrenceServices ignores it.
RuleRecordBuilder field() { return RuleRecordBuilder("548").integer(1).lines({}); }

struct Separators {
  HString start, end, occurrence, occurrenceEnd;
};

// Builds a begin record whose parts are read by place, so the empty texts between the lists must
// stay. endEntry is the index of the matching end entry in the layout, counted from 1: in literal,
// begin, field, end, literal the begin entry names 4 and the end entry names 2. The identify lists
// name check results, and the check lists supply the checks that give them. Presence 0 is optional
// and 1 mandatory.
RuleRecordBuilder beginRS(int position, int endEntry, const Separators& s, int presence,
                          const std::vector<HString>& identify = {},
                          const std::vector<HString>& identifyOccurrence = {},
                          const std::vector<RuleRecordBuilder>& checks = {},
                          const std::vector<RuleRecordBuilder>& occurrenceChecks = {}) {
  return RuleRecordBuilder("542")
      .integer(position)
      .integer(endEntry)
      .text(s.start)
      .text(s.end)
      .text(s.occurrence)
      .text(s.occurrenceEnd)
      .raw(std::to_string(presence))
      .record(checkList(checks))
      .text("")
      .record(condition(identify))
      .text("")
      .record(checkList(occurrenceChecks))
      .text("")
      .record(condition(identifyOccurrence))
      .text("");
}

// The mirror of beginRS: beginEntry is the index of the begin entry, to which the walk returns for
// a further occurrence.
RuleRecordBuilder endRS(int position, int beginEntry) {
  return RuleRecordBuilder("543").integer(position).integer(beginEntry);
}

RuleRecordBuilder layoutRecord(const std::vector<RuleRecordBuilder>& entries) {
  RuleRecordBuilder r("510");
  // The number of entries comes before the entries themselves, so it is taken from the vector and
  // cannot drift from what follows.
  r.raw(" ").boolean(false).text("").integer(static_cast<int>(entries.size()));
  for (const RuleRecordBuilder& e : entries) r.shared(e);
  return r;
}

// RS 1 holds field 20 and RS 2, which holds field 20 at position 2.
std::shared_ptr<const testkit::MessageShape> shape() {
  auto s = std::make_shared<testkit::MessageShape>();
  // The parent of an item is given by its index in items, with -1 for the top level: RS 1 is item
  // 0, its field 1, RS 2 item 2 and the inner field 3. An item inserted in between would shift
  // these numbers.
  s->items.push_back(testkit::MessageShape::repeatableSequence(1, -1, 0, 9));
  testkit::MessageShape::Item outer = testkit::MessageShape::field("20", 1, 0);
  outer.maximumDataAreas[""] = 1;
  s->items.push_back(outer);
  s->items.push_back(testkit::MessageShape::repeatableSequence(2, 0, 0, 9));
  testkit::MessageShape::Item inner = testkit::MessageShape::field("20", 2, 2);
  inner.maximumDataAreas[""] = 1;
  s->items.push_back(inner);
  return s;
}

// Joins the occurrence numbers with dots, so occurrence 2 of the inner sequence in occurrence 1 of
// the outer one is "1.2". With no level open the result is empty.
std::string levels(const HSequence<int>& l) {
  std::ostringstream out;
  for (int n : l) out << (out.tellp() > 0 ? "." : "") << n;
  return out.str();
}

// The field of the occurrence: position 1 directly in RS 1, 2 inside RS 2.
KytAPIFieldReference fieldAt(const KytAPIFieldReference& reference) {
  KytAPIFieldReference f = reference;
  f.setName("20");
  // The number of open levels decides the position: "2" has one level and gives position 1, "2.1"
  // has two and gives position 2. The levels themselves are kept from the copied reference.
  f.setPosition(static_cast<int>(reference.RSLevel().numberOfElements()) > 1 ? 2 : 1);
  f.setOption(0);
  f.setDataArea(1);
  f.setSubfield("1");
  return f;
}

// Replaces just the two network edit calls, so that an edit entry moves real data between text and
// tree. Reading, writing and querying the tree stay with Services.
class OccurrenceServices : public Services {
public:
  using Services::Services;
  // The levels of the calls in the order they came, the failed ones included, since they are noted
  // before anything can go wrong. Tests clear it between directions.
  std::vector<std::string> seen;

  int networkEditFromNet(int, const HString&, const HString&, const HString& text, int& cursor,
                         KytAPIFieldReference reference, HString& error) override {
    seen.push_back(levels(reference.RSLevel()));
    // The cursor counts from 1, so a cursor equal to the length still has one character to read.
    if (cursor > static_cast<int>(text.length())) {
      error = "no field text";
      return 0;
    }
    int status = 0;
    KytAPIMessageManipulationReport report;
    // The cursor moves on after a successful write, so a failed one leaves it at the character
    // that could not be stored.
    if (!write(status, fieldAt(reference), report, text.subString(std::size_t(cursor), 1))) {
      error = HString("not stored: ") + HString(status);
      return 0;
    }
    ++cursor;
    return 1;
  }
  int networkEditToNet(int, const HString&, const HString&, HString& text,
                       KytAPIFieldReference reference, HString& error) override {
    seen.push_back(levels(reference.RSLevel()));
    int status = 0;
    KytAPIMessageManipulationReport report;
    HString value;
    if (!read(status, fieldAt(reference), report, value)) {
      error = HString("not read: ") + HString(status);
      return 0;
    }
    text += value;
    return 1;
  }
};

// Maps whole layouts over a tree of its own, data_, which is used in place of the base fixture's
// tree_. net_ refers to data_, so data_ must be declared first, and a test gets an empty tree by
// assigning to data_ while net_ stays bound to it.
class MessageNetRSTest : public NetTest {
protected:
  CMessageControlList* layout(const std::vector<RuleRecordBuilder>& entries) {
    return read<CMessageControlList>(layoutRecord(entries));
  }
  int fromNet(const CMessageControlList& l, const HString& text, int& cursor) {
    // The reference starts without levels and is a member, so that a test can look after the walk
    // whether the levels added were removed again. The cursor belongs to the caller, who picks the
    // start and checks the end.
    reference_ = KytAPIFieldReference();
    error_ = HString();
    return kytnet::mapLayoutFromNet(l, "N", text, cursor, net_, reference_, error_, *message_);
  }
  int toNet(const CMessageControlList& l, HString& text) {
    reference_ = KytAPIFieldReference();
    error_ = HString();
    return kytnet::mapLayoutToNet(l, "N", text, net_, reference_, error_, *message_);
  }
  // Reads text into a fresh tree and writes it back from there.
  void roundTrip(const CMessageControlList& l, const std::string& text,
                 const std::vector<std::string>& occurrences) {
    SCOPED_TRACE(text);
    // An empty tree makes sure that what is written back comes from this text and not from an
    // earlier round trip.
    data_ = testkit::FakeMessageTree(shape());
    net_.seen.clear();
    int cursor = 1;
    ASSERT_EQ(fromNet(l, HString(text), cursor), 1) << error_.std();
    EXPECT_EQ(net_.seen, occurrences);
    EXPECT_TRUE(reference_.RSLevel().isEmpty()) << levels(reference_.RSLevel());
    net_.seen.clear();
    HString written;
    // Nothing but the tree links the two directions, so an equal text and an equal list of levels
    // show that values were stored under the right occurrences.
    ASSERT_EQ(toNet(l, written), 1) << error_.std();
    EXPECT_EQ(written.std(), text);
    EXPECT_EQ(net_.seen, occurrences);
    EXPECT_TRUE(reference_.RSLevel().isEmpty()) << levels(reference_.RSLevel());
  }
  CMessage* message_ = new CMessage;
  testkit::FakeMessageTree data_{shape()};
  OccurrenceServices net_{data_, exits_};
  KytAPIFieldReference reference_;
};

const Separators brackets{"[", "]", "(", ")"};

TEST_F(MessageNetRSTest, OptionalSequenceOfNoneOneAndSeveralOccurrences) {
  CMessageControlList* l =
      layout({literal("<"), beginRS(1, 4, brackets, 0), field(), endRS(1, 2), literal(">")});
  ASSERT_NE(l, nullptr);
  // With "[" missing at cursor 2 the walk continues behind the end entry, at entry 5, and the edit
  // entry is not called.
  roundTrip(*l, "<>", {});
  roundTrip(*l, "<[(a)]>", {"1"});
  roundTrip(*l, "<[(a)(b)(c)]>", {"1", "2", "3"});
}

TEST_F(MessageNetRSTest, NestedSequencesAddressTheirOwnOccurrences) {
  CMessageControlList* l =
      layout({beginRS(1, 6, brackets, 0), field(), beginRS(2, 5, {"{", "}", "'", ";"}, 0), field(),
              endRS(2, 3), endRS(1, 1)});
  ASSERT_NE(l, nullptr);
  // The inner numbering belongs to the outer occurrence: x and y are 1.1 and 1.2, and b is 2 once
  // the inner level is gone. In the next text the first outer occurrence has no inner sequence,
  // and z in the second one starts at 2.1.
  roundTrip(*l, "[(a{'x;'y;})(b)]", {"1", "1.1", "1.2", "2"});
  roundTrip(*l, "[(a)(b{'z;})]", {"1", "2", "2.1"});
}

TEST_F(MessageNetRSTest, StartedSequenceWithoutAnOccurrenceEndsWithoutALevel) {
  // The start separator is there, the first occurrence's is not: the sequence closes at once
  // and the end entry never removes a level its begin entry did not add.
  CMessageControlList* l =
      layout({literal("<"),
              beginRS(1, 4, {"[", "]", "", ""}, 0, {}, {"OCC"}, {}, {textAtCursor("OCC", "#")}),
              field(), endRS(1, 2), literal(">")});
  ASSERT_NE(l, nullptr);
  CMessageControlList* withOccurrence = layout(
      {literal("<"), beginRS(1, 4, {"[", "]", "(", ")"}, 0), field(), endRS(1, 2), literal(">")});
  ASSERT_NE(withOccurrence, nullptr);
  int cursor = 1;
  // "[" is passed, then OCC looks for "#" at cursor 3 and finds ">". The text has no "]", so
  // success also shows that the end separator is not asked for here.
  EXPECT_EQ(fromNet(*l, "<[>", cursor), 1) << error_.std();
  EXPECT_TRUE(reference_.RSLevel().isEmpty());
  EXPECT_TRUE(net_.seen.empty());
  // Without the occurrence separator after the start separator the sequence is absent.
  cursor = 1;
  // The message names cursor 2: "[" does not count as read when "(" is missing behind it, so the
  // closing literal is compared with "[" and fails.
  EXPECT_EQ(fromNet(*withOccurrence, "<[]>", cursor), 0);
  EXPECT_EQ(error_, "E2141 2 >");
}

TEST_F(MessageNetRSTest, FailedIdentifyChecksLeaveTheLevelsInStep) {
  CMessageControlList* sequence =
      layout({literal("<"), beginRS(1, 4, brackets, 0, {"RS"}, {}, {failingCheck("RS")}), field(),
              endRS(1, 2), literal(">")});
  // An occurrence follows where "(" is at the cursor; after the first one, at "]", the check
  // ends in error.
  std::vector<RuleRecordBuilder> occurrenceChecks = {
      textAtCursor("OCC", "("), failingCheck("F", {textAtCursor("END", "]")}, {"END"})};
  // The failing check runs only when END holds, that is with "]" at the cursor. In "<[(a)]>" it is
  // passed by at cursor 3, where "(" stands, and runs at cursor 6 after the first occurrence.
  CMessageControlList* occurrence =
      layout({literal("<"), beginRS(1, 4, brackets, 0, {}, {"OCC"}, {}, occurrenceChecks), field(),
              endRS(1, 2), literal(">")});
  ASSERT_NE(sequence, nullptr);
  ASSERT_NE(occurrence, nullptr);
  // Before the sequence: it is passed over, no occurrence is opened.
  int cursor = 1;
  EXPECT_EQ(fromNet(*sequence, "<>", cursor), 1) << error_.std();
  EXPECT_TRUE(reference_.RSLevel().isEmpty());
  EXPECT_TRUE(net_.seen.empty());
  // After an occurrence: the sequence ends there, its level removed.
  data_ = testkit::FakeMessageTree(shape());
  cursor = 1;
  // Result 1 means that the failed check counts as "no further occurrence" and that "]" and ">"
  // are still read in the normal way.
  EXPECT_EQ(fromNet(*occurrence, "<[(a)]>", cursor), 1) << error_.std();
  EXPECT_EQ(net_.seen, std::vector<std::string>{"1"});
  EXPECT_TRUE(reference_.RSLevel().isEmpty());
}

TEST_F(MessageNetRSTest, MandatorySequenceHasItsMaximumOfOccurrences) {
  // Without a message layout entry a mandatory sequence has one occurrence.
  CMessageControlList* l =
      layout({literal("<"), beginRS(1, 4, brackets, 1), field(), endRS(1, 2), literal(">")});
  ASSERT_NE(l, nullptr);
  roundTrip(*l, "<[(a)]>", {"1"});
  HString text;
  // Drops the "a" stored by the round trip. The mandatory occurrence is then written without data:
  // its separators appear with an empty value between them.
  data_ = testkit::FakeMessageTree(shape());
  ASSERT_EQ(toNet(*l, text), 1) << error_.std();
  EXPECT_EQ(text, "<[()]>");
}

TEST_F(MessageNetRSTest, MissingSeparatorsNameTheirCursor) {
  CMessageControlList* mandatory =
      layout({literal("<"), beginRS(1, 4, brackets, 1), field(), endRS(1, 2), literal(">")});
  // The start separator is stored in escaped form, and the optional cases below get past "[" with
  // it, so it is resolved before the comparison.
  CMessageControlList* optional = layout({literal("<"), beginRS(1, 4, {"\\x5B", "]", "(", ")"}, 0),
                                          field(), endRS(1, 2), literal(">")});
  ASSERT_NE(mandatory, nullptr);
  ASSERT_NE(optional, nullptr);
  // The cursor is the place where the missing separator was expected. In "<[(a)(b)]>" the single
  // mandatory occurrence ends at 5, so "]" is wanted at 6, where "(" stands. The two blanks in
  // these messages surround an empty second insert. The last case reads the whole layout and fails
  // on the text left at 8.
  struct Case {
    const CMessageControlList* layout;
    const char* text;
    int cursor;
    const char* error;
  } cases[] = {
      {mandatory, "<(a)]>", 2, "E2230 2  ["}, {mandatory, "<[a)]>", 3, "E2232 3  ("},
      {mandatory, "<[(a]>", 5, "E2233 5  )"}, {mandatory, "<[(a)(b)]>", 6, "E2231 6  ]"},
      {optional, "<[(a)>", 6, "E2231 6  ]"},  {optional, "<[(a)]x", 7, "E2141 7 >"},
      {optional, "<[(a)]>x", 8, "E2140 8"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    data_ = testkit::FakeMessageTree(shape());
    int cursor = 1;
    EXPECT_EQ(fromNet(*c.layout, c.text, cursor), 0);
    EXPECT_EQ(cursor, c.cursor);
    EXPECT_EQ(error_.std(), c.error);
  }
  // An end entry with no begin entry at its index, or no level open, stops the walk.
  CMessageControlList* damaged = layout({literal("<"), endRS(1, 1)});
  // The record loads without complaint although its end entry points at a literal; the mismatch
  // comes to light during the walk.
  ASSERT_NE(damaged, nullptr);
  int cursor = 1;
  EXPECT_EQ(fromNet(*damaged, "<", cursor), 0);
  EXPECT_EQ(error_, "E2266 1");
}

TEST_F(MessageNetRSTest, Records) {
  auto* b = read<CMessageNetBeginRS>(beginRS(3, 9, {"a", "b", "\\x0D", "d"}, 2, {"X"}, {"Y", "Z"}));
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->position(), 3);
  EXPECT_EQ(b->endEntryIndex(), 9);
  EXPECT_EQ(b->startSeparator(), "a");
  EXPECT_EQ(b->endSeparator(), "b");
  // The getter gives the separator as it was stored, still escaped.
  EXPECT_EQ(b->startOccurrenceSeparator(), "\\x0D");
  EXPECT_EQ(b->endOccurrenceSeparator(), "d");
  EXPECT_EQ(b->presence(), 2);
  EXPECT_EQ(b->identifyExpressionList()->count(), 1);
  EXPECT_EQ(b->identifyOccurrenceExpressionList()->count(), 2);
  auto* e = read<CMessageNetEndRS>(endRS(3, 2));
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->position(), 3);
  // A literal record is declined with result 0 instead of being read as an end entry.
  read<CMessageNetEndRS>(literal("x"), 0);
}

} // namespace
