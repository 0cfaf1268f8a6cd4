// The server log: server.log in the local server directory (mode 0600), one record a line,
// appended with one write under an exclusive flock, so that processes sharing the directory never
// interleave records. Trace records (kind 2) are written only when the server's configuration
// asks for them (trace_level above 0); at level 0 they cost no formatting and no file access.
#include "../common/ServerDir.h"

#include <fileio/SafeFile.h>

#include <qor/qorcglog.h>

#include <cstdarg>
#include <cstdlib>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <mutex>
#include <string>
#include <sys/file.h>
#include <unistd.h>

namespace {

constexpr std::size_t kRecordSize = 4096;

const char* orEmpty(const char* text) { return text ? text : ""; }

// Line breaks inside a record would split it; they become blanks.
void flatten(std::string& text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  for (char& c : text)
    if (c == '\n' || c == '\r') c = ' ';
}

constexpr int kTraceRecord = 2;

// The trace level of the server directory, read from its server.conf once per process and
// directory.
int traceLevel(const std::string& dir) {
  static std::mutex mutex;
  static std::string knownDir;
  static int level = 0;
  std::lock_guard lock(mutex);
  if (knownDir.empty() || knownDir != dir) {
    level = std::atoi(qor::readServerConfig().value("trace_level").c_str());
    knownDir = dir;
  }
  return level;
}

// Once per process and directory, what of server.conf cannot be understood goes to the log
// before the first record, so that an ignored setting does not go unsaid.
bool complaintsDue(const std::string& dir) {
  static std::mutex mutex;
  static std::string toldDir;
  std::lock_guard lock(mutex);
  if (dir.empty() || dir == toldDir) return false;
  toldDir = dir;
  return true;
}

} // namespace

KYT_EXTERN_C int QORLog(const char* component, int messageNumber, int code, const char* product,
                        int value1, int value2, int kind, const char* library,
                        const char* messageClass, const char* function, const char* sourceFile,
                        int sourceLine, const char* format, ...) {
  static std::mutex mutex;
  if (complaintsDue(qor::serverDirectory()))
    for (const std::string& complaint : qor::serverConfigComplaints())
      QORLog("qorconf", 0, 0, product, 0, 0, 1, "qorcglog", "W", "configuration", __FILE__,
             __LINE__, "%s", complaint.c_str());
  if (kind == kTraceRecord && traceLevel(qor::serverDirectory()) <= 0) return 0;
  if (!qor::ensureServerDirectory()) return 1;
  char text[kRecordSize] = {};
  if (format) {
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
  }
  std::string message(text);
  flatten(message);

  std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &tm);
  char head[1024];
  std::snprintf(head, sizeof head, "%s %ld %s %d %d %s %d %d %d %s %s %s %s:%d ", stamp,
                static_cast<long>(::getpid()), orEmpty(component), messageNumber, code,
                orEmpty(product), value1, value2, kind, orEmpty(library), orEmpty(messageClass),
                orEmpty(function), orEmpty(sourceFile), sourceLine);
  std::string record = std::string(head) + message + "\n";

  std::lock_guard lock(mutex);
  std::string path = qor::serverDirectory() + "server.log";
  fileio::FileError error;
  int fd = fileio::openPrivateFile(path, fileio::WriteMode::Append, error);
  if (fd < 0) return 1;
  int rc = 0;
  if (::flock(fd, LOCK_EX) != 0)
    rc = 1;
  else if (::write(fd, record.data(), record.size()) != static_cast<ssize_t>(record.size()))
    rc = 1;
  ::close(fd); // releases the flock
  return rc;
}
