// The three caller-owned areas that every transport entry takes (SPPA, DBD, EI_A), with the
// primitive, connection-type, system-type, return-code and error-class codes they carry.
// Field order, text widths and reserved bytes are fixed; pointer fields and total sizes follow
// the 64-bit ABI, so code must use sizeof, never the 32-bit byte counts.
#pragma once

#include <kyt/Export.h>

#include <stdint.h>
#include <stdio.h>

#ifdef __cplusplus
extern "C" {
#endif

struct APPL_ENTRY; /* destination entry of the directory service's list */

typedef struct SPPA {
  uint16_t primitive;
  char reserved_2[2];
  char* env_dir;
  char* profile_file;
  char* trace_file;
  char* trace_dir;
  char trace_level;
  char reserved_21[3];
  FILE* trace_stream;
  struct APPL_ENTRY* appl_list;
  uint16_t appl_count;
  char local_appl_name[9];
  uint8_t client_appl_defined;
  char local_node_name[9];
  uint8_t client_node_defined;
  char server_appl_name[9];
  char informal_name[9];
  uint8_t server_appl_defined;
  uint8_t ca_match;
  char reserved_74[2];
  char* program_name;
  char server_node_name[9];
  uint8_t server_node_defined;
  uint8_t sa_match;
  char local_sys_type;
  char server_sys_type;
  uint8_t asl_correlation[8];
  char reserved_101[3];
  char* msg_proc_table;
  char* cvsec_user_list;
  uint32_t ad_security_index;
  char security_method;
  char server_security_method;
  uint16_t security_key_length;
  uint8_t security_key[16];
  char sec_key_modifier[9];
  char encryption;
  uint16_t encryption_key_length;
  uint8_t encryption_key[32];
  char authentication;
  char reserved_181[1];
  uint16_t authentication_key_length;
  uint8_t authentication_key[64];
  void* pdu_envelope;
  char connection_type;
  char reserved_253[1];
  uint16_t cp_timeout;
  uint16_t sp_timeout;
  char symb_destination[13];
  char partner_tp_name[9];
  char partner_host[66];
  uint16_t port_number;
  char tcp_nodelay;
  char client_user_id[9];
  char client_password[9];
  char reserved_367[1];
} SPPA;

typedef struct DBD {
  uint32_t data_size;
  uint32_t data_length;
  char* data;
  char data_format;
  char encrypted;
  char reserved_14[2];
} DBD;

#define KYTT_EI_A_LINES 5
#define KYTT_EI_A_LINE_SIZE 80

/* 416 bytes are used; the trailing reserve gives the 496 bytes that callers clear. */
typedef struct EI_A {
  uint32_t error_type;
  uint32_t rc;
  uint32_t rs;
  uint32_t ec;
  char error_lines[KYTT_EI_A_LINES][KYTT_EI_A_LINE_SIZE];
  char reserved_416[80];
} EI_A;

/* Service primitive codes. */
enum {
  KYTT_CONNECT_REQUEST = 1,
  KYTT_SEND_REQUEST = 2,
  KYTT_DISCONNECT_REQUEST = 4,
  KYTT_CONNECT_INDICATION = 6,
  KYTT_DELIVER_INDICATION = 7,
  KYTT_DISCONNECT_INDICATION = 9,
  KYTT_LIST_DIRECTORY = 110,
  KYTT_RELEASE_DIRECTORY = 111
};

/* Connection types. */
#define KYTT_CONN_LOCAL '0'
#define KYTT_CONN_SNA '1'
#define KYTT_CONN_TCPIP '2'

/* Security, encryption and authentication methods. */
#define KYTT_METHOD_NONE '0'
#define KYTT_METHOD_OWN '1'
#define KYTT_METHOD_APPL '2'

/* Return codes of every entry. */
enum { KYTT_RC_DONE = 0, KYTT_RC_WARNING = 4, KYTT_RC_ERROR = 8, KYTT_RC_PARTNER = 9 };

/* Error classes that the layers write into error_type (explained by kyttex). */
enum {
  KYTT_CLASS_REPORTER = 1,
  KYTT_CLASS_KYTTSO = 3,
  KYTT_CLASS_KYTLUO = 4,
  KYTT_CLASS_KYTIPO = 5,
  KYTT_CLASS_KYTLBO = 6,
  KYTT_CLASS_KYTTPI = 11,
  KYTT_CLASS_KYTTCI = 12,
  KYTT_CLASS_KYTTSI = 13,
  KYTT_CLASS_KYTASI = 14,
  KYTT_CLASS_KYTTDS = 20,
  KYTT_CLASS_DE_CHECK = 21,
  KYTT_CLASS_LAYER_RC = 22,
  KYTT_CLASS_SECURITY_INDEX = 23,
  KYTT_CLASS_SECURITY = 24,
  KYTT_CLASS_KYTTDC = 25,
  KYTT_CLASS_CPIC_RC = 31,
  KYTT_CLASS_CPIC_ERROR = 32,
  KYTT_CLASS_SYSTEM_ERROR = 33,
  KYTT_CLASS_HOST_LOOKUP = 34,
  KYTT_CLASS_DE_ID = 40,
  KYTT_CLASS_PRIMITIVE = 41,
  KYTT_CLASS_KYTTSO_STATE = 42,
  KYTT_CLASS_READ_TIMEOUT = 43
};

/* Directory check: 2 an existing directory, 1 an existing non-directory, 0 nothing there
   (an empty path included). A trailing separator is ignored; the text is not changed. */
KYT_EXTERN_C int kyttdck(const char* path);

/* Case-blind comparison: 0 when both texts have the same length and equal characters
   without regard to case, else 1. */
KYT_EXTERN_C int kyttcmp(const char* a, const char* b);

#ifdef __cplusplus
}

namespace kyttran {

/* The name of a service primitive ("Connect.Request", ...), or nullptr for an unknown code. */
KYT_EXPORT const char* primitiveName(unsigned code);

/* Length of a fixed text field that may lack its NUL: never reads past the field. */
template <unsigned N>
inline unsigned fieldLength(const char (&field)[N]) {
  unsigned n = 0;
  while (n < N && field[n] != '\0') ++n;
  return n;
}

/* Copies text into a fixed field, NUL-terminated. Returns false, and leaves the field empty,
   when the text does not fit: a value is never cut short silently. */
KYT_EXPORT bool copyField(char* field, unsigned fieldSize, const char* text, unsigned length);
template <unsigned N>
inline bool copyField(char (&field)[N], const char* text, unsigned length) {
  return copyField(field, N, text, length);
}

} // namespace kyttran

#ifndef KYTT_NO_LAYOUT_CHECKS
/* On a 32-bit build the areas have exactly the sizes of the original layout. */
static_assert(sizeof(void*) != 4 || sizeof(SPPA) == 368, "SPPA layout");
static_assert(sizeof(void*) != 4 || sizeof(DBD) == 16, "DBD layout");
static_assert(sizeof(EI_A) == 496 && __builtin_offsetof(EI_A, reserved_416) == 416, "EI_A layout");
#endif

#endif
