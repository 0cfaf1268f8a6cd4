// The printout of a message: title box, status lines, telex envelope, body in network form or
// through the part print, the end line and the pages; and the print of one part.
#include "ProcessingFixture.h"

#include <kytprim/KytAPIFieldReference.h>
#include <kytprim/KytAPIMessageManipulationReport.h>

#include <kytdata/DMessage.h>

#include <kytprim/Literals.h>

#include <testkit/ScopedEnv.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

const std::string crlf = "\r\n";
const std::string endLine =
    "------------------------>   End of Message   <-------------------------------";
const std::string separatorLine(77, '-');
const std::string frameLine(77, '=');

// Network texts beginning "{1:" are taken as a customer transfer without fields.
class NetworkBodyServices : public FakePartServices {
public:
  int mapFromNet(DMessage& message, const HString& network, const HString& text, HString& error,
                 int& position, int callExit) override {
    if (!text.startsWith("{1:"))
      return FakePartServices::mapFromNet(message, network, text, error, position, callExit);
    if (!createMessage(message, "SWIFTC1", "103", "", "", error)) return 0;
    message.setOperation(1);
    return 1;
  }
};

// Prints a part as one line naming it, the layout and the flag; a failing part with its text,
// or silently.
class NamingServices : public NetworkBodyServices {
public:
  int print(const DMessage& message, HString& printout, const HString& layoutId,
            int onlyFieldsWithData, HString& error) override {
    const HString part = message.owner()->partName();
    if (silent.count(part.std())) return 0;
    if (failing.count(part.std())) {
      error = "The layout of " + part + " cannot be printed.";
      return 0;
    }
    printout += "[print " + part + " " + layoutId + " " + HString(onlyFieldsWithData) + "]" + crlf;
    return 1;
  }
  std::set<std::string> failing;
  std::set<std::string> silent;
};

const std::string mt103 =
    "{1:F01BANKBEBBAXXX0000000000}{2:I103BANKDEFFXXXXN}{4:\r\n"
    ":20:REF103\r\n"
    ":23B:CRED\r\n"
    ":32A:261227EUR1000,00\r\n"
    ":50K:/BE71096123456769\r\n"
    "ORDERING CUSTOMER\r\n"
    ":59:/DE89370400440532013000\r\n"
    "BENEFICIARY\r\n"
    ":70:INVOICE 4711 OF 20 DECEMBER FOR THE DELIVERY OF SPARE PARTS TO THE HARBOUR PLANT\r\n"
    ":71A:SHA\r\n"
    "-}";

constexpr char nakH25[] = "{1:F21BANKBEBBAXXX0000000000}{4:{177:2612270430}{451:1}{405:H25}}";

class PrintoutTest : public ProcessingTest {
protected:
  PrintoutTest() {
    partServices_ = &network_;
  }

  void mapPart(KytAPIMessageProcessing& p, const HString& part, const std::string& text) {
    HString error;
    ASSERT_EQ(p.mapMessagePartFromNet(part, "", text, error, nullptr), 1) << error;
  }
  void relatedData(KytAPIMessageProcessing& p, const std::string& type,
                   std::initializer_list<std::string> fields) {
    std::vector<std::string> items{":ZANTO:RELDATA", "ZANTOINT/" + type};
    items.insert(items.end(), fields.begin(), fields.end());
    std::string text;
    for (const std::string& item : items) text += item + '\xFF';
    mapPart(p, "KytMPRelData", text);
  }
  void writeArea(KytAPIMessageProcessing& p, const char* name, int area, const HString& value) {
    KytAPIFieldReference reference;
    reference.setName(name);
    reference.setPosition(1);
    reference.setDataArea(area);
    reference.setSubfield("1");
    KytAPIMessageManipulationReport report;
    int status = 0;
    ASSERT_EQ(p.writeMessageData(status, "KytMPRelData", reference, report, value), 1) << status;
  }
  // The printout in network form without pages, and its result.
  std::string print(KytAPIMessageProcessing& p, const HString& title = "",
                    const HString& queueName = "Q", int* result = nullptr, int networkFormat = 1) {
    HString out, error;
    int printed = p.printMessage(out, error, 0, networkFormat, "", 0, 60, title, "", queueName,
                                 "queue text", nullptr);
    if (result) *result = printed;
    return out.std();
  }

  NamingServices network_;
  testkit::ScopedEnv dpath_{
      "DPATH",
      (std::string(std::getenv("KYT_TEST_SOURCE_DIR") ? std::getenv("KYT_TEST_SOURCE_DIR") : ".") +
       "/sample")
          .c_str()};
};

std::string expectedFile(const char* name) {
  const char* source = std::getenv("KYT_TEST_SOURCE_DIR");
  std::ifstream in(std::filesystem::path(source ? source : ".") / "rules/kytproc/tests/data" / name,
                   std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST_F(PrintoutTest, TheSampleTransferPrintsAsItsExpectedFile) {
  KytAPIMessageProcessing p = make();
  relatedData(p, "MRELDATO",
              {"MRDMREF=REF-0001", "MRDPRINT=yes", std::string("MRDACKN=") + nakH25});
  writeArea(p, "MRDCOMMT", 1, "Checked by the back office.");
  writeArea(p, "MRDCOMMT", 2, "Release after the call.");
  mapPart(p, "KytMPBody", mt103);
  HString out = "", error;
  ASSERT_EQ(p.printMessage(out, error, 0, 1, "", 1, 24, "Sample transfer", "", "OUTQ",
                           "Outgoing messages", nullptr),
            1)
      << out;
  const std::string expected = expectedFile("printout-mt103.txt");
  if (out.std() != expected)
    std::ofstream(std::filesystem::temp_directory_path() / "printout-mt103.actual",
                  std::ios::binary)
        << out.std();
  EXPECT_EQ(out.std(), expected) << "the printout is in printout-mt103.actual of the temp dir";
}

TEST_F(PrintoutTest, TheTitleBox) {
  KytAPIMessageProcessing p = make();
  mapPart(p, "KytMPBody", mt103);
  const std::string title10 = "0123456789";
  EXPECT_EQ(print(p, title10).substr(0, 3 * 79), frameLine + crlf + "|" + std::string(32, ' ') +
                                                     title10 + std::string(33, ' ') + "|" + crlf +
                                                     frameLine + crlf);
  EXPECT_EQ(print(p, "KytWorkingCopy").substr(0, 3 * 79),
            frameLine + crlf + getLiteral(2003).std() + crlf + frameLine + crlf);
  const std::string title80(80, 'T');
  EXPECT_EQ(print(p, title80).substr(79, 79), "| " + std::string(73, 'T') + " |" + crlf);
  EXPECT_EQ(print(p, "").substr(0, 4), "{1:F");
}

TEST_F(PrintoutTest, TheStatusLines) {
  KytAPIMessageProcessing p = make();
  relatedData(p, "MRELDATO", {"MRDMREF=REF-0001"});
  mapPart(p, "KytMPBody", mt103);
  const std::string typeLine =
      " Msg Type:      103  (Single customer credit transfer)" + crlf + crlf;
  const std::string expected = " Message already printed: No" + crlf + crlf +
                               " Msg Reference: REF-0001, Queue: ABCD,     queue text" + crlf +
                               typeLine + separatorLine + crlf + mt103.substr(0, mt103.find(crlf)) +
                               crlf;
  EXPECT_EQ(print(p, "", "ABCD").substr(0, expected.size()), expected);
  EXPECT_NE(print(p, "", "QUEUENAME1").find(", Queue: QUEUENAME1, queue text\r\n"),
            std::string::npos);

  struct Printed {
    const char* value;
    const char* answer;
  } printed[] = {{"1", "Yes"}, {"yes", "Yes"}, {"Y", "Yes"}, {"0", "No"}, {"N", "No"}};
  for (const Printed& c : printed) {
    writeField(p, "KytMPRelData", "MRDPRINT", c.value);
    const std::string line = std::string(" Message already printed: ") + c.answer + crlf;
    EXPECT_EQ(print(p).substr(0, line.size()), line) << c.value;
  }
}

TEST_F(PrintoutTest, TheCommentAndTheAcknowledgement) {
  KytAPIMessageProcessing p = make();
  relatedData(p, "MRELDATO", {"MRDMREF=R", std::string("MRDACKN=") + nakH25});
  writeArea(p, "MRDCOMMT", 1, "first");
  writeArea(p, "MRDCOMMT", 2, "second");
  mapPart(p, "KytMPBody", mt103);
  const std::string out = print(p);
  EXPECT_NE(out.find(" Comment:       first\r\n                second\r\n" + separatorLine),
            std::string::npos);
  const std::string block =
      " Acknowledgement: \r\n"
      "   * Field - Contents:\r\n"
      "     " +
      std::string(nakH25) +
      "\r\n"
      "   * Explanation - Code:\r\n";
  EXPECT_NE(out.find(block), std::string::npos) << out;
  EXPECT_NE(out.find("   * Explanation - Text:\r\n     The message type is not known"),
            std::string::npos);
  // Control characters of the acknowledgement print as blanks; trailing ones go with the line.
  writeField(p, "KytMPRelData", "MRDACKN", HString("\t{1:F21X}\x7f{451:0}\x01"));
  EXPECT_NE(print(p).find("     " + std::string(" {1:F21X} {451:0}") + crlf), std::string::npos);
}

TEST_F(PrintoutTest, TheHostPlatformHasNoPrintedLineAndItsOwnFields) {
  KytAPIMessageProcessing p = make();
  relatedData(p, "MRELDATE", {"MRDMREFE=HOSTREF"});
  mapPart(p, "KytMPBody", mt103);
  const std::string out = print(p);
  EXPECT_EQ(out.find("already printed"), std::string::npos);
  // An empty acknowledgement: no block and no separator line of its own.
  EXPECT_EQ(out.substr(0, 29), " Msg Reference: HOSTREF, Queu");
}

TEST_F(PrintoutTest, TheNetworkFormCutsLinesAt77) {
  KytAPIMessageProcessing p = make();
  const std::string line100 = "{1:" + std::string(97, 'x');
  mapPart(p, "KytMPBody", line100 + crlf + "Z");
  EXPECT_EQ(print(p), line100.substr(0, 77) + crlf + line100.substr(77) + crlf + "Z" +
                          std::string(76, ' ') + crlf + endLine);

  HString out, error;
  ASSERT_EQ(p.printMessage(out, error, 0, 1, "field 20 is missing", 0, 60, "", "", "", "", nullptr),
            1);
  const std::string errors =
      getLiteral(2026).std() + crlf + "field 20 is missing" + crlf + separatorLine + crlf;
  EXPECT_EQ(out.std().substr(0, errors.size()), errors);
}

TEST_F(PrintoutTest, TheBodyAndTheTelexEnvelopeThroughThePartPrint) {
  KytAPIMessageProcessing p = make();
  mapPart(p, "KytMPBody", mt103);
  mapPart(p, "KytMPEnvenvTelex", netText({":ZANTO:envTelex", "SWIFTENV/TLX"}));
  HString out, error;
  ASSERT_EQ(p.printMessage(out, error, 1, 0, "", 0, 60, "", "LAYOUT", "", "", nullptr), 1);
  EXPECT_EQ(out, "[print KytMPEnvenvTelex LAYOUT 1]" + crlf + separatorLine + crlf +
                     "[print KytMPBody LAYOUT 1]" + crlf + endLine);

  // A failing part print ends the printout with its text, without end line or pages.
  network_.failing.insert("KytMPBody");
  out = "before";
  EXPECT_EQ(p.printMessage(out, error, 1, 0, "", 1, 60, "", "LAYOUT", "", "", nullptr), 0);
  EXPECT_EQ(error, "The layout of KytMPBody cannot be printed.");
  EXPECT_EQ(out, "before[print KytMPEnvenvTelex LAYOUT 1]" + crlf + separatorLine + crlf + crlf +
                     "The layout of KytMPBody cannot be printed." + crlf);
}

TEST_F(PrintoutTest, TheIAMIdentifierOfThePexilEnvelope) {
  KytAPIMessageProcessing p = make();
  mapPart(p, "KytMPBody", mt103);
  mapPart(p, "KytMPEnvenvPexil", netText({":ZANTO:envPexil", "ZANTOINT/PEXIL"}));
  KytAPIFieldReference reference;
  reference.setName("TOVRIAM");
  reference.setPosition(1);
  reference.setDataArea(1);
  reference.setSubfield("1");
  KytAPIMessageManipulationReport report;
  int status = 0;
  ASSERT_EQ(p.writeMessageData(status, "KytMPEnvenvPexil", reference, report, "IAM-77"), 1);
  // Without related data the identifier comes first.
  const std::string alone = " IAM Identifier:  IAM-77" + crlf + separatorLine + crlf;
  EXPECT_EQ(print(p).substr(0, alone.size()), alone);
  relatedData(p, "MRELDATO", {"MRDMREF=R"});
  const std::string expected = " Message already printed: No" + crlf + crlf +
                               " IAM Identifier:  IAM-77" + crlf + separatorLine + crlf;
  EXPECT_EQ(print(p).substr(0, expected.size()), expected);
}

TEST_F(PrintoutTest, AFieldThatCannotBeReadEndsThePrintout) {
  KytAPIMessageProcessing p = make();
  relatedData(p, "MRELDATO", {"MRDMREF=R"});
  // Without a body its message type cannot be read.
  int result = 1;
  const std::string out = print(p, "", "Q", &result);
  EXPECT_EQ(result, 0);
  const std::string failure = getErrorMessage("kytmpap_", 1091, {"0"}).std();
  ASSERT_GE(out.size(), failure.size() + 4);
  EXPECT_EQ(out.substr(out.size() - failure.size() - 4), crlf + failure + crlf);
  EXPECT_EQ(out.find("End of Message"), std::string::npos);
}

struct PagingCase {
  unsigned long linesPerPage;
  int lines; // of the printout, its end line included
  std::vector<int> pages;
};

TEST_F(PrintoutTest, PagesCarryAHeaderAndAFormFeedBetweenThem) {
  const PagingCase cases[] = {{5, 7, {3, 3, 1}},
                              {0, 7, {3, 3, 1}},
                              {1, 4, {3, 1}},
                              {60, 59, {58, 1}},
                              {60, 3, {3}},
                              // The largest count is one page, not none.
                              {ULONG_MAX, 4, {4}}};
  for (const PagingCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.linesPerPage) + " per page, " + std::to_string(c.lines));
    KytAPIMessageProcessing p = make();
    std::string body = "{1:" + crlf;
    for (int i = 2; i < c.lines - 1; ++i) body += std::to_string(i) + crlf;
    mapPart(p, "KytMPBody", body);
    HString out = "before" + crlf, error;
    ASSERT_EQ(p.printMessage(out, error, 0, 1, "", 1, c.linesPerPage, "", "", "", "", nullptr), 1);
    // Cut the pages at the form feeds and count each page's lines under its header.
    std::vector<std::string> pages;
    std::stringstream all(out.std());
    for (std::string page; std::getline(all, page, '\f');) pages.push_back(page);
    ASSERT_EQ(pages.size(), c.pages.size());
    const std::string total = std::to_string(c.pages.size());
    for (std::size_t k = 0; k < pages.size(); ++k) {
      const std::string header =
          std::string(62, ' ') + "Page " + std::string(3 - std::to_string(k + 1).size(), ' ') +
          std::to_string(k + 1) + " of " + std::string(3 - total.size(), ' ') + total + crlf + crlf;
      ASSERT_EQ(pages[k].substr(0, header.size()), header);
      const std::string rest = pages[k].substr(header.size());
      int lines = 0;
      for (std::size_t at = rest.find(crlf); at != std::string::npos; at = rest.find(crlf, at + 2))
        ++lines;
      if (!rest.empty() && rest.substr(rest.size() - 2) != crlf) ++lines;
      EXPECT_EQ(lines, c.pages[k]) << "page " << k + 1;
    }
    EXPECT_EQ(out.std().substr(out.length() - endLine.size()), endLine);
  }
}

TEST_F(PrintoutTest, OnePartThroughItsLayout) {
  KytAPIMessageProcessing p = make();
  mapPart(p, "KytMPBody", mt103);
  relatedData(p, "MRELDATO", {"MRDMREF=R"});
  HString out;
  EXPECT_EQ(p.printMessagePart("KytMPRelData", out, 1, "", nullptr), 1);
  EXPECT_EQ(out, "[print KytMPRelData  1]" + crlf);

  Raised unknown = raisedBy([&] { p.printMessagePart("KytMPEnvNONE", out, 0, "", nullptr); });
  EXPECT_EQ(unknown.number, 1003u);
  EXPECT_EQ(unknown.errorId, 1u);

  network_.failing = {"KytMPBody", "KytMPRelData"};
  Raised body = raisedBy([&] { p.printMessagePart("KytMPBody", out, 0, "", nullptr); });
  EXPECT_EQ(body.text, "The layout of KytMPBody cannot be printed.");
  EXPECT_EQ(body.errorId, 1u);
  Raised related = raisedBy([&] { p.printMessagePart("KytMPRelData", out, 0, "", nullptr); });
  EXPECT_EQ(related.errorId, 2u);
}

TEST_F(PrintoutTest, APartPrintFailingWithoutATextNamesThePart) {
  KytAPIMessageProcessing p = make();
  mapPart(p, "KytMPBody", mt103);
  network_.silent.insert("KytMPBody");
  Raised r = raisedBy([&] {
    HString out;
    p.printMessagePart("KytMPBody", out, 0, "", nullptr);
  });
  EXPECT_EQ(r.number, 1033u);
}

} // namespace
