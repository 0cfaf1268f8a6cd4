// What the function window's own tests share: a host message list that answers at once with
// the messages a case gives, a user whose functions the case gives, the profiles, a window made
// as the controller's factory makes it, and message boxes answered as the case asks.
#pragma once

#include "FunctionListFixture.h"

#include <kytdesk/KytCFunctionView.h>
#include <kytdesk/KytCFunctionViewHandlers.h>

#include <kytsvc/KytCConnections.h>
#include <testkit/AnsweredMessageList.h>
#include <kytsvc/KytCProfile.h>

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QTreeView>

#include <kytcore/KytAPIException.h>
#include <kytcore/KytAPIKeyField.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace desktest {

// Answers its requests on the next turn of the event loop, as the host's replies arrive.
class StandInMessageList : public testkit::AnsweredMessageList {
public:
  int initiated() override {
    if (commFailures > 0) {
      --commFailures;
      throw KytAPICommError("The line to the host is broken.", 1203, HException::unrecoverable, 0, 0, 0, 0);
    }
    if (readFailures > 0) {
      --readFailures;
      throw KytAPIMsgListError("The host refused the message list.", KytAPIMsgListError::InitRCErr,
                               HException::unrecoverable, failureRC, "refused");
    }
    return iInitiated;
  }
  KytAPIMessageList& initiate() override {
    log.push_back("initiate");
    later([this] {
      takeAnswer(hostMessages, headers);
      putInitiated(1);
    });
    return *this;
  }
  KytAPIMessageList& retrieve() override { return *this; }
  KytAPIMessageList& release() override {
    log.push_back("release");
    if (holdRelease)
      return *this;
    later([this] { answerRelease(); });
    return *this;
  }
  void answerRelease() {
    iMessages = KytAPIListOfMessageEntries();
    putInitiated(0);
  }

  KytAPIListOfMessageEntries hostMessages;
  HString headers[5] = {"Type", "Reference"};
  // The next reads of the state fail as a refused initiate with this return code.
  int readFailures = 0;
  long failureRC = 28;
  // The next reads of the state fail as a broken connection.
  int commFailures = 0;
  std::vector<std::string> log;
  bool holdRelease = false;
  // Answers within the request itself, as a list the client holds already would.
  bool atOnce = false;

private:
  void later(std::function<void()> fn) {
    if (atOnce)
      fn();
    else
      QTimer::singleShot(0, QCoreApplication::instance(), std::move(fn));
  }
};

// The headings of the columns shown, from the function column on.
inline std::vector<std::string> shownHeadings(KytCFunctionView& view) {
  std::vector<std::string> headings;
  const HCnrCtl& container = view.messageListContainer();
  for (std::size_t c = KytCFunctionViewContainerMessageListCnrObj::functionColumn; c < container.numberOfColumns(); ++c)
    if (container.column(c).isShown())
      headings.push_back(container.column(c).heading().std());
  return headings;
}

class FunctionViewTest : public DeskTest {
protected:
  void SetUp() override {
    DeskTest::SetUp();
    user_.enableNotification();
    user_.setId("SAMPLE");
    list_.enableNotification();
    profile_.enableNotification();
    pff_ = profile_.getProfileForFunction("REPAIR");
    pff_->enableNotification();
    id_.setText("REPAIR");
    description_.setText("Repair queue");
  }
  void TearDown() override {
    if (auto* frame = static_cast<KytCFunctionView*>(window_.get())) {
      frame->enableClosing(1);
      frame->close();
    }
    waitFor([this] { return window_.get() == nullptr; });
    testkit::processPending();
    DeskTest::TearDown();
  }

  // The user's functions: REPAIR with the words given.
  void words(const std::vector<const char*>& properties, const KytAPIListOfKeyFields& keys = {}) {
    KytAPIItemList items;
    for (const char* word : properties)
      items.add(HString(word));
    functions_ = KytAPIListOfFunctionEntries();
    functions_.add(KytAPIFunctionListEntry("REPAIR", 0, "Repair queue", "", items, keys, KytAPIItemList()));
    user_.answer(functions_);
  }
  // count messages on the host; those named last worked on by the user, in a function that
  // forbids it, allow no sequential operation.
  void messages(std::size_t count) {
    for (std::size_t m = 1; m <= count; ++m) {
      KytAPIMessageListEntry entry("REPAIR", HString(("MSG" + std::to_string(m)).c_str()));
      entry.setMessageInfo1(HString(("103 REF" + std::to_string(m)).c_str()));
      if (lastUsers_.count(m))
        entry.setLastUser("sample");
      list_.hostMessages.add(entry);
    }
  }
  // The window made as the function's factory makes it, filled.
  KytCFunctionView& open(bool waitForFill = true) {
    auto* view = new KytCFunctionView(&server_, &profile_, &list_, &user_, nullptr, &id_, pff_, 13000,
                                      HWindowSystem::desktopWindow(), nullptr);
    window_ = view->guard();
    view->setFunctionList(functions_);
    view->setFunctionDescription(&description_);
    view->setHelpId(1700);
    view->enableNotification();
    view->initializePart();
    if (waitForFill) {
      EXPECT_TRUE(waitFor([&] { return view->isVisible() && view->criticalActivity() == 0 && view->isEnabled(); }));
    }
    return *view;
  }
  std::vector<HCnrObj*> objects(KytCFunctionView& view) { return view.messageListContainer().objects(); }
  // The pulled-down menu shown and what it holds then: item ids less the view's, and enabled.
  struct Shown {
    std::vector<unsigned long> items;
    std::vector<unsigned long> disabled;
  };
  Shown pullDown(KytCFunctionView& view, unsigned long menuOffset) {
    HSubmenu* submenu = view.menuBar().submenu(view.id() + menuOffset);
    Shown shown;
    submenu->qmenu()->popup(QPoint(20, 20));
    EXPECT_TRUE(waitFor([&] { return submenu->qmenu()->isVisible(); }));
    for (const HMenuItem& item : submenu->items()) {
      if (item.isSeparator())
        continue;
      const unsigned long offset = item.id() - view.id();
      shown.items.push_back(offset);
      if (!item.isEnabled())
        shown.disabled.push_back(offset);
    }
    submenu->qmenu()->hide();
    EXPECT_TRUE(waitFor([&] { return !submenu->isShowing(); }));
    return shown;
  }
  // The pop-up asked for on the object (the background when null): the item offsets it holds.
  std::vector<unsigned long> popUp(KytCFunctionView& view, HCnrObj* object) {
    KytCMessageListContainer& container = view.messageListContainer();
    HPoint at(5, 400);
    if (object) {
      container.scrollToObject(object);
      const QRect rect = container.treeView()->visualRect(
          container.treeView()->model()->index(static_cast<int>(rowOf(view, object)), 0));
      at = HPoint(rect.center().x(), rect.center().y());
    }
    container.requestPopUp(at);
    std::vector<unsigned long> offsets;
    for (const HMenuItem& item : view.popUpMenu().items())
      offsets.push_back(item.id() - view.id());
    if (view.popUpMenu().isShowing())
      view.popUpMenu().qmenu()->hide();
    return offsets;
  }
  static std::size_t rowOf(KytCFunctionView& view, HCnrObj* object) {
    std::size_t row = 0;
    for (HCnrObj* o : view.messageListContainer().objects()) {
      if (o == object)
        return row;
      if (!o->isHidden())
        ++row;
    }
    return row;
  }

  StandInServer server_;
  StandInUser user_{&server_};
  StandInMessageList list_;
  KytCProfile profile_{nullptr, nullptr};
  KytCProfileForFunction* pff_ = nullptr;
  HKzStringPart id_;
  HKzStringPart description_;
  KytAPIListOfFunctionEntries functions_;
  std::set<std::size_t> lastUsers_;
  HWindow::Guard window_;
  BoxAnswerer boxes_;
};

} // namespace desktest
