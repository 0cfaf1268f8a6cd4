// The cell measures of the editor font; products of the character height are truncated, not
// rounded, the column width is rounded up.
#include <kytscreen/DFontMetrics.h>

#include <haldenui/HFont.h>

namespace {

constexpr char sixtyFiveW[] = "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW";
static_assert(sizeof(sixtyFiveW) == 66);

unsigned long truncated(unsigned long height, double factor) {
  return static_cast<unsigned long>(static_cast<double>(height) * factor);
}

} // namespace

DFontMeasures DFontMetrics::measure(HFont* font) {
  const HFont fallback;
  const HFont& f = font ? *font : fallback;
  DFontMeasures m;
  m.ascender = f.maxAscender();
  m.descender = f.maxDescender();
  m.leading = f.externalLeading();
  m.characterHeight = static_cast<unsigned long>(f.maxSize().height());
  m.widthOf65W = f.textWidth(sixtyFiveW);
  return m;
}

DFontMetrics::DFontMetrics(HFont* font) : DFontMetrics(measure(font), font) {}

DFontMetrics::DFontMetrics(const DFontMeasures& m, HFont* font)
    : ascender_(m.ascender), descender_(m.descender), leading_(m.leading),
      characterHeight_(m.characterHeight), font_(font) {
  // A column is a whole number of pixels; fonts here advance by fractions of one, so a column
  // takes the next whole pixel, or every text longer than a few characters would be clipped.
  characterWidth_ = (m.widthOf65W + 64) / 65;
  entryFieldHeight_ = truncated(characterHeight_, 1.8);
  top_ = truncated(characterHeight_, 0.25);
  bottom_ = truncated(characterHeight_, 0.25);
  lineHeight_ = top_ + (characterHeight_ > entryFieldHeight_ ? characterHeight_ : entryFieldHeight_) +
                bottom_;
  baseLine_ = ascender_ + top_;
}
