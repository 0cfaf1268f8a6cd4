// The cell measures made from a font's measures: truncated products of the character height, the
// column width from the 65 "W" rounded up to whole pixels, and a copy that reports the same.
#include <kytscreen/DFontMetrics.h>

#include <haldenui/HFont.h>

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(FontMetricsTest, MeasuresFromTheCharacterHeightAndThe65W) {
  struct Case {
    const char* name;
    unsigned long characterHeight, widthOf65W;
    unsigned long entryFieldHeight, margin, lineHeight, characterWidth;
  } const cases[] = {
      {"16 pixels: 28.8 and 4", 16, 520, 28, 4, 36, 8},
      {"13 pixels: 23.4 and 3.25; a W of 7.98 pixels takes 8", 13, 519, 23, 3, 29, 8},
      {"1 pixel: no margins", 1, 65, 1, 0, 1, 1},
      {"0 pixels", 0, 0, 0, 0, 0, 0},
      {"a 65 W text of 64 pixels still takes a pixel a column", 10, 64, 18, 2, 22, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DFontMeasures measures;
    measures.ascender = 11;
    measures.descender = 3;
    measures.leading = 2;
    measures.characterHeight = c.characterHeight;
    measures.widthOf65W = c.widthOf65W;
    const DFontMetrics m(measures);
    EXPECT_EQ(m.characterHeight(), c.characterHeight);
    EXPECT_EQ(m.entryFieldHeight(), c.entryFieldHeight);
    EXPECT_EQ(m.top(), c.margin);
    EXPECT_EQ(m.bottom(), c.margin);
    EXPECT_EQ(m.lineHeight(), c.lineHeight);
    EXPECT_EQ(m.baseLine(), 11 + c.margin);
    EXPECT_EQ(m.characterWidth(), c.characterWidth);
    EXPECT_EQ(m.ascender(), 11u);
    EXPECT_EQ(m.descender(), 3u);
    EXPECT_EQ(m.leading(), 2u);
    EXPECT_GE(m.lineHeight(), m.entryFieldHeight() + 2 * m.top());
    EXPECT_EQ(m.columnsToPixels(3), long(3 * c.characterWidth));
    EXPECT_EQ(m.linesToPixels(2), long(2 * c.lineHeight));
  }
}

TEST(FontMetricsTest, ACopyReportsTheSameAndSharesTheFont) {
  HFont font("DejaVu Sans Mono", 10);
  const DFontMetrics measured(&font);
  DFontMetrics copy(measured);
  const DFontMetrics* sources[] = {&copy};
  DFontMetrics assigned(DFontMeasures{});
  assigned = measured;
  for (const DFontMetrics* m : {sources[0], static_cast<const DFontMetrics*>(&assigned)}) {
    EXPECT_EQ(m->font(), &font);
    EXPECT_EQ(m->ascender(), measured.ascender());
    EXPECT_EQ(m->descender(), measured.descender());
    EXPECT_EQ(m->leading(), measured.leading());
    EXPECT_EQ(m->characterHeight(), measured.characterHeight());
    EXPECT_EQ(m->entryFieldHeight(), measured.entryFieldHeight());
    EXPECT_EQ(m->characterWidth(), measured.characterWidth());
    EXPECT_EQ(m->lineHeight(), measured.lineHeight());
    EXPECT_EQ(m->baseLine(), measured.baseLine());
    EXPECT_EQ(m->top(), measured.top());
    EXPECT_EQ(m->bottom(), measured.bottom());
  }
  // The real font advances by fractions of a pixel: texts of any length fit their columns, and a
  // column is less than a pixel wider than the font's W.
  EXPECT_GT(measured.characterHeight(), 0u);
  for (const std::size_t n : {1u, 10u, 65u, 200u}) {
    const std::string text(n, 'W');
    EXPECT_LE(font.textWidth(text.c_str()), n * measured.characterWidth()) << n;
  }
  EXPECT_LT((measured.characterWidth() - 1) * 65, font.textWidth(std::string(65, 'W').c_str()));
  EXPECT_EQ(measured.ascender(), font.maxAscender());
}

} // namespace
