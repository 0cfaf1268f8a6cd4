// Colours: an RGB triple, made from one of the sixteen named colours, a system colour of the
// desktop's palette, or the nearest entry of the standard 20-colour palette.
#pragma once

#include <kyt/Export.h>

class QColor;

class KYT_EXPORT HColor {
public:
  // The named colours by their numbers; a number outside them gives black.
  enum Color {
    white = 0, blue = 1, red = 2, pink = 3, green = 4, cyan = 5, yellow = 6, black = 7,
    darkGray = 8, darkBlue = 9, darkRed = 10, darkPink = 11, darkGreen = 12, darkCyan = 13,
    brown = 14, paleGray = 15
  };
  // The system colours the client asks for, by their numbers.
  enum SystemColor {
    dialogBackground = 19,  // background of read-only fields and dialogs
    staticText = 27,        // text of labels
    buttonMiddle = 31,      // face of push buttons and notebooks
    windowText = 1000       // text of entry fields
  };

  HColor() = default;
  HColor(unsigned char red, unsigned char green, unsigned char blue);
  HColor(Color named);
  static HColor named(long number);
  static HColor fromSystem(SystemColor color);
  static HColor fromSystem(long number);

  unsigned char redMix() const { return red_; }
  unsigned char greenMix() const { return green_; }
  unsigned char blueMix() const { return blue_; }
  // The index of the nearest entry of the standard 20-colour palette (ties: the lower index).
  unsigned long index() const;
  // The palette's entry at index (0 to 19; black outside).
  static HColor fromIndex(unsigned long index);
  bool operator==(const HColor& c) const;
  QColor asQColor() const;
  static HColor fromQColor(const QColor& color);

private:
  unsigned char red_ = 0;
  unsigned char green_ = 0;
  unsigned char blue_ = 0;
};
