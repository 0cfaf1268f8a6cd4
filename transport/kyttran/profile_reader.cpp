// The transport profile's line reader: lines up to the line feed, split into a first word, a
// second word and the rest, and the value words that both services read.
#include "profile_internal.h"

#include <kyttran/profile.h>

#include <cstring>

namespace kyttran {

namespace {

// Characters kept of a line beyond the limit: enough to know that it is too long.
constexpr std::size_t kLineKeep = kProfileLineMax + 2;

bool isBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

std::string_view nextWord(std::string_view& text) {
  std::size_t i = 0;
  while (i < text.size() && isBlank(text[i])) ++i;
  std::size_t start = i;
  while (i < text.size() && !isBlank(text[i])) ++i;
  std::string_view word = text.substr(start, i - start);
  text.remove_prefix(i);
  return word;
}

std::string_view trimBlanks(std::string_view text) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return text;
}

bool startsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

} // namespace

ProfileLine parseProfileLine(std::string_view line, RestMode mode) {
  ProfileLine out;
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  if (line.size() > kProfileLineMax) {
    out.kind = ProfileLineKind::TooLong;
    return out;
  }
  std::string_view text = line;
  std::string_view first = nextWord(text);
  if (first.empty()) return out;
  if (first.front() == '#') {
    out.kind = ProfileLineKind::Comment;
    return out;
  }
  std::string_view second = nextWord(text);
  std::string_view rest = trimBlanks(text);
  // A word or rest longer than its place would be split or cut by a fixed-size reader.
  if (first.size() > kProfileWordMax || second.size() > kProfileWordMax ||
      rest.size() > kProfileRestMax) {
    out.kind = ProfileLineKind::TooLong;
    return out;
  }
  out.keyword.assign(first);
  struct GroupWord {
    std::string_view prefix;
    ProfileGroup group;
  };
  static constexpr GroupWord kGroups[] = {{"LNODE", ProfileGroup::LNode},
                                          {"SNODE", ProfileGroup::SNode},
                                          {"CNODE", ProfileGroup::CNode},
                                          {"APPL", ProfileGroup::Appl}};
  for (const auto& g : kGroups) {
    if (!startsWith(first, g.prefix)) continue;
    out.kind = ProfileLineKind::Group;
    out.group = g.group;
    return out;
  }
  if (second.empty() || second.front() != '=' || rest.empty()) {
    out.kind = ProfileLineKind::Other;
    return out;
  }
  out.kind = ProfileLineKind::Assignment;
  if (mode == RestMode::Apostrophe) rest = trimBlanks(rest.substr(0, rest.find('\'')));
  out.rest.assign(rest);
  std::string_view r = rest;
  out.value.assign(nextWord(r));
  return out;
}

int ProfileLines::get() {
  if (file_ != nullptr) return std::getc(file_);
  if (pos_ >= text_.size()) return EOF;
  return static_cast<unsigned char>(text_[pos_++]);
}

bool ProfileLines::next(std::string& line, std::size_t& length) {
  line.clear();
  length = 0;
  for (;;) {
    int c = get();
    if (c == EOF) return false; // a last line without its line feed is not read
    if (c == '\n') break;
    if (line.size() < kLineKeep) line.push_back(static_cast<char>(c));
    ++length;
  }
  // A dropped CR shortens the line; beyond the kept part the length tells enough.
  if (!line.empty() && line.back() == '\r' && line.size() == length) {
    line.pop_back();
    --length;
  }
  return true;
}

namespace profile {

namespace {

char upperC(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

struct WordCode {
  std::string_view word;
  char code;
};

std::optional<char> lookup(const WordCode* table, std::size_t count, std::string_view word) {
  for (std::size_t i = 0; i < count; ++i) {
    if (sameBlind(table[i].word, word)) return table[i].code;
  }
  return std::nullopt;
}

constexpr WordCode kClientSysTypes[] = {{"Dask", 'A'},  {"Po/mo", '2'}, {"Pomo", '2'},
                                        {"Lindo", '4'}, {"Orvi", 'W'},  {"Ulve", 'N'}};
constexpr WordCode kServerSysTypes[] = {{"Dask", 'A'},       {"Po/mo", '2'},
                                        {"Pomo", '2'},       {"Trask/Velda", 'C'},
                                        {"Trask/Fenn", 'I'}, {"Kesh/Velda", 'V'}};
constexpr WordCode kConnectionTypes[] = {{"LOCAL", KYTT_CONN_LOCAL},
                                         {"SNA", KYTT_CONN_SNA},
                                         {"TCP/IP", KYTT_CONN_TCPIP},
                                         {"TCPIP", KYTT_CONN_TCPIP}};
constexpr WordCode kMethods[] = {
    {"NONE", KYTT_METHOD_NONE}, {"QTX", KYTT_METHOD_OWN}, {"APPL", KYTT_METHOD_APPL}};

template <std::size_t N>
std::optional<char> lookup(const WordCode (&table)[N], std::string_view word) {
  return lookup(table, N, word);
}

} // namespace

bool sameBlind(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (upperC(a[i]) != upperC(b[i])) return false;
  }
  return true;
}

std::optional<char> clientSysType(std::string_view word) { return lookup(kClientSysTypes, word); }
std::optional<char> serverSysType(std::string_view word) { return lookup(kServerSysTypes, word); }
std::optional<char> connectionType(std::string_view word) { return lookup(kConnectionTypes, word); }
std::optional<char> securityMethod(std::string_view word) { return lookup(kMethods, word); }

std::optional<uint8_t> yesNo(std::string_view word) {
  if (sameBlind(word, "yes")) return 1;
  if (sameBlind(word, "no")) return 0;
  return std::nullopt;
}

std::optional<uint16_t> number16(std::string_view word) {
  if (!word.empty() && word.front() == '-') return std::nullopt;
  if (!word.empty() && word.front() == '+') word.remove_prefix(1);
  uint32_t n = 0;
  for (char c : word) {
    if (c < '0' || c > '9') break;
    n = n * 10 + static_cast<uint32_t>(c - '0');
    // A value that does not fit is refused, not wrapped to a different number.
    if (n > 0xFFFF) return std::nullopt;
  }
  return static_cast<uint16_t>(n);
}

std::optional<uint16_t> timeout16(std::string_view word) {
  if (!word.empty() && word.front() == '0') return static_cast<uint16_t>(0xFFFF);
  return number16(word);
}

} // namespace profile
} // namespace kyttran
