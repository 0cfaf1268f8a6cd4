// The field colours of the formatted message screen that the user profile keeps: three areas
// (fields with a prompt, mandatory fields, both), each with a foreground and a background that
// is the area's default, one of the sixteen named colours or an RGB triple.
#pragma once

#include <haldenui/HColor.h>
#include <halden/HString.h>
#include <kyt/Export.h>

#include <array>
#include <cstdint>

class KYT_EXPORT KytCProfileCustomColor {
public:
  // How a side is stored in the profile.
  enum Mode : std::int16_t { defaultMode = 0, namedMode = 1, rgbMode = 2 };
  enum Side { foregroundSide, backgroundSide };

  KytCProfileCustomColor() = default;
  KytCProfileCustomColor(const HString& name, const HColor& foreground, const HColor& background,
                         long number);

  // The profile key of a side: name + "_Fg" or "_Bg".
  HString key(Side side) const;
  // The profile value of a side: "DEF", "VAL n" or "RGB r g b".
  HString dump(Side side) const;
  // Reads a profile value by its first word: "RGB" and "DEF" exactly, anything else a named
  // colour by the second word (a number out of range gives black).
  KytCProfileCustomColor& extract(Side side, const HString& value);

  HString name;
  long number = 0;
  HColor foreground{HColor::black};
  HColor background{HColor::black};
  HColor defaultForeground{HColor::black};
  HColor defaultBackground{HColor::black};
  std::int16_t foregroundMode = defaultMode;
  std::int16_t backgroundMode = defaultMode;
};

// The three areas in their fixed order; an index out of range gives the nearest one.
class KYT_EXPORT KytCProfileCustomColors {
public:
  static constexpr std::size_t count = 3;
  KytCProfileCustomColors();
  KytCProfileCustomColor& operator[](long index);
  const KytCProfileCustomColor& operator[](long index) const;

private:
  std::array<KytCProfileCustomColor, count> colors_;
};
