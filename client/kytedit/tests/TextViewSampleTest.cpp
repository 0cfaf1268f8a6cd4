// The text view over the editor controller with the sample tables and the sample MT 103: the
// controller's factory opens it with the network text, an edited reference maps back, a line
// broken by hand keeps the operator at the error, and the find dialog finds "CRED" once.
#include "EditorDialogFixture.h"

#include <kytedit/KytMWMessageProcessingController.h>
#include <kytedit/KytMWTextViewWindow.h>
#include <testkit/EndedAnchorList.h>

#include <haldenui/HFlyOverHelp.h>
#include <haldenui/HMenu.h>
#include <haldenui/HMultiLineEdit.h>
#include <kytconn/KytAPIServer.h>
#include <kytconn/KytAPIUser.h>
#include <kytcore/KytAPIMessage.h>
#include <kytdata/KytMAPI.h>
#include <kytprim/Environment.h>
#include <kytproc/KytAPIMPUserExitAnchorList.h>
#include <kytproc/KytAPIMessageProcessing.h>

#include <QMenu>
#include <QTest>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

// Lets the fixture hand over a message processing object it has built itself, and keeps the user
// actions in order so that a test can count them.
class SampleController : public KytMWMessageProcessingController {
public:
  void adopt(KytAPIMessageProcessing* processing, KytAPIServer* server) { adoptMessageProcessingAPI(processing, server); }
  // Recorded only, so that the view stays open after a switch for the next step.
  void setUserAction(UserAction action) override { actions.push_back(action); }
  std::vector<UserAction> actions;
};

// Root of the sample files. Without the variable the paths are relative to the current directory,
// so the tests then have to be started from the build directory.
std::string buildDirectory() {
  const char* build = std::getenv("KYT_TEST_BUILD_DIR");
  return build ? build : ".";
}

class TextViewSampleTest : public kytedit_test::DialogOwnerTest {
protected:
  // Runs after TearDown, when the controller is already gone, so the environment is cleared with
  // no view still using it.
  ~TextViewSampleTest() override { SEnvironment().clear(); }
  void SetUp() override {
    DialogOwnerTest::SetUp();
    HString error;
    // The tables are loaded into storage_ first, because the message processing object below works
    // on the same block. A failed assertion leaves SetUp at once and the test body is not run;
    // TearDown still runs and copes with a controller that was not made yet.
    ASSERT_EQ(KytMAPI::initializeWorkingStorage(storage_.data(), long(storage_.size()),
                                                HString(buildDirectory() + "/share/kyt/sample/TABLES"), "",
                                                "VOVIVIDU.QXB", error),
              1)
        << error;
    // Binary mode keeps each CR LF as two characters, which the comparisons and the cursor
    // positions in the tests count on. A file that cannot be read leaves network_ empty and stops
    // at the assertion below.
    std::ifstream in(buildDirectory() + "/share/kyt/sample/messages/MT103.fin", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    network_ = text.str();
    ASSERT_FALSE(network_.empty());
    processing_ = new KytAPIMessageProcessing(storage_.data(), &server_, &user_, &anchors_);
    // The body is mapped before the controller takes over, so the view has a parsed message to
    // show when it opens.
    ASSERT_EQ(processing_->mapMessagePartFromNet("KytMPBody", "", HString(network_), error, nullptr), 1) << error;
    controller_ = std::make_unique<SampleController>();
    controller_->initializePart();
    controller_->adopt(processing_, &server_);
    message_ = std::make_unique<KytAPIMessage>(HString(network_), HString(), KytAPIItemList(), "SWIFT", "SWIFTC1", "103");
    controller_->setMessage(message_.get());
    // The controller gets the address of keys_, so a test can add keys later and call
    // initializeWindow on the view to apply them.
    keys_.add("KytMQEdit");
    controller_->setQueueRelatedData(&keys_);
    controller_->setOwningWindow(owner_.get());
    controller_->setProfile(&profile_);
    controller_->setTitleObjectText("MT 103 REF-0001");
    // This makes the view, so the owner, profile, title, keys and message are all set before it.
    controller_->enableOpenTextView(1);
    ASSERT_NE(controller_->textViewAvailable(), nullptr);
    // The cast gives null if the controller opened some other kind of frame, which the next
    // assertion reports.
    view_ = dynamic_cast<KytMWTextViewWindow*>(&controller_->textViewAvailable()->frame());
    ASSERT_NE(view_, nullptr);
    testkit::processPending();
  }
  void TearDown() override {
    // The controller owns the view and the processing object, so view_ and processing_ must not be
    // used after this. It is reset here, ahead of the members, because it works on storage_,
    // server_ and message_.
    controller_.reset();
    testkit::processPending();
    DialogOwnerTest::TearDown();
  }
  HMultiLineEdit& text() const { return view_->messageTextArea(); }
  // Maps the body out of the processing object itself, past the view, so a test sees what really
  // arrived there. The return code is not checked; the caller judges by the text.
  std::string mappedBody() const {
    HString out, error;
    processing_->mapMessagePartToNet("KytMPBody", "", out, error, nullptr);
    return out.std();
  }

  // 1 << 23 gives 8388608 bytes. The size stands in round brackets because in braces it would be
  // taken as the value of a single element.
  std::vector<char> storage_ = std::vector<char>(std::size_t(1) << 23);
  KytAPIServer server_{"", ""};
  // Takes the address of server_, so it has to be declared after it.
  KytAPIUser user_{&server_};
  testkit::EndedAnchorList anchors_;
  KytCProfile profile_{nullptr, nullptr};
  HSet<HString> keys_;
  std::string network_;
  KytAPIMessageProcessing* processing_ = nullptr;  // the controller's
  std::unique_ptr<KytAPIMessage> message_;
  std::unique_ptr<SampleController> controller_;
  KytMWTextViewWindow* view_ = nullptr;
};

TEST_F(TextViewSampleTest, AnEditedReferenceMapsBackAndABrokenLineStopsAtTheError) {
  EXPECT_TRUE(view_->isVisible());
  EXPECT_FALSE(view_->isErrorAreaShown());
  const std::string shown = text().text().std();
  // Only the first network_.size() characters are compared, because the fill adds a further line
  // end to a body that already ends in one.
  EXPECT_EQ(shown.substr(0, network_.size()), network_);

  const std::size_t reference = shown.find("REF-0001");
  ASSERT_NE(reference, std::string::npos);
  text().setFocus();
  // The old reference is eight characters long. With all of them selected, the typed text replaces
  // it instead of being inserted beside it.
  text().selectRange(HRange(long(reference), long(reference + 8)));
  QTest::keyClicks(text().widget(), "NEWREF");
  EXPECT_EQ(view_->isChanged(), 1);
  QTest::keyClick(text().widget(), Qt::Key_F, Qt::ControlModifier);
  testkit::processPending();
  EXPECT_EQ(controller_->formattingErrorMessage().std(), "");
  // The new reference is looked for in the mapped message, not in the text area, to prove that it
  // went through the mapping.
  EXPECT_NE(mappedBody().find(":20:NEWREF\r\n"), std::string::npos);
  EXPECT_EQ(controller_->actions, std::vector<KytMWMessageProcessingController::UserAction>{
                                      KytMWMessageProcessingController::SwitchToFormattedView});
  EXPECT_FALSE(view_->isErrorAreaShown());

  // The position is searched again because NEWREF is two characters shorter than REF-0001, which
  // moved everything behind it.
  const std::size_t code = text().text().std().find(":23B:CRED");
  ASSERT_NE(code, std::string::npos);
  // ":23B:CR" is seven characters, so Return splits the code word into CR and ED.
  text().setCursorPosition(code + 7);
  QTest::keyClick(text().widget(), Qt::Key_Return);
  QTest::keyClick(text().widget(), Qt::Key_F, Qt::ControlModifier);
  testkit::processPending();
  EXPECT_FALSE(controller_->formattingErrorMessage().isEmpty());
  ASSERT_TRUE(view_->isErrorAreaShown());
  EXPECT_EQ(view_->errorTextArea().text(), controller_->formattingErrorMessage());
  HString part;
  unsigned long offset = 0;
  processing_->mappingErrorInformation(part, offset);
  // The mapping counts its offset from 1 and the cursor from 0, so offset 11 would put the cursor
  // at 10. Offset 0 stays at 0, since subtracting from an unsigned zero would wrap round.
  EXPECT_EQ(text().cursorPosition(), offset > 0 ? offset - 1 : 0);
  // The broken line is still there after the refused switch, so the operator can correct what was
  // typed.
  EXPECT_NE(text().text().std().find(":23B:CR\r\nED"), std::string::npos);
}

TEST_F(TextViewSampleTest, TheFindDialogFindsCredOnceThenReportsNotFound) {
  view_->startFindDialog();
  KytMWFindDialog* dialog = view_->findDialogAddress();
  ASSERT_NE(dialog, nullptr);
  dialog->setFindString("CRED");
  dialog->find();
  EXPECT_EQ(text().cursorPosition(), network_.find("CRED"));
  // A fly-over text may stand there; only the not-found text must not.
  EXPECT_NE(view_->infoAreaControl().shownText(), kytedit_test::resourceText(14801));
  // The second search goes on from the first hit. The word occurs once, so it is reported as not
  // found and the cursor stays on the hit.
  dialog->find();
  EXPECT_EQ(view_->infoAreaControl().shownText(), kytedit_test::resourceText(14801));
  EXPECT_EQ(text().cursorPosition(), network_.find("CRED"));
}

TEST_F(TextViewSampleTest, ReturningToAChosenFormattedLayoutSetsItForTheBodyWindow) {
  // BEFORE is a marker: as long as it is still there, the switch has not set a layout.
  controller_->setMessageBodyLayout("BEFORE");
  view_->switchToFormattedLayout(0);
  EXPECT_EQ(controller_->messageBodyLayout().std(), "BEFORE") << "0 keeps the layout";
  view_->switchToFormattedLayout(99);
  EXPECT_EQ(controller_->messageBodyLayout().std(), "BEFORE") << "a layout the message lacks changes nothing";
  view_->switchToFormattedLayout(1);
  EXPECT_EQ(controller_->messageBodyLayout().std(), "SCREEN");
  // All three switches were accepted, the one with the unknown layout 99 too; the number affects
  // the layout, not the switch.
  EXPECT_EQ(controller_->actions.size(), 3u);
}

// The layout the text is mapped back from is the controller's; another network layout is the
// one chosen from the message's definition, which the controller then remembers.
TEST_F(TextViewSampleTest, TheChosenNetworkLayoutIsTheOneMappedToAndBack) {
  // Layout 1 is the one the sample text is already in, so the text shown must come out the same.
  view_->switchToTextViewLayout(1);
  EXPECT_EQ(controller_->messageBodyNetworkLayout().std(), "SWIFT");
  EXPECT_FALSE(view_->isErrorAreaShown()) << view_->errorTextArea().text().std();
  EXPECT_EQ(text().text().std().substr(0, network_.size()), network_);

  // The controller is given a layout name the message lacks, so the next attempt to map the text
  // back has to fail.
  controller_->setMessageBodyNetworkLayout("NOSUCH");
  view_->switchToFormattedLayout(0);
  EXPECT_TRUE(controller_->actions.empty()) << "a layout the message lacks does not map back";
  EXPECT_TRUE(view_->isErrorAreaShown());
  EXPECT_FALSE(controller_->formattingErrorMessage().isEmpty());

  // Another layout asked for maps the text back first, from the layout it is in.
  view_->switchToTextViewLayout(1);
  // The map back fails first, so the new layout is not taken and the controller keeps the old
  // name.
  EXPECT_EQ(controller_->messageBodyNetworkLayout().std(), "NOSUCH");
  controller_->setMessageBodyNetworkLayout("SWIFT");
  view_->switchToFormattedLayout(0);
  // One action in all: the refused switch above recorded none, and this one works again once the
  // layout name is valid.
  EXPECT_EQ(controller_->actions.size(), 1u) << controller_->formattingErrorMessage().std();
}

// Envelopes added and removed in the text view go through the controller: the menu shows the
// rules' titles, and the message, its change mark and the envelope page list follow.
TEST_F(TextViewSampleTest, EnvelopesChangedInTheTextViewReachTheMessageAndItsPages) {
  keys_.add("KytMEnvAddenvTelex");
  keys_.add("KytMEnvRemoveenvTelex");
  // The keys were added after the view had opened, so it has to be initialized again to offer the
  // envelope.
  view_->initializeWindow();
  const unsigned long envelopeItem = view_->id() + KytMWTextViewWindow::firstEnvelopeItem;
  HSubmenu* submenu = view_->menuBar().submenu(view_->id() + KytMWTextViewWindow::envelopesMenu);
  ASSERT_NE(submenu, nullptr);
  // Opens the submenu, copies its items while it is up and closes it again. Each call gives a
  // fresh copy, so items taken before a toggle do not show its effect.
  auto shownItems = [&] {
    submenu->qmenu()->popup(QPoint(10, 10));
    testkit::processPending();
    std::vector<HMenuItem> items = submenu->items();
    submenu->qmenu()->close();
    testkit::processPending();
    return items;
  };
  std::vector<HMenuItem> items = shownItems();
  ASSERT_FALSE(items.empty());
  EXPECT_EQ(items.front().id(), envelopeItem);
  EXPECT_EQ(items.front().text().std(), "Telex envelope");
  EXPECT_FALSE(items.front().isChecked());
  // Opening the menu must not mark the message as changed; only the toggle below may.
  EXPECT_EQ(controller_->isMessageChanged(), 0);

  // The same call adds or removes, depending on whether the message holds the envelope: this first
  // one adds it, the second one below removes it.
  view_->addOrRemoveEnvelope(envelopeItem);
  EXPECT_EQ(controller_->isMessageChanged(), 1);
  ASSERT_EQ(message_->envelopes().numberOfElements(), 1u);
  // The page is filed under the envelope's id, the same envTelex that ends the two keys added
  // above.
  EXPECT_TRUE(controller_->envelopePageList().containsElementWithKey("envTelex"));
  EXPECT_TRUE(view_->menuBar().menuItem(view_->id() + KytMWTextViewWindow::envelopesItem).isEnabled());
  items = shownItems();
  ASSERT_FALSE(items.empty());
  EXPECT_TRUE(items.front().isChecked());

  view_->addOrRemoveEnvelope(envelopeItem);
  EXPECT_TRUE(message_->envelopes().isEmpty());
  EXPECT_FALSE(controller_->envelopePageList().containsElementWithKey("envTelex"));
  EXPECT_FALSE(view_->menuBar().menuItem(view_->id() + KytMWTextViewWindow::envelopesItem).isEnabled());
}

} // namespace
