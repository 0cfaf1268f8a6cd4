// The editor's dialogs over the sample MT 103 in the real formatted editor, offscreen: the check's
// errors listed and a row leading into its field, the prompt of SW23B writing the chosen code
// word, and an occurrence of the repeatable sequence of 71F inserted and deleted at the cursor.
#include "SampleEditorFixture.h"
#include "../../kytscreen/tests/ScreenFinders.h"

#include <kytedit/KytMWCheckingErrorsDialog.h>
#include <kytedit/KytMWDeleteInsertDialog.h>
#include <kytedit/KytMWFormattedViewWindow.h>
#include <kytedit/KytMWPromptDialog.h>

#include <kytscreen/DControlEntryField.h>

#include <kytprim/KytAPIMPMessageError.h>
#include <kytprim/KytAPIMessageManipulationReport.h>

#include <haldenui/HButtons.h>
#include <haldenui/HCnrCtl.h>

#include <testkit/WindowTest.h>

#include <QTest>

using namespace kytedit_test;

namespace {

// Runs the editor's dialogs against a mapped sample message and compares what they do on the
// screen with the message data behind it. SetUp maps the message from the net, and each test opens
// the window itself, so it can first write body data for the screen to show. Some helpers act on
// the screen's entry fields, others read and write the body through the controller, which lets a
// test confirm that a dialog's change reached the data. Modal dialogs are answered by a callback
// registered before the call that opens them.
class FormattedEditorDialogs : public SampleEditorTest {
protected:
  void SetUp() override {
    SampleEditorTest::SetUp();
    // A fatal failure in the base SetUp returns only from that function, so it has to be checked
    // here before the controller is used.
    if (HasFatalFailure())
      return;
    controller->setRequestType(KytMAPI::RequestEdit);
    queue.add("KytMQEdit");
    ASSERT_EQ(controller->mapMessageFromNet(nullptr), 1) << controller->formattingErrorMessage();
  }
  KytMWFormattedViewWindow& openWindow() {
    controller->enableOpenFormattedView(1);
    KytMWFormattedViewWindow* window = controller->formattedViewAvailable();
    EXPECT_NE(window, nullptr);
    return *window;
  }
  DScreenEntryField& dataEntryOf(const char* name) {
    DScreenMessageRoot* root = bodyRoot();
    // Item 1 of a field is its data entry; item 0, used in the prompt test, is the option letter.
    DScreenEntryField* entry = root ? entryOf(topField(root, name), 1) : nullptr;
    EXPECT_NE(entry, nullptr) << name;
    return *entry;
  }
  static void retype(DScreenEntryField& entry, const char* text) {
    entry.setFocus();
    // With the whole value selected, the typed keys replace it instead of being added to it. The
    // cursor stays in this field afterwards.
    entry.control()->selectRange(HRange(0, long(entry.control()->text().length())));
    QTest::keyClicks(entry.control()->widget(), text);
  }
  // Data area 0 addresses the option letter and is the only one with option 1. So (0, "0", 1) is
  // the letter F of the first occurrence, (1, "1", 1) its currency and (1, "2", 1) its amount.
  static KytAPIFieldReference charges(int dataArea, const char* subfield, int occurrence) {
    KytAPIFieldReference r = sampleReference("SW71", dataArea, subfield);
    r.setPosition(2);
    r.setOption(dataArea == 0 ? 1 : 0);
    r.RSLevel().addAsLast(occurrence);
    return r;
  }
  void writeBody(KytAPIFieldReference at, const char* value) {
    int status = 0;
    KytAPIMessageManipulationReport report;
    // A failure here leaves only this helper; the test goes on to its own check of the occurrence
    // count.
    ASSERT_EQ(controller->messageProcessingAPI()->writeMessageData(status, "KytMPBody", at, report, value), 1)
        << at.name() << " status " << status;
  }
  // The occurrences of the 71F repeatable sequence in the body's data.
  int occurrencesOf71F() {
    // The reference names the sequence itself, not a field within it; the count comes back in the
    // report.
    KytAPIFieldReference rs = sampleReference("rs", 0, "0");
    rs.setPosition(1);
    rs.setOption(0);
    int status = 0;
    KytAPIMessageManipulationReport report;
    controller->messagePartData("KytMPBody")->messageData()->query(status, rs, report);
    return report.numberOfOccurrences();
  }
  HString currencyOf71F(int occurrence) {
    int status = 0;
    KytAPIMessageManipulationReport report;
    HString value;
    KytAPIFieldReference at = charges(1, "1", occurrence);
    controller->messageProcessingAPI()->readMessageData(status, "KytMPBody", at, report, value);
    // The value starts out empty and the status is not looked at, so an occurrence without a
    // currency reads as "".
    return value;
  }
  // Carries out a delete or insert from the window's menu, choosing the button labelled `choice`
  // (none: as built) and pressing OK; `labels` gets the shown buttons' labels.
  void deleteOrInsert(KytMWFormattedViewWindow& window, bool insert, const std::string& choice,
                      std::vector<std::string>& labels) {
    // Registered ahead of the call that opens the dialog, since the answer has to be given while
    // that call is showing it.
    testkit::whenModal([&](QWidget* modal) {
      auto* dialog = dynamic_cast<KytMWDeleteInsertDialog*>(HWindow::windowFor(modal));
      ASSERT_NE(dialog, nullptr);
      // Buttons are numbered from 1 and the first null ends the walk; hidden ones are skipped, so
      // labels holds just what the user sees, in order.
      for (int n = 1; dialog->radioButton(n); ++n)
        if (dialog->radioButton(n)->isVisible()) {
          labels.push_back(dialog->radioButton(n)->text().std());
          if (labels.back() == choice)
            dialog->radioButton(n)->select();
        }
      dialog->okButton().click();
    });
    // Insert or delete has to be chosen before the dialog opens, as the buttons it offers depend
    // on it.
    if (insert)
      window.enableInsert(1);
    else
      window.enableDelete(1);
    window.enableOpenDeleteInsertDialog(1);
    testkit::processPending();
  }
};

TEST_F(FormattedEditorDialogs, TheCheckListsTheImpossibleValueDateAndItsRowTakesTheCursorIntoTheField) {
  KytMWFormattedViewWindow& window = openWindow();
  DScreenEntryField& valueDate = dataEntryOf("SW32");
  // 240230 is 30 February 2024, right in form but no date in the calendar.
  retype(valueDate, "240230EUR1234,56");
  // Typed last so that the cursor sits in SW20, away from the faulty field.
  retype(dataEntryOf("SW20"), "REF-0002");
  EXPECT_EQ(controller->checkMessageBody(0, 1), 0);
  KytMWCheckingErrorsDialog* dialog = window.checkingErrorsDialogMade();
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->isVisible());
  HCnrObj* row = nullptr;
  for (HCnrObj* object : dialog->list().objects())
    if (object->text(0) == "SW32")
      row = object;
  ASSERT_NE(row, nullptr) << "the value date is listed";
  EXPECT_FALSE(row->text(1).isEmpty());
  // The check alone must not move the cursor; only entering the row below does.
  EXPECT_EQ(bodyRoot()->currentControl(), static_cast<DScreen*>(&dataEntryOf("SW20")));

  dialog->list().setCursor(row);
  dialog->list().enterCursored();
  EXPECT_EQ(bodyRoot()->currentControl(), static_cast<DScreen*>(&dataEntryOf("SW32")));

  // Checking again replaces the open dialog.
  const HWindow::Guard first = dialog->guard();
  EXPECT_EQ(controller->checkMessageBody(0, 1), 0);
  testkit::processPending();
  EXPECT_EQ(first.get(), nullptr);
  ASSERT_NE(window.checkingErrorsDialogMade(), nullptr);
  window.checkingErrorsDialogMade()->close();
  testkit::processPending();
  // The streamed front() is evaluated only when the expectation fails, that is when there is a box
  // to show.
  EXPECT_TRUE(boxes.empty()) << boxes.front();
}

// The sample layout shows the bank operation code as a list box of its code words; the prompt
// key opens the prompt dialog on the field's option letter, the only one the message allows.
TEST_F(FormattedEditorDialogs, ThePromptOfTheBankOperationCodesOptionListsItsLetterAndWritesTheChosenOne) {
  openWindow();
  DScreenEntryField* option = entryOf(topField(bodyRoot(), "SW23"), 0);
  ASSERT_NE(option, nullptr);
  EXPECT_EQ(option->control()->text(), "B");
  option->setFocus();
  std::vector<std::string> listed;
  testkit::whenModal([&](QWidget* modal) {
    auto* dialog = dynamic_cast<KytMWPromptDialog*>(HWindow::windowFor(modal));
    ASSERT_NE(dialog, nullptr);
    HCnrObj* chosen = nullptr;
    for (HCnrObj* object : dialog->list().objects()) {
      listed.push_back(object->text(0).std() + "|" + object->text(1).std());
      if (object->text(0) == "B")
        chosen = object;
    }
    // Without the row, nothing is selected and OK is not pressed.
    ASSERT_NE(chosen, nullptr);
    dialog->list().select(chosen);
    dialog->okButton().click();
  });
  option->prompt();
  testkit::processPending();
  // The first column holds the letter and the second is empty, hence "B|".
  EXPECT_EQ(listed, std::vector<std::string>{"B|"});
  DScreenField* field = topField(bodyRoot(), "SW23");
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(entryOf(field, 0)->control()->text(), "B");
  EXPECT_TRUE(boxes.empty()) << boxes.front();
}

TEST_F(FormattedEditorDialogs, AnOccurrenceOf71FIsInsertedAndDeletedAtTheCursor) {
  writeBody(charges(0, "0", 1), "F");
  writeBody(charges(1, "1", 1), "EUR");
  writeBody(charges(1, "2", 1), "10,");
  ASSERT_EQ(occurrencesOf71F(), 1);
  KytMWFormattedViewWindow& window = openWindow();
  // Opening the window must not add or drop an occurrence.
  ASSERT_EQ(occurrencesOf71F(), 1);
  DScreenMessageRoot* root = bodyRoot();
  // Insert and delete work at the cursor, so it is put into occurrence 1 first.
  ASSERT_EQ(root->setFocusByReference(charges(1, "1", 1), 0, 1, 0), 1);

  std::vector<std::string> labels;
  deleteOrInsert(window, true, "", labels);
  EXPECT_EQ(labels, std::vector<std::string>{"RS 1 Occurrence 1"});
  // The new occurrence comes before the one at the cursor.
  EXPECT_EQ(occurrencesOf71F(), 2);
  // The empty occurrence has taken place 1 and the EUR one has moved to 2.
  EXPECT_EQ(currencyOf71F(1), "");
  EXPECT_EQ(currencyOf71F(2), "EUR");

  ASSERT_EQ(bodyRoot()->setFocusByReference(charges(1, "1", 1), 0, 1, 0), 1);
  // The helper appends to labels, so those of the insert have to go first.
  labels.clear();
  // The cursor is in the new, empty occurrence. Choosing "Occurrence 1" removes that one alone,
  // and EUR returns to place 1.
  deleteOrInsert(window, false, "Occurrence 1", labels);
  EXPECT_EQ(labels, (std::vector<std::string>{"RS 1", "Occurrence 1", "Field SW71", "Data Area 1", "Subfield 1"}));
  EXPECT_EQ(occurrencesOf71F(), 1);
  EXPECT_EQ(currencyOf71F(1), "EUR");
  EXPECT_EQ(bodyRoot()->setFocusByReference(charges(1, "1", 1), 0, 1, 0), 1);
  EXPECT_TRUE(boxes.empty()) << boxes.front();
}

} // namespace
