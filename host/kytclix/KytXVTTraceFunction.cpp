// The exception trace function of the batch companion and its one instance.
#include "KytXVTTraceFunction.h"

#include <kytclix/KytXVTClientLogging.h>
#include <kytclix/ReportPiece.h>

#include <kytcore/KytAPILog.h>
#include <kytcore/KytAPITrace.h>

#include <kyt/Export.h>
#include <qor/qorcglog.h>

#include <cstdio>
#include <mutex>

namespace {

// kytconn's workers log exceptions at the same time; the guard keeps the stored location whole,
// though two reports read at once may still lend each other their locations.
std::mutex locationGuard;
kytclix::ExceptionLocation storedLocation;

void writeErrorRecord(const kytclix::ExceptionLocation& at, const HString& text) {
  QORLog("T4VAD", 69, 0, "XXX", 0, 2, 1, "KYT.....", at.exceptionName.c_str(),
         at.functionName.c_str(), at.fileName.c_str(), at.lineNumber, "%s", text.c_str());
}

} // namespace

extern "C" KYT_EXPORT KytXVTTraceFunction KytXVTTraceFn;
KytXVTTraceFunction KytXVTTraceFn;
KytXVTTraceFunction& KytXVTTraceFunctionObject::KytXVTTraceFn = ::KytXVTTraceFn;

KytXVTTraceFunction::KytXVTTraceFunction() = default;

void KytXVTTraceFunction::write(const char* text) {
  try {
    HString cleaned = kytclix::cleanedPiece(text);
    if (KytAPILog::exceptionLogging() == 0) {
      std::fwrite(cleaned.data(), 1, cleaned.length(), stdout);
      std::fputc('\n', stdout);
      std::fflush(stdout);
      return;
    }
    kytclix::ReportPiece piece = kytclix::readPiece(cleaned);
    if (piece.kind == kytclix::ReportPiece::Heading || piece.kind == kytclix::ReportPiece::Digits)
      return;
    std::lock_guard lock(locationGuard);
    if (piece.kind == kytclix::ReportPiece::Location) {
      kytclix::storeLocation(piece, storedLocation);
      return;
    }
    writeErrorRecord(storedLocation, piece.text);
    storedLocation = kytclix::ExceptionLocation();
  } catch (...) {
    // a piece is lost rather than an exception thrown out of the exception facility
  }
}

// Never left installed in the class library or the trace facility once it is gone.
KytXVTTraceFunction::~KytXVTTraceFunction() {
  if (HException::traceFunction() == this) HException::setTraceFunction(nullptr);
  if (KytAPITrace::xvtTraceLogFunction() == &kytXVTTraceLog)
    KytAPITrace::setXVTTraceLogFunction(nullptr);
}
