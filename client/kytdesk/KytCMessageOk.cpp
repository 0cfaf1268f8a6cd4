#include <kytdesk/KytCMessageOk.h>

#include <halden/HException.h>
#include <kytcore/KytAPIMessageText.h>

#include <string>
#include <string_view>

namespace {

constexpr std::string_view markerTag = ":MOK:";
constexpr std::string_view messageIdTag = ":MID:";

[[noreturn]] void refuse() {
  throw HException(KytAPIMessageText(KytCMessageOk::refusedText, "kytcmsg.dll").text().c_str(), 0,
                   HException::unrecoverable);
}

// The offset of the first element that starts with the tag, or npos.
std::size_t elementWithTag(const std::string& data, std::string_view tag) {
  for (std::size_t start = 0; start < data.size();) {
    if (data.compare(start, tag.size(), tag) == 0)
      return start;
    const std::size_t end = data.find(KytCMessageOk::separator, start);
    if (end == std::string::npos)
      break;
    start = end + 1;
  }
  return std::string::npos;
}

} // namespace

HString KytCMessageOk::write(const HString& relatedData, const HString& word) {
  const std::string data = relatedData.std();
  const std::string value = word.std();
  if (value.find(separator) != std::string::npos)
    refuse();
  if (const std::size_t marker = elementWithTag(data, markerTag); marker != std::string::npos) {
    const std::size_t end = data.find(separator, marker);
    if (end == std::string::npos)
      refuse();
    return HString(data.substr(0, marker + markerTag.size()) + value + data.substr(end));
  }
  const std::size_t id = elementWithTag(data, messageIdTag);
  if (id == std::string::npos)
    refuse();
  const std::size_t end = data.find(separator, id);
  if (end == std::string::npos)
    refuse();
  return HString(data.substr(0, end + 1) + std::string(markerTag) + value + separator + data.substr(end + 1));
}
