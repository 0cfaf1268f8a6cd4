// Building and reading the four PDU envelopes and the trailer. Builders write host order into
// an envelope buffer of at least KYTT_ENVELOPE_SIZE bytes; readers check the tree first and
// report a bad or incomplete envelope with the return code of the layer that reads it.
#pragma once

#include <kyttran/areas.h>
#include <kyttran/de.h>

#include <cstddef>
#include <cstdint>

namespace kyttran {

// Largest envelopes this system builds; all are far below the 1024-byte envelope buffer.
inline constexpr std::size_t kMaxCrPdu = 4 + 28 + 28 + 5 + 5 + 20 + 12 + 36;
inline constexpr std::size_t kMaxCcPdu = 4 + 8 + 12 + 5 + 5 + 20;
inline constexpr std::size_t kMaxAdPdu = 4 + 8 + 12 + 5 + 5 + 5 + 5 + 36 + 68;
inline constexpr std::size_t kMaxErPdu = 4 + 20 + 5 * 83;
static_assert(kMaxCrPdu <= KYTT_ENVELOPE_SIZE && kMaxCcPdu <= KYTT_ENVELOPE_SIZE &&
              kMaxAdPdu <= KYTT_ENVELOPE_SIZE && kMaxErPdu <= KYTT_ENVELOPE_SIZE);

// CR-PDU of the outbound service; connectStart is the connect start time in seconds, from
// which the password control value is derived. Returns the envelope's LL.
KYT_EXPORT std::size_t buildConnectRequest(void* envelope, const SPPA& sppa, uint32_t connectStart);
// CC-PDU of the inbound service. Returns LL.
KYT_EXPORT std::size_t buildConnectConfirm(void* envelope, const SPPA& sppa);
// ER-PDU with the error type, RC, RS, EC and lines 1 up to the last non-empty line of the area
// (an empty line between keeps its place as an element without content). Returns LL.
KYT_EXPORT std::size_t buildErrorReport(void* envelope, const EI_A& eia);
// A trailer of 5 bytes in host order.
KYT_EXPORT void buildTrailer(void* out, uint8_t function);

// Security values of an inbound AD-PDU.
struct InboundSecurity {
  char encryption = 0;
  char authentication = 0;
  uint16_t encryption_key_length = 0;
  uint8_t encryption_key[32] = {};
  uint16_t authentication_key_length = 0;
  uint8_t authentication_key[64] = {};
};

// All readers take the envelope in host order and the number of bytes received for it, and
// return 0 or the RC of the reading layer; *rs receives the reason code.

// CC-PDU read by the outbound service: RC 6 (RS the ID), 31 (RS the check code), 42, 44, 45,
// 46, 50 of error class 3. Sets server_sys_type, sp_timeout, asl_correlation and the server's
// security method and key.
KYT_EXPORT uint32_t readConnectConfirm(const void* envelope, std::size_t avail, SPPA& sppa,
                                       uint32_t* rs);
// CR-PDU read by the inbound service: RC 30 (no envelope), 5 (RS the ID), 31, 32 to 37, 42 to 46
// and 50 of error class 13. Sets the names, system type, security method and key and
// asl_correlation.
KYT_EXPORT uint32_t readConnectRequest(const void* envelope, std::size_t avail, SPPA& sppa,
                                       uint32_t* rs);
// Conversation security of a CR-PDU, password unscrambled: false when X'1003', its user ID,
// password or control element is missing. user and password receive at most 8 characters.
KYT_EXPORT bool readConversationSecurity(const void* envelope, std::size_t avail, char (&user)[9],
                                         char (&password)[9]);
// Reply AD-PDU read by the outbound service: an envelope with ID 0 is no envelope (result 0,
// nothing read); else RC 6, 31, 50, 58, 59 of error class 3.
KYT_EXPORT uint32_t readReplyData(const void* envelope, std::size_t avail, InboundSecurity& in,
                                  SPPA& sppa, uint32_t* rs);
// Deliver AD-PDU read by the inbound service: RC 30, 5, 31, 50, 58, 59 of error class 13; the
// authentication method is always the transport's own. Where the connection negotiated no
// security (authenticationRequired false) a missing X'9206' is no error and leaves the
// authentication method '0', so that nothing is verified.
KYT_EXPORT uint32_t readDeliverData(const void* envelope, std::size_t avail, InboundSecurity& in,
                                    SPPA& sppa, uint32_t* rs, bool authenticationRequired = true);
// ER-PDU: returns the format check code (nothing copied when nonzero) or 0 after copying the
// partner's numbers and texts into the area.
KYT_EXPORT uint16_t readErrorReport(const void* envelope, std::size_t avail, EI_A& eia);
// AD-PDU content length (X'9200'): false when missing.
KYT_EXPORT bool readContentLength(const void* envelope, std::size_t avail, uint32_t* length);

// An SPPA copy carrying the methods and key elements of an inbound AD-PDU, for kyttemt and
// kyttamt on received data.
KYT_EXPORT SPPA withInboundSecurity(const SPPA& sppa, const InboundSecurity& in);

} // namespace kyttran
