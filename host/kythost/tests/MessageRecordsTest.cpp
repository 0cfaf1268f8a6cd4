// Related data and envelope texts to and from the library's records, over a table of tagged texts.
#include "FakeLibrary.h"
#include "../RequestItems.h"

#include <kythost/KytAPIServerComm.h>

#include <kytcore/KytAPIException.h>

#include <qor/qorclapi.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

const std::string S = "\xFF";
std::string rel(const std::string& items) { return ":ZANTO:relWKS" + S + items; }
std::string telex(const std::string& items) { return ":ZANTO:envTelex" + S + items; }
std::string field(const char* f, std::size_t n) { return std::string(f, strnlen(f, n)); }
#define FIELD(f) field(f, sizeof f)

class RecordsTest : public ::testing::Test {
protected:
  kythosttest::FakeLibraryScope library; // own texts go to the server log, not to the library
  KytAPIServerComm x;
};

TEST_F(RecordsTest, RelatedDataTextOfRecords) {
  SMSGRDATA data{};
  SMSGENV env{};
  EXPECT_EQ(x.relatedData(data, env).std(), rel(":PRT:0" + S)) << "all-zero record";

  std::memcpy(data.usr, "AB      ", 8);
  data.prt = 65535;
  std::strcpy(data.mid, "M1");
  std::strcpy(data.mok, "YES");
  std::strcpy(env.mac, "MAC1");
  std::strcpy(data.tre, "E");
  EXPECT_EQ(x.relatedData(data, env).std(),
            rel(":MID:M1" + S + ":MOK:YES" + S + ":PRT:65535" + S + ":USR:AB      " + S +
                ":DAT:" + S + ":MAC:MAC1" + S + ":TRE:E" + S))
      << "a short user id goes as its eight bytes, DAT follows it even empty";
}

TEST_F(RecordsTest, RelatedDataTextIntoRecord) {
  struct Case {
    const char* name;
    std::string text;
    int update;
    long rc;
    const char* mok;
    std::size_t cmtLength;
    std::uint16_t prt;
    std::uint16_t type;
  };
  const std::string longComment(2500, 'c');
  const Case cases[] = {
      {"bare header builds a cleared record", rel(""), 0, 0, "", 0, 0, 2},
      {"bare header on an update keeps MOK and PRT, clears CMT", rel(""), 1, 0, "OLD", 0, 7, 3},
      {"values are set", rel(":MOK:123456789" + S + ":CMT:hello" + S + ":PRT: -1" + S), 0, 0,
       "12345678", 5, 65535, 2},
      {"empty MOK and PRT clear them", rel(":MOK:" + S + ":PRT:" + S), 1, 0, "", 0, 0, 3},
      {"comment of 2500 characters keeps 1999", rel(":CMT:" + longComment), 0, 0, "", 1999, 0, 2},
      {"no marker", "relWKS" + S, 0, 506, "", 0, 0, 0},
      {"another word", ":ZANTO:envTelex" + S, 1, 506, "OLD", 3, 7, 3},
      {"empty word", ":ZANTO:" + S, 0, 506, "", 0, 0, 0},
  };
  for (const Case& c : cases) {
    SMSGRDATA data{};
    std::strcpy(data.mok, "OLD");
    std::strcpy(data.cmt, "old");
    data.prt = 7;
    data.envelopeType = 3;
    EXPECT_EQ(x.setRelatedData(HString(c.text), data, c.update), c.rc) << c.name;
    if (c.rc) {
      EXPECT_EQ(x.getZantoErrorText(c.rc).std(),
                "KYT0556E: The related data of the message are not valid.")
          << c.name;
    }
    EXPECT_EQ(FIELD(data.mok), c.mok) << c.name;
    EXPECT_EQ(FIELD(data.cmt).size(), c.cmtLength) << c.name;
    std::uint16_t prt = data.prt, type = data.envelopeType;
    EXPECT_EQ(prt, c.prt) << c.name;
    EXPECT_EQ(type, c.type) << c.name;
  }
}

TEST_F(RecordsTest, TelexEnvelopeTextOfRecords) {
  TELEX t{};
  EXPECT_EQ(x.telexEnvelope(t).std(),
            telex(":FA0:" + S + ":FA1:" + S + ":FA2:" + S + ":FA3:" + S + ":TA0:" + S +
                  ":TA1:" + S + ":TA2:" + S + ":TA3:" + S + ":TC1:" + S + ":TC2:" + S));
  std::strcpy(t.xst, "SENT");
  std::strcpy(t.pri, "U");
  std::string text = x.telexEnvelope(t).std();
  EXPECT_NE(text.find(":PRI:U" + S + ":TC1:"), std::string::npos) << "PRI before TC1";
  EXPECT_EQ(text.substr(text.size() - 10), ":XST:SENT" + S) << "server fields at the end";
}

TEST_F(RecordsTest, TelexEnvelopeIntoRecord) {
  TELEX t{};
  std::strcpy(t.xst, "SENT");
  std::strcpy(t.ref, "OLDREF");
  std::uint16_t type = 2;
  const std::string longer(40, 'a');
  ASSERT_EQ(
      x.setTelexEnvelope(HString(telex(":FA0:" + longer + S + ":PRI:Urgent" + S + ":XST:MINE" + S)),
                         t, type, 1),
      0);
  EXPECT_EQ(type, 3);
  EXPECT_EQ(FIELD(t.fa0), longer.substr(0, 35)) << "cut to the field";
  EXPECT_EQ(FIELD(t.pri), "U") << "first character";
  EXPECT_EQ(FIELD(t.ref), "") << "absent settable field is cleared";
  EXPECT_EQ(FIELD(t.xst), "SENT") << "server field is never read from the text";

  type = 2;
  std::strcpy(t.ref, "KEEP");
  EXPECT_EQ(x.setTelexEnvelope(HString(":ZANTO:envPexil" + S), t, type, 0), 504);
  EXPECT_EQ(x.getZantoErrorText(504).std(), "KYT0554E: The envelope type envPexil is not valid.");
  EXPECT_EQ(type, 2) << "a refused text changes nothing";
  EXPECT_EQ(FIELD(t.ref), "KEEP");

  // Read back what was stored: the text round trips through the record.
  TELEX u{};
  std::string text =
      telex(":FA0:F0" + S + ":DAT:261227" + S + ":TN1:12345" + S + ":CMT:note" + S + ":KEY:K" + S);
  ASSERT_EQ(x.setTelexEnvelope(HString(text), u, type, 0), 0);
  EXPECT_EQ(x.telexEnvelope(u).std(),
            telex(":FA0:F0" + S + ":FA1:" + S + ":FA2:" + S + ":FA3:" + S + ":DAT:261227" + S +
                  ":TA0:" + S + ":TA1:" + S + ":TA2:" + S + ":TA3:" + S + ":TN1:12345" + S +
                  ":CMT:note" + S + ":KEY:K" + S + ":TC1:" + S + ":TC2:" + S));
}

TEST_F(RecordsTest, EnvelopeLists) {
  struct Case {
    const char* name;
    KytAPIServerComm::EnvelopeTexts list;
    long rc;
    std::uint16_t type;
    const char* fa0;
    const char* text;
  };
  const Case cases[] = {
      {"empty list", {}, 0, 2, "", nullptr},
      {"link envelope only is skipped",
       {HString(":ZANTO:envPexil" + S + ":IAM:X" + S)},
       0,
       2,
       "",
       nullptr},
      {"telex envelope", {HString(telex(":FA0:ONE" + S))}, 0, 3, "ONE", nullptr},
      {"the last telex envelope wins",
       {HString(telex(":FA0:ONE" + S)), HString(telex(":FA1:TWO" + S))},
       0,
       3,
       "",
       nullptr},
      {"unknown after a telex envelope: the telex one stays",
       {HString(telex(":FA0:ONE" + S)), HString(":ZANTO:envOther" + S)},
       504,
       3,
       "ONE",
       "KYT0554E: The envelope type envOther is not valid."},
      {"unknown before a telex envelope stops the walk",
       {HString("no marker"), HString(telex(":FA0:ONE" + S))},
       504,
       2,
       "",
       "KYT0554E: The envelope type  is not valid."},
  };
  for (const Case& c : cases) {
    SMSGENV env{};
    std::strcpy(env.telex.fa0, "OLD");
    std::uint16_t type = 3;
    EXPECT_EQ(x.setEnvelopes(c.list, env, type, 0), c.rc) << c.name;
    EXPECT_EQ(type, c.type) << c.name;
    EXPECT_EQ(FIELD(env.telex.fa0), c.fa0) << c.name;
    if (c.text) {
      EXPECT_EQ(x.getZantoErrorText(c.rc).std(), c.text) << c.name;
    }
  }
}

TEST_F(RecordsTest, LinkEnvelopeText) {
  SMSGENV env{};
  std::strcpy(env.iam, "BANKBEBB");
  std::strcpy(env.ora, "ORIGIN");
  EXPECT_EQ(x.pexilEnvelope(env).std(),
            ":ZANTO:envPexil" + S + ":IAM:BANKBEBB" + S + ":ORA:ORIGIN" + S);
}

TEST_F(RecordsTest, Tags) {
  const std::string forty(40, 'x');
  struct Case {
    const char* name;
    std::string text;
    const char* tag;
    unsigned long max;
    int omit;
    std::string expected;
  };
  const Case cases[] = {
      {"absent, kept", telex(""), ":FA0:", 35, 0, ":FA0:" + S},
      {"absent, omitted", telex(""), ":LIN:", 2, 1, ""},
      {"empty, omitted", telex(":LIN:" + S), ":LIN:", 2, 1, ""},
      {"cut to the maximum", telex(":FA0:" + forty + S), ":FA0:", 35, 0,
       ":FA0:" + forty.substr(0, 35) + S},
      {"value up to the end of the text", telex(":REF:R1"), ":REF:", 16, 1, ":REF:R1" + S},
      {"first occurrence anywhere", telex(":CMT:see :FA0:INNER" + S + ":FA0:OUTER" + S),
       ":FA0:", 35, 0, ":FA0:INNER" + S},
  };
  for (const Case& c : cases)
    EXPECT_EQ(x.getTag(HString(c.text), c.tag, c.max, c.omit).std(), c.expected) << c.name;
}

TEST_F(RecordsTest, TemplateTelexEnvelope) {
  // Every settable field at its longest and beyond: the normalised text is 728 bytes.
  const char* const tags[] = {
      ":FA0:", ":FA1:", ":FA2:", ":FA3:", ":DAT:", ":TOC:", ":LIN:", ":TA0:", ":TA1:",
      ":TA2:", ":TA3:", ":TN1:", ":AB1:", ":TN2:", ":AB2:", ":REF:", ":PRI:", ":TTT:",
      ":TTD:", ":CMT:", ":TKC:", ":FLG:", ":KEY:", ":TC1:", ":TC2:"};
  std::string full = telex("");
  for (const char* tag : tags) full += tag + std::string(80, 'v') + S;
  TELEX t{};
  std::uint16_t type = 2;
  ASSERT_EQ(x.setTemplateTelexEnvelope(HString(full), t, type, 0), 0);
  EXPECT_EQ(type, 3);
  EXPECT_EQ(strnlen(reinterpret_cast<const char*>(&t), sizeof t), 728u);
  EXPECT_EQ(x.checkTemplateTelex(t), 1);
  EXPECT_EQ(x.templateTelexEnvelope(t).std(), std::string(reinterpret_cast<const char*>(&t)));

  TELEX small{};
  ASSERT_EQ(
      x.setTemplateTelexEnvelope(HString(telex(":TA0:DEST" + S + ":XST:NO" + S)), small, type, 0),
      0);
  EXPECT_STREQ(reinterpret_cast<const char*>(&small),
               telex(":FA0:" + S + ":FA1:" + S + ":FA2:" + S + ":FA3:" + S + ":TA0:DEST" + S +
                     ":TA1:" + S + ":TA2:" + S + ":TA3:" + S + ":TC1:" + S + ":TC2:" + S)
                   .c_str());

  type = 2;
  EXPECT_EQ(x.setTemplateTelexEnvelope(HString(rel("")), small, type, 0), 504);
  EXPECT_EQ(x.getZantoErrorText(504).std(), "KYT0554E: The envelope type relWKS is not valid.");
  EXPECT_EQ(type, 2);

  TELEX other{};
  std::strcpy(reinterpret_cast<char*>(&other), ":ZANTO:envPexil");
  EXPECT_EQ(x.checkTemplateTelex(other), 0);
  EXPECT_EQ(x.checkTemplateTelex(TELEX{}), 0);
}

TEST_F(RecordsTest, HexToDouble) {
  const struct {
    const char* text;
    double value;
  } cases[] = {{"1f", 31}, {"1G", 16}, {"", 0}, {"FF", 255}, {"a0", 160}, {"100", 256}};
  for (const auto& c : cases) EXPECT_EQ(x.hex2double(c.text), c.value) << c.text;
}

// A record that cannot be had ends the request with the executor's storage error, which the entry
// turns into its failure; the handlers never answer it.
TEST(RequestItemsTest, StorageErrorAndWordConversions) {
  try {
    kythost::throwStorageError();
    FAIL() << "no exception";
  } catch (const KytAPIExecError& e) {
    EXPECT_EQ(e.errorId(), KytAPIExecError::MemoryErr);
    EXPECT_STREQ(e.errorCodeGroup(), "KYTApiExecutorServices");
    EXPECT_EQ(e.severity(), HException::unrecoverable);
  }
  const struct {
    const char* word;
    long long signedValue;
    std::uint32_t unsignedValue;
  } cases[] = {{"42", 42, 42},
               {"-7x", -7, 0},
               {"+12ab", 12, 12},
               {"abc", 0, 0},
               {"", 0, 0},
               {"4294967295", 4294967295LL, 4294967295u},
               {"4294967296", 4294967296LL, 0},
               {" 5", 0, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(kythost::decimal(c.word), c.signedValue) << c.word;
    EXPECT_EQ(kythost::unsignedDecimal(c.word), c.unsignedValue) << c.word;
  }
}

} // namespace
