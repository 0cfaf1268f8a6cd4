// Building a field's screen objects from its field screen definition into recording screen
// objects: the object of each control kind with its size, reference and decisions, the released
// line ranges and the free lines removed.
#include "ScreenLayoutFixture.h"

#include <kytdefs/Field.h>
#include <kytdefs/FieldScreenList.h>
#include <kytdefs/FieldScreenView.h>

#include <kytdata/DMessageCheckAccess.h>

#include <kytprim/BufferList.h>
#include <kytprim/RuleExits.h>

#include <set>

using namespace screentest;

namespace {

// The create exits, scripted from the test in force; the others are not asked here.
class CreateExits : public RuleExits {
public:
  int answerCharacterSetCheck(int, const HString&, const HString&, int& valid,
                              HString&) const override {
    valid = 1;
    return 1;
  }
  int answerCurrency(const KytAPIMessageProcessing*, const HString&, HString&, int&,
                     int&) const override {
    return 0;
  }
  // Exit 99 stands for a failing exit: it gives an error text and leaves `active` as it was. Other
  // numbers succeed and answer with fillActive, which the test sets beforehand.
  int answerAutomaticFillForCreateActive(int exit, const HString&, KytAPIMessageProcessing*,
                                         const HString&, const KytAPIFieldReference&, int& active,
                                         HString& error) const override {
    if (exit == 99) {
      error = "fill exit failed";
      return 0;
    }
    active = fillActive;
    return 1;
  }
  int answerLiteralDisplayedInCreate(int, const HString&, KytAPIMessageProcessing*, const HString&,
                                     const KytAPIFieldReference&, const HString& letters,
                                     HString& literal, HString&) const override {
    // The letters are put into the answer so that the test can see they arrived: letters "AB" give
    // "by exit AB".
    literal = HString("by exit ") + letters;
    return 1;
  }
  int fillActive = 1;
};

class FieldScreenViewTest : public DefinitionsTest {
protected:
  FieldScreenViewTest() {
    // A nested class has no link to an object of its outer class, so Access reaches the values,
    // retypes and reads of the running test through this static pointer. It is set before a test
    // body runs and cleared in the destructor.
    current = this;
    reference_.setName("32A");
    reference_.setPosition(1);
  }
  ~FieldScreenViewTest() override { current = nullptr; }

  // Writes a reference as option, data area and subfield, so "0/1/2" means no option, data area 1,
  // subfield 2. The same form is the key of `values` and `retypes`, so entries there must be
  // written exactly like this.
  static std::string key(const KytAPIFieldReference& r) {
    return std::to_string(r.option()) + "/" + std::to_string(r.dataArea()) + "/" +
           r.subfield().std();
  }

  // Builds the controls into a fresh list; bottom and right start at 0.
  int build(const std::vector<testkit::RuleRecordBuilder>& controls, const HString& letters = "",
            int maximumDataAreas = 0, const CField* field = nullptr) {
    int result = 0;
    const auto* screens = read<CFieldScreenList>(screenList(controls).str(), result);
    // The ASSERT macros of the test library need a function returning void, so this one, which
    // returns the build's result, can only use EXPECT.
    EXPECT_EQ(result, 1) << error_;
    // A new list replaces the one before, and its objects go with it. References obtained from
    // object() must not be kept across a build.
    list_ = std::make_unique<FakeList>(1, &screen_);
    bottom_ = right_ = 0;
    // Cleared after the read, so that an error text found later comes from building the view.
    error_ = HString();
    const CheckContext context{access_};
    return screens->buildView({context, list_.get(), reference_, literals_, letters, "",
                               maximumDataAreas, error_, field, nullptr},
                              bottom_, right_);
  }
  FakeObject& object(std::size_t i) const { return list_->at(i); }
  // The order is column, line, height, width; the expected vectors in the tests follow it.
  std::vector<int> place(std::size_t i) const {
    const FakeObject& o = object(i);
    return {o.x, o.y, o.h, o.w};
  }
  // Must be called before build, which passes on whatever list is set at that moment, or null when
  // there is none.
  void useLiterals(const std::vector<HString>& texts) {
    int result = 0;
    literals_ = read<CBufferList>(stringList(texts).str(), result);
    ASSERT_EQ(result, 1) << error_;
  }

  static inline FieldScreenViewTest* current = nullptr;
  // The part's exits, request, reads and retype list are the test's; the rest is the data tree's.
  class Access : public FixtureTreeAccess<DMessageCheckAccess> {
  public:
    const RuleExits& ruleExits(const DMessage*) override { return exits; }
    int requestType(const DMessage*) override { return operation; }
    void readLines(const DMessage*, const KytAPIFieldReference& r, int mode, int modeValue,
                   HString& value) override {
      current->reads.push_back(key(r) + " mode " + std::to_string(mode) + " " +
                               std::to_string(modeValue));
      // When the test has no value for the reference, `value` keeps what the caller put there.
      auto found = current->values.find(key(r));
      if (found != current->values.end()) value = found->second;
    }
    int retypePosition(const DMessage*, const KytAPIFieldReference& r) override {
      return current->retypes.count(key(r)) ? 1 : 0;
    }
    CreateExits exits;
    // With request 2 a control whose editability depends on the request can be edited, so tests
    // that say nothing about the request get editable controls.
    int operation = 2;
  };
  Access access_;
  std::map<std::string, HString> values;
  std::set<std::string> retypes;
  std::vector<std::string> reads;
  FakeScreen screen_;
  std::unique_ptr<FakeList> list_;
  KytAPIFieldReference reference_;
  const CBufferList* literals_ = nullptr;
  int bottom_ = 0, right_ = 0;
};

// The last number says who decides on editing: 0 leaves it to the kind of request, 1 makes the
// control read-only, and 3 asks the checks and condition of the control.
CommonSpec at(int column, int line, int height, int width, int editable = 2) {
  return CommonSpec{
      .column = column, .line = line, .height = height, .width = width, .editable = editable};
}

} // namespace

// From height 2 on, a text edit shows half its reserved lines, rounded down, plus one, up to 6:
// height 7 gives 3 + 1 = 4. Heights 0 and 1 give it the full 6. An expansion rounds the half up
// and stops at 7, so height 7 gives 4 + 1 = 5. The width grows by 1, or by 3 in the rows for 0 and
// 12 and for a text edit of height 1.
TEST(FieldScreenShownSize, ByHeightReserved) {
  struct Case {
    int height;
    ShownSize textEdit, expansion;
    int listBox;
  };
  for (const Case& c : std::vector<Case>{{1, {6, 13}, {2, 11}, 2},
                                         {2, {2, 11}, {2, 11}, 2},
                                         {3, {2, 11}, {3, 11}, 2},
                                         {4, {3, 11}, {3, 11}, 3},
                                         {5, {3, 11}, {4, 11}, 3},
                                         {7, {4, 11}, {5, 11}, 4},
                                         {9, {5, 11}, {6, 11}, 5},
                                         {10, {6, 11}, {6, 11}, 6},
                                         {12, {6, 13}, {7, 13}, 6},
                                         {0, {6, 13}, {7, 13}, 6}}) {
    SCOPED_TRACE(c.height);
    ShownSize edit = shownTextEditSize(c.height, 10);
    ShownSize expansion = shownExpansionSize(c.height, 10);
    EXPECT_EQ((std::vector<int>{edit.height, edit.width}),
              (std::vector<int>{c.textEdit.height, c.textEdit.width}));
    EXPECT_EQ((std::vector<int>{expansion.height, expansion.width}),
              (std::vector<int>{c.expansion.height, c.expansion.width}));
    EXPECT_EQ(shownListBoxHeight(c.height, 0), c.listBox);
    // With full height the reserved height comes back unchanged, even 0, without the limits of 2
    // and 6.
    EXPECT_EQ(shownListBoxHeight(c.height, 1), c.height);
  }
}

TEST(ReleasedLines, InsertedInOrderAndMergedWhereTheyOverlap) {
  LineRanges ranges;
  addReleasedLines(ranges, {10, 12});
  addReleasedLines(ranges, {2, 3});
  addReleasedLines(ranges, {20, 21});
  addReleasedLines(ranges, {11, 15});
  addReleasedLines(ranges, {3, 4});
  std::vector<std::pair<int, int>> got;
  for (const LineRange& r : ranges) got.emplace_back(r.lower, r.upper);
  EXPECT_EQ(got, (std::vector<std::pair<int, int>>{{2, 4}, {10, 15}, {20, 21}}));
}

TEST_F(FieldScreenViewTest, EachKindGetsItsObjectSizeAndReference) {
  // Three texts are set, so the list literal with index 2 shows "second", while index 4 lies
  // outside the list and shows an empty text without failing the build.
  useLiterals({"first", "second", "third"});
  ASSERT_EQ(
      build(
          {literal(":32A:", 2, at(1, 1, 1, 5)),
           textEdit({.itemKind = '0', .common = at(7, 1, 1, 1)}),
           textEdit({.itemKind = '1', .dataArea = 1, .subfield = 2, .common = at(9, 1, 1, 6)}),
           listLiteral(2, at(16, 1, 1, 8)), listLiteral(4, at(25, 1, 1, 8)),
           listBox({.dataArea = 2, .subfield = 3, .fullHeight = false, .common = at(1, 2, 1, 12)}),
           expansion({.dataArea = 3, .subfield = 4, .common = at(14, 2, 1, 20)})}),
      1)
      << error_;
  // Asserted, not just expected, because the loop below reaches for objects 0 to 6.
  ASSERT_EQ(list_->numberOfElements(), 7u);
  std::vector<std::string> kinds, keys;
  for (std::size_t i = 0; i < 7; ++i) {
    kinds.push_back(object(i).kind);
    keys.push_back(key(object(i).reference));
    // The list's own positions count from 1 while object() counts from 0.
    EXPECT_EQ(object(i).position, i + 1);
    EXPECT_EQ(object(i).reference.name(), "32A");
  }
  EXPECT_EQ(kinds, (std::vector<std::string>{"static", "entry", "entry", "static", "static",
                                             "listbox", "expansion"}));
  // A literal passes on what the control before it set.
  EXPECT_EQ(keys, (std::vector<std::string>{"0/0/", "1/0/0", "0/1/2", "0/1/2", "0/1/2", "0/2/3",
                                            "0/3/4"}));
  EXPECT_EQ(object(0).text, ":32A:");
  EXPECT_EQ(object(0).colour, 27);
  EXPECT_EQ(object(0).alignment, 2);
  EXPECT_EQ(object(3).text, "second");
  EXPECT_EQ(object(4).text, "");
  EXPECT_EQ(place(1), (std::vector<int>{7, 1, 1, 1}));
  // A list box of height 1 without full height shows 2 lines at its own width.
  EXPECT_EQ(place(5), (std::vector<int>{1, 2, 2, 12}));
  // An expansion of height 1 shows 2 lines and releases nothing.
  EXPECT_EQ(place(6), (std::vector<int>{14, 2, 2, 21}));
  EXPECT_EQ(bottom_, 4);
  EXPECT_EQ(right_, 35);
  // Without an optional entry the option is mandatory; a subfield without its definition is not.
  EXPECT_EQ(object(1).mandatory, 1);
  EXPECT_EQ(object(2).mandatory, 0);
}

TEST_F(FieldScreenViewTest, ReleasedLineMovesTheControlsBelowUp) {
  ASSERT_EQ(
      build({literal("Name", 0, at(1, 1, 1, 4)),
             textEdit({.itemKind = '3', .dataArea = 2, .modeValue = 4, .common = at(1, 2, 3, 35)}),
             literal("After", 0, at(1, 5, 1, 5))}),
      1);
  EXPECT_EQ(object(1).kind, "multiline");
  EXPECT_EQ(place(1), (std::vector<int>{1, 2, 2, 36}));
  EXPECT_EQ(key(object(1).reference), "0/2/1");
  EXPECT_EQ(place(2), (std::vector<int>{1, 4, 1, 5}));
  EXPECT_EQ(bottom_, 5);
}

TEST_F(FieldScreenViewTest, ReleasedLineThatAnotherControlOccupiesStays) {
  ASSERT_EQ(build({textEdit({.common = at(1, 1, 3, 10)}), literal("Side", 0, at(15, 3, 1, 4)),
                   literal("After", 0, at(1, 4, 1, 5))}),
            1);
  EXPECT_EQ(place(1), (std::vector<int>{15, 3, 1, 4}));
  EXPECT_EQ(place(2), (std::vector<int>{1, 4, 1, 5}));
  EXPECT_EQ(bottom_, 5);
}

TEST_F(FieldScreenViewTest, OverlappingReleasedRangesAreRemovedOnce) {
  // Heights 5 and 6 show 3 and 4 lines: lines 4-5 and 5-6 are released, merged into 4-6, of
  // which 4 is still occupied by the second edit.
  ASSERT_EQ(build({textEdit({.common = at(1, 1, 5, 10)}), textEdit({.common = at(15, 1, 6, 10)}),
                   literal("After", 0, at(1, 7, 1, 5))}),
            1);
  EXPECT_EQ(place(0), (std::vector<int>{1, 1, 3, 11}));
  EXPECT_EQ(place(1), (std::vector<int>{15, 1, 4, 11}));
  EXPECT_EQ(place(2), (std::vector<int>{1, 5, 1, 5}));
  EXPECT_EQ(bottom_, 6);
}

TEST_F(FieldScreenViewTest, ReleasedRangeBelowTheLastUsedLineIsIgnored) {
  ASSERT_EQ(
      build({textEdit({.common = at(1, 1, 12, 10)}), expansion({.common = at(20, 1, 12, 5)})}), 1);
  // Both reserve twelve lines, which also brings the wider margin of 3 columns: 10 becomes 13 and
  // 5 becomes 8.
  EXPECT_EQ(place(0), (std::vector<int>{1, 1, 6, 13}));
  EXPECT_EQ(place(1), (std::vector<int>{20, 1, 7, 8}));
  // Line 7 (released by the edit, used by the expansion) stays; 8-12 lie below.
  EXPECT_EQ(bottom_, 8);
}

TEST_F(FieldScreenViewTest, EditableByRequestKind) {
  struct Case {
    int operation;
    bool inRetypeList;
    HString value;
    int readOnly, retype;
  };
  // Request 2 leaves the control editable, and 1, 4, 6 and 8 make it read-only. Request 3 opens it
  // only if the reference is on the retype list and its value is not empty; then it is marked for
  // retyping as well.
  for (const Case& c : std::vector<Case>{{1, false, "", 1, 0},
                                         {4, false, "", 1, 0},
                                         {6, false, "", 1, 0},
                                         {8, false, "", 1, 0},
                                         {2, false, "", 0, 0},
                                         {3, false, "X", 1, 0},
                                         {3, true, "", 1, 0},
                                         {3, true, "EUR", 0, 1}}) {
    SCOPED_TRACE(c.operation);
    access_.operation = c.operation;
    // Both containers belong to the fixture and would otherwise carry entries from one case into
    // the next.
    retypes.clear();
    values.clear();
    if (c.inRetypeList) retypes.insert("0/1/2");
    values["0/1/2"] = c.value;
    ASSERT_EQ(build({textEdit(
                  {.itemKind = '2', .subfield = 2, .modeValue = 3, .common = at(1, 1, 1, 10, 0)})}),
              1);
    EXPECT_EQ(object(0).isReadOnly, c.readOnly);
    EXPECT_EQ(object(0).retype, c.retype);
  }
  // Subfield lines read with mode 2 up to the mode value.
  EXPECT_EQ(reads.back(), "0/1/2 mode 2 3");
}

TEST_F(FieldScreenViewTest, NeverEditableAndConditionallyEditable) {
  // The two list boxes have the same condition and differ only in the check's answer: "C1=1" lets
  // the condition hold and the box can be edited, "C1=0" makes it read-only.
  ASSERT_EQ(build({textEdit({.common = at(1, 1, 1, 10, 1)}),
                   listBox({.common = {.editable = 3, .checks = {"C1=1"}, .condition = {"C1"}}}),
                   listBox({.common = {.editable = 3, .checks = {"C1=0"}, .condition = {"C1"}}})}),
            1);
  EXPECT_EQ(object(0).isReadOnly, 1);
  EXPECT_EQ(object(1).isReadOnly, 0);
  EXPECT_EQ(object(2).isReadOnly, 1);
}

TEST_F(FieldScreenViewTest, FailingConditionEndsTheBuildKeepingWhatWasBuilt) {
  // A check starting with "!" fails and gives the rest of its text as the error.
  EXPECT_EQ(build({literal("Name"),
                   textEdit({.common = {.editable = 3, .checks = {"!no edit"}, .condition = {}}}),
                   literal("never")}),
            0);
  EXPECT_EQ(error_, "no edit");
  // The literal built before the failure stays in the list. The failing control was not added, and
  // the one after it was not reached, so a caller has to expect a partly filled list.
  EXPECT_EQ(list_->numberOfElements(), 1u);
}

TEST_F(FieldScreenViewTest, LiteralAtCreation) {
  useLiterals({"one", "two"});
  struct Case {
    const char* name;
    int operation;
    TextEditSpec spec;
    HString shown;
    int readOnly;
  };
  // Requests 0 and 5 are creations and 2 is not. A control is read-only only when a text was
  // really filled in: an empty literal, an index of 3 in a list of two, or a fill that is not
  // active all leave it empty and editable.
  std::vector<Case> cases{
      {"create literal", 0, {.createFill = 2, .createLiteral = "USD"}, "USD", 1},
      {"empty create literal", 0, {.createFill = 2, .createLiteral = ""}, "", 0},
      {"not a create", 2, {.createFill = 2, .createLiteral = "USD"}, "", 0},
      {"literal list", 5, {.createFill = 3, .createIndex = 2}, "two", 1},
      {"outside the literal list", 5, {.createFill = 3, .createIndex = 3}, "", 0},
      {"by exit", 0, {.createFill = 4, .createExit = 5}, "by exit AB", 1},
      {"fill not active", 0, {.createFill = 2, .createLiteral = "USD", .activeExit = 7}, "", 0},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    access_.operation = c.operation;
    // The case is picked out by its name, so renaming it means changing this comparison too.
    access_.exits.fillActive = std::string(c.name) == "fill not active" ? 0 : 1;
    ASSERT_EQ(build({textEdit(c.spec)}, "AB"), 1) << error_;
    EXPECT_EQ(object(0).text, c.shown);
    EXPECT_EQ(object(0).isReadOnly, c.readOnly);
  }
  access_.operation = 0;
  // The failing exit is asked before the object is added, so the list stays empty, and the exit's
  // own text reaches the caller.
  EXPECT_EQ(build({textEdit({.createFill = 2, .createLiteral = "USD", .activeExit = 99})}), 0);
  EXPECT_EQ(error_, "fill exit failed");
  EXPECT_EQ(list_->numberOfElements(), 0u);
}

TEST_F(FieldScreenViewTest, MandatoryWhenTheSubfieldAndItsDataAreaAreBoth) {
  int result = 0;
  // Status '0' stands for mandatory and '1' for optional. Data area 1 is mandatory with one
  // subfield of each sort; data area 2 is optional although its subfield is mandatory.
  const CField* field = read<CField>(
      fieldData(
          {{.first = 1, .last = 1, .status = '0', .subfields = {{.status = '0'}, {.status = '1'}}},
           {.first = 2, .last = 2, .status = '1', .subfields = {{.status = '0'}}}})
          .str(),
      result);
  ASSERT_EQ(result, 1) << error_;
  ASSERT_EQ(
      build({textEdit({.itemKind = '1', .dataArea = 1, .subfield = 1}),
             textEdit({.itemKind = '1', .dataArea = 1, .subfield = 2}),
             textEdit({.itemKind = '2', .dataArea = 2, .subfield = 1}),
             textEdit({.itemKind = '3', .dataArea = 1, .subfield = 2}),
             textEdit({.itemKind = '1', .dataArea = 3, .subfield = 1}),
             listBox({.dataArea = 1, .subfield = 1}), listBox({.dataArea = 1, .subfield = 2})},
            "", 2, field),
      1)
      << error_;
  std::vector<int> mandatory;
  for (std::size_t i = 0; i < list_->numberOfElements(); ++i)
    mandatory.push_back(object(i).mandatory);
  // The third control is not mandatory because its data area is optional, the fifth because the
  // field has no data area 3. The fourth names optional subfield 2 and is still mandatory, since
  // item kind '3' does not go by the control's subfield. List boxes follow the rule of the
  // subfields.
  EXPECT_EQ(mandatory, (std::vector<int>{1, 0, 0, 1, 0, 1, 0}));
}

TEST_F(FieldScreenViewTest, SingleOptionLetterIsReadOnlyOnlyWithAutomaticOptionFill) {
  int result = 0;
  // The two fields differ in their option fill flag alone, so a difference between the cases using
  // them comes from that flag.
  const CField* filled = read<CField>(fieldData({{}}, true).str(), result);
  ASSERT_EQ(result, 1) << error_;
  const CField* unfilled = read<CField>(fieldData({{}}, false).str(), result);
  ASSERT_EQ(result, 1) << error_;
  struct Case {
    const char* name;
    bool profile;
    HString letters;
    int maximumDataAreas;
    const CField* field;
    char itemKind;
    int readOnly;
  };
  // The first case meets all five conditions and each further case takes away just one, which
  // shows that none can be left out: the profile, a single letter, at least one data area, the
  // field's option fill and item kind '0'.
  for (const Case& c : std::vector<Case>{{"all hold", true, "A", 1, filled, '0', 1},
                                         {"profile off", false, "A", 1, filled, '0', 0},
                                         {"two letters", true, "AB", 1, filled, '0', 0},
                                         {"no data areas", true, "A", 0, filled, '0', 0},
                                         {"no option fill", true, "A", 1, unfilled, '0', 0},
                                         {"not the option", true, "A", 1, filled, '1', 0}}) {
    SCOPED_TRACE(c.name);
    // Set before the build, because the decision is made while the object is being built.
    screen_.automaticOptionFill = c.profile;
    ASSERT_EQ(build({textEdit({.itemKind = c.itemKind})}, c.letters, c.maximumDataAreas, c.field),
              1);
    EXPECT_EQ(object(0).isReadOnly, c.readOnly);
  }
}
