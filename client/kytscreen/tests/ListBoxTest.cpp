// The list box: drop-down heights, the stored value selected, a choice written, the arrows of
// the list form, the retype by choosing again, a read-only list that snaps back and a refused
// write that leaves the list showing what the data hold.
#include "LeafFixture.h"

#include <kytscreen/DControlSelections.h>
#include <kytscreen/DFontMetrics.h>

#include <kytdefs/FieldScreen.h>
#include <kytprim/DRetype.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QFont>
#include <QWidget>

#include <algorithm>

namespace fieldtest {
namespace {

// The entry expected in boxes for one error message: the marker "! " followed by the message text,
// so a whole list of boxes can be compared in order.
std::string errorBox(int number) { return "! " + text(number).std(); }

// A field whose data tree refuses every write.
class RefusingField : public DScreenField {
public:
  using DScreenField::DScreenField;

protected:
  // Returns 0 with a status and never touches the tree, so the value stored before the choice is
  // still there to be shown again.
  int writeTree(int& status, const KytAPIFieldReference&, KytAPIMessageManipulationReport&,
                const HString&, int, int, int) override {
    status = 13;
    return 0;
  }
};

// Stored value first, shown text second, in the order of CODE3, so BEN, OUR and SHA are at
// positions 1, 2 and 3 in either form. The control's select() counts from 0 and selectedPosition()
// from 1, where 0 means that nothing is selected: select(1) chooses OUR, position 2.
const std::vector<std::pair<HString, HString>> charges{
    {"BEN", "Beneficiary pays"}, {"OUR", "Ordering customer pays"}, {"SHA", "Shared"}};

class ListBoxTest : public LeafTest {
protected:
  // Finds the first list box among the field's children. A box planted by listForm is appended
  // behind it, so list("SW71") still gives the drop-down.
  DScreenListBox* list(const char* name) const { return kindIn<DScreenListBox>(name); }
  // A list-form box of the charges on SW71, editable unless readOnly.
  DScreenListBox* listForm(int readOnly = 0, const CFieldScreenListBox* definition = nullptr) {
    if (!definition) definition = definitions.read<CFieldScreenListBox>(listBoxRecord(charges, false, 3));
    // The position is taken before plant adds the box, hence the count of children plus one. The
    // box shares the reference of the drop-down, so both stand for the same stored value.
    return plant("SW71", new DScreenListBox(root(), field("SW71")->children(),
                                            int(nextPosition("SW71")), reference("SW71"), 20, 0,
                                            3, 12, definition, readOnly, 0, 0));
  }
  // Counts over the whole life of the observer; clearing boxes does not reset it.
  int retypeFailures() const {
    const auto& ids = windows_.observer.ids;
    return int(std::count(ids.begin(), ids.end(),
                          "KytMWMessageProcessingNotification::retypeFailed"));
  }
};

// The box takes the screen's font from its canvas, and so does its list when it is first opened.
TEST_F(ListBoxTest, ADropDownAndItsListShowTheScreensFont) {
  create();
  build();
  DScreenListBox* box = list("SW71");
  ASSERT_NE(box, nullptr);
  ASSERT_NE(box->comboControl(), nullptr);
  auto* combo = qobject_cast<QComboBox*>(box->comboControl()->widget());
  ASSERT_NE(combo, nullptr);
  ASSERT_NE(root()->fontMetrics()->font(), nullptr);
  const QFont& screen = root()->fontMetrics()->font()->asQFont();
  EXPECT_EQ(combo->font(), screen);
  // Asking for the view makes Qt create the popup list, so its font can be compared without
  // opening it.
  ASSERT_NE(combo->view(), nullptr);
  EXPECT_EQ(combo->view()->font(), screen);
}

TEST_F(ListBoxTest, ADropDownOpensToItsValuesUpToTenLines) {
  create();
  // Written before build, because the build is what selects the entry of the stored value.
  write(reference("SW71"), "SHA");
  build();
  struct Case {
    const char* field;
    int values;
    long lines;
  };
  // The opened height is the number of values plus two, at most ten: 3 values give 5 lines, of
  // which 3 show entries, while 12 values would need 14 and are held to 10, of which 8 show
  // entries.
  for (const Case& c : {Case{"SW23", 12, 10}, Case{"SW71", 3, 5}}) {
    SCOPED_TRACE(c.field);
    DScreenListBox* box = list(c.field);
    ASSERT_NE(box, nullptr);
    ASSERT_NE(box->comboControl(), nullptr);
    EXPECT_EQ(box->listControl(), nullptr);
    EXPECT_EQ(long(box->comboControl()->count()), c.values);
    // Closed, the box is one entry high; the lines open below it, less the box and the frame.
    auto* combo = qobject_cast<QComboBox*>(box->comboControl()->widget());
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->height(), long(root()->fontMetrics()->entryFieldHeight()));
    EXPECT_EQ(combo->maxVisibleItems(), c.lines - 2);
  }
  // The shown text of the stored value is selected.
  EXPECT_EQ(list("SW71")->selectedPosition(), 3);
  EXPECT_EQ(list("SW71")->comboControl()->text(), "Shared");
  EXPECT_EQ(list("SW23")->selectedPosition(), 0);
}

TEST_F(ListBoxTest, AStoredValueOutsideTheListShowsNoSelectionAndAChoiceIsWritten) {
  create();
  // The reference is filled, so the current control's check lets the choice through.
  write(reference("SW20"), "REF");
  write(reference("SW71"), "XYZ");
  build();
  DScreenListBox* box = list("SW71");
  // XYZ is no code of CODE3, so the box shows no selection instead of an error, and the stored
  // value stays until a choice replaces it.
  EXPECT_EQ(box->selectedPosition(), 0);
  box->comboControl()->select(1);
  EXPECT_EQ(stored(reference("SW71")), "OUR");
  EXPECT_EQ(root()->currentControl(), box);
  EXPECT_TRUE(boxes.empty());
}

TEST_F(ListBoxTest, TheArrowsOfTheListFormStopAtBothEnds) {
  create();
  build();
  DScreenListBox* box = listForm();
  ASSERT_NE(box->listControl(), nullptr);
  // Three lines of the definition and one more.
  EXPECT_EQ(box->listControl()->widget()->height(),
            4 * long(root()->fontMetrics()->characterHeight()));
  QWidget* w = box->listControl()->widget();
  box->setFocus();
  struct Step {
    Qt::Key key;
    int position;
    const char* stored;
  };
  // Up with nothing selected stays at 0 and stores nothing; the first Down takes entry 1. After
  // that the ends hold: Up at 1 and Down at 3 change neither the position nor the data. The stored
  // value is compared after every key, since each move is written at once.
  const Step steps[] = {{Qt::Key_Up, 0, ""},      {Qt::Key_Down, 1, "BEN"},
                        {Qt::Key_Up, 1, "BEN"},   {Qt::Key_Down, 2, "OUR"},
                        {Qt::Key_Down, 3, "SHA"}, {Qt::Key_Down, 3, "SHA"},
                        {Qt::Key_Up, 2, "OUR"}};
  for (const Step& s : steps) {
    QTest::keyClick(w, s.key);
    EXPECT_EQ(box->selectedPosition(), s.position);
    EXPECT_EQ(stored(reference("SW71")), s.stored);
  }
  EXPECT_TRUE(boxes.empty());
}

TEST_F(ListBoxTest, ARetypeListStartsEmptyAndTheThirdWrongChoiceFails) {
  create();
  write(reference("SW71"), "SHA");
  // After a plain build() the stored SHA would be selected at position 3; built with 3, the box
  // hides it and waits for the same choice again.
  build(3);
  DScreenListBox* box = list("SW71");
  ASSERT_EQ(box->retypeRequired(), 1);
  EXPECT_EQ(box->selectedPosition(), 0);
  for (int attempt = 1; attempt <= 3; ++attempt) {
    // BEN is wrong each time, as SHA is stored. The first two attempts give 2152 and clear the
    // selection; the third gives 2151, leaves the wrong entry 1 selected and sends the one failure
    // notification. The data keep SHA throughout.
    box->comboControl()->select(0);
    EXPECT_EQ(box->selectedPosition(), attempt < 3 ? 0 : 1);
  }
  EXPECT_EQ(boxes, (std::vector<std::string>{errorBox(2152), errorBox(2152), errorBox(2151)}));
  EXPECT_EQ(retypeFailures(), 1);
  EXPECT_EQ(stored(reference("SW71")), "SHA");

  // The failed view is dropped and a new one built, so that the right choice is tried with fresh
  // attempts. The box must be fetched again, as the old pointer belongs to the old view.
  tree_.deleteView();
  boxes.clear();
  create();
  write(reference("SW71"), "SHA");
  build(3);
  box = list("SW71");
  box->comboControl()->select(2);
  EXPECT_EQ(box->retypeRequired(), 0);
  EXPECT_EQ(box->readOnly(), 1);
  // Position 0 means that the retype list no longer holds the reference: a match removes the entry
  // and locks the box.
  EXPECT_EQ(tree_.retypeList()->positionOf(reference("SW71")), 0);
  EXPECT_TRUE(boxes.empty());
}

TEST_F(ListBoxTest, ASelectionInAReadOnlyListSnapsBack) {
  create();
  write(reference("SW71"), "OUR");
  build();
  DScreenListBox* box = listForm(1);
  EXPECT_EQ(box->selectedPosition(), 2);
  // Would choose BEN; the box goes back to position 2 and nothing is written.
  box->listControl()->select(0);
  EXPECT_EQ(box->selectedPosition(), 2);
  EXPECT_EQ(stored(reference("SW71")), "OUR");
  EXPECT_EQ(box->listControl()->backgroundColor(), HColor::fromSystem(HColor::dialogBackground));
}

TEST_F(ListBoxTest, ARefusedWriteIsShownAndTheStoredValueComesBack) {
  create();
  write(reference("SW20"), "REF");
  write(reference("SW71"), "OUR");
  build();
  DScreenField* real = field("SW71");
  DScreenList holder(0, root());
  // Takes reference, message and screen field from the real field, so that only the write differs.
  // Its list of children is made before the field exists and therefore gets its owner afterwards.
  auto* refusing = new RefusingField(root(), &holder, 1, real->fieldReference(), 0, 1, 10,
                                     real->message(), real->screenField(),
                                     new DScreenList(0, root()), nullptr);
  holder.add(refusing);
  refusing->children()->setOwner(refusing);
  // The definition is that of the built drop-down, so this box has a combo control too.
  auto* box = new DScreenListBox(root(), refusing->children(), 1, reference("SW71"), 20, 0, 3,
                                 12, list("SW71")->definition(), 0, 0, 0);
  refusing->children()->add(box);
  HString error;
  ASSERT_EQ(box->buildView(real->canvas(), 0, error), 1) << error;
  EXPECT_EQ(box->selectedPosition(), 2);
  box->comboControl()->select(0);
  ASSERT_EQ(boxes.size(), 1u);
  // Only the marker is checked, since the refusing field supplies a status and no text.
  EXPECT_EQ(boxes[0].substr(0, 2), "! ");
  EXPECT_EQ(box->selectedPosition(), 2);
  EXPECT_EQ(box->comboControl()->text(), "Ordering customer pays");
  EXPECT_EQ(stored(reference("SW71")), "OUR");
  // A choice makes the box the current control. The root outlives holder, which is local to this
  // test, so it must let go of the box first.
  root()->setCurrentControl(nullptr);
}

} // namespace
} // namespace fieldtest
