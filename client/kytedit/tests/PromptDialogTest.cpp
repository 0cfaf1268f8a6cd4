// The prompt dialog over a data tree whose current control scripts its allowed values: the
// columns sized to the longest value and description, the order of the list, OK writing the
// chosen value once, and the ends without a list (the control's failure, no values), where the
// creator shows no dialog.
#include "EditorDialogFixture.h"

#include <kytedit/KytMWPromptDialog.h>

#include <haldenui/HButtons.h>
#include <kytprim/KytMWStringPair.h>
#include <kytprim/Literals.h>
#include <kytscreen/DFontMetrics.h>
#include <loomkit/HKzDataTypePart.h>

#include <QApplication>
#include <QTest>

using kytedit_test::EditorDialogTest;

namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

// A dialog made by open() belongs to no test: it deletes itself after closing, and the guard then
// yields null. Tests therefore follow its life through the guard and must not use the raw pointer
// once the pending events have run.
class PromptDialogTest : public EditorDialogTest {
protected:
  void TearDown() override {
    // Closes a dialog that a failed assertion left open. A test that never called open() has no
    // guard to ask, hence the flag; a dialog already deleted yields null and is skipped.
    if (KytMWPromptDialog* dialog = open_ ? static_cast<KytMWPromptDialog*>(guard_.get()) : nullptr)
      dialog->close();
    // The deletion happens among the pending events, so they run before the base fixture takes
    // down what the dialog was built on.
    testkit::processPending();
    EditorDialogTest::TearDown();
  }
  // Creates and fills the dialog as the formatted window's factory does, without the modal show.
  KytMWPromptDialog* open(const Pairs& values) {
    // Scripted first, because the dialog takes its values from the control while it is being
    // filled below.
    control().scripted = values;
    auto* dialog = new KytMWPromptDialog(11700, HWindowSystem::desktopWindow(), owner_.get());
    dialog->enableNotification();
    dialog->initializePart();
    guard_ = dialog->guard();
    open_ = true;
    dialog->setMessage(tree_.get());
    dialog->enableInitializeWindow(1);
    return dialog;
  }
  // Meaningful only after processPending(), since a closed dialog lives until then.
  bool gone() const { return guard_.get() == nullptr; }
  // Joins both columns of each row, in list order; a row without a description ends in the bar,
  // such as "A|".
  static std::vector<std::string> listed(const KytMWPromptDialog& dialog) {
    std::vector<std::string> values;
    for (HCnrObj* object : dialog.list().objects())
      values.push_back(object->text(0).std() + "|" + object->text(1).std());
    return values;
  }

  HWindow::Guard guard_;
  bool open_ = false;
};

} // namespace

// The minimum is 9 characters for values and 11 for descriptions. "ABCDEFGHIJKL" widens its column
// to 12, while "Alpha" with 5 stays at 11. A single non-empty description is enough to show the
// second column for all rows.
TEST_F(PromptDialogTest, TheColumnsTakeTheLongestValueAndDescriptionButNoLessThanTheirMinimum) {
  const std::string forty(40, 'D');
  struct Case {
    const char* what;
    Pairs values;
    unsigned long valueChars;
    bool descriptions;
    unsigned long descriptionChars;
  } cases[] = {
      {"short values without descriptions", {{"A", ""}, {"BC", ""}}, 9, false, 0},
      {"a value longer than the minimum", {{"ABCDEFGHIJKL", ""}}, 12, false, 0},
      {"short descriptions", {{"A", "Alpha"}, {"B", ""}}, 9, true, 11},
      {"a 40-character description", {{"CRED", forty}, {"SPRI", "Priority"}}, 9, true, 40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    KytMWPromptDialog* dialog = open(c.values);
    ASSERT_NE(dialog->fontMetrics(), nullptr);
    const unsigned long character = dialog->fontMetrics()->characterWidth();
    // A character width of 0 would turn every expected width into 0 and make the comparisons below
    // meaningless.
    ASSERT_GT(character, 0u);
    EXPECT_EQ(dialog->list().column(0).width(), c.valueChars * character);
    EXPECT_EQ(dialog->list().column(0).hasVerticalSeparator(), c.descriptions);
    EXPECT_EQ(dialog->list().column(1).isShown(), c.descriptions);
    if (c.descriptions) {
      EXPECT_EQ(dialog->list().column(1).width(), c.descriptionChars * character);
    }
    // Each round must end its own dialog: the next open() overwrites the guard, and TearDown could
    // then close only the last one.
    dialog->close();
    testkit::processPending();
    EXPECT_TRUE(gone());
  }
}

TEST_F(PromptDialogTest, TheListKeepsThePromptListsOrderAndGetsTheFocusOnceShown) {
  // The values are not in alphabetical order, so a list that sorted them would fail.
  KytMWPromptDialog* dialog = open({{"SSTD", "Standard"}, {"CRED", "Credit transfer"}, {"SPAY", "SWIFTPay"}});
  EXPECT_EQ(listed(*dialog), (std::vector<std::string>{"SSTD|Standard", "CRED|Credit transfer", "SPAY|SWIFTPay"}));
  ASSERT_EQ(dialog->rows().size(), 3u);
  EXPECT_EQ(dialog->rows()[1]->string2(), HString("Credit transfer"));
  EXPECT_EQ(dialog->viewTitle(), kytedit_test::resourceText(14874));
  dialog->show();
  // A window has to be active before one of its controls can hold the keyboard focus, so the test
  // waits for that first.
  ASSERT_TRUE(QTest::qWaitForWindowActive(dialog->widget()));
  testkit::processPending();
  EXPECT_TRUE(dialog->list().hasFocus());
  EXPECT_TRUE(control().written.empty());
}

TEST_F(PromptDialogTest, OkWritesTheSelectedValueOnceOrAnEmptyOneWithoutSelection) {
  {
    SCOPED_TRACE("no selection");
    KytMWPromptDialog* dialog = open({{"A", ""}, {"B", ""}});
    dialog->okButton().click();
    // Checked before the pending events run: the write happens within the click itself. Without a
    // selection it is one empty string, unlike cancelling, which writes nothing.
    EXPECT_EQ(control().written, (std::vector<std::string>{""}));
    testkit::processPending();
    EXPECT_TRUE(gone()) << "OK closes the dialog, which deletes itself";
  }
  // Both halves share one control; without clearing, the second would find the empty string ahead
  // of "CRED".
  control().written.clear();
  {
    SCOPED_TRACE("a double click and then OK");
    KytMWPromptDialog* dialog = open({{"SSTD", "Standard"}, {"CRED", "Credit"}});
    HCnrObj* second = dialog->list().objects().at(1);
    dialog->list().select(second);
    // Entering acts on the row under the cursor, which is set separately from the selection, so
    // both are moved to the second row.
    dialog->list().setCursor(second);
    dialog->list().enterCursored();
    dialog->okButton().click();
    EXPECT_EQ(control().written, (std::vector<std::string>{"CRED"}));
    testkit::processPending();
    EXPECT_TRUE(gone());
  }
}

TEST_F(PromptDialogTest, CancelWritesNothingAndTheRowsGoWithTheDialog) {
  KytMWPromptDialog* dialog = open({{"A", "One"}});
  dialog->cancelButton().click();
  testkit::processPending();
  EXPECT_TRUE(gone());
  EXPECT_TRUE(control().written.empty());
}

// In the first case the list is empty too, yet only the control's own text appears; the text for
// missing values is used when the control reports no failure.
TEST_F(PromptDialogTest, WithoutAListTheTextIsShownAndTheCreatorShowsNoDialog) {
  struct Case {
    const char* what;
    Pairs values;
    HString failure;
    std::string shown;
  } cases[] = {
      {"the control fails", {}, "KYT2102E: The option letter must be one of A, F.",
       "KYT2102E: The option letter must be one of A, F."},
      {"no allowed values", {}, "", getErrorMessage("kytmp", 2260).std()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    control().scripted = c.values;
    control().failure = c.failure;
    boxTexts_.clear();
    // Arranged before the call, because the box comes up inside showPromptDialog().
    answerNextBox();
    const int fillsBefore = control().fills;
    EXPECT_FALSE(showPromptDialog(11700, owner_.get(), tree_.get(), nullptr));
    // The count runs on across the cases, so only the difference is compared: the control is asked
    // exactly once, with no second try after a failure.
    EXPECT_EQ(control().fills, fillsBefore + 1);
    ASSERT_EQ(boxTexts_.size(), 1u) << "one text and no second one";
    EXPECT_EQ(boxTexts_[0], c.shown);
    testkit::processPending();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(control().written.empty());
  }
}

TEST_F(PromptDialogTest, TheCreatorShowsTheFilledDialogModallyAndTheChosenValueIsWritten) {
  control().scripted = {{"SSTD", "Standard"}, {"SPRI", "Priority"}};
  // Registered beforehand, since showPromptDialog() returns only after the modal dialog has ended;
  // the choice has to be made from within. Row 1 is "SPRI".
  testkit::whenModal([](QWidget* modal) {
    auto* dialog = dynamic_cast<KytMWPromptDialog*>(HWindow::windowFor(modal));
    ASSERT_NE(dialog, nullptr);
    dialog->list().select(dialog->list().objects().at(1));
    dialog->okButton().click();
  });
  EXPECT_TRUE(showPromptDialog(11700, owner_.get(), tree_.get(), nullptr));
  EXPECT_EQ(control().written, (std::vector<std::string>{"SPRI"}));
}

TEST_F(PromptDialogTest, TheProfileSwitchesTheInfoAreaAndOutlivesTheDialog) {
  HKzBooleanPart localMode;
  KytCProfile profile(owner_.get(), &localMode);
  profile.enableNotification();
  // Switched on before the dialog is connected, so the info area must appear from the profile's
  // present state and not only on a later change.
  profile.enableShowFlyoverLong(1);
  KytMWPromptDialog* dialog = open({{"A", "One"}});
  dialog->profileVariable().setTarget(&profile);
  EXPECT_TRUE(dialog->isExtension(&dialog->infoArea()));
  profile.enableShowFlyoverLong(0);
  EXPECT_FALSE(dialog->isExtension(&dialog->infoArea()));
  dialog->close();
  testkit::processPending();
  // The profile is a local that ends before TearDown, so the dialog must be gone within the test.
  // The switches that follow carry no expectation of their own: they notify whatever is still
  // connected, and a variable left listening would be reached after its deletion.
  ASSERT_TRUE(gone());
  // The dialog's variable no longer hears the profile.
  profile.enableShowFlyoverLong(1);
  profile.enableShowFlyoverShort(0);
}
