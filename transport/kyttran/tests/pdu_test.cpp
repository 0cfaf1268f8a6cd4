// PDU envelopes: byte-exact wire images of each kind, and the readers' codes for missing,
// truncated and corrupted envelopes.
#include "tree.h"

#include <kyttran/pdu.h>
#include <kyttran/security.h>
#include <kyttran/security_constants.h>

#include <gtest/gtest.h>

#include <cstring>

namespace {

using namespace kyttran::test;

// strcpy also writes the terminating NUL, so the text must be shorter than the field. A value that
// fills its field completely has to be copied with memcpy, as the password round trip does.
void setText(char* field, const char* s) { std::strcpy(field, s); }

// These values make a request of 77 bytes. The confirm readers start from the same area, which
// lets their tests see whether the client's key and method are kept, replaced or dropped.
SPPA clientSppa() {
  SPPA s{};
  setText(s.local_node_name, "NODEA");
  setText(s.local_appl_name, "APPL1");
  setText(s.server_node_name, "HOSTN");
  setText(s.server_appl_name, "SRV1");
  s.local_sys_type = 'N';
  s.security_method = '1';
  s.security_key_length = 4;
  const uint8_t key[] = {1, 2, 3, 4};
  std::memcpy(s.security_key, key, 4);
  s.asl_correlation[0] = 0x10;
  return s;
}

// The wire image of an envelope built in host order.
std::string wire(uint8_t* envelope) {
  // The length must be read first, because kytthtn converts the envelope in place. On a
  // little-endian machine a converted length of X'004D' (77) would read back as X'4D00' (19712).
  size_t ll = kyttgll(envelope);
  kytthtn(envelope);
  return toHex(envelope, ll);
}

// Each element starts with a two-byte length that counts itself and a two-byte identifier. The
// node name NODEA therefore takes 4 + 5 = 9 bytes, the client address 4 + 9 + 9 = 22, and the
// whole request 4 + 22 + 21 + 5 + 5 + 8 + 12 = 77, or X'4D'.
TEST(PduBuild, ConnectRequestWithoutConversationSecurity) {
  uint8_t env[KYTT_ENVELOPE_SIZE] = {};
  SPPA s = clientSppa();
  EXPECT_EQ(kyttran::buildConnectRequest(env, s, 0), 77u);
  EXPECT_EQ(wire(env),
            "004D0100"
            "00161001"
            "0009A1014E4F444541"
            "0009A1024150504C31"
            "00151002"
            "0009A101484F53544E"
            "0008A10253525631"
            "0005B0024E"
            "0005B00431"
            "0008920401020304"
            "000C92011000000000000000");
}

TEST(PduBuild, ConnectRequestCarriesTheScrambledPasswordAndItsControl) {
  uint8_t env[KYTT_ENVELOPE_SIZE] = {};
  SPPA s = clientSppa();
  // Method '0' leaves out the 8-byte key element, and the conversation security adds 33 bytes: 77
  // - 8 + 33 = 102, or X'66'.
  s.security_method = '0';
  setText(s.client_user_id, "USER1");
  setText(s.client_password, "SECRET");
  // The control value on the wire is the start time less kPasswordTimeOffset, so adding the offset
  // here makes it come out as exactly 01020304.
  uint32_t start = kyttran::security::kPasswordTimeOffset + 0x01020304u;
  EXPECT_EQ(kyttran::buildConnectRequest(env, s, start), 0x66u);
  std::string hex = wire(env);
  // Two hex digits stand for one byte, so the last 66 characters are the 33-byte group: 4 + 9 + 12
  // + 8. The six-character password still fills 8 bytes once scrambled.
  EXPECT_EQ(hex.substr(0, 8), "00660100");
  // X'1003' with the user ID, the scrambled password and the control value, in network order.
  EXPECT_EQ(hex.substr(hex.size() - 2 * 33),
            "00211003"
            "0009A1085553455231"
            "000CA109873774DDAC31BA95"
            "0008A10A01020304");
}

TEST(PduBuild, ConnectRequestPasswordRoundTrip) {
  uint8_t env[KYTT_ENVELOPE_SIZE] = {};
  SPPA s = clientSppa();
  setText(s.client_user_id, "ALICE");
  // The builder has to stop at the width of the field, as there is no terminator to find. The
  // reader adds one, which is why its output buffers hold 9 characters.
  std::memcpy(s.client_password, "PASSWORD", 8); // all 8 characters, no NUL in the field
  size_t ll = kyttran::buildConnectRequest(env, s, 1700000000u);
  char user[9];
  char password[9];
  ASSERT_TRUE(kyttran::readConversationSecurity(env, ll, user, password));
  EXPECT_STREQ(user, "ALICE");
  EXPECT_STREQ(password, "PASSWORD");
}

// The server's own method travels under the same identifier, B004, that carries the client's
// method in the request. The sizes add up to 4 + 8 + 12 + 5 + 5 + 8 = 42, and the timeout of 600
// appears as X'258'.
TEST(PduBuild, ConnectConfirm) {
  uint8_t env[KYTT_ENVELOPE_SIZE] = {};
  SPPA s{};
  s.sp_timeout = 600;
  s.server_sys_type = '2';
  s.server_security_method = '1';
  s.security_key_length = 4;
  const uint8_t key[] = {0xAA, 0xBB, 0xCC, 0xDD};
  std::memcpy(s.security_key, key, 4);
  s.asl_correlation[1] = 0x41;
  s.asl_correlation[2] = 0x42;
  EXPECT_EQ(kyttran::buildConnectConfirm(env, s), 42u);
  EXPECT_EQ(wire(env),
            "002A0101"
            "0008920000000258"
            "000C92010041420000000000"
            "0005B00232"
            "0005B00431"
            "00089204AABBCCDD");
}

TEST(PduBuild, ApplicationDataEnvelope) {
  uint8_t env[KYTT_ENVELOPE_SIZE] = {};
  SPPA s{};
  s.encryption = '0';
  s.authentication = '1';
  s.authentication_key_length = 16;
  for (int i = 0; i < 16; ++i) s.authentication_key[i] = static_cast<uint8_t>(i);
  char data[] = "HELLO";
  DBD d{};
  d.data = data;
  // data_size counts the terminating NUL and is 6, while data_length is 5. The envelope announces
  // the 5, so it is the length of the data and not the capacity of the buffer that is sent.
  d.data_size = sizeof data;
  d.data_length = 5;
  // Only the length of the data enters the envelope, not HELLO itself: 4 + 8 + 12 + 4 * 5 + 20 =
  // 64, or X'40'. The call also leaves the envelope's address in the area.
  kyttgad(env, &s, &d, "TEST_gad");
  EXPECT_EQ(s.pdu_envelope, env);
  EXPECT_EQ(wire(env),
            "00400102"
            "0008920000000005"
            "000C92010000000000000000"
            "0005B00052"
            "0005B00130"
            "0005B00530"
            "0005B00631"
            "00149206000102030405060708090A0B0C0D0E0F");
}

TEST(PduBuild, ApplicationDataEnvelopeOfAnEmptyBufferIsZero) {
  uint8_t env[8];
  // The filling makes sure that the zeros found afterwards were written by kyttgad. A zero length
  // and identifier mark an absent envelope, which readReplyData accepts as a reply without one.
  std::memset(env, 0xEE, sizeof env);
  SPPA s{};
  DBD d{};
  kyttgad(env, &s, &d, "TEST_gad");
  EXPECT_EQ(kyttgll(env), 0);
  EXPECT_EQ(kyttgid(env), 0);
}

// The empty line between the two texts is sent as a bare 4-byte element, which keeps "C" at index
// 2. Empty lines after the last text are not sent, so the size is 4 + 20 + 6 + 4 + 5 = 39.
TEST(PduBuild, ErrorReportKeepsLinePositions) {
  uint8_t env[KYTT_ENVELOPE_SIZE] = {};
  EI_A e{};
  e.error_type = 5;
  e.rc = 13;
  e.rs = 10061;
  setText(e.error_lines[0], "AB");
  setText(e.error_lines[2], "C");
  EXPECT_EQ(kyttran::buildErrorReport(env, e), 39u);
  // The copy is taken before wire() turns the envelope into network order, because the reader
  // below expects host order.
  Bytes copy(env, env + 39);
  EXPECT_EQ(wire(env),
            "00270109"
            "0014960000000005"
            "0000000D"
            "0000274D"
            "00000000"
            "000696014142"
            "00049601"
            "0005960143");

  EI_A back{};
  ASSERT_EQ(kyttran::readErrorReport(copy.data(), copy.size(), back), 0);
  EXPECT_EQ(back.error_type, 5u);
  EXPECT_EQ(back.rs, 10061u);
  EXPECT_STREQ(back.error_lines[0], "AB");
  EXPECT_STREQ(back.error_lines[1], "");
  EXPECT_STREQ(back.error_lines[2], "C");
}

TEST(PduBuild, Trailer) {
  // The array is deliberately not cleared: each of the five bytes compared has to come from
  // buildTrailer.
  uint8_t t[KYTT_TRAILER_SIZE];
  kyttran::buildTrailer(t, KYTT_TRAILER_CHANGE_DIRECTION);
  EXPECT_EQ(wire(t), "000581FFF7");
}

// --- readers ---

const Bytes kAsl = text("\x01\x02\x03\x04\x05\x06\x07\x08");
// The readers take a security key of exactly this length in these tests; the cases with 8 and with
// 2 bytes end in code 45.
const Bytes kKey4 = {9, 8, 7, 6};

struct ConfirmCase {
  const char* name;
  Bytes envelope;
  uint32_t rc;
  uint32_t rs;
};

// The complete envelope must stay first, since other tests fetch it by index 0. A key is demanded
// only when the confirm names a method: without one the client's method stands and no key is
// needed. With both correlation and system type missing the result is 50, whereas the connect
// request reader answers 42 for the same gap.
std::vector<ConfirmCase> confirmCases() {
  Bytes timeout = elem(KYTT_DE_NUMBER, num32(600));
  Bytes asl = elem(KYTT_DE_ASL_CORRELATION, kAsl);
  Bytes sys = elem(KYTT_DE_SYSTEM_TYPE, "2");
  Bytes own = elem(KYTT_DE_SECURITY_METHOD, "1");
  Bytes key = elem(KYTT_DE_SECURITY_KEY, kKey4);
  return {
      {"complete", group(KYTT_DE_CC_PDU, {timeout, asl, sys, own, key}), 0, 0},
      {"no security method keeps the client's", group(KYTT_DE_CC_PDU, {timeout, asl, sys}), 0, 0},
      {"wrong envelope", group(KYTT_DE_AD_PDU, {timeout, asl, sys}), 6, KYTT_DE_AD_PDU},
      {"format error", group(KYTT_DE_CC_PDU, {elem(KYTT_DE_SYSTEM_TYPE, "22")}), 31, 61},
      {"system type missing", group(KYTT_DE_CC_PDU, {timeout, asl}), 42, 0},
      {"correlation and system type missing: the later wins", group(KYTT_DE_CC_PDU, {timeout}), 50,
       0},
      {"key missing", group(KYTT_DE_CC_PDU, {timeout, asl, sys, own}), 44, 0},
      {"key of 8 bytes",
       group(KYTT_DE_CC_PDU,
             {timeout, asl, sys, own, elem(KYTT_DE_SECURITY_KEY, text("12345678"))}),
       45, 0},
      {"application defined",
       group(KYTT_DE_CC_PDU, {timeout, asl, sys, elem(KYTT_DE_SECURITY_METHOD, "2"), key}), 46, 0},
  };
}

TEST(PduRead, ConnectConfirmCodes) {
  for (const auto& c : confirmCases()) {
    SPPA s = clientSppa();
    // Starting from 99 shows that rs is written on success too, where the table expects 0.
    uint32_t rs = 99;
    EXPECT_EQ(kyttran::readConnectConfirm(c.envelope.data(), c.envelope.size(), s, &rs), c.rc)
        << c.name;
    EXPECT_EQ(rs, c.rs) << c.name;
  }
}

TEST(PduRead, ConnectConfirmSetsTheServerValues) {
  Bytes env = confirmCases()[0].envelope;
  SPPA s = clientSppa();
  // The reason code is optional, so a null pointer is passed here.
  ASSERT_EQ(kyttran::readConnectConfirm(env.data(), env.size(), s, nullptr), 0u);
  EXPECT_EQ(s.sp_timeout, 600);
  EXPECT_EQ(s.server_sys_type, '2');
  EXPECT_EQ(s.server_security_method, '1');
  EXPECT_EQ(Bytes(s.security_key, s.security_key + 4), kKey4);
  EXPECT_EQ(Bytes(s.asl_correlation, s.asl_correlation + 8), kAsl);
}

// Method "0" from the server overrides the client's wish: the key length falls from the client's 4
// to 0. The missing number element is no error and leaves the timeout at 0.
TEST(PduRead, ConnectConfirmDeclinedSecurityDropsTheKey) {
  Bytes env =
      group(KYTT_DE_CC_PDU, {elem(KYTT_DE_ASL_CORRELATION, kAsl), elem(KYTT_DE_SYSTEM_TYPE, "2"),
                             elem(KYTT_DE_SECURITY_METHOD, "0")});
  SPPA s = clientSppa();
  ASSERT_EQ(kyttran::readConnectConfirm(env.data(), env.size(), s, nullptr), 0u);
  EXPECT_EQ(s.security_key_length, 0);
  EXPECT_EQ(s.sp_timeout, 0);
}

TEST(PduRead, TruncatedConnectConfirmIsAFormatError) {
  Bytes env = confirmCases()[0].envelope;
  // The full envelope has 42 bytes, so the cuts are 2, 4, 21 and 41. The first ends inside the
  // header, and after the others the length field still claims 42 bytes. All must give rs 63,
  // unlike the 61 for a malformed element in a complete envelope.
  for (size_t cut : {size_t{2}, size_t{4}, env.size() / 2, env.size() - 1}) {
    // Each cut gets a vector of its own, so that the missing bytes are not lying just behind the
    // data, where a reader that went too far would find them.
    Bytes received(env.begin(), env.begin() + static_cast<long>(cut));
    SPPA s = clientSppa();
    uint32_t rs = 0;
    EXPECT_EQ(kyttran::readConnectConfirm(received.data(), received.size(), s, &rs), 31u) << cut;
    EXPECT_EQ(rs, 63u) << cut;
  }
}

// Builder and reader both work in host order, so no conversion is needed between them. The server
// area starts out zeroed, and each value checked must therefore have come through the envelope.
TEST(PduRead, ConnectRequestRoundTrip) {
  uint8_t env[KYTT_ENVELOPE_SIZE] = {};
  SPPA client = clientSppa();
  size_t ll = kyttran::buildConnectRequest(env, client, 0);
  SPPA server{};
  ASSERT_EQ(kyttran::readConnectRequest(env, ll, server, nullptr), 0u);
  EXPECT_STREQ(server.local_node_name, "NODEA");
  EXPECT_STREQ(server.local_appl_name, "APPL1");
  EXPECT_STREQ(server.server_node_name, "HOSTN");
  EXPECT_STREQ(server.server_appl_name, "SRV1");
  EXPECT_EQ(server.local_sys_type, 'N');
  EXPECT_EQ(server.security_method, '1');
  EXPECT_EQ(server.security_key_length, 4);
  EXPECT_EQ(server.asl_correlation[0], 0x10);
}

// These cases also fix which code wins when several things are wrong: a missing system type (42)
// is reported ahead of a missing correlation (50). A foreign envelope gives 5 here, where the
// confirm and reply readers give 6.
TEST(PduRead, ConnectRequestCodes) {
  Bytes client =
      group(KYTT_DE_CLIENT_ADDRESS, {elem(KYTT_DE_NODE_NAME, "N"), elem(KYTT_DE_APPL_NAME, "A")});
  Bytes server =
      group(KYTT_DE_SERVER_ADDRESS, {elem(KYTT_DE_NODE_NAME, "S"), elem(KYTT_DE_APPL_NAME, "B")});
  Bytes sys = elem(KYTT_DE_SYSTEM_TYPE, "N");
  Bytes none = elem(KYTT_DE_SECURITY_METHOD, "0");
  Bytes asl = elem(KYTT_DE_ASL_CORRELATION, kAsl);
  struct Case {
    const char* name;
    Bytes envelope;
    uint32_t rc;
  } cases[] = {
      {"complete without key", group(KYTT_DE_CR_PDU, {client, server, sys, none, asl}), 0},
      {"only the correlation missing", group(KYTT_DE_CR_PDU, {client, server, sys, none}), 50},
      {"correlation and system type missing", group(KYTT_DE_CR_PDU, {client, server, none}), 42},
      {"client address missing", group(KYTT_DE_CR_PDU, {server, sys, none, asl}), 32},
      {"client node name missing",
       group(KYTT_DE_CR_PDU, {group(KYTT_DE_CLIENT_ADDRESS, {elem(KYTT_DE_APPL_NAME, "A")}), server,
                              sys, none, asl}),
       35},
      {"server application missing",
       group(KYTT_DE_CR_PDU, {client, group(KYTT_DE_SERVER_ADDRESS, {elem(KYTT_DE_NODE_NAME, "S")}),
                              sys, none, asl}),
       36},
      // A missing method is not '0', so the key counts as missing too.
      {"security method missing", group(KYTT_DE_CR_PDU, {client, server, sys, asl}), 44},
      {"own method without key",
       group(KYTT_DE_CR_PDU, {client, server, sys, elem(KYTT_DE_SECURITY_METHOD, "1"), asl}), 44},
      {"own method with 2-byte key",
       group(KYTT_DE_CR_PDU, {client, server, sys, elem(KYTT_DE_SECURITY_METHOD, "1"),
                              elem(KYTT_DE_SECURITY_KEY, text("ab")), asl}),
       45},
      {"wrong envelope", group(KYTT_DE_CC_PDU, {asl}), 5},
      {"name too long for the catalogue",
       group(KYTT_DE_CR_PDU, {group(KYTT_DE_CLIENT_ADDRESS, {elem(KYTT_DE_NODE_NAME, "NINECHARS")}),
                              server, sys, none, asl}),
       31},
  };
  for (const auto& c : cases) {
    SPPA s{};
    EXPECT_EQ(kyttran::readConnectRequest(c.envelope.data(), c.envelope.size(), s, nullptr), c.rc)
        << c.name;
  }
  SPPA s{};
  // No envelope at all has its own code, 30, and the null pointer must not be followed.
  EXPECT_EQ(kyttran::readConnectRequest(nullptr, 0, s, nullptr), 30u);
}

// The same envelopes go through both readers because they differ in one case only. A reply whose
// authentication method is '0' may come without a value, but a request delivered to the server
// must carry one, so readDeliverData answers 59.
TEST(PduRead, ReplyAndDeliverData) {
  Bytes asl = elem(KYTT_DE_ASL_CORRELATION, kAsl);
  Bytes auth16 = elem(KYTT_DE_AUTHENTICATION_KEY, Bytes(16, 0x5A));
  // The elements are already complete with their headers. They are joined end to end and wrapped
  // in one outer element, which becomes the envelope.
  auto ad = [&](std::initializer_list<Bytes> extra) {
    Bytes content;
    for (const auto& b : extra) content.insert(content.end(), b.begin(), b.end());
    return elem(KYTT_DE_AD_PDU, content);
  };
  struct Case {
    const char* name;
    Bytes envelope;
    uint32_t replyRc;
    uint32_t deliverRc;
  } cases[] = {
      {"own authentication with value",
       ad({asl, elem(KYTT_DE_ENCRYPTION_METHOD, "0"), elem(KYTT_DE_AUTHENTICATION_METHOD, "1"),
           auth16}),
       0, 0},
      {"declined security sends no value",
       ad({asl, elem(KYTT_DE_ENCRYPTION_METHOD, "0"), elem(KYTT_DE_AUTHENTICATION_METHOD, "0")}), 0,
       59},
      {"own authentication without value",
       ad({asl, elem(KYTT_DE_ENCRYPTION_METHOD, "0"), elem(KYTT_DE_AUTHENTICATION_METHOD, "1")}),
       59, 59},
      {"encryption forces authentication",
       ad({asl, elem(KYTT_DE_ENCRYPTION_METHOD, "1"), elem(KYTT_DE_AUTHENTICATION_METHOD, "0")}),
       59, 59},
      {"application encryption without key",
       ad({asl, elem(KYTT_DE_ENCRYPTION_METHOD, "2"), auth16}), 58, 58},
      {"correlation missing", ad({elem(KYTT_DE_AUTHENTICATION_METHOD, "1"), auth16}), 50, 50},
  };
  for (const auto& c : cases) {
    kyttran::InboundSecurity in;
    SPPA s{};
    EXPECT_EQ(kyttran::readReplyData(c.envelope.data(), c.envelope.size(), in, s, nullptr),
              c.replyRc)
        << c.name;
    EXPECT_EQ(kyttran::readDeliverData(c.envelope.data(), c.envelope.size(), in, s, nullptr),
              c.deliverRc)
        << c.name;
    // Both readers share the same object, so this sees what the deliver reader left. The result is
    // '1' even where the envelope says '0' or names no method.
    EXPECT_EQ(in.authentication, '1') << c.name;
  }
}

// Four zero bytes count as a reply without an envelope and are accepted. For the deliver reader an
// absent envelope is an error, 30. A foreign kind gives 6 from one reader and 5 from the other,
// and the reply reader puts the identifier it found into rs.
TEST(PduRead, ReplyWithoutEnvelopeAndOfTheWrongKind) {
  uint8_t none[4] = {};
  kyttran::InboundSecurity in;
  SPPA s{};
  uint32_t rs = 0;
  EXPECT_EQ(kyttran::readReplyData(none, sizeof none, in, s, &rs), 0u);
  Bytes cc = group(KYTT_DE_CC_PDU, {});
  EXPECT_EQ(kyttran::readReplyData(cc.data(), cc.size(), in, s, &rs), 6u);
  EXPECT_EQ(rs, uint32_t{KYTT_DE_CC_PDU});
  EXPECT_EQ(kyttran::readDeliverData(cc.data(), cc.size(), in, s, &rs), 5u);
  EXPECT_EQ(kyttran::readDeliverData(nullptr, 0, in, s, &rs), 30u);
}

TEST(PduRead, ErrorReportFromAHostWithEmptyTextsAndCorruption) {
  // Empty texts hold their places, so the fifth text lands at index 4 after four empty ones. The
  // sixth must not make the read fail.
  Bytes er =
      group(KYTT_DE_ER_PDU, {elem(KYTT_DE_ERROR_INFO, Bytes(16, 0)), elem(KYTT_DE_ERROR_TEXT, ""),
                             elem(KYTT_DE_ERROR_TEXT, ""), elem(KYTT_DE_ERROR_TEXT, ""),
                             elem(KYTT_DE_ERROR_TEXT, ""), elem(KYTT_DE_ERROR_TEXT, "fifth"),
                             elem(KYTT_DE_ERROR_TEXT, "sixth")});
  EI_A e{};
  ASSERT_EQ(kyttran::readErrorReport(er.data(), er.size(), e), 0);
  EXPECT_STREQ(e.error_lines[4], "fifth");
  // A text of 80 characters is rejected with 62, and the line stays empty: nothing of it is
  // copied, not even a shortened part.
  Bytes longText = group(KYTT_DE_ER_PDU, {elem(KYTT_DE_ERROR_TEXT, std::string(80, 'x'))});
  EI_A f{};
  EXPECT_EQ(kyttran::readErrorReport(longText.data(), longText.size(), f), 62);
  EXPECT_STREQ(f.error_lines[0], "");
}

TEST(PduRead, ContentLength) {
  // The number is what the sender announces, not what is present: this envelope has 12 bytes and
  // speaks of 4194305, which is 4 MiB plus 1 and would not fit into 16 bits.
  Bytes ad = group(KYTT_DE_AD_PDU, {elem(KYTT_DE_NUMBER, num32(4194305))});
  uint32_t n = 0;
  ASSERT_TRUE(kyttran::readContentLength(ad.data(), ad.size(), &n));
  EXPECT_EQ(n, 4194305u);
  Bytes empty = group(KYTT_DE_AD_PDU, {});
  // Without the number element the function returns false, so a caller has to test the result
  // before using the length.
  EXPECT_FALSE(kyttran::readContentLength(empty.data(), empty.size(), &n));
}

} // namespace
