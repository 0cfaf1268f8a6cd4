// The process-wide settings of the edit exit and the fill of the common reference (field 22)
// that follows a de-edit. The settings are read once per process, so each case runs in a
// process of its own.
#include "RuleExitFixture.h"
#include "SignificantDigitsCases.h"

#include <kytrulex/EditExit.h>

#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using namespace rulex_test;

// The exit must be called only inside the child of a death test. A call made before it in the test
// body would run in the child as well and fix the settings there.
class EditSettingsTest : public RuleExitTest {
protected:
  // In the "threadsafe" style the child starts the test program again and runs the test from its
  // beginning up to its own EXPECT_EXIT, so the environment is set up anew on the way there.
  void SetUp() override {
    RuleExitTest::SetUp();
    // A fresh process for every case: the settings of this one stay unread.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
  }

  // De-edits with a width of 20. The error text is dropped and refill is reset first, so the flag
  // a caller sees comes from this call alone.
  int deEdit(RecordingProcessing& fake, int exitNumber, HString& value,
             const KytAPIFieldReference& reference, int& refill) {
    HString error;
    int rebuild = 0;
    refill = 0;
    return KytXEdit(exitNumber, "", fake.processing(), "KytMPBody", 1, value, reference, 0, 20,
                    error, refill, rebuild);
  }
};

// Ends the child: 0 when nothing was wrong, else 1 with what was wrong on standard error.
[[noreturn]] void finish(const std::string& wrong) {
  // The parent sees only the exit code and standard error of the child, so differences are
  // collected as text and not tested with EXPECT macros.
  if (!wrong.empty()) std::fputs(wrong.c_str(), stderr);
  std::fflush(stderr);
  // _exit skips the exit handlers and static destructors of the copied test program, and with them
  // the flushing of streams; hence the flush before it.
  _exit(wrong.empty() ? 0 : 1);
}

// Empty when both are equal, so results can simply be appended and one run reports all
// differences.
std::string differs(const std::string& what, const std::string& got, const std::string& want) {
  return got == want ? std::string() : what + ": got '" + got + "', want '" + want + "'\n";
}

// An empty list gives an empty string, which is how a case that expects no writes is compared.
std::string joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& line : lines) out += line + "; ";
  return out;
}

struct SwitchCase {
  const char* setting; // null: unset
  int refill;
};

// The setting is upper-cased but not trimmed: "yes" switches the fill on, "Yes " with its blank
// does not.
TEST_F(EditSettingsTest, Field22SwitchIsReadOnceAndUpperCased) {
  const SwitchCase cases[] = {{nullptr, 0}, {"NO", 0}, {"yes", 1}, {"YES", 1}, {"Yes ", 0}};
  for (const SwitchCase& c : cases) {
    SCOPED_TRACE(c.setting ? c.setting : "unset");
    testkit::ScopedEnv setting(edit_setting::autoFillField22, c.setting);
    // The order matters: the first call reads the setting, and the change of the variable further
    // down must come after it.
    auto child = [&] {
      RecordingProcessing fake;
      std::string wrong;
      int refill = 0;
      HString value = "BANKBEBB";
      // Exit 1 on SWAH triggers the fill. The fake holds neither category nor message type, so the
      // flag does not depend on anything being written.
      deEdit(fake, 1, value, fieldReference("SWAH", 1, "2"), refill);
      wrong += differs("refill", std::to_string(refill), std::to_string(c.refill));
      // Other fields with exit 1, and edits, never trigger it.
      deEdit(fake, 1, value, fieldReference("SWBH"), refill);
      wrong += differs("refill of SWBH", std::to_string(refill), "0");
      HString error;
      int rebuild = 0;
      // Called directly because deEdit() fixes the direction. The same exit and field are
      // de-edited below and do set the flag, so the 0 here is due to the direction.
      KytXEdit(9, "", fake.processing(), "KytMPBody", 0, value, fieldReference("SW30"), 0, 0, error,
               refill, rebuild);
      wrong += differs("refill of an edit", std::to_string(refill), "0");
      // Changing the variable later changes nothing.
      setenv(edit_setting::autoFillField22, c.refill ? "NO" : "YES", 1);
      deEdit(fake, 9, value, fieldReference("SW30"), refill);
      wrong += differs("refill after the change", std::to_string(refill), std::to_string(c.refill));
      finish(wrong);
    };
    // The empty pattern matches whatever the child printed; only the exit code decides.
    EXPECT_EXIT(child(), ::testing::ExitedWithCode(0), "");
  }
}

struct FormatCase {
  const char* setting;
  const char* shown;
};

// Only "US" in upper or lower case selects the comma for thousands and the point for decimals. An
// unset variable and unknown words such as "USA" give the European form.
TEST_F(EditSettingsTest, AmountFormatChoosesExit12Or14) {
  const FormatCase cases[] = {{nullptr, "1.234,5"},
                              {"EUROPEAN", "1.234,5"},
                              {"us", "1,234.5"},
                              {"US", "1,234.5"},
                              {"USA", "1.234,5"}};
  for (const FormatCase& c : cases) {
    SCOPED_TRACE(c.setting ? c.setting : "unset");
    testkit::ScopedEnv setting(edit_setting::amountFormat, c.setting);
    auto child = [&] {
      RecordingProcessing fake;
      std::string wrong;
      HString value = "1234,5", error;
      int refill = 0, rebuild = 0;
      int result = KytXEdit(2, "", fake.processing(), "KytMPBody", 0, value, fieldReference("SW32"),
                            1, 20, error, refill, rebuild);
      wrong += differs("result", std::to_string(result), "1");
      wrong += differs("shown", value.std(), c.shown);
      // For the two US cases this changes nothing; the other three would turn to "1,234.5" if the
      // setting were read again.
      setenv(edit_setting::amountFormat, "US", 1);
      // The first call replaced the value with its shown form, so the second needs the typed one
      // again.
      value = "1234,5";
      KytXEdit(2, "", fake.processing(), "KytMPBody", 0, value, fieldReference("SW32"), 1, 20,
               error, refill, rebuild);
      wrong += differs("shown after the change", value.std(), c.shown);
      finish(wrong);
    };
    EXPECT_EXIT(child(), ::testing::ExitedWithCode(0), "");
  }
}

struct FillCase {
  const char* name;
  const char* category;
  const char* messageType;
  int exitNumber;
  const char* field;
  int position;
  const char* value;
  const char* sender; // subfield 3 of "SWBH"
  // Expected in this order and without the name of the message part. Most message types get the
  // option letter "C" before the data; 305, 600 and 601 get the data alone.
  std::vector<std::string> writes;
};

// An amount or rate gives its last four significant digits: the comma and the zeros at the end go,
// and zeros fill up in front. "1,23456" gives 3456, "1,50000" gives 15 and so 0015, "100," gives
// 0001. A date must have eight characters and gives year and month: 20260115 becomes 2601. Message
// type, category, field and position must all fit, or nothing is written.
TEST_F(EditSettingsTest, Field22Fill) {
  // A bank code gives its first four characters and the seventh and eighth: BANKBEBB becomes
  // BANKBB. The two codes are written in sorted order, lower case before upper case before digits,
  // as in EBCDIC and contrary to ASCII. A receiver too short to compare goes second, padded with
  // blanks: "AAAA" stands after ZZZZFF although it would sort first.
  const FillCase cases[] = {
      {"300 rate",
       "SWIFTC3",
       "300",
       2,
       "SW36",
       1,
       "1,23456",
       "",
       {"SW22 2 1 1 2 = C", "SW22 2 0 1 2 = 3456"}},
      {"300 rate 1,5",
       "SWIFTC3",
       "300",
       2,
       "SW36",
       1,
       "1,5",
       "",
       {"SW22 2 1 1 2 = C", "SW22 2 0 1 2 = 0015"}},
      {"300 rate 1,50000",
       "SWIFTC3",
       "300",
       2,
       "SW36",
       1,
       "1,50000",
       "",
       {"SW22 2 1 1 2 = C", "SW22 2 0 1 2 = 0015"}},
      {"300 rate 10,5 by exit 9 is not a date", "SWIFTC3", "300", 9, "SW36", 1, "10,5", "", {}},
      {"300 rate at position 2", "SWIFTC3", "300", 2, "SW36", 2, "1,5", "", {}},
      {"300 in category 6",
       "SWIFTC6",
       "300",
       2,
       "SW36",
       1,
       "1234,5678",
       "",
       {"SW22 2 1 1 2 = C", "SW22 2 0 1 2 = 5678"}},
      {"303 at position 2",
       "SWIFTC3",
       "303",
       2,
       "SW36",
       2,
       "100,",
       "",
       {"SW22 2 1 1 2 = C", "SW22 2 0 1 2 = 0001"}},
      {"305 without option letter",
       "SWIFTC3",
       "305",
       2,
       "SW36",
       1,
       "1,5",
       "",
       {"SW22 1 0 1 3 = 0015"}},
      {"306 field 37 at 4",
       "SWIFTC3",
       "306",
       2,
       "SW37",
       4,
       "1,20",
       "",
       {"SW22 2 1 1 2 = C", "SW22 2 0 1 2 = 0012"}},
      {"306 field 37 at 2", "SWIFTC3", "306", 2, "SW37", 2, "1,20", "", {}},
      {"320",
       "SWIFTC3",
       "320",
       2,
       "SW37",
       1,
       "0,00",
       "",
       {"SW22 3 1 1 2 = C", "SW22 3 0 1 2 = 0000"}},
      {"350 with field 36", "SWIFTC3", "350", 2, "SW36", 1, "1,5", "", {}},
      {"361 date by exit 9",
       "SWIFTC3",
       "361",
       9,
       "SW30",
       3,
       "20260115",
       "",
       {"SW22 2 1 1 2 = C", "SW22 2 0 1 2 = 2601"}},
      {"361 six characters by exit 9", "SWIFTC3", "361", 9, "SW30", 3, "260115", "", {}},
      {"362 date at 2",
       "SWIFTC3",
       "362",
       9,
       "SW30",
       2,
       "20261231",
       "",
       {"SW22 2 1 1 2 = C", "SW22 2 0 1 2 = 2612"}},
      {"365 date at 3",
       "SWIFTC3",
       "365",
       9,
       "SW30",
       3,
       "20261231",
       "",
       {"SW22 3 1 1 2 = C", "SW22 3 0 1 2 = 2612"}},
      {"600", "SWIFTC6", "600", 2, "SW33", 1, "12,5", "", {"SW22 1 0 1 3 = 0125"}},
      {"601", "SWIFTC6", "601", 2, "SW32", 2, "7,", "", {"SW22 1 0 1 3 = 0007"}},
      {"304 is not filled", "SWIFTC3", "304", 2, "SW36", 1, "1,5", "", {}},
      {"category 1 is not filled", "SWIFTC1", "300", 2, "SW36", 1, "1,5", "", {}},
      {"no category", "", "300", 2, "SW36", 1, "1,5", "", {}},
      {"refused amount fills all the same",
       "SWIFTC3",
       "300",
       2,
       "SW36",
       1,
       "1,5x",
       "",
       {"SW22 2 1 1 2 = C", "SW22 2 0 1 2 = 0015"}},
      {"receiver sorts first",
       "SWIFTC3",
       "300",
       1,
       "SWAH",
       1,
       "BANKBEBBXXX",
       "ZZZZDEFFAXXX",
       {"SW22 2 1 1 1 = C", "SW22 2 0 1 1 = BANKBB", "SW22 2 0 1 3 = ZZZZFF"}},
      {"sender sorts first",
       "SWIFTC3",
       "300",
       1,
       "SWAH",
       1,
       "ZZZZDEFF",
       "BANKBEBBAXXX",
       {"SW22 2 1 1 1 = C", "SW22 2 0 1 1 = BANKBB", "SW22 2 0 1 3 = ZZZZFF"}},
      {"a digit sorts after every letter",
       "SWIFTC3",
       "300",
       1,
       "SWAH",
       1,
       "1ANKBEBB",
       "ZANKBEBBAXXX",
       {"SW22 2 1 1 1 = C", "SW22 2 0 1 1 = ZANKBB", "SW22 2 0 1 3 = 1ANKBB"}},
      {"a lower-case letter sorts before upper case",
       "SWIFTC3",
       "300",
       1,
       "SWAH",
       1,
       "bANKBEBB",
       "AANKBEBBAXXX",
       {"SW22 2 1 1 1 = C", "SW22 2 0 1 1 = bANKBB", "SW22 2 0 1 3 = AANKBB"}},
      {"a short receiver cannot be compared: it goes second",
       "SWIFTC3",
       "300",
       1,
       "SWAH",
       1,
       "AAAA",
       "ZZZZDEFFAXXX",
       {"SW22 2 1 1 1 = C", "SW22 2 0 1 1 = ZZZZFF", "SW22 2 0 1 3 = AAAA  "}},
      {"305 receiver",
       "SWIFTC3",
       "305",
       1,
       "SWAH",
       1,
       "BANKBEBB",
       "CANKDEFF",
       {"SW22 1 0 1 2 = BANKBB", "SW22 1 0 1 4 = CANKFF"}},
      {"SWAH by exit 2 is no trigger", "SWIFTC3", "300", 2, "SWAH", 1, "1,5", "CANKDEFF", {}},
  };
  for (const FillCase& c : cases) {
    SCOPED_TRACE(c.name);
    testkit::ScopedEnv setting(edit_setting::autoFillField22, "YES");
    // Unset on purpose, so that a format in the environment of the test run has no influence on
    // the amounts.
    testkit::ScopedEnv format(edit_setting::amountFormat, nullptr);
    auto child = [&] {
      RecordingProcessing fake;
      // An empty category is not put at all, which makes the "no category" case one where the read
      // finds nothing.
      if (*c.category) fake.put("KytMPBody category 0 0 0 0", c.category);
      fake.put("KytMPBody message 0 0 0 0", c.messageType);
      fake.put("KytMPBody SWBH 1 0 1 3", c.sender);
      int refill = 0;
      HString value = c.value;
      KytAPIFieldReference reference = fieldReference(c.field, c.position, "1");
      // The edited field's levels go with every access of the fill.
      reference.RSLevel().add(1);
      // The result is ignored because the fill does not depend on it: the refused "1,5x" still
      // gives 0015.
      deEdit(fake, c.exitNumber, value, reference, refill);
      std::vector<std::string> writes;
      // Cuts off "KytMPBody ", nine letters and a blank.
      for (const std::string& w : fake.writes) writes.push_back(w.substr(10));
      std::string wrong = differs("writes", joined(writes), joined(c.writes));
      // Expected in every case, also where nothing is written: the flag follows from the exit and
      // the field, not from the message type or the outcome of the fill.
      wrong += differs("refill", std::to_string(refill), "1");
      finish(wrong);
    };
    EXPECT_EXIT(child(), ::testing::ExitedWithCode(0), "");
  }
}

// The rate of an MT 300 fills the reference code with the digits its rule checks.
TEST_F(EditSettingsTest, Field22FillTakesTheSignificantDigitsOfTheRate) {
  testkit::ScopedEnv setting(edit_setting::autoFillField22, "YES");
  testkit::ScopedEnv format(edit_setting::amountFormat, nullptr);
  auto child = [&] {
    std::string wrong;
    // All rates can share one child because the settings are the same for each. The fake is new
    // for each rate, so that its writes do not pile up.
    for (const SignificantDigitsCase& c : significantDigitsCases) {
      RecordingProcessing fake;
      fake.put("KytMPBody category 0 0 0 0", "SWIFTC3");
      fake.put("KytMPBody message 0 0 0 0", "300");
      int refill = 0;
      HString value = c.rate;
      deEdit(fake, 2, value, fieldReference("SW36", 1, "1"), refill);
      std::vector<std::string> writes;
      for (const std::string& w : fake.writes) writes.push_back(w.substr(10));
      // The rate is part of the text because a single child reports for all of them and no trace
      // names the case.
      wrong += differs(std::string("writes of ") + c.rate, joined(writes),
                       joined({"SW22 2 1 1 2 = C", std::string("SW22 2 0 1 2 = ") + c.digits}));
    }
    finish(wrong);
  };
  EXPECT_EXIT(child(), ::testing::ExitedWithCode(0), "");
}

} // namespace
