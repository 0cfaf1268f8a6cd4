// Fonts and their pixel measures.
#include <haldenui/HFont.h>

#include "HaldenQt.h"

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QTextLayout>

#include <climits>

using haldenui::toQt;

HFont::HFont() : font_(QApplication::font()) {}

HFont::HFont(const char* faceName, unsigned long pointSize) : font_(toQt(faceName)) {
  font_.setPointSize(static_cast<int>(pointSize));
}

HFont::HFont(const QFont& font) : font_(font) {}

HString HFont::name() const { return haldenui::fromQt(font_.family()); }
HFont& HFont::setName(const char* faceName) { font_.setFamily(toQt(faceName)); return *this; }
unsigned long HFont::pointSize() const { return static_cast<unsigned long>(std::max(0, font_.pointSize())); }
HFont& HFont::setPointSize(unsigned long points) { font_.setPointSize(static_cast<int>(points)); return *this; }
bool HFont::isBold() const { return font_.bold(); }
HFont& HFont::setBold(bool on) { font_.setBold(on); return *this; }
bool HFont::isItalic() const { return font_.italic(); }
HFont& HFont::setItalic(bool on) { font_.setItalic(on); return *this; }
bool HFont::isOutline() const { return outline_; }
HFont& HFont::setOutline(bool on) { outline_ = on; return *this; }
bool HFont::isStrikeout() const { return font_.strikeOut(); }
HFont& HFont::setStrikeout(bool on) { font_.setStrikeOut(on); return *this; }
bool HFont::isUnderscore() const { return font_.underline(); }
HFont& HFont::setUnderscore(bool on) { font_.setUnderline(on); return *this; }
bool HFont::isFixed() const { return QFontInfo(font_).fixedPitch(); }

namespace {
unsigned long positive(int value) { return value > 0 ? static_cast<unsigned long>(value) : 0UL; }
} // namespace

unsigned long HFont::maxAscender() const { return positive(QFontMetrics(font_).ascent()); }
unsigned long HFont::maxDescender() const { return positive(QFontMetrics(font_).descent()); }
unsigned long HFont::externalLeading() const { return positive(QFontMetrics(font_).leading()); }
unsigned long HFont::maxCharHeight() const { return positive(QFontMetrics(font_).height()); }
HSize HFont::maxSize() const {
  const QFontMetrics metrics(font_);
  return HSize(metrics.maxWidth(), metrics.height());
}
unsigned long HFont::avgCharWidth() const { return positive(QFontMetrics(font_).averageCharWidth()); }
unsigned long HFont::textWidth(const char* text) const {
  return positive(QFontMetrics(font_).horizontalAdvance(toQt(text)));
}

unsigned long HFont::textLines(const char* text, unsigned long width) const {
  QTextLayout layout(toQt(text), font_);
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(option);
  const qreal lineWidth = static_cast<qreal>(std::min<unsigned long>(std::max(width, 1UL), INT_MAX));
  unsigned long lines = 0;
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(lineWidth);
    ++lines;
  }
  layout.endLayout();
  return std::max(lines, 1UL);
}

bool HFont::operator==(const HFont& f) const { return font_ == f.font_ && outline_ == f.outline_; }
