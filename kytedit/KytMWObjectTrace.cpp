// Instance trace records of the editor.
#include <kytedit/KytMWObjectTrace.h>

#include <kytcore/KytAPITrace.h>

void KytMWObjectTrace::write(unsigned long textId, const char* classId, unsigned long instanceNumber) {
  // Tested first, so that no strings or record are built while this trace is off.
  if (!KytAPITrace::isTrace(KytAPITrace::MPObject))
    return;
  // Fills the record's text positions that have no value here.
  const HString none;
  KytAPITrace(KytAPITrace::MPObject, library, textId, classId, HString(instanceNumber), none, none,
              none, none, none, none, none, none, none, none, none, none, none, 'T');
}
