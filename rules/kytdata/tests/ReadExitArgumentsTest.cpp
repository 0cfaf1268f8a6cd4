// Every read asks the read exit first, with the part's name: the owner's for a part, an empty
// name for a bare data tree.
#include "SamplePartFixture.h"

#include <kytdata/DMessage.h>
#include <kytdata/KytMAPI.h>
#include <kytdata/MessageProcessing.h>
#include <kytdata/Rules.h>

#include <kytprim/KytAPIFieldReference.h>
#include <kytprim/KytAPIMessageManipulationReport.h>

#include <testkit/StorageRuleExits.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class RecordingReadExit : public testkit::StorageRuleExits {
public:
  int answerRead(KytAPIMessageProcessing* processing, const HString& partName, int& returnCode,
                 const KytAPIFieldReference& reference, KytAPIMessageManipulationReport& report,
                 HString& value) const override {
    parts.push_back(partName.std());
    return RuleExits::answerRead(processing, partName, returnCode, reference, report, value);
  }
  mutable std::vector<std::string> parts;
};

TEST(ReadExitArgumentsTest, EachReadOfAPartHandsTheExitThePartsName) {
  RecordingReadExit exits;
  SamplePart sample(exits);
  ASSERT_TRUE(sample.loadError().isEmpty()) << sample.loadError();
  HString error;
  ASSERT_EQ(sample.part().createMessage("SWIFTC1", "103", "", "", error), 1) << error;
  ASSERT_EQ(sample.write("SW20", 1, "1", "REF1"), 1);
  exits.parts.clear();
  // The second read of the field is served from what the first one noted: it still asks the exit.
  EXPECT_EQ(sample.read("SW20").std(), "REF1");
  EXPECT_EQ(sample.read("SW20").std(), "REF1");
  EXPECT_EQ(exits.parts, (std::vector<std::string>{"KytMPBody", "KytMPBody"}));
}

TEST(ReadExitArgumentsTest, ABareDataTreeHandsTheExitAnEmptyName) {
  SamplePart sample;
  ASSERT_TRUE(sample.loadError().isEmpty()) << sample.loadError();
  RecordingReadExit exits;
  DMessage tree(exits);
  tree.setRules(static_cast<CMessageProcessing*>(sample.storage())->rules());
  HString error;
  ASSERT_TRUE(tree.createMessage("SWIFTC1", "103", "", "", error)) << error;
  int status = 0;
  KytAPIMessageManipulationReport report;
  HString value;
  tree.read(status, sampleReference("SW20", 1, "1"), report, value, 0, 0);
  EXPECT_EQ(exits.parts, (std::vector<std::string>{""}));
}

} // namespace
