// A sample installation's message (MT 103 unless the test names another) read through the
// processing object from network text and shown by the body's data tree in a frame's view port
// through the real root screen.
#pragma once

#include "ScreenWindows.h"

#include <kytscreen/DScreenBoxes.h>
#include <kytscreen/DScreenMessageRoot.h>

#include <kytdata/DMessage.h>
#include <kytdata/DMessageView.h>
#include <kytdata/KytMAPI.h>
#include <kytdefs/KytMWMessageProcessingNotification.h>

#include <kytproc/KytAPIMPUserExitAnchorList.h>
#include <kytproc/KytAPIMessageProcessing.h>

#include <kytconn/KytAPIServer.h>
#include <kytconn/KytAPIUser.h>
#include <kytprim/Environment.h>

#include <haldenui/HCanvas.h>
#include <haldenui/HFont.h>
#include <haldenui/HFrameWindow.h>
#include <haldenui/HWindowSystem.h>

#include <testkit/RecordingObserver.h>
#include <testkit/WindowTest.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace sampletest {

inline std::string buildDirectory() {
  // Falls back to the current directory when the variable is unset. The callers append paths that
  // begin with "/share", so the value needs no trailing slash.
  const char* build = std::getenv("KYT_TEST_BUILD_DIR");
  return build ? build : ".";
}

class SampleMessageTest : public ::testing::Test {
protected:
  // Runs after TearDown, and also when SetUp stopped early. The body runs before the members are
  // destroyed, so the environment is emptied while storage_ and processing_ still exist.
  ~SampleMessageTest() override { SEnvironment().clear(); }
  // The order is fixed: working storage, then the processing object built on it, then the body
  // mapped from text, then the view built from the body's tree. A failed ASSERT returns from this
  // function only; gtest then skips the test body but still calls TearDown.
  void SetUp() override {
    screens_ =
        ScreenMessageMaker{&setScreenFont, [](const ScreenMessageSetup& setup) -> DScreenMessage* {
                             return new DScreenMessageRoot(setup);
                           }, answering()};
    HString error;
    ASSERT_EQ(KytMAPI::initializeWorkingStorage(
                  storage_.data(), long(storage_.size()),
                  HString(buildDirectory() + "/share/kyt/sample/TABLES"), "", "VOVIVIDU.QXB", error),
              1)
        << error;
    // Binary mode keeps the CR LF line ends that the network text needs. A file that cannot be
    // opened yields an empty text, which the assertion below catches.
    std::ifstream in(buildDirectory() + "/share/kyt/sample/messages/" + messageFile(),
                     std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    ASSERT_FALSE(text.str().empty());
    processing_ =
        std::make_unique<KytAPIMessageProcessing>(storage_.data(), server(), &user_, &anchors_);
    ASSERT_EQ(processing_->mapMessagePartFromNet("KytMPBody", "", HString(text.str()), error,
                                                 nullptr),
              1)
        << error;
    body = processing_->messagePartData("KytMPBody");
    ASSERT_NE(body, nullptr);
    tree = body->messageData();
    ASSERT_NE(tree, nullptr);

    tree->buildView(screens_, frame.get(), port.get(), ids, &notification, nullptr, "", 2, &font,
                    nullptr, 0, 1);
    root = dynamic_cast<DScreenMessageRoot*>(tree->screenMessage());
    ASSERT_NE(root, nullptr);
  }
  void TearDown() override {
    // The tree is null when SetUp stopped before reaching it. The view goes first, while the frame
    // and view port it was built in are still open.
    if (tree) tree->deleteView();
    windows_.close();
  }

  // The sample message shown.
  virtual std::string messageFile() const { return "MT103.fin"; }
  // The server of the processing object: one that is not attached.
  virtual KytAPIServer* server() { return &server_; }

  // The roots' boxes go to answer; a box without one fails the test.
  ScreenBoxAnswerer answering() {
    // The lambda looks at answer when a box comes up, not when the maker is built, so a test can
    // set or change it after SetUp.
    return [this](const HString& text, bool warning) {
      if (answer) return answer(text, warning);
      ADD_FAILURE() << "a box nobody answers: " << text.std();
      return 0;
    };
  }

  ScreenBoxAnswerer answer;
  ScreenMessageMaker screens_{};
  // 8 MiB (1 << 23 bytes). It is declared before processing_, which works on this memory, so it is
  // destroyed after it; the same holds for server_, user_ and anchors_.
  std::vector<char> storage_ = std::vector<char>(std::size_t(1) << 23);
  KytAPIServer server_{"", ""};
  KytAPIUser user_{&server_};
  KytAPIMPUserExitAnchorList anchors_;
  std::unique_ptr<KytAPIMessageProcessing> processing_;
  KytMAPI* body = nullptr;
  DMessage* tree = nullptr;
  ScreenWindows windows_{HSize(700, 500)};
  // These references are short names for members of windows_, so they must stay declared after it.
  std::unique_ptr<HFrameWindow>& frame = windows_.frame;
  std::unique_ptr<HViewPort>& port = windows_.port;
  KytMWMessageProcessingNotification& notification = windows_.notification;
  HFont& font = windows_.font;
  unsigned long& ids = windows_.ids;
  DScreenMessageRoot* root = nullptr;
};

} // namespace sampletest
