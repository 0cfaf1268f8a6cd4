#include "BatchLog.h"

#include "FlatCall.h"
#include "MessageProcessingErrors.h"

#include <kytcore/KytAPITraceFunction.h>

#include <fileio/SafeFile.h>

#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <set>
#include <string>

namespace kytmpapi {

namespace {

// The text of the record: the reason's first line in the text, its further lines under it,
// indented as the record's text is, so that each keeps its own line; empty lines go.
HString recordText(const HString& userId, const HString& reason) {
  const std::string& whole = reason.std();
  std::size_t end = whole.find('\n');
  std::string text =
      kytmpap::text(handleNotMade, {userId, HString(whole.substr(0, end))}).std();
  while (end != std::string::npos) {
    const std::size_t from = end + 1;
    end = whole.find('\n', from);
    const std::string line = whole.substr(from, end == std::string::npos ? end : end - from);
    if (!line.empty()) text += "\n      " + line;
  }
  return HString(text);
}

// Said once a process for each log: later records that are lost too are lost alike.
void sayUnwritable(const std::string& path, const fileio::FileError& error) {
  static std::mutex guard;
  static std::set<std::string> said;
  {
    std::lock_guard<std::mutex> lock(guard);
    if (!said.insert(path).second) return;
  }
  const HString text = kytmpap::text(batchLogUnwritable, {HString(path), HString(error.why)});
  std::fprintf(stderr, "%s\n", text.c_str());
}

// One write under the log's lock: the threads of this process and the other processes that
// append to the log never mix their records.
bool appendWhole(int fd, const std::string& record) {
  static std::mutex inProcess;
  std::lock_guard<std::mutex> guard(inProcess);
  while (::flock(fd, LOCK_EX) != 0)
    if (errno != EINTR) break;
  const char* at = record.data();
  std::size_t left = record.size();
  while (left > 0) {
    ssize_t written = ::write(fd, at, left);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) break;
    at += written;
    left -= static_cast<std::size_t>(written);
  }
  ::flock(fd, LOCK_UN);
  return left == 0;
}

} // namespace

void logHandleNotMade(const HString& userId, const HString& reason) {
  try {
    const char* setting = std::getenv(batchLogSetting);
    if (!setting || !*setting) return;
    const std::string path(setting);
    KytAPIMessageProcessingError record(recordText(userId, reason).c_str(), kytmpap::callerError,
                                        HException::recoverable);
    record.setErrorCodeGroup(KytAPIMessageProcessingError::MessageProcessingErr);
    record.addLocation(HExceptionLocation(__FILE__, "KytMPAPICreate", __LINE__));
    const HString text = KytAPITraceFunction::recordOf(record);
    fileio::FileError error;
    const int fd = fileio::openPrivateFile(path, fileio::WriteMode::Append, error);
    if (fd < 0) return sayUnwritable(path, error);
    const bool whole = appendWhole(fd, text.std());
    ::close(fd);
    if (!whole) {
      error.why = "the record was not written whole";
      sayUnwritable(path, error);
    }
  } catch (...) {
    // A log that cannot be written loses the record, never the caller's null handle.
  }
}

} // namespace kytmpapi
