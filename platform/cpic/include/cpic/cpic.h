// Stand-in for the CPI-C conversation interface that the APPC outbound module calls. A
// conversation is one TCP connection on loopback carrying framed records to a partner that
// the side-information file names for the symbolic destination (see sideinfo.h). Half-duplex:
// the side that holds the turn sends; the send type of the last send decides who goes next.
// Calls take and return their values through pointers, one conversation per 8-byte ID.
#pragma once

#include <kyt/Export.h>

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef int32_t CM_INT32;

/* Return codes. */
enum {
  CM_OK = 0,
  CM_ALLOCATE_FAILURE_NO_RETRY = 1,
  CM_ALLOCATE_FAILURE_RETRY = 2,
  CM_SECURITY_NOT_VALID = 6,
  CM_TPN_NOT_RECOGNIZED = 9,
  CM_TP_NOT_AVAILABLE_NO_RETRY = 10,
  CM_DEALLOCATED_ABEND = 17,
  CM_DEALLOCATED_NORMAL = 18,
  CM_PARAMETER_ERROR = 19,
  CM_PRODUCT_SPECIFIC_ERROR = 20,
  CM_PROGRAM_ERROR_PURGING = 22,
  CM_PROGRAM_PARAMETER_CHECK = 24,
  CM_PROGRAM_STATE_CHECK = 25,
  CM_RESOURCE_FAILURE_NO_RETRY = 26,
  CM_UNSUCCESSFUL = 28
};

/* Sync levels: only none is carried. */
enum { CM_NONE = 0 };

/* Conversation security types. */
enum { CM_SECURITY_NONE = 0, CM_SECURITY_SAME = 1, CM_SECURITY_PROGRAM = 2 };

/* Send types. */
enum { CM_BUFFER_DATA = 0, CM_SEND_AND_PREPARE_TO_RECEIVE = 1, CM_SEND_AND_DEALLOCATE = 2 };

/* Deallocate types. */
enum { CM_DEALLOCATE_SYNC_LEVEL = 0, CM_DEALLOCATE_ABEND = 1 };

/* Data received. */
enum { CM_NO_DATA_RECEIVED = 0, CM_COMPLETE_DATA_RECEIVED = 1, CM_INCOMPLETE_DATA_RECEIVED = 2 };

/* Status received. */
enum { CM_NO_STATUS_RECEIVED = 0, CM_SEND_RECEIVED = 1 };

/* Request to send received: never raised by the stand-in. */
enum { CM_REQ_TO_SEND_NOT_RECEIVED = 0 };

/* Limits of the stand-in: a record, the partner program name, the security values. */
#define CPIC_MAX_RECORD 32767
#define CPIC_MAX_TP_NAME 64
#define CPIC_MAX_SECURITY_VALUE 8
#define CPIC_SYM_DEST_SIZE 8
#define CPIC_CONVERSATION_ID_SIZE 8

/* Start-up of the interface for a version (only 1 is served): 0 when done, else nonzero with
   errno set. It fails when the side-information file cannot be read. */
KYT_EXTERN_C int cpicStartup(uint16_t version);
/* Clean-up: 0 when done, nonzero when the interface was not started. */
KYT_EXTERN_C int cpicCleanup(void);

/* Initialize a conversation for the 8-character symbolic destination (blank padded). An
   unknown destination gives CM_PROGRAM_PARAMETER_CHECK. */
KYT_EXTERN_C void cminit(unsigned char* conversation_id, const char* sym_dest_name,
                         CM_INT32* return_code);
KYT_EXTERN_C void cmssl(const unsigned char* conversation_id, const CM_INT32* sync_level,
                        CM_INT32* return_code);
KYT_EXTERN_C void cmstpn(const unsigned char* conversation_id, const char* tp_name,
                         const CM_INT32* tp_name_length, CM_INT32* return_code);
KYT_EXTERN_C void cmscst(const unsigned char* conversation_id, const CM_INT32* security_type,
                         CM_INT32* return_code);
KYT_EXTERN_C void cmscsu(const unsigned char* conversation_id, const char* user_id,
                         const CM_INT32* user_id_length, CM_INT32* return_code);
/* The password is kept only until the allocate has carried it to the partner, then wiped. */
KYT_EXTERN_C void cmscsp(const unsigned char* conversation_id, const char* password,
                         const CM_INT32* password_length, CM_INT32* return_code);
/* Allocate: connects to the partner and waits for its answer to the attach. */
KYT_EXTERN_C void cmallc(const unsigned char* conversation_id, CM_INT32* return_code);
KYT_EXTERN_C void cmsst(const unsigned char* conversation_id, const CM_INT32* send_type,
                        CM_INT32* return_code);
/* One record of at most CPIC_MAX_RECORD bytes, sent with the conversation's send type. */
KYT_EXTERN_C void cmsend(const unsigned char* conversation_id, const void* buffer,
                         const CM_INT32* send_length, CM_INT32* request_to_send_received,
                         CM_INT32* return_code);
/* Receives at most requested_length bytes of the next record. A longer record leaves its rest
   for the following receives and reports CM_INCOMPLETE_DATA_RECEIVED; nothing is ever written
   past requested_length. */
KYT_EXTERN_C void cmrcv(const unsigned char* conversation_id, void* buffer,
                        const CM_INT32* requested_length, CM_INT32* data_received,
                        CM_INT32* received_length, CM_INT32* status_received,
                        CM_INT32* request_to_send_received, CM_INT32* return_code);
KYT_EXTERN_C void cmsdt(const unsigned char* conversation_id, const CM_INT32* deallocate_type,
                        CM_INT32* return_code);
KYT_EXTERN_C void cmdeal(const unsigned char* conversation_id, CM_INT32* return_code);
/* The stand-in's own call: the bound of every wait of a conversation whose side-information
   entry names no wait of its own (a wait given there holds); 0 leaves such waits unbounded. Only
   before the allocate. */
KYT_EXTERN_C void cpicSetDefaultWait(const unsigned char* conversation_id, const CM_INT32* seconds,
                                     CM_INT32* return_code);
/* Send error: the partner's next call gets CM_PROGRAM_ERROR_PURGING; records it sent before
   learning of it are purged here, and the turn passes to this side. */
KYT_EXTERN_C void cmserr(const unsigned char* conversation_id, CM_INT32* request_to_send_received,
                         CM_INT32* return_code);

#ifdef __cplusplus
}
#endif
