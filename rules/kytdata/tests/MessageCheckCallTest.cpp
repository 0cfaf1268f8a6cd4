// The check of a part ends with the message check exit: once per part, after the tables'
// checks, with the part's processing object and name; a bare data tree calls nothing.
#include "SamplePartFixture.h"

#include <kytdata/DMessage.h>
#include <kytdata/DMessageCheckAccess.h>
#include <kytdata/KytMAPI.h>
#include <kytdata/MessageProcessing.h>
#include <kytdata/Rules.h>

#include <kytconn/KytAPIServer.h>
#include <kytconn/KytAPIUser.h>

#include <kytprim/KytAPIMPMessageError.h>
#include <kytprim/RuleExits.h>
#include <kytproc/KytAPIMPUserExitAnchorList.h>
#include <kytproc/KytAPIMessageProcessing.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct MessageCheckCall {
  KytAPIMessageProcessing* processing;
  std::string part;
  std::size_t errorsBefore;
};

class RecordingAccess : public DMessageCheckAccess {
public:
  void messageCheck(KytAPIMessageProcessing* processing, const HString& partName,
                    KytAPIMPMessageErrorList& errors) override {
    calls.push_back({processing, partName.std(), errors.numberOfElements()});
    errors.addAsLast(KytAPIMPMessageError(KytAPIFieldReference(), "from the exit", 0));
  }
  std::vector<MessageCheckCall> calls;
};

class MessageCheckCallTest : public ::testing::Test {
protected:
  void SetUp() override { ASSERT_TRUE(sample_.loadError().isEmpty()) << sample_.loadError(); }

  SamplePart sample_;
  RecordingAccess access_;
};

TEST_F(MessageCheckCallTest, EachPartCallsTheExitOnceAfterTheTableChecks) {
  KytAPIServer server("", "");
  KytAPIUser user(&server);
  KytAPIMPUserExitAnchorList anchors;
  KytAPIMessageProcessing processing(sample_.storage(), &server, &user, &anchors);
  // The body part of that processing object, made with the access that records the exit's calls.
  KytMAPI body(sample_.storage(), &processing, KytAPIMessageProcessing::bodyPart,
               rulesStorageExits(), access_);
  HString error;
  // A new transfer lacks its mandatory fields: the tables find errors before the exit runs.
  ASSERT_EQ(body.createMessage("SWIFTC1", "103", "", "", error), 1) << error;
  KytAPIMPMessageErrorList errors;
  EXPECT_EQ(body.checkMessage(errors), 0);
  ASSERT_EQ(access_.calls.size(), 1u);
  EXPECT_EQ(access_.calls[0].processing, &processing);
  EXPECT_EQ(access_.calls[0].part, "KytMPBody");
  EXPECT_GT(access_.calls[0].errorsBefore, 0u);
  ASSERT_EQ(errors.numberOfElements(), access_.calls[0].errorsBefore + 1);
  EXPECT_EQ(errors.lastElement().errorMessage().std(), "from the exit");

  // The exit's error alone fails the part.
  access_.calls.clear();
  KytAPIMPMessageErrorList again;
  body.checkMessage(again);
  EXPECT_EQ(access_.calls.size(), 1u);
}

TEST_F(MessageCheckCallTest, ABareDataTreeCallsNothing) {
  auto* header = static_cast<CMessageProcessing*>(sample_.storage());
  DMessage tree(rulesStorageExits(), access_);
  tree.setRules(header->rules());
  HString error;
  ASSERT_TRUE(tree.createMessage("SWIFTC1", "103", "", "", error)) << error;
  KytAPIMPMessageErrorList errors;
  tree.checkMessage(errors);
  EXPECT_GT(errors.numberOfElements(), 0u);
  EXPECT_TRUE(access_.calls.empty());
}

} // namespace
