// The value forms of the user profile file.
#include "KytCProfileValues.h"

#include <kytcore/KytAPIProfile.h>

#include <array>

namespace kytc_profile {

namespace {

constexpr std::array<const char*, 4> rectSuffixes = {"X1", "Y1", "X2", "Y2"};

} // namespace

void writeNumber(KytAPIProfile& file, const HString& key, long value) {
  file.addOrReplaceElementWithKey(key.c_str(), value, nullptr);
}

void writeText(KytAPIProfile& file, const HString& key, const HString& value) {
  file.addOrReplaceElementWithKey(key.c_str(), value, nullptr);
}

namespace {
thread_local HString lastKey;
} // namespace

const HString& lastKeyRead() { return lastKey; }

long readNumber(KytAPIProfile& file, const HString& key) {
  lastKey = key;
  return file.integerWithKey(key.c_str(), nullptr);
}

HString readText(KytAPIProfile& file, const HString& key) {
  lastKey = key;
  return file.elementWithKey(key.c_str(), nullptr);
}

void writeRect(KytAPIProfile& file, const HString& stem, const HRectangle& rect,
               const HString& suffix) {
  const std::array<long, 4> values = {rect.minX(), rect.minY(), rect.maxX(), rect.maxY()};
  for (std::size_t i = 0; i < values.size(); ++i)
    writeNumber(file, stem + rectSuffixes[i] + suffix, values[i]);
}

HRectangle readRect(KytAPIProfile& file, const HString& stem, const HString& suffix) {
  std::array<long, 4> values{};
  for (std::size_t i = 0; i < values.size(); ++i)
    values[i] = readNumber(file, stem + rectSuffixes[i] + suffix);
  return HRectangle(values[0], values[1], values[2], values[3]);
}

void writeFont(KytAPIProfile& file, const HString& stem, const HFont& font) {
  writeText(file, stem + "Family", font.name());
  writeNumber(file, stem + "Size", static_cast<long>(font.pointSize()));
  writeNumber(file, stem + "Bold", font.isBold());
  writeNumber(file, stem + "Italic", font.isItalic());
  writeNumber(file, stem + "Outline", font.isOutline());
  writeNumber(file, stem + "Strikeout", font.isStrikeout());
  writeNumber(file, stem + "Underscore", font.isUnderscore());
}

HFont readFont(KytAPIProfile& file, const HString& stem) {
  const HString family = readText(file, stem + "Family");
  const long size = readNumber(file, stem + "Size");
  const long bold = readNumber(file, stem + "Bold");
  const long italic = readNumber(file, stem + "Italic");
  const long outline = readNumber(file, stem + "Outline");
  const long strikeout = readNumber(file, stem + "Strikeout");
  const long underscore = readNumber(file, stem + "Underscore");
  HFont font(family.c_str(), static_cast<unsigned long>(size > 0 ? size : 1));
  font.setBold(bold != 0).setItalic(italic != 0).setOutline(outline != 0);
  font.setStrikeout(strikeout != 0).setUnderscore(underscore != 0);
  return font;
}

} // namespace kytc_profile
