// Checking along a layout over a field reference and the message data tree: the errors carry a
// copy of the reference at the missing occurrence or sequence.
#include "MessageTableFixture.h"

#include <kytdefs/MessageControl.h>
#include <kytdefs/ReferenceWalk.h>

#include <testkit/FakeMessageTree.h>
#include <testkit/MessageShape.h>

using namespace messagerecords;

namespace {

// Holds a data tree whose shape matches the layout that check() walks: field 20 inside repeatable
// sequence 1, and field 21 inside sequence 3. The last argument of each field, 0 and 2, is the
// index of its enclosing item, so the order of the push_back calls matters.
class ReferenceWalkTest : public MessageTableTest {
protected:
  ReferenceWalkTest() {
    using S = testkit::MessageShape;
    auto shape = std::make_shared<S>();
    shape->items.push_back(S::repeatableSequence(1, -1, 2, 9));
    shape->items.push_back(S::field("20", 1, 0));
    shape->items.push_back(S::sequence(3, -1, true));
    shape->items.push_back(S::field("21", 1, 2));
    tree_ = std::make_unique<testkit::FakeMessageTree>(shape);
  }
  // rs gives the occurrence number for each enclosing repeatable sequence: {2} writes into the
  // second occurrence, and an empty vector suits a field outside any.
  void write(const char* name, std::vector<int> rs) {
    KytAPIFieldReference r;
    r.setName(name);
    r.setPosition(1);
    for (int n : rs) r.RSLevel().add(n);
    r.setDataArea(1);
    r.setSubfield("1");
    KytAPIMessageManipulationReport report;
    int status = 0;
    // A failed ASSERT leaves only this helper; the calling test carries on.
    ASSERT_EQ(tree_->write(status, r, report, "X", 0, 0, 0), 1) << status;
  }
  KytAPIMPMessageErrorList check() {
    HString text = layout({beginRS({1, 2, 2, 9}), endRS(1, 1),
                           beginSequence({3, 4, 0, 0, "", 0, false}), endSequence(3)})
                       .str();
    int position = 1;
    auto* list = new CMessageControlList;
    EXPECT_EQ(list->extractData(text, position, error_, rules_), 1);
    KytAPIFieldReference reference;
    KytAPIMPMessageErrorList errors;
    ReferenceWalk walk(reference, errors,
                       [this](int& status, const KytAPIFieldReference& r,
                              KytAPIMessageManipulationReport& report) {
                         // The walk sees the data only through this query, so it needs no
                         // knowledge of the tree's type.
                         return tree_->query(status, r, report);
                       });
    list->checkMessage(walk);
    // The walk moves this one reference along and must take back every level it added. The errors
    // therefore need their own copies to keep their place.
    EXPECT_TRUE(reference.RSLevel().isEmpty());
    return errors;
  }
  std::unique_ptr<testkit::FakeMessageTree> tree_;
};

} // namespace

TEST_F(ReferenceWalkTest, MissingOccurrencesAndSequencesAreReportedAtTheirReference) {
  // The layout asks for two occurrences and only the first is written, so occurrence 2 is
  // reported, then the empty sequence 3, in layout order.
  write("20", {1});
  KytAPIMPMessageErrorList errors = check();
  ASSERT_EQ(errors.numberOfElements(), 2u);
  const KytAPIMPMessageError& occurrence = errors.elementAtPosition(1);
  EXPECT_EQ(occurrence.errorMessage(),
            getErrorMessage("kytmp", 2111, {"Repeatable Sequence 1", "2"}));
  EXPECT_EQ(occurrence.fieldReference().name(), "rs");
  EXPECT_EQ(occurrence.fieldReference().position(), 1);
  ASSERT_EQ(occurrence.fieldReference().RSLevel().numberOfElements(), 1u);
  EXPECT_EQ(occurrence.fieldReference().RSLevel().elementAtPosition(1), 2);
  const KytAPIMPMessageError& sequence = errors.elementAtPosition(2);
  EXPECT_EQ(sequence.errorMessage(), getErrorMessage("kytmp", 2193, {"3"}));
  EXPECT_EQ(sequence.fieldReference().name(), "sequence");
  EXPECT_EQ(sequence.fieldReference().position(), 3);
}

TEST_F(ReferenceWalkTest, PresentDataGivesNoError) {
  // Two occurrences are enough although up to nine are allowed, and field 21 makes sequence 3
  // present.
  write("20", {1});
  write("20", {2});
  write("21", {});
  EXPECT_TRUE(check().isEmpty());
}
