// Mapping a part of the sample tables from and to network text: the type determined by the
// sample's determination rules, the definition's walk scripted here, since the sample tables
// have no network layouts yet.
#include "SamplePartFixture.h"
#include "TreeExitScript.h"

#include <kytdata/DMessage.h>
#include <kytdata/DataTreeLinks.h>

#include <kytdefs/Message.h>

#include <kytprim/Literals.h>
#include <kytproc/KytAPIMessageManipulationReport.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The network layout of the script: the headers name the type, block 4 holds field 20 only.
std::string networkText(const std::string& type, const std::string& reference) {
  // The value of field 20 stands between ":20:" and the next line end, which is how the scripted
  // walk finds it again.
  return "{1:F01BANKBEBBAXXX0000000000}{2:I" + type + "BANKDEFFXXXXN}{4:\r\n:20:" + reference +
         "\r\n-}";
}

struct Script {
  int leftOver = 0;          // characters the walk leaves untaken
  std::string typeToNet = "103";
  int exitResult = 1;
  int exitCalls = 0;
  // The network name of each call in either direction, in call order.
  std::vector<std::string> networks;
};
// The links are plain function pointers and can capture nothing, so the scripted walks reach the
// running test's script through this pointer. The fixture sets it and clears it again.
Script* script = nullptr;

int scriptedFromNet(const CMessage&, const HString& network, const HString& text, int& position,
                    DMessage* message, HString& error) {
  script->networks.push_back(network.std());
  const std::string& s = text.std();
  const std::size_t at = s.find(":20:");
  // When the tag is missing, npos is carried over, so the one check of end below covers both a
  // missing field and a missing line end.
  const std::size_t end = at == std::string::npos ? at : s.find("\r\n", at);
  // The value BAD can be written to a part but not read from network text, which lets a test make
  // only the map back fail.
  if (end == std::string::npos || s.substr(at + 4, end - at - 4) == "BAD") {
    error = "field 20 cannot be read";
    return 0;
  }
  int status = 0;
  KytAPIMessageManipulationReport report;
  if (!message->write(status, sampleReference("SW20", 1, "1"), report,
                      HString(s.substr(at + 4, end - at - 4)), 0, 0, 0)) {
    error = "field 20 refused";
    return 0;
  }
  // Positions count from 1 and point behind what was taken: 60 characters taken whole give 61, and
  // with leftOver 1 they give 60, the position of the last character.
  position = int(s.size()) + 1 - script->leftOver;
  return 1;
}

int scriptedToNet(const CMessage&, const HString& network, HString& text, DMessage* message,
                  HString&) {
  script->networks.push_back(network.std());
  int status = 0;
  KytAPIMessageManipulationReport report;
  HString value;
  message->read(status, sampleReference("SW20", 1, "1"), report, value, 0, 0);
  // The type comes from the script and not from the definition, so a test can produce text that
  // names another type than the part has.
  text += HString(networkText(script->typeToNet, value.std()));
  // The walk works on a copy: what it writes stays there.
  message->write(status, sampleReference("SW20", 1, "1"), report, "SCRATCH", 0, 0, 0);
  return 1;
}


class SamplePartMappingTest : public ::testing::Test {
protected:
  // saved_ takes its copy before the body replaces the two functions, and the destructor puts that
  // copy back for the tests that follow.
  SamplePartMappingTest() : saved_(dataTreeLinks()) {
    script = &script_;
    dataTreeLinks().mapMessageFromNet = &scriptedFromNet;
    dataTreeLinks().mapMessageToNet = &scriptedToNet;
    exits_.onMappedFromNet = [this](const HString&, const HString&, HString& error) {
      ++script_.exitCalls;
      if (!script_.exitResult) error = "the exit refuses";
      return script_.exitResult;
    };
  }
  ~SamplePartMappingTest() override {
    dataTreeLinks() = saved_;
    script = nullptr;
  }
  // A fatal assertion cannot stand in a constructor, so the load of the sample is checked here and
  // stops the test before its body.
  void SetUp() override { ASSERT_TRUE(sample_.loadError().isEmpty()) << sample_.loadError(); }

  int mapFrom(const std::string& text) {
    error_ = HString();
    return sample_.part().mapFromNet(HString(text), "", error_, position_);
  }
  HString mapped(const HString& field = "SW20") { return sample_.read(field); }

  DataTreeLinks saved_;
  Script script_;
  TreeExitScript exits_;
  // Constructed with exits_, so it must be declared after it.
  SamplePart sample_{exits_};
  HString error_;
  int position_ = -1;
};

TEST_F(SamplePartMappingTest, MapsFromNetworkTextAndBackByteForByte) {
  const std::string text = networkText("103", "REF-0001");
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

  // Old text in the output must be gone afterwards, although the scripted walk only appends.
  HString out("left over from before");
  ASSERT_EQ(sample_.part().mapToNet(out, "", error_), 1) << error_;
  EXPECT_EQ(out.std(), text);
  // The walk wrote SCRATCH to the message it was given, and the part still holds its own value.
  EXPECT_EQ(mapped(), "REF-0001");
  // The walk to network text, the determination and the map back: the default network each time.
  EXPECT_EQ(script_.networks, (std::vector<std::string>{"SWIFT", "SWIFT", "SWIFT"}));
  EXPECT_EQ(script_.exitCalls, 1);
}

TEST_F(SamplePartMappingTest, TextLeftOverIsRefusedAtItsPositionAndLeavesNoData) {
  const std::string text = networkText("103", "REF-0001") + "X";
  script_.leftOver = 1;
  EXPECT_EQ(mapFrom(text), 0);
  // The X is the last character, so its position counted from 1 equals the length of the text.
  EXPECT_EQ(position_, int(text.size()));
  EXPECT_EQ(error_, getErrorMessage("kytmp", 2140, {HString(std::to_string(text.size()))}));
  EXPECT_EQ(mapped(), "");
  // Only the data goes; the definition determined from the text stays.
  EXPECT_NE(sample_.part().messageData()->message(), nullptr);
  EXPECT_EQ(script_.exitCalls, 0);
}

TEST_F(SamplePartMappingTest, UnrecognisedTextLeavesThePartWithoutDefinition) {
  // Gives the part data and a definition first, so that the failed mapping has something to
  // remove.
  ASSERT_EQ(mapFrom(networkText("103", "OLD")), 1) << error_;
  EXPECT_EQ(mapFrom("no message at all"), 0);
  EXPECT_EQ(error_, getErrorMessage("kytmp", 2149));
  EXPECT_EQ(sample_.part().messageData()->message(), nullptr);
  EXPECT_EQ(mapped(), "");
}

TEST_F(SamplePartMappingTest, FailuresOfTheWalkAndOfTheExitEmptyTheData) {
  EXPECT_EQ(mapFrom("{1:F01BANKBEBBAXXX0000000000}{2:I103BANKDEFFXXXXN}{4:\r\n-}"), 0);
  EXPECT_EQ(error_, "field 20 cannot be read");
  EXPECT_NE(sample_.part().messageData()->message(), nullptr);

  script_.exitResult = 0;
  // Here the walk succeeds and has written REF before the exit refuses, so the empty read below
  // shows that the data is taken out again.
  EXPECT_EQ(mapFrom(networkText("103", "REF")), 0);
  EXPECT_EQ(error_, "the exit refuses");
  EXPECT_EQ(mapped(), "");
  EXPECT_NE(sample_.part().messageData()->message(), nullptr);
  EXPECT_EQ(sample_.part().hasChanged(), 0);

  // Without the exit flag the exit is never asked.
  DMessage& tree = *sample_.part().messageData();
  int position = 0;
  EXPECT_EQ(tree.mapFromNet("", HString(networkText("103", "REF")), error_, position, 0), 1);
  // The one call is that of the refused mapping above; the failed walk before it never reached the
  // exit.
  EXPECT_EQ(script_.exitCalls, 1);
  EXPECT_EQ(mapped(), "REF");
}

TEST_F(SamplePartMappingTest, TextOfAnotherTypeOrThatDoesNotMapBackIsRefused) {
  ASSERT_EQ(mapFrom(networkText("103", "REF-0001")), 1) << error_;
  script_.typeToNet = "202";
  HString out;
  EXPECT_EQ(sample_.part().mapToNet(out, "", error_), 0);
  EXPECT_EQ(error_, getErrorMessage("kytmp", 2213));

  script_.typeToNet = "103";
  // The part accepts BAD and it goes out as text, but the walk back refuses it. The walk's own
  // text is then set into message 2202.
  ASSERT_EQ(sample_.write("SW20", 1, "1", "BAD"), 1);
  EXPECT_EQ(sample_.part().mapToNet(out, "", error_), 0);
  EXPECT_EQ(error_, getErrorMessage("kytmp", 2202, {"field 20 cannot be read"}));
  EXPECT_EQ(mapped(), "BAD");
}

} // namespace
