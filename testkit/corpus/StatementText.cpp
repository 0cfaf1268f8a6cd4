// Statement text as bank export files deliver it: bank header lines before a statement, "-" or
// blank lines between statements, LF or CR LF line ends.
#include "StatementText.h"

namespace testkit::corpus {

namespace {

bool isBlank(std::string_view line) {
  return line.find_first_not_of(" \t") == std::string_view::npos;
}

// "-" and "-  " end a statement; " -", "--" and "-}" do not. An empty line gives npos, which is
// not 0, so line[0] is not read.
bool isEndLine(std::string_view line) {
  std::size_t last = line.find_last_not_of(" \t");
  return last == 0 && line[0] == '-';
}

bool hasTag(const std::vector<std::string_view>& lines, std::string_view tag) {
  for (std::string_view l : lines)
    if (l.substr(0, tag.size()) == tag) return true;
  return false;
}

// 940 by its opening and closing balance, 942 by its floor limit and date; "" for neither.
std::string statementType(const std::vector<std::string_view>& lines) {
  // Both balances are needed: a statement with an opening but no closing one is no 940 and, unless
  // it has both 942 tags, ends as a fragment.
  if ((hasTag(lines, ":60F:") || hasTag(lines, ":60M:")) &&
      (hasTag(lines, ":62F:") || hasTag(lines, ":62M:")))
    return "940";
  if (hasTag(lines, ":34F:") && hasTag(lines, ":13D:")) return "942";
  return "";
}

// Turns the collected lines into one message and empties the list for the next. Blank lines at the
// end are dropped, those in between are kept, and an empty list adds nothing, so it can be called
// at every boundary.
void addStatement(std::vector<std::string_view>& lines, CorpusFile& file) {
  while (!lines.empty() && isBlank(lines.back())) lines.pop_back();
  if (lines.empty()) return;
  std::string text;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i) text += "\r\n";
    text += lines[i];
  }
  CorpusMessage m;
  m.type = statementType(lines);
  if (m.type.empty()) {
    m.fragment = true;
    m.text = std::move(text);
  } else {
    m.wrapped = true;
    m.text = wrapStatement(text, m.type);
  }
  file.messages.push_back(std::move(m));
  lines.clear();
}

} // namespace

void splitStatementText(std::string_view text, CorpusFile& file) {
  std::vector<std::string_view> statement;
  bool inside = false;
  for (std::size_t at = 0; at < text.size();) {
    std::size_t lf = text.find('\n', at);
    std::size_t next = lf == std::string_view::npos ? text.size() : lf + 1;
    std::string_view line = text.substr(at, next - at);
    // LF goes before CR, so "ABC" is left whether the line ended in LF or in CR LF.
    if (!line.empty() && line.back() == '\n') line.remove_suffix(1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    at = next;
    if (line.substr(0, 4) == ":20:") {
      addStatement(statement, file);
      inside = true;
      statement.push_back(line);
    } else if (isEndLine(line)) {
      addStatement(statement, file);
      inside = false;
    } else if (inside) {
      statement.push_back(line);
    } else if (!isBlank(line)) {
      // Blank lines and "-" lines outside a statement are not counted.
      ++file.droppedLines;
    }
  }
  // The last statement may end with the text itself, without a "-" line.
  addStatement(statement, file);
}

std::string wrappingApplicationHeader(std::string_view type) {
  return "{2:I" + std::string(type) + "KYTSBEBBXXXXN}";
}

std::string wrapStatement(std::string_view statement, std::string_view type) {
  std::string text(wrappingBasicHeader);
  text += wrappingApplicationHeader(type);
  text += "{4:\r\n";
  text += statement;
  text += "\r\n-}";
  return text;
}

std::vector<std::pair<std::string, std::string>> textBlockFields(std::string_view text) {
  std::vector<std::pair<std::string, std::string>> fields;
  std::size_t body = text.find("{4:\r\n");
  if (body == std::string_view::npos) return fields;
  // The search starts at "{4:", so the CR LF that ends this opening also serves as the one before
  // the first field.
  for (std::size_t at = text.find("\r\n:", body); at != std::string_view::npos;
       at = text.find("\r\n:", at + 2)) {
    std::size_t colon = text.find(':', at + 3);
    // A tag has one to three characters: ":50K:" passes, "::" and ":ABCD:" are skipped.
    if (colon == std::string_view::npos || colon == at + 3 || colon - at - 3 > 3) continue;
    std::size_t end = text.find("\r\n", colon);
    if (end == std::string_view::npos) end = text.size();
    fields.emplace_back(text.substr(at + 3, colon - at - 3),
                        text.substr(colon + 1, end - colon - 1));
  }
  return fields;
}

std::vector<std::string> fieldFirstLines(std::string_view text, std::string_view tag) {
  std::vector<std::string> lines;
  // The tag has to match with its letter: "50" does not find a field "50K".
  for (auto& [t, line] : textBlockFields(text))
    if (t == tag) lines.push_back(std::move(line));
  return lines;
}

} // namespace testkit::corpus
