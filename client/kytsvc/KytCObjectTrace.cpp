// Instance trace records of the client services.
#include <kytsvc/KytCObjectTrace.h>

#include <kytcore/KytAPITrace.h>

// Writes one trace record for each object event it is told of. The short form fills in the object
// trace group and the class's own text library, and the full form returns before building any text
// when that group is not traced.
void KytCObjectTrace::write(unsigned long textId, const char* classId, unsigned long instanceNumber) {
  write(KytAPITrace::CLObject, library, textId, classId, instanceNumber);
}

void KytCObjectTrace::write(KytAPITrace::TraceGroup group, const char* textLibrary, unsigned long textId,
                            const char* classId, unsigned long instanceNumber) {
  if (!KytAPITrace::isTrace(group))
    return;
  const HString none;
  KytAPITrace(group, textLibrary, textId, classId, HString(instanceNumber), none, none,
              none, none, none, none, none, none, none, none, none, none, none, 'T');
}
