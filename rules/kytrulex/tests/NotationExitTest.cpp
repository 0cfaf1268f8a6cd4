// The amount and number notations of edit exits 11 to 29: every pair both ways, separators by
// the control's width, the amount check's refusals and the T/M shorthand.
#include "RuleExitFixture.h"

#include <kytrulex/EditExit.h>

#include <kytprim/Literals.h>

#include <string>

namespace {

using namespace rulex_test;

class NotationExitTest : public RuleExitTest {
protected:
  int edit(int exitNumber, int direction, HString& value, int width) {
    int refill = 0, rebuild = 0;
    error = "";
    return KytXEdit(exitNumber, "", fake_.processing(), "KytMPBody", direction, value,
                    fieldReference("SW32", 1, "2"), 1, width, error, refill, rebuild);
  }
  HString error;
};

// The same number in the four notations, with and without separators.
const char* const separated[] = {"1.234.567,89", "1.234.567,89", "1,234,567.89", "1,234,567.89"};
const char* const plain[] = {"1234567,89", "1234567,89", "1234567.89", "1234567.89"};

TEST_F(NotationExitTest, EveryPairBothWays) {
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) {
      const int exitNumber = 11 + 5 * i + j;
      SCOPED_TRACE("exit " + std::to_string(exitNumber));
      // Internal i with its separators where it has them.
      const HString internal = i % 2 ? separated[i] : plain[i];
      HString value = internal;
      EXPECT_EQ(edit(exitNumber, 0, value, 20), 1) << error.std();
      EXPECT_EQ(value, j % 2 ? separated[j] : plain[j]);
      value = internal;
      EXPECT_EQ(edit(exitNumber, 0, value, 0), 1) << error.std();
      EXPECT_EQ(value, plain[j]);

      const HString displayed = j % 2 ? separated[j] : plain[j];
      value = displayed;
      EXPECT_EQ(edit(exitNumber, 1, value, 20), 1) << error.std();
      EXPECT_EQ(value, i % 2 ? separated[i] : plain[i]);
      value = displayed;
      EXPECT_EQ(edit(exitNumber, 1, value, 0), 1) << error.std();
      EXPECT_EQ(value, plain[i]);
      // A displayed value with separators may be typed without them.
      value = plain[j];
      EXPECT_EQ(edit(exitNumber, 1, value, 0), 1) << error.std();
      EXPECT_EQ(value, plain[i]);
    }
  }
}

struct NotationCase {
  const char* name;
  int exitNumber;
  int direction;
  const char* value;
  int width;
  int result;
  const char* expected;
  int message; // of kytmp, 0 for none
};

TEST_F(NotationExitTest, Cases) {
  const NotationCase cases[] = {
      {"12 wide control", 12, 0, "1234567,89", 20, 1, "1.234.567,89", 0},
      {"12 exactly wide enough", 12, 0, "1234567,89", 12, 1, "1.234.567,89", 0},
      {"12 narrow control", 12, 0, "1234567,89", 10, 1, "1234567,89", 0},
      {"12 network", 12, 0, "1234567,89", 0, 1, "1234567,89", 0},
      {"12 short number gets none", 12, 0, "123,5", 20, 1, "123,5", 0},
      {"12 four digits", 12, 0, "1234,", 20, 1, "1.234,", 0},
      {"14", 14, 0, "1234,5", 20, 1, "1,234.5", 0},
      {"11 single digit", 11, 0, "5", 20, 1, "5", 0},
      {"11 without decimal mark", 11, 0, "12", 20, 0, "12", 2162},
      {"11 a letter", 11, 0, "1a,5", 20, 0, "1a,5", 2201},
      {"11 trailing blank", 11, 0, "1,5 ", 20, 0, "1,5 ", 2118},
      {"11 a sign", 11, 0, "-1,5", 20, 0, "-1,5", 2201},
      {"16 separators missing", 16, 0, "1234,5", 20, 0, "1234,5", 2163},
      {"27 internal with separators", 27, 0, "1,234.5", 20, 1, "1.234,5", 0},
      {"de-edit 12 separated", 12, 1, "1.234,50", 20, 1, "1234,50", 0},
      {"de-edit 12 plain", 12, 1, "1234,50", 20, 1, "1234,50", 0},
      {"de-edit 12 trailing blank", 12, 1, "1234,50 ", 20, 0, "1234,50 ", 2118},
      {"de-edit 12 misplaced separator", 12, 1, "12.34,5", 20, 0, "12.34,5", 2163},
      {"de-edit 14 misplaced separator", 14, 1, "12,34.5", 20, 0, "12,34.5", 2163},
      {"de-edit 13", 13, 1, "1234.5", 20, 1, "1234,5", 0},
      {"de-edit 13 European typed", 13, 1, "1234,5", 20, 0, "1234,5", 2201},
      {"de-edit 29 3m", 29, 1, "3m", 20, 1, "3,000,000.", 0},
      {"de-edit 29 3m narrow", 29, 1, "3m", 5, 1, "3000000.", 0},
      {"de-edit 11 empty", 11, 1, "", 20, 1, "", 0},
      {"de-edit 11 T alone", 11, 1, "T", 20, 1, "T", 0},
      {"de-edit 11 one digit", 11, 1, "7", 20, 1, "7", 0},
      {"de-edit 11 12t", 11, 1, "12t", 20, 1, "12000,", 0},
      {"de-edit 23 5M", 23, 1, "5M", 20, 1, "5000000.", 0},
      {"de-edit 12 12T", 12, 1, "12T", 20, 1, "12000,", 0},
      {"de-edit 1,5T", 11, 1, "1,5T", 20, 0, "1,5T", 2153},
      {"de-edit T12", 11, 1, "T12", 20, 0, "T12", 2153},
      {"de-edit 12MT", 11, 1, "12MT", 20, 0, "12MT", 2153},
      {"de-edit 1TT", 11, 1, "1TT", 20, 0, "1TT", 2153},
      {"de-edit 12K is no shorthand", 11, 1, "12K", 20, 0, "12K", 2201},
      {"de-edit 17 fits", 17, 1, "1.234,5", 20, 1, "1.234,5", 0},
      {"de-edit 17 does not fit", 17, 1, "1.234,5", 5, 1, "1234,5", 0},
  };
  for (const NotationCase& c : cases) {
    SCOPED_TRACE(c.name);
    HString value = c.value;
    EXPECT_EQ(edit(c.exitNumber, c.direction, value, c.width), c.result);
    EXPECT_EQ(value, c.expected);
    if (c.message == 0) {
      EXPECT_EQ(error, "");
    } else {
      EXPECT_EQ(error.subString(1, 8), "KYT" + std::to_string(c.message) + "E") << error.std();
    }
  }
  HString value = "1,5T";
  edit(11, 1, value, 0);
  EXPECT_EQ(error, getErrorMessage("kytmp", 2153));
}

} // namespace
