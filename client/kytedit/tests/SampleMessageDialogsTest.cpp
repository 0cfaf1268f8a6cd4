// The dialogs over the sample MT 103 of the sample rules: the check's errors listed with the
// impossible value date and its row leading to the field, and an occurrence of the repeatable
// sequence of field 71F inserted and deleted through the delete/insert dialog on the real data
// tree.
#include "EditorDialogFixture.h"
#include "../../kytdata/tests/SamplePartFixture.h"

#include <kytedit/KytMWCheckingErrorsDialog.h>
#include <kytedit/KytMWDeleteInsertDialog.h>

#include <haldenui/HButtons.h>
#include <kytprim/KytAPIMPMessageError.h>
#include <kytprim/KytAPIMessageManipulationReport.h>

using kytedit_test::ScriptedScreen;

namespace {

// Knows the body part alone and offers only the formatted view, so a row of the error list can
// lead nowhere but to the scripted screen of the tree.
struct BodyController : KytMWCheckingErrorsController {
  DMessage* messagePartData(const HString& partName) override { return partName == "KytMPBody" ? tree : nullptr; }
  bool envelopePageHandle(const HString&, unsigned long&) const override { return false; }
  int formattedViewAvailable() const override { return 1; }
  int textViewAvailable() const override { return 0; }
  int envelopeViewAvailable() const override { return 0; }
  // Has to be set before the dialog is opened; until then the body part is reported as absent.
  DMessage* tree = nullptr;
};

struct BodyWindow : KytMWCheckingErrorsCallingWindow {
  void setCheckingErrorsDialogAddress(KytMWCheckingErrorsDialog*) override {}
  void setFocusToCurrentControl() override {}
};

// Builds on sampleReference and adds the position, the option flag and the path of occurrences.
// For example, ("SW71", 2, 1, "1", {1}) means subfield 1 of data area 1 at position 2 within
// occurrence 1.
KytAPIFieldReference reference(const char* name, int position, int dataArea, const char* subfield,
                               std::initializer_list<int> occurrences = {}) {
  KytAPIFieldReference r = sampleReference(name, dataArea, subfield);
  r.setPosition(position);
  // Data area 0 addresses the option letter of the field, so reference("SW32", 1, 0, "0") is where
  // "A" is written; other data areas hold contents.
  r.setOption(dataArea == 0 ? 1 : 0);
  for (int occurrence : occurrences) r.RSLevel().addAsLast(occurrence);
  return r;
}

class SampleMessageDialogsTest : public kytedit_test::DialogOwnerTest {
protected:
  void SetUp() override {
    ASSERT_TRUE(sample_.loadError().isEmpty()) << sample_.loadError();
    HString error;
    // The message must exist before tree() or write() is used, and the base set-up runs only when
    // it could be created.
    ASSERT_EQ(sample_.part().createMessage("SWIFTC1", "103", "", "", error), 1) << error;
    DialogOwnerTest::SetUp();
  }
  void TearDown() override {
    // The guard is null when no dialog was opened or the test has already closed it. Otherwise the
    // dialog is closed here, before the base takes down its owner.
    if (HWindow* dialog = guard_.get())
      static_cast<HFrameWindow*>(dialog)->close();
    testkit::processPending();
    DialogOwnerTest::TearDown();
  }
  DMessage& tree() { return *sample_.part().messageData(); }
  void write(const KytAPIFieldReference& at, const char* value) {
    int status = 0;
    KytAPIMessageManipulationReport report;
    // A failure here ends only this helper and not the calling test. The status in the message
    // tells which write was refused.
    ASSERT_EQ(sample_.part().write(status, at, report, value), 1) << at.name() << " status " << status;
  }
  // The occurrences of the 71F repeatable sequence.
  int occurrencesOf71F() {
    KytAPIFieldReference rs = reference("rs", 1, 0, "0");
    // reference() sets the option flag for data area 0, but here the sequence itself is meant and
    // not an option letter, so the flag is cleared again.
    rs.setOption(0);
    int status = 0;
    KytAPIMessageManipulationReport report;
    tree().query(status, rs, report);
    return report.numberOfOccurrences();
  }

  SamplePart sample_;
  HWindow::Guard guard_;
};

} // namespace

TEST_F(SampleMessageDialogsTest, TheCheckListsTheImpossibleValueDateAndItsRowLeadsToTheField) {
  write(reference("SW32", 1, 0, "0"), "A");
  // Year 24, month 02, day 30: 30 February does not exist, while the currency and amount below are
  // well formed. The value date is thus the wrong part of this field.
  write(reference("SW32", 1, 1, "1"), "240230");
  write(reference("SW32", 1, 1, "2"), "EUR");
  write(reference("SW32", 1, 1, "3"), "1234,56");
  KytAPIMPMessageErrorList errors;
  // The check returns 0 for the faulty message and puts its findings into the list that the dialog
  // then shows.
  EXPECT_EQ(sample_.part().checkMessage(errors), 0);
  ScriptedScreen* screen = kytedit_test::buildScriptedView(tree());
  ASSERT_NE(screen, nullptr);

  BodyController controller;
  controller.tree = &tree();
  BodyWindow body;
  KytMWCheckingErrorsDialog* dialog =
      openCheckingErrorsDialog(12500, owner_.get(), &errors, &controller, &body, nullptr, "KytMPBody", nullptr);
  ASSERT_NE(dialog, nullptr);
  // Lets TearDown close the dialog should a fatal expectation end the test early.
  guard_ = dialog->guard();
  // Rows are counted from 1 here, so 0 means that the field was not reported. With several entries
  // for SW32 the last one is taken.
  std::size_t row = 0;
  for (std::size_t i = 1; i <= errors.numberOfElements(); ++i)
    if (errors.elementAtPosition(i).fieldReference().name() == "SW32")
      row = i;
  ASSERT_GT(row, 0u) << "the check reports the value date";
  // The error list counts from 1 and the container's objects from 0, hence the minus one.
  HCnrObj* object = dialog->list().objects().at(row - 1);
  EXPECT_EQ(object->text(0).std(), "SW32");
  // T50 is the network's error code for an invalid date.
  EXPECT_NE(object->text(1).std().find("T50"), std::string::npos) << object->text(1).std();
  EXPECT_EQ(object->text(1), errors.elementAtPosition(row).errorMessage());
  // Sets the cursor on the row and enters it, which is the operator's way from an error to its
  // field. The scripted screen keeps the resulting command.
  dialog->list().setCursor(object);
  dialog->list().enterCursored();
  EXPECT_EQ(screen->commands.back(), "focus SW32 010");
  // The dialog goes before the controller and window it reads.
  dialog->close();
  testkit::processPending();
  EXPECT_EQ(guard_.get(), nullptr);
}

TEST_F(SampleMessageDialogsTest, AnOccurrenceOf71FIsInsertedAndDeletedThroughTheDialog) {
  // The letter F makes this field 71F. The path {1} puts the option, currency and amount into the
  // first occurrence of the sequence, which the count below confirms.
  write(reference("SW71", 2, 0, "0", {1}), "F");
  write(reference("SW71", 2, 1, "1", {1}), "EUR");
  write(reference("SW71", 2, 1, "2", {1}), "10,");
  ASSERT_EQ(occurrencesOf71F(), 1);
  ScriptedScreen* screen = kytedit_test::buildScriptedView(tree());
  ASSERT_NE(screen, nullptr);
  // The control stands in the first occurrence when the dialogs are opened, so inserting and
  // deleting start from there.
  screen->control->setReference(reference("SW71", 2, 1, "1", {1}));
  // The field's control inserts into the tree, as the editor's does.
  screen->control->onInsert = [this](const KytAPIFieldReference& at, HString& error) {
    int status = 0;
    KytAPIMessageManipulationReport report;
    // Zero means that nothing was inserted; the caller then gets the status as its error text.
    const int inserted = tree().insertOccurrence(status, at, report);
    if (!inserted)
      error = HString("status ") + HString(status);
    return inserted;
  };

  // Arranged beforehand, because showDeleteInsertDialog returns only after the dialog has been
  // closed.
  testkit::whenModal([](QWidget* modal) {
    auto* dialog = dynamic_cast<KytMWDeleteInsertDialog*>(HWindow::windowFor(modal));
    ASSERT_NE(dialog, nullptr);
    // With one row on offer, OK can be clicked without choosing anything first.
    ASSERT_EQ(dialog->rowCount(), 1);
    dialog->okButton().click();
  });
  // The fourth argument selects the direction: 1 opens the dialog for inserting, 0 further down
  // for deleting.
  EXPECT_TRUE(showDeleteInsertDialog(11900, owner_.get(), &tree(), 1, "MT 103", nullptr));
  EXPECT_EQ(occurrencesOf71F(), 2);

  testkit::whenModal([](QWidget* modal) {
    auto* dialog = dynamic_cast<KytMWDeleteInsertDialog*>(HWindow::windowFor(modal));
    ASSERT_NE(dialog, nullptr);
    dialog->radioButton(2)->select();  // the occurrence, beside its repeatable sequence
    dialog->okButton().click();
  });
  EXPECT_TRUE(showDeleteInsertDialog(11900, owner_.get(), &tree(), 0, "MT 103", nullptr));
  EXPECT_EQ(occurrencesOf71F(), 1);
  // The delete must reach the field's control exactly once, and the insert before it must have
  // left no such record.
  EXPECT_EQ(screen->control->erased, std::vector<std::string>{"rs rebuild 1"});
}
