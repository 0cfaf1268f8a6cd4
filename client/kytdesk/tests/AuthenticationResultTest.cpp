// The message box each answer of the host to an authentication request is told in.
#include <kytdesk/KytCFunction.h>

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(AuthenticationResultTest, EachServerResultHasItsMessageAndReason) {
  struct Case {
    long result;
    unsigned long number;
    const char* reason;
  } const cases[] = {
      {1001, 1248, "Message header is invalid"},
      {1002, 1248, "Message is too long for adding an authentication trailer"},
      {1003, 1248, "Authentication key not found"},
      {1004, 1248, "Message not to be authenticated"},
      {1005, 1248, "Message has no text"},
      {1008, 1248, "No FIN/COPY definition for PAC trailer found"},
      {1009, 1248, "PAC trailer is empty (BYPASS mode)"},
      {1010, 1248, "Authentication record is suspended/excluded"},
      {1011, 1248, "Authentication key is discontinued"},
      {1020, 1245, ""},
      {1007, 1246, ""},
      {1021, 1247, ""},
      // Everything else, the host's own 1006 and 0 included, is a general error.
      {1006, 1248, "General error on server"},
      {0, 1248, "General error on server"},
      {-1, 1248, "General error on server"},
      {1012, 1248, "General error on server"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.result);
    const KytCFunction::AuthenticationResult result = KytCFunction::authenticationResult(c.result);
    EXPECT_EQ(result.number, c.number);
    EXPECT_EQ(result.reason.std(), c.reason);
  }
}

} // namespace
