// The trace file of a connection: its name with the first free number, the lines written at
// connect (process start, environment, connection parameters) and the code names they use.
#include "de_internal.h"

#include <kyttran/areas.h>
#include <kyttran/trace.h>

#include <fileio/SafeFile.h>

#include <sys/stat.h>

#include <cerrno>

#include <cstdlib>
#include <ctime>
#include <string>

namespace {

constexpr int kMaxTraceNumber = 999;
constexpr const char* kLastTraceSuffix = ".999";
constexpr std::size_t kTraceNameChars = 8;

struct CodeName {
  char code;
  const char* name;
};

constexpr CodeName kLocalSysTypes[] = {
    {'A', "Dask"}, {'2', "Po/mo"}, {'4', "Lindo"}, {'W', "Orvi"}, {'N', "Ulve"}};
constexpr CodeName kServerSysTypes[] = {
    {'A', "Dask"}, {'2', "Po/mo"}, {'C', "Trask/Velda"}, {'I', "Trask/Fenn"}, {'V', "Kesh/Velda"}};
constexpr CodeName kConnectionTypes[] = {
    {KYTT_CONN_LOCAL, "LOCAL"}, {KYTT_CONN_SNA, "SNA"}, {KYTT_CONN_TCPIP, "TCP/IP"}};

template <std::size_t N>
const char* lookup(const CodeName (&table)[N], char code, const char* otherwise) {
  for (const auto& row : table) {
    if (row.code == code) return row.name;
  }
  return otherwise;
}

bool exists(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0;
}

template <unsigned N>
std::string text(const char (&field)[N]) {
  return std::string(field, kyttran::fieldLength(field));
}

std::string text(const char* p) { return p != nullptr ? std::string(p) : std::string(); }

bool setAboveBlank(const char* p) { return p != nullptr && static_cast<unsigned char>(*p) > ' '; }

struct EnvLine {
  const char* name;
  const char* format;
};

constexpr EnvLine kEnvLines[] = {
    {"PATH", "%-10s Env var PATH         is %s\n"},
    {"DPATH", "%-10s Env var DPATH        is %s\n"},
    {"ZANTO2", "%-10s Env var ZANTO2       is %s\n"},
    {"KYT_DIR", nullptr},
    {"KYTT_TRC_DIR", nullptr},
    {"KYTT_TRC_LVL", nullptr},
};

void environmentLines(std::FILE* f, const char* tag) {
  if (f == nullptr) return;
  if (tag == nullptr) tag = "";
  for (const auto& line : kEnvLines) {
    const char* value = std::getenv(line.name);
    if (value == nullptr) continue;
    if (line.format != nullptr) {
      kyttfprintf(f, line.format, tag, value);
    } else {
      kyttfprintf(f, "%-10s Env var %-12s is %s\n", tag, line.name, value);
    }
  }
}

} // namespace

extern "C" void kyttgev(const char* tag) { environmentLines(kyttran::detail::deTraceFile(), tag); }

namespace kyttran {

const char* localSysTypeName(char code) { return lookup(kLocalSysTypes, code, "not specified"); }
const char* serverSysTypeName(char code) { return lookup(kServerSysTypes, code, "unknown"); }
const char* connectionTypeName(char code) {
  return lookup(kConnectionTypes, code, "not specified");
}

std::string traceFilePath(const char* traceDir, const char* informalName) {
  std::string dir = traceDir != nullptr && *traceDir != '\0' ? traceDir : ".";
  for (char& c : dir) {
    if (c == '\\') c = '/';
  }
  if (dir.back() != '/') dir += '/';
  std::string name;
  for (std::size_t i = 0; informalName != nullptr && i < kTraceNameChars && informalName[i] != '\0';
       ++i) {
    char c = informalName[i];
    // The name stays one file inside the directory.
    name += (c == '/' || c == '\\') ? '_' : c;
  }
  if (name.empty()) name = "kyttso";
  std::string base = dir + name;
  char suffix[8];
  for (int n = 0; n <= kMaxTraceNumber; ++n) {
    std::snprintf(suffix, sizeof suffix, ".%03d", n);
    if (!exists(base + suffix)) return base + suffix;
  }
  std::snprintf(suffix, sizeof suffix, ".%03d", kMaxTraceNumber);
  return base + suffix;
}

FILE* openTraceFile(const char* traceDir, const char* informalName, std::string* path) {
  // A free number is taken as a new file, so that nothing placed there in the meantime is
  // written through; only the last number is reused, and only as this user's own plain file.
  for (int attempt = 0; attempt < 3; ++attempt) {
    std::string p = traceFilePath(traceDir, informalName);
    if (path != nullptr) *path = p;
    bool reuse = p.size() > 4 && p.compare(p.size() - 4, 4, kLastTraceSuffix) == 0;
    fileio::FileError error;
    FILE* f = fileio::openPrivateStream(
        p, reuse ? fileio::WriteMode::Truncate : fileio::WriteMode::CreateNew, error);
    if (f != nullptr || reuse || error.code != EEXIST) return f;
  }
  return nullptr;
}

std::string localDateTime() {
  static const char* const kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  if (now == static_cast<std::time_t>(-1) || localtime_r(&now, &tm) == nullptr) return {};
  char buf[64];
  std::snprintf(buf, sizeof buf, "%s %s %2d %02d:%02d:%02d %d", kDays[tm.tm_wday % 7],
                kMonths[tm.tm_mon % 12], tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec,
                tm.tm_year + 1900);
  return buf;
}

void traceProcessStart(FILE* f, const SPPA& sppa) {
  if (f == nullptr) return;
  const char* tag = "KYTTSO    ";
  kyttfprintf(f, "%s Zanto Family Client process start on %s\n", tag, localDateTime().c_str());
  if (sppa.trace_level == KYTT_TRACE_DATA) {
    kyttfprintf(f, "\n");
    environmentLines(f, "KYTTSO");
  } else {
    kyttfprintf(f, "%s Environment parameter trace suppressed by trace level %c\n", tag,
                sppa.trace_level);
  }
  traceConnectParameters(f, sppa);
}

void traceConnectParameters(FILE* f, const SPPA& s) {
  if (f == nullptr) return;
  const char* tag = "KYTTSO_pcr";
  kyttfprintf(f, "\n");
  kyttfprintf(f, "%s Local client address is %s at %s\n", tag, text(s.local_appl_name).c_str(),
              text(s.local_node_name).c_str());
  kyttfprintf(f, "%s Local system type    is %s\n", tag, localSysTypeName(s.local_sys_type));
  kyttfprintf(f, "%s Processing trace lvl is %c\n", tag, s.trace_level);
  kyttfprintf(f, "\n");
  kyttfprintf(f, "%s Server appl nickname is %s\n", tag, text(s.informal_name).c_str());
  kyttfprintf(f, "%s Server address       is %s at %s\n", tag, text(s.server_appl_name).c_str(),
              text(s.server_node_name).c_str());
  kyttfprintf(f, "%s Msg processing table is %s\n", tag, text(s.msg_proc_table).c_str());
  kyttfprintf(f, "%s Server system type   is %s\n", tag, serverSysTypeName(s.server_sys_type));
  kyttfprintf(f, "%s Appl data security   is Encryption %c  Authentication %c\n", tag, s.encryption,
              s.authentication);
  if (setAboveBlank(s.sec_key_modifier)) {
    kyttfprintf(f, "%s AD sec key modifier  is %s\n", tag, text(s.sec_key_modifier).c_str());
  }
  kyttfprintf(f, "\n");
  kyttfprintf(f, "%s Preferred conn type  is %s,  CP timeout is %d seconds\n", tag,
              connectionTypeName(s.connection_type), s.cp_timeout);
  if (setAboveBlank(s.symb_destination)) {
    kyttfprintf(f, "%s SNA APPC info        is TP '%s' at '%s'\n", tag,
                text(s.partner_tp_name).c_str(), text(s.symb_destination).c_str());
  }
  if (setAboveBlank(s.partner_host)) {
    kyttfprintf(f, "%s TCP/IP   info        is Port '%d' at '%s'\n", tag, s.port_number,
                text(s.partner_host).c_str());
  }
}

} // namespace kyttran
