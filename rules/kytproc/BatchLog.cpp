#include "BatchLog.h"

#include "FlatCall.h"
#include "MessageProcessingErrors.h"

#include <kytcore/KytAPILog.h>
#include <kytcore/KytAPITraceFunction.h>

#include <cstdlib>
#include <string>

namespace kytmpapi {

void logHandleNotMade(const HString& userId, const HString& reason) {
  try {
    const char* setting = std::getenv(batchLogSetting);
    if (!setting || !*setting) return;
    // The directory up to the last "/", the file after it, as the client's trace file option.
    const std::string path(setting);
    const std::size_t split = path.rfind('/');
    KytAPILog::setClientApiDir(split == std::string::npos ? HString()
                                                          : HString(path.substr(0, split + 1)));
    KytAPILog::setClientLogFile(
        HString(split == std::string::npos ? path : path.substr(split + 1)));
    KytAPIMessageProcessingError record =
        kytmpap::error(handleNotMade, {userId, reason}, kytmpap::callerError);
    record.addLocation(HExceptionLocation(__FILE__, "KytMPAPICreate", __LINE__));
    // Written whichever exception trace function the program has installed, or none.
    KytAPITraceFunctionObject::KytAPITraceFn.logData(record);
  } catch (...) {
    // A log that cannot be written loses the record, never the caller's null handle.
  }
}

} // namespace kytmpapi
