// Splitting a corpus file into messages: DOS-PCC SOH ... ETX frames, RJE "$" separators, header
// blocks written one after the other (an acknowledgement before its message is a message of its
// own), and bare statement text.
#include <testkit/CorpusMessages.h>

#include "StatementText.h"

#include <cctype>

namespace testkit::corpus {

namespace {

constexpr char soh = '\x01';
constexpr char etx = '\x03';
constexpr std::size_t npos = std::string_view::npos;

bool isBlank(std::string_view text) {
  for (char c : text)
    if (c != ' ' && c != '\r' && c != '\n' && c != '\t') return false;
  return true;
}

// "{" followed by a block id of one to three letters or digits and ":".
bool isBlockStart(std::string_view text, std::size_t at) {
  if (at >= text.size() || text[at] != '{') return false;
  std::size_t i = at + 1;
  while (i < text.size() && i - at <= 3 && std::isalnum(static_cast<unsigned char>(text[i]))) ++i;
  return i > at + 1 && i < text.size() && text[i] == ':';
}

// One past the "}" that closes the block opening at `at`; npos when it never closes. A text block
// ends at "-}" on a line of its own, whatever braces it holds; the others nest.
std::size_t blockEnd(std::string_view text, std::size_t at) {
  bool textBlock = text.compare(at, 3, "{4:") == 0 && at + 3 < text.size() && text[at + 3] != '{';
  if (textBlock) {
    std::size_t end = text.find("\n-}", at);
    return end == npos ? npos : end + 3;
  }
  int depth = 0;
  for (std::size_t i = at; i < text.size(); ++i) {
    if (text[i] == '{') ++depth;
    if (text[i] == '}' && --depth == 0) return i + 1;
  }
  return npos;
}

void typeFromHeaders(CorpusMessage& m) {
  m.service = m.text.compare(0, 6, "{1:F21") == 0;
  if (m.service) m.type = std::string(acknowledgementType);
  std::size_t app = m.text.find("{2:");
  if (app != npos && app + 7 <= m.text.size()) {
    std::string type = m.text.substr(app + 4, 3);
    bool digits = true;
    for (char c : type) digits = digits && c >= '0' && c <= '9';
    if (digits) m.type = type;
  }
  // A user message without its text block is not whole.
  if (!m.service && m.text.find("{4:") == npos) m.fragment = true;
}

void splitBlocks(std::string_view segment, CorpusFile& file) {
  std::size_t at = segment.find("{1:");
  if (at == npos) {
    if (!isBlank(segment)) ++file.droppedLines;
    return;
  }
  if (!isBlank(segment.substr(0, at))) ++file.droppedLines;
  while (at != npos) {
    CorpusMessage m;
    std::size_t end = at;
    for (bool first = true; isBlockStart(segment, end) && (first || segment.compare(end, 3, "{1:"));
         first = false) {
      std::size_t e = blockEnd(segment, end);
      if (e == npos) {
        m.fragment = true;
        end = segment.size();
        break;
      }
      end = e;
    }
    m.text = networkLineEnds(segment.substr(at, end - at));
    std::size_t next = segment.find("{1:", end);
    m.trailing = std::string(segment.substr(end, (next == npos ? segment.size() : next) - end));
    typeFromHeaders(m);
    file.messages.push_back(std::move(m));
    at = next;
  }
}

void splitSegment(std::string_view segment, CorpusFile& file) {
  if (segment.find("{1:") != npos)
    splitBlocks(segment, file);
  else
    splitStatementText(segment, file);
}

// RJE: a "$" at the start of a line or straight after a block's "}".
std::vector<std::string_view> rjeSegments(std::string_view text) {
  std::vector<std::string_view> segments;
  std::size_t from = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '$') continue;
    if (i > 0 && text[i - 1] != '\n' && text[i - 1] != '}') continue;
    segments.push_back(text.substr(from, i - from));
    from = i + 1;
  }
  segments.push_back(text.substr(from));
  return segments;
}

// DOS-PCC: what stands between each SOH and its ETX; the padding after an ETX is dropped.
void splitDosPcc(std::string_view text, CorpusFile& file) {
  std::size_t at = text.find(soh);
  if (!isBlank(text.substr(0, at))) ++file.droppedLines;
  while (at != npos) {
    std::size_t end = text.find(etx, at + 1);
    std::size_t next = text.find(soh, at + 1);
    if (end == npos || (next != npos && next < end)) end = next == npos ? text.size() : next;
    splitSegment(text.substr(at + 1, end - at - 1), file);
    if (end < text.size() && text[end] == etx) {
      std::string_view padding =
          text.substr(end + 1, (next == npos ? text.size() : next) - end - 1);
      if (!isBlank(padding)) ++file.droppedLines;
    }
    at = next;
  }
}

} // namespace

const char* framingName(Framing framing) {
  switch (framing) {
    case Framing::blocks:
      return "FIN blocks";
    case Framing::rje:
      return "RJE";
    case Framing::dosPcc:
      return "DOS-PCC";
    case Framing::statementText:
      return "statement text";
    case Framing::none:
      break;
  }
  return "none";
}

std::string networkLineEnds(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 16);
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) out += '\r';
    out += text[i];
  }
  return out;
}

CorpusFile loadCorpusText(std::string_view bytes) {
  CorpusFile file;
  if (bytes.find(soh) != npos) {
    file.framing = Framing::dosPcc;
    splitDosPcc(bytes, file);
    return file;
  }
  if (bytes.find("{1:") != npos) {
    std::vector<std::string_view> segments = rjeSegments(bytes);
    file.framing = segments.size() > 1 ? Framing::rje : Framing::blocks;
    for (std::string_view s : segments) splitBlocks(s, file);
    return file;
  }
  splitStatementText(bytes, file);
  if (!file.messages.empty()) file.framing = Framing::statementText;
  return file;
}

} // namespace testkit::corpus
