// An exact decimal money amount kept as digit texts and a sign, so that amounts of any length
// and scale are compared, added and subtracted without rounding. The text never holds a sign.
#pragma once

#include <halden/HString.h>
#include <kyt/Export.h>

#include <cstddef>
#include <string_view>

class KYT_EXPORT KytMAmount {
public:
  KytMAmount();

  void setNegative(int negative) { negative_ = negative ? 1 : 0; }
  // The flag, except that zero is never negative.
  int isNegative() const;
  const HString& integerPart() const { return integerPart_; }
  const HString& decimalPart() const { return decimalPart_; }

  // 0 (nothing changed) when the text has no decimal separator; else takes the digits before the
  // first separator without the delimiter and those behind it, normalizes and answers 1.
  int split(const HString& text, char decimalSeparator, const HString& thousandsDelimiter);
  void normalize();

  // 1 with the amount set when the text is valid in the notation, else 0 and nothing changed.
  // The sign is left alone.
  int setEuropean(const HString& text);
  int setAmerican(const HString& text);
  int setEuropeanWithDelimiters(const HString& text);
  int setAmericanWithDelimiters(const HString& text);

  // Without sign, always with the decimal separator.
  HString european() const;
  HString american() const;
  HString europeanWithDelimiters() const;
  HString americanWithDelimiters() const;

  int operator==(const KytMAmount& other) const;
  int operator!=(const KytMAmount& other) const { return !(*this == other); }
  int operator>(const KytMAmount& other) const;
  int operator>=(const KytMAmount& other) const { return *this > other || *this == other; }
  int operator<(const KytMAmount& other) const { return !(*this >= other); }
  int operator<=(const KytMAmount& other) const { return !(*this > other); }

  // Sum of the magnitudes, not negative.
  static KytMAmount add(const KytMAmount& a, const KytMAmount& b);
  // Magnitude of a minus magnitude of b, negative when b's is the greater.
  static KytMAmount sub(const KytMAmount& a, const KytMAmount& b);

  KytMAmount operator+(const KytMAmount& other) const;
  KytMAmount operator-(const KytMAmount& other) const;

private:
  int set(const HString& text, int notation, const HString& delimiter);
  void setDigits(std::string_view digits, std::size_t integerLength, int negative);

  HString integerPart_;
  HString decimalPart_;
  int negative_;
};
