// The sender of a new message: the sample header defaults put the signed-on operator's origin
// into the basic header's logical terminal. Without an operator (a user not signed on, as on the
// batch road) a new message has no sender yet, and a received one keeps the sender it carries;
// an operator without an origin cannot create a message.
#include "ProcessingFixture.h"

#include <kytprim/KytAPIFieldReference.h>
#include <kytprim/KytAPIMessageManipulationReport.h>

#include <kytprim/Literals.h>

#include <testkit/SampleMessageFiles.h>
#include <testkit/StandInUser.h>

namespace {

HString readSubfield(const KytAPIMessageProcessing& p, const char* field, const char* subfield) {
  KytAPIFieldReference reference = testkit::firstDataReference(field);
  reference.setSubfield(subfield);
  int status = 0;
  KytAPIMessageManipulationReport report;
  HString value;
  p.readMessageData(status, KytAPIMessageProcessing::bodyPart, reference, report, value);
  return value;
}

TEST_F(ProcessingTest, ANewMessageTakesTheSignedOnOperatorsOriginAsItsSender) {
  const struct {
    const char* origin;
    bool signedOn;
    const char* sender; // null: the creation fails
  } cases[] = {
      {"SAMPBEBBAXXX", true, "SAMPBEBBAXXX"},
      {"SAMPBEBBA", true, "SAMPBEBBAXXX"},
      {"", true, nullptr},
      {"SAMPBEBBAXXX", false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.origin) + (c.signedOn ? "" : ", not signed on"));
    testkit::StandInUser user(c.origin, c.signedOn);
    KytAPIMessageProcessing p(header_, server(), &user, &anchors_, services_);
    HString error;
    const int created = p.createMessage("SWIFTC1", "103", "", "", error, "", nullptr);
    if (!c.sender) {
      EXPECT_EQ(created, 0);
      EXPECT_NE(error.std().find(getErrorMessage("kytswift", 2594).std()), std::string::npos)
          << error;
      EXPECT_EQ(error.std().rfind("KYT2222E", 0), 0u) << error;
      continue;
    }
    ASSERT_EQ(created, 1) << error;
    EXPECT_EQ(readSubfield(p, "SWBH", "3"), c.sender);
    // The header defaults after the sender's are set as well.
    EXPECT_EQ(readSubfield(p, "SWBH", "2"), "01");
    EXPECT_EQ(readSubfield(p, "SWAH", "2"), "103");
  }
}

// The network mapping builds a received message from its text alone.
TEST_F(ProcessingTest, AReceivedMessageKeepsItsOwnSenderWhoeverMapsIt) {
  const std::string text = testkit::sampleMessageText("MT103.fin");
  ASSERT_FALSE(text.empty());
  for (bool signedOn : {true, false}) {
    SCOPED_TRACE(signedOn ? "signed on" : "not signed on");
    testkit::StandInUser user("SAMPBEBBAXXX", signedOn);
    KytAPIMessageProcessing p(header_, server(), &user, &anchors_);
    HString error;
    ASSERT_EQ(p.mapMessagePartFromNet(KytAPIMessageProcessing::bodyPart, "", HString(text), error,
                                      nullptr),
              1)
        << error;
    EXPECT_EQ(readSubfield(p, "SWBH", "3"), "BANKBEBBAXXX");
  }
}

} // namespace
