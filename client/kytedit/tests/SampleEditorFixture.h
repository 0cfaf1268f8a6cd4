// The controller over the sample MT 103 of the sample rules with its related data, the real root
// screen building the formatted views, and the screen's boxes answered and recorded.
#pragma once

#include "ControllerFixture.h"
#include "../../kytdata/tests/SamplePartFixture.h"

#include <kytedit/KytMWFormattedViewWindow.h>
#include <kytscreen/DScreenBoxes.h>
#include <kytscreen/DScreenMessageRoot.h>

#include <kytcore/KytAPIMessage.h>
#include <kytconn/KytAPIServer.h>
#include <kytconn/KytAPIUser.h>
#include <kytdata/DMessage.h>
#include <kytproc/KytAPIMPUserExitAnchorList.h>
#include <kytproc/KytAPIMessageProcessing.h>

#include <testkit/EndedAnchorList.h>
#include <testkit/WindowTest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace kytedit_test {

// Field end of the related data. Being inline, it is one object shared by the sources that include
// this header.
inline const std::string ff(1, '\xFF');

// Gives an empty string when the message cannot be opened, which SetUp turns into a fatal failure.
// The binary mode keeps the line ends as stored.
inline std::string sampleMessage() {
  const char* build = std::getenv("KYT_TEST_BUILD_DIR");
  std::ifstream in(std::string(build ? build : ".") + "/share/kyt/sample/messages/MT103.fin",
                   std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class StartedController : public KytMWMessageProcessingController {
public:
  using KytMWMessageProcessingController::KytMWMessageProcessingController;
  // Passes the processing object on to the base; the fixture creates it with new and does not
  // delete it itself.
  void adopt(KytAPIMessageProcessing* processing) { adoptMessageProcessingAPI(processing, nullptr); }
};

class SampleEditorTest : public ControllerTest {
protected:
  // Leaves a controller that is connected but has mapped nothing yet. The request type and the
  // allowed actions are still open, so a test can set its own or call openForEdit.
  void SetUp() override {
    ASSERT_TRUE(sample_.loadError().isEmpty()) << sample_.loadError();
    const std::string text = sampleMessage();
    ASSERT_FALSE(text.empty());
    host = KytAPIMessage(HString(text), HString(relatedData), KytAPIItemList(), "SWIFTFIN", "SWIFTC1", "103");
    // The real roots, their boxes answered OK and kept.
    ScreenMessageMaker screens = rootScreenMaker();
    // The callback writes into the fixture, so it must not outlive it; 1 stands for the OK answer.
    screens.answerBox = [this](const HString& text, bool) {
      boxes.push_back(text.std());
      return 1;
    };
    controller = std::make_unique<StartedController>(screens, windows);
    controller->initializePart();
    controller->setProfile(&profile);
    controller->setProfileForFunction(&forFunction);
    controller->setOwningWindow(&owner);
    controller->setQueueRelatedData(&queue);
    controller->setMessage(&host);
    auto* processing = new KytAPIMessageProcessing(sample_.storage(), &server_, &user_, &anchors_);
    // The queue is still empty here. Since its address is passed, keys added later are seen by the
    // controller and the processing object.
    processing->setQueueRelatedData(&queue);
    controller->adopt(processing);
  }
  void TearDown() override {
    // Reset before the members are destroyed, because the controller refers to the host message,
    // the queue and, through the box callback, to boxes.
    controller.reset();
    testkit::processPending();
  }
  // The sample message opened for edit with the usual actions, its body window shown.
  KytMWFormattedViewWindow* openForEdit() {
    // To be called once SetUp has run. The request type and the allowed actions are in place
    // before the message is mapped, and the view is enabled only after the mapping.
    profile.enableConfirmOnCancelLeave(0);
    for (const char* key : {"KytMQEdit", "KytMActAccept", "KytMActSave", "KytMActCheck"})
      queue.add(key);
    controller->setRequestType(KytMAPI::RequestEdit);
    EXPECT_EQ(controller->mapMessageFromNet(nullptr), 1) << controller->formattingErrorMessage();
    controller->enableOpenFormattedView(1);
    KytMWFormattedViewWindow* window = controller->formattedViewAvailable();
    // A plain expectation, because the fatal form cannot be used in a function that returns a
    // value. The window can therefore be null and the caller has to check it.
    EXPECT_TRUE(window && window->isVisible());
    return window;
  }
  // Null when the body part is not there or its screen message is not a root.
  DScreenMessageRoot* bodyRoot() {
    KytMAPI* body = controller->messagePartData("KytMPBody");
    return body ? dynamic_cast<DScreenMessageRoot*>(body->messageData()->screenMessage()) : nullptr;
  }

  const std::string relatedData = ":ZANTO:relWKS" + ff + ":MID:MSG0001" + ff + ":PRT:0" + ff + ":CMT:Urgent payment" + ff;
  SamplePart sample_;
  KytAPIServer server_{"", ""};
  KytAPIUser user_{&server_};
  testkit::EndedAnchorList anchors_;
  HSet<HString> queue;
  KytAPIMessage host{"", "", KytAPIItemList(), "", "", ""};
  std::unique_ptr<StartedController> controller;
  std::vector<std::string> boxes;
};

} // namespace kytedit_test
