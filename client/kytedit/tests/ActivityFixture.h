// What the tests of the activity and selection windows share: a server on the fake transport
// whose replies can be held back until the test lets them go, host completions raised on the
// window thread as the desktop has them, and an owner frame at (100, 100) to (500, 300).
#pragma once

#include <kytedit/KytEditMessageWindows.h>
#include <kytedit/KytMWMessageProcessingController.h>
#include <kytedit/KytMuxActivityWindow.h>

#include <kytconn/KytAPIExecuteNotifier.h>

#include <haldenui/HFrameWindow.h>
#include <haldenui/HWindowSystem.h>

#include <kytconn/KytAPIUser.h>
#include <testkit/CommFixture.h>
#include <testkit/CompiledRules.h>
#include <testkit/EndedAnchorList.h>
#include <testkit/ProcessingTables.h>
#include <testkit/WindowTest.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <initializer_list>
#include <string>
#include <vector>
#include <functional>
#include <memory>
#include <mutex>

namespace kytedit_test {

// Replies wait at the gate while it is closed (at most five seconds, so that a failing case
// cannot hang the program).
class ReplyGate {
public:
  void close() {
    std::lock_guard<std::mutex> lock(mutex_);
    open_ = false;
  }
  void open() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      open_ = true;
    }
    changed_.notify_all();
  }
  void pass() {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait_for(lock, std::chrono::seconds(5), [this] { return open_; });
  }

private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool open_ = true;
};

// Runs action on the first modal window that is not an activity window (those come and go by
// themselves while a request runs); a failure when none comes within five seconds.
inline void whenModalBox(std::function<void(QWidget*)> action) {
  auto* timer = new QTimer(QCoreApplication::instance());
  auto clock = std::make_shared<QElapsedTimer>();
  clock->start();
  QObject::connect(timer, &QTimer::timeout, timer, [timer, action, clock] {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && modal->isVisible() && !dynamic_cast<KytMuxActivityWindow*>(HWindow::windowFor(modal))) {
      timer->stop();
      timer->deleteLater();
      action(modal);
      return;
    }
    if (clock->elapsed() > 5000) {
      ADD_FAILURE() << "no modal window came within 5000 ms";
      timer->stop();
      timer->deleteLater();
    }
  });
  timer->start(10);
}

// Host completions raised on their host objects by a queued call on the window thread, as the
// desktop's notify function has them.
inline void installWindowThreadNotification() {
  KytAPIExecuteNotifier::setNotifyFn([](const char* identifier, HStandardNotifier* object) {
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [identifier, object] { KytAPIExecuteNotifier::notifyObserver(identifier, object); },
        Qt::QueuedConnection);
  });
}

// The processing object the editor makes over a server, on the sample rules.
class EditorsProcessing {
public:
  explicit EditorsProcessing(KytAPIServer* server)
      : rules_(testkit::processingSampleTables(), testkit::processingTestTables()), user_(server) {
    EXPECT_EQ(rules_.error(), "");
    controller_.createMessageProcessingAPI(rules_.storage(), server, &user_, &anchors_);
  }
  KytAPIMessageProcessing& processing() { return *controller_.messageProcessingAPI(); }

private:
  testkit::CompiledRules rules_;
  KytAPIUser user_;
  testkit::EndedAnchorList anchors_;
  KytMWMessageProcessingController controller_;
};

class WindowedHostTest : public kytconn_test::AttachedServerTest {
protected:
  void SetUp() override {
    kytedit_test::installWindowThreadNotification();
    fake_.script = [this](SPPA* sppa, DBD* dbd, EI_A*) -> uint32_t {
      sppa->server_sys_type = static_cast<uint8_t>('N');
      if (dbd == nullptr) return 0;
      const std::string request(dbd->data, dbd->data_length);
      gate_.pass();
      std::lock_guard<std::mutex> lock(replyMutex_);
      std::string reply = fake_.reply;
      if (request.rfind("EXECUTEUSEREXIT", 0) == 0) {
        exitRequests_.push_back(request);
        if (!exitOutputs_.empty()) {
          reply = exitReturnCode_ + " " + quoted(exitOutputs_.front());
          exitOutputs_.pop_front();
        }
      }
      kytconn_test::FakeTransport::setReply(*dbd, reply);
      return 0;
    };
    AttachedServerTest::SetUp();
    owner_ = std::make_unique<HFrameWindow>(100, HWindowSystem::desktopWindow(), nullptr,
                                            HRectangle(HPoint(100, 100), HPoint(500, 300)));
    owner_->setDestroyOnClose(false);
    owner_->show();
  }
  void TearDown() override {
    gate_.open();
    owner_.reset();
    testkit::processPending();
    AttachedServerTest::TearDown();
  }
  // The output texts of the next user exits, and the host's return code for them.
  void answerExits(std::initializer_list<std::string> outputs, const std::string& returnCode = "0") {
    std::lock_guard<std::mutex> lock(replyMutex_);
    exitOutputs_.assign(outputs.begin(), outputs.end());
    exitReturnCode_ = returnCode;
  }
  std::vector<std::string> exitRequests() {
    std::lock_guard<std::mutex> lock(replyMutex_);
    return exitRequests_;
  }
  static std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out + "\"";
  }
  void setReply(const std::string& reply) {
    std::lock_guard<std::mutex> lock(replyMutex_);
    fake_.reply = reply;
  }

  ReplyGate gate_;
  std::mutex replyMutex_;
  std::deque<std::string> exitOutputs_;
  std::string exitReturnCode_ = "0";
  std::vector<std::string> exitRequests_;
  std::unique_ptr<HFrameWindow> owner_;
};

} // namespace kytedit_test
