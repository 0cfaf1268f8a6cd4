// Data element routines: insertion and retrieval, the format check with its codes 60 to 64,
// and the conversion between host and network order, including malformed input.
#include "tree.h"

#include <kyttran/de.h>

#include <gtest/gtest.h>

#include <arpa/inet.h>

#include <algorithm>
#include <cctype>
#include <string>

namespace {

using namespace kyttran::test;

TEST(DataElementCatalog, HasTheTwentySevenRowsWithEnvelopesFirst) {
  size_t count = 0;
  const DE_CATALOG* rows = kyttcat(&count);
  ASSERT_EQ(count, 27u);
  EXPECT_EQ(rows[0].id, KYTT_DE_CR_PDU);
  EXPECT_EQ(rows[3].id, KYTT_DE_ER_PDU);
  EXPECT_EQ(rows[3].ll, 1024);
  EXPECT_EQ(rows[14].id, KYTT_DE_TRAILER);
  EXPECT_EQ(rows[14].kind, KYTT_LL_FIXED);
}

TEST(DataElementInsert, CharacterOneIsAnEmptyElementAndZeroAppendsNothing) {
  uint8_t buf[64] = {};
  uint8_t* p = buf + 4;
  p = static_cast<uint8_t*>(kyttiuc(p, KYTT_DE_SECURITY_METHOD, 1));
  p = static_cast<uint8_t*>(kyttiuc(p, KYTT_DE_SYSTEM_TYPE, 0));
  p = static_cast<uint8_t*>(kyttiuc(p, KYTT_DE_ENCRYPTION_METHOD, '1'));
  kyttsh(buf, static_cast<uint16_t>(p - buf), KYTT_DE_AD_PDU);
  EXPECT_EQ(kyttgll(buf), 4 + 4 + 5);

  char c = 'x';
  EXPECT_EQ(kyttgxc(&c, buf, KYTT_DE_SECURITY_METHOD, 10, 20), 10u);
  EXPECT_EQ(c, 1);
  EXPECT_EQ(kyttgxc(&c, buf, KYTT_DE_SYSTEM_TYPE, 10, 20), 20u);
  EXPECT_EQ(c, 0);
  EXPECT_EQ(kyttgxc(&c, buf, KYTT_DE_ENCRYPTION_METHOD, 10, 20), 10u);
  EXPECT_EQ(c, '1');
}

TEST(DataElementInsert, TextOfEightCharactersReadsBackWithItsNul) {
  uint8_t buf[64] = {};
  uint8_t* p = static_cast<uint8_t*>(kyttisz(buf + 4, KYTT_DE_NODE_NAME, "ABCDEFGH"));
  p = static_cast<uint8_t*>(kyttisz(p, KYTT_DE_APPL_NAME, ""));
  kyttsh(buf, static_cast<uint16_t>(p - buf), KYTT_DE_CLIENT_ADDRESS);
  EXPECT_EQ(kyttgll(buf), 4 + 12);

  char out[KYTT_GDS_WORK_SIZE];
  EXPECT_EQ(kyttgds(out, buf, KYTT_DE_NODE_NAME, 1, 2), 1u);
  EXPECT_STREQ(out, "ABCDEFGH");
  EXPECT_EQ(kyttgds(out, buf, KYTT_DE_APPL_NAME, 1, 2), 2u);
  EXPECT_STREQ(out, "");
}

TEST(DataElementInsert, ValueLongerThanTheOutFieldIsRefusedNotCut) {
  Bytes tree = group(KYTT_DE_CLIENT_ADDRESS, {elem(KYTT_DE_NODE_NAME, "ABCDEFGH")});
  char out[8] = "zzzzzzz";
  EXPECT_EQ(kyttgdsl(out, sizeof out, tree.data(), KYTT_DE_NODE_NAME, 1, 2), 2u);
  EXPECT_STREQ(out, "");
  char fits[9];
  EXPECT_EQ(kyttgdsl(fits, sizeof fits, tree.data(), KYTT_DE_NODE_NAME, 1, 2), 1u);
  EXPECT_STREQ(fits, "ABCDEFGH");
}

TEST(DataElementInsert, PreparedElementIsCopiedUnlessShorterThanAHeader) {
  Bytes good = elem(KYTT_DE_SYSTEM_TYPE, "N");
  Bytes bad = {3, 0, 0x02, 0xB0};
  uint8_t buf[16] = {};
  uint8_t* p = static_cast<uint8_t*>(kyttide(buf, good.data()));
  EXPECT_EQ(p, buf + 5);
  EXPECT_EQ(kyttide(p, bad.data()), p);
}

TEST(DataElementFind, NextSearchesBehindTheCurrentElement) {
  Bytes tree =
      group(KYTT_DE_ER_PDU, {elem(KYTT_DE_ERROR_TEXT, "one"), elem(KYTT_DE_SYSTEM_TYPE, "N"),
                             elem(KYTT_DE_ERROR_TEXT, "two")});
  void* first = kyttldn(tree.data(), tree.data(), KYTT_DE_ERROR_TEXT);
  ASSERT_EQ(first, kyttlde(tree.data(), KYTT_DE_ERROR_TEXT));
  void* second = kyttldn(tree.data(), first, KYTT_DE_ERROR_TEXT);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(kyttgll(second), 7);
  EXPECT_EQ(kyttldn(tree.data(), second, KYTT_DE_ERROR_TEXT), nullptr);
  EXPECT_EQ(kyttlde(nullptr, KYTT_DE_ERROR_TEXT), nullptr);
  Bytes elementary = elem(KYTT_DE_SYSTEM_TYPE, "N");
  EXPECT_EQ(kyttlde(elementary.data(), KYTT_DE_SYSTEM_TYPE), nullptr);
}

TEST(DataElementFind, StopsAtAnInnerElementThatOverrunsItsParent) {
  // The first inner element claims more than the envelope holds: nothing behind it is found.
  Bytes tree =
      hex("0C00 0901"
          "2000 02B0 4E00"
          "0500 01B0");
  EXPECT_EQ(kyttlde(tree.data(), KYTT_DE_FORMAT), nullptr);
}

// The format check on trees as they arrive from the network, each case with its code.
struct CheckCase {
  const char* name;
  const char* wire;
  long avail; // bytes received; -1: exactly the wire bytes
  uint16_t code;
};

const CheckCase kCheckCases[] = {
    {"well formed envelope",
     "0010 0100"
     "000C 1001"
     "0008 A101 4E4F4445",
     -1, 0},
    {"inner elements one byte short",
     "0011 0100"
     "000C 1001"
     "0008 A101 4E4F4445"
     "00",
     -1, 63},
    {"inner elements one byte over",
     "000F 0100"
     "000C 1001"
     "0008 A101 4E4F4445",
     -1, 63},
    {"fourth level of nesting",
     "0014 0100"
     "0010 1001"
     "000C 1002"
     "0008 A101 4E4F4445",
     -1, 64},
    {"length 3", "0003 0100", -1, 60},
    {"length 32768", "8000 0100", -1, 60},
    {"inner length 0 cannot loop",
     "0008 0100"
     "0000 1001",
     -1, 60},
    {"unknown structured element is not looked into",
     "000C 0100"
     "0008 0200 FFFF0000",
     -1, 0},
    {"unknown element id passes", "0006 7777 0000", -1, 0},
    {"fixed length wrong",
     "000A 0100"
     "0006 B002 4E4E",
     -1, 61},
    {"maximum length exceeded",
     "0011 0101"
     "000D A101 414243444546474849",
     -1, 62},
    {"envelope longer than the bytes received",
     "0014 0100"
     "000C 1001"
     "0008 A101 4E4F4445",
     16, 63},
    {"inner element past the received bytes",
     "0030 0100"
     "002C 1001",
     8, 63},
    {"fewer bytes than a header", "0010", 2, 63},
    {"header split at the end of the content",
     "000A 0101"
     "0005 B002 4E"
     "00",
     -1, 63},
    {"envelope above its maximum", "0405 0102", -1, 62},
};

class FormatCheck : public ::testing::TestWithParam<CheckCase> {};

TEST_P(FormatCheck, InboundConversionGivesTheCode) {
  const CheckCase& c = GetParam();
  Bytes wire = hex(c.wire);
  size_t avail = c.avail < 0 ? wire.size() : static_cast<size_t>(c.avail);
  // Exactly the received bytes are allocated, so a read beyond them is caught by the sanitizer.
  Bytes received(wire.begin(), wire.begin() + static_cast<long>(std::min(avail, wire.size())));
  EXPECT_EQ(kyttnthl(received.data(), received.size()), c.code) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, FormatCheck, ::testing::ValuesIn(kCheckCases),
                         [](const ::testing::TestParamInfo<CheckCase>& info) {
                           std::string name;
                           for (const char* p = info.param.name; *p != '\0'; ++p) {
                             name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                           }
                           return name;
                         });

TEST(FormatCheck, HostOrderCheckGivesTheSameCodes) {
  Bytes ok = group(KYTT_DE_CR_PDU, {group(KYTT_DE_CLIENT_ADDRESS, {elem(KYTT_DE_NODE_NAME, "N")})});
  EXPECT_EQ(kyttcde(ok.data()), 0);
  Bytes deep = group(KYTT_DE_CR_PDU,
                     {group(KYTT_DE_CLIENT_ADDRESS,
                            {group(KYTT_DE_SERVER_ADDRESS, {elem(KYTT_DE_NODE_NAME, "N")})})});
  EXPECT_EQ(kyttcde(deep.data()), 64);
  Bytes fixed = group(KYTT_DE_CC_PDU, {elem(KYTT_DE_ASL_CORRELATION, "1234567")});
  EXPECT_EQ(kyttcde(fixed.data()), 61);
  EXPECT_EQ(kyttcdel(ok.data(), ok.size() - 1), 63);
}

TEST(ByteOrder, RoundTripConvertsHeadersAndNumbersOnly) {
  Bytes host = group(KYTT_DE_ER_PDU, {elem(KYTT_DE_ERROR_INFO,
                                           [] {
                                             Bytes b;
                                             for (uint32_t v : {5u, 13u, 10061u, 0u}) {
                                               Bytes n = num32(v);
                                               b.insert(b.end(), n.begin(), n.end());
                                             }
                                             return b;
                                           }()),
                                      elem(KYTT_DE_ERROR_TEXT, "AB")});
  Bytes original = host;
  kytthtn(host.data());
  EXPECT_EQ(toHex(host),
            "001E0109"
            "00149600"
            "00000005"
            "0000000D"
            "0000274D"
            "00000000"
            "00069601"
            "4142");
  EXPECT_EQ(kyttnth(host.data()), 0);
  EXPECT_EQ(host, original);
}

TEST(ByteOrder, FailingElementKeepsItsNetworkHeader) {
  Bytes wire =
      hex("000A 0100"
          "0006 B002 4E4E");
  ASSERT_EQ(kyttnthl(wire.data(), wire.size()), 61);
  EXPECT_EQ(toHex(wire.data(), 4), "000A0100");
}

TEST(ByteOrder, SingleNumbers) {
  EXPECT_EQ(kytthns(0x1234), htons(0x1234));
  EXPECT_EQ(kyttnhs(kytthns(0x1234)), 0x1234);
  EXPECT_EQ(kyttnhl(kytthnl(0x12345678u)), 0x12345678u);
}

} // namespace
