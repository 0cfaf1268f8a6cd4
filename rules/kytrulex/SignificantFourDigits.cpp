/*
 * Reduces a rate to a four-digit code by scanning it from the right, and cuts an address down to
 * its party code.
 */
#include "SignificantFourDigits.h"

#include <cctype>
#include <string>

HString significantFourDigits(const HString& rate) {
  std::string digits;
  bool significant = false;
  const std::string& text = rate.std();
  for (auto c = text.rbegin(); c != text.rend(); ++c) {
    if (!std::isdigit(static_cast<unsigned char>(*c))) continue;
    if (*c == '0' && !significant) continue;
    significant = true;
    digits.insert(digits.begin(), *c);
  }
  // Cutting first keeps the unsigned 4 - digits.size() below from wrapping. "12.34567" becomes
  // "4567", "0.98500" becomes "0985".
  if (digits.size() > 4) digits.erase(0, digits.size() - 4);
  digits.insert(0, 4 - digits.size(), '0');
  return HString(digits);
}

HString partyCode(const HString& address) {
  return address.subString(1, 4) + address.subString(7, 2);
}
