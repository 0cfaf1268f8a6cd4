/*
 * Converts amounts between European and American notation by way of a common form. A from-step
 * checks the edit object's value and fills commonForm_, and a to-step writes commonForm_ back into
 * that value, so a to-step needs a successful from-step or shorthand before it. The displayed
 * variants are more lenient, taking input with or without separators where the notation has them.
 * Failures put their text into the edit object and leave commonForm_ as it was. The index-based
 * from, fromDisplayed and to only select among these steps.
 */
#include "InternalForm.h"

#include "Edit.h"

#include <kytcheck/CheckAmount.h>

#include <kytprim/Literals.h>

#include <cctype>

namespace {

// No currency limits the amounts of a notation.
constexpr int greatestLength = 999;
constexpr int greatestDecimals = 999;
constexpr int trailingWhiteMessage = 2118;
constexpr int shorthandMessage = 2153;
// The fixed start of a message text ("KYT2118"), which names its number.
constexpr std::size_t messageStemLength = 7;

HString replaced(HString text, char from, char to) {
  for (char& c : text.std())
    if (c == from) c = to;
  return text;
}

HString removed(const HString& text, char c) {
  HString out;
  for (char k : text.std())
    if (k != c) out += k;
  return out;
}

// The cast matters because std::isalpha is undefined for negative values, which a plain char can
// hold for non-ASCII characters.
bool isLetter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }

} // namespace

// value_ is a reference to the edit object's own string, so every step that assigns it changes the
// edit object, which must outlive this one.
DXInternalForm::DXInternalForm(DXEdit& edit) : value_(edit.value()), edit_(edit) {}

int DXInternalForm::check(int code, HString& errorText) const {
  return CCheckAmount::checkAmount(value_, code, greatestLength, greatestDecimals, errorText);
}

int DXInternalForm::fromEuropean() {
  HString error;
  if (!check(CCheckAmount::european, error)) {
    edit_.errorText() = error;
    return 0;
  }
  commonForm_ = replaced(value_, ',', '.');
  return 1;
}

int DXInternalForm::fromEuropeanWithSeparators() {
  HString error;
  if (!check(CCheckAmount::europeanWithDelimiters, error)) {
    edit_.errorText() = error;
    return 0;
  }
  // The separators must go before the comma becomes a point: "1.234,50" turns into "1234,50" and
  // then "1234.50". In the other order the decimal mark would be removed as well.
  value_ = removed(value_, '.');
  commonForm_ = replaced(value_, ',', '.');
  return 1;
}

int DXInternalForm::fromAmerican() {
  HString error;
  if (!check(CCheckAmount::american, error)) {
    edit_.errorText() = error;
    return 0;
  }
  commonForm_ = value_;
  return 1;
}

int DXInternalForm::fromAmericanWithSeparators() {
  HString error;
  if (!check(CCheckAmount::americanWithDelimiters, error)) {
    edit_.errorText() = error;
    return 0;
  }
  value_ = removed(value_, ',');
  commonForm_ = value_;
  return 1;
}

int DXInternalForm::fromDisplayedEuropean() { return fromEuropean(); }
int DXInternalForm::fromDisplayedAmerican() { return fromAmerican(); }

// A value typed without separators is taken as it is; trailing white space is refused at once,
// as the check with separators would refuse it too.
int DXInternalForm::fromDisplayedWithSeparators(int plainCode, int separatedCode, char separator,
                                                bool europeanMark) {
  HString error;
  if (!check(plainCode, error)) {
    // Only the seven-character stem is compared, so the outcome does not depend on the wording
    // after the message number.
    HString stem = getErrorMessage("kytmp", trailingWhiteMessage).subString(1, messageStemLength);
    if (error.subString(1, messageStemLength) == stem) {
      edit_.errorText() = error;
      return 0;
    }
    // The text of the failed plain check is dropped, so that only the outcome of the second check
    // can reach the edit object.
    error = HString();
    if (!check(separatedCode, error)) {
      edit_.errorText() = error;
      return 0;
    }
    value_ = removed(value_, separator);
  }
  commonForm_ = europeanMark ? replaced(value_, ',', '.') : value_;
  return 1;
}

int DXInternalForm::fromDisplayedEuropeanWithSeparators() {
  return fromDisplayedWithSeparators(CCheckAmount::european, CCheckAmount::europeanWithDelimiters,
                                     '.', true);
}

int DXInternalForm::fromDisplayedAmericanWithSeparators() {
  return fromDisplayedWithSeparators(CCheckAmount::american, CCheckAmount::americanWithDelimiters,
                                     ',', false);
}

int DXInternalForm::toEuropean() {
  value_ = replaced(commonForm_, '.', ',');
  return 1;
}

int DXInternalForm::toAmerican() {
  value_ = commonForm_;
  return 1;
}

// Separators only where the value still fits its screen control; the network layer gives a
// width of 0, so network text never gets them.
int DXInternalForm::toSeparated(char decimalMark, char separator) {
  HString plain = value_;
  std::string& text = value_.std();
  std::size_t mark = text.rfind(decimalMark);
  // k is the place three digits left of the decimal mark. For "1234567,89" the mark is at 7, so k
  // is 4 and then 1, which gives "1.234.567,89"; "123," gives 0 and stays whole. Without a mark k
  // is negative and nothing is inserted. It is signed so that the loop can run below zero.
  long k = mark == std::string::npos ? -4 : static_cast<long>(mark + 1) - 4;
  for (; k > 0; k -= 3) text.insert(static_cast<std::size_t>(k), 1, separator);
  // A negative width needs its own test, because the cast would turn it into a huge number that
  // any text fits.
  if (static_cast<std::size_t>(edit_.width()) < text.size() || edit_.width() < 0) value_ = plain;
  return 1;
}

int DXInternalForm::toEuropeanWithSeparators() {
  toEuropean();
  return toSeparated(',', '.');
}

int DXInternalForm::toAmericanWithSeparators() {
  toAmerican();
  return toSeparated('.', ',');
}

// Any index other than the first three is handled as American with separators; fromDisplayed and
// to do the same.
int DXInternalForm::from(int notation) {
  switch (notation) {
    case european:
      return fromEuropean();
    case europeanWithSeparators:
      return fromEuropeanWithSeparators();
    case american:
      return fromAmerican();
    default:
      return fromAmericanWithSeparators();
  }
}

int DXInternalForm::fromDisplayed(int notation) {
  switch (notation) {
    case european:
      return fromDisplayedEuropean();
    case europeanWithSeparators:
      return fromDisplayedEuropeanWithSeparators();
    case american:
      return fromDisplayedAmerican();
    default:
      return fromDisplayedAmericanWithSeparators();
  }
}

int DXInternalForm::to(int notation) {
  switch (notation) {
    case european:
      return toEuropean();
    case europeanWithSeparators:
      return toEuropeanWithSeparators();
    case american:
      return toAmerican();
    default:
      return toAmericanWithSeparators();
  }
}

// T and M are counted apart from the other letters, and the counters are reset first because the
// object may be asked more than once.
void DXInternalForm::preCheckTM() {
  tCount_ = mCount_ = letterCount_ = 0;
  for (char c : value_.std()) {
    if (c == 'T' || c == 't')
      ++tCount_;
    else if (c == 'M' || c == 'm')
      ++mCount_;
    else if (isLetter(c))
      ++letterCount_;
  }
}

int DXInternalForm::shorthand(char letter, const char* zeros, int& ok) {
  const std::string& text = value_.std();
  // back() needs a non-empty text, which checkTM ensures by turning away values of one character
  // or none.
  const char last = static_cast<char>(std::toupper(static_cast<unsigned char>(text.back())));
  HString digits(text.substr(0, text.size() - 1));
  // The letter must come last, after digits only: "12T" gives "12000." and "5m" gives "5000000.",
  // while "1T2" and "1TT" are refused. The edit value itself stays as typed.
  if (last == letter && digits.isDigits()) {
    commonForm_ = digits + zeros;
    ok = 1;
    return 1;
  }
  edit_.errorText() = getErrorMessage("kytmp", shorthandMessage);
  ok = 0;
  // The result is 1 here too, because the value was meant as shorthand; only ok tells that it is
  // malformed.
  return 1;
}

int DXInternalForm::checkTM(int& ok) {
  preCheckTM();
  // Any other letter, or a lone "T", means this is no shorthand; ok is then left untouched.
  if (letterCount_ != 0 || value_.length() <= 1) return 0;
  // T is tried before M, so a mixture such as "1TM" goes to the T rule and is refused there, as
  // its last letter is not T.
  if (tCount_ != 0) return shorthand('T', "000.", ok);
  if (mCount_ != 0) return shorthand('M', "000000.", ok);
  return 0;
}
