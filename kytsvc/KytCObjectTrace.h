// The trace records of the client services' objects: text 1001 (made) or 1002 (gone) of the
// client trace library, with the class name and the instance number.
#pragma once

#include <kytcore/KytAPITrace.h>

inline void writeObjectTrace(unsigned long textId, const char* classId, long instanceNumber) {
  const HString e;
  KytAPITrace(KytAPITrace::CLObject, "kytctrce.dll", textId, classId, HString(instanceNumber), e,
              e, e, e, e, e, e, e, e, e, e, e, e, 'T');
}
