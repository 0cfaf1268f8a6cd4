// The sample installation's MT 103 read through the processing object and shown by the part's
// data tree in a frame's view port through the real root screen: the default layout builds, the
// root is as large as its top list and its canvases as many cells of the font, and the first
// entry field takes the focus.
#include <kytscreen/DControlEntryField.h>
#include <kytscreen/DFontMetrics.h>
#include <kytscreen/DScreenEntryField.h>
#include <kytscreen/DScreenMessageRoot.h>

#include <kytdata/DMessage.h>
#include <kytdata/DMessageView.h>
#include <kytdata/KytMAPI.h>
#include <kytdata/KytMWMessageProcessingNotification.h>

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

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

std::string buildDirectory() {
  const char* build = std::getenv("KYT_TEST_BUILD_DIR");
  return build ? build : ".";
}

class SampleMessageViewTest : public ::testing::Test {
protected:
  ~SampleMessageViewTest() override { SEnvironment().clear(); }
  void SetUp() override {
    saved_ = screenMessageMaker();
    screenMessageMaker() =
        ScreenMessageMaker{&setScreenFont, [](const ScreenMessageSetup& setup) -> DScreenMessage* {
                             return new DScreenMessageRoot(setup);
                           }};
  }
  void TearDown() override { screenMessageMaker() = saved_; }

  ScreenMessageMaker saved_{};
};

TEST_F(SampleMessageViewTest, TheCustomerTransferIsShownInTheViewPort) {
  std::vector<char> storage(std::size_t(1) << 23);
  HString error;
  ASSERT_EQ(KytMAPI::initializeWorkingStorage(storage.data(), long(storage.size()),
                                              HString(buildDirectory() + "/share/kyt/sample/TABLES"),
                                              "", "VOVIVIDU.QXB", error),
            1)
      << error;
  std::ifstream in(buildDirectory() + "/share/kyt/sample/messages/MT103.fin", std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  ASSERT_FALSE(text.str().empty());

  KytAPIServer server("", "");
  KytAPIUser user(&server);
  KytAPIMPUserExitAnchorList anchors;
  KytAPIMessageProcessing processing(storage.data(), &server, &user, &anchors);
  ASSERT_EQ(processing.mapMessagePartFromNet("KytMPBody", "", HString(text.str()), error, nullptr),
            1)
      << error;
  KytMAPI* body = processing.messagePartData("KytMPBody");
  ASSERT_NE(body, nullptr);
  DMessage* tree = body->messageData();
  ASSERT_NE(tree, nullptr);

  HFrameWindow frame(100, HWindowSystem::desktopWindow(), nullptr,
                     HRectangle(HPoint(10, 10), HSize(700, 500)));
  frame.setDestroyOnClose(false);
  HViewPort port(101, &frame, &frame);
  frame.setClient(&port);
  frame.show();
  KytMWMessageProcessingNotification notification;
  notification.initializePart();
  testkit::RecordingObserver observer;
  notification.addObserver(observer);
  HFont font("DejaVu Sans Mono", 10);
  unsigned long ids = 1000;
  tree->buildView(&frame, &port, ids, &notification, nullptr, "", 2, &font, nullptr, 0, 1);

  auto* root = dynamic_cast<DScreenMessageRoot*>(tree->screenMessage());
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->layoutId(), "SCREEN");
  DScreenList* top = root->rootList();
  ASSERT_GT(top->numberOfElements(), 20u);
  int height = 0, width = 0;
  for (unsigned long i = 1; i <= top->numberOfElements(); ++i) {
    height += top->elementAtPosition(i)->height();
    width = std::max(width, top->elementAtPosition(i)->width());
  }
  EXPECT_EQ(root->height(), height);
  EXPECT_EQ(root->width(), width);
  const DFontMetrics& m = *root->fontMetrics();
  EXPECT_GT(m.characterWidth(), 0u);
  const HSize size(long(width) * long(m.characterWidth()), long(height) * long(m.lineHeight()));
  EXPECT_EQ(root->messageCanvas()->size(), size);
  EXPECT_EQ(root->outerCanvas()->size(), size);
  EXPECT_EQ(port.viewWindow(), root->outerCanvas());
  EXPECT_EQ(port.viewWindowSize(), size);
  // The outer canvas and the message canvas took the first two ids.
  EXPECT_EQ(root->outerCanvas()->id(), 1000u);
  EXPECT_EQ(root->messageCanvas()->id(), 1001u);
  auto* first = dynamic_cast<DScreenEntryField*>(root->currentControl());
  ASSERT_NE(first, nullptr);

  tree->deleteView();
  EXPECT_EQ(port.viewWindow(), nullptr);
  testkit::processPending();
}

} // namespace
