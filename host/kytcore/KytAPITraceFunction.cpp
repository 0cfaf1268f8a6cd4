// The exception trace function of the host API and its one instance.
#include <kytcore/KytAPITraceFunction.h>

#include "KytAPITraceWriter.h"

KytAPITraceFunction::KytAPITraceFunction() = default;

void KytAPITraceFunction::write(const char* buffer) { kytcore::writeExceptionPiece(buffer); }

namespace {

// Gathers the pieces of one exception as the log file would receive them.
class RecordText : public HException::TraceFn {
public:
  void write(const char* buffer) override {
    text += kytcore::exceptionPieceText(buffer ? buffer : "");
  }
  HString text;
};

} // namespace

HString KytAPITraceFunction::recordOf(HException& exception) {
  RecordText record;
  record.logData(exception);
  return record.text;
}

// Uninstalls itself when kytcore unloads while it is still installed, so that the class library
// never calls a destroyed object.
KytAPITraceFunction::~KytAPITraceFunction() {
  if (HException::traceFunction() == this) HException::setTraceFunction(nullptr);
}

KytAPITraceFunction KytAPITraceFunctionObject::KytAPITraceFn;
