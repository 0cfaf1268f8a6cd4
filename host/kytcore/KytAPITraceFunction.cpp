// The exception trace function of the host API and its one instance.
#include <kytcore/KytAPITraceFunction.h>

#include "KytAPITraceWriter.h"

KytAPITraceFunction::KytAPITraceFunction() = default;

void KytAPITraceFunction::write(const char* buffer) { kytcore::writeExceptionPiece(buffer); }

// Uninstalls itself when kytcore unloads while it is still installed, so that the class library
// never calls a destroyed object.
KytAPITraceFunction::~KytAPITraceFunction() {
  if (HException::traceFunction() == this) HException::setTraceFunction(nullptr);
}

KytAPITraceFunction KytAPITraceFunctionObject::KytAPITraceFn;
