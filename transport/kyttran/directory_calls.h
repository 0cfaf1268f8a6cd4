// The directory service and the profile check as the outbound and inbound services call them.
#pragma once

#include <kyttran/areas.h>

#include <stdint.h>

// Referenced weakly until their sources are part of the library: a missing service reads as
// null and is skipped by its callers.
extern "C" uint32_t kyttds(SPPA* sppa, EI_A* eia, uint32_t* rc) __attribute__((weak));
extern "C" uint32_t kyttdc(SPPA* sppa, EI_A* eia, uint32_t* rc) __attribute__((weak));
