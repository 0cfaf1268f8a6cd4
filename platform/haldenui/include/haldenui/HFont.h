// A font with the measures the screen layout needs (maximum ascender and descender, external
// leading, maximum character size, text width and wrapped line count), in device pixels.
#pragma once

#include <haldenui/HGeometry.h>
#include <halden/HString.h>
#include <kyt/Export.h>

#include <QFont>

class KYT_EXPORT HFont {
public:
  // The application's default font.
  HFont();
  // A family of the client's former desktops ("Courier", "Helv", "System Monospaced"...) is shown
  // in the installed family of its kind; name() still gives the family as asked.
  HFont(const char* faceName, unsigned long pointSize);
  explicit HFont(const QFont& font);

  HString name() const;
  HFont& setName(const char* faceName);
  unsigned long pointSize() const;
  HFont& setPointSize(unsigned long points);
  bool isBold() const;
  HFont& setBold(bool on = true);
  bool isItalic() const;
  HFont& setItalic(bool on = true);
  bool isOutline() const;
  HFont& setOutline(bool on = true);
  bool isStrikeout() const;
  HFont& setStrikeout(bool on = true);
  bool isUnderscore() const;
  HFont& setUnderscore(bool on = true);
  // Every font here is a scalable outline font: never a bitmap one, always a vector one.
  bool isBitmap() const { return false; }
  bool isVector() const { return true; }
  // Fixed pitch: every character equally wide.
  bool isFixed() const;

  unsigned long maxAscender() const;
  unsigned long maxDescender() const;
  unsigned long externalLeading() const;
  unsigned long maxCharHeight() const;
  HSize maxSize() const;
  unsigned long avgCharWidth() const;
  unsigned long textWidth(const char* text) const;
  unsigned long textWidth(const HString& text) const { return textWidth(text.c_str()); }
  // Lines the text takes when wrapped at word boundaries (anywhere when a word is wider) to
  // width pixels; an empty text takes one line.
  unsigned long textLines(const char* text, unsigned long width) const;

  bool operator==(const HFont& f) const;
  const QFont& asQFont() const { return font_; }

private:
  QFont font_;
  bool outline_ = false;
};
