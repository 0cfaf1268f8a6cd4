// Fonts and their pixel measures.
#include <haldenui/HFont.h>

#include "HaldenQt.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QTextLayout>

#include <climits>
#include <cmath>
#include <map>
#include <mutex>

using haldenui::toQt;

namespace {

// Profiles and windows name the families of the desktops the client came from; each is shown in
// the installed family of its kind, so that a fixed-pitch family stays fixed-pitch on every
// machine. A family not named here is asked for as it is.
struct FamilyKind {
  const char* names;
  const char* installed;
};
constexpr FamilyKind familyKinds[] = {
    {"|courier|courier new|system monospaced|system vio|monospace|monospaced|fixedsys|lucida console|"
     "terminal|mono|",
     "DejaVu Sans Mono"},
    {"|helv|helvetica|arial|system proportional|warpsans|ms sans serif|ms shell dlg|ms shell dlg 2|sans|"
     "sans serif|sans-serif|tahoma|verdana|segoe ui|system|",
     "DejaVu Sans"},
    {"|tms rmn|times new roman|times|serif|", "DejaVu Serif"},
};

QString lowered(const QString& family) {
  QString text = family.trimmed();
  for (QChar& c : text)
    if (c.unicode() < 128)
      c = QChar(static_cast<char16_t>(std::tolower(static_cast<unsigned char>(c.unicode()))));
  return text;
}

// The font database is asked once per installed family: the client adds no fonts while it
// runs, and every multi-line edit made asks again.
bool familyInstalled(const FamilyKind& kind) {
  static std::mutex guard;
  static std::map<const char*, bool> known;
  const std::lock_guard<std::mutex> lock(guard);
  auto found = known.find(kind.installed);
  if (found == known.end()) {
    const bool installed = QFontDatabase::hasFamily(QString::fromLatin1(kind.installed));
    found = known.emplace(kind.installed, installed).first;
  }
  return found->second;
}

QString installedFamily(const QString& family) {
  const QString key = "|" + lowered(family) + "|";
  for (const FamilyKind& kind : familyKinds)
    if (QString::fromLatin1(kind.names).contains(key))
      return familyInstalled(kind) ? QString::fromLatin1(kind.installed) : family;
  return family;
}

// The font carries the asked family after the installed one that shows it, so that the asked
// name survives the trip through a control's font.
void setFamily(QFont& font, const QString& asked) {
  const QString installed = installedFamily(asked);
  if (installed == asked)
    font.setFamilies({asked});
  else
    font.setFamilies({installed, asked});
}

QString askedFamily(const QFont& font) {
  const QStringList families = font.families();
  return families.size() > 1 ? families.at(1) : font.family();
}

} // namespace

QString haldenui::installedFamily(const QString& family) { return ::installedFamily(family); }

HFont::HFont() : font_(QApplication::font()) {}

HFont::HFont(const char* faceName, unsigned long pointSize) {
  setFamily(font_, toQt(faceName));
  font_.setPointSize(static_cast<int>(pointSize));
}

HFont::HFont(const QFont& font) : font_(font) {}

HString HFont::name() const { return haldenui::fromQt(askedFamily(font_)); }
HFont& HFont::setName(const char* faceName) {
  setFamily(font_, toQt(faceName));
  return *this;
}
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
// Rounded up from the font's own measure, as a line of text is laid out: rounded to the nearest
// pixel, a line of some sizes would be a pixel taller than the room made for it.
unsigned long HFont::maxCharHeight() const {
  return positive(static_cast<int>(std::ceil(QFontMetricsF(font_).height())));
}
HSize HFont::maxSize() const { return HSize(QFontMetrics(font_).maxWidth(), static_cast<long>(maxCharHeight())); }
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
