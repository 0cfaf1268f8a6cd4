// The four PDU envelopes: building them from the SPPA and reading them back with the checks
// and return codes of the layer that reads them.
#include "de_internal.h"

#include <kyttran/areas.h>
#include <kyttran/de.h>
#include <kyttran/pdu.h>
#include <kyttran/security.h>
#include <kyttran/trace.h>

#include <arpa/inet.h>

#include <cstring>

namespace {

using kyttran::detail::insertBytes;
using kyttran::detail::insertField;

uint8_t* bytes(void* p) { return static_cast<uint8_t*>(p); }

constexpr std::size_t kNameChars = 8;

uint16_t boundedLength(uint16_t length, std::size_t max) {
  return length > max ? static_cast<uint16_t>(max) : length;
}

uint8_t* insertAddress(uint8_t* p, uint16_t id, const char* node, const char* appl) {
  uint8_t* start = p;
  p += KYTT_DE_HEADER_SIZE;
  p = insertField(p, KYTT_DE_NODE_NAME, node, kNameChars);
  p = insertField(p, KYTT_DE_APPL_NAME, appl, kNameChars);
  kyttsh(start, static_cast<uint16_t>(p - start), id);
  return p;
}

void finishEnvelope(void* envelope, uint8_t* end, uint16_t id) {
  kyttsh(envelope, static_cast<uint16_t>(end - bytes(envelope)), id);
}

// Content of an element as a byte count and address; nullptr when the element is missing.
const uint8_t* content(void* se, uint16_t id, std::size_t* n) {
  void* e = kyttlde(se, id);
  if (e == nullptr) return nullptr;
  *n = kyttgll(e) - KYTT_DE_HEADER_SIZE;
  return bytes(e) + KYTT_DE_HEADER_SIZE;
}

// Copies an element's content into a key field of the given capacity; false when missing.
bool readKey(void* se, uint16_t id, uint8_t* key, std::size_t capacity, uint16_t* length) {
  std::size_t n = 0;
  const uint8_t* c = content(se, id, &n);
  if (c == nullptr) return false;
  if (n > capacity) n = capacity;
  std::memcpy(key, c, n);
  *length = static_cast<uint16_t>(n);
  return true;
}

bool readAsl(void* se, SPPA& sppa) {
  std::size_t n = 0;
  const uint8_t* c = content(se, KYTT_DE_ASL_CORRELATION, &n);
  if (c == nullptr || n != sizeof sppa.asl_correlation) return false;
  std::memcpy(sppa.asl_correlation, c, n);
  return true;
}

// The common first steps of every reader: the envelope kind and the format check.
// Returns 0 or the layer's RC with *rs set.
uint32_t checkEnvelope(const void* envelope, std::size_t avail, uint16_t id, uint32_t wrongKindRc,
                       uint32_t* rs) {
  if (avail < KYTT_DE_HEADER_SIZE) {
    *rs = KYTT_CDE_IMPLICIT_LENGTH;
    return 31;
  }
  uint16_t actual = kyttgid(envelope);
  if (actual != id) {
    *rs = actual;
    return wrongKindRc;
  }
  uint16_t cde = kyttcdel(envelope, avail);
  if (cde != KYTT_CDE_OK) {
    *rs = cde;
    return 31;
  }
  return 0;
}

void readAdSecurity(void* env, kyttran::InboundSecurity& in) {
  kyttgxc(&in.encryption, env, KYTT_DE_ENCRYPTION_METHOD, 0, 0);
  kyttgxc(&in.authentication, env, KYTT_DE_AUTHENTICATION_METHOD, 0, 0);
  if (in.encryption == KYTT_METHOD_OWN || in.encryption == KYTT_METHOD_APPL) {
    in.authentication = in.encryption;
  }
}

} // namespace

namespace kyttran {

std::size_t buildConnectRequest(void* envelope, const SPPA& sppa, uint32_t connectStart) {
  uint8_t* p = bytes(envelope) + KYTT_DE_HEADER_SIZE;
  p = insertAddress(p, KYTT_DE_CLIENT_ADDRESS, sppa.local_node_name, sppa.local_appl_name);
  p = insertAddress(p, KYTT_DE_SERVER_ADDRESS, sppa.server_node_name, sppa.server_appl_name);
  p = static_cast<uint8_t*>(kyttiuc(p, KYTT_DE_SYSTEM_TYPE, sppa.local_sys_type));
  p = static_cast<uint8_t*>(kyttiuc(p, KYTT_DE_SECURITY_METHOD, sppa.security_method));
  if (sppa.security_method == KYTT_METHOD_OWN || sppa.security_method == KYTT_METHOD_APPL) {
    p = insertBytes(p, KYTT_DE_SECURITY_KEY, sppa.security_key,
                    boundedLength(sppa.security_key_length, sizeof sppa.security_key));
  }
  p = insertBytes(p, KYTT_DE_ASL_CORRELATION, sppa.asl_correlation, sizeof sppa.asl_correlation);
  if (sppa.client_user_id[0] != '\0') {
    uint8_t* start = p;
    p += KYTT_DE_HEADER_SIZE;
    p = insertField(p, KYTT_DE_USER_ID, sppa.client_user_id, kNameChars);
    uint8_t plain[8] = {};
    unsigned n = fieldLength(sppa.client_password);
    std::memcpy(plain, sppa.client_password, n < sizeof plain ? n : sizeof plain);
    uint32_t control = passwordControl(connectStart);
    uint8_t scrambled[8];
    scramblePassword(plain, control, scrambled);
    std::memset(plain, 0, sizeof plain);
    p = insertBytes(p, KYTT_DE_PASSWORD, scrambled, sizeof scrambled);
    // The control element is built in network order and is never converted.
    uint8_t controlBytes[4];
    detail::putBe32(controlBytes, control);
    p = insertBytes(p, KYTT_DE_PASSWORD_CONTROL, controlBytes, sizeof controlBytes);
    kyttsh(start, static_cast<uint16_t>(p - start), KYTT_DE_CONV_SECURITY);
  }
  finishEnvelope(envelope, p, KYTT_DE_CR_PDU);
  return kyttgll(envelope);
}

std::size_t buildConnectConfirm(void* envelope, const SPPA& sppa) {
  uint8_t* p = bytes(envelope) + KYTT_DE_HEADER_SIZE;
  uint32_t timeout = sppa.sp_timeout;
  p = insertBytes(p, KYTT_DE_NUMBER, &timeout, sizeof timeout);
  p = insertBytes(p, KYTT_DE_ASL_CORRELATION, sppa.asl_correlation, sizeof sppa.asl_correlation);
  p = static_cast<uint8_t*>(kyttiuc(p, KYTT_DE_SYSTEM_TYPE, sppa.server_sys_type));
  if (sppa.server_security_method == KYTT_METHOD_OWN) {
    p = static_cast<uint8_t*>(kyttiuc(p, KYTT_DE_SECURITY_METHOD, KYTT_METHOD_OWN));
    p = insertBytes(p, KYTT_DE_SECURITY_KEY, sppa.security_key,
                    boundedLength(sppa.security_key_length, sizeof sppa.security_key));
  }
  finishEnvelope(envelope, p, KYTT_DE_CC_PDU);
  return kyttgll(envelope);
}

std::size_t buildErrorReport(void* envelope, const EI_A& eia) {
  uint8_t* p = bytes(envelope) + KYTT_DE_HEADER_SIZE;
  uint32_t info[4] = {eia.error_type, eia.rc, eia.rs, eia.ec};
  p = insertBytes(p, KYTT_DE_ERROR_INFO, info, sizeof info);
  int last = -1;
  for (int i = 0; i < KYTT_EI_A_LINES; ++i) {
    if (eia.error_lines[i][0] != '\0') last = i;
  }
  // Lines travel by position, so an empty line before a set one keeps its place.
  for (int i = 0; i <= last; ++i) {
    const char* line = eia.error_lines[i];
    std::size_t n = 0;
    while (n < KYTT_EI_A_LINE_SIZE - 1 && line[n] != '\0') ++n;
    p = insertBytes(p, KYTT_DE_ERROR_TEXT, line, n);
  }
  finishEnvelope(envelope, p, KYTT_DE_ER_PDU);
  return kyttgll(envelope);
}

void buildTrailer(void* out, uint8_t function) {
  kyttsh(out, KYTT_TRAILER_SIZE, KYTT_DE_TRAILER);
  bytes(out)[4] = function;
}

uint32_t readConnectConfirm(const void* envelope, std::size_t avail, SPPA& sppa, uint32_t* rs) {
  uint32_t ignored = 0;
  if (rs == nullptr) rs = &ignored;
  *rs = 0;
  if (envelope == nullptr) return 30;
  if (uint32_t rc = checkEnvelope(envelope, avail, KYTT_DE_CC_PDU, 6, rs); rc != 0) return rc;
  void* env = const_cast<void*>(envelope);
  uint32_t rc = 0;
  if (kyttgxc(&sppa.server_sys_type, env, KYTT_DE_SYSTEM_TYPE, 0, 1) != 0) rc = 42;
  std::size_t n = 0;
  const uint8_t* number = content(env, KYTT_DE_NUMBER, &n);
  sppa.sp_timeout = number != nullptr ? static_cast<uint16_t>(detail::get32(number)) : 0;
  if (!readAsl(env, sppa)) rc = 50;
  char method = 0;
  if (kyttgxc(&method, env, KYTT_DE_SECURITY_METHOD, 0, 1) == 0) {
    sppa.server_security_method = method;
    if (method != KYTT_METHOD_NONE &&
        !readKey(env, KYTT_DE_SECURITY_KEY, sppa.security_key, sizeof sppa.security_key,
                 &sppa.security_key_length)) {
      rc = 44;
    }
  } else {
    sppa.server_security_method = sppa.security_method;
  }
  if (rc != 0) return rc;
  if (sppa.server_security_method == KYTT_METHOD_NONE) sppa.security_key_length = 0;
  if (sppa.server_security_method == KYTT_METHOD_OWN && sppa.security_key_length != 4) return 45;
  if (sppa.server_security_method == KYTT_METHOD_APPL) return 46;
  return 0;
}

uint32_t readConnectRequest(const void* envelope, std::size_t avail, SPPA& sppa, uint32_t* rs) {
  uint32_t ignored = 0;
  if (rs == nullptr) rs = &ignored;
  *rs = 0;
  if (envelope == nullptr) return 30;
  if (uint32_t rc = checkEnvelope(envelope, avail, KYTT_DE_CR_PDU, 5, rs); rc != 0) return rc;
  void* env = const_cast<void*>(envelope);
  uint32_t rc = 0;
  auto name = [&rc](char(&field)[9], void* address, uint16_t id, uint32_t missing) {
    if (kyttgdsl(field, sizeof field, address, id, 0, missing) != 0) rc = missing;
  };
  // Without the address element its names are not looked for: the address is what is missing.
  if (void* client = kyttlde(env, KYTT_DE_CLIENT_ADDRESS); client == nullptr) {
    sppa.local_appl_name[0] = sppa.local_node_name[0] = '\0';
    rc = 32;
  } else {
    name(sppa.local_appl_name, client, KYTT_DE_APPL_NAME, 34);
    name(sppa.local_node_name, client, KYTT_DE_NODE_NAME, 35);
  }
  if (void* server = kyttlde(env, KYTT_DE_SERVER_ADDRESS); server == nullptr) {
    sppa.server_appl_name[0] = sppa.server_node_name[0] = '\0';
    rc = 33;
  } else {
    name(sppa.server_appl_name, server, KYTT_DE_APPL_NAME, 36);
    name(sppa.server_node_name, server, KYTT_DE_NODE_NAME, 37);
  }
  if (!readAsl(env, sppa)) rc = 50;
  if (kyttgxc(&sppa.local_sys_type, env, KYTT_DE_SYSTEM_TYPE, 0, 1) != 0) rc = 42;
  if (kyttgxc(&sppa.security_method, env, KYTT_DE_SECURITY_METHOD, 0, 1) != 0) rc = 43;
  if (!readKey(env, KYTT_DE_SECURITY_KEY, sppa.security_key, sizeof sppa.security_key,
               &sppa.security_key_length)) {
    sppa.security_key_length = 0;
    if (sppa.security_method != KYTT_METHOD_NONE) rc = 44;
  }
  if (rc != 0) return rc;
  if (sppa.security_method == KYTT_METHOD_OWN && sppa.security_key_length != 4) return 45;
  if (sppa.security_method == KYTT_METHOD_APPL) return 46;
  return 0;
}

bool readConversationSecurity(const void* envelope, std::size_t avail, char (&user)[9],
                              char (&password)[9]) {
  user[0] = password[0] = '\0';
  if (envelope == nullptr || avail < KYTT_DE_HEADER_SIZE || kyttcdel(envelope, avail) != 0) {
    return false;
  }
  void* sec = kyttlde(const_cast<void*>(envelope), KYTT_DE_CONV_SECURITY);
  if (sec == nullptr) return false;
  if (kyttgdsl(user, sizeof user, sec, KYTT_DE_USER_ID, 0, 1) != 0) return false;
  std::size_t n = 0;
  std::size_t m = 0;
  const uint8_t* scrambled = content(sec, KYTT_DE_PASSWORD, &n);
  const uint8_t* control = content(sec, KYTT_DE_PASSWORD_CONTROL, &m);
  if (scrambled == nullptr || control == nullptr || n != 8 || m != 4) return false;
  uint8_t plain[8];
  scramblePassword(scrambled, detail::be32(control), plain);
  std::size_t len = 0;
  while (len < sizeof plain && plain[len] != 0) ++len;
  std::memcpy(password, plain, len);
  password[len] = '\0';
  std::memset(plain, 0, sizeof plain);
  return true;
}

uint32_t readReplyData(const void* envelope, std::size_t avail, InboundSecurity& in, SPPA& sppa,
                       uint32_t* rs) {
  uint32_t ignored = 0;
  if (rs == nullptr) rs = &ignored;
  *rs = 0;
  in = InboundSecurity{};
  if (envelope == nullptr) return 30;
  if (avail >= KYTT_DE_HEADER_SIZE && kyttgid(envelope) == 0) return 0;
  if (uint32_t rc = checkEnvelope(envelope, avail, KYTT_DE_AD_PDU, 6, rs); rc != 0) return rc;
  void* env = const_cast<void*>(envelope);
  uint32_t rc = 0;
  readAdSecurity(env, in);
  if (!readKey(env, KYTT_DE_ENCRYPTION_KEY, in.encryption_key, sizeof in.encryption_key,
               &in.encryption_key_length) &&
      in.encryption == KYTT_METHOD_APPL) {
    rc = 58;
  }
  if (!readKey(env, KYTT_DE_AUTHENTICATION_KEY, in.authentication_key, sizeof in.authentication_key,
               &in.authentication_key_length) &&
      (in.authentication == KYTT_METHOD_OWN || in.authentication == KYTT_METHOD_APPL)) {
    rc = 59;
  }
  if (!readAsl(env, sppa)) rc = 50;
  return rc;
}

uint32_t readDeliverData(const void* envelope, std::size_t avail, InboundSecurity& in, SPPA& sppa,
                         uint32_t* rs, bool authenticationRequired) {
  uint32_t ignored = 0;
  if (rs == nullptr) rs = &ignored;
  *rs = 0;
  in = InboundSecurity{};
  if (envelope == nullptr) return 30;
  if (uint32_t rc = checkEnvelope(envelope, avail, KYTT_DE_AD_PDU, 5, rs); rc != 0) return rc;
  void* env = const_cast<void*>(envelope);
  uint32_t rc = 0;
  readAdSecurity(env, in);
  // The server verifies every inbound buffer with the transport's own method.
  in.authentication = KYTT_METHOD_OWN;
  if (!readKey(env, KYTT_DE_ENCRYPTION_KEY, in.encryption_key, sizeof in.encryption_key,
               &in.encryption_key_length)) {
    in.encryption_key_length = 0;
    if (in.encryption == KYTT_METHOD_APPL) rc = 58;
  }
  if (!readKey(env, KYTT_DE_AUTHENTICATION_KEY, in.authentication_key, sizeof in.authentication_key,
               &in.authentication_key_length)) {
    in.authentication_key_length = 0;
    if (authenticationRequired) {
      rc = 59;
    } else {
      in.authentication = KYTT_METHOD_NONE;
    }
  }
  if (!readAsl(env, sppa)) rc = 50;
  return rc;
}

uint16_t readErrorReport(const void* envelope, std::size_t avail, EI_A& eia) {
  if (envelope == nullptr) return KYTT_CDE_LENGTH_RANGE;
  uint16_t cde = kyttcdel(envelope, avail);
  if (cde != KYTT_CDE_OK) return cde;
  void* env = const_cast<void*>(envelope);
  std::size_t n = 0;
  if (const uint8_t* info = content(env, KYTT_DE_ERROR_INFO, &n); info != nullptr && n == 16) {
    eia.error_type = detail::get32(info);
    eia.rc = detail::get32(info + 4);
    eia.rs = detail::get32(info + 8);
    eia.ec = detail::get32(info + 12);
  }
  void* text = env;
  for (int line = 0; line < KYTT_EI_A_LINES; ++line) {
    text = kyttldn(env, text, KYTT_DE_ERROR_TEXT);
    if (text == nullptr) break;
    std::size_t len = kyttgll(text) - KYTT_DE_HEADER_SIZE;
    if (len > KYTT_EI_A_LINE_SIZE - 1) len = KYTT_EI_A_LINE_SIZE - 1;
    std::memcpy(eia.error_lines[line], bytes(text) + KYTT_DE_HEADER_SIZE, len);
    eia.error_lines[line][len] = '\0';
  }
  return KYTT_CDE_OK;
}

bool readContentLength(const void* envelope, std::size_t avail, uint32_t* length) {
  if (envelope == nullptr || avail < KYTT_DE_HEADER_SIZE || kyttgll(envelope) > avail) return false;
  std::size_t n = 0;
  const uint8_t* c = content(const_cast<void*>(envelope), KYTT_DE_NUMBER, &n);
  if (c == nullptr || n != 4) return false;
  if (length != nullptr) *length = detail::get32(c);
  return true;
}

SPPA withInboundSecurity(const SPPA& sppa, const InboundSecurity& in) {
  SPPA copy = sppa;
  copy.encryption = in.encryption;
  copy.authentication = in.authentication;
  copy.encryption_key_length = in.encryption_key_length;
  std::memcpy(copy.encryption_key, in.encryption_key, sizeof copy.encryption_key);
  copy.authentication_key_length = in.authentication_key_length;
  std::memcpy(copy.authentication_key, in.authentication_key, sizeof copy.authentication_key);
  return copy;
}

} // namespace kyttran

extern "C" void kyttgad(void* envelope, SPPA* sppa, DBD* dbd, const char* tag) {
  if (envelope == nullptr || sppa == nullptr) return;
  if (dbd == nullptr || dbd->data_length == 0) {
    kyttsh(envelope, 0, 0);
    return;
  }
  uint8_t* p = bytes(envelope) + KYTT_DE_HEADER_SIZE;
  uint32_t length = dbd->data_length;
  p = insertBytes(p, KYTT_DE_NUMBER, &length, sizeof length);
  p = insertBytes(p, KYTT_DE_ASL_CORRELATION, sppa->asl_correlation, sizeof sppa->asl_correlation);
  p = static_cast<uint8_t*>(kyttiuc(p, KYTT_DE_REQUEST, 'R'));
  p = static_cast<uint8_t*>(kyttiuc(p, KYTT_DE_FORMAT, '0'));
  p = static_cast<uint8_t*>(kyttiuc(p, KYTT_DE_ENCRYPTION_METHOD, sppa->encryption));
  p = static_cast<uint8_t*>(kyttiuc(p, KYTT_DE_AUTHENTICATION_METHOD, sppa->authentication));
  if (sppa->encryption == KYTT_METHOD_APPL) {
    p = insertBytes(p, KYTT_DE_ENCRYPTION_KEY, sppa->encryption_key,
                    boundedLength(sppa->encryption_key_length, sizeof sppa->encryption_key));
  }
  if (sppa->authentication == KYTT_METHOD_OWN || sppa->authentication == KYTT_METHOD_APPL) {
    p = insertBytes(
        p, KYTT_DE_AUTHENTICATION_KEY, sppa->authentication_key,
        boundedLength(sppa->authentication_key_length, sizeof sppa->authentication_key));
  }
  finishEnvelope(envelope, p, KYTT_DE_AD_PDU);
  sppa->pdu_envelope = envelope;
  kytttpe(envelope, sppa, tag);
}
