// The boundary of the transport's C entries (services and modules): an exception out of an
// entry's body becomes return code 8, a line in the transport trace and, unless an inner layer
// reported first, the entry's error class in the EI_A with the exception's text in line 5.
#pragma once

#include <kyt/EntryBoundary.h>
#include <kyttran/areas.h>

#include <cstdint>

namespace kyttran {

KYT_EXPORT void reportThrown(const SPPA* sppa, EI_A* eia, uint32_t errorClass, const char* entry,
                             const char* text) noexcept;

// Runs body() (returning the entry's return code) and stores the result through rc.
template <typename Body>
uint32_t guardedTransportEntry(const char* entry, uint32_t errorClass, SPPA* sppa, EI_A* eia,
                               uint32_t* rc, Body&& body) noexcept {
  uint32_t ret = kyt::guardedEntry(
      entry, uint32_t{KYTT_RC_ERROR}, body,
      [&](const char* name, const char* text) { reportThrown(sppa, eia, errorClass, name, text); });
  if (rc != nullptr) *rc = ret;
  return ret;
}

} // namespace kyttran
