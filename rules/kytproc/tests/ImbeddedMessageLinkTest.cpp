// The network edit exit that names an imbedded message maps it through a real second processing
// object of the same rules, as the processing library binds it when it starts.
#include "ProcessingFixture.h"

#include <kytprim/KytAPIFieldReference.h>
#include <kytproc/KytAPIProcessingAccess.h>

#include <kytrulex/NetworkEditExits.h>

namespace {

// Drives the exit against a live processing object. The exit finds out category and type of the
// imbedded message and leaves them in IMBCAT and IMBMT of the related data, where the tests read
// them.
class ImbeddedLinkTest : public ProcessingTest {
protected:
  // Runs exit 1 over the text from position 6 (after "{119:") into the related data.
  void runExit(KytAPIMessageProcessing& p, const std::string& imbedded) {
    HString error;
    // The exit writes its findings into this part, so it has to exist before the exit runs.
    ASSERT_EQ(
        p.mapMessagePartFromNet("KytMPRelData", "",
                                netText({":ZANTO:RELDATA", "ZANTOINT/MRELDATO"}), error, nullptr),
        1)
        << error;
    const HString text = "{119:" + imbedded + "}{5:}";
    // Positions count from 1: "{119:" fills 1 to 5, so 6 is the first character of the imbedded
    // message.
    int position = 6;
    KytAPIFieldReference reference;
    ASSERT_EQ(KytXNetworkEditWhenMappingFromNet(1, "", p, "KytMPRelData", "SWIFT", text, position,
                                                reference, error),
              1)
        << error;
    // The exit only looks ahead; the position must not move, even on success.
    EXPECT_EQ(position, 6);
  }
};

TEST_F(ImbeddedLinkTest, AMappableImbeddedMessageIsNamedByItsOwnMapping) {
  KytAPIMessageProcessing p = make();
  runExit(p, netText({"SWIFTC1/103", "SW20=IMB"}));
  EXPECT_EQ(readField(p, "KytMPRelData", "IMBCAT"), "SWIFTC1");
  EXPECT_EQ(readField(p, "KytMPRelData", "IMBMT"), "103");
  // The second object mapped the imbedded text only; the message's own parts are untouched.
  ASSERT_FALSE(services_.textsMappedFrom.empty());
  // The text handed over ends before the closing "}{5:}" of the outer message.
  EXPECT_EQ(services_.textsMappedFrom.back(), netText({"SWIFTC1/103", "SW20=IMB"}));
  EXPECT_EQ(p.messagePartData("KytMPBody"), nullptr);
}

TEST_F(ImbeddedLinkTest, AnUnmappableImbeddedMessageFallsBackToItsHeaders) {
  KytAPIMessageProcessing p = make();
  runExit(p, "{1:A01BANK}{2:I1}FAIL" + netText({""}));
  EXPECT_EQ(readField(p, "KytMPRelData", "IMBCAT"), "SWIFTGPA");
  EXPECT_EQ(readField(p, "KytMPRelData", "IMBMT"), "RTVFAIL");
}

// Something that entered itself in the live set without being a processing object.
class StandIn : public KytAPIProcessingAccess {
public:
  StandIn() { liveProcessingObjects().enter(processing(), this); }
  ~StandIn() override { liveProcessingObjects().leave(processing()); }
  // The address of tag_ serves purely as a key for the live set. No processing object lies behind
  // it, so nothing may call through this pointer.
  KytAPIMessageProcessing* processing() {
    return reinterpret_cast<KytAPIMessageProcessing*>(&tag_);
  }
  HString messageTitle() const override { return {}; }
  HString messageReference() const override { return {}; }
  int readMessageData(int&, const HString&, KytAPIFieldReference&, KytAPIMessageManipulationReport&,
                      HString&) override {
    return 0;
  }
  int writeMessageData(int&, const HString&, KytAPIFieldReference& reference,
                       KytAPIMessageManipulationReport&, const HString& data) override {
    // Keeps each write as name=value in call order and reports success, so the exit carries on to
    // its next field.
    writes.push_back(reference.name().std() + "=" + data.std());
    return 1;
  }
  int eraseMessageData(int&, const HString&, KytAPIFieldReference&,
                       KytAPIMessageManipulationReport&) override {
    return 0;
  }
  int queryMessageData(int&, const HString&, KytAPIFieldReference&,
                       KytAPIMessageManipulationReport&) const override {
    return 0;
  }
  KytAPIServer* server() const override { return nullptr; }
  KytAPIActivityWindowRunner* owningWindow() const override { return nullptr; }
  void enableMessageWindows(int) override {}
  HSet<HString>* queueRelatedData() override { return nullptr; }
  std::vector<std::string> writes;

private:
  char tag_ = 0;
};

TEST_F(ImbeddedLinkTest, AStandInGetsNoSecondObject) {
  StandIn standIn;
  HString error;
  int position = 6;
  const HString text = "{119:{1:F01X}{2:O0}}";
  ASSERT_EQ(KytXNetworkEditWhenMappingFromNet(1, "", *standIn.processing(), "KytMPRelData", "",
                                              text, position, KytAPIFieldReference(), error),
            1);
  EXPECT_EQ(standIn.writes, (std::vector<std::string>{"IMBCAT=SWIFTFIN", "IMBMT=RTVFAIL"}));
  EXPECT_TRUE(services_.textsMappedFrom.empty());
}

} // namespace
