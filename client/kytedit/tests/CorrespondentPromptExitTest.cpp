// The prompt window exit over the fake host: the correspondent selection window opens on the
// field's value and hands back what the operator accepts; and the warning box of the address
// de-edit over its owning window.
#include "ActivityFixture.h"
#include "../../kytrulex/tests/ReferenceDataFixture.h"

#include <kytedit/KytEditMessageWindows.h>
#include <kytedit/KytMWMessageProcessingController.h>
#include <kytedit/KytMuxPromptCorrespondentWindow.h>

#include <kytrulex/CorrespondentExits.h>

#include <haldenui/HButtons.h>
#include <haldenui/HEntryField.h>
#include <haldenui/HListControls.h>
#include <kytprim/Literals.h>
#include <kytconn/KytAPIUser.h>
#include <kytproc/KytAPIMPUserExitAnchorList.h>
#include <kytproc/KytAPIMessageProcessing.h>
#include <testkit/CompiledRules.h>
#include <testkit/EndedAnchorList.h>
#include <testkit/ProcessingTables.h>

#include <QLabel>

using kytedit_test::WindowedHostTest;

namespace {

// A good reply with two entries, each closed by the byte FF. In the list the first has index 0 and
// the second, AAAABBCC001, index 1.
const std::string kTwo =
    ":RC:00:ADDRESS::BIC:AAAABBCCXXX:NAME:FIRST BANK:BRANCH:HEAD OFFICE:CITY:OSLO\xFF"
    ":BIC:AAAABBCC001:NAME:FIRST BANK HARBOUR:BRANCH:HARBOUR:CITY:BERGEN\xFF";

class CorrespondentPromptExitTest : public WindowedHostTest {
protected:
  void SetUp() override {
    WindowedHostTest::SetUp();
    processing_.server_ = server_.get();
    processing_.windowHandler_ = &handler_;
  }
  // Calls the exit as the editor would for one field and gives back its return value. The three
  // results are reset first, so a test that prompts twice never reads the outcome of the earlier
  // call.
  int prompt(int exitNumber, const char* field, const char* value) {
    changed_ = 0;
    newValue_ = HString();
    error_ = HString();
    return KytXPromptUserWindow(exitNumber, "", processing_.processing(), "KytMPBody",
                                owner_.get(), rulex_test::fieldReference(field), value, changed_,
                                newValue_, error_);
  }
  // Acts on the selection window once it shows modally: what its BIC field held, then the action.
  void whenShown(std::function<void(KytMuxPromptCorrespondentWindow&)> action) {
    // Has to be called before prompt(), which blocks while the window is up. The window pointer is
    // valid just for the time of the action, so whatever a test wants to keep is copied into
    // members.
    kytedit_test::whenModalBox([this, action](QWidget* modal) {
      auto* window = dynamic_cast<KytMuxPromptCorrespondentWindow*>(HWindow::windowFor(modal));
      // An unexpected modal window is closed as well as reported, since prompt() would otherwise
      // wait for it without end.
      if (!window) {
        ADD_FAILURE() << "another modal window came first";
        modal->close();
        return;
      }
      // The field is read ahead of the action, because the action usually closes the window.
      searched_ = window->partialBicField().text().std();
      action(*window);
    });
  }

  KytEditMessageWindowHandler handler_;
  rulex_test::Processing processing_;
  int changed_ = 0;
  HString newValue_, error_;
  std::string searched_;
};

} // namespace

TEST_F(CorrespondentPromptExitTest, TheAcceptedBicBecomesTheValue) {
  answerExits({kTwo});
  whenShown([](KytMuxPromptCorrespondentWindow& window) {
    window.correspondentList().select(1);
    window.okButton().click();
  });
  EXPECT_EQ(prompt(1, "SWAH", "AAAABBCCAXXX"), 1);
  // For the field SWAH the ninth of twelve characters is left out before the search: AAAABBCCAXXX
  // becomes AAAABBCCXXX. The window and the request to the host both use the shortened value.
  EXPECT_EQ(searched_, "AAAABBCCXXX");
  ASSERT_EQ(exitRequests().size(), 1u);
  EXPECT_TRUE(exitRequests()[0].ends_with(":REQTYP:LIST:CODE:AAAABBCCXXX")) << exitRequests()[0];
  EXPECT_EQ(changed_, 1);
  EXPECT_EQ(newValue_, HString("AAAABBCC001"));
  EXPECT_TRUE(error_.isEmpty());
}

// The client's own road: the processing object the editor makes opens the selection window.
TEST_F(CorrespondentPromptExitTest, TheEditorsProcessingObjectOpensTheSelectionWindow) {
  kytedit_test::EditorsProcessing editors(server_.get());
  answerExits({kTwo});
  whenShown([](KytMuxPromptCorrespondentWindow& window) {
    window.correspondentList().select(1);
    window.okButton().click();
  });
  // Called directly and not through prompt(), which would pass the fixture's processing object
  // with its window handler set by hand. Here the object has to bring its own.
  EXPECT_EQ(KytXPromptUserWindow(1, "", editors.processing(), "KytMPBody",
                                 owner_.get(), rulex_test::fieldReference("SWAH"), "AAAABBCCAXXX",
                                 changed_, newValue_, error_),
            1);
  EXPECT_EQ(searched_, "AAAABBCCXXX");
  EXPECT_EQ(changed_, 1);
  EXPECT_FALSE(newValue_.isEmpty());
  EXPECT_TRUE(error_.isEmpty()) << error_;
}

TEST_F(CorrespondentPromptExitTest, ClosingChangesNothing) {
  // Another field keeps all twelve characters, less its trailing blanks.
  answerExits({kTwo});
  whenShown([](KytMuxPromptCorrespondentWindow& window) { window.cancelButton().click(); });
  // Cancelling is not a failure: the exit returns 1 with changed_ at 0, so callers must look at
  // changed_ before they take the new value.
  EXPECT_EQ(prompt(1, "SW57", "AAAABBCCAXXX  "), 1);
  EXPECT_EQ(searched_, "AAAABBCCAXXX");
  EXPECT_EQ(changed_, 0);
  EXPECT_TRUE(newValue_.isEmpty());
  EXPECT_TRUE(error_.isEmpty());
}

TEST_F(CorrespondentPromptExitTest, AFailedFetchFailsWithItsText) {
  answerExits({":RC:99"}, "16");
  // No action for a window is registered here, because the failed request ends the call before
  // there is one to answer. A return of 0 goes with an error text.
  EXPECT_EQ(prompt(1, "SWAH", "AAAABBCC"), 0);
  EXPECT_FALSE(error_.isEmpty());
  EXPECT_EQ(changed_, 0);
}

TEST_F(CorrespondentPromptExitTest, NoServerOrAnotherExitOpensNoWindow) {
  // An exit number other than 1 is refused with 0 and a message naming it. A missing server is
  // treated differently: the exit returns 1, changes nothing and asks for nothing.
  EXPECT_EQ(prompt(2, "SWAH", "AAAABBCC"), 0);
  EXPECT_EQ(error_, getErrorMessage("kytmp", 2209, {"2"}));
  processing_.server_ = nullptr;
  EXPECT_EQ(prompt(1, "SWAH", "AAAABBCC"), 1);
  EXPECT_EQ(changed_, 0);
  EXPECT_TRUE(exitRequests().empty());
}

TEST_F(CorrespondentPromptExitTest, TheWarningBoxShowsTheRelationshipTexts) {
  KytEditActivityWindowRunner runner(owner_.get());
  for (int number : {2640, 2643}) {
    SCOPED_TRACE(number);
    const HString text = getErrorMessage("kytswift", number, {"AAAABBCCXXX"});
    QString said;
    // Registered before showWarning(), which blocks until the box is closed. If the label were not
    // found, said would stay empty and both checks would fail.
    kytedit_test::whenModalBox([&](QWidget* modal) {
      if (auto* label = modal->findChild<QLabel*>("text")) said = label->text();
      modal->close();
    });
    runner.showWarning(text);
    EXPECT_TRUE(said.contains("AAAABBCCXXX")) << said.toStdString();
    // The box shows the message number along with the text, so the two relationship warnings can
    // be told apart.
    EXPECT_TRUE(said.contains(QString::number(number))) << said.toStdString();
  }
}
