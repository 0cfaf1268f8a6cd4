// One line of a profile file as read, and the coding of line ends inside a line.
#include <kytcore/KytAPIIniFileLine.h>

#include <string_view>

// Keeps a profile line together with the name in front of its first parenthesis, and translates
// line ends between file and memory. toFile puts these placeholders where a text holds line ends,
// so that it fits on one physical line; fromFile turns them back and supplies the final line end.
// Lines compare by name only.
const char* const KytAPIIniFileLine::CrLfPlaceholder = "<CRLF_INDICATION_PLACEHOLDER>";
const char* const KytAPIIniFileLine::LfPlaceholder = "<LF_INDICATION_PLACEHOLDER>";
const char* const KytAPIIniFileLine::CrPlaceholder = "<CR_INDICATION_PLACEHOLDER>";

KytAPIIniFileLine::KytAPIIniFileLine(const HString& line) {
  HString::Position open = line.indexOf('(');
  // Without a name in front of a parenthesis neither member is set, and no error is raised.
  // "APP(X)" gives the name "APP" and keeps the whole line as text.
  if (open < 2) return;
  name_ = line.subString(1, open - 1);
  text_ = line;
}

KytAPIIniFileLine::KytAPIIniFileLine(const KytAPIIniFileLine& other) = default;

bool KytAPIIniFileLine::operator==(const KytAPIIniFileLine& other) const {
  return name_ == other.name_;
}

bool KytAPIIniFileLine::operator<(const KytAPIIniFileLine& other) const {
  return name_ < other.name_;
}

KytAPIIniFileLine& KytAPIIniFileLine::operator=(const KytAPIIniFileLine& other) {
  name_ = other.name_;
  text_ = other.text_;
  return *this;
}

KytAPIIniFileLine::~KytAPIIniFileLine() = default;

HString KytAPIIniFileLine::encodeLineEnds(const HString& text) {
  std::string out;
  std::string_view in = text.view();
  out.reserve(in.size());
  for (std::size_t i = 0; i < in.size(); ++i) {
    char c = in[i];
    // The pair has to be tested before the single characters, or "\r\n" would come out as two
    // placeholders; the extra step skips its "\n".
    if (c == '\r' && i + 1 < in.size() && in[i + 1] == '\n') {
      out += CrLfPlaceholder;
      ++i;
    } else if (c == '\r') {
      out += CrPlaceholder;
    } else if (c == '\n') {
      out += LfPlaceholder;
    } else {
      out += c;
    }
  }
  return HString(std::move(out));
}

HString KytAPIIniFileLine::decodeLineEnds(const HString& text) {
  struct Code {
    std::string_view placeholder;
    std::string_view bytes;
  };
  static const Code codes[] = {
      {CrLfPlaceholder, "\r\n"}, {LfPlaceholder, "\n"}, {CrPlaceholder, "\r"}};
  std::string out;
  std::string_view in = text.view();
  out.reserve(in.size());
  std::size_t i = 0;
  while (i < in.size()) {
    std::size_t next = in.find('<', i);
    if (next == std::string_view::npos) next = in.size();
    out.append(in.substr(i, next - i));
    i = next;
    if (i == in.size()) break;
    const Code* match = nullptr;
    // No placeholder is the beginning of another, so at most one matches and the order of the
    // table does not matter.
    for (const Code& code : codes)
      if (in.substr(i).starts_with(code.placeholder)) match = &code;
    // Any other "<" is ordinary text. Moving on by one character still finds a placeholder that
    // starts right behind it.
    if (!match) {
      out += '<';
      ++i;
      continue;
    }
    out.append(match->bytes);
    i += match->placeholder.size();
  }
  return HString(std::move(out));
}

HString KytAPIIniFileLine::fromFile(const HString& raw) {
  HString text = decodeLineEnds(raw);
  // A text that already ends in "\n" alone gets another one, so "A" becomes "A\n" and "A" with the
  // LF placeholder becomes "A\n\n".
  if (!text.endsWith("\r\n")) text += '\n';
  return text;
}

HString KytAPIIniFileLine::toFile(const HString& text) {
  // Takes off the one "\n" that fromFile adds: "A\n" is written as "A". A final "\r\n" is kept as
  // a placeholder, since fromFile adds nothing behind it.
  if (text.endsWith("\n") && !text.endsWith("\r\n"))
    return encodeLineEnds(text.subString(1, text.length() - 1));
  return encodeLineEnds(text);
}

const HString& key(const KytAPIIniFileLine& element) { return element.name(); }
