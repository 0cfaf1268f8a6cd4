// The network edit exits (imbedded message id, header tag code, to-network) and the separation
// exit, through the rule exit entry points with the stand-in and the default customer library.
#include "RuleExitFixture.h"

#include <kytrulex/NetworkEditExits.h>
#include <kytrulex/SeparationExit.h>

#include <kytprim/Literals.h>

#include <string>
#include <vector>

namespace {

using namespace rulex_test;

// The second processing object: maps a text when it begins with "{1:F", and tells what it was
// given and whether it was destroyed.
struct SecondObjectRecord {
  int made = 0;
  int destroyed = 0;
  int refuseToMake = 0;
  int readsFail = 0;
  std::vector<std::string> mapped; // "networkId|text"
};
SecondObjectRecord record;

class FakeImbedded : public ImbeddedMessageProcessing {
public:
  ~FakeImbedded() override { ++record.destroyed; }
  int mapMessagePartFromNet(const HString& part, const HString& networkId,
                            const HString& text) override {
    record.mapped.push_back(part.std() + "|" + networkId.std() + "|" + text.std());
    return text.startsWith("{1:F") ? 1 : 0;
  }
  int readMessageData(int& reasonCode, const HString& part, KytAPIFieldReference& reference,
                      KytAPIMessageManipulationReport&, HString& data) override {
    if (record.readsFail || part != "KytMPBody") {
      reasonCode = 3;
      return 0;
    }
    if (reference.name() == "category") data = "SWIFTC1";
    if (reference.name() == "message") data = "103";
    return 1;
  }
};

std::unique_ptr<ImbeddedMessageProcessing> makeFake() {
  if (record.refuseToMake) return nullptr;
  ++record.made;
  return std::make_unique<FakeImbedded>();
}

class NetworkEditTest : public RuleExitTest {
protected:
  void SetUp() override {
    RuleExitTest::SetUp();
    record = SecondObjectRecord();
    fake_.makeSecond = &makeFake;
  }
  int fromNet(int exitNumber, const HString& text, int& position) {
    error = "";
    fake_.writes.clear();
    KytAPIFieldReference reference = fieldReference("SW77", 3, "2");
    reference.RSLevel().add(2);
    return KytXNetworkEditWhenMappingFromNet(exitNumber, "control", fake_.processing(),
                                             "KytMPRelData", "SWIFT", text, position, reference,
                                             error);
  }
  HString error;
};

const std::string message = "{1:F01BANKBEBBAXXX0000000000}{2:I103BANKDEFFXXXXN}{4:\r\n:20:X\r\n-}";

struct ImbeddedCase {
  const char* name;
  std::string text;
  int position;
  std::vector<std::string> writes;
  std::string mapped; // the text given to the second object; "-" when none was made
};

TEST_F(NetworkEditTest, ImbeddedMessageId) {
  const std::string prefix = "{119:";
  const ImbeddedCase cases[] = {
      {"a mappable message in its block",
       prefix + message + "}{5:}",
       6,
       {"IMBCAT 1 0 1 1 = SWIFTC1", "IMBMT 1 0 1 1 = 103"},
       message},
      {"nested pairs do not end it",
       "{77:" + message + "{x{y}}}rest",
       5,
       {"IMBCAT 1 0 1 1 = SWIFTC1", "IMBMT 1 0 1 1 = 103"},
       message + "{x{y}}"},
      {"beyond the end", message + "}", static_cast<int>(message.size()) + 3, {}, "-"},
      {"every brace closed again", message, 1, {}, "-"},
      {"position 0", message + "}", 0, {}, "-"},
      {"closing brace at the position, a later {2: counts",
       "}{2:O0",
       1,
       {"IMBCAT 1 0 1 1 = SWIFTFIN", "IMBMT 1 0 1 1 = RTVFAIL"},
       ""},
      {"{1:A is a retrieval failure",
       "{1:A01BANK}{2:I1}}",
       1,
       {"IMBCAT 1 0 1 1 = SWIFTGPA", "IMBMT 1 0 1 1 = RTVFAIL"},
       "{1:A01BANK}{2:I1}"},
      {"output with 0",
       "{1:X}{2:O0950}}",
       1,
       {"IMBCAT 1 0 1 1 = SWIFTFIN", "IMBMT 1 0 1 1 = RTVFAIL"},
       "{1:X}{2:O0950}"},
      {"input with another digit",
       "{1:X}{2:I103}}",
       1,
       {"IMBCAT 1 0 1 1 = SWIFTCG", "IMBMT 1 0 1 1 = RTVFAIL"},
       "{1:X}{2:I103}"},
      {"{2: before the position does not count",
       "{2:O0{1:X}}",
       6,
       {"IMBCAT 1 0 1 1 = ", "IMBMT 1 0 1 1 = "},
       "{1:X}"},
      {"no {2: at all", "{1:X}{3:Y}}", 1, {"IMBCAT 1 0 1 1 = ", "IMBMT 1 0 1 1 = "}, "{1:X}{3:Y}"},
  };
  for (const ImbeddedCase& c : cases) {
    SCOPED_TRACE(c.name);
    record = SecondObjectRecord();
    int position = c.position;
    EXPECT_EQ(fromNet(1, c.text, position), 1);
    EXPECT_EQ(position, c.position);
    std::vector<std::string> writes;
    // Always the part received, never the reference's levels.
    for (const std::string& w : fake_.writes) {
      EXPECT_EQ(w.substr(0, 13), "KytMPRelData ");
      writes.push_back(w.substr(13));
    }
    EXPECT_EQ(writes, c.writes);
    if (c.mapped == "-") {
      EXPECT_EQ(record.made, 0);
    } else {
      ASSERT_EQ(record.mapped.size(), 1u);
      EXPECT_EQ(record.mapped[0], "KytMPBody|SWIFT|" + c.mapped);
    }
    EXPECT_EQ(record.destroyed, record.made);
    EXPECT_EQ(error, "");
  }
}

TEST_F(NetworkEditTest, ImbeddedMessageWithoutSecondObject) {
  const std::string text = "{1:F01X}{2:O0}}";
  // None made, refused, or mapped but unreadable: the headers decide, or nothing is known.
  fake_.makeSecond = nullptr;
  int position = 1;
  EXPECT_EQ(fromNet(1, text, position), 1);
  EXPECT_EQ(fake_.writes, (std::vector<std::string>{"KytMPRelData IMBCAT 1 0 1 1 = SWIFTFIN",
                                                    "KytMPRelData IMBMT 1 0 1 1 = RTVFAIL"}));
  fake_.makeSecond = &makeFake;
  record.refuseToMake = 1;
  EXPECT_EQ(fromNet(1, text, position), 1);
  EXPECT_EQ(fake_.writes.size(), 2u);
  EXPECT_EQ(fake_.writes[0], "KytMPRelData IMBCAT 1 0 1 1 = SWIFTFIN");
  record = SecondObjectRecord();
  record.readsFail = 1;
  EXPECT_EQ(fromNet(1, text, position), 1);
  EXPECT_EQ(fake_.writes, (std::vector<std::string>{"KytMPRelData IMBCAT 1 0 1 1 = ",
                                                    "KytMPRelData IMBMT 1 0 1 1 = "}));
  EXPECT_EQ(record.destroyed, 1);
}

struct TagCase {
  const char* text;
  const char* code; // null: nothing written
};

TEST_F(NetworkEditTest, HeaderTagCode) {
  const TagCase cases[] = {
      {"{3:{255:x}{152:y}}", "255"},
      {"{3:{255:x}{153:y}}", "ERROR"},
      {"{3:{108:x}}", "ERROR"},
      {"{3:{251:x}{252:y}}", "ERROR"},
      {"{3:{119:x}}", nullptr},
      {"", nullptr},
      {"{3:{251:x}}", "251"},
      {"{3:{254:x}{108:y}}", "ERROR"},
      {"{3:{258:x}{153:y}}", "258"},
      {"{3:{260:x}{152:y}}", "ERROR"},
      {"{3:{263:x}{152:y}{108:z}}", "263"},
      {"{3:{263:x}{153:y}}", "ERROR"},
      {"{3:{264:x}{153:y}{108:z}}", "264"},
      {"{3:{264:x}{152:y}}", "ERROR"},
      {"{3:{152:x}{153:y}}", "ERROR"},
      {"{3:251:x}", nullptr},
  };
  for (const TagCase& c : cases) {
    SCOPED_TRACE(c.text);
    int position = 4;
    EXPECT_EQ(fromNet(2, c.text, position), 1);
    EXPECT_EQ(position, 4);
    if (!c.code) {
      EXPECT_TRUE(fake_.writes.empty());
      continue;
    }
    EXPECT_EQ(fake_.writes,
              (std::vector<std::string>{std::string("KytMPRelData KORVOSR 1 0 1 1 = ") + c.code}));
  }
}

TEST_F(NetworkEditTest, NumbersWithoutARule) {
  for (int exitNumber : {0, 3, -1, 100}) {
    SCOPED_TRACE(exitNumber);
    int position = 1;
    EXPECT_EQ(fromNet(exitNumber, message, position), 0);
    EXPECT_EQ(error, getErrorMessage("kytmp", 2236, {HString(exitNumber)}));
    EXPECT_TRUE(fake_.writes.empty());
    HString text = "{1:X}", toError;
    EXPECT_EQ(KytXNetworkEditWhenMappingToNet(exitNumber, "", fake_.processing(), "KytMPBody",
                                              "SWIFT", text, fieldReference("SW20"), toError),
              0);
    EXPECT_EQ(toError, getErrorMessage("kytmp", 2237, {HString(exitNumber)}));
    EXPECT_EQ(text, "{1:X}");
  }
  for (int exitNumber : {1, 2}) {
    HString text = "{1:X}", toError = "kept";
    EXPECT_EQ(KytXNetworkEditWhenMappingToNet(exitNumber, "", fake_.processing(), "KytMPBody",
                                              "SWIFT", text, fieldReference("SW20"), toError),
              1);
    EXPECT_EQ(text, "{1:X}");
    EXPECT_EQ(toError, "kept");
  }
  EXPECT_TRUE(fake_.writes.empty());
}

TEST_F(NetworkEditTest, CustomerAnswers) {
  struct Case {
    int answer;
    int result;
  };
  for (Case c : {Case{0, 0}, Case{1, 1}}) {
    SCOPED_TRACE(c.answer);
    answer(c.answer);
    int position = 1;
    // The built-in rules do not run: nothing is written, and unknown numbers pass too.
    EXPECT_EQ(fromNet(2, "{3:{251:x}}", position), c.result);
    EXPECT_EQ(fromNet(3, "{3:{251:x}}", position), c.result);
    EXPECT_TRUE(fake_.writes.empty());
    HString text = "{1:X}", toError;
    EXPECT_EQ(KytXNetworkEditWhenMappingToNet(3, "", fake_.processing(), "KytMPBody", "SWIFT", text,
                                              fieldReference("SW20"), toError),
              c.result);
  }
  useDefaultLibrary();
  int position = 1;
  EXPECT_EQ(fromNet(2, "{3:{251:x}}", position), 1);
  EXPECT_EQ(fake_.writes, (std::vector<std::string>{"KytMPRelData KORVOSR 1 0 1 1 = 251"}));
  EXPECT_EQ(fromNet(3, "", position), 0);
  useNoLibrary();
  EXPECT_EQ(fromNet(2, "{3:{251:x}}", position), 0);
  EXPECT_TRUE(fake_.writes.empty());
  EXPECT_FALSE(error.isEmpty());
}

class SeparationTest : public RuleExitTest {
protected:
  int separation(int exitNumber, const HString& value) {
    error = "";
    length = -7;
    applied = -7;
    return KytXSeparation(exitNumber, "control", fake_.processing(), "KytMPBody", value, "?",
                          length, applied, error);
  }
  HString error;
  int length = 0;
  int applied = 0;
};

struct SeparationCase {
  int exitNumber;
  const char* value;
  int length;
};

TEST_F(SeparationTest, BuiltInRules) {
  const SeparationCase cases[] = {
      {1, "A1", 1},   {1, "ABCD1", 1}, {1, "AB C1", 1}, {1, "AB1", 0}, {1, "ABCDE", 0},
      {1, "1ABC", 0}, {1, " ABC", 0},  {1, "A", 1},     {1, "", 0},    {1, "A   ", 1},
      {1, "A  ", 0},  {1, "ABCD", 1},  {2, "RC1", 2},   {2, "ED1", 2}, {2, "RD", 2},
      {2, "EC", 2},   {2, "12A", 2},   {2, "RCx", 2},   {2, "A12", 1}, {2, "XY1", 1},
      {2, "A", 1},    {2, "", 1},      {2, "rc1", 1},   {2, "R", 1},
  };
  for (const SeparationCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.exitNumber) + " '" + c.value + "'");
    EXPECT_EQ(separation(c.exitNumber, c.value), 1);
    EXPECT_EQ(length, c.length);
    EXPECT_EQ(applied, 1);
    EXPECT_EQ(error, "");
  }
}

TEST_F(SeparationTest, NumbersWithoutARuleLeaveTheOutputs) {
  for (int exitNumber : {3, 4, 0, -1}) {
    SCOPED_TRACE(exitNumber);
    EXPECT_EQ(separation(exitNumber, "ABC"), 0);
    EXPECT_EQ(error, getErrorMessage("kytmp", 2159, {HString(exitNumber)}));
    EXPECT_TRUE(error.startsWith("KYT2159E")) << error.std();
    EXPECT_EQ(length, -7);
    EXPECT_EQ(applied, -7);
  }
}

TEST_F(SeparationTest, CustomerAnswers) {
  // The stand-in sets neither output: with 1 the caller sees what it had (applied 0 would send
  // it to the next rule).
  answer(1);
  EXPECT_EQ(separation(1, "A1"), 1);
  EXPECT_EQ(length, -7);
  EXPECT_EQ(separation(3, "A1"), 1);
  answer(0);
  EXPECT_EQ(separation(1, "A1"), 0);
  EXPECT_EQ(applied, -7);
  useDefaultLibrary();
  EXPECT_EQ(separation(2, "RC1"), 1);
  EXPECT_EQ(length, 2);
  EXPECT_EQ(separation(3, "RC1"), 0);
  EXPECT_TRUE(error.startsWith("KYT2159E"));
  useNoLibrary();
  EXPECT_EQ(separation(2, "RC1"), 0);
  EXPECT_EQ(length, -7);
}

} // namespace
