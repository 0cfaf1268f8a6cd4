// Tool bars, fly-over texts and the information area, frame extensions, titles and the font
// dialog part.
#include "WindowFixture.h"

#include <haldenui/HButtons.h>
#include <haldenui/HEntryField.h>
#include <haldenui/HFlyOverHelp.h>
#include <haldenui/HKzFontDialog.h>
#include <haldenui/HListControls.h>
#include <haldenui/HTextControl.h>
#include <haldenui/HMenu.h>
#include <haldenui/HToolBar.h>

#include <testkit/ScopedEnv.h>
#include <testkit/TempDir.h>

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>

#include <fstream>

namespace {

// Provides a message file for a test and points DPATH at its directory while the object lives. It
// has to exist before the first text is looked up.
struct Texts {
  Texts() : dpath("DPATH", dir.path().c_str()) {
    // Each line holds a number, a tab and the text. The unnamed stream is destroyed at the end of
    // the statement, which closes the file, so it is complete before anything reads it.
    std::ofstream(dir.file("kyttest.msg")) << "3200\tConfirms the path\n3201\tOK\n";
  }
  // Must stay declared before dpath: members are initialised in this order, and dpath takes its
  // value from this directory's path. On destruction dpath goes first.
  testkit::TempDir dir;
  testkit::ScopedEnv dpath;
};

} // namespace

TEST_F(WindowTest, ToolBarViewLocationAndCommands) {
  activate();
  HToolBar bar(500, frame.get());
  // This id needs more than 16 bits. The button is addressed by the whole id, but the command it
  // sends carries the low 16 bits: 0x20031 arrives as 0x31.
  bar.addButton(HToolBarButton(0x20031, "~Refresh").setHelpId(9))
      .addButton(HToolBarButton(32, "Sort").groupWithPrevious())
      .addButton(HToolBarButton(33, "Print").enable(false));
  QToolBar* qbar = bar.toolBar();
  EXPECT_FALSE(qbar->isMovable()) << "the bar cannot be dragged";
  // Three buttons and one separator make four actions. The gap stands before "Print"; "Sort" joins
  // its predecessor, and nothing precedes "Refresh".
  EXPECT_EQ(qbar->actions().size(), 4) << "one gap: the second button is grouped with the first";

  struct Case {
    HToolBar::ButtonView view;
    Qt::ToolButtonStyle style;
  };
  for (const Case& c : {Case{HToolBar::text, Qt::ToolButtonTextOnly},
                        Case{HToolBar::pictureAndText, Qt::ToolButtonTextUnderIcon},
                        Case{HToolBar::picture, Qt::ToolButtonIconOnly}}) {
    bar.setButtonView(c.view);
    EXPECT_EQ(qbar->toolButtonStyle(), c.style);
  }

  EXPECT_TRUE(bar.isShowing());
  // The frame places the bar during layout, so the position is polled and not read once.
  EXPECT_TRUE(waitFor([&] { return qbar->geometry().bottom() < canvas->widget()->geometry().top(); }))
      << "above the client";
  // Hidden is one of the locations, so naming another location is enough to show the bar again.
  bar.setLocation(HToolBar::hidden);
  EXPECT_FALSE(bar.isVisible());
  bar.setLocation(HToolBar::aboveClient);
  EXPECT_TRUE(bar.isVisible());

  struct Commands : HCommandHandler {
    // The flag decides whether the command ends here, which lets the test change the handler's
    // answer halfway through.
    bool command(HCommandEvent& e) override { ids.push_back(e.commandId()); return consume; }
    std::vector<unsigned long> ids;
    bool consume = true;
  } commands;
  commands.handleEventsFor(frame.get());
  bar.clickButton(0x20031).clickButton(33);
  EXPECT_EQ(commands.ids, (std::vector<unsigned long>{0x31})) << "a disabled button sends nothing";
  bar.enableButton(33);
  // From here on the handler answers false and lets the command pass, and the observer on the bar
  // must hear it.
  commands.consume = false;
  struct Announced : HObserver {
    HObserver& dispatchNotificationEvent(const HNotificationEvent& e) override {
      if (e.notificationId() == HWindow::commandId) ids.push_back(e.eventData().asLong());
      return *this;
    }
    std::vector<long> ids;
  } announced;
  bar.addObserver(announced);
  bar.clickButton(33);
  EXPECT_EQ(announced.ids, (std::vector<long>{33}));
  // The button is found by its whole id and not by the shortened command id.
  EXPECT_EQ(bar.button(0x20031).helpId(), 9u);
  bar.removeButton(32);
  EXPECT_EQ(bar.numberOfButtons(), 2u);
}

TEST_F(WindowTest, AWindowCanCarryItsFlyOverTextsThemselves) {
  activate();
  auto* field = add<HEntryField>(601);
  HFlyOverHelpHandler handler;
  // The texts are given as literals, so no message file is needed. The short delay keeps the wait
  // below brief.
  handler.setDelayTime(10).setTexts(field, "Reference", "The sender's reference");
  EXPECT_EQ(handler.shortText(field), "Reference");
  EXPECT_EQ(handler.longText(field), "The sender's reference");
  // Sending the event directly makes the test independent of where the mouse pointer is.
  QEvent enter(QEvent::Enter);
  QCoreApplication::sendEvent(field->widget(), &enter);
  // The short text appears only after the delay, so it is polled.
  ASSERT_TRUE(waitFor([&] { return handler.shownShortText() == "Reference"; }));
  handler.removeText(field);
  EXPECT_EQ(handler.shortText(field), "");
}

// A text longer than the frame is wide leaves the frame's size alone: the area shows it cut with
// an ellipsis and its tooltip holds it whole; a text that fits has no tooltip.
TEST_F(WindowTest, ALongTextInTheInformationAreaIsCutNotWideningTheFrame) {
  activate();
  HKzInfoArea area(609, frame.get());
  frame->addExtension(&area, HFrameWindow::belowClient, HFrameWindow::lineSeparator);
  // The width is to be measured with the area already laid out; otherwise the change made by
  // adding it would be blamed on the text.
  testkit::processPending();
  QWidget* window = frame->widget();
  const int width = window->width();
  auto* line = static_cast<QLabel*>(area.widget());
  // The length is far beyond the frame's width, and the distinct ending would be visible if the
  // text were not cut.
  const QString longText = "KYT2177E: " + QString(300, 'x') + " the end";
  area.setText(longText.toStdString().c_str());
  testkit::processPending();
  EXPECT_EQ(window->width(), width);
  // The size hint is checked too: a larger minimum would widen the window at a later layout even
  // if its width has not changed yet.
  EXPECT_LE(window->minimumSizeHint().width(), width);
  // The area keeps the whole text while its label holds the cut one, so shownText() and the
  // label's text differ here.
  EXPECT_EQ(area.shownText().std(), longText.toStdString());
  EXPECT_TRUE(line->text().endsWith(QChar(0x2026))) << line->text().toStdString();
  // The cut text, ellipsis included, has to fit the label as it is measured on the screen.
  EXPECT_LE(line->sizeHint().width(), line->width());
  EXPECT_EQ(line->toolTip(), longText);
  area.setText("Fits");
  EXPECT_EQ(line->text(), "Fits");
  // The tooltip left by the long text has to be cleared when a text that fits replaces it.
  EXPECT_EQ(line->toolTip(), "");
}

TEST_F(WindowTest, AFlyOverLongTextReachesTheInformationArea) {
  Texts texts;
  activate();
  auto* ok = add<HPushButton>(600);
  HKzInfoArea area(608, frame.get());
  // A state text is what the area falls back to when no fly-over or menu text is shown: "Ready"
  // when idle, "Menu" while a menu item is highlighted.
  area.setStateText(HKzInfoArea::idleState, "Ready").setStateText(HKzInfoArea::menuState, "Menu");
  frame->addExtension(&area, HFrameWindow::belowClient);
  HKzFlyText fly(frame.get());
  fly.setLongTextControl(&area);
  HFlyOverHelpHandler& handler = *fly.flyOverHelpHandler();
  handler.setFirstTextOffset(50000).setSecondTextOffset(70000).setDelayTime(10);
  // 3201 is the short text and 3200 the long one. A window with numbers of its own does not use
  // the offsets set above.
  handler.setText(ok, 3201, 3200, "kyttest");
  EXPECT_EQ(area.shownText(), "Ready");

  QTest::mouseMove(ok->widget());
  QEvent enter(QEvent::Enter);
  QCoreApplication::sendEvent(ok->widget(), &enter);
  // The long text is there at once, without a wait; the delay concerns the short text.
  EXPECT_EQ(area.shownText(), "Confirms the path");
  EXPECT_EQ(static_cast<QLabel*>(area.widget())->text(), "Confirms the path");
  ASSERT_TRUE(waitFor([&] { return handler.shownShortText() == "OK"; })) << "the short text after the delay";
  QEvent leave(QEvent::Leave);
  QCoreApplication::sendEvent(ok->widget(), &leave);
  // Leaving takes both texts back: the area returns to its idle text and the short text is gone.
  EXPECT_EQ(area.shownText(), "Ready");
  EXPECT_EQ(handler.shownShortText(), "");

  // Switched off: long texts still go to the area, short ones do not come.
  fly.initializePart();
  struct Seen : HObserver {
    HObserver& dispatchNotificationEvent(const HNotificationEvent& e) override {
      if (e.notificationId() == HKzFlyText::enableId) values.push_back(e.eventData().asLong());
      return *this;
    }
    std::vector<long> values;
  } seen;
  fly.addObserver(seen);
  // Asked twice but announced once, since the second call changes nothing. The single value 0
  // stands for "off".
  fly.enableFlyOverHelp(false).enableFlyOverHelp(false);
  QCoreApplication::sendEvent(ok->widget(), &enter);
  EXPECT_EQ(area.shownText(), "Confirms the path");
  // Four times the delay of 10, so a short text that was still going to come would have appeared
  // by now.
  QTest::qWait(40);
  EXPECT_EQ(handler.shownShortText(), "");
  EXPECT_EQ(seen.values, (std::vector<long>{0}));

  // A highlighted menu item's information text goes there too, the menu state text without one.
  HMenuBar bar(frame.get());
  HSubmenu& file = bar.addSubmenu(HMenuItem(10, "~File"));
  // "Close" has no information text, which brings out the fallback to the menu state text below.
  file.addItem(HMenuItem(11, "Open").setInformationText("Opens a message")).addItem(HMenuItem(12, "Close"));
  file.highlightItem(11);
  EXPECT_EQ(area.shownText(), "Opens a message");
  file.highlightItem(12);
  EXPECT_EQ(area.shownText(), "Menu");
  // The area is found starting from a control inside the frame, not just from the frame itself.
  EXPECT_EQ(HKzInfoArea::infoAreaFor(ok), &area);
}

// A control taken out of its frame to the desktop and hidden is told by the toolkit that it was
// entered: its text must not reach the frame's information area; shown again, it does.
TEST_F(WindowTest, AHiddenControlsFlyOverTextStaysOutOfTheInformationArea) {
  Texts texts;
  activate();
  auto* ok = add<HPushButton>(600);
  HKzInfoArea area(608, frame.get());
  area.setStateText(HKzInfoArea::idleState, "Ready");
  frame->addExtension(&area, HFrameWindow::belowClient);
  HKzFlyText fly(frame.get());
  fly.setLongTextControl(&area);
  fly.flyOverHelpHandler()->setText(ok, 3201, 3200, "kyttest");
  // Owner and parent are both changed, so that neither leads from the button to the frame any
  // more.
  ok->setOwner(HWindowSystem::desktopWindow());
  ok->setParent(HWindowSystem::desktopWindow());
  ok->hide();
  testkit::processPending();
  QEvent enter(QEvent::Enter);
  // Sends by hand the event that the toolkit would deliver to the hidden widget.
  QCoreApplication::sendEvent(ok->widget(), &enter);
  EXPECT_EQ(area.shownText(), "Ready");

  // The parent alone is set back while the owner remains the desktop, and that is enough for the
  // text to reach the area again.
  ok->setParent(canvas.get());
  canvas->addToCell(ok, 1, 1);
  ok->show();
  // The button has to be visible before the event is sent, because a hidden one is passed over.
  ASSERT_TRUE(waitFor([&] { return ok->isVisible(); }));
  QCoreApplication::sendEvent(ok->widget(), &enter);
  EXPECT_EQ(area.shownText(), "Confirms the path");
}

TEST_F(WindowTest, AnExtensionAddedTwiceIsThereOnce) {
  activate();
  HKzInfoArea area(700, frame.get());
  frame->addExtension(&area, HFrameWindow::belowClient);
  frame->addExtension(&area, HFrameWindow::belowClient);
  // Looks into the layout itself, because a second entry for the same widget would not show in the
  // frame's list of child widgets.
  QLayout* grid = frame->widget()->findChild<QWidget*>("client area")->layout();
  // Counts the layout entries that hold the area's widget; 2 would mean that the second call added
  // it again.
  auto placed = [&] {
    int count = 0;
    for (int i = 0; i < grid->count(); ++i)
      count += grid->itemAt(i)->widget() == area.widget() ? 1 : 0;
    return count;
  };
  EXPECT_EQ(placed(), 1);
  // One removal is enough after two additions.
  frame->removeExtension(&area);
  EXPECT_EQ(placed(), 0);
}

// Outside the frame's extensions an information area takes no room over the client: before it is
// first added and once it is taken out; added again it shows.
TEST_F(WindowTest, AnInformationAreaOutsideTheExtensionsLiesOverNothing) {
  activate();
  HKzInfoArea area(701, frame.get());
  QApplication::processEvents();
  // An area takes up room only if it is visible and its rectangle is not empty, so being hidden or
  // having no size both count as covering nothing.
  auto covers = [&] { return area.widget()->isVisible() && !area.widget()->geometry().isEmpty(); };
  EXPECT_FALSE(covers()) << "never added";
  frame->addExtension(&area, HFrameWindow::belowClient);
  ASSERT_TRUE(waitFor(covers)) << "added";
  frame->removeExtension(&area);
  // Pending events are processed first, so a change that is still waiting cannot alter the answer
  // afterwards.
  QApplication::processEvents();
  EXPECT_FALSE(covers()) << "taken out";
  frame->addExtension(&area, HFrameWindow::belowClient);
  EXPECT_TRUE(waitFor(covers)) << "added again";
}

TEST_F(WindowTest, TitleOfObjectAndView) {
  // The title is applied as soon as the object is made. The separator " - " appears only when both
  // texts are present, so an empty object text leaves the view text alone.
  HTitle title(frame.get(), "", "Function view");
  EXPECT_EQ(frame->title(), "Function view");
  title.setObjectText("OUTQUEUE");
  EXPECT_EQ(frame->title(), "OUTQUEUE - Function view");
  // Emptying the view text takes the separator away with it.
  title.setViewText("");
  EXPECT_EQ(frame->title(), "OUTQUEUE");
}

TEST_F(WindowTest, FontDialogPartRaisesOkPressedOnlyForOk) {
  HKzFontDialog part(frame.get());
  // Without this the observer would hear nothing, and the count could not tell OK from a cancelled
  // dialog.
  part.enableNotification();
  struct Count : HObserver {
    HObserver& dispatchNotificationEvent(const HNotificationEvent& e) override {
      if (e.notificationId() == HKzFontDialog::okPressedId) ++n;
      return *this;
    }
    int n = 0;
  } count;
  part.addObserver(count);
  part.setTitle("Status font").setFont(HFont("DejaVu Sans", 9));
  // Arranged beforehand because showModally() does not return until the dialog is closed.
  testkit::whenModal([](QWidget* modal) { static_cast<QDialog*>(modal)->reject(); });
  EXPECT_FALSE(part.showModally());
  testkit::whenModal([](QWidget* modal) {
    // The dialog's parts are found by their object names: "bold" is the check box and "1" the
    // button whose click accepts the dialog.
    modal->findChild<QCheckBox*>("bold")->setChecked(true);
    QTest::mouseClick(modal->findChild<QPushButton*>("1"), Qt::LeftButton);
  });
  EXPECT_TRUE(part.showModally());
  // The dialog was shown twice; the rejected round raised nothing.
  EXPECT_EQ(count.n, 1);
  // What was ticked in the dialog has to come back through the part's own font.
  EXPECT_TRUE(part.font().isBold());
}

TEST_F(WindowTest, WindowsWithoutTextsOfTheirOwnTakeTheTextsAtTheirIdPlusTheOffsets) {
  testkit::TempDir dir;
  testkit::ScopedEnv dpath("DPATH", dir.path().c_str());
  std::ofstream(dir.file("kytfly.msg")) << "3200\tConfirms the path\n73200\tnot this\n"
                                        << "50601\tPath\n70601\tType the directory\n";
  const HString userLibrary = HWindowSystem::userResourceLibrary();
  HWindowSystem::setUserResourceLibrary("kytfly");
  // The user library is set for the whole process, so this guard puts the former one back on every
  // way out, including the early return of a failed ASSERT.
  struct Restore {
    HString library;
    ~Restore() { HWindowSystem::setUserResourceLibrary(library.c_str()); }
  } restore{userLibrary};

  activate();
  auto* ok = add<HPushButton>(600);
  auto* path = add<HPushButton>(601);
  auto* other = add<HPushButton>(602);
  HFrameWindow elsewhere(900, HWindowSystem::desktopWindow());
  elsewhere.setDestroyOnClose(false);
  // Has the same id as path but belongs to another frame, so the id alone must not bring it the
  // texts.
  HPushButton outside(601, &elsewhere, &elsewhere);
  HKzInfoArea area(608, frame.get());
  area.setStateText(HKzInfoArea::idleState, "Ready");
  HKzFlyText fly(frame.get());
  fly.setLongTextControl(&area);
  HFlyOverHelpHandler& handler = *fly.flyOverHelpHandler();
  // No library is named here, so the text comes from the user library set above.
  handler.setText(ok, 0, 3200);  // as a dialog registers its buttons: no short text, a long one
  EXPECT_TRUE(handler.isHandling(frame.get())) << "the fly text's handler serves its owner";

  struct Case {
    const char* what;
    HWindow* window;
    const char* shortText;
    const char* longText;
  };
  // Asks for both texts of each window; the first field of a row names it in a failure message.
  auto check = [&](std::initializer_list<Case> cases) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      EXPECT_EQ(handler.shortText(c.window), c.shortText);
      EXPECT_EQ(handler.longText(c.window), c.longText);
    }
  };
  // Without offsets a window that has no texts of its own gets none, even though the file holds
  // lines for its id.
  check({{"no offsets yet", path, "", ""}, {"own texts", ok, "", "Confirms the path"}});
  handler.setFirstTextOffset(50000).setSecondTextOffset(70000).setDelayTime(10);
  check({{"own texts stay as numbered", ok, "", "Confirms the path"},
         {"id plus the offsets", path, "Path", "Type the directory"},
         {"no texts at its numbers", other, "", ""},
         {"a window of another frame", &outside, "", ""}});

  QEvent enter(QEvent::Enter);
  QCoreApplication::sendEvent(path->widget(), &enter);
  EXPECT_EQ(area.shownText(), "Type the directory");
  ASSERT_TRUE(waitFor([&] { return handler.shownShortText() == "Path"; }));
  QEvent leave(QEvent::Leave);
  QCoreApplication::sendEvent(path->widget(), &leave);
  EXPECT_EQ(area.shownText(), "Ready");

  // Texts found by offset depend on the owner's frame, so they go with the owner. Texts registered
  // for a window stay.
  fly.setOwner(nullptr);
  EXPECT_FALSE(handler.isHandling(frame.get()));
  check({{"without an owner", path, "", ""}, {"own texts without an owner", ok, "", "Confirms the path"}});
  QCoreApplication::sendEvent(path->widget(), &enter);
  // Entering path now changes nothing in the area, because the handler no longer serves the frame.
  EXPECT_EQ(area.shownText(), "Ready");
}

TEST_F(WindowTest, ToolBarButtonsMoveWhenAddedAgainKeepTheStandardTextWidthAndHaveFlyOverTexts) {
  Texts texts;
  activate();
  HToolBar bar(510, frame.get());
  // At this point the bar reads Expand, Collapse, gap, Print.
  bar.addButton(HToolBarButton(6, "Expand")).addButton(HToolBarButton(7, "Collapse").groupWithPrevious());
  bar.addButton(HToolBarButton(8, "Print"));
  // Adding the same ids again moves the buttons to the end instead of doubling them. Expand starts
  // a new group after Print, and Collapse joins it.
  bar.addButton(HToolBarButton(6, "Expand")).addButton(HToolBarButton(7, "Collapse").groupWithPrevious());
  std::vector<QString> shown;
  for (QAction* action : bar.toolBar()->actions())
    shown.push_back(action->isSeparator() ? QString("|") : action->text());
  EXPECT_EQ(shown, (std::vector<QString>{"Print", "|", "Expand", "Collapse"})) << "appended again at the end";
  EXPECT_EQ(bar.numberOfButtons(), 3u);

  HToolBarButton::setStandardTextWidth(54);
  // The standard width is a static setting shared by all tool bar buttons, so it is put back to 0
  // even if an ASSERT ends the test early.
  struct Reset {
    ~Reset() { HToolBarButton::setStandardTextWidth(0); }
  } reset;
  bar.setButtonView(HToolBar::pictureAndText);
  EXPECT_EQ(bar.buttonWidget(8)->minimumWidth(), 54);
  bar.setButtonView(HToolBar::picture);
  // Changing the view has to undo the width of 54 set for the view with texts.
  EXPECT_EQ(bar.buttonWidget(8)->minimumWidth(), 0) << "pictures alone keep their own width";

  HKzInfoArea area(511, frame.get());
  area.setStateText(HKzInfoArea::idleState, "Ready");
  HKzFlyText fly(frame.get());
  fly.setLongTextControl(&area);
  HFlyOverHelpHandler& handler = *fly.flyOverHelpHandler();
  // A button is named by its bar and its id, since the texts belong to the button and not to the
  // bar as a whole.
  handler.setDelayTime(10).setText(&bar, 8, 3201, 3200, "kyttest");
  EXPECT_EQ(handler.longText(&bar, 8), "Confirms the path");
  // Another button of the same bar must not share the texts of button 8.
  EXPECT_EQ(handler.shortText(&bar, 6), "");
  QEvent enter(QEvent::Enter);
  QCoreApplication::sendEvent(bar.buttonWidget(8), &enter);
  EXPECT_EQ(area.shownText(), "Confirms the path");
  ASSERT_TRUE(waitFor([&] { return handler.shownShortText() == "OK"; }));
  QEvent leave(QEvent::Leave);
  QCoreApplication::sendEvent(bar.buttonWidget(8), &leave);
  EXPECT_EQ(area.shownText(), "Ready");
  EXPECT_EQ(handler.shownShortText(), "");
}

TEST_F(WindowTest, AHighlightedMenuItemsTextGoesToEveryInformationAreaOfTheFrame) {
  activate();
  HKzInfoArea area(622, frame.get());
  HKzInfoArea secondLine(623, frame.get());
  HKzInfoArea firstLine(624, frame.get());
  // Steps through the states by number, which relies on their values being consecutive from idle
  // to busy.
  for (int state = HKzInfoArea::idleState; state <= HKzInfoArea::busyState; ++state)
    firstLine.setStateText(static_cast<HKzInfoArea::State>(state), "Reference REF1");
  // With several areas in a frame the single lookup gives the first one made, and the list keeps
  // the order of creation. None of them has been added as an extension here.
  EXPECT_EQ(HKzInfoArea::infoAreaFor(frame.get()), &area) << "the first made";
  EXPECT_EQ(HKzInfoArea::infoAreasFor(canvas.get()), (std::vector<HKzInfoArea*>{&area, &secondLine, &firstLine}));

  HMenuBar bar(frame.get());
  HSubmenu& file = bar.addSubmenu(HMenuItem(10, "~File"));
  file.addItem(HMenuItem(11, "Open").setInformationText("Opens a message")).addItem(HMenuItem(12, "Close"));
  file.highlightItem(11);
  for (HKzInfoArea* each : {&area, &secondLine, &firstLine}) EXPECT_EQ(each->shownText(), "Opens a message");
  file.highlightItem(12);
  // An item without a text brings back each area's own state text. This line has one for every
  // state and keeps it; the first area has none and goes empty.
  EXPECT_EQ(firstLine.shownText(), "Reference REF1") << "its texts of every state stand when the item has none";
  EXPECT_EQ(area.shownText(), "");
}

TEST_F(WindowTest, WindowsMadeInAToolBarStandInARowAtItsStart) {
  activate();
  HToolBar bar(520, frame.get());
  bar.addButton(HToolBarButton(9, "Refresh"));
  // Owner and parent are both the bar, which is what places the window in it. The button was added
  // earlier, yet these windows must stand before it.
  HStaticText label(523, &bar, &bar);
  label.setText("Filter:");
  HComboBox filter(524, &bar, &bar);
  filter.addAsLast("<All>");
  QToolBar* qbar = bar.toolBar();
  ASSERT_TRUE(waitFor([&] { return filter.isShowing() && label.isShowing(); }));
  // The windows sit in a holder that is the bar's first action. The label is found in it by its
  // object name, which is its id as text.
  EXPECT_EQ(qbar->widgetForAction(qbar->actions().front())->findChild<QWidget*>("523"), label.widget());
  // The windows and the button have different parent widgets, so their positions are converted to
  // the bar's coordinates before they are compared.
  auto xOf = [&](QWidget* w) { return w->mapTo(qbar, QPoint(0, 0)).x(); };
  QWidget* refresh = bar.buttonWidget(9);
  EXPECT_TRUE(waitFor([&] { return xOf(label.widget()) < xOf(filter.widget()) && xOf(filter.widget()) < xOf(refresh); }))
      << "in the order they were made, before the buttons: " << xOf(label.widget()) << " " << xOf(filter.widget())
      << " " << xOf(refresh);
  // Only the windows made in the bar are its children, in the order they were made; the Refresh
  // button is not among them.
  EXPECT_EQ(bar.children(), (std::vector<HWindow*>{&label, &filter}));
}
