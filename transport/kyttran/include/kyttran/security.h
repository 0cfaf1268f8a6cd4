// Application data security: the authentication value and the encryption of one message's
// data, derived from the 4-byte key agreed at connect and the per-message index, and the
// scrambling of the conversation security password in the CR-PDU.
// This protects against accidental change only; it gives no confidentiality against anyone
// who sees the connect exchange, so network connections need a secured channel underneath.
#pragma once

#include <kyttran/areas.h>

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Results of kyttamt. */
enum {
  KYTT_AMT_OK = 0,
  KYTT_AMT_KEY_LENGTH = 1,
  KYTT_AMT_NO_DATA = 2,
  KYTT_AMT_VALUE_LENGTH = 3,
  KYTT_AMT_MISMATCH = 4
};

#define KYTT_AUTH_VALUE_SIZE 16

KYT_EXTERN_C uint32_t kyttamt(SPPA* sppa, DBD* dbd);
KYT_EXTERN_C uint32_t kyttemt(SPPA* sppa, DBD* dbd);

#ifdef __cplusplus
}

namespace kyttran {

// The control value of X'A10A' for a connect that started at connectStart (seconds).
KYT_EXPORT uint32_t passwordControl(uint32_t connectStart);
// Scrambles (or, applied again, unscrambles) 8 password bytes with the control value.
// in: up to 8 characters (the rest NUL); out: the 8 bytes of X'A109'.
KYT_EXPORT void scramblePassword(const uint8_t in[8], uint32_t control, uint8_t out[8]);

} // namespace kyttran
#endif
