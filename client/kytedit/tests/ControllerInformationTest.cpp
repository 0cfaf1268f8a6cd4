// The controller's information lines, identity, type, category, home LT and printout over a real
// processing object.
#include "EditorWorkFixture.h"

#include <kytdata/MessageProcessing.h>
#include <kytdata/MessageTitleList.h>
#include <kytdata/Rules.h>

using namespace kytedit_test;

namespace {

const std::string tab(1, '\t');

std::string relatedWith(std::initializer_list<std::string> items) {
  std::vector<std::string> all{":ZANTO:RELDATA", "ZANTOINT/MRELDATO"};
  all.insert(all.end(), items);
  std::string text;
  for (const std::string& item : all) text += item + '\xFF';
  return text;
}

class ControllerInformationTest : public EditorWorkTest {
protected:
  std::pair<std::string, std::string> lines() {
    HString line1 = "old", line2 = "old";
    controller().getMessageInfoLinesContent(line1, line2);
    return {line1.std(), line2.std()};
  }
};

TEST_F(ControllerInformationTest, ATemplateBeingCheckedShowsItsInformationOnly) {
  queue.add("KytMActCheckTemplate");
  WorkingController& c = open(body103);
  c.setTemplateInfo("TPL1 of F1");
  EXPECT_EQ(lines(), std::make_pair(resourceText(14838).std() + "TPL1 of F1", std::string()));
}

TEST_F(ControllerInformationTest, TheCommentAndTheAcknowledgementMakeTheLines) {
  struct Case {
    const char* name;
    std::string related;
    int areaThree; // 1: the comment is written to data area 3
    std::string line1, line2;
  };
  const std::string comment = resourceText(14834).std();
  const Case cases[] = {
      {"a tab becomes a blank", relatedWith({"MRDCOMMT=A" + tab + "B"}), 0, comment + "A B", ""},
      {"the comment of area 3", relatedWith({}), 1, comment + "THIRD", ""},
      {"no comment", relatedWith({}), 0, comment + resourceText(14833).std(), ""},
      {"an acknowledgement", relatedWith({"MRDCOMMT=C", "MRDACKN=ACK RECEIVED"}), 0, comment + "C",
       resourceText(14835).std() + KytAPIMessageProcessing::makeUpFreeText("ACK RECEIVED", 0).std()},
  };
  for (const Case& k : cases) {
    open(body103, k.related);
    if (k.areaThree) {
      ASSERT_EQ(write("KytMPRelData", "MRDCOMMT", 3, "THIRD"), 1);
    }
    EXPECT_EQ(lines(), std::make_pair(k.line1, k.line2)) << k.name;
  }
}

TEST_F(ControllerInformationTest, WithoutRelatedDataTheLinesAreAnError) {
  open(body103);
  EXPECT_THROW(lines(), HException);
}

TEST_F(ControllerInformationTest, TheIdentityComesFromTheApplicationListOrIsUnknown) {
  WorkingController& c = open(body103);
  DMessageApplicationList all;
  static_cast<CMessageProcessing*>(processing().workingStorageAddress())->rules()->buildTitleList(all, 0);
  DMessageApplicationList none;
  struct Case {
    DMessageApplicationList* list;
    const char* application;
    const char* category;
    unsigned char unknown;
  };
  for (const Case& k : {Case{&all, "SWIFTFIN", "SWIFTC1", 0}, Case{&none, "", "", 1}, Case{nullptr, "", "", 1}}) {
    c.setMessageApplicationList(k.list);
    const auto information = c.getMessageInstanceInformation();
    EXPECT_EQ(information.applicationId, k.application);
    EXPECT_EQ(information.category, k.category);
    EXPECT_EQ(information.messageType, "103");
    EXPECT_EQ(information.unknown, k.unknown);
  }
  c.setMessageApplicationList(nullptr);
}

TEST_F(ControllerInformationTest, TypeCategoryAndHomeLtOfTheBody) {
  WorkingController& c = open(body103);
  int status = 0;
  KytAPIMessageManipulationReport report;
  KytAPIFieldReference homeLT = testkit::firstDataReference("SWBH");
  homeLT.setSubfield("3");
  ASSERT_EQ(processing().writeMessageData(status, "KytMPBody", homeLT, report, "BANKDEFFAXXX"), 1) << status;
  EXPECT_EQ(c.messageType(), "103");
  EXPECT_EQ(c.messageCategory(), "SWIFTC1");
  EXPECT_EQ(c.messageHomeLT(), "BANKDEFFAXXX");

  // Only the five letters count: other categories have no home LT.
  open(testkit::netText({"ZANTOINT/MRELDATO", "MRDMREF=M"}));
  EXPECT_EQ(controller().messageCategory(), "ZANTOINT");
  EXPECT_EQ(controller().messageHomeLT(), "");
}

TEST_F(ControllerInformationTest, WithoutBodyTheTypeIsUnknown) {
  WorkingController& c = open(body103);
  c.adopt(new KytAPIMessageProcessing(processing().workingStorageAddress(), processing().server(),
                                      processing().user(), processing().userExitAnchorList()));
  EXPECT_EQ(c.messageType(), "MUnknown");
  EXPECT_EQ(c.messageCategory(), "");
  EXPECT_EQ(c.messageHomeLT(), "");
}

TEST_F(ControllerInformationTest, ThePrintoutHasTheWorkingCopyHeaderAndRaisesItsEvent) {
  profile.setPrintLinesPerPage(33);
  WorkingController& c = open(body103, relatedWith({"MRDMREF=MREF1"}));
  c.formatPrintout(0, "");
  EXPECT_TRUE(c.isMessageToPrint());
  EXPECT_EQ(c.printNumber(), 33u);
  const std::string printout = c.getMessageToPrint().std();
  EXPECT_NE(printout.find("W o r k i n g    C o p y"), std::string::npos) << printout;
  EXPECT_NE(printout.find("REF103"), std::string::npos) << printout;
  EXPECT_FALSE(c.isMessageToPrint());
}

TEST_F(ControllerInformationTest, PrintingAMessageWhoseMappingFailsStillPrints) {
  WorkingController& c = open(body103);
  host.setBody(HString(testkit::netText({"SWIFTC1/103", "FAIL"})));
  const std::string printout = c.printMessage(0).std();
  ASSERT_FALSE(c.formattingErrorMessage().isEmpty());
  EXPECT_NE(printout.find(c.formattingErrorMessage().std()), std::string::npos) << printout;
  EXPECT_NE(printout.find("W o r k i n g    C o p y"), std::string::npos) << printout;
  EXPECT_TRUE(queue.contains("KytMQPrint"));
}

} // namespace
