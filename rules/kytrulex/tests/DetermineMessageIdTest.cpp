// The message id exits: the built-in rule 1 over network texts, rule 4 over the type field of
// the enclosing part, exit numbers without a rule, and customer exits that decide themselves.
#include <kytrulex/CustomerExitEntryPoint.h>
#include <kytrulex/DetermineMessageIdExits.h>

#include <kytprim/KytAPIFieldReference.h>
#include <kytproc/KytAPIProcessingAccess.h>

#include <testkit/ScopedEnv.h>
#include <testkit/StandInCustomerLibrary.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// A basic header of 29 characters puts the type at 34 to 36.
const std::string basic = "{1:F01BANKBEBBAXXX0000000000}";

// This runs before and after each test, and again once KYT_PLUGIN_DIR has been changed within one,
// so that a library loaded under one directory does not answer calls meant for another.
void releaseCustomerLibrary() {
  HString unused;
  customerUserExitEntryPoint("", unused, 1);
}

// A processing object whose part holds one value for every read, and records what was read.
class FakeProcessing : public KytAPIProcessingAccess {
public:
  // The exits are handed only a message processing object. Entering this fake in the register
  // under that object's address is what leads their reads here.
  FakeProcessing() { liveProcessingObjects().enter(processing(), this); }
  // The entry must go when the fake does, or the register would keep a pointer to a destroyed
  // object.
  ~FakeProcessing() override { liveProcessingObjects().leave(processing()); }
  // There is no real message processing object behind this pointer. It is the address of a member,
  // unique to each fake, and serves only as the key in the register; reading through it would be
  // undefined behaviour.
  KytAPIMessageProcessing* processing() {
    return reinterpret_cast<KytAPIMessageProcessing*>(&tag_);
  }

  HString messageTitle() const override { return "title"; }
  HString messageReference() const override { return "reference"; }
  // The value is handed out even when the result says that the read failed. The "not read" case
  // relies on this: it offers a valid "202" with result 0, so a rule that ignored the result would
  // be caught.
  int readMessageData(int& reasonCode, const HString& part, KytAPIFieldReference& reference,
                      KytAPIMessageManipulationReport&, HString& data) override {
    readPart = part;
    readReference = reference;
    reasonCode = 7;
    data = value;
    return result;
  }
  int writeMessageData(int&, const HString&, KytAPIFieldReference&,
                       KytAPIMessageManipulationReport&, const HString&) override {
    return 0;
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

  int result = 1;
  HString value;
  HString readPart;
  KytAPIFieldReference readReference;

private:
  char tag_ = 0;
};

// The stand-in customer library, answering as told; 2 leaves every call to the built-in rules.
class DetermineMessageIdTest : public ::testing::Test {
protected:
  // With 2 as the starting answer the built-in rules decide, unless a test asks for something
  // else.
  DetermineMessageIdTest() { answer(2); }
  void SetUp() override { releaseCustomerLibrary(); }
  void TearDown() override { releaseCustomerLibrary(); }
  void answer(int value) {
    // The old setting is dropped before the new one is made. A plain assignment would build the
    // new object first and destroy the old one afterwards, so the old one's clean-up would come
    // after the new value was set.
    answer_.reset();
    answer_ = std::make_unique<testkit::ScopedEnv>(testkit::kStandInAnswerVariable,
                                                   std::to_string(value).c_str());
  }
  // The arguments that stay the same are fixed here: empty control data, the fake, the body part
  // and the fixture's reference, which a test may fill beforehand.
  unsigned char imbedded(int exitNumber, HString& category, HString& type, HString& version,
                         HString& release, HString& error) {
    return KytXDetermineImbeddedMessageId(exitNumber, "", *fake_.processing(), "KytMPBody",
                                          reference_, category, type, version, release, error);
  }

  testkit::ScopedEnv pluginDir_{"KYT_PLUGIN_DIR",
                                testkit::standInCustomerDirectory("full").c_str()};
  std::unique_ptr<testkit::ScopedEnv> answer_;
  FakeProcessing fake_;
  KytAPIFieldReference reference_;
};

struct HeaderCase {
  const char* name;
  std::string text;
  int result;
  const char* category;
  const char* type;
};

// The texts are built from the constant defined earlier in this file; namespace constants are
// initialized in order of definition, so the table has to stay below it. Together with "{2:I" the
// type begins at character 34. The category is "SWIFTC" and the first digit of the type, as in 950
// and SWIFTC9. A type is read as a number up to its first letter, so 1A3 counts as 1 and falls
// below 100.
const HeaderCase headerCases[] = {
    {"input 103", basic + "{2:I103BANKDEFFXXXXN}{4:\r\n-}", 1, "SWIFTC1", "103"},
    {"output 950", basic + "{2:O9501200240115BANKDEFFXXXX}{4:\r\n-}", 1, "SWIFTC9", "950"},
    {"the type alone ends the text", basic + "{2:I999", 1, "SWIFTC9", "999"},
    {"574 plain", basic + "{2:I574BANKDEFFXXXXN}{4:\r\n-}", 1, "SWIFTC5", "574"},
    {"574 with W8BENO", basic + "{2:I574BANKDEFFXXXXN}{3:{119:W8BENO}}{4:\r\n-}", 1, "SWIFTC5",
     "574W"},
    {"574 with IRSLST", basic + "{2:I574BANKDEFFXXXXN}{3:{119:IRSLST}}{4:\r\n-}", 1, "SWIFTC5",
     "574I"},
    {"574 with both takes W8BENO", basic + "{2:I574X}{3:{119:IRSLST}{119:W8BENO}}", 1, "SWIFTC5",
     "574W"},
    {"the tag is not looked for in other types", basic + "{2:I575X}{3:{119:W8BENO}}", 1, "SWIFTC5",
     "575"},
    {"below 100", basic + "{2:I099BANKDEFFXXXXN}", 2, "", ""},
    {"digits then a letter read as 1", basic + "{2:I1A3BANKDEFFXXXXN}", 2, "", ""},
    {"a letter first reads as 0", basic + "{2:IA03BANKDEFFXXXXN}", 2, "", ""},
    {"not a basic header", "{4:F01BANKBEBBAXXX0000000000}{2:I103BANKDEFFXXXXN}", 2, "", ""},
    {"basic header one character short", "{1:F01BANKBEBBAXXX000000000}{2:I103BANKDEFFXXXXN}", 2, "",
     ""},
    {"shorter than 34 characters", basic + "{2:I", 2, "", ""},
    {"33 characters", basic + "{2:", 2, "", ""},
    {"empty", "", 2, "", ""},
};

TEST_F(DetermineMessageIdTest, HeaderRule) {
  for (const HeaderCase& c : headerCases) {
    SCOPED_TRACE(c.name);
    // Category and type start as "old" to show that a text without a type empties them and does
    // not merely leave them. Version and release are not touched by this rule in either outcome.
    HString category = "old", type = "old", version = "v", release = "r";
    EXPECT_EQ(KytXDetermineMessageId(1, "", c.text, category, type, version, release), c.result);
    EXPECT_EQ(category, c.category);
    EXPECT_EQ(type, c.type);
    EXPECT_EQ(version, "v");
    EXPECT_EQ(release, "r");
  }
}

// Here all four outputs keep the caller's values, unlike a header that rule 1 cannot read,
// although both return 2. Each list includes the number that is valid for the other function: 4
// has no rule over network texts, and 1 has none for imbedded messages.
TEST_F(DetermineMessageIdTest, ExitNumbersWithoutARule) {
  for (int exitNumber : {0, 2, 4, -1}) {
    SCOPED_TRACE(exitNumber);
    HString category = "c", type = "t", version = "v", release = "r", error;
    EXPECT_EQ(KytXDetermineMessageId(exitNumber, "", basic + "{2:I103X}", category, type, version,
                                     release),
              2);
    EXPECT_EQ(category + type + version + release, "ctvr");
  }
  for (int exitNumber : {0, 1, 2, 5}) {
    SCOPED_TRACE(exitNumber);
    HString category = "c", type = "t", version = "v", release = "r", error;
    EXPECT_EQ(imbedded(exitNumber, category, type, version, release, error), 2);
    EXPECT_EQ(category + type + version + release, "ctvr");
  }
}

// Any answer but 2 is final, including the 0. The built-in rules would have found a type in both
// inputs, so the empty category and type show that they did not run.
TEST_F(DetermineMessageIdTest, CustomerAnswerOtherThanTwoIsReturned) {
  for (int customer : {0, 1, 3}) {
    SCOPED_TRACE(customer);
    answer(customer);
    HString category, type, version, release, error;
    EXPECT_EQ(
        KytXDetermineMessageId(1, "ctl", basic + "{2:I103X}", category, type, version, release),
        customer);
    EXPECT_EQ(category + type, "");
    fake_.value = "202";
    EXPECT_EQ(imbedded(4, category, type, version, release, error), customer);
    EXPECT_EQ(category + type, "");
    // The recorded part is still empty, so the type field was not even read once the customer
    // library had answered.
    EXPECT_EQ(fake_.readPart, "");
  }
}

TEST_F(DetermineMessageIdTest, WithoutCustomerLibraryBothFail) {
  testkit::ScopedEnv nowhere("KYT_PLUGIN_DIR", "/nonexistent");
  // Changing the directory is not enough by itself; the library has to be released so that the
  // next call looks in the new place.
  releaseCustomerLibrary();
  HString category, type, version, release, error;
  // A missing library is not treated like the answer 2: the call returns 0 and rule 1 is not
  // tried, even though the text holds a plain 103. Only the imbedded exit has an error output to
  // explain it.
  EXPECT_EQ(KytXDetermineMessageId(1, "", basic + "{2:I103X}", category, type, version, release),
            0);
  EXPECT_EQ(category + type, "");
  EXPECT_EQ(imbedded(4, category, type, version, release, error), 0);
  EXPECT_FALSE(error.isEmpty());
}

struct ImbeddedCase {
  const char* name;
  // This is what the fake's read returns, 1 for a field that was read and 0 for one that was not.
  int read;
  const char* value;
  const char* category;
  const char* type;
};

// Any value of exactly three characters is taken as the type, with no check for digits: AB9 gives
// SWIFTCA, where the header rule would refuse it. Everything else, a failed read included, falls
// back to SWIFTCG and XXX. The result is 1 in every case, so the fallback counts as an answer.
TEST_F(DetermineMessageIdTest, ImbeddedTypeFieldRule) {
  const ImbeddedCase cases[] = {
      {"three digits", 1, "202", "SWIFTC2", "202"},
      {"any three characters", 1, "AB9", "SWIFTCA", "AB9"},
      {"two characters", 1, "20", "SWIFTCG", "XXX"},
      {"four characters", 1, "2020", "SWIFTCG", "XXX"},
      {"empty", 1, "", "SWIFTCG", "XXX"},
      {"not read", 0, "202", "SWIFTCG", "XXX"},
  };
  // The type field is read at the imbedded message's levels.
  KytAPIFieldReference::MessageLevel level;
  level.setPosition(3);
  level.RSLevel().add(2);
  reference_.messageLevel().add(level);
  reference_.RSLevel().add(4);
  // The name, position, option, data area and subfield are all set to something other than what
  // the rule should read, so each has to be replaced for the comparison to hold.
  reference_.setName("SW77");
  reference_.setPosition(5);
  reference_.setOption(1);
  reference_.setDataArea(2);
  reference_.setSubfield("3");
  // The copy is taken after the levels are set and only its field part is overwritten. It
  // therefore demands SW11 at position 1 within the same message level, position 3 with occurrence
  // 2, and the same outer occurrence 4 as the caller's reference.
  KytAPIFieldReference expected(reference_);
  expected.setName("SW11");
  expected.setPosition(1);
  expected.setOption(0);
  expected.setDataArea(1);
  expected.setSubfield("1");
  for (const ImbeddedCase& c : cases) {
    SCOPED_TRACE(c.name);
    fake_.result = c.read;
    fake_.value = c.value;
    HString category, type, version = "v", release = "r", error;
    EXPECT_EQ(imbedded(4, category, type, version, release, error), 1);
    EXPECT_EQ(category, c.category);
    EXPECT_EQ(type, c.type);
    EXPECT_EQ(version + release, "vr");
    EXPECT_EQ(error, "");
    EXPECT_EQ(fake_.readPart, "KytMPBody");
    EXPECT_TRUE(fake_.readReference == expected);
  }
}

} // namespace
