// The function window's connections: the ready order, the refresh and sort chains, and the
// bindings to the profile and the function's settings in both directions.
#include "FunctionViewFixture.h"

namespace {

using desktest::FunctionViewTest;
using desktest::waitFor;
using View = KytCFunctionView;

class FunctionViewConnections : public FunctionViewTest {
protected:
  // An item's id is the window's id plus the offset, the same sum the tests pass to chooseItem().
  bool checked(View& view, unsigned long offset) { return view.menuBar().menuItem(view.id() + offset).isChecked(); }
};

// Notes what the ready event runs, in order.
class RecordingView : public View {
public:
  using View::View;
  // Each override writes its entry before it calls the base, so the log holds the order in which
  // the steps start; a step started from within another follows its caller.
  View& show(bool on = true) override {
    log.push_back(on ? "show" : "hide");
    View::show(on);
    return *this;
  }
  // The extension state is read before the base runs, so "yes" means that an earlier step had
  // already attached the activity indicator.
  View& initiateMessageList() override {
    log.push_back(std::string("initiate, extension ") + (isExtension(&activityIndicatorControl()) ? "yes" : "no"));
    return View::initiateMessageList();
  }
  View& initializeView() override {
    log.push_back(std::string("initializeView, extension ") +
                  (isExtension(&activityIndicatorControl()) ? "yes" : "no"));
    return View::initializeView();
  }
  std::vector<std::string> log;
};

TEST_F(FunctionViewConnections, TheReadyEventRunsInItsOrder) {
  words({"Display"});
  messages(1);
  // Built by hand in place of open(), because the log needs the derived class. The observer has to
  // be in place before initializePart(), which runs the ready event.
  auto* view = new RecordingView(&server_, &profile_, &list_, &user_, nullptr, &id_, pff_, 13000,
                                 HWindowSystem::desktopWindow(), nullptr);
  window_ = view->guard();
  view->setFunctionList(functions_);
  view->enableNotification();
  struct FirstShow : HObserver {
    std::vector<std::string>* log;
    HObserver& dispatchNotificationEvent(const HNotificationEvent& event) override {
      if (event.notificationId() == HKzDataTypePart::valueId)
        log->push_back("first show");
      return *this;
    }
  } firstShow;
  firstShow.log = &view->log;
  view->firstShowFlag().addObserver(firstShow);
  view->initializePart();
  view->firstShowFlag().removeObserver(firstShow);
  // Pins the total, so a connection added to or dropped from the view needs this number changed
  // with it.
  EXPECT_EQ(view->connections().numberOfConnections(), 127u);
  ASSERT_GE(view->log.size(), 4u);
  EXPECT_EQ(view->log[0], "hide");
  EXPECT_EQ(view->log[1], "initiate, extension no");
  EXPECT_EQ(view->log[2], "initializeView, extension yes");
  EXPECT_EQ(view->log[3], "show");
  // Looked up from the back, because further entries may stand between the show and this event.
  EXPECT_EQ(view->log.back(), "first show");
  EXPECT_FALSE(view->refreshFlag().value());
  EXPECT_TRUE(waitFor([&] { return view->messageListSequence().size() == 1 && view->isEnabled(); }));
}

TEST_F(FunctionViewConnections, AStoredAscendingOrderMarksItsItemWithoutARefreshAndDescendingRefreshes) {
  words({"Display"});
  messages(2);
  // Set before the view exists, so the order arrives with the first copy from the settings and not
  // as a change.
  pff_->enableSortAscending(true);
  View& view = open();
  EXPECT_TRUE(view.sortAscendingFlag().value());
  EXPECT_TRUE(checked(view, View::ascendingItem));
  EXPECT_FALSE(checked(view, View::descendingItem));
  // A single initiate proves that taking over the stored order asked for no second fill.
  EXPECT_EQ(list_.log, std::vector<std::string>{"initiate"});
  EXPECT_EQ(list_.mode(), FIRST);
  view.menuBar().chooseItem(view.id() + View::descendingItem);
  EXPECT_FALSE(checked(view, View::ascendingItem));
  EXPECT_TRUE(checked(view, View::descendingItem));
  EXPECT_FALSE(pff_->isSortAscending());
  // One entry from the opening plus release and initiate from the refresh make three.
  ASSERT_TRUE(waitFor([&] { return list_.log.size() == 3 && view.isEnabled(); }));
  EXPECT_EQ(list_.log, (std::vector<std::string>{"initiate", "release", "initiate"}));
  EXPECT_EQ(list_.mode(), LAST);
  EXPECT_FALSE(view.refreshFlag().value());
  EXPECT_EQ(view.messageListSequence().size(), 2u);
}

TEST_F(FunctionViewConnections, RefreshReleasesBeforeItFiltersAndF5IsTheSameCommand) {
  words({"Display"});
  messages(2);
  View& view = open();
  // A pattern that no message matches: the filter counts both while they are there.
  view.filterComboBox().setText("X*");
  // Called directly: neither of the two messages matches the pattern, so the counter of entries
  // held back is 2.
  view.filterMessageListContainer(&view.messageListContainer(), &view.filterComboBox(),
                                  &view.messageListFilterCounter());
  ASSERT_EQ(view.messageListFilterCounter().value(), 2);
  // Holding the answer back freezes the refresh between its release and its new initiate, where
  // the emptied list can be observed.
  list_.holdRelease = true;
  view.menuBar().chooseItem(view.id() + View::refreshItem);
  EXPECT_EQ(list_.log.back(), "release");
  // The list was emptied before the filter ran.
  EXPECT_EQ(view.messageListFilterCounter().value(), 0);
  list_.answerRelease();
  ASSERT_TRUE(waitFor([&] { return list_.log.size() == 3 && view.isEnabled(); }));
  // F5 asks the same.
  list_.holdRelease = false;
  // The log grows from three entries to five, so index 3 is the release that this key press
  // caused.
  QTest::keyClick(view.messageListContainer().treeView(), Qt::Key_F5);
  ASSERT_TRUE(waitFor([&] { return list_.log.size() == 5 && view.isEnabled(); }));
  EXPECT_EQ(list_.log[3], "release");
  // A refresh sends the same release as a close, yet the window has to outlive it.
  EXPECT_NE(window_.get(), nullptr);
}

TEST_F(FunctionViewConnections, AStoredRectangleIsTakenWithoutBeingWrittenBack) {
  words({"Display"});
  const HRectangle stored(HPoint(200, 150), HSize(1300, 700));
  // Stored before the observer is added, so this write by the test itself is not counted.
  pff_->setFvPos(stored);
  int writes = 0;
  struct Writes : HObserver {
    int* count;
    HObserver& dispatchNotificationEvent(const HNotificationEvent& event) override {
      if (event.notificationId() == KytCProfileForFunction::fvPosId)
        ++*count;
      return *this;
    }
  } observer;
  observer.count = &writes;
  pff_->addObserver(observer);
  // Taken by the first copy of the binding, which reaches nothing that would store it again.
  View& view = open(false);
  EXPECT_EQ(view.rect().topLeft(), stored.topLeft());
  EXPECT_EQ(view.rect().height(), stored.height());
  EXPECT_EQ(writes, 0);
  ASSERT_TRUE(waitFor([&] { return view.isVisible() && view.isEnabled(); }));
  // A later change of the size is kept.
  view.sizeTo(HSize(1400, 760));
  // Waited for, as the new size may reach the settings only after further events are processed.
  EXPECT_TRUE(waitFor([&] { return pff_->fvPos().height() == 760; }));
  pff_->removeObserver(observer);
}

TEST_F(FunctionViewConnections, TheFilterTextAndTheStatusFontFollowTheProfilesBothWays) {
  words({"Display"});
  pff_->setFilterText("R*");
  View& view = open();
  EXPECT_EQ(view.filterComboBox().text(), "R*");
  view.filterComboBox().setText("<All>");
  EXPECT_EQ(pff_->filterText(), "<All>");
  const HFont big("Monospace", 14);
  profile_.setStatusFont(big);
  EXPECT_TRUE(KytCProfile::isFontEqual(view.statusText().font(), big));
  EXPECT_TRUE(KytCProfile::isFontEqual(view.infoAreaControl().font(), big));
  const HFont small("Monospace", 8);
  // The other direction: a font set on one control changes the profile and the other control too.
  view.statusText().setFont(small);
  EXPECT_TRUE(KytCProfile::isFontEqual(profile_.statusFont(), small));
  EXPECT_TRUE(KytCProfile::isFontEqual(view.infoAreaControl().font(), small));
}

} // namespace
