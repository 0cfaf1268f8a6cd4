// The explanation of a network acknowledgement and the wrapping of free text.
#include <kytproc/KytAPIMessageProcessing.h>

#include <kytprim/Literals.h>

#include <testkit/ScopedEnv.h>
#include <testkit/TempDir.h>

#include <gtest/gtest.h>

#include <fstream>

namespace {

using MP = KytAPIMessageProcessing;

// The two texts differ in field 451 (1 here, 0 in the positive one) and in the reject reason 405,
// which the positive one does not have.
constexpr char nakH25[] = "{1:F21BANKBEBBAXXX0000000000}{4:{177:2612270430}{451:1}{405:H25}}";
constexpr char ack[] = "{1:F21BANKBEBBAXXX0000000000}{4:{177:2612270430}{451:0}}";

// Builds the expected text from message 1024 with the code and the rest as its two inserts, so the
// expectations follow the message's wording.
HString nak(const HString& code, const HString& rest) {
  return getErrorMessage("kytmpap_", 1024, {code, rest});
}

// Puts the explanation file in the last directory of DPATH, behind one that does not exist and an
// empty element, so the search has to get past both. dir_ must stay declared ahead of dpath_,
// whose initializer reads its path.
class ExplanationFileTest : public ::testing::Test {
protected:
  ExplanationFileTest() {
    // An entry runs from its "$code$" line to a line starting with "$$". The H25 entry is in lower
    // case and ends in a carriage return, yet has to be found for H25; the second H25 entry shows
    // that the first match wins. The stream is a temporary, so the file is closed before a test
    // reads it.
    std::ofstream(dir_.file("kytswnak.dat")) << "$T27$\n"
                                                "wrong\n"
                                                "$$\n"
                                                "$h25$\r\n"
                                                "First\n"
                                                "second\n"
                                                " indented\n"
                                                "after\n"
                                                "$$ end\n"
                                                "$H25$\n"
                                                "never reached\n"
                                                "$???$\n"
                                                "No reason.\n";
  }
  testkit::TempDir dir_;
  testkit::ScopedEnv dpath_{"DPATH", ("/nonexistent::" + dir_.path().string()).c_str()};
};

TEST_F(ExplanationFileTest, ANakIsExplainedByItsMessageAndItsFileEntry) {
  // Plain lines are joined by a blank ("First" and "second"), while an indented line keeps its own
  // line and so does the one after it. The entry starts with a line break, which sets it off from
  // the message when both are asked for.
  const HString entry = "\nFirst second\n indented\nafter";
  EXPECT_EQ(MP::explainNAKCodes(nakH25, 1, 1), nak("H25", "???") + entry);
  EXPECT_EQ(MP::explainNAKCodes(nakH25, 1, 0), nak("H25", "???"));
  EXPECT_EQ(MP::explainNAKCodes(nakH25, 0, 1), entry);
  EXPECT_EQ(MP::explainNAKCodes(nakH25, 0, 0), "");
}

TEST_F(ExplanationFileTest, TheRejectReasonSplitsIntoCodeAndRest) {
  struct Case {
    const char* reason;
    const char* code;
    const char* rest;
  } cases[] = {
      {"{405:T27ABC}", "T27", "ABC"}, {"{405:T2}", "T2", "???"},
      {"{405:}", "???", "???"},       {"", "???", "???"}, // no "405:" at all
      {"{405:T27", "???", "???"},                         // no closing brace
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    const HString text = HString("{1:A21X}{451:1}") + c.reason;
    EXPECT_EQ(MP::explainNAKCodes(text, 1, 0), nak(c.code, c.rest));
  }
  // The unknown code still looks up its own entry, at the end of the file.
  EXPECT_EQ(MP::explainNAKCodes("{1:A21X}{451:1}", 0, 1), "\nNo reason.");
}

TEST_F(ExplanationFileTest, AnAckOrAnotherTextReadsNoFile) {
  const HString positive = getErrorMessage("kytmpap_", 1025);
  EXPECT_EQ(MP::explainNAKCodes(ack, 1, 1), positive);
  EXPECT_EQ(MP::explainNAKCodes(ack, 1, 0), positive);
  EXPECT_EQ(MP::explainNAKCodes(ack, 0, 1), "");
  // Each text lacks one mark of an acknowledgement: the first has 01 in place of 21, the second
  // has no opening block, the third has no field 451. All must give an empty text for every
  // combination of the two flags.
  for (const char* other : {"{1:F01X}{451:1}{405:H25}", "451:1 405:H25}", "{1:F21X}{405:H25}"})
    for (int code : {0, 1})
      for (int text : {0, 1}) EXPECT_EQ(MP::explainNAKCodes(other, code, text), "") << other;
}

TEST(ExplanationFile, MissingOrOnlyInTheCurrentDirectoryLeavesTheFileOut) {
  testkit::TempDir dir;
  std::ofstream(dir.file("kytswnak.dat")) << "$H25$\nfound\n";
  testkit::ScopedEnv dpath("DPATH", nullptr);
  testkit::ScopedEnv path("PATH", "/nonexistent");
  // The current directory belongs to the whole process, so it is put back before the test goes on.
  // The check in between is an EXPECT, which does not leave the function when it fails.
  const auto here = std::filesystem::current_path();
  std::filesystem::current_path(dir.path());
  EXPECT_EQ(MP::explainNAKCodes(nakH25, 1, 1), nak("H25", "???"));
  std::filesystem::current_path(here);
  // Along PATH when DPATH does not hold it.
  testkit::ScopedEnv found("PATH", dir.path().c_str());
  EXPECT_EQ(MP::explainNAKCodes(nakH25, 0, 1), "\nfound");
}

TEST(ExplanationFile, TheSampleInstallationExplainsItsCodes) {
  const char* source = std::getenv("KYT_TEST_SOURCE_DIR");
  testkit::ScopedEnv dpath("DPATH", (std::string(source ? source : ".") + "/sample").c_str());
  for (const char* code : {"H25", "H50", "T13", "T27"}) {
    const HString text = HString("{1:F21X}{451:1}{405:") + code + "}";
    EXPECT_FALSE(MP::explainNAKCodes(text, 0, 1).isEmpty()) << code;
  }
}

// A blank just past the width still counts as a place to break: at width 7, "aaa bbb" fills the
// line and the blank behind it becomes the line break. A word longer than the width is cut hard.
// Only one blank is used up by a break, so "aa  bb" at width 3 keeps the other at the line's end.
// Width 0 does not wrap and turns line breaks into blanks.
TEST(FreeText, WrapsAtTheLastBlankThatFits) {
  struct Case {
    const char* text;
    unsigned long width;
    const char* wrapped;
  } cases[] = {
      {"aaa bbb ccc", 7, "aaa bbb\nccc"},
      {"abcdefghij", 4, "abcd\nefgh\nij"},
      {"a\nb", 0, "a b"},
      {"short\nlines stay", 10, "short\nlines stay"},
      {"abcdefgh ij", 4, "abcd\nefgh\nij"},
      {"aa  bb", 3, "aa \nbb"},
      {"", 5, ""},
      {"end\n", 5, "end\n"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MP::makeUpFreeText(c.text, c.width), c.wrapped) << c.text << " / " << c.width;
}

} // namespace
