// Colours: the sixteen named colours, the system colours over the application's palette and
// the standard 20-colour palette.
#include <haldenui/HColor.h>

#include <QApplication>
#include <QColor>
#include <QPalette>

#include <array>
#include <climits>

namespace {

struct Rgb {
  unsigned char r, g, b;
};

// The position in this table is the colour's number, so number 2 is {255, 0, 0}. Moving an entry
// changes what each caller of HColor::named gets for that number.
constexpr std::array<Rgb, 16> namedColours = {{
    {255, 255, 255}, {0, 0, 255}, {255, 0, 0}, {255, 0, 255}, {0, 255, 0}, {0, 255, 255},
    {255, 255, 0}, {0, 0, 0}, {128, 128, 128}, {0, 0, 128}, {128, 0, 0}, {128, 0, 128},
    {0, 128, 0}, {0, 128, 128}, {128, 128, 0}, {192, 192, 192}}};

// The standard palette of twenty colours, in its own order.
constexpr std::array<Rgb, 20> standardPalette = {{
    {0, 0, 0}, {128, 0, 0}, {0, 128, 0}, {128, 128, 0}, {0, 0, 128}, {128, 0, 128},
    {0, 128, 128}, {192, 192, 192}, {192, 220, 192}, {166, 202, 240}, {255, 251, 240},
    {160, 160, 164}, {128, 128, 128}, {255, 0, 0}, {0, 255, 0}, {255, 255, 0}, {0, 0, 255},
    {255, 0, 255}, {0, 255, 255}, {255, 255, 255}}};

struct SystemEntry {
  long number;
  QPalette::ColorRole role;
};

// The system colours the client uses and the palette role that shows each.
constexpr std::array<SystemEntry, 4> systemColours = {{
    {HColor::dialogBackground, QPalette::Window},
    {HColor::staticText, QPalette::WindowText},
    {HColor::buttonMiddle, QPalette::Button},
    {HColor::windowText, QPalette::Text}}};

} // namespace

HColor::HColor(unsigned char red, unsigned char green, unsigned char blue) : red_(red), green_(green), blue_(blue) {}

HColor::HColor(Color named) : HColor(HColor::named(named)) {}

// A number outside 0 to 15 is replaced by black before the table is read, so both -1 and 16 give
// black.
HColor HColor::named(long number) {
  if (number < 0 || number >= static_cast<long>(namedColours.size()))
    number = black;
  const Rgb& c = namedColours[static_cast<std::size_t>(number)];
  return HColor(c.r, c.g, c.b);
}

HColor HColor::fromSystem(SystemColor color) { return fromSystem(static_cast<long>(color)); }

// The palette is read afresh at each call, so a changed application palette shows from the next
// call on. A number that has no entry gets the window background rather than an error.
HColor HColor::fromSystem(long number) {
  const QPalette palette = QApplication::palette();
  for (const SystemEntry& entry : systemColours)
    if (entry.number == number)
      return fromQColor(palette.color(QPalette::Active, entry.role));
  return fromQColor(palette.color(QPalette::Active, QPalette::Window));
}

// Finds the nearest palette entry by squared distance. For (250, 10, 0) entry 13, {255, 0, 0},
// wins with 25 + 100 + 0 = 125.
unsigned long HColor::index() const {
  unsigned long best = 0;
  long bestDistance = LONG_MAX;
  for (std::size_t i = 0; i < standardPalette.size(); ++i) {
    const Rgb& c = standardPalette[i];
    // The differences are signed and squaring drops the sign. The sum is at most 3 * 255 * 255 =
    // 195075, well within a long.
    const long dr = long(red_) - c.r, dg = long(green_) - c.g, db = long(blue_) - c.b;
    const long distance = dr * dr + dg * dg + db * db;
    // Strictly less, so on a tie the lower index stays: (64, 0, 0) is 4096 away from both entry 0
    // and entry 1 and gives 0.
    if (distance < bestDistance) {
      bestDistance = distance;
      best = static_cast<unsigned long>(i);
    }
  }
  return best;
}

// Undoes index() exactly for the palette's own colours, since no two entries are equal. An index
// of 20 or more gives black.
HColor HColor::fromIndex(unsigned long index) {
  if (index >= standardPalette.size())
    return HColor(black);
  const Rgb& c = standardPalette[index];
  return HColor(c.r, c.g, c.b);
}

bool HColor::operator==(const HColor& c) const {
  return red_ == c.red_ && green_ == c.green_ && blue_ == c.blue_;
}

QColor HColor::asQColor() const { return QColor(red_, green_, blue_); }

// Only red, green and blue are taken over. An alpha value in the QColor is lost.
HColor HColor::fromQColor(const QColor& color) {
  return HColor(static_cast<unsigned char>(color.red()), static_cast<unsigned char>(color.green()),
                static_cast<unsigned char>(color.blue()));
}
