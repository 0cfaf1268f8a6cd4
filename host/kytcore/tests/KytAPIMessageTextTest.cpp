// Numbered message texts: search, fallback, inserts and the doubled message number.
#include "TraceLogFixture.h"

#include <kytcore/KytAPIMessageText.h>

namespace {

using kyttest::ScopedEnv;
using kyttest::writeFile;

class KytAPIMessageTextTest : public kyttest::TraceLogFixture {
protected:
  HString textDir() const { return HString(dir.path().string() + "/"); }
  void catalogue(const std::string& content) { writeFile(dir.file("kyttest.msg"), content); }
};

TEST_F(KytAPIMessageTextTest, FallbackNamesTheTextDirectoryPathAndTheNumber) {
  testkit::TempDir other;
  writeFile(other.file("kyttest.msg"), "42\tfound elsewhere\n");
  ScopedEnv d("DPATH", other.path().string());
  ScopedEnv p("PATH", other.path().string());
  KytAPIMessageText text(42, "kyttest.dll", "A");
  EXPECT_EQ(text.text(), "KYT0000E: Unable to load text from resource DLL \"" + textDir() +
                             "kyttest.msg\".\nMsgId: 42\nMsgParameters:\n  A");
}

TEST_F(KytAPIMessageTextTest, FallbackWithoutInsertsEndsAtTheParameterLine) {
  KytAPIMessageText text(7, "kyttest.dll");
  EXPECT_TRUE(text.text().endsWith("\nMsgId: 7\nMsgParameters:")) << text.text();
  KytAPIMessageText gap(7, "kyttest.dll", "one", "", "three");
  EXPECT_TRUE(gap.text().endsWith("MsgParameters:\n  one\n  three")) << gap.text();
}

TEST_F(KytAPIMessageTextTest, MissingNumberAndEmptyTextBothFallBack) {
  catalogue("1\t\n2\tthere\n");
  EXPECT_TRUE(KytAPIMessageText(1, "kyttest.dll").text().startsWith("KYT0000E"));
  EXPECT_TRUE(KytAPIMessageText(3, "kyttest.dll").text().startsWith("KYT0000E"));
  EXPECT_EQ(KytAPIMessageText(2, "kyttest.dll").text(), "there");
}

TEST_F(KytAPIMessageTextTest, SearchesDpathThenPathWithoutTextDirectory) {
  KytAPILog::setClientNlsDir("");
  testkit::TempDir dpath, path;
  writeFile(dpath.file("kyttest.msg"), "5\tDPATH copy\n");
  writeFile(path.file("kyttest.msg"), "5\tPATH copy\n6\tonly PATH\n");
  ScopedEnv d("DPATH", dpath.path().string());
  ScopedEnv p("PATH", path.path().string());
  EXPECT_EQ(KytAPIMessageText(5, "kyttest.dll").text(), "DPATH copy");
  EXPECT_EQ(KytAPIMessageText(6, "KYTTEST.DLL").text(),
            "KYT0000E: Unable to load text from resource DLL \"" +
                HString(dpath.file("kyttest.msg")) + "\".\nMsgId: 6\nMsgParameters:");
  ScopedEnv d2("DPATH", "");
  EXPECT_EQ(KytAPIMessageText(6, "kyttest.dll").text(), "only PATH");
}

TEST_F(KytAPIMessageTextTest, InsertsInOrderWithLineBreaksShownAsUnderscores) {
  catalogue("1\t%1 and %2, %1 again; %9.\n2\t[%1]\n3\tno inserts\n");
  struct {
    const char* name;
    unsigned long number;
    HString insert1, insert2, insert9;
    HString expected;
  } const cases[] = {
      {"used twice", 1, "a", "b", "z", "a and b, a again; z."},
      {"CR LF between words", 1, "one\r\ntwo", "", "", "one__two and , one__two again; ."},
      {"NUL in an insert", 2, HString(std::string("x\0y", 3)), "", "", "[x_y]"},
      {"insert 1 holding %2 takes insert 2", 2, "%2!", "two", "", "[two!]"},
      {"text without placeholders", 3, "a", "b", "c", "no inserts"},
  };
  for (const auto& c : cases) {
    KytAPIMessageText text(c.number, "kyttest.dll", c.insert1, c.insert2, "", "", "", "", "", "",
                           c.insert9);
    EXPECT_EQ(text.text(), c.expected) << c.name;
  }
}

TEST_F(KytAPIMessageTextTest, DoubledLeadingNumberIsDropped) {
  catalogue(
      "1\tKYT1234 KYT1234E: short form\n"
      "2\tKYT1234    KYT1234E: reappears at 12\n"
      "3\tKYT1234     KYT1234E: reappears at 13\n"
      "4\tKYT12\n"
      "5\tKYT1234E: single\n");
  EXPECT_EQ(KytAPIMessageText(1, "kyttest.dll").text(), "KYT1234E: short form");
  EXPECT_EQ(KytAPIMessageText(2, "kyttest.dll").text(), "KYT1234E: reappears at 12");
  EXPECT_EQ(KytAPIMessageText(3, "kyttest.dll").text(), "KYT1234     KYT1234E: reappears at 13");
  EXPECT_EQ(KytAPIMessageText(4, "kyttest.dll").text(), "KYT12");
  EXPECT_EQ(KytAPIMessageText(5, "kyttest.dll").text(), "KYT1234E: single");
}

TEST_F(KytAPIMessageTextTest, DeliveredExceptionTextTakesItsInserts) {
  KytAPILog::setClientNlsDir("");
  ScopedEnv d("DPATH", "");
  ScopedEnv p("PATH", "");
  HString text = KytAPIMessageText(1, "kytaexcp.dll", "kytalock", "other").text();
  EXPECT_TRUE(text.includes("kytalock")) << text;
  EXPECT_TRUE(text.includes("other")) << text;
  EXPECT_FALSE(text.includes("%")) << text;
}

} // namespace
