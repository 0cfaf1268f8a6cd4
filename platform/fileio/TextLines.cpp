// Line and escape helpers shared by the line-file readers.
#include <fileio/TextLines.h>

#include <istream>

namespace fileio {

bool nextLine(std::string_view& content, std::string_view& line) {
  if (content.empty()) return false;
  // Without an LF the rest of the content is the line. A final LF starts no further line: "a\n"
  // gives just "a".
  std::size_t end = content.find('\n');
  // The line is a view into the caller's text, which must outlive it.
  line = content.substr(0, end);
  content.remove_prefix(end == std::string_view::npos ? content.size() : end + 1);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return true;
}

bool readLine(std::istream& in, std::string& line) {
  if (!std::getline(in, line)) return false;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return true;
}

std::string escape(std::string_view text, Escapes set) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c == '\\')
      out += "\\\\";
    else if (c == '\n')
      out += "\\n";
    else if (c == '\t')
      out += "\\t";
    else if (c == '\r' && set == Escapes::TextAndCarriageReturn)
      out += "\\r";
    else
      out += c;
  }
  return out;
}

std::string unescape(std::string_view text, Escapes set) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    // A backslash at the very end has nothing to escape and is copied like any other character.
    if (c != '\\' || i + 1 == text.size()) {
      out += c;
      continue;
    }
    // Takes both characters of the pair at once, so an escaped backslash followed by n reads as a
    // backslash and an n, not as a line end.
    char next = text[++i];
    if (next == 'n')
      out += '\n';
    else if (next == 't')
      out += '\t';
    else if (next == '\\')
      out += '\\';
    else if (next == 'r' && set == Escapes::TextAndCarriageReturn)
      out += '\r';
    else {
      // Both characters are kept, so a text such as C:\x comes through unchanged.
      out += '\\';
      out += next;
    }
  }
  return out;
}

} // namespace fileio
