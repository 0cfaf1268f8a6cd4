// The flat processing functions, each called from C (c/FlatApiCalls.c), over the test tables
// and the stand-in network mapping of the processing object's tests.
#include "ProcessingFixture.h"
#include "c/FlatApiCalls.h"

#include <kytprim/KytAPIMPMessageError.h>
#include <kytproc/KytAPIMessageProcessing.h>

#include <kytconn/KytAPIServer.h>
#include <kytconn/KytAPIUser.h>

#include <cstring>
#include <string>

namespace {

constexpr char kNotLive[] =
    "KYT1110E: The message processing handle is not one that this process created and still holds.";

// The stand-in mapping, whose check reports the errors it is given.
class CheckingServices : public FakePartServices {
public:
  int checkMessage(const DMessage& message, KytAPIMPMessageErrorList& errors) override {
    if (!FakePartServices::checkMessage(message, errors)) return 0;
    for (const std::string& text : errorTexts) {
      KytAPIFieldReference reference;
      reference.setName("SW20");
      errors.add(KytAPIMPMessageError(reference, text, 1));
    }
    return result;
  }
  // A mapping that fails and says nothing, as a damaged rules file could make one.
  int mapFromNet(DMessage& message, const HString& network, const HString& text, HString& error,
                 int& position, int callExit) override {
    if (silentFromNet) return 0;
    return FakePartServices::mapFromNet(message, network, text, error, position, callExit);
  }
  std::vector<std::string> errorTexts;
  int result = 1;
  bool silentFromNet = false;
};

class FlatApi : public ProcessingTest {
protected:
  ~FlatApi() override {
    for (KytMPAPIHandle h : handles_) c_destroy(h);
  }

  // A handle as the create functions leave it, on a server that is never attached.
  KytMPAPIHandle handle() {
    auto* server = new KytAPIServer("", "");
    auto* processing = new KytAPIMessageProcessing(header_, server, new KytAPIUser(server),
                                                   new KytAPIMPUserExitAnchorList, checking_);
    handles_.push_back(processing);
    return processing;
  }

  KytMPAPIHandle withBody(std::initializer_list<std::string> items) {
    KytMPAPIHandle h = handle();
    char error[256];
    EXPECT_EQ(c_mapFromNet(h, netText(items).c_str(), "", error, sizeof error), 1) << error;
    return h;
  }

  CheckingServices checking_;
  std::vector<KytMPAPIHandle> handles_;
};

std::string bytes(const char* buffer, std::size_t n) { return std::string(buffer, n); }

} // namespace

// A failure text and its NUL, cut at the buffer's length: then no NUL, and nothing beyond.
TEST_F(FlatApi, TheErrorBufferTakesTheTextUpToItsLength) {
  int notAHandle = 0;
  const std::string text = kNotLive;
  const std::size_t n = text.size();
  struct Case {
    uint32_t length;
    std::string stored; // what the first length bytes hold
  } cases[] = {
      {0, ""},
      {1, text.substr(0, 1)},
      {10, text.substr(0, 10)},
      {static_cast<uint32_t>(n), text},
      {static_cast<uint32_t>(n + 1), text + '\0'},
      {static_cast<uint32_t>(n + 8), text + '\0'},
  };
  for (const Case& c : cases) {
    char buffer[200];
    std::memset(buffer, '#', sizeof buffer);
    EXPECT_EQ(c_createMessage(&notAHandle, "SWIFTC1", "103", buffer, c.length, ""), 0);
    EXPECT_EQ(bytes(buffer, c.stored.size()), c.stored) << c.length;
    // Not one byte more than the text, its NUL and the length allow.
    EXPECT_EQ(buffer[c.stored.size()], '#') << c.length;
  }
}

TEST_F(FlatApi, SuccessEmptiesTheErrorBufferOnlyWhenItHasRoom) {
  KytMPAPIHandle h = handle();
  char buffer[8];
  std::memset(buffer, '#', sizeof buffer);
  EXPECT_EQ(c_createMessage(h, "SWIFTC1", "103", buffer, 0, ""), 1);
  EXPECT_EQ(bytes(buffer, 8), "########");
  EXPECT_EQ(c_createMessage(h, "SWIFTC1", "103", buffer, sizeof buffer, ""), 1);
  EXPECT_EQ(bytes(buffer, 2), std::string("\0#", 2));
  EXPECT_EQ(c_createMessage(h, "SWIFTC1", "NOSUCH", buffer, sizeof buffer, ""), 0);
  EXPECT_EQ(bytes(buffer, 3), "KYT");
}

// A handle that is not live is refused by every function and never looked into.
TEST_F(FlatApi, AHandleThatIsNotLiveIsRefused) {
  KytMPAPIHandle destroyed = handle();
  handles_.pop_back();
  c_destroy(destroyed);
  int notAHandle = 0;
  for (KytMPAPIHandle h : {static_cast<KytMPAPIHandle>(&notAHandle), destroyed,
                           static_cast<KytMPAPIHandle>(nullptr)}) {
    char error[200];
    char* text = reinterpret_cast<char*>(&notAHandle);
    EXPECT_EQ(c_createMessage(h, "SWIFTC1", "103", error, sizeof error, ""), 0);
    EXPECT_STREQ(error, kNotLive);
    EXPECT_EQ(c_mapFromNet(h, "", "", error, sizeof error), 0);
    EXPECT_STREQ(error, kNotLive);
    EXPECT_EQ(c_mapToNet(h, "", &text, error, sizeof error), 0);
    EXPECT_STREQ(error, kNotLive);
    EXPECT_EQ(c_mapMessageFromNet(h, 0, "", 0, "", 0, "", 0, "", error, sizeof error), 0);
    EXPECT_STREQ(error, kNotLive);
    EXPECT_EQ(c_print(h, "", &text, error, sizeof error), 0);
    EXPECT_STREQ(error, kNotLive);
    EXPECT_EQ(c_printMessage(h, &text, error, sizeof error), 0);
    EXPECT_STREQ(error, kNotLive);
    EXPECT_EQ(text, reinterpret_cast<char*>(&notAHandle));
    uint32_t length = sizeof error;
    EXPECT_EQ(c_checkMessage(h, error, &length), 0);
    EXPECT_EQ(length, std::strlen(kNotLive) + 1);
    EXPECT_EQ(c_workingStorageAddress(h), nullptr);
    c_destroy(h); // ignored
  }
}

TEST_F(FlatApi, TheHandleKeepsItsWorkingStorage) {
  EXPECT_EQ(c_workingStorageAddress(handle()), header_);
}

TEST_F(FlatApi, MappedFromNetworkTextAndBackIntoATextTheCallerFrees) {
  KytMPAPIHandle h = withBody({"SWIFTC1/103", "SW20=REF1"});
  char error[256];
  char* text = nullptr;
  ASSERT_EQ(c_mapToNet(h, "", &text, error, sizeof error), 1) << error;
  EXPECT_EQ(std::string(text), netText({"SWIFTC1/103", "SW20=REF1"}));
  c_free(text);
  // A changed body is mapped anew; an empty network name is the definition's own network.
  ASSERT_EQ(writeField(*static_cast<KytAPIMessageProcessing*>(h), "KytMPBody", "SW20", "REF2"), 1);
  ASSERT_EQ(c_mapToNet(h, "", &text, error, sizeof error), 1) << error;
  EXPECT_EQ(std::string(text), netText({"SWIFTC1/103", "SW20=REF2"}));
  ASSERT_FALSE(checking_.networksMappedTo.empty());
  EXPECT_EQ(checking_.networksMappedTo.back(), "SWIFT");
  c_free(text);
  c_free(nullptr);

  EXPECT_EQ(c_mapFromNet(h, netText({"SWIFTC1/103", "FAIL"}).c_str(), "", error, sizeof error), 0);
  EXPECT_NE(std::string(error).find("cannot be mapped at item 2"), std::string::npos) << error;
}

TEST_F(FlatApi, AFailureThatGivesNoReasonStillCarriesAText) {
  KytMPAPIHandle h = handle();
  checking_.silentFromNet = true;
  char error[256] = "";
  EXPECT_EQ(c_mapFromNet(h, netText({"SWIFTC1/103", "SW20=REF1"}).c_str(), "", error, sizeof error),
            0);
  EXPECT_STREQ(error, "KYT1112E: The operation failed and gave no reason.");
}

TEST_F(FlatApi, AFailedMappingToNetworkTextLeavesTheCallersPointer) {
  KytMPAPIHandle h = withBody({"SWIFTC1/103", "SW20=REF1"});
  ASSERT_EQ(writeField(*static_cast<KytAPIMessageProcessing*>(h), "KytMPBody", "SW20", "REF2"), 1);
  checking_.failToNet.insert("KytMPBody");
  char error[256];
  char kept = 0;
  char* text = &kept;
  EXPECT_EQ(c_mapToNet(h, "SWIFT", &text, error, sizeof error), 0);
  EXPECT_EQ(text, &kept);
  EXPECT_NE(std::string(error).find("cannot be written"), std::string::npos) << error;
  // No place for the text is refused, not written through.
  EXPECT_EQ(KytMPAPIMapToNet(h, "SWIFT", nullptr, error, sizeof error), 0);
  EXPECT_STREQ(error, "KYT1115E: KytMPAPIMapToNet was called without a required argument.");
}

TEST_F(FlatApi, AWholeMessageTakesOnlyTheTextsItsLengthsGive) {
  const std::string body = netText({"SWIFTC1/103", "SW20=BODY"});
  const std::string first = netText({":ZANTO:TELEX", "SWIFTENV/TLX", "SW20=FIRST"});
  const std::string second = netText({":ZANTO:TELEX", "SWIFTENV/TLX", "SW20=SECOND"});
  char error[256];
  {
    KytMPAPIHandle h = handle();
    EXPECT_EQ(c_mapMessageFromNet(h, 1, body.c_str(), 0, "", 1, first.c_str(), 1, second.c_str(),
                                  error, sizeof error),
              1)
        << error;
    // The second envelope of the same tag replaces the first.
    EXPECT_EQ(readField(*static_cast<KytAPIMessageProcessing*>(h), "KytMPEnvTELEX", "SW20"),
              "SECOND");
    EXPECT_EQ(readField(*static_cast<KytAPIMessageProcessing*>(h), "KytMPBody", "SW20"), "BODY");
  }
  checking_.textsMappedFrom.clear();
  {
    // A length of 0 ignores the text it is given with.
    KytMPAPIHandle h = handle();
    EXPECT_EQ(c_mapMessageFromNet(h, 0, body.c_str(), 0, "", 0, first.c_str(), 0, "", error,
                                  sizeof error),
              4);
    for (const std::string& mapped : checking_.textsMappedFrom) {
      EXPECT_NE(mapped, body);
      EXPECT_NE(mapped, first);
    }
  }
  {
    // A mapping that reports its errors answers 4, with the text.
    KytMPAPIHandle h = handle();
    const std::string bad = netText({"SWIFTC1/103", "FAIL"});
    EXPECT_EQ(c_mapMessageFromNet(h, 1, bad.c_str(), 0, "", 0, "", 0, "", error, sizeof error), 4);
    EXPECT_NE(std::string(error).find("cannot be mapped at item 2"), std::string::npos) << error;
    EXPECT_EQ(KytMPAPIMapMessageFromNet(h, nullptr, error, sizeof error), 0);
    EXPECT_STREQ(error,
                 "KYT1115E: KytMPAPIMapMessageFromNet was called without a required argument.");
  }
}

TEST_F(FlatApi, APassedCheckSetsTheLengthToZeroAndLeavesTheBuffer) {
  KytMPAPIHandle h = withBody({"SWIFTC1/103", "SW20=REF1"});
  char buffer[16];
  std::memset(buffer, '#', sizeof buffer);
  uint32_t length = sizeof buffer;
  EXPECT_EQ(c_checkMessage(h, buffer, &length), 0);
  EXPECT_EQ(length, 0u);
  EXPECT_EQ(bytes(buffer, sizeof buffer), std::string(sizeof buffer, '#'));
}

// The printed error list: cut or blank-padded to the size given less one, then a NUL; the
// length returned is the size a whole copy needs.
TEST_F(FlatApi, CheckErrorsFillTheBufferToItsSizeAndTellTheSizeNeeded) {
  KytMPAPIHandle h = withBody({"SWIFTC1/103", "SW20=REF1"});
  checking_.errorTexts = {"Bad reference"};
  const std::string printed = "\r\nNumber of errors = 1\r\n SW20     Bad reference\r\n";
  const uint32_t needed = printed.size() + 1;
  struct Case {
    uint32_t size;
    std::string written;
  } cases[] = {
      {0, ""},
      {1, std::string(1, '\0')},
      {10, printed.substr(0, 9) + '\0'},
      {needed, printed + '\0'},
      {needed + 3, printed + "   " + '\0'},
  };
  for (const Case& c : cases) {
    char buffer[128];
    std::memset(buffer, '#', sizeof buffer);
    uint32_t length = c.size;
    EXPECT_EQ(c_checkMessage(h, buffer, &length), 0);
    EXPECT_EQ(length, needed) << c.size;
    EXPECT_EQ(bytes(buffer, c.written.size()), c.written) << c.size;
    EXPECT_EQ(buffer[c.written.size()], '#') << c.size;
  }
}

TEST_F(FlatApi, ACheckThatFailsWithoutErrorsOrThrowsIsNoPass) {
  KytMPAPIHandle h = withBody({"SWIFTC1/103", "SW20=REF1"});
  char buffer[256];
  uint32_t length = sizeof buffer;
  checking_.result = 0;
  EXPECT_EQ(c_checkMessage(h, buffer, &length), 0);
  // Blank-padded to the buffer's size.
  const std::string unchecked = "KYT1113E: The message could not be checked.";
  EXPECT_EQ(std::string(buffer),
            unchecked + std::string(sizeof buffer - 1 - unchecked.size(), ' '));
  EXPECT_EQ(length, unchecked.size() + 1);

  checking_.throwOnCheck.insert("KytMPBody");
  length = sizeof buffer;
  EXPECT_EQ(c_checkMessage(h, buffer, &length), 0);
  EXPECT_EQ(std::string(buffer, length - 1),
            "KYT1030E: The message part KytMPBody cannot be checked.");

  // A message never created has no body to check.
  length = sizeof buffer;
  EXPECT_EQ(c_checkMessage(handle(), buffer, &length), 0);
  EXPECT_NE(length, 0u);
}

// The body prints through the sample's default screen layout; a layout the message does not have
// fails the print with its name and returns no text.
TEST_F(FlatApi, PrintsThroughTheScreenLayoutOrFailWithTheirTexts) {
  KytMPAPIHandle h = withBody({"SWIFTC1/103", "SW20=REF1"});
  char error[256];
  char kept = 0;
  char* printout = &kept;
  EXPECT_EQ(c_print(h, "NOSUCH", &printout, error, sizeof error), 0);
  EXPECT_STREQ(error, "KYT2124E: There is no screen layout NOSUCH for the message.");
  EXPECT_EQ(printout, &kept);

  ASSERT_EQ(c_print(h, "", &printout, error, sizeof error), 1) << error;
  ASSERT_NE(printout, &kept);
  const std::string body = printout;
  c_free(printout);
  // Every field of the layout, the value at its entry's column; no letter prints as a blank.
  EXPECT_EQ(body.rfind("BH Basic header            F 01              0000 000000\r\n", 0), 0u)
      << body;
  EXPECT_NE(body.find("\r\n20 Sender's reference      REF1\r\n13 C Time indication\r\n"),
            std::string::npos)
      << body;
  EXPECT_NE(body.find("\r\n50   Ordering customer\r\n"), std::string::npos) << body;

  printout = &kept;
  ASSERT_EQ(c_printMessage(h, &printout, error, sizeof error), 1) << error;
  ASSERT_NE(printout, &kept);
  EXPECT_NE(std::string(printout).find("20 Sender's reference      REF1"), std::string::npos)
      << printout;
  c_free(printout);
}
