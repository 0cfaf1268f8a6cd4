// The printing layer's failures.
#include "PrinterFailures.h"

#include <halden/HException.h>

namespace {

// Failure is deduced as the concrete class, so the throw keeps that type for catch clauses; a
// base-class parameter would slice it.
template <typename Failure> [[noreturn]] void logAndThrow(Failure failure, const char* function, unsigned long line) {
  failure.addLocation(HExceptionLocation("iprinter", function, line));
  failure.logExceptionData();
  throw failure;
}

} // namespace

namespace printerfailure {

void throwQueueNotFound() {
  // Function and line are literals, so moving code here leaves the reported location unchanged.
  logAndThrow(HInvalidParameter("Requested printer queue doesn't exist", 5),
              "HPrinterQueueHandler::HPrinterQueueHandler(HString,HString)", 772);
}

void throwOpenFailed(int error) {
  // The joined temporary lives until the full expression ends, keeping c_str() valid during
  // construction.
  logAndThrow(HAccessError((HString(" Error : ") + HString(error)).c_str(), 5), "HPrinter::open()", 175);
}

void throwNoDeviceContext() {
  logAndThrow(HResourceExhausted(" Create device context failed ", 0), "HPrinter::open()", 190);
}

} // namespace printerfailure
