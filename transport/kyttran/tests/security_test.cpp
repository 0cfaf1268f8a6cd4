// Application data security: every result of the authentication routine, encryption round
// trips, the per-message index and the full send/receive path on both sides.
#include <kyttran/pdu.h>
#include <kyttran/security.h>
#include <kyttran/de.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Each test starts with a 4-byte key, message index 1, encryption and authentication switched on,
// and 19 bytes of plain text that dbd_ describes and data_ owns.
class Security : public ::testing::Test {
protected:
  void SetUp() override {
    sppa_.security_key_length = 4;
    const uint8_t key[] = {0x65, 0x1A, 0x2B, 0x3C};
    std::memcpy(sppa_.security_key, key, 4);
    sppa_.ad_security_index = 1;
    sppa_.encryption = '1';
    sppa_.authentication = '1';
    setData("SIGNON ALICE SECRET");
  }
  // kyttint registers the trace stream for later calls, also for those whose own SPPA has none.
  // Registering a cleared SPPA keeps a stream from one test out of the next.
  void TearDown() override {
    SPPA none{};
    kyttint(&none);
  }
  // The assignment may move the buffer, so the pointer and both sizes are taken again after it.
  // Code that changes data_ in another way must keep its size or come through here.
  void setData(const std::string& s) {
    data_.assign(s.begin(), s.end());
    dbd_.data = data_.data();
    dbd_.data_size = static_cast<uint32_t>(data_.size());
    dbd_.data_length = static_cast<uint32_t>(data_.size());
    dbd_.encrypted = '0';
  }
  std::string data() const { return std::string(data_.begin(), data_.end()); }

  SPPA sppa_{};
  DBD dbd_{};
  std::vector<char> data_;
};

TEST_F(Security, AuthenticationResults) {
  struct Case {
    const char* name;
    uint16_t keyLength;
    uint32_t dataLength;
    uint16_t valueLength;
    bool changeData;
    uint32_t result;
  } cases[] = {
      {"computed", 4, 19, 0, false, KYTT_AMT_OK},
      {"key length not 4", 0, 19, 0, false, KYTT_AMT_KEY_LENGTH},
      {"no data", 4, 0, 0, false, KYTT_AMT_NO_DATA},
      {"stored value of 12 bytes", 4, 19, 12, false, KYTT_AMT_VALUE_LENGTH},
      {"changed byte", 4, 19, 16, true, KYTT_AMT_MISMATCH},
  };
  for (const auto& c : cases) {
    // Rows change the shared descriptor and data, so the fixture is set up afresh for each one;
    // otherwise a row's length or changed byte would carry over.
    SetUp();
    SPPA s = sppa_;
    // A stored length of 0 makes kyttamt compute a value, and 16 makes it verify the stored one.
    // The mismatch row therefore needs this first call, while the 12-byte row only needs a length
    // that is neither.
    if (c.valueLength == 16) {
      ASSERT_EQ(kyttamt(&s, &dbd_), 0u);
    }
    s.security_key_length = c.keyLength;
    dbd_.data_length = c.dataLength;
    if (c.valueLength == 12) s.authentication_key_length = 12;
    // Flips one bit, turning the N of "SIGNON" (0x4E) into O (0x4F), after the value was stored.
    if (c.changeData) data_[3] ^= 1;
    EXPECT_EQ(kyttamt(&s, &dbd_), c.result) << c.name;
  }
}

TEST_F(Security, VerificationOfEqualDataSucceedsAndAMismatchIsTraced) {
  ASSERT_EQ(kyttamt(&sppa_, &dbd_), 0u);
  EXPECT_EQ(sppa_.authentication_key_length, 16);
  EXPECT_EQ(kyttamt(&sppa_, &dbd_), 0u);

  char* buf = nullptr;
  size_t size = 0;
  FILE* trace = open_memstream(&buf, &size);
  SPPA t{};
  t.trace_stream = trace;
  kyttint(&t);
  data_[0] = 'X';
  EXPECT_EQ(kyttamt(&sppa_, &dbd_), 4u);
  // The memory stream's buffer and size are valid only after a flush or close, so the text is
  // copied after this call. The buffer then belongs to the caller and has to be freed.
  std::fclose(trace);
  std::string text(buf, size);
  std::free(buf);
  EXPECT_NE(text.find("KYTTSC_amt Authentication key mismatch detected\n"), std::string::npos);
  EXPECT_NE(text.find("KYTTSC_amt Calculated key is "), std::string::npos);
  EXPECT_NE(text.find("KYTTSC_amt Received key   is "), std::string::npos);
}

// One routine does both directions, and the flag tells which state the data is in. The run of 1000
// equal letters checks that repeated plain text does not show through as a repeated pattern.
TEST_F(Security, EncryptingTwiceRestoresTheDataAndTheFlag) {
  setData(std::string(1000, 'a') + "tail");
  std::string plain = data();
  EXPECT_EQ(kyttemt(&sppa_, &dbd_), 1u);
  EXPECT_EQ(dbd_.encrypted, '1');
  EXPECT_NE(data(), plain);
  EXPECT_EQ(data().find("aaaa"), std::string::npos);
  EXPECT_EQ(kyttemt(&sppa_, &dbd_), 1u);
  EXPECT_EQ(dbd_.encrypted, '0');
  EXPECT_EQ(data(), plain);
}

TEST_F(Security, WithoutKeyNothingIsEncrypted) {
  sppa_.security_key_length = 0;
  std::string plain = data();
  EXPECT_EQ(kyttemt(&sppa_, &dbd_), 0u);
  EXPECT_EQ(data(), plain);
  EXPECT_EQ(dbd_.encrypted, '0');
  EXPECT_EQ(kyttamt(&sppa_, &dbd_), 1u);
}

// The copies are taken before a value exists, so each call computes instead of verifying. Index
// and key modifier both enter the value.
TEST_F(Security, EqualDataGetsADifferentValueForEachMessage) {
  SPPA first = sppa_;
  SPPA second = sppa_;
  second.ad_security_index = 2;
  ASSERT_EQ(kyttamt(&first, &dbd_), 0u);
  ASSERT_EQ(kyttamt(&second, &dbd_), 0u);
  EXPECT_NE(std::memcmp(first.authentication_key, second.authentication_key, 16), 0);

  SPPA modified = sppa_;
  std::strcpy(modified.sec_key_modifier, "MOD1");
  ASSERT_EQ(kyttamt(&modified, &dbd_), 0u);
  EXPECT_NE(std::memcmp(first.authentication_key, modified.authentication_key, 16), 0);
}

// The sender authenticates the plain text and then encrypts; the receiver decrypts with the
// values of the AD-PDU and verifies, each side counting the message once.
TEST_F(Security, SendAndReceiveRoundTrip) {
  std::string plain = data();
  SPPA client = sppa_;
  client.ad_security_index = 0;
  SPPA server = client;

  ++client.ad_security_index;
  // Without this reset a value left from an earlier message would be verified instead of a new one
  // computed.
  client.authentication_key_length = 0;
  kyttamt(&client, &dbd_);
  kyttemt(&client, &dbd_);
  uint8_t env[KYTT_ENVELOPE_SIZE];
  kyttgad(env, &client, &dbd_, "TEST_gad");

  kyttran::InboundSecurity in;
  ASSERT_EQ(kyttran::readDeliverData(env, sizeof env, in, server, nullptr), 0u);
  // Both sides start at 0 and count to 1 for this message; the value verifies only while the two
  // indexes agree.
  ++server.ad_security_index;
  SPPA copy = kyttran::withInboundSecurity(server, in);
  // Decryption has to come first, because the value was computed over the plain text.
  kyttemt(&copy, &dbd_);
  EXPECT_EQ(data(), plain);
  EXPECT_EQ(kyttamt(&copy, &dbd_), 0u);

  // Out of step: the receiver's index differs, so the value does not verify.
  ++copy.ad_security_index;
  EXPECT_EQ(kyttamt(&copy, &dbd_), 4u);
}

// The value's bytes are what the partner computes too: pinned for lengths around the 256-byte
// fold, so that no faster folding can change them.
TEST_F(Security, AuthenticationValueBytesAroundTheFoldBlock) {
  struct Case {
    std::size_t length;
    const char* value;
  } cases[] = {
      {1, "5637B15A3D9CD16AAA6D62D8F5B65C1A"},    {255, "5937B15A3D9CD16AAA6D62D8F5B65C05"},
      {256, "5937B15A3D9CD16AAA6D62D8F5B65C1A"},  {257, "5637B15A3D9CD16AAA6D62D8F5B65C1A"},
      {1000, "86501845165FAE2B7A9DD20885464C0A"}, {4099, "5620885A3D9CD16AAA6D62D8F5B65C1A"},
  };
  for (const Case& c : cases) {
    std::string text(c.length, '\0');
    // Taken modulo 256 the pattern starts 5, 25, 59 and repeats after 256 bytes, so byte 256 is 5
    // again. The expected values hold for this text with the fixture's key and index.
    for (std::size_t i = 0; i < c.length; ++i)
      text[i] = static_cast<char>((i * i * 7 + i * 13 + 5) & 0xFF);
    setData(text);
    SPPA s = sppa_;
    ASSERT_EQ(kyttamt(&s, &dbd_), 0u);
    char shown[2 * KYTT_AUTH_VALUE_SIZE + 1] = {};
    for (std::size_t j = 0; j < KYTT_AUTH_VALUE_SIZE; ++j) {
      // Each call writes two digits and a terminator that the next call overwrites. The cast stops
      // a byte such as 0xB1 from being sign-extended to FFFFFFB1.
      std::snprintf(shown + 2 * j, 3, "%02X", static_cast<unsigned char>(s.authentication_key[j]));
    }
    EXPECT_STREQ(shown, c.value) << c.length;
  }
}

// The two controls differ by one in the lowest byte, which must already change the result.
TEST(PasswordScramble, IsItsOwnInverseAndDependsOnTheControl) {
  const uint8_t plain[8] = {'S', 'E', 'C', 'R', 'E', 'T', 0, 0};
  uint8_t once[8];
  uint8_t twice[8];
  kyttran::scramblePassword(plain, 0x01020304u, once);
  kyttran::scramblePassword(once, 0x01020304u, twice);
  EXPECT_EQ(std::memcmp(plain, twice, 8), 0);
  EXPECT_NE(std::memcmp(plain, once, 8), 0);
  uint8_t other[8];
  kyttran::scramblePassword(plain, 0x01020305u, other);
  EXPECT_NE(std::memcmp(once, other, 8), 0);
}

} // namespace
