// The delete/insert dialog over message definitions compiled from YAML and a scripted screen:
// the labels and references behind the buttons, the limit of 22 buttons, and what OK does with
// the data tree and the screen (the confirmation of a forced erase, a refused erase or insert,
// the automatic option fill, the rebuild).
#include "EditorDialogFixture.h"
#include "../../kytdata/tests/definitions/ShapeRules.h"

#include <kytedit/KytMWDeleteInsertDialog.h>

#include <haldenui/HButtons.h>
#include <haldenui/HStaticControls.h>
#include <kytprim/KytAPIMessageManipulationReport.h>
#include <kytprim/Literals.h>

#include <QPushButton>

#include <deque>
#include <sstream>

using kytedit_test::EditorDialogTest;

namespace {

// The data tree's erase as scripted: each call takes the next status and report; without a
// script the real tree erases.
class ScriptedEraseDialog : public KytMWDeleteInsertDialog {
public:
  using KytMWDeleteInsertDialog::KytMWDeleteInsertDialog;
  // One scripted result: status 0 makes eraseData return 1, any other status makes it return 0,
  // and the report is copied out to the dialog.
  struct Answer {
    int status;
    KytAPIMessageManipulationReport report;
  };
  std::deque<Answer> answers;
  // Filled before the script is consulted, so erases done by the real tree are listed too.
  std::vector<std::string> calls;

protected:
  int eraseData(int& status, const KytAPIFieldReference& reference,
                KytAPIMessageManipulationReport& report, int force) override;
};

// Turns a reference into one comparable line: name, position, occurrences, option, data area,
// subfield. Subfield 1 of SW61 in occurrence 3 gives "SW61 1 [3] 0 1 1"; a field two imbedded
// levels down ends in " in 1/1".
std::string describe(const KytAPIFieldReference& r) {
  std::ostringstream out;
  out << r.name().std() << " " << r.position() << " [";
  for (std::size_t i = 1; i <= r.RSLevel().numberOfElements(); ++i)
    out << (i > 1 ? "," : "") << r.RSLevel().elementAtPosition(i);
  out << "] " << r.option() << " " << r.dataArea() << " " << r.subfield().std();
  // The imbedded levels, outermost first, when there are any.
  for (std::size_t i = 1; i <= r.messageLevel().numberOfElements(); ++i)
    out << (i == 1 ? " in " : "/") << r.messageLevel().elementAtPosition(i).position();
  return out.str();
}

// Each call uses up one answer from the front, so a test that expects a second erase, forced or of
// the whole field, must queue two.
int ScriptedEraseDialog::eraseData(int& status, const KytAPIFieldReference& reference,
                                   KytAPIMessageManipulationReport& report, int force) {
  calls.push_back(describe(reference) + " force " + std::to_string(force));
  if (answers.empty())
    return KytMWDeleteInsertDialog::eraseData(status, reference, report, force);
  status = answers.front().status;
  report = answers.front().report;
  answers.pop_front();
  return status == 0 ? 1 : 0;
}

// The defaults point at subfield 1 of data area 1, the innermost choice. The occurrences run from
// the outermost repeatable sequence inwards: {2, 4} is occurrence 4 of the inner one within
// occurrence 2 of the outer one.
KytAPIFieldReference at(const char* name, std::initializer_list<int> occurrences = {}, int option = 0,
                        int dataArea = 1, const char* subfield = "1") {
  KytAPIFieldReference r;
  r.setName(name);
  r.setPosition(1);
  r.setOption(option);
  r.setDataArea(dataArea);
  r.setSubfield(subfield);
  for (int occurrence : occurrences) r.RSLevel().addAsLast(occurrence);
  return r;
}

class DeleteInsertDialogTest : public EditorDialogTest {
protected:
  void TearDown() override {
    // The guard gives null once the dialog has been deleted, so a dialog that closed itself is
    // skipped. One still open is closed before the base destroys the tree and the owner frame it
    // was given.
    if (auto* dialog = static_cast<KytMWDeleteInsertDialog*>(guard_.get()))
      dialog->close();
    testkit::processPending();
    EditorDialogTest::TearDown();
  }
  // Built as the body window's factory builds it, without the modal show.
  ScriptedEraseDialog* open(const KytAPIFieldReference& current, int insert) {
    // This is the only way the current reference reaches the dialog: through the control that has
    // the focus in the scripted screen. It must be set before the window is initialized.
    control().setReference(current);
    auto* dialog = new ScriptedEraseDialog(11900, HWindowSystem::desktopWindow(), owner_.get());
    dialog->enableNotification();
    dialog->initializePart();
    // The guard follows the dialog without keeping it alive. Opening a second dialog overwrites
    // it, so tests that loop close the first one beforehand.
    guard_ = dialog->guard();
    dialog->setTitleObjectText("MT 001");
    dialog->enableInsert(insert);
    dialog->setMessage(tree_.get());
    // Comes last, after the mode and the tree from which the choices are made.
    dialog->enableInitializeWindow(1);
    return dialog;
  }
  // Meaningful only after processPending(), since a closed dialog is deleted while pending events
  // are handled.
  bool gone() const { return guard_.get() == nullptr; }
  // "label | reference" for each button in use, "-" for a hidden one; "*" marks the selected
  // one (the group keeps only the latest selection).
  static std::vector<std::string> offered(const KytMWDeleteInsertDialog& dialog) {
    std::vector<std::string> rows;
    // Each row has two buttons, odd numbers on the left and even ones on the right, so 3 rows give
    // buttons 1 to 6. Button and choice share the same number, which means a hidden button still
    // takes up a place in choices().
    for (int n = 1; n <= 2 * dialog.rowCount(); ++n) {
      HRadioButton* button = dialog.radioButton(n);
      // Button 1 is listed whatever its visibility; only later ones can become "-".
      if (!button->isVisible() && n > 1) {
        rows.push_back("-");
        continue;
      }
      std::string row = (button->isSelected() ? "*" : "") + button->text().std() + " | " +
                        describe(dialog.choices().elementAtPosition(static_cast<std::size_t>(n)));
      if (!button->isEnabled())
        row += " (disabled)";
      rows.push_back(row);
    }
    return rows;
  }
  // Labels are taken from the literals, so the expected rows follow the installed texts instead of
  // repeating them.
  static std::string lit(int number) { return getLiteral(number).std(); }

  HWindow::Guard guard_;
};

} // namespace

// For a deletion the choices run from the outermost container down to the subfield, with the
// innermost one selected. For an insert only the repeatable sequences are offered, each with its
// occurrence in the label.
TEST_F(DeleteInsertDialogTest, EachButtonCarriesItsLabelAndTheReferenceBehindIt) {
  const std::string field = lit(1014), area = lit(1016), sub = lit(1017), rs = lit(1012),
                    occurrence = lit(1013), sequence = lit(1011);
  struct Case {
    const char* what;
    KytAPIFieldReference current;
    int insert;
    std::vector<std::string> buttons;
  } cases[] = {
      {"a field without option in the body's own message", at("SW20"), 0,
       {field + " SW20 | SW20 1 [] 0 0 0", "-", area + " 1 | SW20 1 [] 0 1 0",
        "*" + sub + " 1 | SW20 1 [] 0 1 1"}},
      {"a field with an option letter", at("SW23", {}, 1), 0,
       {sequence + " 1 | sequence 1 [] 0 0 0", "-", "*" + field + " SW23 | SW23 1 [] 0 0 0", "-"}},
      {"a field in occurrence 3 of a repeatable sequence", at("SW61", {3}), 0,
       {rs + " 1 | rs 1 [] 0 0 0", occurrence + " 3 | rs 1 [3] 0 0 0",
        field + " SW61 | SW61 1 [3] 0 0 0", "-", area + " 1 | SW61 1 [3] 0 1 0",
        "*" + sub + " 1 | SW61 1 [3] 0 1 1"}},
      {"insert in two nested repeatable sequences", at("SW62", {2, 4}), 1,
       {rs + " 1 " + occurrence + " 2 | rs 1 [2] 0 0 0", "-",
        "*" + rs + " 2 " + occurrence + " 4 | rs 2 [2,4] 0 0 0", "-"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    KytMWDeleteInsertDialog* dialog = open(c.current, c.insert);
    EXPECT_EQ(offered(*dialog), c.buttons);
    // The expected list has two entries for each row, hidden ones included: 6 entries mean 3 rows.
    EXPECT_EQ(dialog->rowCount(), static_cast<int>(c.buttons.size() / 2));
    EXPECT_TRUE(dialog->okButton().isEnabled());
    EXPECT_EQ(dialog->viewTitle(), kytedit_test::resourceText(c.insert ? 14873 : 14872));
    EXPECT_EQ(dialog->explanation().text(), kytedit_test::resourceText(c.insert ? 14877 : 14876));
    dialog->close();
    testkit::processPending();
    EXPECT_TRUE(gone());
  }
}

TEST_F(DeleteInsertDialogTest, MoreChoicesThan22ButtonsStopAt11RowsWithoutTheField) {
  // Message "001" nests only two repeatable sequences; "002" nests the eleven needed to reach the
  // limit.
  useMessage("002");
  KytMWDeleteInsertDialog* dialog = open(at("SW61", {1, 2, 3, 4, 5, 6, 7, 8, 9, 1, 2}), 0);
  // Each of the eleven levels takes one button for the sequence and one for its occurrence, 11 x 2
  // = 22, so the field, data area and subfield find no room.
  EXPECT_EQ(dialog->rowCount(), 11);
  EXPECT_EQ(dialog->choices().numberOfElements(), 22u);
  EXPECT_EQ(dialog->radioButton(21)->text().std(), lit(1012) + " 11");
  EXPECT_EQ(describe(dialog->choices().elementAtPosition(22)), "rs 11 [1,2,3,4,5,6,7,8,9,1,2] 0 0 0");
  // A number past the last button gives null, so callers must stay within 2 * rowCount().
  EXPECT_EQ(dialog->radioButton(23), nullptr);
  // The group keeps the latest selection: the innermost occurrence.
  EXPECT_TRUE(dialog->radioButton(22)->isSelected());
  EXPECT_FALSE(dialog->radioButton(2)->isSelected());
}

TEST_F(DeleteInsertDialogTest, InsertWithoutARepeatableSequenceOffersNothingAndOkDoesNothing) {
  // SW20 lies in no repeatable sequence, so there is no occurrence to insert beside.
  KytMWDeleteInsertDialog* dialog = open(at("SW20"), 1);
  EXPECT_EQ(dialog->rowCount(), 0);
  EXPECT_TRUE(dialog->choices().numberOfElements() == 0);
  EXPECT_FALSE(dialog->okButton().isEnabled());
  // Calls ok() directly, past the disabled button, to show that the method itself does nothing
  // without a choice.
  dialog->ok();
  EXPECT_TRUE(control().inserted.empty());
  EXPECT_FALSE(dialog->isClosing());
}

TEST_F(DeleteInsertDialogTest, AnInsertedOccurrenceTakesTheFocusARefusedOneKeepsTheDialog) {
  {
    SCOPED_TRACE("refused");
    control().insertRefusal = "KYT2190E: The repeatable sequence holds its greatest number of occurrences.";
    KytMWDeleteInsertDialog* dialog = open(at("SW61", {3}), 1);
    // Must come before the click: the box is modal, and the click does not return until it has
    // been closed.
    answerNextBox();
    dialog->okButton().click();
    ASSERT_EQ(boxTexts_.size(), 1u);
    EXPECT_EQ(boxTexts_[0], control().insertRefusal.std());
    testkit::processPending();
    EXPECT_FALSE(gone()) << "the operator may choose again";
    dialog->close();
    testkit::processPending();
  }
  control().insertRefusal = HString();
  // The scripted control records the reference even when it refuses, so without this the size
  // checked below would be 2.
  control().inserted.clear();
  {
    SCOPED_TRACE("inserted");
    KytMWDeleteInsertDialog* dialog = open(at("SW61", {3}), 1);
    dialog->okButton().click();
    ASSERT_EQ(control().inserted.size(), 1u);
    EXPECT_EQ(describe(control().inserted[0]), "rs 1 [3] 0 0 0");
    // The focus request has to be the last command the screen received.
    EXPECT_EQ(screen_->commands.back(), "focus rs 010");
    testkit::processPending();
    EXPECT_TRUE(gone());
  }
}

// Status 15 from the first erase makes the dialog ask. Only the OK response leads to a second
// call, with the same reference and force 1; Cancel erases nothing and leaves the dialog open.
TEST_F(DeleteInsertDialogTest, AnEraseThatDiscardsImbeddedMessagesWithDataNeedsTheOperatorsYes) {
  struct Case {
    const char* what;
    const char* answer;  // the box's button, by its response
    std::vector<std::string> calls;
    bool closes;
  } cases[] = {
      {"Cancel", "2", {"SW20 1 [] 0 1 1 force 0"}, false},
      {"OK", "1", {"SW20 1 [] 0 1 1 force 0", "SW20 1 [] 0 1 1 force 1"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The screen and its control outlive each dialog, so the record of the previous case has to
    // go.
    control().erased.clear();
    ScriptedEraseDialog* dialog = open(at("SW20"), 0);
    dialog->answers.push_back({15, {}});
    // Used only in the OK case; after Cancel this answer stays in the queue and goes with the
    // dialog.
    dialog->answers.push_back({0, {}});
    std::string shown;
    const std::string answer = c.answer;
    testkit::whenModal([&shown, answer](QWidget* modal) {
      if (auto* text = modal->findChild<QLabel*>("text"))
        shown = text->text().toStdString();
      // The box's buttons are found by object name, which is the response number as text. If none
      // matches, the box is closed so that the click below can return.
      if (auto* button = modal->findChild<QPushButton*>(QString::fromStdString(answer)))
        button->click();
      else
        modal->close();
    });
    dialog->okButton().click();
    EXPECT_EQ(shown, getErrorMessage("kytmp", 2128).std());
    EXPECT_EQ(dialog->calls, c.calls);
    EXPECT_EQ(control().erased.size(), c.closes ? 1u : 0u);
    testkit::processPending();
    EXPECT_EQ(gone(), c.closes);
    // After Cancel the dialog is still there and must go before the next open() takes over the
    // guard.
    if (!c.closes) {
      dialog->close();
      testkit::processPending();
    }
  }
}

TEST_F(DeleteInsertDialogTest, ARefusedEraseIsShownAndKeepsTheDialog) {
  // The current field is not in the message's index: the real tree refuses it.
  KytMWDeleteInsertDialog* dialog = open(at("SW99"), 0);
  answerNextBox();
  dialog->okButton().click();
  ASSERT_EQ(boxTexts_.size(), 1u);
  EXPECT_EQ(boxTexts_[0], getErrorMessage("kytmp", 2262, {HString(3)}).std());
  EXPECT_TRUE(control().erased.empty());
  testkit::processPending();
  EXPECT_FALSE(gone());
}

// When the erased data area was the last one, the dialog may go on to erase the whole field. Fill
// 1 does so only if a single option letter is possible, fill 2 with any letters, and fill 0 not at
// all.
TEST_F(DeleteInsertDialogTest, TheLastDataAreaGoesWithItsFieldUnderAutomaticOptionFill) {
  struct Case {
    const char* what;
    int fill;
    const char* options;
    bool whole;
  } cases[] = {
      {"fill 1, one option letter", 1, "B", true},
      {"fill 1, two option letters", 1, "AB", false},
      {"fill 2, any option letters", 2, "AB", true},
      {"no automatic fill", 0, "B", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    screen_->automaticOptionFill = c.fill;
    ScriptedEraseDialog* dialog = open(at("SW23", {}, 0, 2, "1"), 0);
    // The sequence has buttons 1 and 2, the field 3 and 4, so the left button of the third row is
    // number 5. Selecting it replaces the subfield, which is selected at first.
    dialog->radioButton(5)->select();  // the data area, after the sequence and the field
    KytAPIMessageManipulationReport lastArea;
    lastArea.setOptionList(c.options);
    // Together these two say that a data area was erased and none is left, the condition for going
    // on to the field.
    lastArea.setDataAreaErased(1);
    lastArea.setDataAreaPresent(0);
    dialog->answers.push_back({0, lastArea});
    dialog->answers.push_back({0, {}});
    dialog->okButton().click();
    // Data area 2 with subfield 0 means the whole area; in the second call data area 0 means the
    // whole field.
    std::vector<std::string> expected{"SW23 1 [] 0 2 0 force 0"};
    if (c.whole)
      expected.push_back("SW23 1 [] 0 0 0 force 0");
    EXPECT_EQ(dialog->calls, expected);
    testkit::processPending();
    EXPECT_TRUE(gone());
  }
}

// Buttons 1 and 2 of SW61 both lead to the repeatable sequence and ask for a rebuild, while button
// 3, the field alone, does not. The flag is read from what the control recorded.
TEST_F(DeleteInsertDialogTest, ErasingAMessageSequenceOrRsAlwaysRebuildsTheScreen) {
  struct Case {
    KytAPIFieldReference current;
    int button;
    std::string erased;
  } cases[] = {
      {at("SW23", {}, 1), 1, "sequence rebuild 1"},
      {at("SW61", {3}), 1, "rs rebuild 1"},
      {at("SW61", {3}), 2, "rs rebuild 1"},
      {at("SW61", {3}), 3, "SW61 rebuild 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.erased);
    control().erased.clear();
    ScriptedEraseDialog* dialog = open(c.current, 0);
    dialog->radioButton(c.button)->select();
    dialog->answers.push_back({0, {}});
    dialog->okButton().click();
    EXPECT_EQ(control().erased, std::vector<std::string>{c.erased});
    testkit::processPending();
    EXPECT_TRUE(gone());
  }
}

TEST_F(DeleteInsertDialogTest, ANewDeterminationTextIsShownAfterTheDeletion) {
  // The scripted screen hands out this text when it is asked to determine the imbedded message
  // types again.
  screen_->redetermination = "KYT2249E: Imbedded messages nest deeper than 5 levels at imbedded message 2.";
  ScriptedEraseDialog* dialog = open(at("SW20"), 0);
  // The erase itself succeeds, so the one box expected below can only be about the determination.
  dialog->answers.push_back({0, {}});
  answerNextBox();
  dialog->okButton().click();
  ASSERT_EQ(boxTexts_.size(), 1u);
  EXPECT_EQ(boxTexts_[0], screen_->redetermination.std());
  testkit::processPending();
  EXPECT_TRUE(gone()) << "the deletion stands";
}

namespace {

// The dialog over a message with imbedded messages, its definitions built from rule records:
// "OUT" holds SW20, an imbedded "IMB1" and a repeatable sequence with an imbedded "IMB3";
// "IMB1" holds SW21 and an imbedded "IMB2" with SW72; "IMB3" holds SW73.
std::shared_ptr<const testkit::MessageShape> imbeddingShape() {
  using S = testkit::MessageShape;
  // Built from the inside out, because each message item takes the finished shape of the message
  // it holds.
  auto inner = std::make_shared<S>();
  inner->messageType = "IMB2";
  inner->items.push_back(S::field("SW72"));
  auto outer = std::make_shared<S>();
  outer->messageType = "IMB1";
  outer->items.push_back(S::field("SW21"));
  outer->items.push_back(S::message(1, -1, inner));
  auto inRS = std::make_shared<S>();
  inRS->messageType = "IMB3";
  inRS->items.push_back(S::field("SW73"));
  auto shape = std::make_shared<S>();
  shape->category = "SWIFTC1";
  shape->messageType = "OUT";
  shape->items.push_back(S::field("SW20"));             // 0
  shape->items.push_back(S::message(1, -1, outer));     // 1
  shape->items.push_back(S::repeatableSequence(1, -1, 0, 3)); // 2
  shape->items.push_back(S::message(2, 2, inRS));       // 3
  return shape;
}

// Works on its own copy of the reference and appends the levels outermost first, so {1, 1} is
// imbedded message 1 within imbedded message 1.
KytAPIFieldReference inLevels(KytAPIFieldReference r, std::initializer_list<int> positions) {
  for (int position : positions) {
    KytAPIFieldReference::MessageLevel level;
    level.setPosition(position);
    r.messageLevel().addAsLast(level);
  }
  return r;
}

// Lets the base set up message "001" and the owner frame, then puts its own tree and view in their
// place; the helpers of the base work on these from then on.
class DeleteInsertImbeddedTest : public DeleteInsertDialogTest {
protected:
  void SetUp() override {
    DeleteInsertDialogTest::SetUp();
    if (HasFatalFailure())
      return;
    ASSERT_NE(shapeRules_.definition, nullptr);
    tree_ = std::make_unique<DMessage>(shapeRules_.makeMessage());
    // One value at each depth, so the test can tell which levels a deletion reached.
    write(at("SW20"), "REF");
    write(inLevels(at("SW21"), {1}), "INNER");
    write(inLevels(at("SW72"), {1, 1}), "DEEPEST");
    // The screen has to be built again from the new tree, since control() goes through screen_ and
    // would otherwise still lead to the old view.
    screen_ = kytedit_test::buildScriptedView(*tree_);
    ASSERT_NE(screen_, nullptr);
  }
  void write(const KytAPIFieldReference& r, const char* value) {
    int status = 0;
    KytAPIMessageManipulationReport report;
    ASSERT_EQ(tree_->write(status, r, report, value, 0, 0, 0), 1) << r.name() << " status " << status;
  }
  // The result and status are not looked at: the value starts out empty, and a field that has been
  // erased is expected to read as "".
  HString read(const KytAPIFieldReference& r) {
    int status = 0;
    KytAPIMessageManipulationReport report;
    HString value;
    tree_->read(status, r, report, value, 0, 0);
    return value;
  }

  // The base's TearDown releases the tree before the members are destroyed, so these rules outlast
  // the tree made from them.
  testkit::ShapeRules shapeRules_{*imbeddingShape(), true};
};

} // namespace

// Every imbedded level adds a row of its own with only the left button in use, so SW72 two levels
// down needs 4 rows: two messages, the field, and the data area with its subfield.
TEST_F(DeleteInsertImbeddedTest, ImbeddedLevelsOfferTheirMessagesAndDeletingOneRebuilds) {
  const std::string message = lit(1045), field = lit(1014), area = lit(1016), sub = lit(1017);
  struct Case {
    const char* what;
    KytAPIFieldReference current;
    std::vector<std::string> buttons;
  } cases[] = {
      {"a field in an imbedded message", inLevels(at("SW21"), {1}),
       {message + " 1 : IMB1 | message 1 [] 0 0 0", "-", field + " SW21 | SW21 1 [] 0 0 0 in 1", "-",
        area + " 1 | SW21 1 [] 0 1 0 in 1", "*" + sub + " 1 | SW21 1 [] 0 1 1 in 1"}},
      {"a field two imbedded levels down", inLevels(at("SW72"), {1, 1}),
       {message + " 1 : IMB1 | message 1 [] 0 0 0", "-", message + " 1 : IMB2 | message 1 [] 0 0 0 in 1", "-",
        field + " SW72 | SW72 1 [] 0 0 0 in 1/1", "-", area + " 1 | SW72 1 [] 0 1 0 in 1/1",
        "*" + sub + " 1 | SW72 1 [] 0 1 1 in 1/1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    KytMWDeleteInsertDialog* dialog = open(c.current, 0);
    EXPECT_EQ(offered(*dialog), c.buttons);
    EXPECT_EQ(dialog->rowCount(), static_cast<int>(c.buttons.size() / 2));
    dialog->close();
    testkit::processPending();
    EXPECT_TRUE(gone());
  }

  // Deleting the inner imbedded message keeps the outer one's data and rebuilds the view.
  ScriptedEraseDialog* dialog = open(inLevels(at("SW72"), {1, 1}), 0);
  // Button 3 is the left one of the second row, IMB2 within IMB1. With no answers queued the real
  // tree erases it, so the reads below see actual data.
  dialog->radioButton(3)->select();
  dialog->okButton().click();
  testkit::processPending();
  EXPECT_TRUE(gone());
  EXPECT_EQ(control().erased, std::vector<std::string>{"message rebuild 1"});
  EXPECT_EQ(read(inLevels(at("SW72"), {1, 1})), "");
  // The outer message and the body keep their values, which shows that the erase stopped at the
  // chosen level.
  EXPECT_EQ(read(inLevels(at("SW21"), {1})), "INNER");
  EXPECT_EQ(read(at("SW20")), "REF");
}
