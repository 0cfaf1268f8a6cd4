// The body window ends the editing of the sample MT 103 of the sample rules, offscreen, through
// the real root screen and the default customer library: F8 accepts a corrected reference, Ctrl+Q
// on an impossible value date lists the errors and records them in the save-check file, and with
// the check's pop-up off Accept offers to save the message as it is.
#include "SampleEditorFixture.h"
#include "SaveCheckFile.h"
#include "../../kytscreen/tests/ScreenFinders.h"

#include <kytedit/KytMWCheckingErrorsDialog.h>
#include <kytedit/KytMWFormattedViewWindow.h>

#include <kytscreen/DControlEntryField.h>

#include <kytprim/KytAPIMPMessageError.h>
#include <kytrulex/CustomerExitEntryPoint.h>

#include <haldenui/HButtons.h>
#include <haldenui/HCnrCtl.h>
#include <haldenui/HMessageBox.h>
#include <kytprim/Literals.h>

#include <testkit/CommFixture.h>
#include <testkit/SampleInstallation.h>
#include <testkit/ScopedEnv.h>
#include <testkit/WindowTest.h>

#include <QTest>

using namespace kytedit_test;

namespace {

using C = KytMWMessageProcessingController;

class FormattedViewEndToEnd : public SampleEditorTest {
protected:
  // The default customer library is loaded afresh from the build for each test.
  static void releaseCustomerLibrary() {
    HString unused;
    customerUserExitEntryPoint("", unused, 1);
  }
  void SetUp() override {
    releaseCustomerLibrary();
    SampleEditorTest::SetUp();
    if (HasFatalFailure())
      return;
    window = openForEdit();
    ASSERT_TRUE(window && window->isVisible());
  }
  void TearDown() override {
    SampleEditorTest::TearDown();
    releaseCustomerLibrary();
  }
  DScreenEntryField& dataEntryOf(const char* name) {
    DScreenMessageRoot* root = bodyRoot();
    DScreenEntryField* entry = root ? entryOf(topField(root, name), 1) : nullptr;
    EXPECT_NE(entry, nullptr) << name;
    return *entry;
  }
  // Types over the field's value, leaving the cursor in it.
  static QWidget* retype(DScreenEntryField& entry, const char* text) {
    entry.setFocus();
    entry.control()->selectRange(HRange(0, long(entry.control()->text().length())));
    QTest::keyClicks(entry.control()->widget(), text);
    return entry.control()->widget();
  }
  static bool exitRan(kytconn_test::TraceCapture& trace) {
    for (const std::string& record : trace.all())
      if (record.find("KytXUserMessageProcessingCompleted") != std::string::npos)
        return true;
    return false;
  }

  testkit::ScopedEnv plugins_{"KYT_PLUGIN_DIR", testkit::buildPluginDir().c_str()};
  KytMWFormattedViewWindow* window = nullptr;
};

TEST_F(FormattedViewEndToEnd, F8AcceptsTheTypedReferenceThroughTheCompletionExit) {
  QWidget* typing = retype(dataEntryOf("SW20"), "NEWREF-8");
  kytconn_test::TraceCapture trace({KytAPITrace::MPAction});
  QTest::keyClick(typing, Qt::Key_F8);
  ASSERT_TRUE(QTest::qWaitFor([&] { return controller->messageProcessed() != C::NoAction; }, 10000));
  EXPECT_EQ(controller->messageProcessed(), C::Accept);
  EXPECT_EQ(int(controller->messageProcessed()), 1);
  EXPECT_EQ(controller->userAction(), C::Accept);
  EXPECT_TRUE(host.body().includes(":20:NEWREF-8\r\n")) << host.body();
  EXPECT_FALSE(host.body().includes(":20:REF-0001")) << host.body();
  EXPECT_TRUE(exitRan(trace)) << trace.joined();
  EXPECT_EQ(window->checkingErrorsDialogMade(), nullptr);
  EXPECT_TRUE(boxes.empty()) << boxes.front();
}

TEST_F(FormattedViewEndToEnd, CtrlQOnAMonthThirteenListsTheErrorAndRecordsItInTheSaveCheckFile) {
  SaveCheckFile file;
  QWidget* typing = retype(dataEntryOf("SW32"), "241305EUR1234,56");
  QTest::keyClick(typing, Qt::Key_Q, Qt::ControlModifier);
  testkit::processPending();

  KytMWCheckingErrorsDialog* dialog = window->checkingErrorsDialogMade();
  ASSERT_NE(dialog, nullptr) << "the errors are announced";
  EXPECT_TRUE(dialog->isVisible());
  bool listed = false;
  for (HCnrObj* row : dialog->list().objects())
    listed = listed || row->text(0) == "SW32";
  EXPECT_TRUE(listed);
  EXPECT_EQ(controller->messageProcessed(), C::NoAction);
  EXPECT_TRUE(window->isEnabled());

  const std::string record = file.text();
  ASSERT_EQ(record.rfind(networkBox, 0), 0u) << record;
  const std::size_t errors = record.find(errorBox);
  ASSERT_NE(errors, std::string::npos) << record;
  const std::string network = record.substr(networkBox.size(), errors - networkBox.size());
  // The boxes end in line feeds alone; the network text keeps its own line ends.
  EXPECT_NE(network.find(":32A:241305EUR1234,56\r\n"), std::string::npos) << network;
  HString printed;
  controller->checkingErrorBodyMessageList()->print(printed);
  ASSERT_FALSE(printed.isEmpty());
  EXPECT_EQ(record.substr(errors + errorBox.size()), printed.std());
  dialog->close();
  testkit::processPending();
  EXPECT_TRUE(boxes.empty()) << boxes.front();
}

TEST_F(FormattedViewEndToEnd, WithThePopUpOffAcceptOffersToSaveAndYesSavesTheMessageAsItIs) {
  profile.enablePopUpCheckingErrorsOnAccept(0);
  retype(dataEntryOf("SW32"), "241305EUR1234,56");
  QString text;
  testkit::answerMessageBox(HMessageBox::yes, &text);
  window->pushButton(KytMWFormattedViewWindow::acceptButton).click();
  ASSERT_TRUE(QTest::qWaitFor([&] { return controller->messageProcessed() != C::NoAction; }, 10000));
  EXPECT_EQ(text.toStdString(), getErrorMessage("kytmpeu_", 2017, {HString("body")}).std());
  EXPECT_EQ(controller->messageProcessed(), C::Save);
  EXPECT_EQ(int(controller->messageProcessed()), 16);
  EXPECT_TRUE(host.body().includes("241305EUR1234,56")) << host.body();
  EXPECT_EQ(window->checkingErrorsDialogMade(), nullptr) << "no errors dialog with the pop-up off";
  EXPECT_TRUE(boxes.empty()) << boxes.front();
}

} // namespace

namespace {

// A check from the keyboard that finds nothing says so and leaves the window as it was, its
// buttons usable.
TEST_F(FormattedViewEndToEnd, CtrlQWithoutErrorsSaysSoAndLeavesTheWindowEnabled) {
  QWidget* typing = retype(dataEntryOf("SW20"), "NEWREF-9");
  QString text;
  testkit::answerMessageBox(HMessageBox::ok, &text);
  QTest::keyClick(typing, Qt::Key_Q, Qt::ControlModifier);
  testkit::processPending();
  EXPECT_EQ(text.toStdString(), "The check found no errors.");
  EXPECT_TRUE(window->isEnabled());
  EXPECT_TRUE(window->pushButton(KytMWFormattedViewWindow::acceptButton).isEnabled());
  EXPECT_EQ(controller->messageProcessed(), C::NoAction);
  EXPECT_TRUE(boxes.empty()) << boxes.front();
}

} // namespace
