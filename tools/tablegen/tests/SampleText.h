// Network text of small sample messages for the tests: the headers around a body written with
// "|" for each line end.
#pragma once

#include <string>

namespace tablegen::sampletext {

inline std::string message(const std::string& type, const std::string& body,
                           const std::string& user = "") {
  std::string text = "{1:F01SAMPBEBBAXXX0000000000}{2:I" + type + "SAMPDEFFXXXXN}";
  if (!user.empty()) text += "{3:" + user + "}";
  text += "{4:\r\n";
  std::size_t from = 0;
  for (std::size_t at = body.find('|');; at = body.find('|', from)) {
    text += body.substr(from, at == std::string::npos ? std::string::npos : at - from) + "\r\n";
    if (at == std::string::npos) break;
    from = at + 1;
  }
  return text + "-}";
}

inline std::string replaced(std::string text, const std::string& from, const std::string& to) {
  std::size_t at = text.find(from);
  return at == std::string::npos ? "<no " + from + ">" : text.replace(at, from.size(), to);
}

} // namespace tablegen::sampletext
