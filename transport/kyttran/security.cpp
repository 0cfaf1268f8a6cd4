// Application data security: per-message working keys, the keystream generator, the
// authentication value, the encryption and the password scrambling.
#include "de_internal.h"

#include <kyttran/areas.h>
#include <kyttran/security.h>
#include <kyttran/security_constants.h>
#include <kyttran/trace.h>

#include <cstring>

namespace {

namespace sec = kyttran::security;
using kyttran::detail::be32;

constexpr std::size_t kBlock = 256;
constexpr std::size_t kKeySize = 8;
constexpr uint16_t kOwnKeyLength = 4;

void quotients(uint32_t value, const sec::QuotientConstants& c, uint8_t out[kKeySize]) {
  uint32_t low = value & 0xFFu;
  uint32_t divisor = low != 0 ? c.divisorBase + low : c.zeroStart;
  for (std::size_t i = 0; i < 4; ++i) {
    uint32_t q = value / divisor;
    out[2 * i] = static_cast<uint8_t>(q >> 8);
    out[2 * i + 1] = static_cast<uint8_t>(q);
    divisor += c.step;
  }
}

void workingKey(const SPPA& sppa, const sec::QuotientConstants& c, uint8_t key[kKeySize]) {
  uint32_t sum = (be32(sppa.security_key) & c.mask) + sppa.ad_security_index;
  quotients(sum, c, key);
  unsigned n = kyttran::fieldLength(sppa.sec_key_modifier);
  if (n > kKeySize) n = kKeySize;
  for (unsigned j = 0; j < n; ++j) {
    uint8_t nibble = static_cast<uint8_t>(sppa.sec_key_modifier[j]) & 0x0Fu;
    key[j] ^= static_cast<uint8_t>((j & 1u) != 0 ? nibble << 4 : nibble);
  }
}

// Produces the 256-byte blocks of one message: the first places the substitution table,
// each later one the previous block, at positions drawn from the working key; bytes 6 and 7
// of the key are the block counter.
class Keystream {
public:
  explicit Keystream(const uint8_t key[kKeySize]) { std::memcpy(key_, key, kKeySize); }

  const uint8_t* next() {
    uint8_t source[kBlock];
    if (first_) {
      std::memcpy(source, sec::kSubstitution, kBlock);
      first_ = false;
    } else {
      std::memcpy(source, block_, kBlock);
      uint16_t counter = static_cast<uint16_t>(((key_[6] << 8) | key_[7]) + 1);
      key_[6] = static_cast<uint8_t>(counter >> 8);
      key_[7] = static_cast<uint8_t>(counter);
    }
    place(source);
    return block_;
  }

private:
  // Each byte goes to the first free position at or after the drawn one, cyclically; the free
  // positions are bits of four words, so that the next one is found without stepping over
  // every taken position.
  void place(const uint8_t* source) {
    uint64_t free[kBlock / 64] = {~0ull, ~0ull, ~0ull, ~0ull};
    uint32_t x = be32(key_) ^ ((be32(key_ + 4) << 13) | (be32(key_ + 4) >> 19));
    for (std::size_t i = 0; i < kBlock; ++i) {
      x = x * sec::kPlaceMultiplier + sec::kPlaceIncrement;
      std::size_t drawn = x >> 24;
      std::size_t word = drawn / 64;
      uint64_t bits = free[word] & (~0ull << (drawn % 64));
      // Never all taken here: one position is free for each byte still to place.
      while (bits == 0) {
        word = (word + 1) % (kBlock / 64);
        bits = free[word];
      }
      std::size_t pos = word * 64 + static_cast<std::size_t>(__builtin_ctzll(bits));
      free[word] &= ~(1ull << (pos % 64));
      block_[pos] = source[i];
    }
  }

  uint8_t key_[kKeySize];
  uint8_t block_[kBlock] = {};
  bool first_ = true;
};

void authenticationValue(const SPPA& sppa, const DBD& dbd, uint8_t value[KYTT_AUTH_VALUE_SIZE]) {
  uint8_t key[kKeySize];
  workingKey(sppa, sec::kAuthenticationKey, key);
  Keystream stream(key);
  const uint8_t* first = stream.next();
  uint8_t fold[kBlock];
  std::memcpy(fold, first, kBlock);
  const auto* data = reinterpret_cast<const uint8_t*>(dbd.data);
  // Whole blocks first, in a loop the compiler can widen; the tail folds onto the block's start,
  // as byte i always lands on i % kBlock.
  uint32_t whole = dbd.data_length - dbd.data_length % kBlock;
  for (uint32_t offset = 0; offset < whole; offset += kBlock) {
    for (std::size_t j = 0; j < kBlock; ++j) fold[j] ^= data[offset + j];
  }
  for (uint32_t i = whole; i < dbd.data_length; ++i) fold[i - whole] ^= data[i];
  for (std::size_t half = kBlock / 2; half >= KYTT_AUTH_VALUE_SIZE; half /= 2) {
    for (std::size_t j = 0; j < half; ++j) fold[j] ^= fold[j + half];
  }
  for (std::size_t j = 0; j < KYTT_AUTH_VALUE_SIZE; ++j) {
    value[j] = static_cast<uint8_t>(fold[j] + first[j]);
  }
}

void traceKey(std::FILE* f, const char* label, const uint8_t* v) {
  kyttfprintf(f, "KYTTSC_amt %s %8.8X %8.8X %8.8X %8.8X\n", label, be32(v), be32(v + 4),
              be32(v + 8), be32(v + 12));
}

} // namespace

extern "C" uint32_t kyttamt(SPPA* sppa, DBD* dbd) {
  if (sppa == nullptr || sppa->security_key_length != kOwnKeyLength) return KYTT_AMT_KEY_LENGTH;
  if (dbd == nullptr || dbd->data == nullptr || dbd->data_length == 0) return KYTT_AMT_NO_DATA;
  uint8_t value[KYTT_AUTH_VALUE_SIZE];
  authenticationValue(*sppa, *dbd, value);
  if (sppa->authentication_key_length == 0) {
    std::memcpy(sppa->authentication_key, value, sizeof value);
    sppa->authentication_key_length = KYTT_AUTH_VALUE_SIZE;
    return KYTT_AMT_OK;
  }
  if (sppa->authentication_key_length != KYTT_AUTH_VALUE_SIZE) return KYTT_AMT_VALUE_LENGTH;
  if (std::memcmp(sppa->authentication_key, value, sizeof value) == 0) return KYTT_AMT_OK;
  if (std::FILE* f = kyttran::detail::deTraceFile(); f != nullptr) {
    kyttfprintf(f, "KYTTSC_amt Authentication key mismatch detected\n");
    traceKey(f, "Calculated key is", value);
    traceKey(f, "Received key   is", sppa->authentication_key);
  }
  return KYTT_AMT_MISMATCH;
}

extern "C" uint32_t kyttemt(SPPA* sppa, DBD* dbd) {
  if (sppa == nullptr || dbd == nullptr || sppa->security_key_length != kOwnKeyLength) return 0;
  if (dbd->data == nullptr || dbd->data_length == 0) return 0;
  uint8_t key[kKeySize];
  workingKey(*sppa, sec::kEncryptionKey, key);
  Keystream stream(key);
  auto* data = reinterpret_cast<uint8_t*>(dbd->data);
  for (uint32_t offset = 0; offset < dbd->data_length; offset += kBlock) {
    const uint8_t* block = stream.next();
    uint32_t n = dbd->data_length - offset;
    if (n > kBlock) n = kBlock;
    for (uint32_t i = 0; i < n; ++i) data[offset + i] ^= block[i];
  }
  dbd->encrypted = dbd->encrypted == '1' ? '0' : '1';
  return 1;
}

namespace kyttran {

uint32_t passwordControl(uint32_t connectStart) {
  return connectStart - security::kPasswordTimeOffset;
}

void scramblePassword(const uint8_t in[8], uint32_t control, uint8_t out[8]) {
  uint8_t mask[kKeySize];
  quotients(control & security::kPasswordKey.mask, security::kPasswordKey, mask);
  for (std::size_t i = 0; i < kKeySize; ++i) out[i] = in[i] ^ mask[i];
}

} // namespace kyttran
