// The exits after a part was mapped: the explanation of a network acknowledgement stored in the
// related data, and the customer's say over both.
#include "RuleExitFixture.h"

#include <kytrulex/MappingCompletedExits.h>

#include <kytprim/Literals.h>

#include <testkit/TempDir.h>

#include <fstream>

namespace {

using namespace rulex_test;

// Drives the exits that run after a part has been mapped, mainly the one for parts coming from the
// network. That exit reads the acknowledgement from the related data, looks its code up in
// kytswnak.dat in the directory named by DPATH, and writes a headline to MRDXACKS and the
// explanation to the data areas of MRDXACKE. A test sets up file and acknowledgement, calls
// fromNet and compares the recorded writes in order. The customer's answer comes first and decides
// whether any of this happens.
constexpr char nak[] = "{1:F21BANKBEBBAXXX0000000000}{4:{177:2612270430}{451:1}{405:H25}}";
constexpr char part[] = "KytMPRelData";

class MappingCompletedTest : public RuleExitTest {
protected:
  // The entry's key H25 is the code that the acknowledgement above carries in its block 405. The
  // members are already initialised when this body runs, so the directory exists.
  MappingCompletedTest() { writeFile("$H25$\nThe type is not known.\n$$\n"); }
  // Replaces the whole file, which is closed again when the statement ends. Binary mode keeps the
  // line ends exactly as given.
  void writeFile(const std::string& text) {
    std::ofstream(dir_.file("kytswnak.dat"), std::ios::binary) << text;
  }
  // Forgets the error, reads and writes of earlier calls, so a test sees those of this call alone.
  // Stored acknowledgements stay.
  int fromNet(const char* category, const char* type) {
    error = "";
    fake_.writes.clear();
    fake_.reads.clear();
    return KytXMappingOfAPartFromNetCompleted(fake_.processing(), part, "SWIFT", "text", category,
                                              type, "", "", error);
  }
  void acknowledgement(const char* field, const HString& value) {
    fake_.put(std::string(part) + " " + field + " 1 0 1 1", value);
  }
  std::string explanationArea(int area) const {
    return std::string(part) + " MRDXACKE 1 0 " + std::to_string(area) + " 1";
  }

  HString error;
  // Must be declared before dpath_, which takes its path, and so is also removed after the
  // variable has been restored.
  testkit::TempDir dir_;
  testkit::ScopedEnv dpath_{"DPATH", dir_.path().c_str()};
};

TEST_F(MappingCompletedTest, ANakIsExplainedInTheRelatedData) {
  acknowledgement("MRDACKN", nak);
  ASSERT_EQ(fromNet("ZANTOINT", "MRELDATO"), 1) << error;
  const HString headline = getErrorMessage("kytmpap_", 1024, {"H25", "???"});
  EXPECT_EQ(fake_.writes,
            (std::vector<std::string>{"KytMPRelData MRDXACKS 1 0 1 1 = " + headline.std(),
                                      explanationArea(1) + " = The type is not known."}));
  // The host's related data keep their acknowledgement in a field of their own.
  acknowledgement("MRDACKNE", nak);
  ASSERT_EQ(fromNet("ZANTOINT", "MRELDATE"), 1) << error;
  EXPECT_EQ(fake_.reads, (std::vector<std::string>{"KytMPRelData MRDACKNE 1 0 1 1"}));
  EXPECT_EQ(fake_.writes.size(), 2u);
}

TEST_F(MappingCompletedTest, OtherPartsAndEmptyAcknowledgementsWriteNothing) {
  acknowledgement("MRDACKN", nak);
  // One row each for a type that lacks its last letter, another category and a category in lower
  // case. None of them may even read the acknowledgement.
  for (auto [category, type] : {std::pair{"ZANTOINT", "MRELDAT"}, std::pair{"RELDATA", "MRELDATO"},
                                std::pair{"zantoint", "MRELDATO"}}) {
    EXPECT_EQ(fromNet(category, type), 1);
    EXPECT_TRUE(fake_.reads.empty()) << category << " " << type;
    EXPECT_TRUE(fake_.writes.empty());
  }
  acknowledgement("MRDACKN", "");
  EXPECT_EQ(fromNet("ZANTOINT", "MRELDATX"), 1);
  EXPECT_TRUE(fake_.writes.empty());
  // Blanks and control characters are no acknowledgement, but not empty either.
  acknowledgement("MRDACKN", " \t\x01\x7f ");
  EXPECT_EQ(fromNet("ZANTOINT", "MRELDATN"), 1);
  EXPECT_EQ(fake_.writes, (std::vector<std::string>{"KytMPRelData MRDXACKS 1 0 1 1 = "}));
}

TEST_F(MappingCompletedTest, SixtyDataAreasAtMostAndBlankLinesTakeNone) {
  std::string entry = "$H25$\n";
  for (int line = 1; line <= 70; ++line) {
    entry += " line" + std::to_string(line) + "\n";
    if (line == 3) entry += " \n";
  }
  writeFile(entry);
  acknowledgement("MRDACKN", nak);
  ASSERT_EQ(fromNet("ZANTOINT", "MRELDATO"), 1) << error;
  ASSERT_EQ(fake_.writes.size(), 61u);
  EXPECT_EQ(fake_.writes[1], explanationArea(1) + " = line1");
  EXPECT_EQ(fake_.writes[3], explanationArea(3) + " =  line3");
  EXPECT_EQ(fake_.writes[4], explanationArea(4) + " =  line4");
  EXPECT_EQ(fake_.writes[59], explanationArea(59) + " =  line59");
  std::string last = " line60";
  for (int line = 61; line <= 70; ++line) last += "\r\n line" + std::to_string(line);
  // The last area ends without a line end of its own, its carriage return included.
  EXPECT_EQ(fake_.writes[60], explanationArea(60) + " = " + last);
}

TEST_F(MappingCompletedTest, LongExplanationsAreWrappedAt65) {
  // 60 letters, a blank and 10 letters make 71 characters, more than 65, so the break falls at the
  // blank and area 2 gets the ten b's.
  writeFile("$H25$\n" + std::string(60, 'a') + " " + std::string(10, 'b') + "\n");
  acknowledgement("MRDACKN", nak);
  ASSERT_EQ(fromNet("ZANTOINT", "MRELDATO"), 1) << error;
  EXPECT_EQ(fake_.writes.back(), explanationArea(2) + " = " + std::string(10, 'b'));
}

TEST_F(MappingCompletedTest, AFailedReadOrWriteIs2146) {
  acknowledgement("MRDACKN", nak);
  fake_.failingReads.insert("MRDACKN");
  EXPECT_EQ(fromNet("ZANTOINT", "MRELDATO"), 0);
  EXPECT_EQ(error, getErrorMessage("kytmp", 2146, {"3", "MRDACKN", "1", "1"}));
  // Without this the next call would fail at the read again and never reach the write.
  fake_.failingReads.clear();

  fake_.failingWrites.insert(explanationArea(1));
  EXPECT_EQ(fromNet("ZANTOINT", "MRELDATO"), 0);
  EXPECT_EQ(error, getErrorMessage("kytmp", 2146, {"4", "MRDXACKE", "1", "1"}));
  // What was written before stays.
  EXPECT_EQ(fake_.writes.size(), 1u);
}

TEST_F(MappingCompletedTest, WithoutTheFileOnlyTheHeadlineIsWritten) {
  std::filesystem::remove(dir_.file("kytswnak.dat"));
  acknowledgement("MRDACKN", nak);
  ASSERT_EQ(fromNet("ZANTOINT", "MRELDATO"), 1);
  ASSERT_EQ(fake_.writes.size(), 1u);
  // The 31 characters end at the equals sign, so the headline's wording is left open.
  EXPECT_EQ(fake_.writes[0].substr(0, 31), "KytMPRelData MRDXACKS 1 0 1 1 =");
}

TEST_F(MappingCompletedTest, TheCustomerDecidesFirst) {
  acknowledgement("MRDACKN", nak);
  answer(0);
  EXPECT_EQ(fromNet("ZANTOINT", "MRELDATO"), 0);
  answer(1);
  EXPECT_EQ(fromNet("ZANTOINT", "MRELDATO"), 1);
  EXPECT_TRUE(fake_.writes.empty());
  // With 3 the built-in explanation runs, whereas 1 succeeded without a write and 0 failed.
  answer(3);
  EXPECT_EQ(fromNet("ZANTOINT", "MRELDATO"), 1);
  EXPECT_EQ(fake_.writes.size(), 2u);

  HString text = "network text";
  for (auto [customer, result] : {std::pair{0, 0}, std::pair{1, 1}, std::pair{2, 1}}) {
    answer(customer);
    EXPECT_EQ(KytXMappingOfAPartToNetCompleted(fake_.processing(), part, "SWIFT", text, "ZANTOINT",
                                               "MRELDATO", "", "", error),
              result)
        << customer;
    EXPECT_EQ(text, "network text");
  }
  // A customer library that cannot be used fails the exit and leaves an error text.
  useNoLibrary();
  EXPECT_EQ(fromNet("ZANTOINT", "MRELDATO"), 0);
  EXPECT_FALSE(error.isEmpty());
}

} // namespace
