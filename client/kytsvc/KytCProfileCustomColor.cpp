// Field colour areas of the user profile and their profile values.
#include <kytsvc/KytCProfileCustomColor.h>

#include <algorithm>
#include <string>

namespace {

constexpr long namedColorCount = 16;

// The named colour's number, or -1 for a colour that none of them has.
long namedNumberOf(const HColor& color) {
  for (long n = 0; n < namedColorCount; ++n)
    if (HColor::named(n) == color) return n;
  return -1;
}

HString rgbValue(const HColor& c) {
  return HString("RGB " + std::to_string(c.redMix()) + " " + std::to_string(c.greenMix()) + " " +
                 std::to_string(c.blueMix()));
}

unsigned char asByte(const HString& word) { return static_cast<unsigned char>(word.asInt()); }

} // namespace

KytCProfileCustomColor::KytCProfileCustomColor(const HString& name, const HColor& foreground,
                                               const HColor& background, long number)
    : name(name), number(number), foreground(foreground), background(background),
      defaultForeground(foreground), defaultBackground(background) {}

HString KytCProfileCustomColor::key(Side side) const {
  return name + (side == foregroundSide ? "_Fg" : "_Bg");
}

HString KytCProfileCustomColor::dump(Side side) const {
  const std::int16_t mode = side == foregroundSide ? foregroundMode : backgroundMode;
  const HColor& color = side == foregroundSide ? foreground : background;
  if (mode == defaultMode) return "DEF";
  const long named = namedNumberOf(color);
  // A colour marked named that no named colour has keeps its value as RGB.
  if (mode == namedMode && named >= 0) return HString("VAL " + std::to_string(named));
  return rgbValue(color);
}

KytCProfileCustomColor& KytCProfileCustomColor::extract(Side side, const HString& value) {
  std::int16_t& mode = side == foregroundSide ? foregroundMode : backgroundMode;
  HColor& color = side == foregroundSide ? foreground : background;
  const HString first = value.word(1);
  if (first == "RGB") {
    mode = rgbMode;
    color = HColor(asByte(value.word(2)), asByte(value.word(3)), asByte(value.word(4)));
  } else if (first == "DEF") {
    mode = defaultMode;
    color = side == foregroundSide ? defaultForeground : defaultBackground;
  } else {
    mode = namedMode;
    color = HColor::named(value.word(2).asInt());
  }
  return *this;
}

KytCProfileCustomColors::KytCProfileCustomColors() {
  const HColor text = HColor::fromSystem(HColor::windowText);
  colors_ = {{{"FieldColorPrompt", text, HColor(255, 255, 180), 570},
              {"FieldColorMand", text, HColor(255, 255, 255), 571},
              {"FieldColorMandPrompt", text, HColor(255, 255, 180), 572}}};
}

KytCProfileCustomColor& KytCProfileCustomColors::operator[](long index) {
  return colors_[static_cast<std::size_t>(std::clamp(index, 0L, long(count) - 1))];
}

const KytCProfileCustomColor& KytCProfileCustomColors::operator[](long index) const {
  return colors_[static_cast<std::size_t>(std::clamp(index, 0L, long(count) - 1))];
}
