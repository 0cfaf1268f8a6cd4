// The network edit exit that names an imbedded message maps it through a real second processing
// object of the same rules, as the processing library binds it when it starts.
#include "ProcessingFixture.h"

#include <kytproc/KytAPIFieldReference.h>

#include <kytrulex/NetworkEditExits.h>

namespace {

class ImbeddedLinkTest : public ProcessingTest {
protected:
  // Runs exit 1 over the text from position 6 (after "{119:") into the related data.
  void runExit(KytAPIMessageProcessing& p, const std::string& imbedded) {
    HString error;
    ASSERT_EQ(p.mapMessagePartFromNet("KytMPRelData", "",
                                      netText({":ZANTO:RELDATA", "ZANTOINT/MRELDATO"}), error,
                                      nullptr),
              1)
        << error;
    const HString text = "{119:" + imbedded + "}{5:}";
    int position = 6;
    KytAPIFieldReference reference;
    ASSERT_EQ(KytXNetworkEditWhenMappingFromNet(1, "", p, "KytMPRelData", "SWIFT", text, position,
                                                reference, error),
              1)
        << error;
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
  EXPECT_EQ(services_.textsMappedFrom.back(), netText({"SWIFTC1/103", "SW20=IMB"}));
  EXPECT_EQ(p.messagePartData("KytMPBody"), nullptr);
}

TEST_F(ImbeddedLinkTest, AnUnmappableImbeddedMessageFallsBackToItsHeaders) {
  KytAPIMessageProcessing p = make();
  runExit(p, "{1:A01BANK}{2:I1}FAIL" + netText({""}));
  EXPECT_EQ(readField(p, "KytMPRelData", "IMBCAT"), "SWIFTGPA");
  EXPECT_EQ(readField(p, "KytMPRelData", "IMBMT"), "RTVFAIL");
}

} // namespace
