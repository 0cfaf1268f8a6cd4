// The reference-data exits over the sample seed: their replies, the input they refuse and the
// bound of their output.
#include "QorFixture.h"

#include "../exits/ReferenceRequest.h"

#include <dlfcn.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace qortest;

namespace {

// Checks what the exits answer when they are called through the running server, and in the last
// test through the library's own entry point with a buffer of chosen size. The fixture starts the
// server, signs on and writes a configuration that names the exit libraries; run() then turns a
// call into one string, so replies and failures are compared alike. An unknown code is a normal
// reply with a code of its own, while malformed input fails the call itself.
class ReferenceExitsTest : public SignedOnFixture {
protected:
  // The base fixture goes first, since it makes the directory that the configuration is written
  // to.
  void SetUp() override {
    SignedOnFixture::SetUp();
    configure("on");
  }
  // Replaces the whole file, so the directory and both library names are written again even when
  // only the checking changes.
  void configure(const std::string& checking) {
    writeConfig(std::string("exit_directory = ") + QOR_SAMPLE_EXIT_DIR +
                "\nexit_library=qorclux\nexit_library=qor2lux\nauthentication_check=" + checking +
                "\n");
  }
  // The reply, or "rc N" when the call failed.
  std::string run(const char* exitId, const std::string& input, const char* library = "qorclux") {
    // On success the text is copied before the library's string is given back. On failure output
    // is not read, and a code of 7 would come back as "rc 7".
    char* output = nullptr;
    int32_t rc = XKDExecUserExit(library, exitId, input.c_str(), &output);
    if (rc != 0) return "rc " + std::to_string(rc);
    std::string reply(output);
    XKDFreeString(output);
    return reply;
  }
};

// A code that is not found still returns 0 from the call, with :RC:04 and an empty BIC in the
// reply. SAMPBEBBXX has 10 characters and finds nothing, although it begins like a stored BIC.
TEST_F(ReferenceExitsTest, CorrespondentsOfTheSeed) {
  const std::string sampleBank =
      ":RC:00:BIC:SAMPBEBBXXX\r\n:NAME:SAMPLE BANK\r\nHEAD OFFICE\r\n:TXADDRESS:SAMPLE BANK\r\n"
      "TREASURY\r\n:TXNUMBER1:21001\r\n:TXNUMBER2:21002\r\n:TXAB1:21001 SAMP B\r\n"
      ":TXAB2:21002 SAMP B\r\n:TXLIN:1\r\n:TXTK:Y\r\n";
  struct Case {
    const char* input;
    std::string reply;
  } const cases[] = {
      {":REQTYP:GET:CODE:SAMPBEBBXXX", sampleBank},
      {":REQTYP:GET:CODE:SAMPBEBB", sampleBank}, // 8 characters: the XXX BIC
      {":REQTYP:GET:CODE:UNKNBEBBXXX", ":RC:04:BIC:\r\n"},
      {":REQTYP:GET:CODE:UNKNBEBB", ":RC:04:BIC:\r\n"},
      {":REQTYP:GET:CODE:SAMPBEBBXX", ":RC:04:BIC:\r\n"},
      {":REQTYP:GET:CODE:%", ":RC:04:BIC:\r\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(run("ExpandBicCodes", c.input), c.reply) << c.input;
  // The nickname finds its BIC; both library names answer alike.
  std::string germany = run("ExpandBicCodes", ":REQTYP:GET:CODE:SAMPDE", "qor2lux");
  // rfind from position 0 can match only at the start, so 0 means that the reply begins with this
  // text and npos that it does not.
  EXPECT_EQ(germany.rfind(":RC:00:BIC:SAMPDEFFXXX\r\n:NAME:SAMPLE BANK GERMANY\r\n", 0), 0u)
      << germany;

  // The entries come in the order of their BICs, and a 0xFF closes each of them, the last one
  // included.
  EXPECT_EQ(run("AccessBicCodes", ":REQTYP:LIST:CODE:SAMP"),
            ":RC:00:ADDRESS::BIC:SAMPBEBBXXX:NAME:SAMPLE BANK:BRANCH:HEAD OFFICE:CITY:BRUSSELS\xFF"
            ":BIC:SAMPCHZZXXX:NAME:SAMPLE BANK SWITZERLAND:BRANCH:ZURICH:CITY:ZURICH\xFF"
            ":BIC:SAMPDEFFXXX:NAME:SAMPLE BANK GERMANY:BRANCH:FRANKFURT:CITY:FRANKFURT AM MAIN"
            "\xFF");
  // One more letter narrows the list: SAMPD still fits SAMPDEFFXXX but no longer SAMPBEBBXXX.
  EXPECT_EQ(run("AccessBicCodes", ":REQTYP:LIST:CODE:SAMPD").find("SAMPBEBB"), std::string::npos);
  // Wildcards of the store's pattern syntax are plain characters here.
  EXPECT_EQ(run("AccessBicCodes", ":REQTYP:LIST:CODE:SAMP%"), ":RC:04:ADDRESS:");
  // As wildcards, four underscores would fit the first four characters of a stored BIC and give a
  // list instead of 04.
  EXPECT_EQ(run("AccessBicCodes", ":REQTYP:LIST:CODE:____"), ":RC:04:ADDRESS:");
}

TEST_F(ReferenceExitsTest, CurrenciesAndRelationships) {
  // The currencies of ISO 4217 in use, in code order, each with its decimal places.
  const std::string list = run("AccessCurrencyCodes", ":REQTYP:LIST");
  EXPECT_EQ(list.rfind(":RC:00:CURRENCIES::CODE:AED\r\n:DESCR:UAE dirham\r\n:FRACTION:2\r\n"
                       "\xFF:CODE:AFN\r\n",
                       0),
            0u)
      << list;
  // The four samples cover 3, 2, 0 and 4 decimal places. Each starts with the 0xFF that precedes
  // it in the list, so the match begins at the start of an entry.
  for (const char* entry : {"\xFF:CODE:BHD\r\n:DESCR:Bahraini dinar\r\n:FRACTION:3\r\n",
                            "\xFF:CODE:EUR\r\n:DESCR:Euro\r\n:FRACTION:2\r\n",
                            "\xFF:CODE:JPY\r\n:DESCR:Yen\r\n:FRACTION:0\r\n",
                            "\xFF:CODE:CLF\r\n:DESCR:Unidad de fomento\r\n:FRACTION:4\r\n"})
    EXPECT_NE(list.find(entry), std::string::npos) << entry;
  // The count notices a currency lost from the list or added to it, which the samples above would
  // not show.
  EXPECT_EQ(std::count(list.begin(), list.end(), '\xFF'), 163);
  EXPECT_EQ(run("CheckAuthenticationInfo", ":REQTYP:CHECK:HOMELT:SAMPBEBB:CORRLT:SAMPDEFF"),
            ":RC:00");
  EXPECT_EQ(run("CheckAuthenticationInfo", ":REQTYP:CHECK:HOMELT:SAMPBEBB:CORRLT:SAMPCHZZ"),
            ":RC:05");
  // The same two terminals as in the first check with their sides exchanged: the relationship
  // holds in one direction only, so 04 comes back instead of 00.
  EXPECT_EQ(run("CheckAuthenticationInfo", ":REQTYP:CHECK:HOMELT:SAMPDEFF:CORRLT:SAMPBEBB"),
            ":RC:04");
  // The file is rewritten while the server runs, and the next call must already follow it: the
  // pair that gave 00 now gives 08.
  configure("off");
  EXPECT_EQ(run("CheckAuthenticationInfo", ":REQTYP:CHECK:HOMELT:SAMPBEBB:CORRLT:SAMPDEFF"),
            ":RC:08");
}

TEST_F(ReferenceExitsTest, MalformedInputIsRefused) {
  // run() gives a failed call in this form, so a reply such as :RC:04 would not pass for a
  // refusal.
  const std::string failed = "rc " + std::to_string(XKD_RC_EXIT_FAILED);
  // The rows hold empty values, a wrong request type, a tag, a line break or the 0xFF separator
  // inside a value, a missing field and an unknown exit. Two are too long by one character: a BIC
  // of 12 instead of 11 and a terminal of 9 instead of 8.
  struct Case {
    const char* exit;
    const char* input;
  } const cases[] = {
      {"ExpandBicCodes", ":REQTYP:GET:CODE:"},
      {"ExpandBicCodes", ":REQTYP:LIST:CODE:SAMP"},
      {"ExpandBicCodes", ":REQTYP:GET:CODE:SAMP:RC:00"},
      {"ExpandBicCodes", ":REQTYP:GET:CODE:SAMP\r\nBEBB"},
      {"ExpandBicCodes", ":REQTYP:GET:CODE:SAMP\xFF"},
      {"ExpandBicCodes", "SAMPBEBB"},
      {"AccessBicCodes", ":REQTYP:LIST:CODE:SAMPBEBBXXXX"},
      {"AccessCurrencyCodes", ":REQTYP:LIST:CODE:"},
      {"AccessCurrencyCodes", ""},
      {"CheckAuthenticationInfo", ":REQTYP:CHECK:HOMELT:SAMPBEBBX:CORRLT:SAMPDEFF"},
      {"CheckAuthenticationInfo", ":REQTYP:CHECK:HOMELT::CORRLT:SAMPDEFF"},
      {"CheckAuthenticationInfo", ":REQTYP:CHECK:HOMELT:SAMPBEBB"},
      {"CheckAuthenticationInfo", ":REQTYP:CHECK:HOMELT:SAMPBEBB:CORRLT:SAMP:DEFF"},
      {"OtherExit", ":REQTYP:LIST"},
  };
  for (const Case& c : cases) EXPECT_EQ(run(c.exit, c.input), failed) << c.exit << " " << c.input;
}

TEST_F(ReferenceExitsTest, OutputIsBoundToWholeEntries) {
  // The library is loaded directly because XKDExecUserExit leaves its caller no say in the size of
  // the output buffer.
  void* library = ::dlopen(QOR_SAMPLE_EXIT_DIR "/qorclux.so", RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(library, nullptr) << ::dlerror();
  auto entry = reinterpret_cast<XKDUserExitEntry>(::dlsym(library, XKD_USER_EXIT_ENTRY));
  ASSERT_NE(entry, nullptr);
  const std::string two = ":RC:00:CURRENCIES::CODE:AED\r\n:DESCR:UAE dirham\r\n:FRACTION:2\r\n"
                          "\xFF:CODE:AFN\r\n:DESCR:Afghani\r\n:FRACTION:2\r\n";
  // Room for two currencies and the null, to the byte. The filling of x makes sure that a null
  // found in the buffer was written by the exit.
  std::vector<char> buffer(two.size() + 1, 'x');
  EXPECT_EQ(entry("AccessCurrencyCodes", ":REQTYP:LIST", buffer.data(), buffer.size()), 0);
  EXPECT_EQ(std::string(buffer.data()), two);
  // One byte less holds the characters but not the null, so the second currency must go as a whole
  // while the call still returns 0.
  buffer.assign(two.size(), 'x');
  EXPECT_EQ(entry("AccessCurrencyCodes", ":REQTYP:LIST", buffer.data(), buffer.size()), 0);
  EXPECT_EQ(std::string(buffer.data()).find(":CODE:AFN"), std::string::npos);

  const std::string one =
      ":RC:00:ADDRESS::BIC:SAMPBEBBXXX:NAME:SAMPLE BANK:BRANCH:HEAD OFFICE:CITY:BRUSSELS\xFF";
  // The 20 spare bytes could take the start of the next entry, :BIC:SAMPCHZZXXX, but not all of
  // it, so the reply must end after the first.
  buffer.assign(one.size() + 20, 'x');
  EXPECT_EQ(entry("AccessBicCodes", ":REQTYP:LIST:CODE:SAMP", buffer.data(), buffer.size()), 0);
  EXPECT_EQ(std::string(buffer.data()), one);
  // A correspondent that does not fit fails the exit.
  buffer.assign(40, 'x');
  // The first two lines of this reply alone take 24 and 19 bytes, 43 in all, against a buffer of
  // 40.
  EXPECT_NE(entry("ExpandBicCodes", ":REQTYP:GET:CODE:SAMPBEBB", buffer.data(), buffer.size()), 0);
  ::dlclose(library);
}

} // namespace
