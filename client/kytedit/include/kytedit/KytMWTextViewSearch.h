// The text view's search in its network text and the scrolling that brings a hit into sight.
// Offsets count in the network text, CR LF as two characters, as the text area's cursor does.
#pragma once

#include <kyt/Export.h>

#include <string>

class KYT_EXPORT KytMWTextViewSearch {
public:
  // Where a search starts.
  static constexpr char fromTop = 'T';
  static constexpr char fromBottom = 'B';
  static constexpr char fromCursor = 'C';
  static constexpr long forward = 1;

  // The offset of the hit, or -1. direction 1 searches forward, any other value backward;
  // ignoreCase 1 compares in lower case. A hit becomes the last found position.
  long find(const std::string& text, unsigned long cursor, const std::string& searched, char startMode,
            long direction, long ignoreCase);

  long lastFoundPosition() const { return lastFoundPosition_; }
  long lastSearchDirection() const { return lastSearchDirection_; }
  void reset() { lastFoundPosition_ = -1; lastSearchDirection_ = forward; }

private:
  long lastFoundPosition_ = -1;
  long lastSearchDirection_ = forward;
};

// The top line that shows the cursor's line after a search, with lines lines of which visible
// are shown from top; the top line stays unless the cursor's line is out of sight.
KYT_EXPORT unsigned long kytMWTextViewTopLine(unsigned long lines, unsigned long visible, unsigned long top,
                                              unsigned long cursorLine);
