// The message id exits: the built-in rule 1 over network texts, rule 4 over the type field of
// the enclosing part, exit numbers without a rule, and customer exits that decide themselves.
#include <kytrulex/DeterminationExitSeam.h>
#include <kytrulex/DetermineMessageIdExits.h>

#include <kytprim/KytAPIFieldReference.h>

#include <gtest/gtest.h>

#include <string>

namespace {

// A basic header of 29 characters puts the type at 34 to 36.
const std::string basic = "{1:F01BANKBEBBAXXX0000000000}";

// The text is a std::string because the rows join it from the basic header at run time; category
// and type are the values expected after the call.
struct HeaderCase {
  const char* name;
  std::string text;
  int result;
  const char* category;
  const char* type;
};

// In the first row "{2:I" fills characters 30 to 33 and "103" 34 to 36, giving "SWIFTC" plus the
// first digit. The row with both tags has IRSLST in front and still expects 574W, so precedence
// decides and not order. In the row with the short header, 34 to 36 hold "03B". The rows depend on
// the basic header being initialized before them, so it must stay defined above.
const HeaderCase headerCases[] = {
    {"input 103", basic + "{2:I103BANKDEFFXXXXN}{4:\r\n-}", 1, "SWIFTC1", "103"},
    {"output 950", basic + "{2:O9501200240115BANKDEFFXXXX}{4:\r\n-}", 1, "SWIFTC9", "950"},
    {"the type alone ends the text", basic + "{2:I999", 1, "SWIFTC9", "999"},
    {"574 plain", basic + "{2:I574BANKDEFFXXXXN}{4:\r\n-}", 1, "SWIFTC5", "574"},
    {"574 with W8BENO", basic + "{2:I574BANKDEFFXXXXN}{3:{119:W8BENO}}{4:\r\n-}", 1, "SWIFTC5", "574W"},
    {"574 with IRSLST", basic + "{2:I574BANKDEFFXXXXN}{3:{119:IRSLST}}{4:\r\n-}", 1, "SWIFTC5", "574I"},
    {"574 with both takes W8BENO", basic + "{2:I574X}{3:{119:IRSLST}{119:W8BENO}}", 1, "SWIFTC5", "574W"},
    {"the tag is not looked for in other types", basic + "{2:I575X}{3:{119:W8BENO}}", 1, "SWIFTC5", "575"},
    {"below 100", basic + "{2:I099BANKDEFFXXXXN}", 2, "", ""},
    {"digits then a letter read as 1", basic + "{2:I1A3BANKDEFFXXXXN}", 2, "", ""},
    {"a letter first reads as 0", basic + "{2:IA03BANKDEFFXXXXN}", 2, "", ""},
    {"not a basic header", "{4:F01BANKBEBBAXXX0000000000}{2:I103BANKDEFFXXXXN}", 2, "", ""},
    {"basic header one character short", "{1:F01BANKBEBBAXXX000000000}{2:I103BANKDEFFXXXXN}", 2, "", ""},
    {"shorter than 34 characters", basic + "{2:I", 2, "", ""},
    {"33 characters", basic + "{2:", 2, "", ""},
    {"empty", "", 2, "", ""},
};

// Category and type start as "old", so the rows expecting 2 also prove that the rule empties both
// when it finds no type. Version and release must come back untouched. No seam is installed here,
// so the default one leaves the call to the built-in rule.
TEST(DetermineMessageIdTest, HeaderRule) {
  for (const HeaderCase& c : headerCases) {
    SCOPED_TRACE(c.name);
    HString category = "old", type = "old", version = "v", release = "r";
    EXPECT_EQ(KytXDetermineMessageId(1, "", c.text, category, type, version, release), c.result);
    EXPECT_EQ(category, c.category);
    EXPECT_EQ(type, c.type);
    EXPECT_EQ(version, "v");
    EXPECT_EQ(release, "r");
  }
}

// The text would satisfy rule 1, so the 2 can only come from the exit number. Unlike a failed rule
// 1, these calls leave all four outputs alone, which the joined "ctvr" checks at once.
TEST(DetermineMessageIdTest, ExitNumbersWithoutARule) {
  for (int exitNumber : {0, 2, 4, -1}) {
    SCOPED_TRACE(exitNumber);
    HString category = "c", type = "t", version = "v", release = "r";
    EXPECT_EQ(KytXDetermineMessageId(exitNumber, "", basic + "{2:I103X}", category, type, version, release), 2);
    EXPECT_EQ(category + type + version + release, "ctvr");
  }
}

// A customer exit that answers as told, and a part whose type field holds a value.
class ScriptedSeam : public DeterminationExitSeam {
public:
  unsigned char customerDetermineMessageId(int, const HString& controlData, const HString&, HString& category,
                                           HString&, HString&, HString&, HString&) override {
    seenControlData = controlData;
    // With answer 2 nothing is written, so what a test then finds in the category comes from the
    // built-in rule.
    if (answer != 2) category = "CUSTOMER";
    return answer;
  }
  unsigned char customerDetermineImbeddedMessageId(int, const HString&, KytAPIMessageProcessing&, const HString& part,
                                                   const KytAPIFieldReference&, HString& category, HString&,
                                                   HString&, HString&, HString& error) override {
    seenPart = part;
    if (answer != 2) {
      category = "CUSTOMER";
      error = "customer text";
    }
    return answer;
  }
  int readImbeddedTypeField(KytAPIMessageProcessing&, const HString& part, const KytAPIFieldReference&,
                            HString& value) override {
    readPart = part;
    // The value is delivered even when fieldRead is 0, which lets a test tell whether the exit
    // goes by the read's result or by the text.
    value = fieldValue;
    return fieldRead;
  }

  // The default of 2 hands the call on to the built-in rules; a test sets another value to let the
  // customer decide.
  unsigned char answer = 2;
  int fieldRead = 1;
  HString fieldValue;
  // These stay empty until the matching call arrives, so an empty readPart means that the field
  // was not read.
  HString seenControlData, seenPart, readPart;
};

class SeamTest : public ::testing::Test {
protected:
  // The seam is installed for the whole process, so the destructor has to restore the default:
  // seam_ dies with the fixture, and later tests would otherwise call through a dangling pointer.
  SeamTest() { setDeterminationExitSeam(&seam_); }
  ~SeamTest() override { setDeterminationExitSeam(nullptr); }

  // The exits only pass the processing object on.
  KytAPIMessageProcessing& processing() { return *reinterpret_cast<KytAPIMessageProcessing*>(&placeholder_); }

  ScriptedSeam seam_;
  KytAPIFieldReference reference_;
  int placeholder_ = 0;
};

// The 3 shows that an answer is passed through unchanged and not reduced to failed or done.
TEST_F(SeamTest, CustomerAnswerOtherThanTwoIsReturned) {
  for (unsigned char answer : {0, 1, 3}) {
    SCOPED_TRACE(int(answer));
    seam_.answer = answer;
    HString category, type, version, release, error;
    EXPECT_EQ(KytXDetermineMessageId(1, "ctl", basic + "{2:I103X}", category, type, version, release), answer);
    EXPECT_EQ(category, "CUSTOMER");
    EXPECT_EQ(type, "");
    EXPECT_EQ(seam_.seenControlData, "ctl");
    // Cleared so that "CUSTOMER" below must come from the second call. The field value 202 would
    // give "SWIFTC2" if rule 4 ran after all.
    category = HString();
    seam_.fieldValue = "202";
    EXPECT_EQ(KytXDetermineImbeddedMessageId(4, "", processing(), "KytMPBody", reference_, category, type, version,
                                             release, error),
              answer);
    EXPECT_EQ(category, "CUSTOMER");
    EXPECT_EQ(error, "customer text");
    // Once the customer has decided, the type field of the part is not even read.
    EXPECT_EQ(seam_.readPart, "");
  }
}

struct ImbeddedCase {
  const char* name;
  int read;
  const char* value;
  const char* category;
  const char* type;
};

// Exactly three characters are taken as the type, digits or not: "AB9" gives "SWIFTCA" and "AB9".
// Any other length, or a read that returns 0, falls back to "SWIFTCG" and "XXX", still with result
// 1, so rule 4 reports success in every row.
TEST_F(SeamTest, ImbeddedTypeFieldRule) {
  const ImbeddedCase cases[] = {
      {"three digits", 1, "202", "SWIFTC2", "202"},
      {"any three characters", 1, "AB9", "SWIFTCA", "AB9"},
      {"two characters", 1, "20", "SWIFTCG", "XXX"},
      {"four characters", 1, "2020", "SWIFTCG", "XXX"},
      {"empty", 1, "", "SWIFTCG", "XXX"},
      {"not read", 0, "202", "SWIFTCG", "XXX"},
  };
  for (const ImbeddedCase& c : cases) {
    SCOPED_TRACE(c.name);
    seam_.fieldRead = c.read;
    seam_.fieldValue = c.value;
    HString category, type, version = "v", release = "r", error;
    EXPECT_EQ(KytXDetermineImbeddedMessageId(4, "", processing(), "KytMPBody", reference_, category, type, version,
                                             release, error),
              1);
    EXPECT_EQ(category, c.category);
    EXPECT_EQ(type, c.type);
    EXPECT_EQ(version + release, "vr");
    EXPECT_EQ(error, "");
    EXPECT_EQ(seam_.readPart, "KytMPBody");
    EXPECT_EQ(seam_.seenPart, "KytMPBody");
  }
  // Exit 1 has a rule for header texts but none for imbedded messages: the result is 2, and
  // category and type keep their values.
  HString category = "c", type = "t", version, release, error;
  EXPECT_EQ(KytXDetermineImbeddedMessageId(1, "", processing(), "KytMPBody", reference_, category, type, version,
                                           release, error),
            2);
  EXPECT_EQ(category + type, "ct");
}

} // namespace
