// The automatic fill on the real data tree of a created message: writing the first field of a
// block writes both of its markers with the block's name, erasing back to the markers removes
// them, and the same for a sequence led by a field 15 of one option letter; the only qualifier
// of a generic field comes with its first data and goes with its last; the text edits' create
// literals are the block name and the only qualifier.
#include "../../kytrulex/tests/CreateFillFixture.h"

#include <kytdata/DMessage.h>
#include <kytdata/KytMAPI.h>

#include <kytcheck/CheckContext.h>
#include <kytcheck/CheckMessageAccess.h>

#include <kytprim/RuleExits.h>

#include <kytprim/KytAPIMessageManipulationReport.h>
#include <kytproc/KytAPIMPUserExitAnchorList.h>
#include <kytproc/KytAPIMessageProcessing.h>

#include <kytconn/KytAPIServer.h>
#include <kytconn/KytAPIUser.h>

#include <memory>
#include <string>

namespace {

using namespace rulex_test;

class CreateAutomaticFillTest : public RuleExitTest {
protected:
  CreateAutomaticFillTest() { useDefaultLibrary(); }
  void SetUp() override {
    RuleExitTest::SetUp();
    create("574");
  }
  void create(const char* type) {
    ASSERT_NE(createFillRules().storage(), nullptr) << createFillRules().error();
    processing_ = std::make_unique<KytAPIMessageProcessing>(createFillRules().storage(), &server_,
                                                            &user_, &anchors_);
    HString error;
    ASSERT_EQ(processing_->createMessage("SWIFTC5", type, "", "", error, "", nullptr), 1) << error;
  }
  DMessage* tree() const {
    return processing_->messagePartData(KytAPIMessageProcessing::bodyPart)->messageData();
  }
  std::string read(KytAPIFieldReference r) {
    int rc = 0;
    KytAPIMessageManipulationReport report;
    HString data;
    processing_->readMessageData(rc, KytAPIMessageProcessing::bodyPart, r, report, data);
    return data.std();
  }

  static KytAPIFieldReference item(const char* name, int position, int option, int dataArea,
                                   const char* subfield) {
    KytAPIFieldReference r = fieldReference(name, position, subfield, dataArea);
    r.setOption(option);
    return r;
  }
  int write(KytAPIFieldReference r, const HString& value) {
    int rc = 0;
    KytAPIMessageManipulationReport report;
    return processing_->writeMessageData(rc, KytAPIMessageProcessing::bodyPart, r, report, value);
  }
  int erase(KytAPIFieldReference r) {
    int rc = 0;
    KytAPIMessageManipulationReport report;
    return processing_->eraseMessageData(rc, KytAPIMessageProcessing::bodyPart, r, report);
  }
  // The option letter and data of a field ("R GENL"); "-" when the field is not there.
  std::string marker(const char* name, int position) {
    int rc = 0;
    KytAPIMessageManipulationReport report;
    KytAPIFieldReference r = item(name, position, 0, 0, "0");
    processing_->queryMessageData(rc, KytAPIMessageProcessing::bodyPart, r, report);
    if (!report.fieldPresent()) return "-";
    HString letter, data;
    KytAPIFieldReference option = item(name, position, 1, 0, "0");
    processing_->readMessageData(rc, KytAPIMessageProcessing::bodyPart, option, report, letter);
    KytAPIFieldReference value = item(name, position, 0, 1, "1");
    processing_->readMessageData(rc, KytAPIMessageProcessing::bodyPart, value, report, data);
    return letter.std() + " " + data.std();
  }

  KytAPIServer server_{"", ""};
  KytAPIUser user_{&server_};
  KytAPIMPUserExitAnchorList anchors_;
  std::unique_ptr<KytAPIMessageProcessing> processing_;
};

TEST_F(CreateAutomaticFillTest, TheFirstFieldOfABlockWritesItsMarkers) {
  EXPECT_EQ(marker("SW16", 1), "-");
  ASSERT_EQ(write(item("SW20", 1, 1, 0, "0"), "C"), 1);
  ASSERT_EQ(write(item("SW20", 1, 0, 1, "1"), "SEME"), 1);
  EXPECT_EQ(marker("SW16", 1), "R GENL");
  EXPECT_EQ(marker("SW16", 4), "S GENL");
  // The nested block is not touched.
  EXPECT_EQ(marker("SW16", 2), "-");
  // Erasing back to the markers removes them.
  ASSERT_EQ(erase(item("SW20", 1, 0, 0, "0")), 1);
  EXPECT_EQ(marker("SW16", 1), "-");
  EXPECT_EQ(marker("SW16", 4), "-");
}

TEST_F(CreateAutomaticFillTest, ASequenceLedByField15GetsItsLetter) {
  ASSERT_EQ(write(item("SW20", 2, 1, 0, "0"), "C"), 1);
  EXPECT_EQ(marker("SW15", 1), "A ");
  ASSERT_EQ(erase(item("SW20", 2, 0, 0, "0")), 1);
  EXPECT_EQ(marker("SW15", 1), "-");
}

TEST_F(CreateAutomaticFillTest, TheOnlyQualifierComesAndGoesWithTheData) {
  create("502");
  ASSERT_EQ(write(item("SW20", 1, 1, 0, "0"), "C"), 1);
  ASSERT_EQ(write(item("SW20", 1, 0, 1, "2"), "REF1"), 1);
  EXPECT_EQ(read(item("SW20", 1, 0, 1, "1")), "SEME");
  EXPECT_EQ(marker("SW16", 1), "R GENL");
  // Erasing the reference leaves the qualifier alone in its data area: it goes too.
  ASSERT_EQ(erase(item("SW20", 1, 0, 1, "2")), 1);
  EXPECT_EQ(read(item("SW20", 1, 0, 1, "1")), "");
}

TEST_F(CreateAutomaticFillTest, TheTextEditsShowTheirCreateLiterals) {
  create("502");
  // The part's own exits, as a text edit of its screen asks them.
  CheckMessageAccess& access = tree()->checkContext().access;
  const RuleExits& exits = access.ruleExits(tree());
  KytAPIMessageProcessing* processing = access.processing(tree());
  ASSERT_NE(processing, nullptr);
  const HString part = access.partName(tree());
  HString literal;
  HString error;
  EXPECT_EQ(exits.literalDisplayedInCreate(1, "", processing, part, item("SW16", 1, 0, 1, "1"), "R",
                                           literal, error),
            1)
      << error;
  EXPECT_EQ(literal, "GENL");
  literal = HString();
  EXPECT_EQ(exits.literalDisplayedInCreate(4, "", processing, part, item("SW20", 1, 0, 1, "1"), "C",
                                           literal, error),
            1);
  EXPECT_EQ(literal, "SEME");
  int active = 0;
  EXPECT_EQ(
      exits.automaticFillForCreateActive(4, "", processing, part, item("SW20", 1, 0, 1, "1"), active,
                                         error),
      1);
  EXPECT_EQ(active, 1);
  // A literal exit without a rule fails the control with its text.
  EXPECT_EQ(exits.literalDisplayedInCreate(2, "", processing, part, item("SW16", 1, 0, 1, "1"), "R",
                                           literal, error),
            0);
  EXPECT_EQ(error.std().rfind("KYT2257", 0), 0u) << error;
}

} // namespace
