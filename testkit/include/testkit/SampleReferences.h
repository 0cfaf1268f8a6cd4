// References to fields of the sample MT 103 that tests and benchmarks read and write.
#pragma once

#include <kytprim/KytAPIFieldReference.h>

namespace testkit {

// The sender's reference (field 20): the one subfield of its one data area.
inline KytAPIFieldReference sendersReference() {
  KytAPIFieldReference reference;
  reference.setName("SW20");
  reference.setPosition(1);
  reference.setDataArea(1);
  reference.setSubfield("1");
  return reference;
}

} // namespace testkit
