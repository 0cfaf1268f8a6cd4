/* The local server library: sign-on, functions (queues), message lists, messages, templates and
   user exits, kept in the local message store of the server directory. Plain C calls, a signed
   32-bit result, 0 for success. Chains end with a null pointer; every chain that a call returns is
   released with its own release call, which also accepts chains that the caller built with malloc.
 */
#pragma once

#include <kyt/Export.h>
#include <stddef.h>
#include <stdint.h>

/* Result codes other than 0; their texts are the caller's business. */
#define XKD_RC_OK 0
#define XKD_RC_NOT_SIGNED_ON 101    /* every call but sign-on needs a signed-on user */
#define XKD_RC_SIGNON_REFUSED 102   /* unknown user or wrong password (not told apart) */
#define XKD_RC_PASSWORD_REFUSED 103 /* the new password is empty or equals the old one */
#define XKD_RC_UNKNOWN_FUNCTION 110 /* not a function of the signed-on user */
#define XKD_RC_UNKNOWN_MESSAGE 111
#define XKD_RC_LOCKED 112      /* the lock is held by another token */
#define XKD_RC_STALE_TOKEN 113 /* the token is unknown, released or does not hold the lock */
#define XKD_RC_UNKNOWN_TEMPLATE 114
#define XKD_RC_TEMPLATE_EXISTS 115
#define XKD_RC_UNKNOWN_QUEUE 116  /* not a print or move-to queue of the user */
#define XKD_RC_INVALID_SEARCH 119 /* unknown key operator or start key, the host's code for it */
#define XKD_RC_EXIT_NOT_REGISTERED 120
#define XKD_RC_EXIT_NAME_REFUSED 121 /* the library name has a path separator */
#define XKD_RC_EXIT_FAILED 122       /* not loadable, no entry, or the exit failed */
#define XKD_RC_STORAGE 130           /* the message store failed */
#define XKD_RC_NOT_STARTED 131       /* no XKDInitServer / XKDBeginUserExitExecution yet */
#define XKD_RC_INVALID_ARGUMENT 132
#define XKD_RC_NOT_PREPARED 133 /* no server directory, no seed, or no sample password setting */
#define XKD_RC_BUSY 134         /* another process held the store for the whole busy time-out */
#define XKD_RC_NONE 204         /* the function has no templates */

/* Fixed buffers the caller provides. */
#define XKD_START_KEY_SIZE 43 /* 42 key bytes and a terminator */
#define XKD_HEADER_SIZE 21
#define XKD_HEADER_COUNT 5
#define XKD_HEADERS_SIZE (XKD_HEADER_SIZE * XKD_HEADER_COUNT)
#define XKD_MESSAGE_ID_SIZE 43
#define XKD_TARGET_SIZE 9
#define XKD_TARGET_COUNT 12
#define XKD_TARGETS_SIZE (XKD_TARGET_SIZE * XKD_TARGET_COUNT)
#define XKD_TEMPLATE_TOKEN_SIZE 10
#define XKD_TEMPLATE_AREA_SIZE 20
#define XKD_TEMPLATE_BODY_SIZE 28001

#ifdef __cplusplus
extern "C" {
#endif

/* Chains: natural alignment, field order and text widths as exchanged; pointers are 64-bit. */
typedef struct _SMTTYPE {
  char type[9];
  struct _SMTTYPE* next;
} SMTTYPE, *PSMTTYPE;

typedef struct _SMTCATEGORY {
  char category[9];
  PSMTTYPE types;
  struct _SMTCATEGORY* next;
} SMTCATEGORY, *PSMTCATEGORY;

typedef struct _SMTAPPLICATION {
  char application[9];
  PSMTCATEGORY categories;
  struct _SMTAPPLICATION* next;
} SMTAPPLICATION, *PSMTAPPLICATION;

typedef struct _SPROPERTY {
  char property[21];
  struct _SPROPERTY* next;
} SPROPERTY, *PSPROPERTY;

typedef struct _SKEYFIELD {
  uint16_t keyId;
  char name[51];
  struct _SKEYFIELD* next;
} SKEYFIELD, *PSKEYFIELD;

typedef struct _SQUEUEENTRY {
  char function[9];
  char info[36];
  PSPROPERTY properties;
  PSKEYFIELD keys;
  struct _SQUEUEENTRY* next;
} SQUEUEENTRY, *PSQUEUEENTRY;

typedef struct _SKEYOPERATOR {
  char op[3];
  struct _SKEYOPERATOR* next;
} SKEYOPERATOR, *PSKEYOPERATOR;

typedef struct _SQUEUENAME {
  char name[9];
  struct _SQUEUENAME* next;
} SQUEUENAME, *PSQUEUENAME;

typedef struct _STEMPLATELISTENTRY {
  char templateId[9];
  char info[101];
  char origin[13];
  char application[9];
  char category[9];
  char type[9];
  struct _STEMPLATELISTENTRY* next;
} STEMPLATELISTENTRY, *PSTEMPLATELISTENTRY;

typedef struct _SKEYSEARCH {
  int16_t keyId;
  char value[17];
  char operation[4];
  char singleWildcard;
  char multipleWildcard;
  struct _SKEYSEARCH* next;
} SKEYSEARCH, *PSKEYSEARCH;

typedef struct _SKEYVALUE {
  uint16_t keyId;
  char value[17];
  struct _SKEYVALUE* next;
} SKEYVALUE, *PSKEYVALUE;

typedef struct _SMSGLISTENTRY {
  char function[9];
  char messageId[43];
  char lastUser[9];
  char info[5][21];
  PSKEYVALUE keys;
  struct _SMSGLISTENTRY* next;
} SMSGLISTENTRY, *PSMSGLISTENTRY;

/* Texts of the caller; a null pointer is an empty text. */
typedef struct _SAUDITINFO {
  const char* process;
  const char* destination;
  const char* function;
  const char* completion;
} SAUDITINFO, *PSAUDITINFO;

/* Records without pointers: byte-packed, byte-exact. Their 16-bit fields are unaligned: copy them,
   never take their address or bind a reference to them. */
#pragma pack(push, 1)
typedef struct _SMSGTYPE {
  char application[9];
  char category[9];
  char type[9];
} SMSGTYPE, *PSMSGTYPE;

typedef struct TELEX {
  char tkc[2];
  char flg[2];
  char key[17];
  char tc1[36];
  char tc2[36];
  char fa0[36];
  char fa1[36];
  char fa2[36];
  char fa3[36];
  char dat[9];
  char toc[12];
  char ta0[36];
  char ta1[36];
  char ta2[36];
  char ta3[36];
  char lin[3];
  char tn1[21];
  char ab1[21];
  char tn2[21];
  char ab2[21];
  char pri[2];
  char ttt[5];
  char ttd[9];
  char ref[17];
  char cmt[65];
  char unused[140];
  char xar[2];
  char xtp[2];
  char xrn[6];
  char xtn[21];
  char xab[21];
  char xst[15];
  char xdu[7];
  char xrc[9];
  char xtb[2];
  char xtl[3];
  char xtc[2];
  char xex[2];
  char xpd[2];
  char xad[51];
} TELEX, *PTELEX;

typedef struct _SMSGRDATA {
  char mid[48];
  uint16_t envelopeType; /* 2 no telex envelope, 3 telex envelope present */
  char reserved[2];
  char mok[9];
  char ack[148];
  char cmt[2000];
  uint16_t prt;
  char usr[8]; /* no terminator */
  char dat[19];
  char tru[9];
  char trf[9];
  char tre[5];
  char trd[10];
  char trt[7];
  char mdt[11];
  char mtm[16];
} SMSGRDATA, *PSMSGRDATA;

typedef struct _SMSGENV {
  char iam[101];
  char orn[101];
  char ora[303];
  TELEX telex;
  char mac[128];
  char pac[128];
} SMSGENV, *PSMSGENV;

typedef struct _STMPLINFO {
  char id[9]; /* template id, or the template token after a locking read */
  char info[114];
} STMPLINFO, *PSTMPLINFO;

typedef struct _STMPLDATA {
  char body[XKD_TEMPLATE_BODY_SIZE];
  TELEX telex; /* the template's telex envelope as text */
  char reserved[529];
} STMPLDATA, *PSTMPLDATA;
#pragma pack(pop)

/* Starting and ending the library for a connection. */
/* Why the last XKDInitServer / XKDBeginUserExitExecution failed: the store's or the seed's reason
   (with the seed line), or what is wrong with the server directory; empty after a start that
   worked. Each thread is told of its own start. Valid until the thread's next start. */
KYT_EXTERN_C const char* XKDGetStartError(void);
/* Why the last call that returned XKD_RC_STORAGE or XKD_RC_BUSY failed: the store's reason; empty
   when none has
   since the start. Each thread is told of its own calls. Valid until the thread's next call. */
KYT_EXTERN_C const char* XKDGetStoreError(void);
KYT_EXTERN_C int32_t XKDInitServer(void);
KYT_EXTERN_C int32_t XKDBeginUserExitExecution(void);
KYT_EXTERN_C int32_t XKDTermServer(void);
KYT_EXTERN_C int32_t XKDEndUserExitExecution(void);

/* Sign-on; user ID 9, passwords 9, origin 13, user name 65, language 9 bytes. The sign-on may
   rewrite the user ID to its stored spelling. */
KYT_EXTERN_C int32_t XKDChangePassword(char* userId, const char* password, const char* newPassword);
KYT_EXTERN_C int32_t XKDSignOn(char* userId, const char* password, const char* client,
                               uint32_t* session, char* origin, char* userName, char* language);
KYT_EXTERN_C int32_t XKDSignOff(void);
KYT_EXTERN_C int32_t XKDCheckServer(void);
KYT_EXTERN_C int32_t XKDQueryMessageTypeList(PSMTAPPLICATION* list);
KYT_EXTERN_C int32_t XKDFreeMessageTypeList(PSMTAPPLICATION list);

/* Functions and queues. */
KYT_EXTERN_C int32_t XKDQueryQueueList(PSQUEUEENTRY* list);
KYT_EXTERN_C int32_t XKDFreeQueueList(PSQUEUEENTRY list);
KYT_EXTERN_C int32_t XKDQueryQueue(const char* function, uint32_t* count);
KYT_EXTERN_C int32_t XKDGetKeyOperators(PSKEYOPERATOR* list);
KYT_EXTERN_C int32_t XKDFreeKeyOperators(PSKEYOPERATOR list);
KYT_EXTERN_C int32_t XKDQueryPrintQueues(PSQUEUENAME* list);
KYT_EXTERN_C int32_t XKDFreePrintQueues(PSQUEUENAME list);
KYT_EXTERN_C int32_t XKDQueryMoveToQueues(PSQUEUENAME* list);
KYT_EXTERN_C int32_t XKDFreeMoveToQueues(PSQUEUENAME list);
KYT_EXTERN_C int32_t XKDGetTemplateList(const char* function, PSTEMPLATELISTENTRY* list);
KYT_EXTERN_C int32_t XKDFreeTemplateList(PSTEMPLATELISTENTRY list);

/* Message lists in portions. mode 1 from the first (start key 42 x 0x01), 0 from the last
   (42 x 0xFF), any other from the first; the start key is updated to continue after the portion.
   A null function chain selects all of the user's functions. */
KYT_EXTERN_C int32_t XKDMsgList(PSQUEUENAME functions, PSKEYSEARCH keys, uint16_t mode,
                                uint16_t sort, char* startKey, int32_t maximum, uint32_t* found,
                                char* headers, PSMSGLISTENTRY* entries);
KYT_EXTERN_C int32_t XKDFreeQueues(PSQUEUENAME list);
KYT_EXTERN_C int32_t XKDFreeKeySearchList(PSKEYSEARCH list);
KYT_EXTERN_C int32_t XKDFreeMsgList(PSMSGLISTENTRY list);

/* Messages. A token names one queue element; only a locking read gives one (a read without the
   lock gives 0), and it holds the lock until a call that uses it up: replace, requeue, route,
   move, authenticate, delete, copy or release. */
KYT_EXTERN_C int32_t XKDGetMsg(const char* function, const char* messageId, int32_t lock,
                               PSAUDITINFO audit, char** body, PSMSGRDATA data, PSMSGENV envelope,
                               uint32_t* token);
KYT_EXTERN_C int32_t XKDCreateMsg(PSMSGRDATA data, uint32_t* token);
KYT_EXTERN_C int32_t XKDPutMsg(const char* function, const char* body, PSMSGRDATA data,
                               PSMSGENV envelope, int32_t route, PSAUDITINFO audit, PSMSGTYPE type,
                               char* messageId, char* targets);
KYT_EXTERN_C int32_t XKDGetMsgData(uint32_t token, char** body, PSMSGRDATA data, PSMSGENV envelope);
KYT_EXTERN_C int32_t XKDReplaceMsg(uint32_t token, const char* body, PSMSGRDATA data,
                                   PSMSGENV envelope, int32_t route, PSAUDITINFO audit,
                                   PSMSGTYPE type, char* targets);
KYT_EXTERN_C int32_t XKDAddMsg(uint32_t token, const char* function, const char* body,
                               PSMSGRDATA data, PSMSGENV envelope, int32_t route, PSAUDITINFO audit,
                               PSMSGTYPE type, char* messageId, char* targets);
KYT_EXTERN_C int32_t XKDRequeueMsg(uint32_t token, const char* body, PSMSGRDATA data,
                                   PSMSGENV envelope, PSAUDITINFO audit, PSMSGTYPE type,
                                   char* messageId);
KYT_EXTERN_C int32_t XKDReleaseMsg(uint32_t token);
KYT_EXTERN_C int32_t XKDRouteMsg(uint32_t token, PSAUDITINFO audit, char* targets);
KYT_EXTERN_C int32_t XKDMoveMsg(uint32_t token, const char* function, char* messageId);
KYT_EXTERN_C int32_t XKDAuthenticateMsg(uint32_t token, uint16_t mode, char* targets,
                                        uint32_t* result);
KYT_EXTERN_C int32_t XKDDelMsg(uint32_t token);
KYT_EXTERN_C int32_t XKDCopyMsg(uint32_t token, const char* printQueue, char* messageId);
KYT_EXTERN_C int32_t XKDFreeString(char* text);

/* Templates; a locking read gives the token in the first field of the info record, and replace,
   release and delete use it up. */
KYT_EXTERN_C int32_t XKDGetTemplate(const char* function, const char* templateId, int32_t lock,
                                    PSTMPLINFO info, PSMSGTYPE type, PSTMPLDATA data, char* area);
KYT_EXTERN_C int32_t XKDPutTemplate(const char* function, PSTMPLINFO info, PSMSGTYPE type,
                                    PSTMPLDATA data);
KYT_EXTERN_C int32_t XKDGetTemplateData(const char* token, PSTMPLINFO info, PSMSGTYPE type,
                                        PSTMPLDATA data, char* area);
KYT_EXTERN_C int32_t XKDReplaceTemplate(const char* token, PSTMPLINFO info, PSTMPLDATA data);
KYT_EXTERN_C int32_t XKDReleaseTemplate(const char* token);
KYT_EXTERN_C int32_t XKDDeleteTemplate(const char* token);

/* Runs exit `exitId` of a registered exit library; the output is released with XKDFreeString. */
KYT_EXTERN_C int32_t XKDExecUserExit(const char* library, const char* exitId, const char* input,
                                     char** output);

/* What a registered exit library exports: writes at most outputSize bytes, terminator included. */
#define XKD_USER_EXIT_ENTRY "QorUserExit"
typedef int32_t (*XKDUserExitEntry)(const char* exitId, const char* input, char* output,
                                    size_t outputSize);

#ifdef __cplusplus
}
#endif
