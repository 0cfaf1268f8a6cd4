// The international bank account number and subfield 5 of the application header.
#include "SubfieldCheck.h"

#include <kytrulex/DXFormat.h>

#include <kytprim/CharacterSet.h>
#include <kytprim/KytAPIMessageManipulationReport.h>
#include <kytprim/Literals.h>
#include <kytprim/RuleExits.h>

#include <halden/HException.h>

namespace {

constexpr int accountNumberInvalid = 2700;
constexpr int deliveryMonitoringNotAllowed = 2605;
constexpr int obsolescenceWithoutMonitoring = 2698;
constexpr int valueNotInSet = 2166;
constexpr int valueNotOfLength = 2167;

[[noreturn]] void raise(const HString& text) {
  throw HException(text.c_str(), 0, HException::unrecoverable);
}

// Whether the text belongs to the set; a set whose exit fails raises with its text.
bool belongs(const CCharacterSet& set, const HString& text, HString& errorText) {
  int valid = 0;
  if (!set.check(text, valid, errorText, rulesStorageExits())) raise(errorText);
  return valid == 1;
}

// Letters count as 10 to 35, the first four characters move to the end; the number holds when
// the remainder by 97 is 1.
bool remainderHolds(const HString& value) {
  const std::string text = value.upperCased().std();
  const std::string moved = text.substr(4) + text.substr(0, 4);
  int remainder = 0;
  for (const char c : moved) {
    if (c >= 'A' && c <= 'Z') {
      const int number = c - 'A' + 10;
      remainder = (remainder * 100 + number) % 97;
    } else {
      remainder = (remainder * 10 + (c >= '0' && c <= '9' ? c - '0' : 0)) % 97;
    }
  }
  return remainder == 1;
}

} // namespace

int DXSubfieldCheck::checkIBAN() {
  const CCharacterSet* letters = rulesCharacterSet(processing_, "AlphabeticMixed");
  const CCharacterSet* alphanumerics = rulesCharacterSet(processing_, "AlphaNumericMixed");
  const CCharacterSet* digits = rulesCharacterSet(processing_, "Numeric");
  if (!letters || !alphanumerics || !digits) return 1;
  // Every character from the fifth on must be a letter or digit: a blank or slash would count
  // as 0 in the remainder and could let a broken number pass.
  const bool formHolds = value_.length() >= 5 && value_.length() <= 34 &&
                         belongs(*letters, value_.subString(1, 2), errorText_) &&
                         belongs(*digits, value_.subString(3, 2), errorText_) &&
                         belongs(*alphanumerics, value_.subString(5), errorText_);
  if (formHolds && remainderHolds(value_)) return 1;
  fail("kytswift", accountNumberInvalid, {});
  raise(errorText_);
}

int DXSubfieldCheck::checkFieldSWAHSF5() {
  KytAPIMessageManipulationReport report;
  HString direction;
  working_.setSubfield("1");
  read(working_, report, direction);
  if (direction == "I") {
    if (!value_.isEmpty() && value_ != "1" && value_ != "2" && value_ != "3")
      return fail("kytswift", deliveryMonitoringNotAllowed, {});
    HString priority;
    working_.setSubfield("4");
    read(working_, report, priority);
    bool allowed = true;
    if (priority == "N") {
      if (value_.isEmpty()) {
        HString obsolescence;
        working_.setSubfield("6");
        read(working_, report, obsolescence);
        if (!obsolescence.isEmpty())
          return fail("kytswift", obsolescenceWithoutMonitoring, {});
      } else {
        allowed = value_ == "2";
      }
    } else if (priority == "U") {
      allowed = value_ == "1" || value_ == "3";
    }
    return allowed ? 1 : fail("kytswift", deliveryMonitoringNotAllowed, {});
  }
  if (direction == "O") {
    const CCharacterSet* upper = rulesCharacterSet(processing_, "AlphabeticUpper");
    const CCharacterSet* upperAlphanumeric = rulesCharacterSet(processing_, "AlphaNumericUpper");
    if (!upper || !upperAlphanumeric) return 1;
    if (value_.length() != 12 || !belongs(*upperAlphanumeric, value_, errorText_))
      return fail("kytmp", valueNotOfLength, {"12", upperAlphanumeric->description()});
    if (!belongs(*upper, value_.subString(1, 6), errorText_))
      return fail("kytmp", valueNotInSet, {"1", "6", upper->description()});
  }
  return 1;
}
