// Trace lines of the entry: "<time> KYTASI_xxx text" with the line breaks of each line.
#include "EntryTrace.h"

#include <cstdarg>
#include <ctime>

namespace kythost {

int traceLevelOf(char level) { return level >= '0' && level <= '9' ? level - '0' : 0; }

void traceLine(std::FILE* stream, int traceLevel, int minLevel, unsigned before, int after,
               const char* format, ...) {
  if (!stream || traceLevel < minLevel) return;
  char time[16] = {};
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  std::strftime(time, sizeof time, "%H:%M:%S", &local);
  char text[1024];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  std::fprintf(stream, "%s%s %s", before ? "\n" : "", time, text);
  for (int i = 0; i < after; ++i) std::fputc('\n', stream);
}

} // namespace kythost
