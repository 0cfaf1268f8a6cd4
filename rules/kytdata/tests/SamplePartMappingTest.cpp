// Mapping a part of the sample tables from and to network text along the sample's network
// layouts: the type determined by the sample's determination rules, the text left over, the
// failures of the walk and of the exit, and text that maps out to another type or not back.
#include "SamplePartFixture.h"
#include "TreeExitScript.h"

#include <kytdata/DMessage.h>

#include <kytdefs/Message.h>

#include <kytprim/KytAPIMessageManipulationReport.h>
#include <kytprim/Literals.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A customer transfer of the sample with its reference (field 20), every field on one line.
std::string networkText(const std::string& reference) {
  return "{1:F01BANKBEBBAXXX0000000000}{2:I103BANKDEFFXXXXN}{4:\r\n:20:" + reference +
         "\r\n:23B:CRED\r\n:32A:240115EUR1234,56\r\n:50A:BANKBEBB\r\n:59A:BANKDEFF\r\n"
         ":71A:SHA\r\n-}";
}

struct Script {
  int exitResult = 1;
  int exitCalls = 0;
  std::vector<std::string> networks;
};

class SamplePartMappingTest : public ::testing::Test {
protected:
  SamplePartMappingTest() {
    exits_.onMappedFromNet = [this](const HString& network, const HString&, HString& error) {
      ++script_.exitCalls;
      script_.networks.push_back(network.std());
      if (!script_.exitResult) error = "the exit refuses";
      return script_.exitResult;
    };
  }
  void SetUp() override { ASSERT_TRUE(sample_.loadError().isEmpty()) << sample_.loadError(); }

  int mapFrom(const std::string& text) {
    error_ = HString();
    return sample_.part().mapFromNet(HString(text), "", error_, position_);
  }
  HString mapped(const HString& field = "SW20") { return sample_.read(field); }

  Script script_;
  TreeExitScript exits_;
  SamplePart sample_{exits_};
  HString error_;
  int position_ = -1;
};

TEST_F(SamplePartMappingTest, MapsFromNetworkTextAndBackByteForByte) {
  const std::string text = networkText("REF-0001");
  ASSERT_EQ(mapFrom(text), 1) << error_;
  EXPECT_EQ(position_, int(text.size()) + 1);
  EXPECT_EQ(mapped(), "REF-0001");
  const DMessage& tree = *sample_.part().messageData();
  ASSERT_NE(tree.message(), nullptr);
  EXPECT_EQ(tree.category(), "SWIFTC1");
  EXPECT_EQ(tree.message()->messageType(), "103");
  EXPECT_EQ(sample_.part().hasChanged(), 0);
  EXPECT_EQ(sample_.part().operation(), 1);
  EXPECT_EQ(script_.exitCalls, 1);

  HString out("left over from before");
  ASSERT_EQ(sample_.part().mapToNet(out, "", error_), 1) << error_;
  EXPECT_EQ(out.std(), text);
  EXPECT_EQ(mapped(), "REF-0001");
  EXPECT_EQ(script_.networks, std::vector<std::string>{"SWIFT"}) << "the default network";
  EXPECT_EQ(script_.exitCalls, 1) << "the map back asks no exit";
}

TEST_F(SamplePartMappingTest, TextLeftOverIsRefusedAtItsPositionAndLeavesNoData) {
  const std::string text = networkText("REF-0001") + "X";
  EXPECT_EQ(mapFrom(text), 0);
  EXPECT_EQ(position_, int(text.size()));
  EXPECT_EQ(error_, getErrorMessage("kytmp", 2140, {HString(std::to_string(text.size()))}));
  EXPECT_EQ(mapped(), "");
  EXPECT_NE(sample_.part().messageData()->message(), nullptr);
  EXPECT_EQ(script_.exitCalls, 0);
}

TEST_F(SamplePartMappingTest, UnrecognisedTextLeavesThePartWithoutDefinition) {
  ASSERT_EQ(mapFrom(networkText("OLD")), 1) << error_;
  EXPECT_EQ(mapFrom("no message at all"), 0);
  EXPECT_EQ(error_, getErrorMessage("kytmp", 2149));
  EXPECT_EQ(sample_.part().messageData()->message(), nullptr);
  EXPECT_EQ(mapped(), "");
}

// The sample determines the type by an exit: the part's own exits are asked, with the whole
// network text, and what they answer decides.
TEST_F(SamplePartMappingTest, TheTypeIsDeterminedByThePartsOwnExit) {
  struct TypeByExit : TreeExitScript {
    int answerDetermineMessageId(int exitNumber, const HString& controlData,
                                 const HString& networkText, HString& category,
                                 HString& messageType, HString& version, HString& release,
                                 HString& errorText) const override {
      asked.push_back(networkText.std());
      if (!determines) return 2;
      return TreeExitScript::answerDetermineMessageId(
          exitNumber, controlData, networkText, category, messageType, version, release, errorText);
    }
    mutable std::vector<std::string> asked;
    bool determines = true;
  } exits;
  SamplePart part(exits);
  ASSERT_TRUE(part.loadError().isEmpty()) << part.loadError();
  const std::string text = networkText("REF-0002");
  int position = -1;
  ASSERT_EQ(part.part().mapFromNet(HString(text), "", error_, position), 1) << error_;
  EXPECT_EQ(part.read("SW20"), HString("REF-0002"));
  ASSERT_FALSE(exits.asked.empty());
  EXPECT_EQ(exits.asked.front(), text);

  exits.determines = false;
  EXPECT_EQ(part.part().mapFromNet(HString(text), "", error_, position), 0);
  EXPECT_EQ(error_, getErrorMessage("kytmp", 2149));
  EXPECT_EQ(part.part().messageData()->message(), nullptr);
}

TEST_F(SamplePartMappingTest, FailuresOfTheWalkAndOfTheExitEmptyTheData) {
  const std::string noFields = "{1:F01BANKBEBBAXXX0000000000}{2:I103BANKDEFFXXXXN}{4:\r\n-}";
  EXPECT_EQ(mapFrom(noFields), 0);
  EXPECT_EQ(error_,
            getErrorMessage("kytmp", 2227,
                            {HString(std::to_string(noFields.find("-}") + 1)), "SW20", ":20:"}))
      << "the mandatory reference is missing";
  EXPECT_NE(sample_.part().messageData()->message(), nullptr);

  script_.exitResult = 0;
  EXPECT_EQ(mapFrom(networkText("REF")), 0);
  EXPECT_EQ(error_, "the exit refuses");
  EXPECT_EQ(mapped(), "");
  EXPECT_NE(sample_.part().messageData()->message(), nullptr);
  EXPECT_EQ(sample_.part().hasChanged(), 0);

  // Without the exit flag the exit is never asked.
  DMessage& tree = *sample_.part().messageData();
  int position = 0;
  EXPECT_EQ(tree.mapFromNet("", HString(networkText("REF")), error_, position, 0), 1);
  EXPECT_EQ(script_.exitCalls, 1);
  EXPECT_EQ(mapped(), "REF");
}

TEST_F(SamplePartMappingTest, TextOfAnotherTypeOrThatDoesNotMapBackIsRefused) {
  ASSERT_EQ(mapFrom(networkText("REF-0001")), 1) << error_;
  // The application header's type is data of the part: written out, the text is another type's.
  ASSERT_EQ(sample_.write("SWAH", 1, "2", "202"), 1);
  HString out;
  EXPECT_EQ(sample_.part().mapToNet(out, "", error_), 0);
  EXPECT_EQ(error_, getErrorMessage("kytmp", 2213));
  ASSERT_EQ(sample_.write("SWAH", 1, "2", "103"), 1);

  // A read exit that gives field 50 a letter its network layout does not know: the text is
  // written, but not read back.
  exits_.onRead = [](const KytAPIFieldReference& r, HString& value) {
    if (!(r.name() == "SW50") || r.dataArea() != 0) return 0;
    value = "Z";
    return 1;
  };
  EXPECT_EQ(sample_.part().mapToNet(out, "", error_), 0);
  const HString at(std::to_string(networkText("REF-0001").find(":50A:") + 1));
  EXPECT_EQ(error_, getErrorMessage("kytmp", 2202,
                                    {getErrorMessage("kytmp", 2227, {at, "SW50", ":50K:"})}));
  exits_.onRead = nullptr;
  EXPECT_EQ(mapped(), "REF-0001") << "the part keeps its data";
}

} // namespace
