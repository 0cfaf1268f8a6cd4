// The message type selection dialog driven directly over a stand-in controller and template
// list: the start mode, switching modes and the positions of both, refreshing, the typed key,
// OK without a choice, OK and Cancel while a choice is handed on, and the template warnings.
#include "ActivityFixture.h"

#include "StandInController.h"

#include <kytedit/KytMWSelectMessageTypeDialog.h>

#include <kytconn/KytAPIServer.h>
#include <kytprim/Literals.h>
#include <testkit/RecordingObserver.h>
#include <testkit/TitleListBuilder.h>
#include <testkit/WaitFor.h>

#include <haldenui/HButtons.h>
#include <haldenui/HEvent.h>
#include <haldenui/HFont.h>
#include <haldenui/HListControls.h>
#include <haldenui/HResourceId.h>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

namespace {

using kytedit_test::StandInController;

class StandInServer : public KytAPIServer {
public:
  StandInServer() : KytAPIServer("NODE", "APPL") {}
  // Read from the member on each call, so a test can change the server type between two dialogs.
  char type() override { return serverType; }
  char serverType = 'I';
};

// A template list whose host answers when the test says so.
class StandInTemplateList : public KytMWTemplateList {
public:
  // The function id set here comes back in what the controller records, as in "template PAYEUR of
  // CREATE". Notification is on so that the dialog learns of an answer.
  StandInTemplateList() : KytMWTemplateList(nullptr) {
    setFunctionId("CREATE");
    enableNotification();
  }
  // Counts the request and leaves it open. The dialog stays in its waiting state until the test
  // calls answer().
  KytAPITemplateList& retrieve(const HString&) override {
    ++requests;
    return *this;
  }
  void answer(std::initializer_list<KytAPITemplateListEntry> entries) {
    KytAPIListOfTemplateEntries list;
    for (const auto& e : entries) list.add(e);
    // The entries go in before the list is marked as retrieved, so whoever reacts to the mark
    // finds them in place.
    putTemplates(list);
    putRetrieved(1);
  }
  int requests = 0;
};

// In key order: FIN (C1 with 103 and 202, C2 with 940) and TLX (T with TLX).
DMessageApplicationList titles() {
  // Stored positions count from 1, and category position 1 stands for all categories. In FIN that
  // gives 103, 202 and 940 as types 1 to 3; category 2 is C1 and category 3 is C2.
  return testkit::titleList({{"FIN", "Network", {"C1", "C2"}}, {"TLX", "Telex", {"T"}}},
                            {{"C1", "Customer transfers", {{"103", "Transfer"}, {"202", "Cover"}}},
                             {"C2", "Cash", {{"940", "Statement"}}},
                             {"T", "Telex", {{"TLX", "Telex message"}}}});
}

class SelectMessageTypeDialogTest : public ::testing::Test {
protected:
  void SetUp() override {
    controller_.list = &templates_;
    controller_.server_ = &server_;
    // With notification on, later changes to the function profile reach an open dialog, which the
    // rectangle test relies on.
    function_.enableNotification();
  }
  void TearDown() override {
    // The dialog goes before the controller, lists and profile it works with, and its deferred
    // deletions are carried out at once.
    dialog_.reset();
    testkit::processPending();
  }
  // The start mode and the stored positions are taken from the function profile while the window
  // is initialized, so a test has to set them before this call. A second call replaces the earlier
  // dialog.
  KytMWSelectMessageTypeDialog& open() {
    dialog_ = KytMWSelectMessageTypeDialog::create(controller_, &titles_, HWindowSystem::desktopWindow());
    dialog_->setProfileForFunction(&function_);
    dialog_->setTitleText();
    dialog_->initializeWindow();
    return *dialog_;
  }
  void storeMessageTypePositions(long a, long c, long t) {
    function_.setCreateMessageApplicationIndex(a);
    function_.setCreateMessageCategoryIndex(c);
    function_.setCreateMessageTypeIndex(t);
  }
  void storeTemplatePositions(long a, long c, long t) {
    function_.setCreateTemplateApplicationIndex(a);
    function_.setCreateTemplateCategoryIndex(c);
    function_.setCreateTemplateTypeIndex(t);
  }
  std::vector<long> messageTypePositions() const {
    return {function_.createMessageApplicationIndex(), function_.createMessageCategoryIndex(),
            function_.createMessageTypeIndex()};
  }
  std::vector<long> templatePositions() const {
    return {function_.createTemplateApplicationIndex(), function_.createTemplateCategoryIndex(),
            function_.createTemplateTypeIndex()};
  }
  // An empty string means that no row is chosen.
  std::string selectedId() const {
    const KytMWMessageType* row = dialog_->panel().selectedMessageType();
    return row ? row->messageTypeIdentifier().std() : "";
  }
  void answerTwoTemplates() {
    // Two of the entries belong to FIN, one each in C1 and C2, and the third to TLX. Category and
    // application positions therefore lead to different templates.
    templates_.answer({{"PAYEUR", "Payment in euro", "FIN", "C1", "103"},
                       {"STMT", "Statement", "FIN", "C2", "940"},
                       {"TLXADV", "Advice", "TLX", "T", "TLX"}});
  }
  // Runs action and gives back the text of the message box it raises, closing the box.
  std::string boxText(const std::function<void()>& action) {
    QString said;
    // Arranged before the action, because the action does not return until the box is closed.
    kytedit_test::whenModalBox([&](QWidget* modal) {
      if (auto* text = modal->findChild<QLabel*>("text")) said = text->text();
      modal->close();
    });
    action();
    return said.toStdString();
  }
  // Takes the expected text from the same message source by its number, so the tests do not depend
  // on the wording.
  static std::string message(int number, const std::vector<HString>& inserts = {}) {
    return getErrorMessage("kytmpeu_", number, inserts).std();
  }

  DMessageApplicationList titles_ = titles();
  StandInServer server_;
  StandInTemplateList templates_;
  StandInController controller_;
  KytCProfileForFunction function_;
  std::unique_ptr<KytMWSelectMessageTypeDialog> dialog_;
};

TEST_F(SelectMessageTypeDialogTest, TheReadyDialogIsHandedToTheControllerAndStartsInMessageTypeMode) {
  function_.enableCreateFromMessageType(true);
  storeMessageTypePositions(1, 1, 2); // FIN, all its categories, 202
  KytMWSelectMessageTypeDialog& dialog = open();
  EXPECT_EQ(controller_.available, &dialog);
  EXPECT_TRUE(dialog.messageTypeRadioButton().isSelected());
  EXPECT_EQ(dialog.isMessageTypeMode(), 1);
  EXPECT_FALSE(dialog.refreshButton().isEnabled());
  EXPECT_EQ(selectedId(), "202");
  // The template list is left alone as long as the dialog is in message type mode.
  EXPECT_EQ(templates_.requests, 0);
  // The canvas is laid out anew at its own size once the fonts are set.
  EXPECT_TRUE(dialog.client()->isLayoutChanged());
  dialog.show();
  testkit::processPending();
  // Initializing a second time must not change the canvas size, though it marks the layout as
  // changed once more.
  const HSize laidOut = dialog.client()->size();
  dialog.initializeWindow();
  EXPECT_EQ(dialog.client()->size(), laidOut);
  EXPECT_TRUE(dialog.client()->isLayoutChanged());
}

TEST_F(SelectMessageTypeDialogTest, AFunctionProfileForTemplatesStartsInTemplateModeAndAsksTheHost) {
  function_.enableCreateFromMessageType(false);
  // Category position 3 is C2, as 1 stands for all and 2 for C1. Its single template STMT is what
  // has to be selected after the answer.
  storeTemplatePositions(1, 3, 1);
  KytMWSelectMessageTypeDialog& dialog = open();
  EXPECT_TRUE(dialog.templateRadioButton().isSelected());
  EXPECT_EQ(templates_.requests, 1);
  EXPECT_FALSE(dialog.isEnabled()) << "disabled while the host is asked";
  // The answer ends the waiting: the dialog is enabled, the stored positions are applied and
  // refreshing becomes possible.
  answerTwoTemplates();
  EXPECT_TRUE(dialog.isEnabled());
  EXPECT_EQ(dialog.isMessageTypeMode(), 0);
  EXPECT_TRUE(dialog.refreshButton().isEnabled());
  EXPECT_EQ(selectedId(), "STMT");
  // The label shows its text without the mnemonic marker.
  EXPECT_EQ(dialog.panel().messageTypeLabel().text(), HString("Template:"));
}

TEST_F(SelectMessageTypeDialogTest, SwitchingModesSavesTheLeftModesPositionsAndRestoresTheOthers) {
  function_.enableCreateFromMessageType(true);
  // C1 holds just two types, so type position 3 has no row there. The test then picks a row
  // itself.
  storeMessageTypePositions(1, 2, 3);
  storeTemplatePositions(2, 1, 1);
  answerTwoTemplates(); // entries already in: no request
  KytMWSelectMessageTypeDialog& dialog = open();
  // The box counts from 0 and the profile from 1, so this row is saved as type position 1 when the
  // mode is left.
  dialog.panel().messageTypeBox().select(0);
  dialog.templateRadioButton().click();
  EXPECT_EQ(templates_.requests, 0);
  EXPECT_EQ(messageTypePositions(), (std::vector<long>{1, 2, 1}));
  EXPECT_FALSE(function_.isCreateFromMessageType());
  // The template positions 2, 1, 1 mean TLX, all categories, first row.
  EXPECT_EQ(selectedId(), "TLXADV");
  dialog.templateRadioButton().click();
  EXPECT_EQ(templates_.requests, 0) << "a second click changes nothing";
  dialog.messageTypeRadioButton().click();
  // Leaving template mode stores its positions as well; nothing was picked there, so they are
  // unchanged.
  EXPECT_EQ(templatePositions(), (std::vector<long>{2, 1, 1}));
  EXPECT_TRUE(function_.isCreateFromMessageType());
  EXPECT_EQ(selectedId(), "103");
  EXPECT_EQ(dialog.isMessageTypeMode(), 1);
}

TEST_F(SelectMessageTypeDialogTest, RefreshAndF5AskTheHostOnlyInTemplateMode) {
  function_.enableCreateFromMessageType(true);
  storeTemplatePositions(1, 1, 1);
  KytMWSelectMessageTypeDialog& dialog = open();
  // The key event goes straight to the dialog, so the result does not depend on which control has
  // the focus.
  const auto pressF5 = [&] {
    QKeyEvent key(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier);
    HKeyboardEvent event(&dialog, &key, dialog.widget());
    dialog.sendEvent(event);
  };
  // In message type mode there is nothing to ask the host for, so neither the key nor the button
  // may send a request.
  pressF5();
  dialog.refreshButton().click();
  EXPECT_EQ(templates_.requests, 0);
  dialog.templateRadioButton().click();
  ASSERT_EQ(templates_.requests, 1);
  answerTwoTemplates();
  // Picks the second FIN template, STMT. It differs from the stored first position, so the last
  // expectation shows that a refresh keeps the current choice.
  dialog.panel().messageTypeBox().select(1);
  dialog.refreshButton().click();
  EXPECT_EQ(templates_.requests, 2);
  // The request made by the button is still unanswered, so the key must be ignored until the
  // answer has come.
  pressF5();
  EXPECT_EQ(templates_.requests, 2) << "one request at a time";
  answerTwoTemplates();
  pressF5();
  EXPECT_EQ(templates_.requests, 3);
  answerTwoTemplates();
  EXPECT_EQ(selectedId(), "STMT") << "the positions selected before the refresh";
}

TEST_F(SelectMessageTypeDialogTest, TheTypedKeyIsTriedOnTheFirstEightCharacters) {
  struct Case {
    const char* typed;
    const char* chosen; // empty: nothing is chosen and 2022 is shown
  };
  const std::vector<Case> cases = {
      {"103", "C1/103"},
      {"  940", "C2/940"},
      {"  202ABCDEFGHI", ""},  // key "202ABCDE": no item begins with it in full
      {"20", ""},               // 202 only begins with the key
      {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    controller_.created.clear();
    function_.enableCreateFromMessageType(true);
    storeMessageTypePositions(1, 1, 1);
    // A new dialog for each case, because after a successful OK the dialog stays in the state of
    // handing on its choice.
    KytMWSelectMessageTypeDialog& dialog = open();
    // Takes away the row chosen from the stored positions, so that the typed text alone decides.
    dialog.panel().messageTypeBox().deselectAll();
    dialog.panel().messageTypeBox().setText(c.typed);
    if (*c.chosen) {
      dialog.okButton().click();
      EXPECT_EQ(controller_.created, std::vector<std::string>{c.chosen});
    } else {
      EXPECT_EQ(boxText([&] { dialog.okButton().click(); }), message(2022));
      EXPECT_TRUE(controller_.created.empty());
      // After the warning the dialog must leave its processing state, or further clicks on OK
      // would be ignored.
      EXPECT_EQ(dialog.isUserActionProcessing(), 0) << "OK works again";
    }
  }
}

// What the field shows is what opens, by Enter in the field as by a click on OK: a row chosen
// before and typed over (typing replaces the field's text), a key completed in the field, a row
// picked from the list, and a key of no row, which opens nothing.
TEST_F(SelectMessageTypeDialogTest, EnterAndOkOpenWhatTheFieldShows) {
  struct Case {
    long chosen;       // the row chosen when the dialog opens
    const char* typed; // typed into the field; empty: nothing typed
    long picked;       // the row then picked from the list; 0: none
    const char* opened; // empty: nothing opens and 2022 is shown
  };
  const std::vector<Case> cases = {
      {1, "202", 0, "C1/202"}, {2, "103", 0, "C1/103"}, {1, "94", 0, "C2/940"},
      {1, "", 2, "C1/202"},    {3, "", 0, "C2/940"},    {2, "555", 0, ""},
  };
  for (const bool enter : {true, false}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(enter ? "Enter " : "OK ") + c.typed + " " + std::to_string(c.chosen));
      controller_.created.clear();
      function_.enableCreateFromMessageType(true);
      storeMessageTypePositions(1, 1, c.chosen);
      KytMWSelectMessageTypeDialog& dialog = open();
      dialog.show();
      // The focus and the keys sent to the field need an active window, which is set explicitly
      // here; the expectation below confirms that the field has the focus.
      QApplication::setActiveWindow(dialog.widget());
      testkit::processPending();
      HComboBox& box = dialog.panel().messageTypeBox();
      auto* field = qobject_cast<QComboBox*>(box.widget())->lineEdit();
      ASSERT_NE(field, nullptr);
      ASSERT_TRUE(field->hasFocus());
      // The table counts rows from 1 and the box from 0, so 2 picks 202.
      if (c.picked) box.select(static_cast<unsigned long>(c.picked - 1));
      // Empty text sends no key, so what the field showed before stays. With "94" the field
      // completes the key to 940.
      QTest::keyClicks(field, c.typed);
      const auto act = [&] {
        if (enter)
          QTest::keyClick(field, Qt::Key_Return);
        else
          QTest::mouseClick(dialog.okButton().widget(), Qt::LeftButton);
      };
      // Any box that comes is read and closed, so a wrong outcome fails instead of waiting.
      std::string said;
      // A box would hold act() in its own event loop. The timer still fires there, so the text can
      // be read and the box closed from outside.
      QTimer poll;
      QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible()) return;
        if (auto* text = modal->findChild<QLabel*>("text")) said = text->text().toStdString();
        modal->close();
      });
      poll.start(20);
      act();
      poll.stop();
      if (*c.opened) {
        EXPECT_EQ(said, "");
        // The record must hold just this one entry, which also rules out that Enter opens the
        // choice twice.
        EXPECT_EQ(controller_.created, std::vector<std::string>{c.opened}) << box.text().std();
      } else {
        EXPECT_EQ(said, message(2022));
        EXPECT_TRUE(controller_.created.empty());
      }
      // The dialog is gone before the next case opens its own, so an old window cannot keep the
      // focus.
      dialog_.reset();
      testkit::processPending();
    }
  }
}

TEST_F(SelectMessageTypeDialogTest, OkWithoutAChoiceInTemplateModeShowsItsOwnText) {
  function_.enableCreateFromMessageType(false);
  storeTemplatePositions(1, 1, 1);
  // The list is answered before the dialog opens, so it already counts as retrieved and its
  // entries are used at once.
  answerTwoTemplates();
  KytMWSelectMessageTypeDialog& dialog = open();
  EXPECT_EQ(templates_.requests, 0) << "entries already in are shown without a request";
  // Both the choice and the text are cleared, leaving OK nothing to go by. Template mode then
  // shows text 2023, where message type mode shows 2022.
  dialog.panel().messageTypeBox().deselectAll();
  dialog.panel().messageTypeBox().setText("");
  EXPECT_EQ(boxText([&] { dialog.okButton().click(); }), message(2023));
  // A template name typed in full is enough; no row has to be chosen.
  dialog.panel().messageTypeBox().setText("PAYEUR");
  dialog.okButton().click();
  EXPECT_EQ(controller_.created, std::vector<std::string>{"template PAYEUR of CREATE"});
}

TEST_F(SelectMessageTypeDialogTest, WhileAChoiceIsHandedOnOkCancelAndCloseDoNothing) {
  function_.enableCreateFromMessageType(true);
  storeMessageTypePositions(1, 1, 1);
  KytMWSelectMessageTypeDialog& dialog = open();
  dialog.show();
  // The controller records the choice but does not report the end of its work, so the dialog stays
  // in its processing state.
  dialog.okButton().click();
  ASSERT_EQ(controller_.created.size(), 1u);
  EXPECT_EQ(dialog.isUserActionProcessing(), 1);
  dialog.okButton().click();
  EXPECT_EQ(controller_.created.size(), 1u);
  // A value that no row has. If Cancel saves the positions it is overwritten with 1, although the
  // dialog stays open.
  function_.setCreateMessageTypeIndex(7);
  dialog.cancelButton().click();
  EXPECT_FALSE(dialog.isClosing());
  EXPECT_EQ(function_.createMessageTypeIndex(), 1) << "Cancel still saves the positions";
  // Closing through the system menu is a separate way out and must be held back just like Cancel.
  HCommandEvent close(HSystemMenu::idClose, HCommandEvent::menu, &dialog, true);
  dialog.sendEvent(close);
  EXPECT_FALSE(dialog.isClosing());
  // The controller's notification ends the handing on. Only now does the dialog close, and it
  // reports this once.
  controller_.notifier.notifyObservers(StandInController::selectedId);
  testkit::processPending();
  EXPECT_EQ(controller_.closedReported, 1);
}

TEST_F(SelectMessageTypeDialogTest, AFunctionWithoutTemplatesReturnsToMessageTypeMode) {
  function_.enableCreateFromMessageType(true);
  storeMessageTypePositions(1, 1, 1);
  KytMWSelectMessageTypeDialog& dialog = open();
  dialog.templateRadioButton().click();
  // The answer itself raises the box, so it is the action run here. An empty list means that the
  // function has no templates.
  EXPECT_EQ(boxText([&] { templates_.answer({}); }), message(2021));
  EXPECT_EQ(dialog.isMessageTypeMode(), 1);
  EXPECT_TRUE(dialog.messageTypeRadioButton().isSelected());
  EXPECT_TRUE(dialog.isEnabled());
  EXPECT_FALSE(dialog.isClosing());
  // Back in message type mode a row must be selected again, so that OK can be used directly.
  EXPECT_FALSE(selectedId().empty());
}

TEST_F(SelectMessageTypeDialogTest, LeftOutTemplatesAreWarnedOfOnlyForServerTypesOtherThanICV) {
  for (char type : {'I', 'C', 'V', 'S'}) {
    SCOPED_TRACE(std::string(1, type));
    server_.serverType = type;
    // Takes back the retrieved mark of the previous pass; otherwise the entries already in would
    // be shown without a new request.
    templates_.putRetrieved(0);
    function_.enableCreateFromMessageType(true);
    storeTemplatePositions(1, 1, 1);
    KytMWSelectMessageTypeDialog& dialog = open();
    dialog.templateRadioButton().click();
    auto answer = [&] {
      // COVER belongs to the application SWIFTFIN, which the titles do not contain, so it is left
      // out. PAYEUR fits FIN, C1 and 103 and stays.
      templates_.answer({{"COVER", "", "SWIFTFIN", "SWIFTC2", "202"},
                         {"PAYEUR", "", "FIN", "C1", "103"}});
    };
    if (type == 'S') {
      // The insert names application, category and type of the left-out template, followed by a
      // blank.
      EXPECT_EQ(boxText(answer), message(2056, {"SWIFTFIN.SWIFTC2.202 "}));
    } else {
      answer();
    }
    // With or without the warning, the remaining template is shown and selected.
    EXPECT_EQ(selectedId(), "PAYEUR");
  }
}

} // namespace

namespace {

TEST_F(SelectMessageTypeDialogTest, FlyOverTextsAndTheInformationAreaFollowTheProfile) {
  KytCProfile profile(nullptr, nullptr);
  profile.enableNotification();
  // Switched off before the profile is attached, so the information area starts out hidden.
  profile.enableShowFlyoverLong(0);
  KytMWSelectMessageTypeDialog& dialog = open();
  dialog.setProfile(&profile);
  HFlyOverHelpHandler& fly = *dialog.flyText().flyOverHelpHandler();
  // The long texts come from the resources and are found through the control they belong to, be it
  // a button of the dialog or a box of its panel.
  EXPECT_EQ(fly.longText(&dialog.okButton()), HResourceId(14005, "kytresus").string());
  EXPECT_EQ(fly.longText(&dialog.panel().categoryBox()), HResourceId(13403, "kytresus").string());
  EXPECT_EQ(fly.firstTextOffset(), 50000u);
  EXPECT_EQ(fly.secondTextOffset(), 70000u);
  EXPECT_EQ(fly.delayTime(), 1000u);
  // The information area is an extension of the frame only while long texts are switched on, and
  // it follows the profile in both directions without the dialog being reopened.
  EXPECT_FALSE(dialog.isExtension(&dialog.infoArea()));
  profile.enableShowFlyoverLong(1);
  EXPECT_TRUE(dialog.isExtension(&dialog.infoArea()));
  profile.enableShowFlyoverLong(0);
  EXPECT_FALSE(dialog.isExtension(&dialog.infoArea()));
}

} // namespace

namespace {

TEST_F(SelectMessageTypeDialogTest, TheFontsAndTheShortFlyOverSwitchGoBothWaysWithTheProfile) {
  KytCProfile first(nullptr, nullptr), second(nullptr, nullptr);
  for (KytCProfile* p : {&first, &second}) {
    p->enableNotification();
    p->enableShowFlyoverShort(1);
  }
  // The second profile differs from the first in both fonts and in the switch, so its takeover is
  // visible in each value.
  second.setStandardMonoFont(HFont("Monospace", 13));
  second.setStatusFont(HFont("Sans Serif", 11));
  second.enableShowFlyoverShort(0);
  KytMWSelectMessageTypeDialog& dialog = open();
  HWindow& box = dialog.panel().messageTypeBox();
  HWindow& label = dialog.panel().messageTypeLabel();
  dialog.setProfile(&first);
  // From the profile to the dialog.
  first.setStandardMonoFont(HFont("Monospace", 17));
  EXPECT_EQ(box.font().pointSize(), 17u);
  EXPECT_EQ(label.font().pointSize(), 17u);
  first.setStatusFont(HFont("Sans Serif", 15));
  EXPECT_EQ(dialog.infoArea().font().pointSize(), 15u);
  first.enableShowFlyoverShort(0);
  EXPECT_FALSE(dialog.flyText().isFlyOverHelpEnabled());
  // From the dialog to the profile; the other mono font follows through the profile.
  box.setFont(HFont("Monospace", 9));
  EXPECT_EQ(first.standardMonoFont().pointSize(), 9u);
  EXPECT_EQ(label.font().pointSize(), 9u);
  label.setFont(HFont("Monospace", 10));
  EXPECT_EQ(first.standardMonoFont().pointSize(), 10u);
  EXPECT_EQ(box.font().pointSize(), 10u);
  dialog.infoArea().setFont(HFont("Sans Serif", 7));
  EXPECT_EQ(first.statusFont().pointSize(), 7u);
  dialog.flyText().enableFlyOverHelp(true);
  EXPECT_TRUE(first.isShowFlyoverShort());
  // Another profile brings its own values, and the first one is left alone after that.
  dialog.setProfile(&second);
  EXPECT_EQ(box.font().pointSize(), 13u);
  EXPECT_EQ(label.font().pointSize(), 13u);
  EXPECT_EQ(dialog.infoArea().font().pointSize(), 11u);
  EXPECT_FALSE(dialog.flyText().isFlyOverHelpEnabled());
  EXPECT_EQ(first.standardMonoFont().pointSize(), 10u);
  EXPECT_TRUE(first.isShowFlyoverShort());
}

TEST_F(SelectMessageTypeDialogTest, TheProfilesAndTheControllerAreAnnouncedWhenTheyChange) {
  KytMWSelectMessageTypeDialog& dialog = open();
  testkit::RecordingObserver observer;
  dialog.addObserver(observer);
  KytCProfile profile(nullptr, nullptr);
  KytCProfileForFunction other;
  StandInController another;
  dialog.setProfile(&profile);
  // Setting the same object again is not a change and must announce nothing; this holds for the
  // function profile and the controller too.
  dialog.setProfile(&profile);
  dialog.setProfileForFunction(&other);
  dialog.setProfileForFunction(&other);
  dialog.setMessageProcessingController(&another);
  dialog.setMessageProcessingController(&another);
  // Going back to the first controller is a change again, which is why its id appears twice in the
  // expected list.
  dialog.setMessageProcessingController(&controller_);
  using D = KytMWSelectMessageTypeDialog;
  EXPECT_EQ(observer.ids, (std::vector<std::string>{D::profileId.text(), D::profileForFunctionId.text(),
                                                    D::messageProcessingControllerId.text(),
                                                    D::messageProcessingControllerId.text()}));
  EXPECT_STREQ(D::selectBasePartId, "KytMWSelectMessageTypeDialog::selectBasePart");
  // The observer is local to the test while the dialog lives until TearDown, so it has to be taken
  // off before it is destroyed.
  dialog.removeObserver(observer);
}

TEST_F(SelectMessageTypeDialogTest, TheFrameFollowsTheFunctionsRectangle) {
  KytCProfileForFunction other;
  const HRectangle stored(HPoint(80, 90), HSize(570, 490));
  // Stored before the profile is attached, so the rectangle can reach the dialog only by the
  // change of profile further down.
  other.setSmtPos(stored);
  KytMWSelectMessageTypeDialog& dialog = open();
  dialog.show();
  // Moved once it is on the screen, as the operator would.
  ASSERT_TRUE(testkit::waitForSettledFrame(*dialog.widget()));
  const HRectangle moved(HPoint(50, 60), HSize(580, 500));
  function_.setSmtPos(moved);
  // The window system moves the frame in its own time, so the rectangle is awaited and not
  // compared at once.
  EXPECT_TRUE(testkit::waitFor([&] { return dialog.rect() == moved; })) << dialog.rect().asString().std();
  // Another function's rectangle takes over with its profile.
  dialog.setProfileForFunction(&other);
  EXPECT_TRUE(testkit::waitFor([&] { return dialog.rect() == stored; })) << dialog.rect().asString().std();
  // Taking over the other rectangle must not write it into the profile that was just left.
  EXPECT_EQ(function_.smtPos(), moved);
}

TEST_F(SelectMessageTypeDialogTest, CancelSavesClearsAndClosesAndTheFrameKeepsItsRectangle) {
  function_.enableCreateFromMessageType(true);
  storeMessageTypePositions(1, 1, 1);
  KytMWSelectMessageTypeDialog& dialog = open();
  dialog.show();
  // Moved once it is on the screen, as the operator would.
  ASSERT_TRUE(testkit::waitForSettledFrame(*dialog.widget()));
  const HRectangle moved(HPoint(60, 70), HSize(560, 480));
  dialog.moveSizeTo(moved);
  EXPECT_TRUE(testkit::waitForSettledFrame(*dialog.widget()));
  // Compared with the frame's actual rectangle and not with the requested one, as the window
  // system may adjust what was asked for.
  EXPECT_TRUE(testkit::waitFor([&] { return function_.smtPos() == dialog.rect(); }))
      << function_.smtPos().asString().std() << " saved for " << dialog.rect().asString().std();
  // Row 2 of the box is the third type of FIN, 940, and is saved as type position 3.
  dialog.panel().messageTypeBox().select(2);
  dialog.cancelButton().click();
  testkit::processPending();
  EXPECT_EQ(messageTypePositions(), (std::vector<long>{1, 1, 3}));
  // Cancel empties the panel's lists, reports the closing once and hands no choice to the
  // controller.
  EXPECT_TRUE(dialog.panel().applications().empty());
  EXPECT_EQ(controller_.closedReported, 1);
  EXPECT_TRUE(controller_.created.empty());
}

} // namespace
