// The directory service kyttds and the profile check kyttdc over the transport profile, and the
// destination entry that the directory service lists for the logon window.
#pragma once

#include <kyttran/areas.h>

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The transport profile in the environment directory, unless the caller names another. */
#define KYTT_PROFILE_NAME "kyttdts.prf"
/* A KYT_DIR value longer than this reads as empty. */
#define KYTT_ENV_DIR_MAX 78
/* The destination list holds at most this many entries. */
#define KYTT_APPL_LIST_MAX 128

/* One destination of the list of primitive 110: an application of a server node group. */
typedef struct APPL_ENTRY {
  char informal_name[9]; /* the application name when the group gives none */
  char appl_name[9];
  char node_name[9];      /* server node name of the enclosing group */
  char client_user_id[9]; /* client user ID of the enclosing group */
  char free_form_name[65];
  char sys_type;        /* server system type code, '0' when not given */
  char connection_type; /* '0', '1', '2', or 0 when not given */
  uint8_t cvsec_prompt; /* 1 yes, 0 no or not given */
} APPL_ENTRY;

/* Directory service: primitive 1 fills the client's view of a connection, 6 the server's view,
   110 lists the destinations into appl_list/appl_count, 111 releases that list.
   Returns 0, 4 (the profile could not be opened) or 8, also stored through rc when given. */
KYT_EXTERN_C uint32_t kyttds(SPPA* sppa, EI_A* eia, uint32_t* rc);

/* Profile check: server rules for primitive 6, client rules otherwise. Returns 0 (correct),
   4 (the profile could not be opened) or 8 (an error, described in the EI_A). */
KYT_EXTERN_C uint32_t kyttdc(SPPA* sppa, EI_A* eia, uint32_t* rc);

#ifdef __cplusplus
}

static_assert(sizeof(APPL_ENTRY) == 104, "APPL_ENTRY layout");

namespace kyttran {

// True when name may be a server program: not empty and without a path separator, so that it
// can only name a plug-in of the installation's plug-in directory.
KYT_EXPORT bool isBareProgramName(const char* name);

} // namespace kyttran
#endif
