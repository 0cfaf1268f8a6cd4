/* The batch example of docs/batch.md as it stands there, made into a function by the build. Which
 * steps gave their result: 1 the rules, 2 the handle, 4 a check without errors, 8 the printout,
 * 16 the text mapped back; 31 when all did. */
#pragma once

#include <kytproc/KytMPAPI.h>

#ifdef __cplusplus
extern "C" {
#endif

int readmeBatchExample(const char* tables, const char* mt103);

#ifdef __cplusplus
}
#endif
