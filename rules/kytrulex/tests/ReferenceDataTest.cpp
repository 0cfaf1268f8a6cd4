// The reference-data caches and their retrieval over a scripted host: what is asked once and
// kept, what is asked again, the windowed and the direct run, and a broken connection.
#include "ReferenceDataFixture.h"

#include <kytrulex/KytMReferenceData.h>
#include <kytrulex/KytMuxRetrieveServerData.h>
#include <kytrulex/DXFormat.h>
#include <kytrulex/PromptExit.h>
#include <kytrulex/SwiftCurrency.h>
#include <kytrulex/TaggedExitText.h>

#include <kytprim/Literals.h>

#include <kytproc/KytAPIActivityWindowRunner.h>
#include <kytproc/KytAPIMPUserExitAnchor.h>
#include <kytproc/KytAPIMPUserExitAnchorList.h>
#include <kytproc/KytAPIProcessingAccess.h>

#include <kytconn/KytAPIServer.h>
#include <kytconn/KytAPIUserExit.h>
#include <kytcore/KytAPIException.h>

#include <testkit/CommFixture.h>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using kytconn_test::FakeTransport;
using rulex_test::Processing;
using rulex_test::RecordingServices;

// Stands in for the activity window: it notes each activity text, then runs the user exit
// synchronously on the caller's thread, so a test sees the outcome as soon as the lookup returns.
class ScriptedWindow : public KytAPIActivityWindowRunner {
public:
  bool activityWindowOpen() const override { return open; }
  HString showModally(KytAPIUserExit& userExit, const HString& activityText) override {
    shown.push_back(activityText.std());
    // Returning here skips execute(), so a window that fails sends nothing to the host;
    // WindowedRun relies on this when its request count stays at 1.
    if (!failure.empty()) return failure;
    userExit.execute();
    return HString();
  }
  bool open = false;
  std::string failure;
  std::vector<std::string> shown;
};

// Quotes the text as the host reply carries it, doubling inner quotes: a"b becomes "a""b" with the
// outer quotes included.
std::string replyText(const std::string& text) {
  std::string out = "\"";
  for (char c : text) out += c == '"' ? std::string("\"\"") : std::string(1, c);
  return out + "\"";
}

// Runs the lookups against a real KytAPIServer whose transport is scripted. A test sets
// serverType, hostRc, linkDown and replies before a lookup, then reads requests, errorText and the
// recorders in services and processing. The script reads these members at each call, so a change
// takes effect with the next one.
class ReferenceDataTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Must be in place before attach() below, which already talks to the transport. The lambda
    // captures this, so the server must not outlive the fixture.
    fake_.script = [this](SPPA* sppa, DBD* dbd, EI_A* eia) -> uint32_t {
      // Set before the null test, so that calls without a data block report the type too.
      sppa->server_sys_type = static_cast<uint8_t>(serverType);
      if (dbd == nullptr) return 0;
      std::string request(dbd->data, dbd->data_length);
      // Other requests get a plain "0" and are not recorded, so the request counts in the tests
      // are counts of user exits alone.
      if (request.rfind("EXECUTEUSEREXIT", 0) != 0) {
        FakeTransport::setReply(*dbd, "0");
        return 0;
      }
      // Recorded before the link is tested: a request that meets a broken connection still counts
      // as sent.
      requests.push_back(request);
      if (linkDown) {
        FakeTransport::fail(eia, 14, 8, "link down");
        return 8;
      }
      // With nothing queued the host answers a bare ":RC:00". A queued reply is used up by one
      // user exit, whatever hostRc says.
      std::string output = replies.empty() ? ":RC:00" : replies.front();
      if (!replies.empty()) replies.pop_front();
      // The host's own code comes first, then the quoted exit output, for example 0 ":RC:00". The
      // two codes are independent: hostRc "4" refuses the exit even when the output says 00.
      FakeTransport::setReply(*dbd, hostRc + " " + replyText(output));
      return 0;
    };
    server_ = std::make_unique<KytAPIServer>("WS01", "SERVER1");
    server_->attach();
    ASSERT_EQ(server_->attached(), 1);
    processing.server_ = server_.get();
    processing.windowHandler_ = &handler_;
  }
  // The cached lists are freed through the anchor list, and the server goes while fake_ and its
  // script still exist.
  void TearDown() override {
    anchors.terminateAnchorList();
    server_.reset();
  }

  // The anchor list is passed in as well as used to find the correspondent list, because a
  // correspondent lookup also fills the nickname list kept there. With onlyFound 1 a code known as
  // not found gives null; with 0 it gives its record.
  KytMCorrespondent* correspondent(const HString& code, int onlyFound = 1) {
    return correspondentListOf(anchors).getElement(code, server_.get(), errorText, &anchors,
                                                   processing.handle(), processing.window_,
                                                   onlyFound);
  }
  KytMCurrency* currency(const HString& code) {
    return currencyListOf(anchors).getElement(code, server_.get(), errorText,
                                              processing.handle(), processing.window_);
  }
  // Takes the list from the caller, since the tests compare one that keeps its results with one
  // that does not.
  KytMAuthenticationInfo* relationship(KytMAuthenticationInfoList& list, const HString& home,
                                       const HString& corr) {
    return list.getElement(home, corr, server_.get(), errorText, processing.handle(),
                           processing.window_);
  }

  char serverType = 'N';
  std::string hostRc = "0";
  bool linkDown = false;
  std::deque<std::string> replies;
  std::vector<std::string> requests;
  // Carried over from one lookup to the next. Some paths leave it untouched, so tests empty it, or
  // give it a marker such as "kept", before the call they judge.
  HString errorText;
  RecordingServices services;
  Processing processing;
  // The helpers pass this list explicitly. processing.anchors_ stays null until a test sets it,
  // which those tests need whose entry points receive only the processing object.
  KytAPIMPUserExitAnchorList anchors;
  FakeTransport fake_;
  std::unique_ptr<KytAPIServer> server_;

private:
  // Holds a reference to services, so it is declared after it; processing gets its address in
  // SetUp.
  rulex_test::ServicesHandler handler_{services};
};

TEST_F(ReferenceDataTest, ServerTypeChoosesTheLibrary) {
  for (char type : {'V', 'N'}) {
    serverType = type;
    // Attaching afresh lets the server object pick up the type that the script now reports.
    server_->detach();
    server_->attach();
    requests.clear();
    KytAPIUserExit exit(server_.get(), HString(), HString());
    prepareServerRequest(exit, server_.get(), "AccessCurrencyCodes", ":REQTYP:LIST");
    HString activity = "working";
    EXPECT_EQ(KytMuxRetrieveServerData(server_.get(), &exit, activity, errorText,
                                       processing.handle(), nullptr),
              1);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_NE(requests[0].find(type == 'V' ? "qor2lux" : "qorclux"), std::string::npos)
        << requests[0];
    EXPECT_NE(requests[0].find("AccessCurrencyCodes"), std::string::npos);
  }
  // A type without a library sends nothing and fails with the user exit error's text.
  serverType = 'X';
  server_->detach();
  server_->attach();
  requests.clear();
  EXPECT_EQ(currency("EUR"), nullptr);
  EXPECT_TRUE(requests.empty());
  EXPECT_NE(errorText.std().find("KYT0183E"), std::string::npos) << errorText.std();
  EXPECT_EQ(currencyListOf(anchors).loaded(), 0);
  // Each of the three runs switches the message windows off (0) and on again (1). The last pair
  // belongs to type X: the windows come back even when the run fails before sending.
  EXPECT_EQ(processing.windows, (std::vector<int>{0, 1, 0, 1, 0, 1}));
  // Nor does a processing object without a server.
  errorText = HString();
  EXPECT_EQ(currencyListOf(anchors).getElement("EUR", nullptr, errorText, processing.handle(),
                                               nullptr),
            nullptr);
  EXPECT_NE(errorText.std().find("KYT0183E"), std::string::npos) << errorText.std();
}

// One request fills two caches: the record is then found under the code asked for, under the full
// BIC from the reply, and through the nickname list.
TEST_F(ReferenceDataTest, CorrespondentsAndNicknamesAreAskedOnce) {
  replies = {":RC:00:BIC:ABCDEFGHXXX\r\n:NAME:BANK ONE\r\n:TXADDRESS:TX\r\n:TXNUMBER1:1\r\n",
             ":RC:04:BIC:\r\n"};
  KytMCorrespondent* found = correspondent("ABCDEFGH");
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->bic().std(), "ABCDEFGHXXX");
  EXPECT_EQ(found->isOk(), 1);
  EXPECT_EQ(found->name().numberOfElements(), 1u);
  EXPECT_EQ(errorText.std(), "");
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_NE(requests[0].find(":REQTYP:GET:CODE:ABCDEFGH"), std::string::npos);
  // The nickname list knows ABCDEFGH as a true nickname: answered from the caches.
  EXPECT_EQ(correspondent("ABCDEFGH"), found);
  EXPECT_EQ(correspondent("ABCDEFGHXXX"), found);
  KytMNickname* nickname = nicknameListOf(anchors).getElement(
      "ABCDEFGH", server_.get(), errorText, &anchors, processing.handle(), nullptr);
  ASSERT_NE(nickname, nullptr);
  EXPECT_EQ(nickname->bic().std(), "ABCDEFGHXXX");
  EXPECT_EQ(requests.size(), 1u);

  // "04" is kept as not found: null with onlyFound 1, the record with 0, never asked again.
  EXPECT_EQ(correspondent("UNKNBEBB"), nullptr);
  KytMCorrespondent* unknown = correspondent("UNKNBEBB", 0);
  ASSERT_NE(unknown, nullptr);
  // The reply's BIC is empty, so the record kept for a code not found carries the code that was
  // asked for.
  EXPECT_EQ(unknown->bic().std(), "UNKNBEBB");
  EXPECT_EQ(unknown->isOk(), 0);
  EXPECT_EQ(nicknameListOf(anchors).getElement("UNKNBEBB", server_.get(), errorText, &anchors,
                                               processing.handle(), nullptr),
            nullptr);
  // One request for each of the two codes; the second and third lookups of UNKNBEBB are answered
  // from the caches.
  EXPECT_EQ(requests.size(), 2u);
  EXPECT_EQ(errorText.std(), "");
}

TEST_F(ReferenceDataTest, UnlistedReturnCodesAndRefusalsCacheNothing) {
  replies = {":RC:13:BIC:ABCDEFGHXXX\r\n", ":RC:00:BIC:ABCDEFGHXXX\r\n"};
  EXPECT_EQ(correspondent("ABCDEFGH"), nullptr);
  EXPECT_EQ(errorText.std(), "KYT0181E: The user exit failed, return code 13: ExpandBicCodes");
  errorText = HString();
  EXPECT_NE(correspondent("ABCDEFGH"), nullptr);
  EXPECT_EQ(requests.size(), 2u);

  // The host refuses the exit: null with the text, the next lookup asks again.
  hostRc = "4";
  // No reply is queued, so the output is ":RC:00"; the refusal comes from hostRc alone, and its
  // text from RecordingServices::exceptionText.
  EXPECT_EQ(currency("EUR"), nullptr);
  EXPECT_NE(errorText.std().find("text of "), std::string::npos) << errorText.std();
  EXPECT_EQ(currencyListOf(anchors).loaded(), 0);
  // A currency reply without "00" is no answer either.
  hostRc = "0";
  replies = {":RC:08", ":RC:00:CURRENCIES::CODE:EUR\r\n:FRACTION:2\r\n"};
  errorText = HString();
  EXPECT_EQ(currency("EUR"), nullptr);
  EXPECT_EQ(errorText.std(), "KYT0181E: The user exit failed, return code 08: AccessCurrencyCodes");
  errorText = HString();
  KytMCurrency* euro = currency("EUR");
  ASSERT_NE(euro, nullptr);
  EXPECT_EQ(euro->fraction().std(), "2");
  // JPY is missing from a list that is already loaded, so the answer is null without a request.
  // The five requests are two for the correspondent and three for EUR.
  EXPECT_EQ(currency("JPY"), nullptr);
  EXPECT_EQ(requests.size(), 5u);
}

TEST_F(ReferenceDataTest, EmptyAndUnsafeInputsSendNothing) {
  EXPECT_EQ(correspondent(""), nullptr);
  EXPECT_EQ(currency(""), nullptr);
  KytMAuthenticationInfoList list(1);
  EXPECT_EQ(relationship(list, "", "BANKBEBB"), nullptr);
  EXPECT_EQ(relationship(list, "BANKBEBB", ""), nullptr);
  // These would break the keyword format of a request or reply: a ":RC:" keyword inside the value,
  // a line break, and the \xFF that separates currency entries. A correspondent lookup then gives
  // null, a relationship lookup a record that is not ok.
  for (const char* unsafe : {"AB:RC:00", "AB\r\nCD", "AB\xFF"}) {
    EXPECT_EQ(correspondent(unsafe), nullptr) << unsafe;
    KytMAuthenticationInfo* none = relationship(list, unsafe, "BANKBEBB");
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->isOk(), 0);
  }
  EXPECT_TRUE(requests.empty());
  EXPECT_EQ(errorText.std(), "");
  list.deleteElements(); // a list's records are freed only so
}

TEST_F(ReferenceDataTest, AuthenticationRelationships) {
  KytMAuthenticationInfoList& kept = authenticationInfoListOf(anchors, 1);
  replies = {":RC:06", ":RC:00"};
  KytMAuthenticationInfo* suspended = relationship(kept, "ABCDEFGHXXX", "BANKBEBB");
  ASSERT_NE(suspended, nullptr);
  EXPECT_EQ(suspended->key().std(), "ABCDEFGHBANKBEBB");
  EXPECT_EQ(suspended->isOk(), 1);
  EXPECT_EQ(suspended->isSuspended(), 1);
  // Both terminals count with their first eight characters, so ABCDEFGHAXXX and BANKBEBBXXXX give
  // the key ABCDEFGHBANKBEBB again and the same record.
  EXPECT_EQ(relationship(kept, "ABCDEFGHAXXX", "BANKBEBBXXXX"), suspended);
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_NE(requests[0].find(":REQTYP:CHECK:HOMELT:ABCDEFGH:CORRLT:BANKBEBB"),
            std::string::npos);
  // Short home terminals are padded in the key: these two pairs differ.
  KytMAuthenticationInfo* shortHome = relationship(kept, "ABC", "DEFGH");
  ASSERT_NE(shortHome, nullptr);
  // Five blanks fill ABC up to eight. Without them "ABC" with "DEFGH" and "ABCD" with "EFGH" would
  // share the key ABCDEFGH.
  EXPECT_EQ(shortHome->key().std(), "ABC     DEFGH");
  EXPECT_EQ(kept.numberOfElements(), 2u);

  // Keep-results 0: asked every time, the record is the caller's.
  KytMAuthenticationInfoList passing(0);
  replies = {":RC:00", ":RC:00"};
  // The list does not hold these records, so the unique_ptr has to free them; doing this with a
  // record from a keeping list would free it twice.
  std::unique_ptr<KytMAuthenticationInfo> first(relationship(passing, "BANKBEBB", "BANKDEFF"));
  std::unique_ptr<KytMAuthenticationInfo> second(relationship(passing, "BANKBEBB", "BANKDEFF"));
  ASSERT_TRUE(first && second);
  EXPECT_NE(first.get(), second.get());
  EXPECT_TRUE(passing.isEmpty());
  EXPECT_EQ(requests.size(), 4u);

  // "08" switches checking off for good.
  replies = {":RC:08"};
  EXPECT_EQ(relationship(passing, "BANKBEBB", "BANKDEFF"), nullptr);
  EXPECT_EQ(passing.isAuthenticationCheckActive(), 0);
  // Request count stays at 5: once checking is off, the list returns null before asking, and
  // leaves the error text empty.
  EXPECT_EQ(relationship(passing, "BANKBEBB", "BANKDEFF"), nullptr);
  EXPECT_EQ(requests.size(), 5u);
  EXPECT_EQ(errorText.std(), "");
}

TEST_F(ReferenceDataTest, WindowedRun) {
  ScriptedWindow window;
  processing.window_ = &window;
  replies = {":RC:00:CURRENCIES::CODE:EUR\r\n:FRACTION:2\r\n"};
  errorText = "stale";
  ASSERT_NE(currency("EUR"), nullptr);
  EXPECT_EQ(errorText.std(), ""); // the window's empty error text
  EXPECT_EQ(window.shown, std::vector<std::string>{"Fetching the currency list from the host..."});

  // The window closes with an error text: 0, and the reply is not taken in.
  window.failure = "could not start";
  EXPECT_EQ(correspondent("BANKBEBB"), nullptr);
  EXPECT_EQ(errorText.std(), "could not start");
  EXPECT_EQ(window.shown.back(), "Looking up correspondent BANKBEBB on the host...");
  EXPECT_EQ(requests.size(), 1u);

  // An activity window already open: the direct run.
  window.open = true;
  window.failure.clear();
  errorText = HString();
  replies = {":RC:00:BIC:BANKBEBBXXX\r\n"};
  EXPECT_NE(correspondent("BANKBEBB"), nullptr);
  // Still the two texts from before: with a window open, showModally is not called and the exit
  // runs directly.
  EXPECT_EQ(window.shown.size(), 2u);
  EXPECT_EQ(requests.size(), 2u);
  // The windowed run, the one whose window failed and the direct one each switch the message
  // windows off and on.
  EXPECT_EQ(processing.windows, (std::vector<int>{0, 1, 0, 1, 0, 1}));
}

TEST_F(ReferenceDataTest, CommunicationErrorEndsTheClient) {
  // Set after SetUp has attached, so the first call to fail is the user exit itself.
  linkDown = true;
  errorText = "kept";
  EXPECT_EQ(currency("EUR"), nullptr);
  // The error is shown through the client services instead of being returned, so the caller's text
  // stays as it was.
  EXPECT_EQ(errorText.std(), "kept");
  EXPECT_EQ(services.shownErrors.size(), 1u);
  EXPECT_EQ(services.loopsLeft, 1);
  EXPECT_EQ(server_->attached(), 0);
  EXPECT_EQ(processing.windows, (std::vector<int>{0, 1}));
  EXPECT_EQ(currencyListOf(anchors).loaded(), 0);
}

TEST_F(ReferenceDataTest, TerminateAnchorListFreesTheLists) {
  replies = {":RC:00:BIC:ABCDEFGHXXX\r\n", ":RC:00:CURRENCIES::CODE:EUR\r\n:FRACTION:2\r\n",
             ":RC:00"};
  correspondent("ABCDEFGH");
  currency("EUR");
  relationship(authenticationInfoListOf(anchors, 1), "BANKBEBB", "BANKDEFF");
  // Three lookups make four lists, because the correspondent lookup also creates the nickname
  // list.
  EXPECT_EQ(anchors.numberOfElements(), 4u);
  anchors.terminateAnchorList();
  EXPECT_EQ(anchors.numberOfElements(), 0u); // the sanitizer build sees nothing leak
}

// The lookup of the checks: the list is asked for once per anchor list; a failed fetch gives
// found 0 with its text and is tried again; an empty code asks nothing but makes the anchor.
TEST_F(ReferenceDataTest, CurrencyLookupKeepsTheListUnderItsAnchor) {
  processing.anchors_ = &anchors;
  int found = -1;
  int decimals = -1;
  // The return value is 1 even when nothing is found or the fetch fails; the outcome is in found
  // and errorText.
  EXPECT_EQ(KytXSWIFT_Currency(processing.handle(), "", errorText, found, decimals), 1);
  EXPECT_EQ(found, 0);
  EXPECT_TRUE(anchors.containsElementWithKey("CurrencyAnchor"));
  EXPECT_TRUE(requests.empty());

  hostRc = "4";
  EXPECT_EQ(KytXSWIFT_Currency(processing.handle(), "EUR", errorText, found, decimals), 1);
  EXPECT_EQ(found, 0);
  EXPECT_EQ(decimals, -1);
  EXPECT_FALSE(errorText.isEmpty());
  hostRc = "0";
  // Fractions are read leniently: " 0" gives 0, "3 digits" gives 3 and an empty one gives 0.
  replies = {
      ":RC:00:CURRENCIES::CODE:EUR\r\n:FRACTION:2\r\n\xFF:CODE:JPY\r\n:FRACTION: 0\r\n"
      "\xFF:CODE:BHD\r\n:FRACTION:3 digits\r\n\xFF:CODE:XAU\r\n:FRACTION:\r\n"};
  errorText = HString();
  struct Case {
    const char* code;
    int found;
    int decimals;
  } const cases[] = {{"EUR", 1, 2},  {"JPY", 1, 0},   {"BHD", 1, 3}, {"XAU", 1, 0},
                     {"eur", 0, 99}, {"EUR ", 0, 99}, {"XXX", 0, 99}};
  for (const Case& c : cases) {
    found = -1;
    // A value no currency here has, to show that decimals is left alone when the code is not
    // found. Codes must match exactly: "eur" and "EUR " are not EUR.
    decimals = 99;
    EXPECT_EQ(KytXSWIFT_Currency(processing.handle(), c.code, errorText, found, decimals), 1);
    EXPECT_EQ(found, c.found) << c.code;
    EXPECT_EQ(decimals, c.decimals) << c.code;
  }
  EXPECT_EQ(errorText.std(), "");
  EXPECT_EQ(requests.size(), 2u) << "asked again after the failure, then never";
}

// The currency prompts: the first call on an anchor list fetches, later calls list what it holds
// (also after a failed first fetch); a currency without description lines has an empty one.
TEST_F(ReferenceDataTest, CurrencyPromptsFetchOncePerAnchorList) {
  processing.anchors_ = &anchors;
  // Renders the prompts as "value=description;" in list order, emptying errorText first so that it
  // tells of this call only.
  auto prompted = [&] {
    KytAPICustomerMessageProcessing::PromptList list;
    errorText = HString();
    EXPECT_EQ(KytXPrompt(1, "", processing.processing(), "KytMPBody", KytAPIFieldReference(),
                         list, errorText),
              1);
    std::string values;
    for (const KytAPICustomerMessageProcessing::Prompt& prompt : list)
      values += prompt.value.std() + "=" + prompt.description.std() + ";";
    return values;
  };
  hostRc = "4";
  EXPECT_EQ(prompted(), "");
  EXPECT_FALSE(errorText.isEmpty());
  hostRc = "0";
  replies = {":RC:00:CURRENCIES::CODE:EUR\r\n:DESCR:Euro\r\n:FRACTION:2\r\n"};
  // The queued good reply stays unused: the failed call left its empty list under the anchor.
  // KytXSWIFT_Currency, in contrast, asks again after a failure.
  EXPECT_EQ(prompted(), "");
  EXPECT_EQ(requests.size(), 1u) << "a failed first fetch is not retried here";

  // Dropping the anchors makes the next call a first one again.
  anchors.terminateAnchorList();
  requests.clear();
  replies = {":RC:00:CURRENCIES::CODE:USD\r\n:DESCR:US Dollar\r\n:FRACTION:2\r\n"
             "\xFF:CODE:XAU\r\n:FRACTION:0\r\n\xFF:CODE:EUR\r\n:DESCR:Euro\r\n:FRACTION:2\r\n"};
  // The host sent USD, XAU, EUR; the prompts come sorted by code.
  EXPECT_EQ(prompted(), "EUR=Euro;USD=US Dollar;XAU=;");
  EXPECT_EQ(errorText.std(), "");
  EXPECT_EQ(prompted(), "EUR=Euro;USD=US Dollar;XAU=;");
  EXPECT_EQ(requests.size(), 1u);

  // Without a server nothing is fetched or prompted.
  processing.server_ = nullptr;
  // Empty although the three currencies are still held under the anchor: the server is required
  // even for a list already fetched.
  EXPECT_EQ(prompted(), "");
}

// The code-word data of currencies and currency amounts: the amount takes the decimals of its
// currency; without a host to ask nothing is valid, and the text names the code word.
TEST_F(ReferenceDataTest, CodewordCurrenciesAskTheLookup) {
  processing.anchors_ = &anchors;
  replies = {":RC:00:CURRENCIES::CODE:EUR\r\n:FRACTION:2\r\n\xFF:CODE:JPY\r\n:FRACTION:0\r\n"};
  // For an amount, max covers the currency code too: "EUR12,5" has seven characters and fails with
  // 6. The decimals may not exceed the currency's, so "EUR12,55" passes, "EUR12,555" does not, and
  // JPY allows nothing after the comma.
  struct Case {
    DXFormat::DataType type;
    unsigned max;
    const char* data;
    int valid;
  } const cases[] = {
      {DXFormat::Currency, 99, "EUR", 1},
      {DXFormat::Currency, 99, "XYZ", 0},
      {DXFormat::Currency, 99, "EU", 0},
      {DXFormat::Currency, 99, "EURO", 0},
      {DXFormat::CurrencyAmount, 18, "EUR12,5", 1},
      {DXFormat::CurrencyAmount, 18, "EUR12,55", 1},
      {DXFormat::CurrencyAmount, 18, "EUR12,555", 0},
      {DXFormat::CurrencyAmount, 18, "JPY12,", 1},
      {DXFormat::CurrencyAmount, 18, "JPY12,5", 0},
      {DXFormat::CurrencyAmount, 18, "XYZ12,5", 0},
      {DXFormat::CurrencyAmount, 6, "EUR12,5", 0},
      {DXFormat::CurrencyAmount, 18, "EUR", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.data);
    HString text;
    DXFormat format(processing.handle(), text);
    format.setCodewordAndData("/OCMT/", c.data);
    EXPECT_EQ(format.checkFormat(1, c.max, c.type, 1, 0, HString()), c.valid);
    EXPECT_EQ(text, c.valid ? HString() : getErrorMessage("kytswift", 2503, {"/OCMT/"}));
  }
  // Each case builds its own DXFormat, yet they share one request, since the list is kept in the
  // anchor list and not in the format object.
  EXPECT_EQ(requests.size(), 1u);

  // EUR12,5 was valid above and its currency is still cached; taking the server away is enough to
  // make it fail.
  processing.server_ = nullptr;
  HString text;
  DXFormat format(processing.handle(), text);
  format.setCodewordAndData("/OCMT/", "EUR12,5");
  EXPECT_EQ(format.checkFormat(1, 18, DXFormat::CurrencyAmount, 1, 0, HString()), 0);
  EXPECT_EQ(text, getErrorMessage("kytswift", 2503, {"/OCMT/"}));
  EXPECT_EQ(format.checkFormat(1, 18, DXFormat::Currency, 1, 0, "EUR"), 0);
}

} // namespace
