// A controller at work over a real processing object: the tests' own tables over the sample
// tables, the stand-in network mapping, scripted roots for the views, a host message of the
// test's texts, and the real formatted windows made by the controller's factories.
#pragma once

#include "ControllerFixture.h"
#include "EditorDialogFixture.h"

#include <kytcore/KytAPIMessage.h>
#include <haldenui/HMessageBox.h>
#include <kytprim/KytAPIMPMessageError.h>
#include <kytproc/KytAPIMPUserExitAnchorList.h>
#include <kytprim/KytAPIMessageManipulationReport.h>
#include <kytproc/KytAPIMessageProcessing.h>

#include <testkit/EndedAnchorList.h>
#include <testkit/ProcessingTables.h>
#include <testkit/RecordingObserver.h>
#include <testkit/StandInUser.h>

#include <algorithm>

namespace kytedit_test {

// The real controller with three openings for tests: a processing object can be handed in, added
// envelopes are recorded, and the message category can be replaced.
class WorkingController : public KytMWMessageProcessingController {
public:
  using KytMWMessageProcessingController::KytMWMessageProcessingController;
  void adopt(KytAPIMessageProcessing* processing) { adoptMessageProcessingAPI(processing, nullptr); }
  // The id is noted before the real work, so it is on record even if that work fails. With
  // onlyRecordEnvelopes set, the message stays as it was.
  void addEnvelope(const HString& envelopeId) override {
    envelopesAdded.push_back(envelopeId.std());
    if (!onlyRecordEnvelopes)
      KytMWMessageProcessingController::addEnvelope(envelopeId);
  }
  HString messageCategory() const override {
    return category.isEmpty() ? KytMWMessageProcessingController::messageCategory() : category;
  }

  std::vector<std::string> envelopesAdded;
  bool onlyRecordEnvelopes = false;
  // The category the message is taken to have, when not empty.
  HString category;
};

// For "EXTR" the lines are ":ZANTO:EXTR" and "SWIFTENV/TLX", joined by netText. The extra text is
// appended as it is, so it must bring its own separators.
inline std::string taggedEnvelope(const std::string& id, const std::string& more = "") {
  return testkit::netText({":ZANTO:" + id, "SWIFTENV/TLX"}) + more;
}

class EditorWorkTest : public ControllerTest {
protected:
  // The sample and test tables are compiled together. An error in them is reported here, as ASSERT
  // cannot be used in a constructor.
  EditorWorkTest() : rules_(testkit::processingSampleTables(), testkit::processingTestTables()) {
    EXPECT_EQ(rules_.error(), "");
  }
  // The controller goes first and the events it leaves behind run while the profile, the queue and
  // the other members still exist.
  ~EditorWorkTest() override {
    controller_.reset();
    testkit::processPending();
  }

  // The controller with the host message mapped into its processing object.
  WorkingController& open(const std::string& body, const std::string& related = "",
                          std::initializer_list<std::string> envelopes = {}, KytAPIUser* user = nullptr,
                          KytAPIMessageProcessing* made = nullptr) {
    KytAPIItemList items;
    for (const std::string& e : envelopes) items.add(HString(e));
    host = KytAPIMessage(HString(body), HString(related), items, "SWIFTFIN", "SWIFTC1", "103");
    // A second call in one test replaces the controller, so references to the earlier controller
    // and its windows must not be used afterwards.
    controller_ = std::make_unique<WorkingController>(screens.screens, windows);
    WorkingController& c = *controller_;
    c.initializePart();
    c.setProfile(&profile);
    c.setProfileForFunction(&forFunction);
    c.setOwningWindow(&owner);
    c.setQueueRelatedData(&queue);
    c.setMessage(&host);
    // Its address alone serves as the server pointer. Nothing may be called through it.
    static int stands;
    // A test may bring its own processing object. The compiled rules and the user argument are
    // then left unused.
    auto* processing = made ? made
                            : new KytAPIMessageProcessing(rules_.storage(), reinterpret_cast<KytAPIServer*>(&stands),
                                                          user ? user : &operator_, &anchors_, services);
    // Controller and processing object share the address of one queue member, so assigning a new
    // set to it reaches both.
    processing->setQueueRelatedData(&queue);
    c.adopt(processing);
    HString error;
    EXPECT_EQ(processing->mapFromKytAPIMessage(host, error, nullptr), 1) << error;
    // Clearing the record and observing after the mapping keeps the notifications of the opening
    // out of what raised() finds.
    events.clear();
    c.addObserver(events);
    return c;
  }
  WorkingController& controller() { return *controller_; }
  void* rulesStorage() { return rules_.storage(); }
  KytAPIMPUserExitAnchorList& anchors() { return anchors_; }
  KytAPIMessageProcessing& processing() { return *controller_->messageProcessingAPI(); }
  // The windows as the controller's open attributes make them.
  KytMWFormattedViewWindow& openBodyWindow() {
    // The returned pointer is used without a check, so open() must have succeeded before.
    controller().enableOpenFormattedView(1);
    return *controller().formattedViewAvailable();
  }
  KytMWEnvelopeViewWindow& openEnvelopeWindow() {
    controller().enableOpenEnvelopeView(1);
    return *controller().envelopeViewAvailable();
  }
  bool raised(HNotificationId id) const {
    return std::find(events.ids.begin(), events.ids.end(), std::string(id)) != events.ids.end();
  }
  // The caller gets the result of the write alone; the status and the report are dropped. The data
  // area of the prepared reference is replaced by the one asked for.
  int write(const HString& part, const HString& name, int dataArea, const HString& value) {
    int status = 0;
    KytAPIMessageManipulationReport report;
    KytAPIFieldReference reference = testkit::firstDataReference(name);
    reference.setDataArea(dataArea);
    return processing().writeMessageData(status, part, reference, report, value);
  }

  testkit::StandInPartServices services;
  HSet<HString> queue;
  // The controller works on this object by address, so what it maps back can be read here
  // directly.
  KytAPIMessage host{"", "", KytAPIItemList(), "", "", ""};
  testkit::RecordingObserver events;
  ScriptedScreenMaker screens;

private:
  testkit::CompiledRules rules_;
  // The operator's, signed on: a new message takes the origin as its sender.
  testkit::StandInUser operator_{"SAMPBEBBAXXX"};
  testkit::EndedAnchorList anchors_;
  // Declared last so that it is destroyed before the rules, the operator and the anchors its
  // processing object was built with.
  std::unique_ptr<WorkingController> controller_;
};

const std::string body103 = testkit::netText({"SWIFTC1/103", "SW20=REF103"});
const std::string related0 = testkit::netText({":ZANTO:RELDATA", "ZANTOINT/MRELDATO", "MRDMREF=MREF1"});

} // namespace kytedit_test
