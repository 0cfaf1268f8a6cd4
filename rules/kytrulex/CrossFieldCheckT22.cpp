// The common reference of the treasury confirmations: its two party parts are the bank and
// location codes of the two header addresses, in either order, and its reference code comes
// from the rate (or a date) of the message type.
#include "CrossFieldCheck.h"
#include "SignificantFourDigits.h"

#include <kytprim/Literals.h>

#include <initializer_list>

namespace {

constexpr int partyNotAnAddress = 2510;
constexpr int referenceCodeDiffers = 2609;

bool isOneOf(const HString& type, std::initializer_list<const char*> types) {
  for (const char* t : types)
    if (type == t) return true;
  return false;
}

// Where the reference code comes from: the field, its position and subfield, and whether the
// code is the four significant digits of the value or its characters 3 to 6. An empty name
// when the type has no such field.
struct CodeSource {
  const char* name;
  int position;
  bool fromDigits;
};

// Types 303 and 306 get the empty source here too; checkT22T94T95 fills it in for them from
// another field of the message.
CodeSource codeSourceOf(const HString& type) {
  if (isOneOf(type, {"300", "305"})) return {"SW36", 1, true};
  if (isOneOf(type, {"320", "330", "340", "341"})) return {"SW37", 1, true};
  if (type == "350") return {"SW37", 1, true};
  if (isOneOf(type, {"360", "361", "364", "365"})) return {"SW30", 3, false};
  if (type == "362") return {"SW30", 2, false};
  if (type == "600") return {"SW33", 1, true};
  if (type == "601") return {"SW32", 2, true};
  return {"", 0, true};
}

const char* codeSubfieldOf(const HString& type) {
  return isOneOf(type, {"320", "330", "340", "341", "600", "601"}) ? "2" : "1";
}

} // namespace

// The parties are checked before the reference code, and the first mismatch ends the rule. A
// header or field 22 subfield that is not present ends it with 1, as there is nothing to compare.
int DXCrossFieldCheck::checkT22T94T95() {
  working_.RSLevel().removeAll();
  working_.setOption(0);
  auto address = [&](const char* name, int position, int dataArea, const HString& subfield) {
    working_.setName(name);
    working_.setPosition(position);
    working_.setDataArea(dataArea);
    working_.setSubfield(subfield);
  };
  HString type;
  address("message", 0, 0, "0");
  read(working_, type);

  HString basic;
  address("SWBH", 1, 1, "3");
  read(working_, basic);
  if (!reader_.report().subfieldPresent()) return 1;
  HString direction, application;
  address("SWAH", 1, 1, "1");
  read(working_, direction);
  working_.setSubfield(direction == "I" ? "3" : "5");
  read(working_, application);
  if (!reader_.report().subfieldPresent()) return 1;

  const bool second =
      isOneOf(type, {"300", "303", "306", "340", "341", "350", "360", "361", "362"});
  const bool third = isOneOf(type, {"320", "330", "364", "365"});
  // b shifts the subfields of field 22. The listed types use 1, 2 and 3 for first party, code and
  // second party; the others have b = 1 and use 2, 3 and 4.
  const int b = second || third ? 0 : 1;
  HString firstParty, secondParty;
  address("SW22", second ? 2 : third ? 3 : 1, 1, HString(b + 1));
  // Fixes the failure position at the first party; later failures only change its subfield.
  result_ = working_;
  read(working_, firstParty);
  if (!reader_.report().subfieldPresent()) return 1;
  working_.setSubfield(HString(b + 3));
  read(working_, secondParty);
  if (!reader_.report().subfieldPresent()) return 1;

  const HString basicPrefix = partyCode(basic);
  const HString applicationPrefix = partyCode(application);
  HString wantedSecond;
  // Whichever address the first party matches, the second must match the other one. If both
  // prefixes are equal, both parties must equal that prefix.
  if (firstParty == basicPrefix) {
    wantedSecond = applicationPrefix;
  } else if (firstParty == applicationPrefix) {
    wantedSecond = basicPrefix;
  } else {
    errorText_ = DeferredText("kytswift", partyNotAnAddress, {firstParty});
    return 0;
  }
  if (secondParty != wantedSecond) {
    errorText_ = DeferredText("kytswift", partyNotAnAddress, {secondParty});
    result_.setSubfield(HString(b + 3));
    return 0;
  }

  HString code;
  working_.setSubfield(HString(b + 2));
  read(working_, code);
  if (!reader_.report().subfieldPresent()) return 1;

  CodeSource source = codeSourceOf(type);
  if (type == "303") {
    HString scope;
    address("SW94", 1, 1, "1");
    read(working_, scope);
    // With any other scope the reference code is not checked and the rule holds.
    if (scope != "FORX" && scope != "FXOP") return 1;
    source = {"SW36", scope == "FORX" ? 1 : 2, true};
  } else if (type == "306") {
    HString settlement;
    address("SW12", 1, 1, "1");
    read(working_, settlement);
    source = settlement == "VANI" ? CodeSource{"SW36", 1, true} : CodeSource{"SW37", 4, true};
  }
  // Tested only after the party checks, so a type without a source may already have returned 0 or
  // 1 above.
  if (!*source.name) notThisMessageType();

  HString value;
  address(source.name, source.position, 1, codeSubfieldOf(type));
  read(working_, value);
  if (!reader_.report().subfieldPresent()) return 1;
  // Taken by characters, a value of 20260517 gives 2605.
  const HString expected = source.fromDigits ? significantFourDigits(value) : value.subString(3, 4);
  if (code == expected) return 1;
  errorText_ = DeferredText("kytswift", referenceCodeDiffers,
                            {HString("SW22"), expected, HString(source.name), value});
  // The parties matched, so the failure is moved from the first party to the code between them.
  result_.setSubfield(HString(b + 2));
  return 0;
}
