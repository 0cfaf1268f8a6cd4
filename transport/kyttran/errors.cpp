// Explanation of error numbers: the computed classes, the table lookup, and the chain that
// fills lines 1 to 4 of an EI_A.
#include <kyttran/areas.h>
#include <kyttran/errors.h>

#include <clocale>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <locale.h>

namespace {

constexpr std::size_t kTextSize = 80;
thread_local char t_text[kTextSize];

struct ClassTag {
  uint32_t errorClass;
  const char* tag;
};

constexpr ClassTag kProgramTags[] = {
    {3, "KYTTSO"},  {4, "KYTLUO"},  {5, "KYTIPO"},  {6, "KYTLBO"},  {11, "KYTTPI"},
    {12, "KYTTCI"}, {13, "KYTTSI"}, {14, "KYTASI"}, {20, "KYTTDS"}, {25, "KYTTDC"},
};

const char* format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
const char* format(const char* fmt, ...) {
  std::va_list args;
  va_start(args, fmt);
  std::vsnprintf(t_text, sizeof t_text, fmt, args);
  va_end(args);
  return t_text;
}

int asInt(uint32_t v) { return static_cast<int>(static_cast<int32_t>(v)); }

const kyttran::ErrorText* findRow(uint32_t errorClass, uint32_t code) {
  std::size_t count = 0;
  const kyttran::ErrorText* rows = kyttran::errorTexts(&count);
  for (std::size_t i = 0; i < count; ++i) {
    if (rows[i].errorClass == errorClass && rows[i].code == code) return &rows[i];
  }
  return nullptr;
}

bool hasTable(uint32_t errorClass) {
  std::size_t count = 0;
  const kyttran::ErrorText* rows = kyttran::errorTexts(&count);
  for (std::size_t i = 0; i < count; ++i) {
    if (rows[i].errorClass == errorClass) return true;
  }
  return false;
}

const char* cannotExplain(uint32_t errorClass, uint32_t code) {
  return format("Cannot explain error code %d of error class %d", asInt(code), asInt(errorClass));
}

// The C runtime's text for an error number, in the "C" locale whatever the process's is.
const char* systemText(uint32_t code) {
  static locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  const char* text =
      cLocale != static_cast<locale_t>(0) ? strerror_l(asInt(code), cLocale) : nullptr;
  return format("NT : %s", text != nullptr ? text : "");
}

const char* reporterText(uint32_t code, uint32_t* next) {
  for (const auto& t : kProgramTags) {
    if (t.errorClass != code) continue;
    *next = code;
    const char* lead = (code == 20 || code == 25) ? "Warning or error reported by QTX ZIR program"
                                                  : "Error reported by QTX ZIR program";
    return format("%s %s:", lead, t.tag);
  }
  return cannotExplain(KYTT_CLASS_REPORTER, code);
}

const char* systemErrorText(uint32_t code) {
  if (code < 10000) return systemText(code);
  if (const auto* row = findRow(KYTT_CLASS_SYSTEM_ERROR, code); row != nullptr) return row->text;
  return format("TCP/IP error %d", asInt(code));
}

} // namespace

extern "C" const char* kyttex(uint32_t errorClass, uint32_t code, uint32_t* nextClass) {
  uint32_t ignored = 0;
  uint32_t* next = nextClass != nullptr ? nextClass : &ignored;
  *next = 0;
  if (code == 0) return nullptr;
  switch (errorClass) {
    case 0:
      return format("Cannot interpret error code %d, unknown error class ", asInt(code));
    case KYTT_CLASS_REPORTER:
      return reporterText(code, next);
    case KYTT_CLASS_SECURITY_INDEX:
      return format("QTX ZIR application data index is %d", asInt(code));
    case KYTT_CLASS_CPIC_ERROR:
      if (code == 64) return "SNA: Unknown SNA error code";
      return systemErrorText(code);
    case KYTT_CLASS_SYSTEM_ERROR:
      return systemErrorText(code);
    case KYTT_CLASS_DE_ID:
      if (code < 256) return format("Data element identifier is X'xx%2.2X'", code);
      return format("Data element identifier is X'%4.4X'", code);
    case KYTT_CLASS_PRIMITIVE:
      if (const char* name = kyttran::primitiveName(code); name != nullptr) {
        return format("Service primitive is %s", name);
      }
      return format("Service primitive identifier %d is invalid", asInt(code));
    case KYTT_CLASS_KYTTSO_STATE:
      *next = KYTT_CLASS_PRIMITIVE;
      return format("KYTTSO state identifier is %d", asInt(code));
    case KYTT_CLASS_READ_TIMEOUT:
      *next = KYTT_CLASS_SYSTEM_ERROR;
      return format("TCP/IP read timeout of %d seconds has been used", asInt(code));
    default:
      break;
  }
  if (!hasTable(errorClass)) return format("Error class %d is unknown", asInt(errorClass));
  const auto* row = findRow(errorClass, code);
  if (row == nullptr) {
    // Every CPI-C return code is followed by its product-specific error, listed or not.
    if (errorClass == KYTT_CLASS_CPIC_RC) *next = KYTT_CLASS_CPIC_ERROR;
    return cannotExplain(errorClass, code);
  }
  *next = row->nextClass;
  return row->text;
}

extern "C" void kyttxec(EI_A* eia) {
  if (eia == nullptr || eia->error_lines[0][0] != '\0') return;
  uint32_t next = 0;
  kyttran::setErrorLine(*eia, 0, kyttex(KYTT_CLASS_REPORTER, eia->error_type, &next));
  const uint32_t numbers[] = {eia->rc, eia->rs, eia->ec};
  for (unsigned i = 0; i < 3; ++i) {
    if (numbers[i] == 0) break;
    uint32_t cls = next;
    kyttran::setErrorLine(*eia, i + 1, kyttex(cls, numbers[i], &next));
  }
}
