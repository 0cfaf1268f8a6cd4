// Error explanations: the chains of nested failures as the EI_A shows them, and the fallback
// texts of kyttex.
#include <kyttran/errors.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

struct ChainCase {
  const char* name;
  uint32_t type, rc, rs, ec;
  const char* lines[4];
};

const ChainCase kChains[] = {
    {"directory service could not open the profile",
     3,
     4,
     5,
     2,
     {"Error reported by QTX ZIR program KYTTSO:", "Error reported by ZIR Directory Service",
      "Open ZIR Directory Service Data Base failed", "NT : No such file or directory"}},
    {"connection refused",
     5,
     13,
     10061,
     0,
     {"Error reported by QTX ZIR program KYTIPO:", "Connect TCP/IP socket failed",
      "TCP/IP error: Connection refused", ""}},
    {"module failure with the security index",
     3,
     86,
     8,
     3,
     {"Error reported by QTX ZIR program KYTTSO:", "Connect.Request error reported by KYTIPO",
      "Error reported by a local system function", "QTX ZIR application data index is 3"}},
    {"RC without next class and a reason",
     3,
     7,
     12,
     0,
     {"Error reported by QTX ZIR program KYTTSO:", "QTX environment directory variable is invalid",
      "Cannot interpret error code 12, unknown error class ", ""}},
    {"send before connect stops at the zero reason",
     3,
     2,
     0,
     2,
     {"Error reported by QTX ZIR program KYTTSO:", "Service primitive invalid in the current state",
      "", ""}},
    {"state chain into primitives",
     3,
     2,
     1,
     2,
     {"Error reported by QTX ZIR program KYTTSO:", "Service primitive invalid in the current state",
      "KYTTSO state identifier is 1", "Service primitive is Send.Request"}},
    {"read timeout",
     5,
     21,
     53,
     60,
     {"Error reported by QTX ZIR program KYTIPO:", "Receive Connect Confirmation PDU failed",
      "Server process did not respond in time", "TCP/IP read timeout of 60 seconds has been used"}},
    {"profile check warning",
     25,
     18,
     0,
     0,
     {"Warning or error reported by QTX ZIR program KYTTDC:", "Parameter value (string) too long",
      "", ""}},
    {"format check inside the inbound service",
     13,
     31,
     63,
     0,
     {"Error reported by QTX ZIR program KYTTSI:", "Formal error in PDU envelope",
      "Implicit data element length mismatch", ""}},
    {"unexpected envelope",
     3,
     6,
     0x0109,
     0,
     {"Error reported by QTX ZIR program KYTTSO:",
      "Inbound PDU not acceptable in the current state", "Data element identifier is X'0109'", ""}},
    {"unknown reporting layer",
     7,
     1,
     0,
     0,
     {"Cannot explain error code 7 of error class 1",
      "Cannot interpret error code 1, unknown error class ", "", ""}},
    {"server program failure through the loop-back module",
     6,
     82,
     8,
     5,
     {"Error reported by QTX ZIR program KYTLBO:", "Deliver indication error reported by KYTTSI",
      "Error reported by a local system function", "QTX ZIR application data index is 5"}},
};

TEST(ExplanationChain, LinesOfNestedFailures) {
  for (const auto& c : kChains) {
    EI_A e{};
    e.error_type = c.type;
    e.rc = c.rc;
    e.rs = c.rs;
    e.ec = c.ec;
    std::strcpy(e.error_lines[4], "free text");
    kyttxec(&e);
    for (int i = 0; i < 4; ++i)
      EXPECT_STREQ(e.error_lines[i], c.lines[i]) << c.name << " line " << i + 1;
    EXPECT_STREQ(e.error_lines[4], "free text") << c.name;
  }
}

TEST(ExplanationChain, ExplainedAreaIsLeftAlone) {
  EI_A e{};
  e.error_type = 3;
  e.rc = 9;
  std::strcpy(e.error_lines[0], "already explained");
  kyttxec(&e);
  EXPECT_STREQ(e.error_lines[0], "already explained");
  EXPECT_STREQ(e.error_lines[1], "");
  kyttxec(nullptr);
}

TEST(Explain, FallbacksAndNextClasses) {
  struct Case {
    uint32_t cls, code;
    const char* text;
    uint32_t next;
  } cases[] = {
      {1, 2, "Cannot explain error code 2 of error class 1", 0},
      {1, 20, "Warning or error reported by QTX ZIR program KYTTDS:", 20},
      {1, 12, "Error reported by QTX ZIR program KYTTCI:", 12},
      {0, 5, "Cannot interpret error code 5, unknown error class ", 0},
      {99, 5, "Error class 99 is unknown", 0},
      {31, 4, "Cannot explain error code 4 of error class 31", 32},
      {31, 6, "APPC security not valid", 32},
      {32, 64, "SNA: Unknown SNA error code", 0},
      {32, 10054, "TCP/IP error: Connection reset by peer", 0},
      {33, 10099, "TCP/IP error 10099", 0},
      {34, 11001, "Authoritative Answer Host not found", 0},
      {40, 0x12, "Data element identifier is X'xx12'", 0},
      {41, 3, "Service primitive identifier 3 is invalid", 0},
      {41, 9, "Service primitive is Disconnect.Indication", 0},
      {5, 55, "Cannot explain error code 55 of error class 5", 0},
      {4, 55, "Received data is not a PDU envelope", 40},
  };
  for (const auto& c : cases) {
    uint32_t next = 77;
    const char* text = kyttex(c.cls, c.code, &next);
    ASSERT_NE(text, nullptr) << c.cls << "/" << c.code;
    EXPECT_STREQ(text, c.text);
    EXPECT_EQ(next, c.next) << c.text;
  }
  uint32_t next = 77;
  EXPECT_EQ(kyttex(3, 0, &next), nullptr);
  EXPECT_EQ(next, 0u);
}

TEST(Explain, EveryTextFitsALine) {
  size_t count = 0;
  const kyttran::ErrorText* rows = kyttran::errorTexts(&count);
  for (size_t i = 0; i < count; ++i) {
    EXPECT_LT(std::strlen(rows[i].text), size_t{KYTT_EI_A_LINE_SIZE}) << rows[i].text;
    if (i > 0) {
      // Classes are grouped; within a class the codes ascend.
      if (rows[i - 1].errorClass == rows[i].errorClass) {
        EXPECT_LT(rows[i - 1].code, rows[i].code) << rows[i].text;
      }
    }
  }
}

TEST(Explain, LongLineIsCutToTheLineWidth) {
  EI_A e{};
  kyttran::setErrorLine(e, 4, std::string(200, 'x').c_str());
  EXPECT_EQ(std::strlen(e.error_lines[4]), size_t{KYTT_EI_A_LINE_SIZE - 1});
  EXPECT_EQ(e.reserved_416[0], 0);
}

// A text too long for its line loses the middles of its longest words first, so that the words
// that say what is wrong stand; the thread that wrote it has it whole.
TEST(Explain, ALongLineKeepsItsCauseAndComesBackWhole) {
  const std::string dir = "/tmp/kyt-test-Ab12Cd/plugins-of-the-payments-office-batch-programs-"
                          "installed-for-the-night-run";
  const struct {
    const char* name;
    std::string text;
    std::vector<std::string> kept;
  } cases[] = {
      {"a directory that others may write",
       "lies in " + dir + ", which can be written by other users: " + dir + "/KYTLBO.so",
       {"lies in /tmp/", ", which can be written by other users: /tmp/", "LBO.so"}},
      {"one long path", "Trace file: " + dir + "/and/deeper/still/traces", {"Trace file: /tmp/", "/traces"}},
      {"short words only", [] {
         std::string words;
         for (int i = 0; i < 20; ++i) words += "cause ";
         return words;
       }(), {"cause cause", "...", "cause "}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EI_A e{};
    kyttran::setErrorLine(e, 3, c.text.c_str());
    const std::string shown = e.error_lines[3];
    EXPECT_EQ(shown.size(), size_t{KYTT_EI_A_LINE_SIZE - 1}) << shown;
    for (const std::string& part : c.kept) EXPECT_NE(shown.find(part), std::string::npos) << shown;
    EXPECT_EQ(kyttran::wholeErrorLine(shown), c.text);
    // A copy of the line in another area comes back whole too.
    EI_A copy{};
    std::memcpy(copy.error_lines[4], e.error_lines[3], KYTT_EI_A_LINE_SIZE);
    EXPECT_EQ(kyttran::wholeErrorLine(copy.error_lines[4]), c.text);
  }
  // A line that fits is its own whole; one the thread never shortened stays as it stands.
  EI_A e{};
  kyttran::setErrorLine(e, 4, "QTX RTS program path is kytlbo");
  EXPECT_EQ(kyttran::wholeErrorLine(e.error_lines[4]), "QTX RTS program path is kytlbo");
  EXPECT_EQ(kyttran::wholeErrorLine("lies in /tmp/...run, which can be written"),
            "lies in /tmp/...run, which can be written");
}

} // namespace
