// The data readers of the check base against the test kit's message tree: occurrence counts,
// field data, value lists over nested repeatable sequences, and a refused read; the currency
// check through the scripted rule exits.
#include "CheckFixture.h"

#include <kytcheck/CheckMessages.h>

#include <kytprim/KytAPIMessageManipulationReport.h>

#include <testkit/FakeMessageTree.h>
#include <testkit/MessageShape.h>
#include <testkit/ScriptedRuleExits.h>

#include <memory>

namespace {

using testkit::FakeMessageTree;
using testkit::MessageShape;

// Answers the check rules from a message tree, as the data layer answers from its DMessage.
class TreeAccess : public CheckMessageAccess {
public:
  // Keeps a reference and not a copy, so the tree must outlive this object. The DMessage pointers
  // handed to the overrides that read data are ignored; this tree answers whatever message is
  // asked about.
  explicit TreeAccess(testkit::MessageTree& tree) : tree_(tree) {}
  void getRSNumbers(const DMessage*, const KytAPIFieldReference& reference,
                    HSequence<int>& numbers) override {
    tree_.getRSNumbers(reference, numbers);
  }
  int occurrences(const DMessage*, const KytAPIFieldReference& reference, int& returnCode,
                  int& count) override {
    KytAPIMessageManipulationReport report;
    // A refused query returns before count is assigned, so the caller must go by the return value
    // and not by count.
    if (!tree_.query(returnCode, reference, report)) return 0;
    count = report.numberOfOccurrences();
    return 1;
  }
  int read(const DMessage*, const KytAPIFieldReference& reference, int& returnCode,
           HString& data) override {
    KytAPIMessageManipulationReport report;
    return tree_.read(returnCode, reference, report, data, 0, 0);
  }

  const RuleExits& ruleExits(const DMessage* message) override {
    // Falls back to the base class while no exits are set, which leaves tests that never touch
    // rule exits with the default behaviour.
    return exits ? *exits : CheckMessageAccess::ruleExits(message);
  }
  // Not owned. The currency test points it at a local object, so nothing may ask for the exits
  // once that test body has ended.
  const RuleExits* exits = nullptr;

private:
  testkit::MessageTree& tree_;
};

// Field 20 at the top; repeatable sequence 1 holding field 32A and repeatable sequence 2, which
// holds field 71F.
std::shared_ptr<MessageShape> shape() {
  auto s = std::make_shared<MessageShape>();
  s->messageType = "103";
  // The last argument of a nested field names its enclosing sequence by index in items: 32A gives
  // 1 (sequence 1) and 71F gives 3 (sequence 2), while sequence 1 itself has -1 for no parent.
  // Inserting an item before these shifts the indexes, so the parent arguments must move with it.
  s->items.push_back(MessageShape::field("20", 1));
  s->items.push_back(MessageShape::repeatableSequence(1, -1, 0, 9));
  s->items.push_back(MessageShape::field("32A", 2, 1));
  s->items.push_back(MessageShape::repeatableSequence(2, 1, 0, 9));
  s->items.push_back(MessageShape::field("71F", 3, 3));
  return s;
}

class CheckTreeTest : public CheckTest {
protected:
  CheckTreeTest() : tree_(shape()), treeAccess_(tree_) {
    // The rules read through this pointer, so it must be set before a test runs a check; tests may
    // then swap what stands behind it.
    access_ = &treeAccess_;
    write("20", 1, {}, "REF");
    write("32A", 2, {1}, "A1");
    write("32A", 2, {2}, "A2");
    write("71F", 3, {1, 1}, "F11");
    write("71F", 3, {1, 2}, "F12");
    write("71F", 3, {2, 1}, "F21");
    // Leaves a gap on purpose of the data: the second outer occurrence has inner occurrences 1 and
    // 3 but no 2. Its occurrence count is therefore 3, while a value list over it has just two
    // entries.
    write("71F", 3, {2, 3}, "F23");
  }
  void write(const char* name, int position, const std::vector<int>& levels, const char* value) {
    KytAPIFieldReference r = fieldAt(name, position, levels);
    // Data area 1 and subfield "1" are the ones reading() asks for; change both together or the
    // checks no longer find these values.
    r.setDataArea(1);
    r.setSubfield("1");
    KytAPIMessageManipulationReport report;
    int status = 0;
    // ASSERT needs a void function and returns from this helper alone, so the caller carries on
    // with its next statement.
    ASSERT_EQ(tree_.write(status, r, report, value, 0, 0, 0), 1) << name << " status " << status;
  }
  static Common reading(const char* name, int position, int rsMode) {
    Common c;
    c.source = CCheck::subfieldSource;
    c.level = 1;
    c.fieldName = name;
    c.fieldPosition = position;
    c.dataArea = 1;
    c.subfield = "1";
    // The mode decides where the occurrence levels come from. In these tests 0 takes the caller's
    // occurrence, 1 goes with explicit levels, and 3 runs over the occurrences below the caller's
    // position.
    c.rsMode = rsMode;
    return c;
  }

  FakeMessageTree tree_;
  TreeAccess treeAccess_;
};

TEST_F(CheckTreeTest, OccurrenceCountsAndFieldData) {
  Common count;
  count.source = CCheck::occurrencesInRS;
  count.rsMode = 2;
  count.rsNumber = 2;
  struct Case {
    const char* name;
    Common check;
    KytAPIFieldReference caller;
    const char* value;
  };
  Common inner = count;
  // The caller, field 20, stands outside both sequences and has no levels to lend, so the outer
  // occurrence to count in must come from the check.
  inner.explicitRSLevels = {2};
  Common outer = count;
  outer.rsNumber = 1;
  Common sameOccurrence = reading("32A", 2, 0);
  Common explicitInner = reading("71F", 3, 1);
  explicitInner.explicitRS = true;
  // The explicit level is added below the caller's own: caller {2} and explicit {3} lead to 71F at
  // {2, 3}, which holds F23.
  explicitInner.explicitRSLevels = {3};
  const Case cases[] = {
      {"occurrences of the inner sequence in the second outer one", inner, fieldAt("20", 1), "3"},
      {"occurrences of the outer sequence", outer, fieldAt("20", 1), "2"},
      {"a field of the caller's occurrence", sameOccurrence, fieldAt("32A", 2, {2}), "A2"},
      {"a deeper field by explicit levels", explicitInner, fieldAt("32A", 2, {2}), "F23"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CCheckPointer* check = readCheck(commonRecord(c.check));
    ASSERT_NE(check, nullptr);
    HString value;
    HString error;
    int position = 1;
    EXPECT_EQ(check->getData(value, {"", "", position, related_, 0, context(), error}, c.caller),
              checkHolds)
        << error;
    // A count comes back as text like field data, hence "3" and not 3.
    EXPECT_EQ(value, HString(c.value));
  }
}

TEST_F(CheckTreeTest, ValueListOverEveryNestedOccurrence) {
  CCheckList* list = readList(checkListRecord({commonRecord(reading("71F", 3, 3))}));
  ASSERT_NE(list, nullptr);
  HSequence<HString> values;
  KytAPIFieldReferenceList references;
  HString error;
  // From the top of the message, every occurrence of both sequences.
  EXPECT_EQ(list->getSubfieldListData(values, references, fieldAt("20", 1), context(), error), 1)
      << error;
  EXPECT_EQ(std::vector<HString>(values.begin(), values.end()),
            (std::vector<HString>{"F11", "F12", "F21", "F23"}));
  // From inside the second outer occurrence, only its own.
  values.removeAll();
  // The caller's level {2} fixes the outer sequence and just the inner one is walked, so F11 and
  // F12 drop out.
  EXPECT_EQ(list->getSubfieldListData(values, references, fieldAt("32A", 2, {2}), context(), error),
            1)
      << error;
  EXPECT_EQ(std::vector<HString>(values.begin(), values.end()),
            (std::vector<HString>{"F21", "F23"}));
}

TEST_F(CheckTreeTest, RefusedReadIsAnErrorWithItsStatus) {
  const CCheckPointer* check = readCheck(commonRecord(reading("20", 1, 0)));
  // Arm the refusal after the check has been read and directly before getData, as it applies to
  // the next read of the tree.
  tree_.failNext(FakeMessageTree::Call::read, 8);
  HString value;
  HString error;
  int position = 1;
  EXPECT_EQ(
      check->getData(value, {"", "", position, related_, 0, context(), error}, fieldAt("20", 1)),
      checkError);
  // The status set above, 8, is the first insert of the message, followed by the field that was
  // asked for.
  EXPECT_EQ(error, message(kytmp::messageAccessFailed, {"8", "20", "1", "1"}));
}

TEST_F(CheckTreeTest, CurrencyThroughTheScriptedExit) {
  testkit::ScriptedRuleExits exits;
  treeAccess_.exits = &exits;
  // The answers are used up in the order they are scripted, one for each run below: valid, not
  // valid, and an exit that could not do its work (first value 0). The order must match outcomes.
  exits.script("KytXSWIFT_Currency", {1, "", "", 1, 2});
  exits.script("KytXSWIFT_Currency", {1, "", "", 0, 0});
  exits.script("KytXSWIFT_Currency", {0, "no host", "", 0, 0});
  Common c = reading("20", 1, 0);
  c.id = "CUR";
  const CCheckPointer* check = readCheck(kindRecord("131", c));
  // Replaces the "REF" written by the fixture, so that the exit is handed a currency code.
  write("20", 1, {}, "EUR");
  const int outcomes[] = {checkHolds, checkFails, checkError};
  for (int expected : outcomes) {
    // Emptied before each run, so that after the loop the list shows what the last, failed look-up
    // recorded and not a result of the two runs before it.
    results_ = DResultList();
    EXPECT_EQ(run(*check, fieldAt("20", 1)), expected);
  }
  EXPECT_EQ(result("CUR"), nullptr) << "a failed look-up records nothing";
  ASSERT_EQ(exits.callsOf("KytXSWIFT_Currency").size(), 3u);
  // The run is given no data of its own, so "EUR" can only have been read from the tree.
  EXPECT_EQ(exits.callsOf("KytXSWIFT_Currency")[0].arguments, std::vector<std::string>{"EUR"});
}

} // namespace
