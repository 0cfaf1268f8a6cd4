// The reference-data caches against the real server program kythost over the loop-back
// connection and the sample seed: the tagged texts cross whole (CR LF and 0xFF included), the
// local server's exits answer from the seed, the customer exits reach them too, and so do the
// currency lookups of the checks through the rules storage's exits.
#include "ReferenceDataFixture.h"
#include "SignedOnKythost.h"

#include <kytrulex/CorrespondentExits.h>
#include <kytrulex/EditExit.h>
#include <kytrulex/KytMReferenceData.h>
#include <kytrulex/PromptExit.h>
#include <kytrulex/SwiftCurrency.h>

#include <kytcheck/CheckAmount.h>
#include <kytcheck/CheckMessageAccess.h>

#include <kytprim/DRelatedData.h>

#include <kytprim/Buffer.h>
#include <kytprim/Literals.h>
#include <kytprim/RuleExits.h>

#include <kytprim/KytAPICustomerMessageProcessing.h>
#include <kytproc/KytAPIMPUserExitAnchorList.h>

#include <kytconn/KytAPIServer.h>
#include <kytconn/KytAPIUser.h>

#include <gtest/gtest.h>

#include <algorithm>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

std::vector<std::string> linesOf(const HSequence<HString>& lines) {
  std::vector<std::string> out;
  for (const HString& line : lines) out.push_back(line.std());
  return out;
}

class ReferenceDataKythost : public rulex_test::SignedOnKythost {
protected:
  void SetUp() override {
    SignedOnKythost::SetUp();
    processing_.server_ = server_.get();
    processing_.anchors_ = &anchors_;
  }
  // The record returned belongs to the list under anchors_. Don't delete it, and don't use it
  // after the anchor list is terminated.
  KytMCorrespondent* correspondent(const HString& code) {
    return correspondentListOf(anchors_).getElement(code, server_.get(), errorText_, &anchors_,
                                                    processing_.handle(), nullptr, 0);
  }
  // Takes the list as a parameter because one test compares a list kept under the anchors with a
  // local one.
  KytMAuthenticationInfo* relationship(KytMAuthenticationInfoList& list, const HString& home,
                                       const HString& corr) {
    return list.getElement(home, corr, server_.get(), errorText_, processing_.handle(),
                           nullptr);
  }

  rulex_test::Processing processing_;
  HString errorText_;
};

TEST_F(ReferenceDataKythost, CorrespondentsByBicCodeAndNickname) {
  KytMCorrespondent* bank = correspondent("SAMPBEBBXXX");
  ASSERT_NE(bank, nullptr) << errorText_.std();
  EXPECT_EQ(bank->isOk(), 1);
  EXPECT_EQ(linesOf(bank->name()), (std::vector<std::string>{"SAMPLE BANK", "HEAD OFFICE"}));
  EXPECT_EQ(linesOf(bank->telexAddress()), (std::vector<std::string>{"SAMPLE BANK", "TREASURY"}));
  EXPECT_EQ(bank->telexNumber1().std(), "21001");
  EXPECT_EQ(bank->telexAnswerBack2().std(), "21002 SAMP B");
  EXPECT_EQ(bank->telexTestKeyCalculation().std(), "Y");

  // Eight characters are enough: SAMPCHZZ finds the record whose BIC is SAMPCHZZXXX, the form with
  // the branch code XXX.
  KytMCorrespondent* zurich = correspondent("SAMPCHZZ");
  ASSERT_NE(zurich, nullptr);
  EXPECT_EQ(zurich->bic().std(), "SAMPCHZZXXX");
  EXPECT_EQ(zurich->telexNumber2().std(), "");

  KytMNickname* nickname = nicknameListOf(anchors_).getElement(
      "SAMPDE", server_.get(), errorText_, &anchors_, processing_.handle(), nullptr);
  ASSERT_NE(nickname, nullptr);
  EXPECT_EQ(nickname->bic().std(), "SAMPDEFFXXX");
  // The correspondent list accepts a nickname too: SAMPDE leads to the record of SAMPDEFFXXX.
  KytMCorrespondent* germany = correspondent("SAMPDE");
  ASSERT_NE(germany, nullptr);
  EXPECT_EQ(linesOf(germany->name()),
            (std::vector<std::string>{"SAMPLE BANK GERMANY", "FRANKFURT BRANCH"}));

  // An unknown code still yields a record, with isOk() 0, the requested BIC and no error text.
  // Callers must therefore test isOk(), not just the pointer.
  KytMCorrespondent* unknown = correspondent("UNKNBEBBXXX");
  ASSERT_NE(unknown, nullptr);
  EXPECT_EQ(unknown->isOk(), 0);
  EXPECT_EQ(unknown->bic().std(), "UNKNBEBBXXX");
  EXPECT_EQ(errorText_.std(), "");
  // Five lookups were made and 8 / 2 = 4 requests counted, so at least one lookup was answered
  // from what was already kept.
  EXPECT_EQ(processing_.windows.size(), 8u); // four host requests, each disabling and enabling
}

// The correspondent exits over the seed: a nickname de-edits to its BIC, the receiver expands to
// its name lines (an unknown BIC asked once), and the telex envelope fills from both headers.
TEST_F(ReferenceDataKythost, CorrespondentExitsAnswerFromTheSeed) {
  HString value = "SAMPDE";
  HString error;
  int refill = 0;
  int rebuild = 0;
  EXPECT_EQ(KytXEdit(1, "", processing_.processing(), "KytMPBody", 1, value,
                     rulex_test::fieldReference("SWAH", 1, "3"), 0, 20, error, refill, rebuild),
            1);
  // The header address has twelve characters, the BIC eleven: a terminal letter, here X, goes in
  // ninth place between SAMPDEFF and the branch XXX.
  EXPECT_EQ(value.std(), "SAMPDEFFXXXX");

  HSequence<HString> lines;
  // The terminal letter A in ninth place does not matter to the lookup: SAMPDEFFAXXX expands to
  // the name of SAMPDEFFXXX.
  EXPECT_EQ(KytXExpansion(1, "", processing_.processing(), "KytMPBody", "SAMPDEFFAXXX",
                          rulex_test::fieldReference("SWAH", 1, "3"), lines, error),
            1);
  EXPECT_EQ(linesOf(lines), (std::vector<std::string>{"SAMPLE BANK GERMANY", "FRANKFURT BRANCH"}));
  // Taken after the first expansion, so that the difference below counts the requests for the
  // unknown BIC alone.
  const std::size_t before = processing_.windows.size();
  for (int twice = 0; twice < 2; ++twice) {
    // Starts each round with an empty sequence; lines left from the first round could otherwise
    // hide that the second produced none.
    lines = HSequence<HString>();
    EXPECT_EQ(KytXExpansion(1, "", processing_.processing(), "KytMPBody", "UNKNBEBBXXX",
                            rulex_test::fieldReference("SW57"), lines, error),
              1);
    EXPECT_EQ(linesOf(lines), (std::vector<std::string>{"********* Address not found in",
                                                        "********* SWIFT correspondents file"}));
  }
  // Two rounds cost one request, so the negative answer is kept as well and a wrong BIC does not
  // go to the host each time.
  EXPECT_EQ(processing_.windows.size(), before + 2); // one host request

  processing_.put("KytMPBody category 0 0 0 0", "SWIFTC1");
  processing_.put("KytMPBody SWAH 1 0 1 1", "2");
  // Subfield 3 of SWBH supplies the sender of the telex and subfield 3 of SWAH its receiver, both
  // as twelve-character addresses.
  processing_.put("KytMPBody SWBH 1 0 1 3", "SAMPBEBBAXXX");
  processing_.put("KytMPBody SWAH 1 0 1 3", "SAMPDEFFAXXX");
  int returnCode = 0;
  EXPECT_EQ(KytXDefaultSetting(1, "", processing_.processing(), "KytMPEnvenvTelex",
                               rulex_test::fieldReference("MTLXID"), error, returnCode),
            1);
  const auto& items = processing_.items;
  // The second line tells the sources apart: TREASURY belongs to the telex address of this bank,
  // whereas its name continues with HEAD OFFICE. at() throws when the exit wrote no such item,
  // which fails the test.
  EXPECT_EQ(items.at("KytMPEnvenvTelex MTXFRADD 1 0 1 1").std(), "SAMPLE BANK");
  EXPECT_EQ(items.at("KytMPEnvenvTelex MTXFRADD 1 0 2 1").std(), "TREASURY");
  // The terminal letter is dropped on the way: SAMPDEFFAXXX, twelve characters, becomes the BIC
  // SAMPDEFFXXX, eleven.
  EXPECT_EQ(items.at("KytMPEnvenvTelex MTXTOBIC 1 0 1 1").std(), "SAMPDEFFXXX");
  EXPECT_EQ(items.count("KytMPEnvenvTelex MTXTOADD 1 0 1 1"), 1u);
  EXPECT_EQ(items.at("KytMPEnvenvTelex MTXPRIOR 1 0 1 1").std(), "N");
}

TEST_F(ReferenceDataKythost, CurrenciesAndRelationships) {
  KytMCurrencyList& currencies = currencyListOf(anchors_);
  KytMCurrency* yen = currencies.getElement("JPY", server_.get(), errorText_,
                                            processing_.handle(), nullptr);
  ASSERT_NE(yen, nullptr) << errorText_.std();
  EXPECT_EQ(yen->fraction().std(), "0");
  EXPECT_EQ(linesOf(yen->description()), std::vector<std::string>{"Yen"});
  std::vector<std::string> codes;
  // Although JPY alone was asked for, the list now holds the other currencies too: one request
  // loads the whole table.
  for (KytMCurrency* c : currencies) codes.push_back(c->code().std());
  // The currencies of ISO 4217 in use, in code order.
  ASSERT_EQ(codes.size(), 164u);
  EXPECT_EQ(codes.front(), "AED");
  EXPECT_EQ(codes.back(), "ZWG");
  EXPECT_TRUE(std::is_sorted(codes.begin(), codes.end()));
  for (const char* code : {"CHF", "EUR", "GBP", "JPY", "USD"})
    EXPECT_NE(std::find(codes.begin(), codes.end(), code), codes.end()) << code;
  KytMCurrency* dinar = currencies.getElement("BHD", server_.get(), errorText_,
                                              processing_.handle(), nullptr);
  ASSERT_NE(dinar, nullptr) << errorText_.std();
  EXPECT_EQ(dinar->fraction().std(), "3");

  KytMAuthenticationInfoList& kept = authenticationInfoListOf(anchors_, 1);
  KytMAuthenticationInfo* active = relationship(kept, "SAMPBEBBAXXX", "SAMPDEFFXXXX");
  ASSERT_NE(active, nullptr);
  EXPECT_EQ(active->isOk(), 1);
  EXPECT_EQ(active->isSuspended(), 0);
  // Codes of eight characters find a relationship just as the twelve-character ones above do. A
  // suspended one is still returned, so isSuspended() has to be asked separately.
  KytMAuthenticationInfo* suspended = relationship(kept, "SAMPBEBB", "SAMPCHZZ");
  ASSERT_NE(suspended, nullptr);
  EXPECT_EQ(suspended->isSuspended(), 1);
  // The banks of the first lookup with home and correspondent exchanged. The direction counts: the
  // result is a record with isOk() 0, not the active relationship.
  KytMAuthenticationInfo* unknown = relationship(kept, "SAMPDEFF", "SAMPBEBB");
  ASSERT_NE(unknown, nullptr);
  EXPECT_EQ(unknown->isOk(), 0);

  configure("off");
  KytMAuthenticationInfoList passing(0);
  // With the check switched off the result is null and no error text is set. Null thus differs
  // from an unknown relationship, which comes back as a record that is not ok.
  EXPECT_EQ(relationship(passing, "SAMPBEBB", "SAMPDEFF"), nullptr);
  EXPECT_EQ(passing.isAuthenticationCheckActive(), 0);
  EXPECT_EQ(errorText_.std(), "");
  // The currency list and the kept relationship list. The local list is not anchored and does not
  // count.
  EXPECT_EQ(anchors_.numberOfElements(), 2u);
  anchors_.terminateAnchorList(); // frees the lists and their records
  EXPECT_EQ(anchors_.numberOfElements(), 0u);
}

// The currency prompt of a subfield lists the local server's currencies with their first
// description line, asking the host once per anchor list.
TEST_F(ReferenceDataKythost, CurrencyPromptsAskTheLocalServerOncePerAnchorList) {
  // Builds a new prompt list and reference for each call, so equal texts mean that the exit filled
  // the list again, not that old prompts were left in it.
  auto prompted = [&] {
    KytAPICustomerMessageProcessing::PromptList list;
    KytAPIFieldReference reference;
    reference.setName("SW32");
    reference.setDataArea(1);
    reference.setSubfield("2");
    EXPECT_EQ(KytXPrompt(1, "", processing_.processing(), "KytMPBody", reference, list,
                         errorText_),
              1);
    std::string values;
    for (const KytAPICustomerMessageProcessing::Prompt& prompt : list)
      values += prompt.value.std() + "=" + prompt.description.std() + ";";
    return values;
  };
  const std::string first = prompted();
  EXPECT_EQ(errorText_.std(), "");
  EXPECT_NE(first.find("JPY=Yen;"), std::string::npos) << first;
  // rfind with start 0 matches at the very beginning or not at all, so this checks that AED comes
  // first.
  EXPECT_EQ(first.rfind("AED=UAE dirham;", 0), 0u) << first;
  EXPECT_EQ(prompted(), first);
  EXPECT_EQ(processing_.windows.size(), 2u) << "one host request";
  anchors_.terminateAnchorList();
  EXPECT_EQ(prompted(), first);
  // The count is not reset with the anchor list: two entries from before plus two for the new
  // request make four.
  EXPECT_EQ(processing_.windows.size(), 4u) << "one more for the new list";
}

TEST_F(ReferenceDataKythost, CustomerExitsReachThem) {
  KytAPICustomerMessageProcessing view(
      const_cast<KytAPIMessageProcessing*>(&processing_.handle()));
  HString output;
  view.executeUserExitOnServer("qorclux", "ExpandBicCodes", ":REQTYP:GET:CODE:SAMPCHZZ", output,
                               "Looking up");
  // The answer uses the full BIC though eight characters were sent. Tags without a value, such as
  // TXNUMBER2, still appear, and each line ends with CR LF.
  EXPECT_EQ(output.std(), ":RC:00:BIC:SAMPCHZZXXX\r\n:NAME:SAMPLE BANK SWITZERLAND\r\n"
                          ":TXADDRESS:SAMPLE BANK SWITZERLAND\r\n:TXNUMBER1:52001\r\n"
                          ":TXNUMBER2:\r\n:TXAB1:52001 SAMP CH\r\n:TXAB2:\r\n:TXLIN:2\r\n"
                          ":TXTK:N\r\n");
  view.executeUserExitOnServer("qor2lux", "AccessBicCodes", ":REQTYP:LIST:CODE:SAMPD", output,
                               "Listing");
  // SAMPD is matched as the beginning of a code. The listed record ends with the byte 0xFF instead
  // of CR LF, and the text replaces the previous answer in output.
  EXPECT_EQ(output.std(), ":RC:00:ADDRESS::BIC:SAMPDEFFXXX:NAME:SAMPLE BANK GERMANY"
                          ":BRANCH:FRANKFURT:CITY:FRANKFURT AM MAIN\xFF");
}

// The exits the checks are handed where no test stands in: those of the rules storage, which
// ask the local server for its currencies once and keep them under the anchor list.
TEST_F(ReferenceDataKythost, CurrencyLookupOfTheChecksAsksTheLocalServerOnce) {
  const RuleExits& exits = CheckMessageAccess::none().ruleExits(nullptr);
  const KytAPIMessageProcessing* processing = &processing_.handle();
  // Neither -1 is a possible answer, so the checks below prove that the lookup set both values.
  int found = -1;
  int decimals = -1;
  ASSERT_EQ(exits.currency(processing, "JPY", errorText_, found, decimals), 1) << errorText_.std();
  EXPECT_EQ(found, 1);
  EXPECT_EQ(decimals, 0);
  ASSERT_TRUE(anchors_.containsElementWithKey("CurrencyAnchor"));
  EXPECT_EQ(processing_.windows.size(), 2u) << "one host request";

  struct Case {
    const char* code;
    const char* amount;
    int verdict;
    const char* maximum;
  } cases[] = {
      {"JPY", "100,5", CCheckAmount::invalid, "0"},
      {"EUR", "1,25", CCheckAmount::valid, ""},
      {"EUR", "1,255", CCheckAmount::invalid, "2"},
      {"XYZ", "1,255", CCheckAmount::valid, ""}, // unknown: nothing limits the decimals
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code + std::string(" ") + c.amount);
    DRelatedDataList related;
    // The amount check finds the currency through the name CUR, which stands both here and in the
    // rule passed to checkData. The exit then gives the decimals: 1,255 has three, more than the
    // two of EUR.
    related.add(DRelatedData("CUR", KytAPIFieldReference(), c.code));
    HString error;
    EXPECT_EQ(CCheckAmount::checkData(exits, processing, {0, 15, 0, 5, CBuffer("CUR")}, c.amount,
                                      related, error),
              c.verdict);
    if (c.verdict == CCheckAmount::invalid) {
      EXPECT_EQ(error, getErrorMessage("kytmp", 2165, {HString(c.maximum)}));
    }
  }
  EXPECT_EQ(processing_.windows.size(), 2u) << "the list is asked for once";

  found = -1;
  // A value no answer here would give, to show that an unknown code leaves decimals untouched.
  decimals = 7;
  // The return value and found say different things: 1 means the lookup could be carried out,
  // found 0 that the code is not in the list.
  EXPECT_EQ(KytXSWIFT_Currency(*processing, "XYZ", errorText_, found, decimals), 1);
  EXPECT_EQ(found, 0);
  EXPECT_EQ(decimals, 7) << "kept when the code is unknown";
  EXPECT_EQ(errorText_.std(), "");
  EXPECT_EQ(KytXSWIFT_Currency(*processing, "EUR", errorText_, found, decimals), 1);
  EXPECT_EQ(found, 1);
  EXPECT_EQ(decimals, 2);
  // ISO 4217 reserves XXX for transactions without a currency; the lookup treats it as unknown.
  EXPECT_EQ(KytXSWIFT_Currency(*processing, "XXX", errorText_, found, decimals), 1);
  EXPECT_EQ(found, 0);
  EXPECT_EQ(processing_.windows.size(), 2u) << "still the one host request";

  // A new anchor list asks the host again, once.
  anchors_.terminateAnchorList();
  EXPECT_EQ(KytXSWIFT_Currency(*processing, "EUR", errorText_, found, decimals), 1);
  EXPECT_EQ(KytXSWIFT_Currency(*processing, "JPY", errorText_, found, decimals), 1);
  EXPECT_EQ(found, 1);
  // Two lookups after the termination add one request: the first loads the new list, the second is
  // answered from it.
  EXPECT_EQ(processing_.windows.size(), 4u);
}

TEST_F(ReferenceDataKythost, CurrencyLookupWithoutServerSetsNothing) {
  processing_.server_ = nullptr;
  int found = -1;
  int decimals = -1;
  HString text("kept");
  EXPECT_EQ(KytXSWIFT_Currency(processing_.handle(), "EUR", text, found, decimals), 0);
  EXPECT_EQ(found, -1);
  EXPECT_EQ(text.std(), "kept");
  // The lookup gives up before it anchors a list, so a later call with a server starts afresh.
  EXPECT_FALSE(anchors_.containsElementWithKey("CurrencyAnchor"));
  EXPECT_EQ(
      CheckMessageAccess::none().ruleExits(nullptr).currency(nullptr, "EUR", text, found, decimals),
      0)
      << "a check without processing object has no server";
}

// An empty code counts as a lookup carried out, with result 1 and found 0. The currency list is
// anchored on the way, but no request fills it.
TEST_F(ReferenceDataKythost, EmptyCurrencyCodeIsUnknownWithoutAskingTheHost) {
  int found = -1;
  int decimals = -1;
  EXPECT_EQ(KytXSWIFT_Currency(processing_.handle(), "", errorText_, found, decimals), 1);
  EXPECT_EQ(found, 0);
  EXPECT_TRUE(anchors_.containsElementWithKey("CurrencyAnchor"));
  EXPECT_TRUE(processing_.windows.empty());
}

} // namespace
