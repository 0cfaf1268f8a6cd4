/*
 * Cuts the text in one forward pass; "1\r\n\r\n5" gives three lines: 1, an empty one and 5.
 */
#include "ControlDataLines.h"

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
    lines.emplace_back(text.substr(from, end - from));
    // Steps over both characters; after a final line end this reaches the size and the loop stops.
    from = end + 2;
  }
  return lines;
}
