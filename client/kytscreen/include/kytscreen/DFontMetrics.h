// The pixel measures of one character cell of the editor font: column width, line height, the
// height of an entry field inside a line and the margins around it. Screen objects keep their
// geometry in cells and turn it into pixels with these.
#pragma once

#include <kyt/Export.h>

class HFont;

// What a font reports, in device pixels.
struct DFontMeasures {
  unsigned long ascender = 0;
  unsigned long descender = 0;
  unsigned long leading = 0;
  unsigned long characterHeight = 0;
  // The width of the 65 "W" text.
  unsigned long widthOf65W = 0;
};

class KYT_EXPORT DFontMetrics {
public:
  // Measures the font, which is kept, not owned; a null font measures the application's own.
  explicit DFontMetrics(HFont* font);
  explicit DFontMetrics(const DFontMeasures& measures, HFont* font = nullptr);
  DFontMetrics(const DFontMetrics&) = default;
  DFontMetrics& operator=(const DFontMetrics&) = default;

  static DFontMeasures measure(HFont* font);

  unsigned long ascender() const { return ascender_; }
  unsigned long descender() const { return descender_; }
  unsigned long leading() const { return leading_; }
  unsigned long characterHeight() const { return characterHeight_; }
  unsigned long entryFieldHeight() const { return entryFieldHeight_; }
  unsigned long characterWidth() const { return characterWidth_; }
  unsigned long lineHeight() const { return lineHeight_; }
  unsigned long baseLine() const { return baseLine_; }
  unsigned long top() const { return top_; }
  unsigned long bottom() const { return bottom_; }
  HFont* font() const { return font_; }

  // Cells to pixels: columns by the character width, lines by the line height.
  long columnsToPixels(int columns) const { return long(columns) * long(characterWidth_); }
  long linesToPixels(int lines) const { return long(lines) * long(lineHeight_); }

private:
  unsigned long ascender_ = 0;
  unsigned long descender_ = 0;
  unsigned long leading_ = 0;
  unsigned long characterHeight_ = 0;
  unsigned long entryFieldHeight_ = 0;
  unsigned long characterWidth_ = 0;
  unsigned long lineHeight_ = 0;
  unsigned long baseLine_ = 0;
  unsigned long top_ = 0;
  unsigned long bottom_ = 0;
  HFont* font_ = nullptr;
};
