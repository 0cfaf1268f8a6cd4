// The template window of CREATE against the real local server, signed on as SAMPLE through the
// logon window: the list in the panel and the status line, the offer for templates the rules
// cannot show, the typed key, the start of Edit, the window's own rules and its ordered close.
#include "TemplateListViewFixture.h"

#include <kytdesk/KytCFunction.h>

#include <kytcore/KytAPIException.h>
#include <testkit/WaitFor.h>

#include <QAction>
#include <QElapsedTimer>
#include <QMenuBar>
#include <QTest>

namespace {

using desktest::Heard;
using desktest::TemplateListView;
using View = KytCTemplateListView;

} // namespace


TEST_F(TemplateListView, ListsTheFunctionsTemplatesUnderTheLogonTitle) {
  View& view = open();
  const std::string prefix = view_->titleParts().objectText().std() + " / CREATE / ";
  EXPECT_EQ(view.titleText().std().rfind(prefix + "Template Maintenance", 0), 0u) << view.titleText().std();
  EXPECT_EQ(view.deleteDialogTitleText().std(), prefix + "Delete Templates");
  const std::vector<std::string> ids = listed(view);
  EXPECT_NE(std::find(ids.begin(), ids.end(), "PAYEUR"), ids.end());
  EXPECT_NE(std::find(ids.begin(), ids.end(), "TLXADV"), ids.end());
  const std::string status = view.statusLineControl().text().std();
  EXPECT_NE(status.find(view.lastRetrievalTime().std()), std::string::npos) << status;
  EXPECT_NE(status.find(std::to_string(list_->templates().numberOfElements())), std::string::npos) << status;
  for (HPushButton* button : {&view.displayPushButton(), &view.editPushButton(), &view.deletePushButton()})
    EXPECT_TRUE(button->isEnabled());
  EXPECT_EQ(view.invalidTemplatesPrompted(), 0);
  EXPECT_TRUE(boxes_.texts.empty()) << boxes_.texts.front();
}

// The warning and the question come once per window; F5 fetches the list again without them.
TEST_F(TemplateListView, TemplatesTheRulesCannotShowAreOfferedOnce) {
  forget202();
  boxes_.answer = HMessageBox::no;
  View& view = open();
  ASSERT_TRUE(desktest::waitFor([&] { return seen("KYT1608W") == 1; }));
  ASSERT_GE(boxes_.texts.size(), 2u);
  EXPECT_NE(boxes_.texts[0].find("202"), std::string::npos) << boxes_.texts[0];
  EXPECT_NE(boxes_.texts[1].find("COVER "), std::string::npos) << boxes_.texts[1];
  EXPECT_EQ(view.invalidTemplatesPrompted(), 1);
  EXPECT_EQ(view.pendingAction(), View::NoPendingAction);
  EXPECT_EQ(view.deleteList().numberOfElements(), 0u);
  const std::vector<std::string> ids = listed(view);
  EXPECT_EQ(std::find(ids.begin(), ids.end(), "COVER"), ids.end());
  EXPECT_NE(std::find(ids.begin(), ids.end(), "PAYEUR"), ids.end());
  const std::size_t boxes = boxes_.texts.size();
  view.statusLineControl().setText("");
  QTest::keyClick(view.widget(), Qt::Key_F5);
  EXPECT_NE(view.pendingAction(), View::NoPendingAction);
  ASSERT_TRUE(waitIdle(view));
  EXPECT_EQ(boxes_.texts.size(), boxes);
}

// Yes deletes them by their ids, with no row chosen: the checks of the action say 1605, the run
// goes on, and the list is fetched again once the run has ended.
TEST_F(TemplateListView, YesDeletesTheTemplatesTheRulesCannotShowWithoutAChosenRow) {
  forget202();
  function_.setCreateTemplateApplicationIndex(0);
  boxes_.answer = HMessageBox::yes;
  View& view = open();
  // Asked only once nothing is on its way: asking waits for a reply.
  ASSERT_TRUE(desktest::waitFor([&] {
    return view.userAction() == View::NoAction && waitIdle(view) && !listHolds("COVER");
  })) << view.statusLineControl().text().std();
  EXPECT_EQ(seen("KYT1608W"), 1u);
  EXPECT_GE(seen("KYT1605W"), 1u);
  EXPECT_EQ(view.deleteList().numberOfElements(), 0u);
  EXPECT_EQ(view.invalidTemplatesPrompted(), 1);
  EXPECT_TRUE(view.isEnabled());
  EXPECT_TRUE(listHolds("PAYEUR"));
}

TEST_F(TemplateListView, TheTypedKeyChoosesTheTemplate) {
  View& view = open();
  struct Case {
    const char* typed;
    const char* entry;
    const char* chosen;  // null: message 1605
  };
  const Case cases[] = {{"  TLXADV", "TLXADV", "TLXADV"},
                        {"PAYEUR", "PAYEUR", "PAYEUR"},
                        {"PAYEURXYZ", "PAYEURXY", nullptr},
                        {"NOSUCH", "NOSUCH", nullptr},
                        {"", "", nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    boxes_.texts.clear();
    type(view, c.typed);
    view.setUserAction(View::Display);
    KytMWMessageType* chosen = view.selectionPanelControl().selectedMessageType();
    if (c.chosen) {
      ASSERT_NE(chosen, nullptr);
      EXPECT_EQ(chosen->messageTypeIdentifier().std(), c.chosen);
      EXPECT_TRUE(boxes_.texts.empty());
    } else {
      EXPECT_EQ(chosen, nullptr);
      EXPECT_EQ(view.selectionPanelControl().messageTypeBox().text().std(), c.entry);
      ASSERT_TRUE(desktest::waitFor([&] { return seen("KYT1605W") == 1; }));
    }
  }
  EXPECT_EQ(view.pendingAction(), View::NoPendingAction);
}

// Each call is an action, the same value too; nothing starts while the list is on its way.
TEST_F(TemplateListView, ActionsWaitForTheHost) {
  View& view = open();
  Heard actions(View::userActionId);
  view.addObserver(actions);
  type(view, "NOSUCH");
  view.setUserAction(View::Display);
  view.setUserAction(View::Display);
  EXPECT_EQ(actions.count, 2);
  ASSERT_TRUE(desktest::waitFor([&] { return seen("KYT1605W") == 2; }));
  view.retrieveTemplateList();
  type(view, "PAYEUR");
  view.setUserAction(View::Edit);
  EXPECT_EQ(seen("KYT1604W"), 1u);
  EXPECT_EQ(view.templateObject(), nullptr) << "nothing sent";
  ASSERT_TRUE(waitIdle(view));
  view.removeObserver(actions);
}

TEST_F(TemplateListView, EditFetchesTheTemplateLockedAndACloseThenAsks) {
  View& view = open();
  type(view, "PAYEUR");
  view.setUserAction(View::Edit);
  ASSERT_NE(view.templateObject(), nullptr);
  EXPECT_EQ(view.templateObject()->functionId().std(), "CREATE");
  EXPECT_EQ(view.templateObject()->templateId().std(), "PAYEUR");
  EXPECT_EQ(view.templateObject()->lockOption(), LOCK);
  EXPECT_EQ(view.pendingAction(), View::RetrievingTemplate);
  // Another fetch with lock is refused while the window holds it.
  EXPECT_TRUE(lockRefused("PAYEUR"));
  boxes_.answer = HMessageBox::no;
  boxes_.texts.clear();
  view.closeRequested();
  ASSERT_TRUE(desktest::waitFor([&] { return seen("KYT1602A") == 1; }));
  EXPECT_EQ(boxes_.titles.back(), "Confirm closing Template Maintenance:");
  EXPECT_EQ(view.isClosing(), 0);
  testkit::processPending();
  EXPECT_NE(window_.get(), nullptr);
}

TEST_F(TemplateListView, ClosingTheIdleWindowReleasesTheListAndClosesTheFrame) {
  View& view = open();
  view.closeRequested();
  EXPECT_EQ(view.isClosing(), 1);
  EXPECT_TRUE(view.activityIndicatorControl().isAnimating());
  // A close while closing returns at once.
  EXPECT_EQ(view.closeHandler().prompt(&view), 1);
  ASSERT_TRUE(desktest::waitFor([&] { return window_.get() == nullptr; }));
  EXPECT_TRUE(boxes_.texts.empty()) << boxes_.texts.front();
}

TEST_F(TemplateListView, TheWindowsOwnRules) {
  View& view = open();
  // The counter never goes below 0.
  view.indicateApiCriticalInactive();
  EXPECT_EQ(view.apiCriticalCounter(), 0);
  EXPECT_TRUE(view.isEnabled());
  // An error text stays; the list's own texts are rebuilt.
  view.buildStatusLine(HString("KYT9999E Something\nfailed"));
  view.buildStatusLine();
  EXPECT_EQ(view.statusLineControl().text().std(), "KYT9999E Something failed");
  for (const char* own : {"KYT1603I fetching", "KYT1601I old", ""}) {
    view.buildStatusLine(HString(own));
    view.buildStatusLine();
    EXPECT_NE(view.statusLineControl().text().std().find("KYT1601I"), std::string::npos) << own;
  }
  // Disabled by a host request, the window refuses to close and keeps its positions.
  view.disable();
  function_.setCreateTemplateTypeIndex(99);
  EXPECT_EQ(view.closeAllViews(), 0);
  EXPECT_EQ(function_.createTemplateTypeIndex(), 99);
  EXPECT_EQ(view.closeView(), 0);
  EXPECT_EQ(view.isClosing(), 0);
  view.enable();
  // The information area follows the profile, added once.
  profile_.enableShowFlyoverLong(1);
  profile_.enableShowFlyoverLong(1);
  EXPECT_TRUE(view.isExtension(&view.infoAreaControl()));
  profile_.enableShowFlyoverLong(0);
  EXPECT_FALSE(view.isExtension(&view.infoAreaControl()));
  // The rectangle is stored while the window is not minimized; moved once it is on the screen,
  // as the operator would.
  ASSERT_TRUE(testkit::waitForSettledFrame(*view.widget()));
  view.moveSizeTo(HRectangle(HPoint(40, 50), HSize(640, 480)));
  EXPECT_TRUE(testkit::waitForSettledFrame(*view.widget()));
  EXPECT_TRUE(testkit::waitFor([&] { return profile_.ffPos() == view.rect(); }))
      << profile_.ffPos().asString().std() << " saved for " << view.rect().asString().std();
  // Minimize raises minimized through the owner.
  Heard minimized(View::minimizedId);
  view.addObserver(minimized);
  view.handleMinimizedEvent();
  ASSERT_TRUE(desktest::waitFor([&] { return minimized.count == 1; }));
  view.removeObserver(minimized);
  // The product information item is the close handler's.
  testkit::whenModal([](QWidget* modal) { modal->close(); });
  HCommandEvent info(View::productInformationId, HCommandEvent::menu, &view);
  EXPECT_TRUE(view.closeHandler().command(info));
  EXPECT_TRUE(boxes_.texts.empty()) << boxes_.texts.front();
}

// The function's Templates button opens the window once; the controller deletes it after its close.
TEST_F(TemplateListView, TheTemplatesButtonOfAFunctionOpensItsWindow) {
  const KytAPIFunctionListEntry* create = view_->clientBase()->user()->functions().locate(HString("CREATE"));
  ASSERT_NE(create, nullptr);
  KytAPIListOfFunctionEntries functions;
  functions.add(*create);
  HKzStringPart id, description;
  id.setText("CREATE");
  KytAPIListOfKeySearchItems keys;
  auto function = std::make_unique<KytCFunction>(&server(), &profile_, functions, view_->clientBase()->user(), &keys,
                                                 &id, &description, view_.get(), 0);
  function->setMessageApplicationList(&applications_);
  function->enableNotification();
  function->initializePart();
  KytCFunctionView& functionView = *function->functionView();
  ASSERT_TRUE(desktest::waitFor([&] { return functionView.isVisible() && functionView.isEnabled(); }));
  functionView.actionButton(KytCFunctionView::templatesButton).click();
  KytCTemplateListView* opened = function->templateListView();
  ASSERT_NE(opened, nullptr);
  ASSERT_TRUE(waitIdle(*opened));
  EXPECT_EQ(opened->titleText().std().rfind(view_->titleParts().objectText().std() + " / CREATE / Template Maintenance", 0),
            0u);
  const std::vector<std::string> ids = listed(*opened);
  EXPECT_NE(std::find(ids.begin(), ids.end(), "PAYEUR"), ids.end());
  functionView.actionButton(KytCFunctionView::templatesButton).click();
  EXPECT_EQ(function->templateListView(), opened) << "one window a function";
  opened->closeRequested();
  ASSERT_TRUE(desktest::waitFor([&] { return function->templateListView() == nullptr; }));
  EXPECT_FALSE(function->isTemplateListViewOpen());
  EXPECT_TRUE(boxes_.texts.empty()) << boxes_.texts.front();
  function.reset();
}

TEST_F(TemplateListView, ACommunicationErrorEndsTheClient) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        View& view = open();
        view.handleExceptionOccurred(KytAPICommError("lost", 1, HException::unrecoverable, 0, 0, 0, 0));
        std::_Exit(3);
      },
      ::testing::ExitedWithCode(0), "");
}

// Once shown, the window keeps its size and place while nobody touches it, and its menu titles
// read as words, their mnemonic a marker and no literal "&".
TEST_F(TemplateListView, TheShownWindowKeepsItsGeometryAndItsMenusReadAsWords) {
  View& view = open();
  QWidget* frame = view.widget();
  ASSERT_NE(frame, nullptr);
  desktest::waitFor([] { return false; }, 300);
  const QRect shown = frame->geometry();
  EXPECT_LT(shown.width(), 1600) << "opened wider than a screen";
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < 2000) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    ASSERT_EQ(frame->geometry(), shown) << "after " << clock.elapsed() << " ms";
  }
  std::vector<std::string> titles;
  for (QAction* action : frame->findChild<QMenuBar*>()->actions())
    titles.push_back(action->text().toStdString());
  EXPECT_EQ(titles, (std::vector<std::string>{"&Template", "L&ist", "&Help"}));
}
