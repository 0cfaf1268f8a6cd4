// The checking errors dialog over a fake controller and fake calling windows: the rows of the
// error list, a row leading to its field (on its envelope page first), the announcements of its
// attributes, and where the focus goes when it closes.
#include "EditorDialogFixture.h"

#include <kytedit/KytMWCheckingErrorsDialog.h>

#include <haldenui/HButtons.h>
#include <kytprim/KytAPIMPMessageError.h>
#include <kytprim/KytMWCheckingErrorMessage.h>

#include <halden/HException.h>
#include <haldenui/HFlyOverHelp.h>
#include <kytsvc/KytCProfile.h>
#include <loomkit/HKzDataTypePart.h>
#include <testkit/Display.h>
#include <testkit/RecordingObserver.h>
#include <testkit/WaitFor.h>

#include <QApplication>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QScreen>
#include <QTest>
#include <QTreeView>

#include <algorithm>
#include <map>

using kytedit_test::EditorDialogTest;

namespace {

// Answers the dialog from plain members that a test sets directly, and records which message parts
// were asked for.
class FakeController : public KytMWCheckingErrorsController {
public:
  // The name is recorded before the failure is thrown, so a refused request shows up in asked as
  // well.
  DMessage* messagePartData(const HString& partName) override {
    asked.push_back(partName.std());
    if (fail)
      throw HException("The message part is not there.");
    return tree;
  }
  // An unknown envelope gives false and leaves pageHandle untouched, so the caller must look at
  // the result first.
  bool envelopePageHandle(const HString& envelopeId, unsigned long& pageHandle) const override {
    const auto page = pages.find(envelopeId.std());
    if (page == pages.end())
      return false;
    pageHandle = page->second;
    return true;
  }
  int formattedViewAvailable() const override { return formatted; }
  int textViewAvailable() const override { return text; }
  int envelopeViewAvailable() const override { return envelope; }

  // Not owned: it points at the message tree of the fixture.
  DMessage* tree = nullptr;
  std::map<std::string, unsigned long> pages;
  // By default the text view is not open, the state in which closing the dialog gives the focus
  // back.
  int formatted = 1, text = 0, envelope = 1;
  bool fail = false;
  std::vector<std::string> asked;
};

// Writes the three calls into one log, so that a test can check their order as well as their
// number.
class FakeCallingWindow : public KytMWCheckingErrorsCallingWindow {
public:
  // The dialog registers itself with its address when it opens and with null when it closes; the
  // log turns these into "open" and "closed".
  void setCheckingErrorsDialogAddress(KytMWCheckingErrorsDialog* dialog) override {
    log.push_back(dialog ? "open" : "closed");
  }
  void setFocusToCurrentControl() override { log.push_back("focus"); }
  void setTopEnvelope(unsigned long pageHandle) override { log.push_back("page " + std::to_string(pageHandle)); }
  std::vector<std::string> log;
};

KytAPIFieldReference field(const char* name) {
  KytAPIFieldReference reference;
  reference.setName(name);
  reference.setPosition(1);
  return reference;
}

// Opens the dialog over two errors and one known envelope page. The dialog destroys itself after a
// close, so the fixture follows it through a guard, not through a pointer of its own.
class CheckingErrorsDialogTest : public EditorDialogTest {
protected:
  void SetUp() override {
    EditorDialogTest::SetUp();
    controller_.tree = tree_.get();
    // The page list is keyed by the envelope id without its part prefix: the part KytMPEnvENV1 is
    // looked up as ENV1 and gives page 7.
    controller_.pages = {{"ENV1", 7}};
    // The last argument is the show flag. The first error has it set and shows SW20; the second
    // has it cleared, which leaves its name column empty.
    errors_.addAsLast(KytAPIMPMessageError(field("SW20"), "KYT2180E: The value must not be empty.", 1));
    errors_.addAsLast(KytAPIMPMessageError(field("SW61"), "KYT2177E: The value is not valid.", 0));
  }
  // Closes a dialog the test left open and lets pending deletions run before the fixture's objects
  // go. If the dialog is already gone the guard is null and nothing is touched.
  void TearDown() override {
    if (auto* dialog = static_cast<KytMWCheckingErrorsDialog*>(guard_.get()))
      dialog->close();
    testkit::processPending();
    EditorDialogTest::TearDown();
  }
  // Passes exactly one calling window, the body or the envelope one, and null for the other. The
  // last argument is the profile, which these cases do without.
  KytMWCheckingErrorsDialog* open(const char* part = "KytMPBody", bool fromEnvelopeWindow = false) {
    KytMWCheckingErrorsDialog* dialog = openCheckingErrorsDialog(
        12500, owner_.get(), &errors_, &controller_, fromEnvelopeWindow ? nullptr : &body_,
        fromEnvelopeWindow ? &envelope_ : nullptr, part, nullptr);
    if (dialog)
      guard_ = dialog->guard();
    return dialog;
  }
  bool gone() const { return guard_.get() == nullptr; }
  // Joins the two columns of a row with a bar; a row without a field name therefore begins with
  // the bar.
  static std::vector<std::string> rows(const KytMWCheckingErrorsDialog& dialog) {
    std::vector<std::string> shown;
    for (HCnrObj* object : dialog.list().objects())
      shown.push_back(object->text(0).std() + "|" + object->text(1).std());
    return shown;
  }
  // Selects the row, puts the cursor on it and then enters it, since enterCursored() works on the
  // cursor and takes no row. An index past the end throws from at().
  static void openRow(KytMWCheckingErrorsDialog& dialog, std::size_t index) {
    HCnrObj* object = dialog.list().objects().at(index);
    dialog.list().select(object);
    dialog.list().setCursor(object);
    dialog.list().enterCursored();
  }
  // Keeps the commands that read the current control or move the focus, in the order they were
  // sent, and drops the rest.
  std::vector<std::string> focusCommands() const {
    std::vector<std::string> focus;
    for (const std::string& command : screen_->commands)
      if (command.starts_with("focus") || command.starts_with("read"))
        focus.push_back(command);
    return focus;
  }

  KytAPIMPMessageErrorList errors_;
  FakeController controller_;
  FakeCallingWindow body_, envelope_;
  // Becomes null when the dialog is destroyed, which is what gone() tests.
  HWindow::Guard guard_;
};

} // namespace

TEST_F(CheckingErrorsDialogTest, EachErrorIsARowAndOpeningOneMovesTheFocusToItsField) {
  KytMWCheckingErrorsDialog* dialog = open();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(rows(*dialog), (std::vector<std::string>{"SW20|KYT2180E: The value must not be empty.",
                                                     "|KYT2177E: The value is not valid."}))
      << "an error without its show flag has no field name";
  // The title comes from the resources, so it is compared with the resource text and not with a
  // literal.
  EXPECT_EQ(dialog->title(), kytedit_test::resourceText(14878));
  EXPECT_EQ(body_.log, (std::vector<std::string>{"open"}));
  EXPECT_TRUE(dialog->isVisible());

  openRow(*dialog, 1);
  EXPECT_EQ(controller_.asked, (std::vector<std::string>{"KytMPBody"}));
  // The order matters: the text of the control that has the focus is read before the focus moves,
  // so that an entry the control refuses can stop the move.
  EXPECT_EQ(focusCommands(), (std::vector<std::string>{"read 1", "focus SW61 010"}))
      << "the row without a field name still leads to its field";
  openRow(*dialog, 0);
  // The log still holds the commands of the first row, so just the last one is compared.
  EXPECT_EQ(focusCommands().back(), "focus SW20 010");
}

TEST_F(CheckingErrorsDialogTest, ARefusedReadKeepsTheFocusAndAnEmptyListOpensNothing) {
  {
    SCOPED_TRACE("the focused control's text is refused");
    KytMWCheckingErrorsDialog* dialog = open();
    // Makes the read report a refusal. The log then ends with "read 1", with no focus command
    // after it.
    screen_->readDataResult = 0;
    openRow(*dialog, 0);
    EXPECT_EQ(focusCommands(), (std::vector<std::string>{"read 1"}));
    dialog->close();
    testkit::processPending();
  }
  screen_->commands.clear();
  controller_.asked.clear();
  {
    SCOPED_TRACE("no errors");
    // Empties the same list object that open() passes by address, so the new dialog starts without
    // rows.
    errors_ = KytAPIMPMessageErrorList();
    KytMWCheckingErrorsDialog* dialog = open();
    EXPECT_TRUE(dialog->rows().empty());
    EXPECT_EQ(dialog->list().objectCount(), 0u);
    // Neither entering without a cursored row nor asking for an error number that does not exist
    // may reach the controller.
    dialog->list().enterCursored();
    dialog->showFieldInError(1);
    EXPECT_TRUE(controller_.asked.empty());
    EXPECT_TRUE(focusCommands().empty());
  }
}

TEST_F(CheckingErrorsDialogTest, TheErrorListIsAlwaysAnnouncedThePartNameOnlyWhenItChanges) {
  KytMWCheckingErrorsDialog* dialog = open();
  testkit::RecordingObserver observer;
  dialog->addObserver(observer);
  // The same address is set again and still announced: the list behind it may have new contents,
  // which a comparison of addresses would not notice. The part name and the dialog address are
  // unchanged and stay silent.
  dialog->setErrorList(&errors_);
  dialog->setMessagePartInError("KytMPBody");
  dialog->setCedAddress(dialog);
  EXPECT_EQ(observer.ids, (std::vector<std::string>{"KytMWCheckingErrorsDialog::errorList"}));
  dialog->setMessagePartInError("KytMPEnvENV1");
  EXPECT_EQ(observer.ids.back(), "KytMWCheckingErrorsDialog::messagePartInError");
  // The observer is a local object and the dialog lives on until TearDown, so it has to be removed
  // here.
  dialog->removeObserver(observer);
}

TEST_F(CheckingErrorsDialogTest, AnEnvelopeErrorBringsItsPageToTheTopTheBodyLeavesThePagesAlone) {
  // For a known envelope the page is brought up before the dialog registers itself, hence "page 7"
  // ahead of "open". The body part and an envelope outside the page list cause no page call.
  struct Case {
    const char* part;
    std::vector<std::string> envelopeLog;
  } cases[] = {
      {"KytMPBody", {"open"}},
      {"KytMPEnvENV1", {"page 7", "open"}},
      {"KytMPEnvENV9", {"open"}},  // not in the page list
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.part);
    // Closing the dialog of the case before has added entries to the log.
    envelope_.log.clear();
    KytMWCheckingErrorsDialog* dialog = open(c.part, true);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(envelope_.log, c.envelopeLog);
    EXPECT_EQ(dialog->messagePartInError(), HString(c.part));
    dialog->close();
    testkit::processPending();
    EXPECT_TRUE(gone());
  }
}

TEST_F(CheckingErrorsDialogTest, ClosingGivesTheFocusBackUnlessTheTextViewIsOpenOrItIsToldNotTo) {
  // The focus goes back when the text view is closed and the dialog was not told otherwise; either
  // condition alone is enough to leave out the "focus" entry. "closed" is logged in each case.
  struct Case {
    const char* what;
    int textView;
    int withoutFocusBack;
    std::vector<std::string> bodyLog;
  } cases[] = {
      {"the close button", 0, 0, {"open", "closed", "focus"}},
      {"the text view is open", 1, 0, {"open", "closed"}},
      {"close without setting the focus back", 0, 1, {"open", "closed"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    body_.log.clear();
    controller_.text = c.textView;
    KytMWCheckingErrorsDialog* dialog = open();
    dialog->setCloseWithoutSettingFocusBack(c.withoutFocusBack);
    dialog->closeButton().click();
    // The rows and the dialog address are cleared within the click itself, while the frame goes
    // later with the pending events. That is why these checks stand before processPending().
    EXPECT_TRUE(dialog->rows().empty()) << "the rows go before the frame closes";
    EXPECT_EQ(dialog->cedAddress(), nullptr);
    testkit::processPending();
    EXPECT_TRUE(gone());
    EXPECT_EQ(body_.log, c.bodyLog);
  }
}

TEST_F(CheckingErrorsDialogTest, TheSystemMenusCloseTellsTheEnvelopeWindowAndGivesItTheFocus) {
  KytMWCheckingErrorsDialog* dialog = open("KytMPEnvENV1", true);
  // Takes the window system's road instead of the button, and must leave the same traces: the rows
  // cleared at once, then "closed" before "focus".
  dialog->closeRequested();
  EXPECT_TRUE(dialog->rows().empty());
  testkit::processPending();
  EXPECT_TRUE(gone());
  EXPECT_EQ(envelope_.log, (std::vector<std::string>{"page 7", "open", "closed", "focus"}));
}

TEST_F(CheckingErrorsDialogTest, AFailureToReachThePartIsShownAndClosesTheDialog) {
  KytMWCheckingErrorsDialog* dialog = open();
  // Set after the dialog has opened, so that opening a row is what fails.
  controller_.fail = true;
  // Has to be arranged beforehand, because openRow() does not return until the box has been
  // answered.
  answerNextBox();
  openRow(*dialog, 0);
  ASSERT_EQ(boxTexts_.size(), 1u);
  // Searches for the exception's text, as the box may put more around it.
  EXPECT_NE(boxTexts_[0].find("The message part is not there."), std::string::npos) << boxTexts_[0];
  testkit::processPending();
  EXPECT_TRUE(gone());
  // The message part is fetched before the current control is read, so a failure there leaves no
  // command at all.
  EXPECT_TRUE(focusCommands().empty());
}

TEST_F(CheckingErrorsDialogTest, ADoubleClickOrEnterOnARowPutsTheOperatorInTheFieldInError) {
  KytMWCheckingErrorsDialog* dialog = open();
  ASSERT_NE(dialog, nullptr);
  testkit::processPending();
  QTreeView* view = dialog->list().treeView();
  // Second row, text column: the error without a visible field name.
  const QModelIndex second = view->model()->index(1, 1);
  const QPoint at = view->visualRect(second).center();
  // The single click selects the row and the double click opens it. The expected log holds one
  // read and one focus, so the selecting click must not lead to the field by itself.
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
  QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
  testkit::processPending();
  EXPECT_EQ(focusCommands(), (std::vector<std::string>{"read 1", "focus SW61 010"}));
  // The window manager gives the keyboard to the window in its own time.
  EXPECT_TRUE(testkit::waitFor([&] { return QApplication::activeWindow() == owner_->widget()->window(); }))
      << "the window with the field must take the keyboard";

  // The field's window has the keyboard now, so the dialog is activated again before keys are sent
  // to its list.
  dialog->widget()->activateWindow();
  EXPECT_TRUE(testkit::waitFor([&] { return QApplication::activeWindow() == dialog->widget()->window(); }));
  view->setFocus();
  // The cursor is still on the second row; Up takes it to the first and Return opens that one.
  QTest::keyClick(view, Qt::Key_Up);
  QTest::keyClick(view, Qt::Key_Return);
  testkit::processPending();
  EXPECT_EQ(focusCommands().back(), "focus SW20 010");
  EXPECT_TRUE(testkit::waitFor([&] { return QApplication::activeWindow() == owner_->widget()->window(); }));
  EXPECT_FALSE(gone()) << "the dialog stays open while the operator corrects the message";
}

TEST_F(CheckingErrorsDialogTest, AnErrorTextWiderThanItsColumnIsReadWholeInTheTooltipAndTheInfoArea) {
  // 34 characters of message, 40 of filling and 37 of ending make 111, more than the column can
  // show.
  const std::string longText =
      "KYT2177E: The value is not valid. " + std::string(40, 'x') + " the end of a long text of the error.";
  errors_.addAsLast(KytAPIMPMessageError(field("SW71A"), longText.c_str(), 1));
  KytMWCheckingErrorsDialog* dialog = open();
  ASSERT_NE(dialog, nullptr);
  // This dialog was opened without a profile, so the info area is switched on by hand.
  dialog->addOrRemoveInfoArea();
  testkit::processPending();
  QTreeView* view = dialog->list().treeView();
  // The two columns together fill the viewport exactly, leaving neither a gap nor a part to scroll
  // to.
  EXPECT_EQ(view->header()->sectionSize(0) + view->header()->sectionSize(1), view->viewport()->width())
      << "the error text takes the rest of the window's width";
  const QModelIndex cell = view->model()->index(2, 1);
  EXPECT_EQ(view->model()->data(cell, Qt::ToolTipRole).toString().toStdString(), longText);

  view->setFocus();
  // Starts from a known row: a click on the first, then Down twice, arrives at the long text in
  // the third.
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->model()->index(0, 1)).center());
  QTest::keyClick(view, Qt::Key_Down);
  QTest::keyClick(view, Qt::Key_Down);
  testkit::processPending();
  EXPECT_EQ(dialog->infoArea().shownText().std(), longText);
  // Going back up must replace the long text, not leave it standing.
  QTest::keyClick(view, Qt::Key_Up);
  EXPECT_EQ(dialog->infoArea().shownText().std(), "KYT2177E: The value is not valid.");
}

// The operator shows the info area: a row whose text is longer than the window is wide leaves
// the window as wide as it opened (the info area cuts the text and its tooltip holds it whole),
// and Escape closes the dialog as its Close button does. On a display the keys go through the X
// server and the window manager keeps the frame.
TEST_F(CheckingErrorsDialogTest, ALongErrorTextKeepsTheDialogsSizeAndEscapeClosesIt) {
  // 231 characters this time, so that the text is longer than the whole window and not just its
  // column.
  const std::string longText =
      "KYT2177E: The value is not valid. " + std::string(160, 'x') + " the end of a long text of the error.";
  errors_.addAsLast(KytAPIMPMessageError(field("SW71A"), longText.c_str(), 1));
  HKzBooleanPart localMode;
  KytCProfile profile(owner_.get(), &localMode);
  profile.enableNotification();
  // With this set in the profile the info area is there from the start, as the isExtension() check
  // confirms; no call to add it is needed.
  profile.enableShowFlyoverLong(1);
  KytMWCheckingErrorsDialog* dialog = openCheckingErrorsDialog(12500, owner_.get(), &errors_, &controller_, &body_,
                                                               nullptr, "KytMPBody", &profile);
  ASSERT_NE(dialog, nullptr);
  guard_ = dialog->guard();
  ASSERT_TRUE(dialog->isExtension(&dialog->infoArea()));
  QWidget* window = dialog->widget();
  ASSERT_TRUE(QTest::qWaitFor([&] { return window->isVisible() && window->isActiveWindow(); }, 5000));
  // The size is read once the window manager has framed the window and it has settled.
  auto settled = [&](int milliseconds) {
    testkit::processPending();
    return testkit::display::active() ? testkit::display::unsteadyGeometry(*window, milliseconds) : std::string();
  };
  EXPECT_EQ(settled(500), "");
  // The reference for the comparison below, so it may be taken only after the frame has settled.
  const QSize opened = window->size();
  QTreeView* view = dialog->list().treeView();
  EXPECT_EQ(QApplication::focusWidget(), view) << "the list has the focus when the dialog opens";
  view->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return view->hasFocus(); }, 5000));

  // End goes to the last row, the long one added above.
  EXPECT_EQ(testkit::display::pressKey(*view, Qt::Key_End), "");
  ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->infoArea().shownText().std() == longText; }, 5000))
      << dialog->infoArea().shownText().std();
  // The info area is drawn by a label, whose tooltip and width are checked directly.
  auto* line = qobject_cast<QLabel*>(dialog->infoArea().widget());
  ASSERT_NE(line, nullptr);
  EXPECT_TRUE(QTest::qWaitFor([&] { return line->toolTip().toStdString() == longText; }, 5000))
      << line->toolTip().toStdString();
  // A frame that grows does so after the layout's turn.
  EXPECT_EQ(settled(1000), "");
  EXPECT_EQ(window->size(), opened) << window->width() << "x" << window->height() << " after "
                                    << opened.width() << "x" << opened.height();
  // A label wider than the window would mean that the text is cut by the window's edge and not by
  // the info area itself.
  EXPECT_LE(line->width(), window->width());
  EXPECT_EQ(testkit::display::markersOrCutTexts(*window), "");

  EXPECT_EQ(testkit::display::pressKey(*view, Qt::Key_Escape), "");
  EXPECT_TRUE(QTest::qWaitFor([&] { return gone(); }, 5000)) << "Escape left the dialog open";
  // Giving the focus back is the last step; "closed" comes somewhere before it.
  EXPECT_EQ(body_.log.back(), "focus");
  EXPECT_NE(std::find(body_.log.begin(), body_.log.end(), "closed"), body_.log.end());
}

TEST_F(CheckingErrorsDialogTest, TheDialogOpensBesideItsOwnerInsideTheScreen) {
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  struct Case {
    const char* name;
    QRect owner;
  };
  // Both owners are 120 wide and touch one edge of the work area, so there is room for the dialog
  // on one side only. QRect's right edge is the last pixel inside: with an area from 0 to 799 the
  // second owner starts at 799 - 119 = 680 and ends at 799.
  const Case cases[] = {
      {"owner at the left edge", QRect(area.left(), area.top() + 20, 120, 300)},
      {"owner at the right edge", QRect(area.right() - 119, area.top() + 20, 120, 300)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    owner_->moveSizeTo(HRectangle(HPoint(c.owner.x(), c.owner.y()), HSize(c.owner.width(), c.owner.height())));
    testkit::processPending();
    // At a real display the owner's frame is known once the window manager has framed it.
    QWidget* ownerWidget = owner_->widget();
    // The offscreen platform adds no frame, so waiting for frame and client geometry to differ
    // would never end there. On other platforms the difference shows that the frame has been
    // added.
    const bool framed = testkit::waitFor([&] {
      return QGuiApplication::platformName() == "offscreen" || ownerWidget->frameGeometry() != ownerWidget->geometry();
    }) && testkit::waitForSettledFrame(*ownerWidget);
    ASSERT_TRUE(framed) << ownerWidget->frameGeometry().x() << "," << ownerWidget->frameGeometry().y() << " "
                        << ownerWidget->frameGeometry().width() << "x" << ownerWidget->frameGeometry().height()
                        << " client " << ownerWidget->geometry().x() << "," << ownerWidget->geometry().y();
    KytMWCheckingErrorsDialog* dialog = open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(testkit::waitForSettledFrame(*dialog->widget()));
    // Compares the outer frames, not the client areas, so that title bars and borders may not
    // overlap either.
    const QRect placed = dialog->widget()->frameGeometry();
    const QRect owner = owner_->widget()->frameGeometry();
    EXPECT_FALSE(placed.intersects(owner)) << placed.x() << "," << placed.y() << " " << placed.width() << "x"
                                           << placed.height() << " beside " << owner.x() << "," << owner.y()
                                           << " " << owner.width() << "x" << owner.height();
    EXPECT_TRUE(area.contains(placed));
    // Each owner position needs a newly opened dialog, because the place is checked as it was
    // chosen on opening.
    dialog->close();
    testkit::processPending();
  }
}
