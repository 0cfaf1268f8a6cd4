// Building the formatted screen from a screen layout: placement and size of every kind of screen
// object, the occurrences of repeatable sequences, one more occurrence on request, imbedded
// messages under their own reference, and the conditions that steer the walk.
#include "ScreenLayoutFixture.h"

#include <kytdefs/MessageScreenField.h>
#include <kytdefs/MessageScreenImbeddedMessage.h>
#include <kytdefs/MessageScreenNetCond.h>
#include <kytdefs/MessageScreenRS.h>
#include <kytdefs/MessageScreenSequence.h>

using namespace screentest;

namespace {

// Copies the levels into a standard vector, so that a test can compare them with a literal such as
// {1, 2} and a failure prints both.
std::vector<int> levels(const HSequence<int>& s) { return std::vector<int>(s.begin(), s.end()); }

// Top line, height and width of a screen object, compared as one value so that a single
// expectation checks all three. The top line counts from 0 within the list that holds the object,
// not from the top of the whole screen.
struct Geometry {
  int y, h, w;
  bool operator==(const Geometry&) const = default;
};
Geometry geometry(const FakeObject& o) { return {o.y, o.h, o.w}; }
// googletest finds this operator by argument lookup and uses it to print both sides of a failed
// geometry comparison.
std::ostream& operator<<(std::ostream& out, const Geometry& g) {
  return out << "{y " << g.y << ", h " << g.h << ", w " << g.w << "}";
}

// The suite for the tests without parameters. googletest constructs a new fixture for each test,
// so data, sizes, onlyData and requestType start from their defaults every time.
class ScreenViewTest : public ScreenLayoutTest {};

TEST_F(ScreenViewTest, FieldsArePlacedOneBelowTheOtherTwoColumnsWiderThanTheirControls) {
  loadMessages();
  sizes = {{"SW20", {3, 40}}, {"SW21", {2, 10}}};
  ASSERT_EQ(build(screenLayout({screenField("SW20", 1), screenField("SW21", 1)})), 1) << error_;
  ASSERT_EQ(top_->numberOfElements(), 2u);
  EXPECT_EQ(top(0).kind, "field");
  EXPECT_EQ(geometry(top(0)), (Geometry{0, 3, 42}));
  EXPECT_EQ(geometry(top(1)), (Geometry{3, 2, 12}));
  EXPECT_EQ(top(1).position, 2u);
  EXPECT_EQ(listOf(top(0)).imbeddedLevel(), 0);
  EXPECT_EQ(listOf(top(0)).owner(), &top(0));
  EXPECT_EQ(top(0).reference.name(), "SW20");
  EXPECT_EQ(top(0).reference.option(), 0);
  EXPECT_EQ(top(0).reference.subfield(), "0");
  // Neither field has option letters in the message layout, so there is no stored letter to look
  // up and the tree must not be read.
  EXPECT_TRUE(reads.empty());
}

TEST_F(ScreenViewTest, OnlyFieldsWithDataLeaveOutAFieldWithoutData) {
  loadMessages();
  sizes = {{"SW20", {3, 40}}, {"SW21", {2, 10}}};
  onlyData = 1;
  data["SW20 1"] = {.present = 0};
  data["SW21 1"] = {.present = 1};
  ASSERT_EQ(build(screenLayout({screenField("SW20", 1), screenField("SW21", 1)})), 1) << error_;
  ASSERT_EQ(top_->numberOfElements(), 1u);
  EXPECT_EQ(top(0).reference.name(), "SW21");
  EXPECT_EQ(top(0).y, 0);
}

TEST_F(ScreenViewTest, FieldWithOptionLettersIsBuiltWithTheRuleOfTheStoredLetter) {
  loadMessages();
  // The stored letter has a key of its own, ending in " option", apart from the presence key "SW22
  // 1". The letters "AB" that reach the controls come from the SW22 entry of the message layout in
  // loadMessages.
  data["SW22 1 option"] = {.value = "B"};
  ASSERT_EQ(build(screenLayout({screenField("SW22", 1)})), 1) << error_;
  EXPECT_EQ(reads, (std::vector<std::string>{"SW22 1 option 1"}));
  EXPECT_EQ(fieldViews, (std::vector<std::string>{"SW22 1 option 1 letters AB"}));
  EXPECT_EQ(top(0).reference.option(), 1);

  // The rule of option A has no screen definition "SCREEN".
  data["SW22 1 option"] = {.value = "A"};
  // The letter A selects the rule whose only screen is "NOPE", so the search for "SCREEN" fails
  // although option B has one. The failed field must leave no object behind in the top list.
  EXPECT_EQ(build(screenLayout({screenField("SW22", 1)})), 0);
  EXPECT_EQ(error_, getErrorMessage("kytmp", 2126, {"SW22", "SCREEN"}));
  EXPECT_EQ(top_->numberOfElements(), 0u);
}

TEST_F(ScreenViewTest, FieldErrors) {
  loadMessages();
  // The field itself is known here; only the screen identifier is not, and the error names both.
  EXPECT_EQ(build(screenLayout({screenField("SW20", 1, "NOPE")})), 0);
  EXPECT_EQ(error_, getErrorMessage("kytmp", 2126, {"SW20", "NOPE"}));
  // A field that the message index does not know.
  EXPECT_EQ(build(screenLayout({screenField("SW99", 1)})), 0);
  EXPECT_EQ(error_, getErrorMessage("kytmp", 2254, {"SW99", "1"}));
  // Two option letters, none stored and no rule without option.
  EXPECT_EQ(build(screenLayout({screenField("SW22", 1)})), 0);
  EXPECT_EQ(error_, getErrorMessage("kytmp", 2102, {"AB"}));
}

TEST_F(ScreenViewTest, SequenceAddsATitleLineAndThreeColumnsToItsContent) {
  loadMessages();
  sizes = {{"SW20", {2, 28}}, {"SW21", {3, 43}}};
  // Begin and end entries name each other by their place in the layout, counted from 1: the begin
  // at 1 points to the end at 4, and the walk of the outer list resumes at entry 5.
  ASSERT_EQ(build(screenLayout({screenBeginSequence(1, 4, "Parties"), screenField("SW20", 2),
                                screenField("SW21", 1), screenEndSequence(1, 1),
                                screenField("SW20", 1)})),
            1)
      << error_;
  ASSERT_EQ(top_->numberOfElements(), 2u);
  FakeObject& sequence = top(0);
  EXPECT_EQ(sequence.kind, "sequence");
  EXPECT_EQ(geometry(sequence), (Geometry{0, 6, 48}));
  EXPECT_EQ(sequence.title, "Sequence 1: Parties");
  EXPECT_EQ(sequence.reference.name(), "sequence");
  EXPECT_EQ(sequence.reference.position(), 1);
  FakeList& inner = listOf(sequence);
  EXPECT_EQ(inner.imbeddedLevel(), 1);
  EXPECT_EQ(inner.owner(), &sequence);
  ASSERT_EQ(inner.numberOfElements(), 2u);
  EXPECT_EQ(geometry(inner.at(1)), (Geometry{2, 3, 45}));
  EXPECT_EQ(top(1).y, 6);

  // build() replaces top_ and destroys the former top list, so sequence and inner must not be used
  // from here on. With no content only the frame remains, one line and three columns.
  ASSERT_EQ(build(screenLayout({screenBeginSequence(1, 2, "Empty"), screenEndSequence(1, 1)})), 1);
  EXPECT_EQ(geometry(top(0)), (Geometry{0, 1, 3}));
}

TEST_F(ScreenViewTest, SequenceWithoutDataShowsOnlyItsFieldsWithData) {
  loadMessages();
  onlyData = 1;
  // An absent sequence gets no frame, yet its entries are still walked and their objects go
  // straight into the outer list. SW21 has no data entry, which counts as absent, so only SW20
  // appears.
  data["sequence 1"] = {.present = 0};
  data["SW20 2"] = {.present = 1};
  ASSERT_EQ(build(screenLayout({screenBeginSequence(1, 4, "Parties"), screenField("SW20", 2),
                                screenField("SW21", 1), screenEndSequence(1, 1)})),
            1)
      << error_;
  ASSERT_EQ(top_->numberOfElements(), 1u);
  EXPECT_EQ(top(0).kind, "field");
  EXPECT_EQ(top(0).reference.name(), "SW20");
}

// The repeatable sequence spans entries 1 to 3. The field at entry 4 lies outside it and shows
// where the walk continues and at which line the next object is placed.
const std::vector<RuleRecordBuilder> rsLayout = {screenBeginRS(1, 3, "Rates"),
                                                 screenField("SW21", 1), screenEndRS(1, 1),
                                                 screenField("SW20", 1)};

TEST_F(ScreenViewTest, OccurrencesOneBelowTheOtherWithAnEmptyOneAfterTheStoredOnes) {
  loadMessages(2, 5);
  sizes = {{"SW21", {2, 10}}};
  data["rs 1"] = {.occurrences = 3};
  ASSERT_EQ(build(screenLayout(rsLayout)), 1) << error_;
  ASSERT_EQ(top_->numberOfElements(), 2u);
  FakeObject& rs = top(0);
  EXPECT_EQ(rs.kind, "rs");
  EXPECT_EQ(geometry(rs), (Geometry{0, 13, 60}));
  EXPECT_EQ(rs.title, "Repeatable sequence 1: Rates");
  EXPECT_EQ(rs.beginIndex, 1);
  EXPECT_EQ(rs.reference.name(), "rs");
  // The sequence's own reference carries no occurrence number. Only the references of its
  // occurrences, and of the fields within them, get the level k.
  EXPECT_TRUE(rs.reference.RSLevel().isEmpty());
  EXPECT_EQ(top(1).y, 13);
  FakeList& occurrences = listOf(rs);
  EXPECT_EQ(occurrences.imbeddedLevel(), 1);
  ASSERT_EQ(occurrences.numberOfElements(), 4u);
  for (int k = 1; k <= 4; ++k) {
    FakeObject& o = occurrences.at(std::size_t(k - 1));
    EXPECT_EQ(geometry(o), (Geometry{1 + 3 * (k - 1), 3, 12})) << k;
    EXPECT_EQ(levels(o.reference.RSLevel()), std::vector<int>{k});
    // Still level 1, the same as the list of occurrences: an occurrence does not count as a
    // further nesting level.
    EXPECT_EQ(listOf(o).imbeddedLevel(), 1);
    EXPECT_EQ(listOf(o).owner(), &o);
    EXPECT_EQ(levels(listOf(o).at(0).reference.RSLevel()), std::vector<int>{k});
  }
}

// The cases below fill this aggregate by order, so a member moved here changes the meaning of
// every case without a compile error.
struct OccurrenceCase {
  int stored, minimum, maximum, readOnly, request, shown;
};

std::ostream& operator<<(std::ostream& out, const OccurrenceCase& c) {
  return out << c.stored << " stored, minimum " << c.minimum << ", maximum " << c.maximum
             << (c.readOnly ? ", read-only" : "") << ", request " << c.request;
}

// TEST_P needs a fixture with the parameter interface, so the counts have a suite apart from
// ScreenViewTest.
class OccurrenceCountTest : public ScreenLayoutTest,
                            public ::testing::WithParamInterface<OccurrenceCase> {};

// One empty occurrence follows the stored ones while the maximum is not reached, the screen is not
// read-only and the request type is not 3. It counts towards the minimum: 1 stored with minimum 2
// shows 2, not 3. Stored occurrences are not cut off at the maximum: 7 stored with maximum 5 shows
// 7.
TEST_P(OccurrenceCountTest, EveryStoredOccurrenceAtLeastTheMinimumAndOneToAdd) {
  const OccurrenceCase& c = GetParam();
  loadMessages(c.minimum, c.maximum);
  data["rs 1"] = {.occurrences = c.stored};
  screen_.readOnlyOccurrences = c.readOnly;
  requestType = c.request;
  ASSERT_EQ(build(screenLayout(rsLayout)), 1) << error_;
  EXPECT_EQ(listOf(top(0)).numberOfElements(), unsigned(c.shown));
}

// Stored, minimum, maximum, read-only, request type: occurrences shown.
INSTANTIATE_TEST_SUITE_P(
    Occurrences, OccurrenceCountTest,
    ::testing::Values(OccurrenceCase{3, 2, 5, 0, 0, 4}, OccurrenceCase{5, 2, 5, 0, 0, 5},
                      OccurrenceCase{3, 2, 5, 0, 3, 3}, OccurrenceCase{3, 2, 5, 1, 0, 3},
                      OccurrenceCase{1, 2, 5, 0, 0, 2}, OccurrenceCase{0, 0, 5, 0, 0, 1},
                      OccurrenceCase{7, 0, 5, 0, 0, 7}));

TEST_F(ScreenViewTest, OccurrencesAtOnePlaceWhenTheDisplayOptionIsOff) {
  loadMessages(2, 5);
  // The content is 68 + 2 = 70 wide, and 70 + 3 = 73 exceeds the 60 columns that narrower content
  // gets.
  sizes = {{"SW21", {2, 68}}};
  data["rs 1"] = {.occurrences = 3};
  screen_.display = 0;
  ASSERT_EQ(build(screenLayout(rsLayout)), 1) << error_;
  EXPECT_EQ(geometry(top(0)), (Geometry{0, 4, 73}));
  FakeList& occurrences = listOf(top(0));
  ASSERT_EQ(occurrences.numberOfElements(), 4u);
  for (std::size_t k = 0; k < 4; ++k) EXPECT_EQ(geometry(occurrences.at(k)), (Geometry{2, 2, 70}));
}

TEST_F(ScreenViewTest, InnerEntriesThatShowNothingAddNothing) {
  loadMessages(0, 5);
  onlyData = 1;
  // One stored occurrence plus the empty one give two. Their fields have the keys "SW21 1 1" and
  // "SW21 1 2", which are not in the data, so each occurrence keeps only its title line with width
  // 0, and the whole takes 1 + 2 * 1 = 3 lines.
  data["rs 1"] = {.present = 1, .occurrences = 1};
  ASSERT_EQ(build(screenLayout(rsLayout)), 1) << error_;
  FakeList& occurrences = listOf(top(0));
  ASSERT_EQ(occurrences.numberOfElements(), 2u);
  EXPECT_EQ(geometry(occurrences.at(0)), (Geometry{1, 1, 0}));
  EXPECT_EQ(geometry(top(0)), (Geometry{0, 3, 60}));

  // A repeatable sequence without data shows nothing, its fields with data in the outer list.
  data["rs 1"] = {.present = 0};
  // This key has no level: without an occurrence around it, the field is queried by name and
  // position alone.
  data["SW21 1"] = {.present = 1};
  ASSERT_EQ(build(screenLayout(rsLayout)), 1) << error_;
  ASSERT_EQ(top_->numberOfElements(), 1u);
  EXPECT_EQ(top(0).kind, "field");
  EXPECT_TRUE(top(0).reference.RSLevel().isEmpty());
}

TEST_F(ScreenViewTest, OneMoreOccurrenceIsBuiltAtItsPlaceAndShown) {
  loadMessages(0, 5);
  sizes = {{"SW21", {2, 10}}};
  data["rs 1"] = {.occurrences = 2};
  const CMessageControlList* layout = screenLayout(rsLayout);
  ASSERT_EQ(build(layout), 1) << error_;
  FakeObject& rs = top(0);
  FakeList& occurrences = listOf(rs);
  ASSERT_EQ(occurrences.numberOfElements(), 3u);
  // The cast holds because the object was created by the first entry of rsLayout, which is a begin
  // entry of a repeatable sequence.
  const auto* entry = static_cast<const CMessageScreenBeginRS*>(rs.entry);
  int window = 0;
  // Only the address matters: the test checks that the same pointer arrives in builtIn.
  HWindow* shown = reinterpret_cast<HWindow*>(&window);
  HString error;
  ASSERT_EQ(entry->buildOccurrence(
                {&occurrences, rs.message, rs.layout, rs.beginIndex, &screen_, top_.get()},
                rs.reference, 2, shown, error),
            1)
      << error;
  ASSERT_EQ(occurrences.numberOfElements(), 4u);
  FakeObject& added = occurrences.at(1);
  EXPECT_EQ(added.position, 2u);
  EXPECT_EQ(geometry(added), (Geometry{4, 3, 12}));
  EXPECT_EQ(levels(added.reference.RSLevel()), std::vector<int>{2});
  EXPECT_EQ(listOf(added).imbeddedLevel(), 1);
  EXPECT_EQ(listOf(added).owner(), &added);
  EXPECT_EQ(added.builtIn, shown);
  EXPECT_EQ(added.buildFlag, 1);
  // The caller's reference must come back without a level. If the 2 stayed in it, the next call
  // with the same reference would start one level too deep.
  EXPECT_TRUE(rs.reference.RSLevel().isEmpty());

  screen_.display = 0;
  ASSERT_EQ(entry->buildOccurrence(
                {&occurrences, rs.message, rs.layout, rs.beginIndex, &screen_, top_.get()},
                rs.reference, 1, shown, error),
            1);
  EXPECT_EQ(geometry(occurrences.at(0)), (Geometry{2, 2, 12}));

  // An inner entry that fails makes the occurrence fail and leaves the list as it was.
  sizes.clear();
  // Reading another layout leaves top_ alone, so rs and occurrences stay valid. The entry is the
  // one from the first layout, but the inner entries are taken from the layout passed in, starting
  // at its begin index 1.
  const CMessageControlList* failing = screenLayout(
      {screenBeginRS(1, 3, "Rates"), screenField("SW21", 1, "NOPE"), screenEndRS(1, 1)});
  EXPECT_EQ(entry->buildOccurrence({&occurrences, rs.message, failing, 1, &screen_, top_.get()},
                                   rs.reference, 1, shown, error),
            0);
  EXPECT_EQ(error, getErrorMessage("kytmp", 2126, {"SW21", "NOPE"}));
  // Four elements after the first insertion and one more with the display option off; the failed
  // call adds none.
  EXPECT_EQ(occurrences.numberOfElements(), 5u);
}

TEST_F(ScreenViewTest, ImbeddedMessageIsBuiltFromItsOwnLayoutOneMessageLevelDeeper) {
  loadMessages();
  sizes = {{"SW20", {1, 10}}, {"SW21", {1, 20}}};
  ASSERT_EQ(build(screenLayout({screenField("SW20", 1), screenImbedded(1, false, "SCREEN")})), 1)
      << error_;
  ASSERT_EQ(top_->numberOfElements(), 2u);
  FakeObject& imbedded = top(1);
  EXPECT_EQ(imbedded.kind, "imbedded");
  EXPECT_EQ(geometry(imbedded), (Geometry{1, 2, 25}));
  // The object knows both messages: the one built from the exit's answer and the outer one in
  // whose layout the entry stands.
  EXPECT_EQ(imbedded.imbedded, inner_);
  EXPECT_EQ(imbedded.message, outer_);
  EXPECT_EQ(imbedded.reference.name(), "message");
  EXPECT_EQ(determinations, (std::vector<std::string>{"message 1"}));
  FakeList& inner = listOf(imbedded);
  EXPECT_EQ(inner.imbeddedLevel(), 1);
  ASSERT_EQ(inner.numberOfElements(), 1u);
  // The "m1" shows that the field is addressed through imbedded message 1. SW21 has no option
  // letters, so the text ends with the blank after "letters".
  EXPECT_EQ(fieldViews.back(), "m1 SW21 3 option 0 letters ");

  // The default layout of the imbedded message shows its field twice.
  ASSERT_EQ(build(screenLayout({screenImbedded(1, true, "SCREEN")})), 1) << error_;
  EXPECT_EQ(listOf(top(0)).numberOfElements(), 2u);
}

TEST_F(ScreenViewTest, ImbeddedReferenceCarriesTheOuterOccurrences) {
  loadMessages();
  data["rs 1"] = {.occurrences = 1};
  // Request type 3 suppresses the empty occurrence, so exactly the stored one is built.
  requestType = 3;
  ASSERT_EQ(build(screenLayout({screenBeginRS(1, 3, "Rates"), screenImbedded(1, false, "SCREEN"),
                                screenEndRS(1, 1)})),
            1)
      << error_;
  FakeObject& occurrence = listOf(top(0)).at(0);
  FakeObject& field = listOf(listOf(occurrence).at(0)).at(0);
  ASSERT_EQ(field.reference.messageLevel().numberOfElements(), 1u);
  EXPECT_EQ(field.reference.messageLevel().lastElement().position(), 1);
  // Going into the imbedded message moves the occurrence number from the reference into its
  // message level. The field's own levels start empty again, since it is not repeated within the
  // inner message.
  EXPECT_EQ(levels(field.reference.messageLevel().lastElement().RSLevel()), std::vector<int>{1});
  EXPECT_TRUE(field.reference.RSLevel().isEmpty());
}

TEST_F(ScreenViewTest, ImbeddedMessageWithoutDefinitionAndErrors) {
  loadMessages();
  // A type without a definition is not an error: the build succeeds and shows an empty frame of
  // one line and three columns.
  imbeddedType = "NOPE";
  ASSERT_EQ(build(screenLayout({screenImbedded(1, false, "SCREEN")})), 1) << error_;
  EXPECT_EQ(geometry(top(0)), (Geometry{0, 1, 3}));
  EXPECT_EQ(top(0).imbedded, nullptr);
  EXPECT_EQ(listOf(top(0)).numberOfElements(), 0u);

  imbeddedType = "IMB";
  // Once the definition is found, a layout identifier it does not have does fail the build. A
  // refusal by the exit also fails it, and the exit's text is passed on unchanged.
  EXPECT_EQ(build(screenLayout({screenImbedded(1, false, "NONE")})), 0);
  EXPECT_EQ(error_, getErrorMessage("kytmp", 2124, {"NONE"}));
  imbeddedType = "!";
  EXPECT_EQ(build(screenLayout({screenImbedded(1, false, "SCREEN")})), 0);
  EXPECT_EQ(error_, "no type");
  EXPECT_EQ(top_->numberOfElements(), 0u);
}

TEST_F(ScreenViewTest, ConditionsSteerTheWalk) {
  loadMessages();
  // The condition is entry 2 of four. Target 4 skips SW21 at entry 3, target 3 is the next entry
  // and so skips nothing, and target 9 lies past the last entry and ends the walk without an
  // error.
  struct Case {
    const char* what;
    std::vector<HString> checks, condition;
    int target;
    std::vector<std::string> shown;
  };
  for (const Case& c : std::vector<Case>{
           {"empty condition branches without running checks",
            {"!boom"},
            {},
            4,
            {"SW20 1", "SW20 2"}},
           {"false goes on", {"C=0"}, {"C"}, 4, {"SW20 1", "SW21 1", "SW20 2"}},
           {"true branches", {"C=1"}, {"C"}, 4, {"SW20 1", "SW20 2"}},
           {"target right after", {"C=1"}, {"C"}, 3, {"SW20 1", "SW21 1", "SW20 2"}},
           {"target beyond the end", {"C=1"}, {"C"}, 9, {"SW20 1"}},
       }) {
    // The counter runs on over the cases, so it is reset before each build. The check "!boom"
    // would fail the build if it ran, so the first case proves twice that an empty condition runs
    // none.
    checkRuns = 0;
    ASSERT_EQ(build(screenLayout({screenField("SW20", 1),
                                  screenCondition(c.target, c.checks, c.condition),
                                  screenField("SW21", 1), screenField("SW20", 2)})),
              1)
        << c.what << ": " << error_;
    std::vector<std::string> shown;
    for (std::size_t i = 0; i < top_->numberOfElements(); ++i)
      shown.push_back(keyOf(top(i).reference));
    EXPECT_EQ(shown, c.shown) << c.what;
    if (c.condition.empty()) {
      EXPECT_EQ(checkRuns, 0) << c.what;
    }
  }
}

TEST_F(ScreenViewTest, ConditionErrors) {
  loadMessages();
  // A check that fails stops the build, and its own text becomes the error.
  EXPECT_EQ(build(screenLayout({screenCondition(2, {"!boom"}, {"C"}), screenField("SW20", 1)})), 0);
  EXPECT_EQ(error_, "boom");
  // Entry positions start at 1, so target 0 is refused. The error names the condition's position 2
  // and the target 0.
  EXPECT_EQ(build(screenLayout({screenField("SW20", 1), screenCondition(0, {}, {})})), 0);
  EXPECT_EQ(error_, getErrorMessage("kytmp", 2252, {"2", "0"}));
  // A condition that always leads back never lets the walk end.
  EXPECT_EQ(build(screenLayout({screenCondition(1, {}, {})})), 0);
  EXPECT_EQ(error_, getErrorMessage("kytmp", 2253, {"1", "100000"}));
}

TEST_F(ScreenViewTest, LabelsBuildNothing) {
  loadMessages();
  data["rs 1"] = {.occurrences = 1};
  requestType = 3;
  // The label has depth 0 but stands inside an occurrence. Building the screen must not cut the
  // levels to that depth: the field behind the label still has level 1.
  ASSERT_EQ(build(screenLayout({screenBeginRS(1, 4, "Rates"), screenLabel(0),
                                screenField("SW21", 1), screenEndRS(1, 1)})),
            1)
      << error_;
  FakeObject& field = listOf(listOf(top(0)).at(0)).at(0);
  EXPECT_EQ(levels(field.reference.RSLevel()), std::vector<int>{1});
}

TEST_F(ScreenViewTest, FieldEntriesOfScreenLayoutsAreValidatedAtLoad) {
  loadMessages();
  HString error;
  EXPECT_EQ(screenLayout({screenField("SW20", 1)})->validateField("SW", *outer_, error, "LAY"), 1)
      << error;
  // An unknown screen identifier is already reported here, before any screen is built, with the
  // message's category and type, the layout, the field and the identifier.
  EXPECT_EQ(
      screenLayout({screenField("SW20", 1, "NOPE")})->validateField("SW", *outer_, error, "LAY"),
      0);
  EXPECT_EQ(error, getErrorMessage("kytmtg", 9224, {"SW", "103", "LAY", "SW20", "NOPE"}));
}

TEST_F(ScreenViewTest, RecordsOfAnotherCodeAreRefusedWithoutText) {
  // A record of another code must return 0, leave the read position at 1 and set no error text, so
  // that "not this kind of record" can be told from a record that failed to read.
  auto refused = [this](auto* entry) {
    HString text("999");
    int position = 1;
    HString error;
    int read = entry->extractData(text, position, error, rules_);
    return read == 0 && position == 1 && error.isEmpty();
  };
  EXPECT_TRUE(refused(new CMessageScreenField));
  EXPECT_TRUE(refused(new CMessageScreenBeginRS));
  EXPECT_TRUE(refused(new CMessageScreenEndRS));
  EXPECT_TRUE(refused(new CMessageScreenBeginSequence));
  EXPECT_TRUE(refused(new CMessageScreenEndSequence));
  EXPECT_TRUE(refused(new CMessageScreenImbeddedMessage));
  EXPECT_TRUE(refused(new CMessageScreenNetCond));
  EXPECT_TRUE(refused(new CMessageScreenNetLabel));
}

TEST_F(ScreenViewTest, RecordsAreReadIntoTheirMembersAndSharedWhenIdentical) {
  // Entries 1 and 2 are written identically on purpose: the layout counts both, seven elements in
  // all, but they must point to one shared entry object.
  const CMessageControlList* layout = screenLayout(
      {screenField("SW20", 4, "S1", {"a", "b"}), screenField("SW20", 4, "S1", {"a", "b"}),
       screenBeginRS(7, 5, "Rates", 3), screenEndRS(7, 3), screenImbedded(2, true, "IM"),
       screenCondition(9, {"C=1"}, {"C"}), screenLabel(2)});
  ASSERT_EQ(layout->count(), 7);
  auto* field = static_cast<const CMessageScreenField*>(layout->elementAtPosition(1)->entry());
  EXPECT_EQ(layout->elementAtPosition(2)->entry(), field);
  EXPECT_EQ(field->fieldName(), "SW20");
  EXPECT_EQ(field->position(), 4);
  EXPECT_EQ(field->id(), "S1");
  ASSERT_NE(field->literalList(), nullptr);
  EXPECT_EQ(field->literalList()->elementAtPosition(2), "b");
  const CMessageScreenBeginRS* rs = layout->elementAtPosition(3)->screenBeginRS();
  // The last value is the flag that screenBeginRS writes as true; the others are its arguments in
  // the order position, end, mode.
  EXPECT_EQ(
      (std::vector<int>{rs->position(), rs->endIndex(), rs->occurrenceTitleMode(), rs->flag()}),
      (std::vector<int>{7, 5, 3, 1}));
  EXPECT_EQ(rs->title(), "Rates");
  EXPECT_EQ(layout->elementAtPosition(3)->controlType(), 1);
  auto* end = static_cast<const CMessageScreenEndRS*>(layout->elementAtPosition(4)->entry());
  EXPECT_EQ(end->beginIndex(), 3);
  auto* imbedded =
      static_cast<const CMessageScreenImbeddedMessage*>(layout->elementAtPosition(5)->entry());
  EXPECT_EQ((std::vector<int>{imbedded->position(), imbedded->useDefaultLayout()}),
            (std::vector<int>{2, 1}));
  EXPECT_EQ(imbedded->id(), "IM");
  auto* condition =
      static_cast<const CMessageScreenNetCond*>(layout->elementAtPosition(6)->entry());
  EXPECT_EQ(condition->targetPosition(), 9);
  EXPECT_NE(condition->branchList(), nullptr);
  // Not an unconditional branch, because the condition list holds "C"; an empty list would branch
  // without running the checks.
  EXPECT_EQ(condition->alwaysBranches(), 0);
  auto* label = static_cast<const CMessageScreenNetLabel*>(layout->elementAtPosition(7)->entry());
  EXPECT_EQ(label->rsDepth(), 2);
  HSequence<int> three;
  for (int level : {1, 2, 3}) three.add(level);
  // Depth 2 keeps the two outermost levels and drops the deeper ones: {1, 2, 3} becomes {1, 2}.
  label->keepRSLevels(three);
  EXPECT_EQ(levels(three), (std::vector<int>{1, 2}));
}

} // namespace
