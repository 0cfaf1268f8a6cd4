// The message index, the layout list and its factory, the walk and the sequence brackets.
#include "FieldRecords.h"
#include "MessageTableFixture.h"

#include <kytdefs/MessageControl.h>
#include <kytdefs/MessageIndex.h>
#include <kytdefs/MessageScreenField.h>
#include <kytdefs/MessageSequenceEntries.h>
#include <kytnet/MessageNetLiteral.h>

using namespace messagerecords;

namespace {

// Adds the values in the order given, so an expected result such as sequenceOf({2, 4}) can be
// compared as a whole with what getRSNumbers delivers.
HSequence<int> sequenceOf(std::initializer_list<int> values) {
  HSequence<int> s;
  for (int v : values) s.add(v);
  return s;
}

// Holds the record text, the read position and the error of the latest read, so a test can check
// after the call how far the reader got and what it reported. A second read overwrites all three;
// objects from earlier reads stay usable.
class MessageLayoutTest : public MessageTableTest {
protected:
  // Builds the text of a record and lets a new T extract itself from it. The expected result is 1
  // for a record that must be accepted and 0 for one that must be refused. A mismatch is reported
  // without stopping the test, and the object is returned in either case, so after a refusal it
  // may be only partly filled.
  template <class T>
  T* read(const RuleRecordBuilder& record, int expected = 1) {
    text_ = record.str();
    // Positions count from 1, which is why a record read to its end leaves length + 1 here.
    position_ = 1;
    // Cleared on each read, because the refusal tests check that the error is still empty
    // afterwards.
    error_ = HString();
    auto* object = new T;
    EXPECT_EQ(object->extractData(text_, position_, error_, rules_), expected) << error_;
    return object;
  }
  HString text_;
  int position_ = 1;
};

} // namespace

TEST_F(MessageLayoutTest, IndexBisectionFindsEveryEntryAndNoOther) {
  // Sizes 0 to 5 take in the empty list, a single entry, and even and odd counts, where the halves
  // of a bisection split differently.
  for (int n = 0; n <= 5; ++n) {
    SCOPED_TRACE(n);
    std::vector<IndexEntry> entries;
    // Entry i carries the number i both as key and as position, so the position of a hit proves
    // that it is the right entry and not a neighbour.
    for (int i = 1; i <= n; ++i) entries.push_back({i, "20", i});
    const CMessageIndexList* list = read<CMessageIndexList>(index(entries));
    ASSERT_EQ(list->count(), n);
    for (int i = 1; i <= n; ++i) {
      const CMessageIndex* found = list->elementWithKey({i, "20"});
      ASSERT_NE(found, nullptr) << i;
      EXPECT_EQ(found->position(), i);
    }
    // The absent keys lie below the first entry, above the last, and beside an existing number:
    // "2" is only a prefix of the name "20", and "21" sorts just after it. With n = 0 they are
    // looked up in an empty list.
    for (const DataKeyValue& absent : {DataKeyValue{0, "20"}, DataKeyValue{n + 1, "20"},
                                       DataKeyValue{1, "2"}, DataKeyValue{n, "21"}})
      EXPECT_EQ(list->containsElementWithKey(absent), 0);
  }
}

TEST_F(MessageLayoutTest, IndexKeysOrderByNumberThenName) {
  // The entries are written in ascending key order, and their positions 1 to 5 serve as identities
  // for the lookups below.
  const CMessageIndexList* list = read<CMessageIndexList>(
      index({{0, "21", 1}, {1, "20", 2}, {1, "21", 3}, {2, "message", 4}, {2, "rs", 5}}));
  struct Case {
    DataKeyValue key;
    int position;
  };
  for (const Case& c : {Case{{0, "21"}, 1}, Case{{1, "20"}, 2}, Case{{1, "21"}, 3},
                        Case{{2, "message"}, 4}, Case{{2, "rs"}, 5}}) {
    const CMessageIndex* found = list->elementWithKey(c.key);
    ASSERT_NE(found, nullptr) << c.key.name.std();
    EXPECT_EQ(found->position(), c.position);
  }
  // The second entry is {1, "20"}. Against {1, "21"} the numbers tie and the name makes it
  // smaller; against {0, "21"} the larger number decides, although its name is the smaller one.
  EXPECT_EQ(list->elementAtPosition(2)->compare({1, "21"}), -1);
  EXPECT_EQ(list->elementAtPosition(2)->compare({0, "21"}), 1);
}

TEST_F(MessageLayoutTest, RSNumbersComeFromTheRepeatableEnclosingOnly) {
  // Each enclosing pair has a flag and a number, and only numbers flagged true are delivered:
  // {false, 1}, {true, 3} gives 3 alone, while two true pairs give 2 and 4 in that order.
  const CMessageIndexList* list = read<CMessageIndexList>(
      index({{1, "20", 1, {{false, 1}, {true, 3}}}, {2, "21", 1, {{true, 2}, {true, 4}}}}));
  EXPECT_EQ(list->elementWithKey({1, "20"})->getRSNumbers(), sequenceOf({3}));
  EXPECT_EQ(list->elementWithKey({2, "21"})->getRSNumbers(), sequenceOf({2, 4}));
}

TEST_F(MessageLayoutTest, IndexRecordsWithAWrongCodeAreRefused) {
  for (const char* code : {"505", "013"}) {
    RuleRecordBuilder r("504");
    r.integer(1).code(code);
    read<CMessageIndexList>(r, 0);
    // The refusal shows in the return value alone; no error text accompanies it.
    EXPECT_TRUE(error_.isEmpty());
  }
}

TEST_F(MessageLayoutTest, LayoutReadsItsEntriesAndSharesIdenticalOnes) {
  // The numbers differ from one another, so a reader that swapped two of them would fail below:
  // position 1, end 4, occurrences 2 to 5, exit 7.
  RuleRecordBuilder begin = beginRS({1, 4, 2, 5, "B", 7});
  const CMessageControlList* first = read<CMessageControlList>(
      layout({begin, beginSequence({1, 3}), endSequence(1), endRS(1, 1)}, "?"));
  ASSERT_EQ(first->count(), 4);
  EXPECT_EQ(first->releaseCharacter(), "?");
  const int tags[] = {messageBeginRSTag, messageBeginSequenceTag, messageEndSequenceTag,
                      messageEndRSTag};
  // The control type does not follow the order in the list: the two RS brackets have 1 and 2, the
  // two sequence brackets 3 and 4.
  const int types[] = {1, 3, 4, 2};
  for (int i = 1; i <= 4; ++i) {
    EXPECT_EQ(first->elementAtPosition(i)->tag(), tags[i - 1]);
    EXPECT_EQ(first->elementAtPosition(i)->controlType(), types[i - 1]);
    // position() is the number in the entry's own record, 1 in all four, and not its place in the
    // list. endPosition() and beginPosition() below do name places in the list.
    EXPECT_EQ(first->elementAtPosition(i)->position(), 1);
  }
  const CMessageMessageBeginRS* rs = first->elementAtPosition(1)->messageBeginRS();
  EXPECT_EQ(rs->endPosition(), 4);
  EXPECT_EQ(rs->minimumOccurrences(), 2);
  EXPECT_EQ(rs->maximumOccurrences(), 5);
  EXPECT_EQ(rs->automaticFillForCreateExitNumber(), 7);
  EXPECT_EQ(first->elementAtPosition(4)->messageEndRS()->beginPosition(), 1);
  EXPECT_EQ(position_, static_cast<int>(text_.length()) + 1);

  const CMessageControlList* second =
      read<CMessageControlList>(layout({begin, endSequence(7), endSequence(8), endRS(1, 1)}));
  // These comparisons are of pointers: equal records in two separately read layouts must yield the
  // same object, while endSequence(7) and endSequence(1) differ in content and must not.
  EXPECT_EQ(second->elementAtPosition(1)->messageBeginRS(), rs);
  EXPECT_EQ(second->elementAtPosition(4)->messageEndRS(),
            first->elementAtPosition(4)->messageEndRS());
  EXPECT_NE(second->elementAtPosition(2)->messageEndSequence(),
            first->elementAtPosition(3)->messageEndSequence());
  EXPECT_EQ(second->releaseCharacter(), "");
}

// Every kind of entry has its reader in the library: the screen layout's and the network
// layout's are read in place with the message layout's, and an identical item links to the entry
// read before.
TEST_F(MessageLayoutTest, ScreenAndNetworkEntriesAreReadByTheirOwnKinds) {
  RuleRecordBuilder field("521");
  field.text("SW20").integer(1).text("SCREEN").shared(stringList({"Ref"}));
  RuleRecordBuilder literal("544"), other("544");
  literal.text("{4:");
  other.text("-}");
  // The literal occurs at places 2 and 4 with a different one between them, so sharing must go by
  // content and not by what was read last.
  const CMessageControlList* list =
      read<CMessageControlList>(layout({field, literal, other, literal, endSequence(5)}));
  ASSERT_EQ(list->count(), 5);
  EXPECT_EQ(list->elementAtPosition(1)->tag(), screenFieldTag);
  // entry() does not carry the kind in its type; the cast is right only because the tag checked
  // just above says which class stands behind it.
  auto* screen = static_cast<const CMessageScreenField*>(list->elementAtPosition(1)->entry());
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->fieldName(), "SW20");
  EXPECT_EQ(screen->id(), "SCREEN");
  auto net = [&](int i) {
    return static_cast<const CMessageNetLiteral*>(list->elementAtPosition(i)->entry());
  };
  EXPECT_EQ(list->elementAtPosition(2)->tag(), netLiteralTag);
  EXPECT_EQ(list->elementAtPosition(2)->controlType(), 5);
  ASSERT_NE(net(2), nullptr);
  EXPECT_EQ(net(2)->literal(), "{4:");
  EXPECT_EQ(net(3)->literal(), "-}");
  EXPECT_EQ(net(4), net(2));
  // The entry after the repeated literal is still read correctly, so linking to an earlier entry
  // must also move past the repeated text.
  EXPECT_EQ(list->elementAtPosition(5)->position(), 5);
  EXPECT_EQ(position_, static_cast<int>(text_.length()) + 1);

  // An entry whose record its reader refuses fails the layout.
  RuleRecordBuilder bad("521");
  bad.text("SW20").integer(1).text("SCREEN").shared(RuleRecordBuilder("999"));
  // The literal before the bad entry is readable, yet the layout as a whole returns 0.
  read<CMessageControlList>(layout({literal, bad}), 0);
}

TEST_F(MessageLayoutTest, LayoutRefusals) {
  struct Case {
    const char* what;
    RuleRecordBuilder record;
  };
  // The bracket cases fail on order or target. In "end before its begin" the two entries name each
  // other's places, but the end stands at 1 and the begin at 2. In "begin naming no end" place 3
  // lies outside a list of two. In "sequence end elsewhere" the begin names its own place 1, while
  // the end stands at 2.
  const Case cases[] = {
      {"layout code", RuleRecordBuilder("511").raw(" 0000").integer(0)},
      {"entry code 510", layout({layout({})})},
      {"entry code unknown", layout({RuleRecordBuilder("599")})},
      {"end before its begin", layout({endRS(1, 2), beginRS({1, 1})})},
      {"begin naming no end", layout({beginRS({1, 3}), endRS(1, 1)})},
      {"sequence end elsewhere", layout({beginSequence({1, 1}), endSequence(1)})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    read<CMessageControlList>(c.record, 0);
    EXPECT_TRUE(error_.isEmpty());
  }
}

TEST_F(MessageLayoutTest, EmptyLayoutAndOutOfRangeTags) {
  const CMessageControlList* list = read<CMessageControlList>(layout({}));
  EXPECT_EQ(list->count(), 0);
  // The callback would count a visit and return 0, which stops a walk with result 0. A result of 1
  // with no visits therefore shows that it was not called for the range 1 to 0.
  int visits = 0;
  EXPECT_EQ(list->walk(1, list->count(),
                       [&](const CMessageControlPointer&, int&) { return ++visits, 0; }),
            1);
  EXPECT_EQ(visits, 0);
  // A pointer without an entry answers with null or 0, and so does the control type of tag 22,
  // which lies outside the known tags.
  auto* pointer = new CMessageControlPointer;
  EXPECT_EQ(pointer->messageBeginRS(), nullptr);
  pointer->setTag(22);
  EXPECT_EQ(pointer->controlType(), 0);
  EXPECT_EQ(pointer->position(), 0);
}

TEST_F(MessageLayoutTest, WalkFollowsThePositionTheEntriesSet) {
  // Each entry's position equals its place in the list, so the callback can check that the element
  // it gets belongs to the position it gets.
  const CMessageControlList* list = read<CMessageControlList>(
      layout({endSequence(1), endSequence(2), endSequence(3), endSequence(4), endSequence(5)}));
  struct Case {
    const char* what;
    int first, last;
    std::vector<std::pair<int, int>> moves; // at the n-th visit (1-based), set the position to
    int stopAtVisit;                        // 0: never
    std::vector<int> visited;
    int result;
  };
  // After each visit the walk goes on at the position the callback left, plus one. Setting 5 at
  // the second visit leads to 6, past the end; 3 leads to 4; 2 at the third visit leads to 3
  // again; 0 leads back to 1.
  const Case cases[] = {
      {"straight", 1, 5, {}, 0, {1, 2, 3, 4, 5}, 1},
      {"range", 2, 4, {}, 0, {2, 3, 4}, 1},
      {"first after last", 4, 3, {}, 0, {}, 1},
      {"jump to the end", 1, 5, {{2, 5}}, 0, {1, 2}, 1},
      {"jump behind", 1, 5, {{1, 3}}, 0, {1, 4, 5}, 1},
      {"visit again", 1, 5, {{3, 2}}, 0, {1, 2, 3, 3, 4, 5}, 1},
      {"back to the start", 1, 3, {{3, 0}}, 0, {1, 2, 3, 1, 2, 3}, 1},
      {"stop", 1, 5, {}, 3, {1, 2, 3}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<int> visited;
    int result =
        list->walk(c.first, c.last, [&](const CMessageControlPointer& element, int& position) {
          EXPECT_EQ(element.position(), position);
          visited.push_back(position);
          // Moves are keyed by visit and not by position, so "back to the start" jumps once, at
          // its third visit, and ends after the sixth instead of looping.
          int n = static_cast<int>(visited.size());
          for (const auto& [at, to] : c.moves)
            if (at == n) position = to;
          return n == c.stopAtVisit ? 0 : 1;
        });
    EXPECT_EQ(visited, c.visited);
    EXPECT_EQ(result, c.result);
  }
}

TEST_F(MessageLayoutTest, SequenceTextsAndLabels) {
  struct Case {
    int position;
    HString override;
    HString text, label;
  };
  // Without an override the position number is the text and the label says "Repeatable Sequence";
  // with the override "B" the number disappears from both.
  for (const Case& c :
       {Case{3, "", "3", "Repeatable Sequence 3"}, Case{3, "B", "B", "Sequence B"}}) {
    const auto* rs = read<CMessageMessageBeginRS>(beginRS({c.position, 4, 0, 1, c.override}));
    EXPECT_EQ(rs->sequenceStringForMessages(), c.text);
    EXPECT_EQ(rs->label(), c.label);
    const auto* seq =
        read<CMessageMessageBeginSequence>(beginSequence({c.position, 4, 0, 1, c.override}));
    EXPECT_EQ(seq->sequenceStringForMessages(), c.text);
  }
}

TEST_F(MessageLayoutTest, BeginEntriesReportTheirExitOnce) {
  // The first two entries both have exit number 0 and share one line of the report although their
  // kinds differ; exit 12 adds the second line. The number is padded to five digits.
  read<CMessageMessageBeginRS>(beginRS({1, 2}));
  read<CMessageMessageBeginSequence>(beginSequence({2, 3}));
  read<CMessageMessageBeginRS>(beginRS({3, 4, 0, 1, "", 12}));
  ASSERT_EQ(exitReport_.numberOfElements(), 2u);
  EXPECT_EQ(exitReport_.elementAtPosition(1).key1(), getLiteral(396));
  EXPECT_EQ(exitReport_.elementAtPosition(1).key2(), "00000");
  EXPECT_EQ(exitReport_.elementAtPosition(2).key2(), "00012");
}

TEST_F(MessageLayoutTest, SequenceRecordsReadWholeAndRefuseOtherCodes) {
  const auto* seq = read<CMessageMessageBeginSequence>(beginSequence({2, 5, 0, 0, "", 0, false}));
  EXPECT_EQ(seq->optional(), 0);
  EXPECT_EQ(seq->endPosition(), 5);
  EXPECT_EQ(position_, static_cast<int>(text_.length()) + 1);
  // A new object starts as optional, so the 0 above can only come from the record.
  EXPECT_EQ((new CMessageMessageBeginSequence)->optional(), 1);
  struct Case {
    const char* what;
    // The lambdas below capture nothing and so convert to this plain function pointer, which lets
    // three unrelated classes share one table.
    int (*readAs)(HString&, int&, HString&, DClientRules&);
  };
  const Case cases[] = {
      {"begin RS",
       [](HString& t, int& p, HString& e, DClientRules& r) {
         return (new CMessageMessageBeginRS)->extractData(t, p, e, r);
       }},
      {"end RS",
       [](HString& t, int& p, HString& e, DClientRules& r) {
         return (new CMessageMessageEndRS)->extractData(t, p, e, r);
       }},
      {"begin sequence",
       [](HString& t, int& p, HString& e, DClientRules& r) {
         return (new CMessageMessageBeginSequence)->extractData(t, p, e, r);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A well-formed record of a fourth kind, which none of the three readers may accept. The
    // refusal must leave the position at 1.
    HString text = endSequence(1).str();
    int position = 1;
    HString error;
    EXPECT_EQ(c.readAs(text, position, error, rules_), 0);
    EXPECT_EQ(position, 1);
    EXPECT_TRUE(error.isEmpty());
  }
}

TEST_F(MessageLayoutTest, MessageIndexLookupsThroughTheDefinition) {
  OwnDefinition d;
  // The third value of each index entry is a place in the layout below: "rs" is at 1, "20" at 2
  // and "sequence" at 4. The end entry at place 2 merely fills the place of "20", whose RS numbers
  // are asked for here.
  d.index = index({{1, "20", 2, {{true, 1}}}, {1, "rs", 1}, {2, "sequence", 4}});
  d.layout = layout({beginRS({1, 3, 0, 1, "R"}), endSequence(9), endRS(1, 1), beginSequence({2, 5}),
                     endSequence(2)});
  writeTable("SW", messageTable({key("103")}, {dataEntry(key("103"), ownData(d))}));
  ASSERT_EQ(load("SW"), 1) << error_;
  const CMessage* m = find("SW", "103");
  ASSERT_NE(m, nullptr);
  HSequence<int> numbers;
  EXPECT_EQ(m->getRSNumbers({1, "20"}, numbers), 1);
  EXPECT_EQ(numbers, sequenceOf({1}));
  EXPECT_EQ(m->getRSNumbers({1, "21"}, numbers), 0);
  // The key "end-rs" is not in the index; it must lead to the list of the "rs" with the same
  // number. The check after it rules out that two nulls were compared.
  EXPECT_EQ(m->getImbeddedInSequenceList({1, "end-rs"}), m->getImbeddedInSequenceList({1, "rs"}));
  EXPECT_NE(m->getImbeddedInSequenceList({1, "rs"}), nullptr);
  EXPECT_EQ(m->sequenceStringForMessages("rs", 1), "R");
  EXPECT_EQ(m->sequenceStringForMessages("sequence", 2), "2");
  // No sequence 7 exists, so the text is empty and not the number asked for.
  EXPECT_EQ(m->sequenceStringForMessages("sequence", 7), "");
}
