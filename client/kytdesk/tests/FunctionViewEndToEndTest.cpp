// An opened function against the real local server of the sample installation: the controller
// makes the message list and the window, the window fetches REPAIR's messages and shows them
// under the host's headings with the buttons the function's words allow.
#include "FunctionViewEndToEnd.h"

#include <kytdesk/KytCFunction.h>

#include <kytsvc/KytCConnections.h>

#include <kytconn/KytAPIExecuteNotifier.h>
#include <kytconn/KytAPIMessageQueueing.h>
#include <kytcore/KytAPIAuditInfo.h>
#include <kytconn/KytAPIServer.h>
#include <kytconn/KytAPIUser.h>
#include <testkit/SampleInstallation.h>

#include <QCoreApplication>
#include <QTest>
#include <QTreeView>

#include <memory>
#include <string>
#include <vector>

namespace {

using Cnr = KytCFunctionViewContainerMessageListCnrObj;
using desktest::FunctionViewEndToEnd;

TEST_F(FunctionViewEndToEnd, RepairShowsItsMessagesUnderTheHostsHeadings) {
  KytCFunctionView& view = open(hostEntry("REPAIR"));
  EXPECT_EQ(view.messageListSequence().size(), 3u);
  EXPECT_EQ(view.messageListContainer().objects().size(), 3u);
  EXPECT_EQ(desktest::shownHeadings(view), (std::vector<std::string>{"Type", "Reference", "Amount", "Created", "Origin"}));
  EXPECT_FALSE(view.messageListContainer().isSplit());
  EXPECT_FALSE(view.messageListContainer().isCaching());
  const std::string status = view.statusText().text().std();
  EXPECT_NE(status.find("KYT1501I"), std::string::npos) << status;
  EXPECT_NE(status.find("3 on the host, 3 fetched, 3 of them shown"), std::string::npos) << status;
  EXPECT_EQ(function_->messageList()->functions().numberOfElements(), 1u);
  for (const KytCMessageListEntry* entry : view.messageListSequence()) {
    EXPECT_EQ(entry->functionId(), "REPAIR");
    EXPECT_FALSE(entry->isHidden());
  }
}

// Notes the host list's answers and whether the window was still there at each.
struct ListReplies : HObserver {
  // The guard turns null once the window is destroyed, so it can be asked at a time when a
  // reference to the view would dangle.
  HWindow::Guard window;
  int released = 0;
  int initiated = 0;
  bool windowAtRelease = false;
  HObserver& dispatchNotificationEvent(const HNotificationEvent& event) override {
    if (event.notificationId() == KytAPIMessageList::releasedId) {
      ++released;
      windowAtRelease = window.get() != nullptr;
    } else if (event.notificationId() == KytAPIMessageList::initiatedId) {
      ++initiated;
    }
    return *this;
  }
};

TEST_F(FunctionViewEndToEnd, TheCloseButtonReleasesTheListAndTheFrameGoesAfterTheReply) {
  KytCFunctionView& view = open(hostEntry("REPAIR"));
  ListReplies replies;
  // Taken before the click, because the view is gone at the end of the wait and must not be
  // touched afterwards; the checks below go through the guard, the flags and the controller.
  replies.window = view.guard();
  function_->messageList()->addObserver(replies);
  bool closeEvent = false;
  struct Closed : HObserver {
    bool* seen;
    HObserver& dispatchNotificationEvent(const HNotificationEvent& event) override {
      if (event.notificationId() == KytCFunction::FunctionViewCloseEvent)
        *seen = true;
      return *this;
    }
  } closed;
  closed.seen = &closeEvent;
  function_->addObserver(closed);
  view.closePushButton().click();
  ASSERT_TRUE(desktest::waitFor([&] { return replies.window.get() == nullptr; }));
  EXPECT_EQ(replies.released, 1);
  EXPECT_TRUE(replies.windowAtRelease);
  EXPECT_TRUE(closeEvent);
  EXPECT_EQ(function_->functionView(), nullptr);
  EXPECT_EQ(function_->messageList()->initiated(), 0);
  // Both observers live on the stack, while the controller lasts until TearDown, so they are taken
  // out before they go out of scope.
  function_->removeObserver(closed);
  function_->messageList()->removeObserver(replies);
}

TEST_F(FunctionViewEndToEnd, F5RefreshesTheListAndKeepsTheSelection) {
  KytCFunctionView& view = open(hostEntry("REPAIR"));
  ASSERT_EQ(view.messageListContainer().objects().size(), 3u);
  HCnrObj* second = view.messageListContainer().objects()[1];
  // The id is kept, not the object: the refresh empties the list and fills it anew, so the old
  // pointer may no longer be valid.
  const HString selected = static_cast<Cnr*>(second)->messageId();
  view.messageListContainer().select(second);
  ListReplies replies;
  replies.window = view.guard();
  function_->messageList()->addObserver(replies);
  QTest::keyClick(view.messageListContainer().treeView(), Qt::Key_F5);
  // Three objects are there before the key press too, so the size alone would end the wait at
  // once; the counted initiate shows that the fill is the new one.
  ASSERT_TRUE(desktest::waitFor([&] {
    return replies.initiated == 1 && view.isEnabled() && view.messageListContainer().objects().size() == 3;
  }));
  EXPECT_EQ(replies.released, 1);
  const std::vector<HCnrObj*> now = view.messageListContainer().selectedObjects();
  ASSERT_EQ(now.size(), 1u);
  EXPECT_EQ(static_cast<Cnr*>(now.front())->messageId(), selected);
  EXPECT_FALSE(view.refreshFlag().value());
  function_->messageList()->removeObserver(replies);
}

TEST_F(FunctionViewEndToEnd, TheFilterShowsTheMatchingEntriesAndCountsTheOthers) {
  KytCFunctionView& view = open(hostEntry("REPAIR"));
  ASSERT_EQ(view.messageListSequence().size(), 3u);
  // The pattern is made from the data, the first character of the first message's text plus a
  // star, so at least one entry matches whatever the sample holds.
  const std::string first = view.messageListSequence().front()->messageInfo1().std();
  ASSERT_FALSE(first.empty());
  long matching = 0;
  for (const KytCMessageListEntry* entry : view.messageListSequence())
    matching += entry->messageInfo1().std().rfind(first.substr(0, 1), 0) == 0;
  // An empty text and <All> hold nothing back. No message is in use here, so <All in use> shows
  // none, and a lone ? matches none of the three.
  struct Case {
    std::string text;
    long shown;
  } cases[] = {{first.substr(0, 1) + "*", matching}, {"", 3}, {"<All>", 3}, {"<All in use>", 0}, {"?", 0}};
  for (const Case& c : cases) {
    view.filterComboBox().setText(c.text.c_str());
    const unsigned long index = view.filterComboBox().locateText(c.text.c_str(), false);
    if (index != HBaseComboBox::notFound)
      view.filterComboBox().select(index);
    else
      view.filterComboBox().deselectAll();
    // Set once more, because selecting or deselecting just before may have changed the text.
    view.filterComboBox().setText(c.text.c_str());
    view.filterMessageListContainer(&view.messageListContainer(), &view.filterComboBox(),
                                    &view.messageListFilterCounter());
    EXPECT_EQ(static_cast<long>(view.messageListContainer().shownObjectCount()), c.shown) << c.text;
    // The counter holds what the filter keeps back: with <All in use> 0 are shown and it reads 3.
    EXPECT_EQ(view.messageListFilterCounter().value(), 3 - c.shown) << c.text;
  }
  // A hidden entry is never shown and never counted.
  view.messageListSequence().front()->enableHidden();
  view.filterComboBox().select(0);
  view.filterMessageListContainer(&view.messageListContainer(), &view.filterComboBox(),
                                  &view.messageListFilterCounter());
  // One of three is hidden, so two are shown; the counter stays at 0 and not 1, since hiding is
  // not filtering.
  EXPECT_EQ(view.messageListContainer().shownObjectCount(), 2u);
  EXPECT_EQ(view.messageListFilterCounter().value(), 0);
}

TEST_F(FunctionViewEndToEnd, TheButtonsAndDefaultActionFollowTheWords) {
  // The two Retype cases differ only in the search: with it Authorize is added and the default
  // action falls from Retype to NoAction. In the second case Create is among the words, yet the
  // search shows no button for it.
  struct Case {
    std::vector<const char*> words;
    bool search;
    std::vector<std::string> buttons;
    std::uint8_t defaultAction;
    unsigned long decks;
    unsigned long text;
  } cases[] = {
      {{"Dispatch"}, false, {"D&ispatch"}, KytCFunctionView::Display, 1, 516},
      {{"Create", "Templates", "Display"}, true, {"&Display", "Print locall&y"}, KytCFunctionView::NoAction, 1, 515},
      {{"Retype", "CorrectInc"}, false, {"&Retype"}, KytCFunctionView::Retype, 1, 517},
      {{"Retype", "CorrectInc"}, true, {"&Retype", "&Authorize"}, KytCFunctionView::NoAction, 1, 515},
      {{"Create", "Display", "Edit", "Delete", "MoveTo"},
       false,
       {"&Create...", "&Display", "&Edit", "De&lete", "Print locall&y", "M&ove to..."},
       KytCFunctionView::Edit,
       2,
       529},
  };
  for (const Case& c : cases) {
    // A search case hands over one key and executeFind 1, and does not wait for a fill, because
    // the refused search never brings one.
    const KytAPIListOfKeySearchItems keys = c.search ? searchKeys() : KytAPIListOfKeySearchItems();
    // The buttons are settled at the first show, before the host's answer.
    KytCFunctionView& view = open(withWords(hostEntry("REPAIR"), c.words), keys, c.search ? 1 : 0, !c.search);
    EXPECT_EQ(shownButtons(view), c.buttons) << c.words.front();
    EXPECT_EQ(view.defaultUserAction(), c.defaultAction) << c.words.front();
    EXPECT_EQ(view.firstButtonCanvas().deckCount(), c.decks) << c.words.front();
    EXPECT_EQ(KytCFunctionView::defaultActionText(view.defaultUserAction()), c.text) << c.words.front();
    if (c.search)
      settleSearch(view);
    // open() builds the new controller before its assignment drops the old one; without this reset
    // two of them would exist for a moment.
    function_.reset();
  }
}

TEST_F(FunctionViewEndToEnd, TheButtonsAreEnabledByTheSelection) {
  KytCFunctionView& view =
      open(withWords(hostEntry("REPAIR"), {"Display", "Edit", "Retype", "Delete", "RoutePrint", "MoveTo"}));
  ASSERT_EQ(view.messageListContainer().objects().size(), 3u);
  auto enabled = [&](KytCFunctionView::Button b) { return view.actionButton(b).isEnabled(); };
  EXPECT_FALSE(enabled(KytCFunctionView::displayButton));
  EXPECT_FALSE(enabled(KytCFunctionView::deleteButton));
  std::vector<HCnrObj*> objects = view.messageListContainer().objects();
  view.messageListContainer().select(objects[0]);
  view.updatePushButtons();
  // The host's own words of REPAIR decide too: only what both allow is enabled.
  const KytAPIItemList& host = hostEntry("REPAIR").properties();
  // The window was opened with Display and Delete among its words, so the host's entry alone
  // decides the expected value.
  EXPECT_EQ(enabled(KytCFunctionView::displayButton), host.containsKey("Display"));
  EXPECT_EQ(enabled(KytCFunctionView::deleteButton), host.containsKey("Delete"));
  // With a second message selected as well, Display and Edit go off, because they take a single
  // message, while Delete stays as it was.
  view.messageListContainer().select(objects[1]);
  view.updatePushButtons();
  EXPECT_FALSE(enabled(KytCFunctionView::displayButton));
  EXPECT_FALSE(enabled(KytCFunctionView::editButton));
  EXPECT_EQ(enabled(KytCFunctionView::deleteButton), host.containsKey("Delete"));
}

TEST_F(FunctionViewEndToEnd, ExecuteFindDecidesWhetherTheKeysRestrictTheList) {
  const KytAPIListOfKeySearchItems keys = searchKeys();
  open(hostEntry("REPAIR"), keys, 0);
  // With executeFind 0 the keys are handed over, but the list is asked for without them.
  EXPECT_TRUE(function_->messageList()->keys().isEmpty());
  function_.reset();
  // The key now reaches the request and the host refuses its operator. A wait for the fill would
  // fail, so it is switched off, and settleSearch() clears the box that TearDown would otherwise
  // report.
  KytCFunctionView& search = open(hostEntry("REPAIR"), keys, 1, false);
  EXPECT_EQ(function_->messageList()->keys().numberOfElements(), 1u);
  settleSearch(search);
}

TEST_F(FunctionViewEndToEnd, ASearchOnAKeyFieldShowsTheFunctionAndKeyColumns) {
  const KytAPIFunctionListEntry& repair = hostEntry("REPAIR");
  ASSERT_FALSE(repair.keys().isEmpty());
  // Takes a key field the host itself defines, so the heading expected below is that field's own
  // text.
  const KytAPIKeyField& field = *repair.keys().begin();
  KytAPIListOfKeySearchItems keys;
  // The store knows this operator, unlike the GE of searchKeys(), so the search is filled and not
  // refused.
  keys.add(KytAPIKeySearch(field.id(), "", ">=", "", ""));
  KytCFunctionView& view = open(repair, keys, 1);
  EXPECT_TRUE(boxes_.texts.empty());
  std::vector<std::string> headings = desktest::shownHeadings(view);
  ASSERT_FALSE(headings.empty());
  EXPECT_EQ(headings.front(), "Function");
  EXPECT_NE(std::find(headings.begin(), headings.end(), field.info().std()), headings.end()) << field.info().std();
  EXPECT_TRUE(view.messageListContainer().isSplit());
  for (const KytCMessageListEntry* entry : view.messageListSequence())
    EXPECT_EQ(entry->functionId(), "REPAIR");
}

TEST_F(FunctionViewEndToEnd, ScrollingToTheLastMessageFetchesTheNextBlockAndKeepsTheSelection) {
  // 250 more messages in REPAIR, added through the host as the editor adds a new one.
  for (int m = 0; m < 250; ++m) {
    KytAPIMessageQueueing added(server_.get(), "REPAIR", "");
    added.enableNotification();
    added.setAuditInfo(KytAPIAuditInfo("KYTMAIN", "", "", ""));
    // getNew() is answered later: done() turns nonzero with the reply, and only then is the
    // message there to be read and filled in.
    added.getNew();
    ASSERT_TRUE(desktest::waitFor([&] { return added.done() != 0; }));
    KytAPIMessage message = added.message();
    message.setBody(HString((":20:BLOCK" + std::to_string(m) + "\n:23B:CRED\n:32A:261230EUR10,00").c_str()));
    message.setApplication("FIN").setCategory("CAT1").setType("MT103");
    added.setMessage(message);
    added.setFunctionId("REPAIR");
    added.addNew(NOROUTE);
    ASSERT_TRUE(desktest::waitFor([&] { return added.done() != 0; }));
  }
  KytCFunctionView& view = open(hostEntry("REPAIR"));
  KytCMessageListContainer& container = view.messageListContainer();
  // The host now holds 3 + 250 = 253 messages, of which the first block brings 100; caching says
  // that more are waiting.
  ASSERT_EQ(container.objects().size(), 100u);
  EXPECT_TRUE(container.isCaching());
  HCnrObj* selected = container.objects()[10];
  container.select(selected);
  const HString selectedId = static_cast<Cnr*>(selected)->messageId();
  const HString lastId = static_cast<Cnr*>(container.objects().back())->messageId();
  // Selection and cursor are set apart, index 10 and index 0, so that the key press has a way to
  // go and a change of the selection would show.
  container.setCursor(container.objects().front());
  // Ctrl+End moves the cursor to the last message without touching the selection.
  QTest::keyClick(container.treeView(), Qt::Key_End, Qt::ControlModifier);
  // The second block makes 200; 53 messages are still on the host, so caching is on at the end as
  // well.
  ASSERT_TRUE(desktest::waitFor([&] { return container.objects().size() == 200u && view.isEnabled(); }))
      << container.objects().size() << " " << view.statusText().text().std();
  const std::vector<HCnrObj*> objects = container.objects();
  // The new block is appended: the former last message keeps index 99. The cursor ends one entry
  // above it, on index 98.
  EXPECT_EQ(static_cast<Cnr*>(objects[99])->messageId(), lastId);
  EXPECT_EQ(container.cursoredObject(), objects[98]);
  const std::vector<HCnrObj*> now = container.selectedObjects();
  ASSERT_EQ(now.size(), 1u);
  EXPECT_EQ(static_cast<Cnr*>(now.front())->messageId(), selectedId);
  EXPECT_TRUE(container.isCaching());
}

TEST_F(FunctionViewEndToEnd, TheCountersEndAndTheStatusLineKeepsAResult) {
  KytCFunctionView& view = open(hostEntry("REPAIR"));
  // The calls are counted: two starts and one end leave 1, so the window stays disabled with the
  // wait pointer until the second end.
  view.indicateApiCriticalActive();
  view.indicateApiCriticalActive();
  view.indicateApiCriticalInactive();
  EXPECT_FALSE(view.isEnabled());
  EXPECT_TRUE(view.isWaitPointer());
  view.indicateApiCriticalInactive();
  EXPECT_TRUE(view.isEnabled());
  EXPECT_FALSE(view.isWaitPointer());
  // One end too many leaves the counters at 0 and not at -1, which would swallow the next start.
  view.indicateApiCriticalInactive();
  EXPECT_EQ(view.criticalActivity(), 0);
  EXPECT_EQ(view.normalActivity(), 0);
  // A result text stays over a refill; line ends become blanks.
  view.buildStatusLine(HString("The message was\nsent.\r"));
  EXPECT_EQ(view.statusText().text(), "The message was sent. ");
  view.buildStatusLine();
  EXPECT_EQ(view.statusText().text(), "The message was sent. ");
  // An empty text gives up the kept result; the next call without one builds the line from the
  // counts again.
  view.buildStatusLine(HString());
  view.buildStatusLine();
  EXPECT_NE(view.statusText().text().std().find("KYT1501I"), std::string::npos);
}

TEST_F(FunctionViewEndToEnd, UpdatingTheCountBeforeAnInitiateChangesNothing) {
  KytAPIListOfFunctionEntries functions;
  functions.add(hostEntry("REPAIR"));
  // initializePart() is not called, so the controller has neither window nor list; updating the
  // count has to cope with that and must not make a list on its own.
  KytCFunction function(server_.get(), nullptr, functions, user_.get(), nullptr, nullptr, nullptr, nullptr, 0);
  EXPECT_EQ(function.functionView(), nullptr);
  function.updateNumberOfMessages();
  EXPECT_EQ(function.messageList(), nullptr);
}

TEST_F(FunctionViewEndToEnd, AnErrorForAMessageNamesItAndEndsTheActivity) {
  KytCFunctionView& view = open(hostEntry("REPAIR"));
  ASSERT_FALSE(view.messageListContainer().objects().empty());
  HCnrObj* object = view.messageListContainer().objects().front();
  const std::string info = view.messageListSequence().front()->messageInfo1().std();
  // Raised so that the error has an activity to end; the test itself never calls the matching
  // inactive.
  view.indicateApiCriticalActive();
  function_->handleExceptionOccurred(HException("The store is busy.", 0, HException::recoverable), object);
  ASSERT_TRUE(desktest::waitFor([&] { return !boxes_.texts.empty(); }));
  EXPECT_NE(boxes_.texts.front().find("KYT1239E"), std::string::npos) << boxes_.texts.front();
  EXPECT_NE(boxes_.texts.front().find(info), std::string::npos) << boxes_.texts.front();
  EXPECT_NE(boxes_.texts.front().find("The store is busy."), std::string::npos) << boxes_.texts.front();
  EXPECT_EQ(view.criticalActivity(), 0);
  EXPECT_TRUE(view.isEnabled());
  // Emptied so that the next wait does not end on the old box, and so that TearDown finds none.
  boxes_.texts.clear();
  // Without an object the error is shown by itself.
  function_->handleExceptionOccurred(HException("The store is busy.", 0, HException::recoverable), nullptr);
  ASSERT_TRUE(desktest::waitFor([&] { return !boxes_.texts.empty(); }));
  EXPECT_EQ(boxes_.texts.front().find("KYT1239E"), std::string::npos) << boxes_.texts.front();
  EXPECT_NE(view.statusText().text().std().find("The store is busy."), std::string::npos);
  boxes_.texts.clear();
}

// A window on a list the host never opened, made without its ready event.
TEST_F(FunctionViewEndToEnd, AListThatIsNotInitiatedNeitherHangsNorDisablesTheWindow) {
  // The list is on the stack and the window uses it, so the window has to be gone before this test
  // returns; the last wait sees to that.
  KytAPIMessageList list(server_.get());
  list.enableNotification();
  id_.setText("REPAIR");
  auto* view = new KytCFunctionView(server_.get(), nullptr, &list, user_.get(), nullptr, &id_, nullptr, 13000,
                                    HWindowSystem::desktopWindow(), nullptr);
  HWindow::Guard window = view->guard();
  // The initiated event arrives for a list that is not initiated, without an error.
  view->indicateApiCriticalActive();
  // Called by hand, as no host answers: it ends the activity raised above and builds the status
  // line with zero counts.
  view->handleInitiatedMessageList();
  EXPECT_EQ(view->criticalActivity(), 0);
  EXPECT_EQ(view->normalActivity(), 0);
  EXPECT_TRUE(view->isEnabled());
  const std::string status = view->statusText().text().std();
  EXPECT_NE(status.find("KYT1501I"), std::string::npos) << status;
  EXPECT_NE(status.find(": 0 on the host, 0 fetched, 0 of them shown"), std::string::npos) << status;
  // Nothing to fetch: no request and no activity.
  view->retrieveMessageList();
  EXPECT_EQ(view->criticalActivity(), 0);
  // Releasing it sends nothing and closes the window (closing, as the close handlers leave it).
  view->enableClosing(1);
  view->releaseMessageList();
  EXPECT_TRUE(desktest::waitFor([&] { return window.get() == nullptr; }));
  EXPECT_EQ(list.initiated(), 0);
}

} // namespace
