// Date and time texts through localtime_r and strftime_l with a "C" locale object.
#include <halden/HDateTime.h>

#include <clocale>
#include <locale.h>

namespace HDateTime {

HString formatLocal(const char* format, std::time_t moment) {
  // Created once and kept for the life of the process. Month and day names thus do not depend on
  // the locale the program has set.
  static locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  // 0 stands for now, so the first second of 1970 cannot be formatted.
  if (moment == 0) moment = std::time(nullptr);
  struct tm local;
  if (!localtime_r(&moment, &local)) return HString();
  char buffer[256];
  // A text that does not fit into the 256 bytes with its final null gives length 0.
  std::size_t length = cLocale ? strftime_l(buffer, sizeof buffer, format, &local, cLocale)
                               : strftime(buffer, sizeof buffer, format, &local);
  return HString(buffer, length);
}

HString localDate(std::time_t moment) { return formatLocal("%m/%d/%Y", moment); }
HString localTime(std::time_t moment) { return formatLocal("%H:%M:%S", moment); }
HString localDateTime(std::time_t moment) { return formatLocal("%c", moment); }

} // namespace HDateTime
