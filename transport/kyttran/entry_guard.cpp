// What an entry reports when its body threw.
#include <kyttran/entry_guard.h>

#include <kyttran/errors.h>
#include <kyttran/trace.h>

#include <cstdio>

namespace kyttran {

void reportThrown(const SPPA* sppa, EI_A* eia, uint32_t errorClass, const char* entry,
                  const char* text) noexcept {
  if (sppa != nullptr) {
    kyttfprintf(sppa->trace_stream, "%s Internal error, request abandoned: %s\n", entry, text);
  }
  if (eia == nullptr || eia->error_type != 0) return;
  eia->error_type = errorClass;
  char line[KYTT_EI_A_LINE_SIZE];
  std::snprintf(line, sizeof line, "%s internal error: %s", entry, text);
  setErrorLine(*eia, 4, line);
}

} // namespace kyttran
