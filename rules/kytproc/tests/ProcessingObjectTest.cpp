// The processing object: construction, copies and assignment, the live objects, part names and
// the part windows.
#include "ProcessingFixture.h"

#include <kytproc/KytAPIMessageWindows.h>
#include <kytproc/KytAPIProcessingAccess.h>

#include <kytdata/DMessage.h>

#include <kytcore/KytAPITrace.h>

#include <stdexcept>

namespace {

HFrameWindow* window(int n) {
  static int windows[4];
  return reinterpret_cast<HFrameWindow*>(&windows[n]);
}

class RecordingWindows : public KytAPIMessageWindowHandler {
public:
  KytAPIActivityWindowRunner* activityWindowRunner(HFrameWindow* w) override {
    return w == window(3) ? reinterpret_cast<KytAPIActivityWindowRunner*>(this) : nullptr;
  }
  void enable(HFrameWindow* w) override {
    if (fail) throw std::runtime_error("window gone");
    enabled.insert(w);
  }
  void disable(HFrameWindow* w) override {
    if (fail) throw std::runtime_error("window gone");
    enabled.erase(w);
  }
  std::set<HFrameWindow*> enabled;
  bool fail = false;
};

TEST_F(ProcessingTest, ANullMemberIsRefusedWith1000) {
  void* ws = header_;
  struct Case {
    void* storage;
    bool server, user, anchors;
  } cases[] = {{nullptr, true, true, true},
               {ws, false, true, true},
               {ws, true, false, true},
               {ws, true, true, false}};
  for (const Case& c : cases) {
    Raised r = raisedBy([&] {
      KytAPIMessageProcessing p(c.storage, c.server ? server() : nullptr, c.user ? user() : nullptr,
                                c.anchors ? &anchors_ : nullptr);
    });
    EXPECT_EQ(r.number, 1000u);
    EXPECT_EQ(r.errorId, 1u);
  }
}

TEST_F(ProcessingTest, ObjectsAreNumberedAndValidWhileTheyLive) {
  auto* first = new KytAPIMessageProcessing(header_, server(), user(), &anchors_, services_);
  KytAPIMessageProcessing second = make();
  EXPECT_EQ(second.instanceNumber(), first->instanceNumber() + 1);
  EXPECT_TRUE(KytAPIMessageProcessing::isValidObject(first));
  EXPECT_TRUE(KytAPIMessageProcessing::isValidObject(&second));
  const KytAPIMessageProcessing* gone = first;
  delete first;
  EXPECT_FALSE(KytAPIMessageProcessing::isValidObject(gone));
  EXPECT_TRUE(KytAPIMessageProcessing::isValidObject(&second));
  EXPECT_FALSE(KytAPIMessageProcessing::isValidObject(nullptr));
  EXPECT_EQ(second.server(), server());
  EXPECT_EQ(second.user(), user());
  EXPECT_EQ(second.userExitAnchorList(), &anchors_);
  EXPECT_EQ(second.workingStorageAddress(), header_);
}

TEST_F(ProcessingTest, TheLiveObjectIsReachedThroughItsAccess) {
  KytAPIMessageProcessing p = make();
  HString error;
  ASSERT_EQ(p.createMessage("SWIFTC1", "103", "", "", error, "", nullptr), 1) << error;
  KytAPIProcessingAccess* access = liveProcessingObjects().find(&p);
  ASSERT_NE(access, nullptr);
  EXPECT_EQ(access->messageTitle(), "Single customer credit transfer");
  EXPECT_EQ(access->server(), server());
  EXPECT_EQ(access->owningWindow(), nullptr);
}

TEST_F(ProcessingTest, ACopyHoldsItsOwnPartsAndOutlivesItsSource) {
  auto* source = new KytAPIMessageProcessing(header_, server(), user(), &anchors_, services_);
  HString error;
  ASSERT_EQ(source->createMessage("SWIFTC1", "103", "", "", error, "", nullptr), 1) << error;
  ASSERT_EQ(source->createEnvelope("TELEX", error, nullptr), 1) << error;
  ASSERT_EQ(source->createEnvelope("EXTR", error, nullptr), 1) << error;
  ASSERT_EQ(writeField(*source, "KytMPBody", "SW20", "REF1"), 1);
  source->setMessagePartWindow("KytMPBody", window(1));
  RecordingWindows windows;
  source->setWindowHandler(windows);

  KytAPIMessageProcessing copy(*source);
  EXPECT_NE(copy.instanceNumber(), source->instanceNumber());
  EXPECT_TRUE(KytAPIMessageProcessing::isValidObject(&copy));
  for (const char* part : {"KytMPBody", "KytMPEnvTELEX", "KytMPEnvEXTR"}) {
    KytMAPI* facade = copy.messagePartData(part);
    ASSERT_NE(facade, nullptr) << part;
    EXPECT_NE(facade, source->messagePartData(part));
    EXPECT_EQ(facade->messageProcessing(), &copy) << part;
    EXPECT_EQ(facade->messageData()->owner(), facade);
  }
  delete source;
  EXPECT_EQ(readField(copy, "KytMPBody", "SW20"), "REF1");
  EXPECT_EQ(copy.containsEnvelope("TELEX", error), 1);
  EXPECT_EQ(copy.containsEnvelope("EXTR", error), 1);
  // The copy's parts map through the services its source was handed, and its windows follow
  // its source's handler, as do those of an object assigned from it.
  EXPECT_EQ(&copy.partServices(), &services_);
  EXPECT_EQ(&copy.windowHandler(), &windows);
  KytAPIMessageProcessing assigned = make();
  assigned = copy;
  EXPECT_EQ(&assigned.windowHandler(), &windows);
  const int mapped = services_.mappedToNet;
  HString text;
  ASSERT_EQ(copy.mapMessagePartToNet("KytMPBody", "", text, error, nullptr), 1) << error;
  EXPECT_EQ(services_.mappedToNet, mapped + 1);
}

TEST_F(ProcessingTest, AssignmentLeavesExactlyTheSourcesEnvelopes) {
  KytAPIMessageProcessing source = make();
  KytAPIMessageProcessing target = make();
  HString error;
  ASSERT_EQ(source.createMessage("SWIFTC1", "103", "", "", error, "", nullptr), 1) << error;
  ASSERT_EQ(source.createEnvelope("EXTR", error, nullptr), 1) << error;
  ASSERT_EQ(target.createMessage("SWIFTC1", "103", "", "", error, "", nullptr), 1) << error;
  ASSERT_EQ(target.createEnvelope("TELEX", error, nullptr), 1) << error;
  ASSERT_EQ(target.createEnvelope("ZZZ", error, nullptr), 1) << error;
  long number = target.instanceNumber();

  target = source;
  EXPECT_EQ(target.containsEnvelope("EXTR", error), 1);
  EXPECT_EQ(target.containsEnvelope("TELEX", error), 0);
  EXPECT_EQ(target.containsEnvelope("ZZZ", error), 0);
  EXPECT_EQ(target.messagePartData("KytMPEnvEXTR")->messageProcessing(), &target);
  EXPECT_EQ(target.messagePartData("KytMPBody")->messageProcessing(), &target);
  EXPECT_EQ(target.instanceNumber(), number);
  EXPECT_TRUE(KytAPIMessageProcessing::isValidObject(&target));
}

TEST_F(ProcessingTest, SelfAssignmentKeepsTheParts) {
  KytAPIMessageProcessing p = make();
  HString error;
  ASSERT_EQ(p.createMessage("SWIFTC1", "103", "", "", error, "", nullptr), 1) << error;
  ASSERT_EQ(p.createEnvelope("TELEX", error, nullptr), 1) << error;
  ASSERT_EQ(writeField(p, "KytMPBody", "SW20", "KEPT"), 1);
  KytAPIMessageProcessing& same = p;
  p = same;
  EXPECT_EQ(readField(p, "KytMPBody", "SW20"), "KEPT");
  EXPECT_EQ(p.containsEnvelope("TELEX", error), 1);
}

TEST_F(ProcessingTest, PartWindowsFollowTheLock) {
  RecordingWindows windows;
  KytAPIMessageProcessing p = make();
  p.setWindowHandler(windows);
  p.setMessagePartWindow("KytMPBody", window(0));
  p.setMessagePartWindow("KytMPRelData", window(1));
  p.setMessagePartWindow("KytMPEnvTELEX", window(3));
  p.setMessagePartWindow("KytMPEnv", window(2));

  p.enableMessageWindows(1);
  EXPECT_EQ(windows.enabled, (std::set<HFrameWindow*>{window(0), window(1), window(2)}));
  p.lockMessageWindows(1);
  EXPECT_TRUE(windows.enabled.empty());
  p.enableMessageWindows(1);
  EXPECT_TRUE(windows.enabled.empty());
  p.lockMessageWindows(0);
  EXPECT_EQ(windows.enabled.size(), 3u);
  p.enableMessageWindows(0);
  EXPECT_TRUE(windows.enabled.empty());
  p.enableMessageWindows(7);
  p.lockMessageWindows(7);
  EXPECT_TRUE(windows.enabled.empty());

  windows.fail = true;
  EXPECT_EQ(raisedBy([&] { p.enableMessageWindows(1); }).number, 1085u);
  Raised locked = raisedBy([&] { p.lockMessageWindows(1); });
  EXPECT_EQ(locked.number, 1086u);
  EXPECT_EQ(locked.errorId, 2u);
}

TEST_F(ProcessingTest, TheOwningWindowReachesExitsAsItsActivityWindows) {
  RecordingWindows windows;
  KytAPIMessageProcessing p = make();
  KytAPIProcessingAccess* access = liveProcessingObjects().find(&p);
  ASSERT_NE(access, nullptr);
  EXPECT_EQ(&access->windowHandler(), &batchMessageWindowHandler());
  p.setWindowHandler(windows);
  EXPECT_EQ(&access->windowHandler(), &windows);
  EXPECT_EQ(access->owningWindow(), nullptr);
  HString error;
  ASSERT_EQ(p.createMessage("SWIFTC1", "103", "", "", error, "", window(3)), 1);
  EXPECT_EQ(p.owningWindow(), window(3));
  EXPECT_EQ(access->owningWindow(), reinterpret_cast<KytAPIActivityWindowRunner*>(&windows));
  HSet<HString> requests;
  p.setQueueRelatedData(&requests);
  EXPECT_EQ(access->queueRelatedData(), &requests);
}

TEST_F(ProcessingTest, PartNamesAndCustomerCodes) {
  KytAPIMessageProcessing p = make();
  EXPECT_EQ(p.mapMessagePartToCustomer("KytMPBody"), KytAPICustomerMessageProcessing::body);
  EXPECT_EQ(p.mapMessagePartToCustomer("KytMPRelData"),
            KytAPICustomerMessageProcessing::relatedData);
  EXPECT_EQ(p.mapMessagePartToCustomer("KytMPEnv"), KytAPICustomerMessageProcessing::envelope);
  EXPECT_EQ(p.mapMessagePartToCustomer("KytMPEnvTELEX"), KytAPICustomerMessageProcessing::body);
  EXPECT_EQ(p.mapMessagePartFromCustomer(KytAPICustomerMessageProcessing::relatedData),
            "KytMPRelData");
  EXPECT_EQ(p.mapMessagePartFromCustomer(KytAPICustomerMessageProcessing::MessagePart(3)), "");
}

TEST_F(ProcessingTest, OperationIsMinusOneUntilTheMessageIsCreated) {
  KytAPIMessageProcessing p = make();
  // The rule exits see it through the object's access.
  const KytAPIProcessingAccess* access = liveProcessingObjects().find(&p);
  ASSERT_NE(access, nullptr);
  EXPECT_EQ(p.operation(), -1);
  EXPECT_EQ(access->operation(), -1);
  HString error;
  ASSERT_EQ(p.createMessage("SWIFTC1", "103", "", "", error, "", nullptr), 1) << error;
  EXPECT_EQ(p.operation(), 0);
  EXPECT_EQ(access->operation(), 0);
}

} // namespace

namespace {

std::vector<std::string> traced;
void recordTrace(char* text) { traced.emplace_back(text ? text : ""); }

TEST_F(ProcessingTest, CreationAndDestructionAreTraced) {
  traced.clear();
  bool wasActive = KytAPITrace::isTrace(KytAPITrace::APIObject);
  KytAPITrace::addTrace(KytAPITrace::APIObject);
  KytAPITrace::TraceSink previous = KytAPITrace::xvtTraceLogFunction();
  KytAPITrace::setXVTTraceLogFunction(recordTrace);
  long number = 0;
  {
    KytAPIMessageProcessing p = make();
    number = p.instanceNumber();
  }
  KytAPITrace::setXVTTraceLogFunction(previous);
  if (!wasActive) KytAPITrace::removeTrace(KytAPITrace::APIObject);
  ASSERT_EQ(traced.size(), 2u);
  std::string instance = "KytAPIMessageProcessing " + std::to_string(number);
  EXPECT_NE(traced[0].find(instance + " created"), std::string::npos) << traced[0];
  EXPECT_NE(traced[1].find(instance + " destroyed"), std::string::npos) << traced[1];
}

TEST_F(ProcessingTest, AFacadeCopyBelongsToTheGivenObject) {
  KytAPIMessageProcessing p = make();
  KytMAPI facade(header_, nullptr, "KytMPBody", services_);
  KytMAPI copy(facade, &p);
  EXPECT_EQ(copy.messageProcessing(), &p);
  EXPECT_EQ(copy.partName(), "KytMPBody");
  EXPECT_EQ(copy.messageData()->owner(), &copy);
  EXPECT_EQ(copy.messageData()->rules(), facade.messageData()->rules());
  KytMAPI& same = copy;
  copy = same;
  EXPECT_EQ(copy.messageData()->owner(), &copy);
  EXPECT_EQ(copy.messageProcessing(), &p);
}

} // namespace

namespace {

TEST_F(ProcessingTest, WithoutANetworkMappingAPartIsCreatedButNotMapped) {
  KytAPIMessageProcessing p = make(KytMAPIPartServices::dataTree());
  HString error;
  EXPECT_EQ(p.createMessage("SWIFTC1", "103", "", "", error, "", nullptr), 1) << error;
  EXPECT_EQ(p.messageTitle(), "Single customer credit transfer");
  EXPECT_EQ(p.mapMessagePartFromNet("KytMPBody", "", "text", error, nullptr), 0);
  EXPECT_FALSE(error.isEmpty());
  EXPECT_EQ(p.createEnvelope("TELEX", error, nullptr), 0);
  EXPECT_EQ(p.containsEnvelope("TELEX", error), 0);
}

} // namespace
