// Instance trace records of the editor, written as those of the client services.
#include <kytedit/KytMWObjectTrace.h>

#include <kytsvc/KytCObjectTrace.h>

void KytMWObjectTrace::write(unsigned long textId, const char* classId, unsigned long instanceNumber) {
  KytCObjectTrace::write(KytAPITrace::MPObject, library, textId, classId, instanceNumber);
}
