// The printer selection window offscreen on the recording spooler: what it lists and selects,
// and how OK, Cancel, Enter and the system menu's close end it.
#include <kytsvc/HPrinterDialog.h>

#include <haldenui/HButtons.h>
#include <haldenui/HFrameWindow.h>
#include <haldenui/HListControls.h>
#include <haldenui/HWindowSystem.h>

#include <testkit/RecordingSpooler.h>
#include <testkit/WindowTest.h>

#include <halden/HException.h>

#include <gtest/gtest.h>

#include <QListWidget>
#include <QPushButton>
#include <QTest>

using testkit::printQueue;
using testkit::RecordingSpooler;

namespace {

// Gives the tests an owner window at a known place and a spooler with four queues, one of them on
// the FILE: port. A test makes its own dialog on these and runs it through showAnd(), which
// records what was on the screen and keeps the modal result in returned.
class PrinterDialogTest : public ::testing::Test {
protected:
  PrinterDialogTest() : owner(900, HWindowSystem::desktopWindow(), nullptr, HRectangle(HPoint(100, 80), HSize(600, 400))) {
    owner.setDestroyOnClose(false);
    owner.show();
    spooler.queueList = {printQueue("Laser", "LPT1:", "copies=1", "DRV", "Laser on floor 2"),
                         printQueue("ToFile", "FILE:"), printQueue("Colour", "LPT2:"), printQueue("Plain", "LPT3:")};
  }
  // Runs what is still pending while the owner and the spooler exist; members are destroyed after
  // this body.
  ~PrinterDialogTest() override { testkit::processPending(); }

  struct Shown {
    QStringList items;
    QString selected;
    QString title;
    QStringList buttons;
    HPoint position;
    HSize size;
  };
  // What the window shows once it is up, then acts on it.
  Shown showAnd(HPrinterDialog& dialog, const std::function<void(QWidget*)>& act) {
    Shown shown;
    // The callback is registered before showModally(), which does not return while the window is
    // up. The act passed in therefore has to end the window, or the test hangs here.
    testkit::whenModal([&](QWidget* modal) {
      // A missing list leaves items and selected empty, so the test fails on its expectations
      // instead of on a null pointer.
      auto* list = testkit::findControl<QListWidget>(modal, HPrinterDialog::listId);
      for (int i = 0; list && i < list->count(); ++i)
        shown.items << list->item(i)->text();
      if (list && list->currentItem())
        shown.selected = list->currentItem()->text();
      shown.title = modal->windowTitle();
      for (auto* button : modal->findChildren<QPushButton*>())
        shown.buttons << button->objectName() + " " + button->text();
      // Place and size are read before act() runs, while the window is still up.
      shown.position = dialog.position();
      shown.size = dialog.size();
      act(modal);
    });
    returned = dialog.showModally();
    return shown;
  }

  HFrameWindow owner;
  RecordingSpooler spooler;
  // Starts at a value that none of the tests expects back (they expect 0, 1 or 2), so a result
  // that was never set shows.
  unsigned long returned = 99;
};

} // namespace

TEST_F(PrinterDialogTest, QueuesOnFileAreNotListedAndTheQueueNamedIsSelected) {
  HPrinterDialog dialog(&owner, "Colour", spooler);
  EXPECT_EQ(dialog.id(), 5000u);
  // Both child windows must be there from construction, before the dialog is shown.
  ASSERT_NE(testkit::findWindow(&dialog, 5100), nullptr);
  ASSERT_NE(testkit::findWindow(&dialog, 5110), nullptr);
  const Shown shown = showAnd(dialog, [](QWidget* modal) { modal->close(); });
  // "ToFile" is left out for its FILE: port. A queue with a description is listed by it, the
  // others by their name, so row numbers and texts in the list differ from the spooler's entries:
  // "Colour" is row 1 here but entry 2 there.
  EXPECT_EQ(shown.items, (QStringList{"Laser on floor 2", "Colour", "Plain"}));
  EXPECT_EQ(shown.selected, "Colour");
  EXPECT_EQ(shown.title, "Select Printer");
  EXPECT_EQ(shown.buttons, (QStringList{"1 &Ok", "2 &Cancel"}));
  // Half of the space left over is added to the owner's corner: a window 300 wide would stand at x
  // = 100 + (600 - 300) / 2 = 250.
  EXPECT_EQ(shown.position, HPoint(100 + (600 - shown.size.width()) / 2, 80 + (400 - shown.size.height()) / 2))
      << "centred over its owner";
}

TEST_F(PrinterDialogTest, ClosingByTheSystemMenuLeavesResultAndName) {
  HPrinterDialog dialog(&owner, "Plain", spooler);
  showAnd(dialog, [&](QWidget* modal) {
    // Moves the selection away from "Plain" first, to prove that a close does not take over the
    // selected row.
    testkit::findControl<QListWidget>(modal, HPrinterDialog::listId)->setCurrentRow(0);
    modal->close();  // as the system menu's close does
  });
  EXPECT_EQ(returned, 0u);
  // The result stays 1 after a close, unlike Cancel, which sets it to 0. A caller that must tell a
  // close from OK needs the value showModally() returns: 0 here, 1 for OK.
  EXPECT_EQ(dialog.dialogResult(), 1);
  EXPECT_EQ(dialog.queueName(), "Plain");
}

TEST_F(PrinterDialogTest, OkTakesTheSelectedQueueAndCancelNone) {
  struct Case {
    const char* name;
    unsigned long button;
    unsigned long returned;
    int result;
    const char* queue;
  };
  // Both rounds select the same row, so the button alone makes the difference. Cancel leaves the
  // queue the dialog began with, here the default "Laser".
  for (const Case& c : {Case{"OK", 1, 1, 1, "Plain"}, Case{"Cancel", 2, 2, 0, "Laser"}}) {
    SCOPED_TRACE(c.name);
    HPrinterDialog dialog(&owner, "", spooler);
    const Shown shown = showAnd(dialog, [&](QWidget* modal) {
      // Row 2 is "Plain", because the queue on FILE: takes no row; counted in the spooler's list,
      // index 2 would be "Colour".
      testkit::findControl<QListWidget>(modal, HPrinterDialog::listId)->setCurrentRow(2);
      QTest::mouseClick(testkit::findControl<QPushButton>(modal, c.button), Qt::LeftButton);
    });
    EXPECT_EQ(shown.selected, "Laser on floor 2") << "no name given: the system's default, the first";
    EXPECT_EQ(returned, c.returned);
    EXPECT_EQ(dialog.dialogResult(), c.result);
    // The answer is the queue's name, not the text shown in the list: "Laser", not "Laser on floor
    // 2".
    EXPECT_EQ(dialog.queueName(), c.queue);
  }
}

TEST_F(PrinterDialogTest, EnterOnAnItemIsOk) {
  HPrinterDialog dialog(&owner, "Laser", spooler);
  showAnd(dialog, [&](QWidget* modal) {
    auto* list = testkit::findControl<QListWidget>(modal, HPrinterDialog::listId);
    list->setCurrentRow(1);
    // The signal is emitted directly in place of a key press, so the test covers what the dialog
    // does on activation, not how a platform turns Enter into it. The row is set first because the
    // current item is the one passed along.
    emit list->itemActivated(list->currentItem());
  });
  EXPECT_EQ(returned, 1u);
  EXPECT_EQ(dialog.dialogResult(), 1);
  EXPECT_EQ(dialog.queueName(), "Colour");
}

TEST_F(PrinterDialogTest, AQueueTheSpoolerDoesNotHaveIsRefused) {
  // The constructor itself throws, so no window comes up and no modal answer has to be prepared.
  EXPECT_THROW(HPrinterDialog(&owner, "ToFilex", spooler), HInvalidParameter);
}
