// Instance trace records of the client services.
#include <kytsvc/KytCObjectTrace.h>

#include <kytcore/KytAPITrace.h>

void KytCObjectTrace::write(unsigned long textId, const char* classId, unsigned long instanceNumber) {
  if (!KytAPITrace::isTrace(KytAPITrace::CLObject))
    return;
  const HString none;
  KytAPITrace(KytAPITrace::CLObject, library, textId, classId, HString(instanceNumber), none, none,
              none, none, none, none, none, none, none, none, none, none, none, 'T');
}
