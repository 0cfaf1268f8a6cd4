// Profile lines from a file: whatever the bytes, reading a line fails only with the profile's
// own errors, and an application that reads is written back as one line that reads the same.
#include <kytcore/KytAPIException.h>
#include <kytcore/KytAPIIniFileAppl.h>
#include <kytcore/KytAPIIniFileLine.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

bool sameKeys(const KytAPIIniFileKeys& a, const KytAPIIniFileKeys& b) {
  if (a.numberOfElements() != b.numberOfElements()) return false;
  for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j)
    if (i->name() != j->name() || i->value() != j->value()) return false;
  return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // One line as the reader hands it over: without its line end.
  std::string raw(reinterpret_cast<const char*>(data), size);
  if (raw.find('\n') != std::string::npos) raw.resize(raw.find('\n'));
  HString text = KytAPIIniFileLine::fromFile(HString(raw));
  KytAPIIniFileLine line(text);

  KytAPIIniFileAppl appl("", KytAPIIniFileKeys());
  try {
    appl.extract(text);
  } catch (const KytAPIMessageDataError&) {
    return 0;
  } catch (const KytAPIParseError&) {
    return 0;
  }
  if (appl.name() != line.name()) std::abort();

  HString written = KytAPIIniFileLine::encodeLineEnds(appl.dump());
  if (written.indexOfAnyOf("\r\n") != 0) std::abort();
  KytAPIIniFileAppl back("", KytAPIIniFileKeys());
  back.extract(KytAPIIniFileLine::fromFile(written));
  if (back.name() != appl.name() || !sameKeys(back.keys(), appl.keys())) std::abort();
  return 0;
}
