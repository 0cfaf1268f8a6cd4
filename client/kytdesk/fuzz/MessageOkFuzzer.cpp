// The routing word written into related data as the host sends it: whatever the bytes, the
// result is refused, or it holds every element it had, and the marker element with the word
// is where an element starts.
#include <kytdesk/KytCMessageOk.h>

#include <halden/HException.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The first byte is the word's length, then the word, then the related data.
  if (size < 1)
    return 0;
  const std::size_t length = std::min<std::size_t>(data[0], size - 1);
  const std::string word(reinterpret_cast<const char*>(data + 1), length);
  const std::string related(reinterpret_cast<const char*>(data + 1 + length), size - 1 - length);
  std::string written;
  try {
    written = KytCMessageOk::write(HString(related), HString(word)).std();
  } catch (const HException&) {
    return 0;
  }
  if (word.find(KytCMessageOk::separator) != std::string::npos)
    __builtin_trap();
  // The first marker where an element starts is the one written.
  std::size_t at = written.find(":MOK:");
  while (at != std::string::npos && at != 0 && written[at - 1] != KytCMessageOk::separator)
    at = written.find(":MOK:", at + 1);
  const std::string marker = ":MOK:" + word + KytCMessageOk::separator;
  if (at == std::string::npos || written.compare(at, marker.size(), marker) != 0)
    __builtin_trap();
  const auto separators = [](const std::string& text) {
    return std::count(text.begin(), text.end(), KytCMessageOk::separator);
  };
  const long added = separators(written) - separators(related);
  if (added != 0 && added != 1)
    __builtin_trap();
  // What stands after the marker is what stood after the element it replaced or followed.
  const std::string after = written.substr(at + marker.size());
  if (related.size() < after.size() || related.compare(related.size() - after.size(), after.size(), after) != 0)
    __builtin_trap();
  return 0;
}
