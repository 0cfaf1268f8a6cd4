// Data elements: the 4-byte header (LL, ID) and content that every PDU is built from, the
// catalogue of known elements, and the build, find, check and byte-order routines.
// Elements may lie at any byte offset: read and write them only through these routines or memcpy.
#pragma once

#include <kyttran/areas.h>

#include <stddef.h>
#include <stdint.h>
#include <stdio.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Element identifiers. */
enum {
  KYTT_DE_CR_PDU = 0x0100,
  KYTT_DE_CC_PDU = 0x0101,
  KYTT_DE_AD_PDU = 0x0102,
  KYTT_DE_ER_PDU = 0x0109,
  KYTT_DE_CLIENT_ADDRESS = 0x1001,
  KYTT_DE_SERVER_ADDRESS = 0x1002,
  KYTT_DE_CONV_SECURITY = 0x1003,
  KYTT_DE_SECURITY_KEY = 0x9204,
  KYTT_DE_ENCRYPTION_KEY = 0x9205,
  KYTT_DE_AUTHENTICATION_KEY = 0x9206,
  KYTT_DE_NODE_NAME = 0xA101,
  KYTT_DE_APPL_NAME = 0xA102,
  KYTT_DE_USER_ID = 0xA108,
  KYTT_DE_ERROR_TEXT = 0x9601,
  KYTT_DE_TRAILER = 0x81FF,
  KYTT_DE_NUMBER = 0x9200,
  KYTT_DE_PASSWORD_CONTROL = 0xA10A,
  KYTT_DE_PASSWORD = 0xA109,
  KYTT_DE_ASL_CORRELATION = 0x9201,
  KYTT_DE_ERROR_INFO = 0x9600,
  KYTT_DE_REQUEST = 0xB000,
  KYTT_DE_FORMAT = 0xB001,
  KYTT_DE_SYSTEM_TYPE = 0xB002,
  KYTT_DE_SECURITY_METHOD = 0xB004,
  KYTT_DE_ENCRYPTION_METHOD = 0xB005,
  KYTT_DE_AUTHENTICATION_METHOD = 0xB006,
  KYTT_DE_USER = 0xB007
};

#define KYTT_DE_HEADER_SIZE 4
#define KYTT_DE_MAX_LL 0x7FFF
#define KYTT_DE_MAX_LEVELS 3
#define KYTT_ENVELOPE_SIZE 1024
#define KYTT_TRAILER_SIZE 5
#define KYTT_TRAILER_CHANGE_DIRECTION 0xF7
#define KYTT_TRAILER_TERMINATION 0xF1

/* Results of the format check. */
enum {
  KYTT_CDE_OK = 0,
  KYTT_CDE_LENGTH_RANGE = 60,
  KYTT_CDE_FIXED_LENGTH = 61,
  KYTT_CDE_MAX_LENGTH = 62,
  KYTT_CDE_IMPLICIT_LENGTH = 63,
  KYTT_CDE_LEVELS = 64
};

typedef enum { KYTT_LL_FIXED = 0, KYTT_LL_MAXIMUM = 1 } KYTT_LL_KIND;

typedef struct DE_CATALOG {
  uint16_t id;
  uint16_t ll;
  KYTT_LL_KIND kind;
  const char* element;
} DE_CATALOG;

/* The catalogue rows, in search order; *count receives their number. */
KYT_EXTERN_C const DE_CATALOG* kyttcat(size_t* count);

/* Header access in host order; de may be unaligned. */
KYT_EXTERN_C uint16_t kyttgll(const void* de);
KYT_EXTERN_C uint16_t kyttgid(const void* de);
KYT_EXTERN_C void kyttsh(void* de, uint16_t ll, uint16_t id);

KYT_EXTERN_C FILE* kyttint(SPPA* sppa);

KYT_EXTERN_C uint16_t kyttcde(const void* de);
KYT_EXTERN_C uint16_t kyttnth(void* de);
KYT_EXTERN_C void kytthtn(void* de);
/* As kyttcde and kyttnth, but no element may reach past the first avail bytes at de:
   one that does fails with 63, and nothing beyond them is read. */
KYT_EXTERN_C uint16_t kyttcdel(const void* de, size_t avail);
KYT_EXTERN_C uint16_t kyttnthl(void* de, size_t avail);

KYT_EXTERN_C uint16_t kytthns(uint16_t v);
KYT_EXTERN_C uint16_t kyttnhs(uint16_t v);
KYT_EXTERN_C uint32_t kytthnl(uint32_t v);
KYT_EXTERN_C uint32_t kyttnhl(uint32_t v);

KYT_EXTERN_C void* kyttlde(void* se, uint16_t id);
KYT_EXTERN_C void* kyttldn(void* se, void* current, uint16_t id);

/* The out field must hold the content and its NUL; kyttgds assumes the 270-byte working
   size, kyttgdsl takes the field's size. Content that does not fit leaves out empty and
   gives the missing code. */
#define KYTT_GDS_WORK_SIZE 270
KYT_EXTERN_C uint32_t kyttgds(char* out, void* se, uint16_t id, uint32_t found, uint32_t missing);
KYT_EXTERN_C uint32_t kyttgdsl(char* out, size_t out_size, void* se, uint16_t id, uint32_t found,
                               uint32_t missing);
KYT_EXTERN_C uint32_t kyttgxc(char* out, void* se, uint16_t id, uint32_t found, uint32_t missing);

/* Insertion routines: append at p and return the insertion point behind the element. A text
   too long for one element appends nothing. */
KYT_EXTERN_C void* kyttisz(void* p, uint16_t id, const char* text);
KYT_EXTERN_C void* kyttiuc(void* p, uint16_t id, char c);
KYT_EXTERN_C void* kyttide(void* p, const void* de);

KYT_EXTERN_C void kyttgad(void* envelope, SPPA* sppa, DBD* dbd, const char* tag);

#ifdef __cplusplus
}

#endif
