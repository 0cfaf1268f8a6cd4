// The style flags of windows, controls and message boxes: one set of bits, read by the class
// that is given them. Each class names its own flags as static members of this type.
#pragma once

#include <kyt/Export.h>

class KYT_EXPORT HStyle {
public:
  constexpr HStyle(unsigned long long bits = 0) : bits_(bits) {}
  constexpr HStyle operator|(const HStyle& other) const { return HStyle(bits_ | other.bits_); }
  constexpr HStyle operator&(const HStyle& other) const { return HStyle(bits_ & other.bits_); }
  constexpr HStyle operator~() const { return HStyle(~bits_); }
  HStyle& operator|=(const HStyle& other) { bits_ |= other.bits_; return *this; }
  HStyle& operator&=(const HStyle& other) { bits_ &= other.bits_; return *this; }
  constexpr bool operator==(const HStyle& other) const { return bits_ == other.bits_; }
  // Every flag of flags is set (and flags is not empty).
  constexpr bool contains(const HStyle& flags) const {
    return flags.bits_ != 0 && (bits_ & flags.bits_) == flags.bits_;
  }
  constexpr bool containsAny(const HStyle& flags) const { return (bits_ & flags.bits_) != 0; }
  constexpr bool isEmpty() const { return bits_ == 0; }
  constexpr unsigned long long bits() const { return bits_; }

private:
  unsigned long long bits_;
};
