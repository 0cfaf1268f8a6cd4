/*
 * Splits control data into lines and reads numbers, sequence designations, words and field names
 * with options out of them; a malformed sequence designation comes back as none, so that callers
 * can reject it.
 */
#include "ControlDataLines.h"

#include <climits>

std::vector<HString> controlDataLines(const HString& controlData) {
  std::vector<HString> lines;
  const std::string& text = controlData.std();
  std::size_t from = 0;
  while (from < text.size()) {
    const std::size_t end = text.find("\r\n", from);
    if (end == std::string::npos) {
      lines.emplace_back(text.substr(from));
      break;
    }
    // "A", two line ends and "B" give three lines, the middle one empty, so later lines keep their
    // index.
    lines.emplace_back(text.substr(from, end - from));
    from = end + 2;
  }
  return lines;
}

int lineNumber(const HString& line) {
  const long long value = line.asLong();
  return value > INT_MAX ? INT_MAX : int(value);
}

std::optional<int> rsDesignation(const HString& line) {
  // "RS12" gives 12; "RS" alone gives none, as an empty rest is no number line.
  if (!(line.subString(1, 2) == "RS")) return std::nullopt;
  const HString number = line.subString(3);
  if (!isNumberLine(number)) return std::nullopt;
  return lineNumber(number);
}

std::vector<HString> blankWords(const HString& text) {
  std::vector<HString> words;
  const std::string& s = text.std();
  std::size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && s[i] == ' ') ++i;
    const std::size_t begin = i;
    while (i < s.size() && s[i] != ' ') ++i;
    if (begin < i) words.emplace_back(s.substr(begin, i - begin));
  }
  return words;
}

FieldWithOptions fieldWithOptions(const HString& line) {
  const std::size_t dash = line.std().find('-');
  // The first dash separates: "SW22-AB" gives the name "SW22" and the options "AB".
  if (dash == std::string::npos || dash == 0 || dash + 1 == line.length()) return {line, HString()};
  return {HString(line.std().substr(0, dash)), HString(line.std().substr(dash + 1))};
}
