// The settings notebook offscreen: its window and pages, the controls bound to the working
// copy, OK with its checks, Cancel, the font buttons and the printer page.
#include "ModalAnswers.h"
#include "ProfileFixture.h"

#include <kytsvc/KytCProfileView.h>

#include <haldenui/HButtons.h>
#include <haldenui/HEntryField.h>
#include <haldenui/HHelpWindow.h>
#include <haldenui/HListControls.h>
#include <haldenui/HResourceId.h>

#include <kytcore/KytAPILog.h>
#include <kytcore/KytAPITrace.h>

#include <testkit/RecordingObserver.h>
#include <testkit/RecordingSpooler.h>
#include <testkit/WindowTest.h>

#include <QDialog>
#include <QTest>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using V = KytCProfileView;

// A caller's profile without its connections, so that the notebook is made here and shown
// without a modal loop; the printer page asks a recording spooler.
class ProfileViewTest : public ProfileTest {
protected:
  ProfileViewTest() : caller(&owner, &localMode) {
    caller.enableNotification();
    V::setPrintSpooler(&spooler);
    KytAPILog::setClientApiDir("");
    KytAPILog::setClientLogFile("");
  }
  ~ProfileViewTest() override {
    if (guard.get()) delete view;
    testkit::processPending();
    V::setPrintSpooler(nullptr);
    KytAPILog::setClientApiDir("");
    KytAPILog::setClientLogFile("");
  }
  V& open() {
    view = caller.viewFactory().create();
    guard = view->guard();
    view->show();
    return *view;
  }
  bool isOpen() const { return guard.get() != nullptr; }
  template <class T> T& control(unsigned long offset) { return view->control<T>(offset); }
  void click(unsigned long offset) { control<HButton>(offset).click(); }
  // Runs the action with the answers to the modal windows it brings up.
  std::vector<std::string> answering(std::vector<ModalAnswers::Answer> answers, const std::function<void()>& action) {
    ModalAnswers modal(std::move(answers));
    action();
    testkit::processPending();
    return modal.seen();
  }

  testkit::RecordingSpooler spooler;
  KytCProfile caller;
  V* view = nullptr;
  HWindow::Guard guard;
};

} // namespace

TEST_F(ProfileViewTest, OpensWithItsPagesControlsAndHelp) {
  V& v = open();
  EXPECT_EQ(v.id(), 12100u);
  EXPECT_EQ(v.helpId(), 800u);
  EXPECT_EQ(v.title(), HResourceId(650).string());
  EXPECT_TRUE(v.hasHelpWindow());
  HNotebook& book = v.notebook();
  ASSERT_EQ(book.numberOfPages(), 9u);
  for (int page = 0; page < V::pageCount; ++page) {
    SCOPED_TRACE(page);
    const bool tabbed = page != V::interactionPage && page != V::fieldsDisplayPage;
    EXPECT_EQ(book.hasMajorTab(v.pageId(static_cast<V::Page>(page))), tabbed);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(book.userData(v.pageId(static_cast<V::Page>(page)))), 800u);
  }
  EXPECT_EQ(book.statusText(v.pageId(V::interactionPage)), HResourceId(742).string());
  EXPECT_EQ(book.statusText(v.pageId(V::fieldsDisplayPage)), HResourceId(758).string());
  // Pages 7 and 8 follow page 6 by the page buttons.
  ASSERT_TRUE(book.turnToPage(v.pageId(V::processingPage)));
  ASSERT_TRUE(book.nextPage());
  EXPECT_EQ(book.topPage(), v.pageId(V::interactionPage));
  ASSERT_TRUE(book.nextPage());
  EXPECT_EQ(book.topPage(), v.pageId(V::fieldsDisplayPage));

  // Every control by its window id.
  for (unsigned long offset = 1; offset <= 171; ++offset) {
    SCOPED_TRACE(offset);
    EXPECT_NE(testkit::findControl(v.widget(), 12100 + offset), nullptr);
  }
  EXPECT_EQ(v.control(V::fontsPageCanvas)->helpId(), 804u);
  EXPECT_EQ(v.control(V::tracePageCanvas)->helpId(), 808u);
  EXPECT_EQ(v.control(V::oKPushButton)->helpId(), 806u);
  EXPECT_EQ(v.control(V::cancelPushButton)->helpId(), 803u);
  EXPECT_EQ(v.control(V::saveSettingsCheckBox)->helpId(), 807u);
  EXPECT_EQ(v.control(V::titleGroupBox)->helpId(), 809u);
  EXPECT_EQ(control<HEntryField>(V::traceFileEntryField).limit(), 255u);
  EXPECT_EQ(control<HEntryField>(V::standardFontEntryField).limit(), 12u);
  EXPECT_TRUE(control<HPushButton>(V::oKPushButton).isDefault());
  EXPECT_EQ(control<HButton>(V::oKPushButton).text(), "&OK");
}

TEST_F(ProfileViewTest, LocalModeDisablesTheTitleBoxesAndTheShortFlyOverBoxIsAlwaysDisabled) {
  for (bool local : {false, true}) {
    SCOPED_TRACE(local);
    localMode.setValue(local);
    V& v = open();
    EXPECT_EQ(v.control(V::showTitleServerCheckBox)->isEnabled(), !local);
    EXPECT_EQ(v.control(V::showTitleUseridCheckBox)->isEnabled(), !local);
    EXPECT_FALSE(v.control(V::showFlyoverShortCheckBox)->isEnabled());
    delete view;
  }
}

TEST_F(ProfileViewTest, TheControlsShowTheCallersProfileAndChangeOnlyTheWorkingCopy) {
  caller.enableShowTitleUserid(0).enableConfirmOnOKLeave(1).enableDisplayCollapsedTmpEdit(1);
  caller.setTraceFile("/tmp/client.log");
  V& v = open();
  EXPECT_FALSE(control<HCheckBox>(V::showTitleUseridCheckBox).isSelected());
  EXPECT_TRUE(control<HCheckBox>(V::confirmOnOKLeaveCheckBox).isSelected());
  EXPECT_TRUE(control<HCheckBox>(V::fieldsDisplayFirstCanvas + 31).isSelected());
  EXPECT_EQ(control<HEntryField>(V::traceFileEntryField).text(), "/tmp/client.log");

  testkit::RecordingObserver events;
  v.addObserver(events);
  click(V::showTitleUseridCheckBox);
  v.removeObserver(events);
  EXPECT_EQ(std::count(events.ids.begin(), events.ids.end(), std::string(V::showUserId)), 1);
  EXPECT_EQ(v.workingProfile().isShowTitleUserid(), 1);
  EXPECT_EQ(caller.isShowTitleUserid(), 0) << "only OK copies back";
  click(V::oKPushButton);
  testkit::processPending();
  EXPECT_FALSE(isOpen());
  EXPECT_EQ(caller.isShowTitleUserid(), 1);
}
