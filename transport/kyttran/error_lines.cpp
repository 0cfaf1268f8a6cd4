// The free-text lines of an EI_A: 79 characters each, so a longer text is shortened where it
// loses the least of what it says, and the whole of it stays at hand on the thread that wrote it.
#include <kyttran/errors.h>

#include <cstring>
#include <deque>
#include <string>
#include <string_view>
#include <utility>

namespace {

constexpr std::size_t kLineChars = KYTT_EI_A_LINE_SIZE - 1;
constexpr char kGap[] = "...";
constexpr std::size_t kGapChars = sizeof kGap - 1;
// A word shortened keeps this much of itself, the gap included.
constexpr std::size_t kWordShown = 16;
// Enough for every line of the areas one call fills, and of the one it passes on.
constexpr std::size_t kKept = 2 * KYTT_EI_A_LINES;

// The shortened lines of this thread with their whole texts, the newest last.
thread_local std::deque<std::pair<std::string, std::string>> t_whole;

// The text with its part [from, from + length) shown in `shown` characters: its beginning, the
// gap and its end, the end a little longer (the file name of a path, the reason after a word).
std::string gapped(const std::string& text, std::size_t from, std::size_t length,
                   std::size_t shown) {
  const std::size_t keep = shown - kGapChars;
  const std::size_t head = keep / 2;
  const std::size_t tail = keep - head;
  return text.substr(0, from + head) + kGap + text.substr(from + length - tail);
}

// The longest words (paths, mostly) give up their middles first, each down to kWordShown, so
// that the words between them, which say what is wrong, stand; only a text of short words is
// cut in its own middle.
std::string shortened(std::string text) {
  while (text.size() > kLineChars) {
    std::size_t best = 0, bestLength = 0;
    for (std::size_t at = 0; at < text.size();) {
      std::size_t end = text.find(' ', at);
      if (end == std::string::npos) end = text.size();
      if (end - at > bestLength) {
        best = at;
        bestLength = end - at;
      }
      at = end + 1;
    }
    if (bestLength <= kWordShown) break;
    const std::size_t excess = text.size() - kLineChars;
    const std::size_t shown = bestLength > excess + kWordShown ? bestLength - excess : kWordShown;
    text = gapped(text, best, bestLength, shown);
  }
  if (text.size() > kLineChars) text = gapped(text, 0, text.size(), kLineChars);
  return text;
}

} // namespace

namespace kyttran {

void setErrorLine(EI_A& eia, unsigned line, const char* text) {
  if (line >= KYTT_EI_A_LINES) return;
  char* out = eia.error_lines[line];
  if (text == nullptr) {
    out[0] = '\0';
    return;
  }
  std::size_t n = std::strlen(text);
  if (n <= kLineChars) {
    std::memcpy(out, text, n + 1);
    return;
  }
  std::string whole(text, n);
  std::string shown = shortened(whole);
  std::memcpy(out, shown.c_str(), shown.size() + 1);
  if (t_whole.size() == kKept) t_whole.pop_front();
  t_whole.emplace_back(std::move(shown), std::move(whole));
}

std::string wholeErrorLine(std::string_view shown) {
  for (auto kept = t_whole.rbegin(); kept != t_whole.rend(); ++kept)
    if (kept->first == shown) return kept->second;
  return std::string(shown);
}

} // namespace kyttran
