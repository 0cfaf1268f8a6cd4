// The trace record writer and the exception record writer.
#include "KytAPITraceWriter.h"

#include "KytAPIPlatform.h"

#include <fileio/SafeFile.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <exception>
#include <string>

namespace {

// Records written while this thread already holds the log lock (an exception logged by a sink,
// say) must not wait for the lock again.
thread_local int lockDepth = 0;
// A lock that fails logs its own exception, which must not try the lock again.
thread_local bool lockingNow = false;

// Opens the log file for appending. Never waits: a FIFO without a reader or anything else that
// is not a plain file of this user counts as a file that cannot be opened. The log names users
// and functions, so a new one is the user's alone.
int openLogFile(const HString& path) {
  fileio::FileError error;
  return fileio::openPrivateFile(path.std(), fileio::WriteMode::Append, error);
}

void writeAll(int fd, const std::string& data) {
  const char* at = data.data();
  std::size_t left = data.size();
  while (left > 0) {
    ssize_t written = ::write(fd, at, left);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return; // a full disk loses the rest of the record, nothing more
    at += written;
    left -= static_cast<std::size_t>(written);
  }
}

// Without a usable lock the record is still written, unguarded, rather than lost or left waiting.
bool takeLock(HSharedResource* lock) {
  if (!lock || lockDepth > 0 || lockingNow) return false;
  lockingNow = true;
  bool locked = kytcore::lockResource(lock);
  lockingNow = false;
  if (locked) ++lockDepth;
  return locked;
}

void dropLock(HSharedResource* lock) {
  --lockDepth;
  kytcore::unlockResource(lock);
}

} // namespace

namespace kytcore {

HString recordHeader(char kind) {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[64];
  std::size_t length = std::strftime(stamp, sizeof stamp, "%m/%d/%Y %H:%M:%S    ", &local);
  HString header("\n-");
  header += kind;
  header += "-> ";
  header += std::string_view(stamp, length);
  header += HString(processId());
  header += "    HThread(";
  header += HString(threadId());
  header += ")\n";
  return header;
}

HString finishText(const HString& text) {
  HString finished(text);
  finished.change("\n\n", "\n");
  finished.change("\r", "");
  finished.change(std::string_view("\0", 1), "");
  return finished;
}

TraceRecord::TraceRecord(char kind) {
  try {
    sink_ = KytAPITrace::xvtTraceLogFunction();
    settings_ = KytAPILog::activeSet();
    if (!sink_) {
      fd_ = openLogFile(settings_.apiDir + settings_.logFile);
      if (fd_ < 0) return;
    }
    locked_ = takeLock(settings_.lock);
    if (!sink_) header_ = recordHeader(kind);
    open_ = true;
  } catch (const std::exception&) {
    release(); // the record is dropped; tracing never fails its caller
  }
}

TraceRecord::~TraceRecord() { release(); }

void TraceRecord::close(const HString& text) {
  if (!open_) return;
  try {
    HString finished = finishText(text);
    if (sink_) {
      std::string buffer = finished.std(); // the sink may write into its text
      sink_(buffer.data());
    } else {
      writeAll(fd_, (header_ + finished + "\n").std());
    }
  } catch (const std::exception&) {
  }
  release();
}

void TraceRecord::release() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (locked_) dropLock(settings_.lock);
  locked_ = false;
  open_ = false;
}

HString exceptionPieceText(const HString& piece) {
  return (piece.includes("thrown") ? recordHeader('X') : HString()) + finishText(piece) + "\n";
}

void writeExceptionPiece(const char* piece) {
  if (!piece) piece = "";
  try {
    HString text(piece);
    if (!KytAPILog::exceptionLogging()) {
      HString out = exceptionPieceText(text);
      std::fwrite(out.data(), 1, out.length(), stdout);
      std::fflush(stdout);
      return;
    }
    KytAPILog::ActiveSet settings = KytAPILog::activeSet();
    int fd = openLogFile(settings.apiDir + settings.logFile);
    if (fd < 0) return;
    bool locked = takeLock(settings.lock);
    try {
      HString out = exceptionPieceText(text);
      writeAll(fd, out.std());
    } catch (const std::exception&) {
    }
    ::close(fd);
    if (locked) dropLock(settings.lock);
  } catch (const std::exception&) {
    // an exception record is lost rather than thrown from the exception facility
  }
}

} // namespace kytcore
