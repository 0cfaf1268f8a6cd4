/*
 * Searches a text forward or backward from a cursor offset and works out which line to scroll to
 * so that the cursor's line is in view. The search keeps its last hit and direction between calls;
 * a repeat is recognized only if the caller has put the cursor on the returned offset, as
 * findString does. A search without a hit gives -1. The scroll calculation depends on its
 * arguments alone.
 */
#include <kytedit/KytMWTextViewSearch.h>

#include <algorithm>
#include <cctype>

namespace {

std::string lowered(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

} // namespace

long KytMWTextViewSearch::find(const std::string& text, unsigned long cursor, const std::string& searched,
                               char startMode, long direction, long ignoreCase) {
  if (searched.empty())
    return -1;
  if (startMode != fromBottom && text.length() < cursor)
    return -1;
  const long length = static_cast<long>(text.length());
  const long at = static_cast<long>(cursor);
  // Repeating a search from where the last one in the same direction stopped goes past that hit.
  const bool repeated = lastFoundPosition_ == at && lastSearchDirection_ == direction;
  long start = 0;
  if (direction == forward) {
    // Nothing lies after the bottom, so the search fails at once and the remembered hit is
    // dropped.
    if (startMode == fromBottom) {
      lastFoundPosition_ = -1;
      return -1;
    }
    if (startMode == fromTop)
      lastFoundPosition_ = 0;
    else
      start = repeated ? at + 1 : at;
  } else {
    if (startMode == fromTop) {
      lastFoundPosition_ = -1;
      return -1;
    }
    if (startMode == fromBottom) {
      start = length;
      lastFoundPosition_ = length;
    } else {
      start = repeated && at > 0 ? at - 1 : at;
    }
  }
  const std::string haystack = ignoreCase == 1 ? lowered(text) : text;
  const std::string needle = ignoreCase == 1 ? lowered(searched) : searched;
  std::string::size_type hit = std::string::npos;
  if (direction == forward)
    hit = start <= length ? haystack.find(needle, static_cast<std::string::size_type>(start)) : std::string::npos;
  else
    hit = haystack.rfind(needle, static_cast<std::string::size_type>(start));
  lastSearchDirection_ = direction;
  if (hit == std::string::npos)
    return -1;
  lastFoundPosition_ = static_cast<long>(hit);
  return lastFoundPosition_;
}

unsigned long kytMWTextViewTopLine(unsigned long lines, unsigned long visible, unsigned long top,
                                   unsigned long cursorLine) {
  if (visible >= lines)
    return top;
  if (cursorLine >= top + visible)
    return cursorLine > lines - visible ? lines - visible + 1 : cursorLine;
  if (cursorLine < top)
    return cursorLine > visible ? cursorLine : 0;
  return top;
}
