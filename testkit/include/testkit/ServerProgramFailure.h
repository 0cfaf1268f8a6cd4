// How the test kit's server programs report a failure: the return code, and in an error area
// that no lower layer has filled yet the server program's error class, the code and one line.
#pragma once

#include <kyttran/areas.h>
#include <kyttran/errors.h>

#include <cstdint>

namespace testkit {

inline uint32_t reportServerProgramFailure(uint32_t code, const char* text, EI_A* eia,
                                           uint32_t* rc) {
  *rc = code;
  if (eia != nullptr && eia->rc == 0) {
    eia->error_type = KYTT_CLASS_KYTASI;
    eia->rc = code;
    eia->rs = 0;
    eia->ec = 0;
    kyttran::setErrorLine(*eia, 4, text);
  }
  return code;
}

} // namespace testkit
