// Transport trace lines and dumps: the time prefix, the 60-column dump lines, PDU and
// application data dumps with the sign-on data and the connect password hidden, and the
// environment lines.
#include "de_internal.h"

#include <kyttran/areas.h>
#include <kyttran/de.h>
#include <kyttran/trace.h>

#include <arpa/inet.h>

#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

namespace {

constexpr std::size_t kDumpBytesPerLine = 16;

// "HH:MM:SS " of the local time, or nothing when the clock cannot be read.
std::string timePrefix() {
  std::time_t now = std::time(nullptr);
  if (now == static_cast<std::time_t>(-1)) return {};
  std::tm tm{};
  if (localtime_r(&now, &tm) == nullptr) return {};
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d:%02d:%02d ", tm.tm_hour % 100, tm.tm_min % 100,
                tm.tm_sec % 100);
  return buf;
}

void writeFormatted(std::FILE* stream, const char* format, std::va_list args) {
  std::va_list copy;
  va_copy(copy, args);
  char small[512];
  int n = std::vsnprintf(small, sizeof small, format, copy);
  va_end(copy);
  if (n < 0) return;
  std::string text;
  if (static_cast<std::size_t>(n) < sizeof small) {
    text.assign(small, static_cast<std::size_t>(n));
  } else {
    text.resize(static_cast<std::size_t>(n) + 1);
    std::vsnprintf(text.data(), text.size(), format, args);
    text.resize(static_cast<std::size_t>(n));
  }
  // An empty line is a bare line end, without time.
  if (text != "\n" && !text.empty()) std::fputs(timePrefix().c_str(), stream);
  std::fwrite(text.data(), 1, text.size(), stream);
}

// Replaces the password content of a CR-PDU copy by stars. The copy may be in host or network
// order or partly converted, so both readings of each header are tried.
void maskPassword(uint8_t* de, std::size_t extent, int level) {
  using kyttran::detail::get16;
  std::size_t offset = level == 0 ? 0 : KYTT_DE_HEADER_SIZE;
  if (level == 0) {
    // The envelope itself: look into its content.
    maskPassword(de, extent, 1);
    return;
  }
  while (offset + KYTT_DE_HEADER_SIZE <= extent) {
    uint8_t* e = de + offset;
    uint16_t llHost = get16(e);
    uint16_t idHost = get16(e + 2);
    uint16_t llNet = ntohs(llHost);
    uint16_t idNet = ntohs(idHost);
    bool host = llHost >= KYTT_DE_HEADER_SIZE && offset + llHost <= extent;
    bool net = llNet >= KYTT_DE_HEADER_SIZE && offset + llNet <= extent;
    uint16_t ll = host ? llHost : llNet;
    if (!host && !net) return;
    if ((host && idHost == KYTT_DE_PASSWORD) || (net && idNet == KYTT_DE_PASSWORD)) {
      uint16_t pll = (host && idHost == KYTT_DE_PASSWORD) ? llHost : llNet;
      std::memset(e + KYTT_DE_HEADER_SIZE, '*', pll - KYTT_DE_HEADER_SIZE);
    } else if (level < KYTT_DE_MAX_LEVELS && ((host && idHost == KYTT_DE_CONV_SECURITY) ||
                                              (net && idNet == KYTT_DE_CONV_SECURITY))) {
      uint16_t sll = (host && idHost == KYTT_DE_CONV_SECURITY) ? llHost : llNet;
      maskPassword(e, sll, level + 1);
      ll = sll;
    }
    offset += ll;
  }
}

bool isCrPdu(const void* de) {
  uint16_t id = kyttgid(de);
  return id == KYTT_DE_CR_PDU || ntohs(id) == KYTT_DE_CR_PDU;
}

char upperC(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

} // namespace

extern "C" void kyttfprintf(FILE* stream, const char* format, ...) {
  if (stream == nullptr || format == nullptr) return;
  std::va_list args;
  va_start(args, format);
  writeFormatted(stream, format, args);
  va_end(args);
}

extern "C" KYTTFILE* kyttfopen(const char* name, const char* mode) {
  if (name == nullptr || mode == nullptr) return nullptr;
  std::FILE* f = std::fopen(name, mode);
  if (f == nullptr) return nullptr;
  auto* file = new KYTTFILE;
  file->stream = f;
  return file;
}

extern "C" void kyttfprintf2(KYTTFILE* file, const char* format, ...) {
  if (file == nullptr || file->stream == nullptr || format == nullptr) return;
  std::va_list args;
  va_start(args, format);
  writeFormatted(file->stream, format, args);
  va_end(args);
}

extern "C" int kyttfflush(KYTTFILE* file) {
  if (file == nullptr || file->stream == nullptr) return 0;
  return std::fflush(file->stream);
}

extern "C" int kyttfclose(KYTTFILE* file) {
  if (file == nullptr) return 0;
  int rc = file->stream != nullptr ? std::fclose(file->stream) : 0;
  delete file;
  return rc;
}

extern "C" void kyttfxc(char* line, const void* data, size_t length) {
  static const char kHex[] = "0123456789ABCDEF";
  if (line == nullptr) return;
  std::memset(line, ' ', KYTT_DUMP_LINE_SIZE);
  line[KYTT_DUMP_LINE_SIZE] = '\0';
  line[40] = '*';
  line[59] = '*';
  if (length > kDumpBytesPerLine) length = kDumpBytesPerLine;
  const auto* bytes = static_cast<const uint8_t*>(data);
  for (std::size_t i = 0; i < length; ++i) {
    std::size_t col = (i / 4) * 10 + (i % 4) * 2;
    line[col] = kHex[bytes[i] >> 4];
    line[col + 1] = kHex[bytes[i] & 0x0F];
    line[42 + i] = bytes[i] < 32 ? '.' : static_cast<char>(bytes[i]);
  }
}

extern "C" void kytttd(FILE* stream, const void* data, size_t length, const char* tag) {
  if (stream == nullptr) return;
  if (tag == nullptr) tag = "";
  const auto* bytes = static_cast<const uint8_t*>(data);
  if (bytes == nullptr) length = 0;
  char line[KYTT_DUMP_LINE_SIZE + 1];
  std::size_t offset = 0;
  do {
    std::size_t n = length - offset < kDumpBytesPerLine ? length - offset : kDumpBytesPerLine;
    kyttfxc(line, bytes + offset, n);
    std::fputc('\n', stream);
    kyttfprintf(stream, "%s %6.6X  %s", tag, static_cast<unsigned>(offset), line);
    offset += n;
  } while (offset < length);
  std::fputc('\n', stream);
}

extern "C" void kytttpe(const void* de, SPPA* sppa, const char* tag) {
  std::FILE* f = kyttran::detail::deTraceFile();
  if (f == nullptr || de == nullptr || sppa == nullptr || sppa->trace_level <= KYTT_TRACE_SERVICE) {
    return;
  }
  if (tag == nullptr) tag = "";
  std::size_t n = kyttgll(de);
  if (n > KYTT_DUMP_LIMIT) n = KYTT_DUMP_LIMIT;
  uint8_t copy[KYTT_DUMP_LIMIT];
  std::memcpy(copy, de, n);
  if (n >= KYTT_DE_HEADER_SIZE && isCrPdu(copy)) maskPassword(copy, n, 0);
  std::fputc('\n', f);
  kyttfprintf(f, "%s PDU segment data begin --------------------------------------------*", tag);
  kytttd(f, copy, n, tag);
  std::fputc('\n', f);
  kyttfprintf(f, "%s PDU segment data end ----------------------------------------------*\n", tag);
}

extern "C" void kytttad(DBD* dbd, SPPA* sppa, const char* tag) {
  std::FILE* f = kyttran::detail::deTraceFile();
  if (f == nullptr || dbd == nullptr || dbd->data == nullptr || dbd->data_length == 0 ||
      sppa == nullptr || sppa->trace_level <= KYTT_TRACE_PDU) {
    return;
  }
  if (tag == nullptr) tag = "";
  std::size_t n = dbd->data_length < KYTT_DUMP_LIMIT ? dbd->data_length : KYTT_DUMP_LIMIT;
  char copy[KYTT_DUMP_LIMIT + 1];
  std::memcpy(copy, dbd->data, n);
  copy[n] = '\0';
  kyttran::maskSignOn(copy, n);
  std::fputc('\n', f);
  kyttfprintf(f, "%s Application data begin --------------------------------------------*", tag);
  kytttd(f, copy, n, tag);
  kyttfprintf(f, "%s Application data end ----------------------------------------------*\n", tag);
}

extern "C" void kytthpw(char* text) {
  if (text == nullptr) return;
  kyttran::maskSignOn(text, std::strlen(text));
}

namespace kyttran {

void maskSignOn(char* text, size_t length) {
  static const char kSignOn[] = "SIGNON";
  constexpr std::size_t kLen = sizeof kSignOn - 1;
  if (text == nullptr) return;
  std::size_t start = 0;
  while (start < length && std::strchr("() \"", text[start]) != nullptr && text[start] != '\0') {
    ++start;
  }
  // Matched without regard to case, so that no spelling of the verb carries a password out.
  for (std::size_t i = start; i + kLen <= length; ++i) {
    std::size_t k = 0;
    while (k < kLen && upperC(text[i + k]) == kSignOn[k]) ++k;
    if (k < kLen) continue;
    for (std::size_t j = i + kLen + 1; j < length; ++j) text[j] = '*';
    return;
  }
}

} // namespace kyttran
